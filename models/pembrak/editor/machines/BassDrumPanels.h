#pragma once

// The bass drum panels of the analog tracks: BD Acoustic (six waveforms with
// a free-running or reset oscillator) and BD Classic (three waveforms and a
// transient whose kind and level share one parameter).

#include "editor/components/panels/BassDrumColumns.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

#include <utility>

namespace linqora::pembrak
{
constexpr int kBassDrumClassicType = 9;
constexpr int kBassDrumAcousticType = 41;

// A bass drum whose waveform column is six waveform buttons over a Reset
// switch packed into one parameter, in the Pembrak's grid.
class ResetWaveformPanel : public editor_components::ResetWaveformPanel<MachinePanel>
{
protected:
    // The column's row names the packed parameter; its tooltip goes to both.
    ResetWaveformPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track, PanelTable table,
                       size_t waveformColumn)
        : editor_components::ResetWaveformPanel<MachinePanel>(waveformColumn, processor, track, std::move(table))
    {
    }

private:
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
};

class BassDrumAcousticPanel final : public ResetWaveformPanel
{
public:
    BassDrumAcousticPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);
};

class BassDrumClassicPanel final : public editor_components::TransientPanel<MachinePanel>
{
public:
    BassDrumClassicPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track);

private:
    void placeTransient(juce::Rectangle<int> box) override;
};
} // namespace linqora::pembrak
