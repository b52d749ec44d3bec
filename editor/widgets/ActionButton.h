#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
// Colour ids of the action buttons; the look-and-feel sets their defaults and
// setHue recolours some of them from the button's hue.
enum ActionButtonColourIds
{
    actionButtonColourId = 0x2002030,
    actionButtonOnColourId = 0x2002031,
    actionButtonDownColourId = 0x2002032,
    actionButtonOutlineColourId = 0x2002040,
    actionButtonOutlineOnColourId = 0x2002041,
    actionButtonTextColourId = 0x2002050,
    actionButtonTextOnColourId = 0x200205b,
};

// A hue colour as outlines and unlit captions show it: alpha 0x57 for an
// opaque colour, while the transparent entry past the palette stays transparent.
inline juce::Colour dimmedHueColour(juce::Colour colour)
{
    return colour.withAlpha(static_cast<juce::uint8>(colour.getAlpha() * 0x57 / 255));
}

// The family's text button: a flat rectangle with a 1-px outline in its hue,
// drawn by the look-and-feel. A right-button click does nothing, so that a
// context click never triggers or toggles a button.
class ActionButton : public juce::TextButton, public HasHue
{
public:
    // Implemented by the family's look-and-feel; without it the button shows
    // only its dark background.
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        virtual void drawActionButton(juce::Graphics& g, juce::Button& button, bool isMouseOverButton,
                                      bool isButtonDown) = 0;
    };

    ActionButton(const juce::String& name, const juce::String& tooltip);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
    void setHue(int newHue) override;

    // juce::Justification flags of the caption.
    int justification = juce::Justification::centred;

protected:
    void internalClickCallback(const juce::ModifierKeys& modifiers) override;
};

// An action button filled with its hue's dark shade, its text in the dimmed
// hue when off and white when on.
class ColorfulActionButton : public ActionButton
{
public:
    ColorfulActionButton(const juce::String& name, const juce::String& tooltip);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
    void setHue(int newHue) override;
};

// An action button whose caption is drawn in a font of the owner's choice
// (often an icon font, the caption being the glyph), always at 14 points.
class FontActionButton : public ActionButton
{
public:
    explicit FontActionButton(const juce::String& name);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    juce::Font font;
};
} // namespace linqora::widgets
