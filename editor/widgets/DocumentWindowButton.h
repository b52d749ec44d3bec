#pragma once

// The close, minimise and maximise buttons of the family's document windows:
// a glyph and nothing else, white while the mouse is over it.

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::widgets
{
class LookAndFeelVostrel_DocumentWindowButton : public juce::Button
{
public:
    LookAndFeelVostrel_DocumentWindowButton(const juce::String& name, juce::Colour colour,
                                            const juce::Path& normalShape, const juce::Path& toggledShape);

    // The square the glyph is scaled into: 0.4 of the height, its corner at
    // 0.3 of the height from the top and from the left of a centred square.
    static juce::Rectangle<float> glyphArea(int width, int height);

    void paintButton(juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    const juce::Colour colour;
    const juce::Path normalShape;
    const juce::Path toggledShape;
};
} // namespace linqora::widgets
