#pragma once

#include "editor/widgets/HasHue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace linqora::widgets
{
enum FontButtonColourIds
{
    fontButtonGlyphColourId = 0x20206200,
    fontButtonGlyphOnColourId = 0x20206201,
    fontButtonBackgroundColourId = 0x20206202,
    fontButtonBackgroundOnColourId = 0x20206203,
    colourfulFontButtonGlyphColourId = 0x20206204,
    colourfulFontButtonGlyphOnColourId = 0x20206205,
    colourfulFontButtonBackgroundColourId = 0x20206206,
    colourfulFontButtonBackgroundOnColourId = 0x20206207,
};

// A button that shows one glyph of an icon font. The font is asked for each
// time the button paints, with the height the glyph area allows, so that one
// getter serves buttons of every size.
class FontButton : public juce::TextButton
{
public:
    using IconFont = std::function<juce::Font(float height)>;

    FontButton(const juce::String& glyph, IconFont iconFont);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    IconFont iconFont;
    // Extra pixels taken off the bottom of the glyph area.
    int glyphBottomInset = 0;
    // Margin on all four sides of the glyph area.
    int glyphInset = 0;
    // Font height of the glyph; below 1, the smaller side of the glyph area.
    int glyphHeight = -1;
    // juce::Justification flags of the glyph in its area.
    int justification = juce::Justification::centred;
};

// A glyph button on its hue's dark shade, the glyph in the dimmed hue when
// off. Draws only under the family's look-and-feel.
class ColourfulFontButton : public FontButton, public HasHue
{
public:
    ColourfulFontButton(const juce::String& glyph, IconFont iconFont);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;
    void setHue(int newHue) override;
};

// The delete button of a sound slot row: the bin glyph on a transparent
// background, never taking keyboard focus.
class TrashbinButton : public FontButton
{
public:
    TrashbinButton();
};
} // namespace linqora::widgets
