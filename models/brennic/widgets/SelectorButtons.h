#pragma once

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/FontButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Selectors.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The rows of small icon buttons with which the Brennic panels pick an
// envelope shape, an oscillator's sound source and its sub-oscillator, and
// the text button with an arrow that opens a modulation destination menu.
// The glyphs are letters of the family's icon font.

namespace linqora::brennic
{
// Six envelope shapes with the RESTART and INFINITE toggles. The selection
// is one number, 2 x shape + restart bit, because the unit stores the shape
// and the restart flag in one parameter; the infinite toggle is a parameter
// of its own, which the owner reads from the toggle. A click sends one
// change message; setting the index from the unit sends none.
class SelectEnvelopeShape : public juce::Component,
                            public juce::Button::Listener,
                            public foundation::SafeChangeBroadcaster,
                            public widgets::HasHue
{
public:
    SelectEnvelopeShape();
    ~SelectEnvelopeShape() override;

    // index 0..11; the buttons follow without notification.
    void setSelectedIndex(int index);
    int getSelectedIndex() const { return selectedIndex; }
    bool isInfinite() const { return infiniteButton.getToggleState(); }

    void resized() override;
    void buttonClicked(juce::Button* button) override;

    void addShapeButton(const juce::String& glyph, const juce::String& tooltip);

    std::vector<std::unique_ptr<widgets::ColourfulFontButton>> shapeButtons;
    widgets::ColorfulActionButton restartButton;
    widgets::ColorfulActionButton infiniteButton;
    int selectedIndex = 0;

private:
    // Moves the selection to index: the old shape button off, the restart
    // toggle to the index's low bit, the new shape button on.
    void select(int index);
};

// The sub-oscillator: off, a square one or two octaves down, a quarter pulse
// two octaves down, or a pulse a fifth down (index = the parameter value).
class SUBOscSelector : public widgets::RadioButtonSelector
{
public:
    SUBOscSelector();

    void setHue(int newHue) override;
};

// The eight sound sources of an oscillator (index = the source number:
// saw, transistor pulse, pulse, triangle, input left, input right, filter 1
// feedback or the neighbour oscillator, off). Oscillator 1 takes the filter's
// feedback as its seventh source, oscillator 2 its neighbour.
class SelectOscillatorWaveform : public juce::Component,
                                 public juce::Button::Listener,
                                 public foundation::SafeChangeBroadcaster,
                                 public widgets::HasHue
{
public:
    explicit SelectOscillatorWaveform(bool feedbackVariant);
    ~SelectOscillatorWaveform() override;

    // Switches the source's button on, without notification or message; an
    // index outside 0..7 changes nothing.
    void setSelectedIndex(int index);
    int getSelectedIndex() const { return selectedIndex; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void setHue(int newHue) override;

    void addSourceButton(const juce::String& glyph, int margin, int bottomInset, const juce::String& tooltip);

    std::vector<std::unique_ptr<widgets::ColourfulFontButton>> buttons;
    int selectedIndex = 0;
};

// A text button with an up or down angle at its right: the face of a menu
// that opens under it (isOpen, set by the owner, points the angle up).
class ButtonWithArrow : public juce::Button
{
public:
    static constexpr int outlineColourId = widgets::actionButtonColourId;
    static constexpr int backgroundColourId = widgets::actionButtonOnColourId;
    static constexpr int textColourId = widgets::actionButtonTextColourId;

    ButtonWithArrow();

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    // Where a button of that size draws its text and its angle.
    static juce::Rectangle<float> textArea(int width, int height);
    static juce::Rectangle<int> arrowArea(int width, int height);

    bool isOpen = false;
};
} // namespace linqora::brennic
