#pragma once

// The mixer page of the sound editor: four titled sections, the compressor's
// routing and the compressor above, the external inputs and the mixer below,
// with the inputs' "Dual Mono" switch in the heading of their section. The
// page builds and binds every section itself, from handles its factory makes
// over the kit's FX data object and track sounds; the inputs' dual-mono
// parameter is one handle shared by the switch, the routing, the compressor
// and the inputs, so all four follow it together. It takes no processor of
// its own type, so the related models' editors build it over theirs. The
// parameters stay bound to the data objects given at construction. Message
// thread only.

#include "models/quillon2/editor/panels/CompressorPanel.h"
#include "models/quillon2/editor/panels/ExternalInputPanel.h"
#include "models/quillon2/editor/panels/MixerPanel.h"
#include "models/quillon2/editor/adapters/PanelBase.h"
#include "models/quillon2/editor/panels/SendFxPage.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/StaticPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace linqora::quillon2
{
class MixerTab : public juce::Component
{
public:
    static constexpr int kMixerHue = 9;
    static constexpr int kCompressorHue = 12;
    static constexpr int kExternalInputHue = 16;
    static constexpr int kDualMonoHue = 15;
    static constexpr int kTopRowHeight = 246;
    static constexpr int kRoutingWidth = 524;
    static constexpr int kExternalInputWidth = 216;
    static constexpr int kGap = 4;
    // The machine type of a track that plays MIDI only, no audio.
    static constexpr int kMidiMachineType = 5;
    // The switch's background colour id.
    static constexpr int kDualMonoBackgroundColourId = 0x2306506;

    // Everything the four sections read and write: the mixer's sources
    // (a track past the sounds uses the last one there too), the update timer
    // the compressor listens on, and `reduction`, the compressor meter's
    // level (see gui_widgets::makeReductionProvider; may be empty).
    struct Sources : MixerPanel::Sources
    {
        editor_core::MachineDataUpdateTimer::Provider& timerProvider;
        std::function<float()> reduction;
        // The machine type whose tracks the compressor routing shows
        // unavailable (the related models number their machines otherwise).
        int midiMachineType = kMidiMachineType;
    };

    explicit MixerTab(const Sources& sources);
    // The switch goes first, then the sections with their contents.
    ~MixerTab() override;

    void resized() override;

private:
    // Made before any section: the switch and three of the sections bind it.
    std::shared_ptr<GuiParameterIfc> dualMono;

public:
    vostrel::StaticPanel mixerSection;
    vostrel::StaticPanel compressorRoutingSection;
    vostrel::StaticPanel compressorSection;
    vostrel::StaticPanel externalInputSection;

    // The sections' contents, owned by the sections.
    MixerPanel& mixer;
    gui_widgets::CompressorRoutingPanel& compressorRouting;
    gui_widgets::CompressorPanel& compressor;
    gui_widgets::ExternalInputPanel& externalInput;

    editor_components::Adaptable<widgets::LabeledOnOffButton> dualMonoButton{"Dual Mono"};
};
} // namespace linqora::quillon2
