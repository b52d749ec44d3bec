#pragma once

// SY CHIP: a chip-style tone with 29 named waveforms and pulse waves of 1 to
// 99 percent, and an arpeggiator over up to three note offsets. Its waveform
// knob draws the waveform's icon, its speed knob a note length or a rate.

#include "editor/components/panels/ChipKnobs.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
constexpr int kChipType = 40;

using editor_components::ChipWaveformEntry;
using editor_components::getChipPulseWidth;
using editor_components::getChipSpeedText;
using editor_components::getChipWaveformText;
using editor_components::makeChipSpeedNames;
using editor_components::makeChipSpeedValueTexts;
using editor_components::makeChipWaveformTable;

class ChipPanel final : public MachinePanel
{
public:
    static constexpr int kTopWaveform = editor_components::kChipTopWaveform;
    static constexpr int kTopSpeed = editor_components::kChipTopSpeed;

    using WaveformSelectorKnob = editor_components::ChipWaveformSelectorKnob;
    using SpeedSelectorKnob = editor_components::ChipSpeedSelectorKnob;

    ChipPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
    ~ChipPanel() override;

    void resized() override;
};
} // namespace linqora::pembrak
