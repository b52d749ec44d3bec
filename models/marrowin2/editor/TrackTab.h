#pragma once

// The page of one Marrowin II track in the sound editor: the machine's SYNTH
// area with the machine type in its heading, the preset, the base/width
// filter, the filter with its type in its heading, the amp, the FX, the
// modulation tabs (three LFOs and six fixed sources) and the track's SETUP
// pages, in a three-row grid. Everything is built and bound once, to the
// track's sound and to the kit's settings of the track. Message thread
// only.

#include "models/marrowin2/editor/MachinePanel.h"
#include "models/marrowin2/editor/PresetPanel.h"
#include "models/marrowin2/editor/SetupPanels.h"
#include "models/marrowin2/editor/TrackSections.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "models/quillon2/editor/panels/TrackTab.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

namespace linqora::marrowin2
{
class TrackTab : public juce::Component
{
public:
    static constexpr int kAmpHue = 13;
    static constexpr int kFilterHue = 11;
    static constexpr int kFxHue = 14;
    static constexpr int kMachineHue = 10;
    static constexpr int kModulationHue = 12;
    static constexpr int kGap = 4;
    // The sound editor's tab colour, which the page shows between its
    // sections.
    static constexpr juce::uint32 kPageColour = 0xFF1E1E1Eu;
    static constexpr int kPresetHeight = 125;
    // The waveform for which an LFO page shows "Slew" for "Start Phase".
    static constexpr int kSlewWaveform = 6;
    // The filter types in the order the box offers them.
    static constexpr std::array<int, 6> kFilterTypes{0, 1, 4, 3, 5, 2};

    // The page of the sound's track.
    TrackTab(Marrowin2AudioProcessor& processor, Ferrowane::Sound& sound);
    ~TrackTab() override;

    // The page is opaque: it fills itself, the gaps round its sections too.
    void paint(juce::Graphics& g) override;
    void resized() override;

    // LFO `lfo` (1..3) of the track as the unit streams it: its signed byte
    // over 127.
    float lfoValue(int lfo) const;

    vostrel::StaticTabSet modulationSection;
    vostrel::StaticPanel ampSection;
    vostrel::StaticPanel filterSection;
    vostrel::StaticPanel baseWidthFilterSection;
    vostrel::StaticPanel fxSection;
    vostrel::StaticPanel synthSection;
    vostrel::StaticPanel presetSection;
    vostrel::StaticTabSet setupSection;
    widgets::SmallLabel machineLabel{"Machine"};
    Adaptable<juce::ComboBox> machineBox;
    Adaptable<juce::ComboBox> filterTypeBox;

    // The sections' and tabs' contents, owned by them.
    MachinePanel* machinePanel = nullptr;
    PresetPanel* presetPanel = nullptr;
    BaseWidthFilterPanel* baseWidthFilter = nullptr;
    FilterPanel* filter = nullptr;
    AmpPanel* amp = nullptr;
    FxPanel* fx = nullptr;
    quillon2::track_page::ModulationPages modulationPages;
    TrkSetupPanel* trkSetup = nullptr;
    VoiceSetupPanel* voiceSetup = nullptr;
    PortamentoSetupPanel* portamentoSetup = nullptr;
    LayerSetupPanel* layerSetup = nullptr;

private:
    Marrowin2AudioProcessor& processor;
    const int track;
};
} // namespace linqora::marrowin2
