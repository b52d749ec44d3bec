#pragma once

// SY CHIP: a chip-style tone with 29 named waveforms and pulse waves of 1 to
// 99 percent, and an arpeggiator over up to three note offsets. Its waveform
// knob draws the waveform's icon, its speed knob a note length or a rate.

#include "models/pembrak/editor/machines/MachinePanel.h"

#include <array>
#include <set>
#include <vector>

namespace linqora::pembrak
{
constexpr int kChipType = 40;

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

class ChipPanel final : public MachinePanel
{
public:
    static constexpr int kTopWaveform = 127;
    static constexpr int kTopSpeed = 65;

    class WaveformSelectorKnob final : public widgets::ListKnob
    {
    public:
        explicit WaveformSelectorKnob(const juce::String& name);
        void paint(juce::Graphics& g) override;
    };

    // Draws its text itself: the knob's own read-out stays hidden, enabled or not.
    class SpeedSelectorKnob final : public widgets::UnidirectionalKnob
    {
    public:
        explicit SpeedSelectorKnob(const juce::String& name);
        void paint(juce::Graphics& g) override;
        void enablementChanged() override;

        juce::Font textFont;
    };

    ChipPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~ChipPanel() override;

    void resized() override;
};
} // namespace linqora::pembrak
