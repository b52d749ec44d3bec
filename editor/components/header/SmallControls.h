#pragma once

// Small pieces the model panels use in many places: a section title between
// two lines, the editor's section tab buttons, and the knob that shows an
// oscillator configuration as a text and two icon marks instead of a dial.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/TabButtons.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::editor_components
{
// The title centred in the hue's colour `colourIndex` (0..3 of its palette
// entry; above 3 nothing shows), a 2-px line on each side in the entry's
// third colour, 4 px from the title and from the edges.
class TitleWithLine : public juce::Component, public widgets::HasHue
{
public:
    explicit TitleWithLine(const juce::String& title);

    void paint(juce::Graphics& g) override;

    juce::String title;
    juce::Font font;
    int colourIndex = 2;
};

// A toggling tab of radio group 3 that joins the page below it.
std::unique_ptr<widgets::CustomSectionTabButton> makeSectionTabButton(const juce::String& text);

// "+", "R", "F", "FR" for each run of 20 values from 0, "Error" from 80,
// nothing below 0.
juce::String getOscillatorConfigText(int value);
// The icon font's mark of the pair of values (value / 2) mod 5: "X", "S",
// "Z", ":", "W".
juce::String getOscillatorConfigSymbol(int value);

class OscillatorConfigComponent : public widgets::BaseKnob
{
public:
    void paint(juce::Graphics& g) override;
};
} // namespace linqora::editor_components
