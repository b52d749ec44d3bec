#pragma once

// What two models' SY CHIP panels share: the two selector knobs (the
// waveform knob, 29 named waveforms then pulse waves of 1 to 99 percent,
// draws the waveform's icon; the speed knob the arpeggiator's note length or
// rate; both end at the unit's own tops, 127 and 65), the voice's first seven
// columns and where the two knobs sit in them.

#include "editor/components/panels/MachinePanel.h"
#include "editor/widgets/KnobVariants.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <set>
#include <vector>

namespace linqora::editor_components
{
inline constexpr int kChipTopWaveform = 127;
inline constexpr int kChipTopSpeed = 65;

// One named waveform: its icon glyph and the decorations drawn over it
// (0 an arrow above, 1 the glyph mirrored, 7 the glyph turned, 2..5 a noise
// strip at the left or in the middle, 6 one at the right).
struct ChipWaveformEntry
{
    juce::String name;
    juce::String glyph;
    std::set<int> marks;
};

std::vector<ChipWaveformEntry> makeChipWaveformTable();
// Waveforms from 29 up are pulses: the width in percent, 1..99.
int getChipPulseWidth(int value);
// A negative value reads as the top of the range, as a value past it does.
juce::String getChipWaveformText(double value);
juce::String getChipSpeedText(double value);
const std::array<const char*, 24>& makeChipSpeedNames();
const std::array<const char*, 33>& makeChipSpeedValueTexts();

class ChipWaveformSelectorKnob final : public widgets::ListKnob
{
public:
    explicit ChipWaveformSelectorKnob(const juce::String& name);
    void paint(juce::Graphics& g) override;
};

// Draws its text itself: the knob's own read-out stays hidden, enabled or not.
class ChipSpeedSelectorKnob final : public widgets::UnidirectionalKnob
{
public:
    explicit ChipSpeedSelectorKnob(const juce::String& name);
    void paint(juce::Graphics& g) override;
    void enablementChanged() override;

    juce::Font textFont;
};

// Tune, waveform, speed, decay and the three chord offsets, each bound by
// its value-change function, for the parameters in that order; the level
// column is each model's own.
std::vector<ColumnRow> makeChipVoiceRows(const std::array<const juce::Identifier*, 7>& ids);
// For a resized override, after the grid: the waveform knob reaches 4 pixels
// into each neighbour, the speed knob keeps 4 clear on each side.
void placeChipSelectorKnobs(juce::Component& waveform, juce::Component& speed);
} // namespace linqora::editor_components
