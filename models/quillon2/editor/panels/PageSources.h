#pragma once

// The sound editor's pages over a Quillon II processor (or a related model's
// processor with the same faces): every factory of SoundEditor::Sources
// filled from the processor, its data objects and its device interface.
// Header only, so that the panels library itself never links a processor;
// it compiles where an editor or a test instantiates it. Message thread.

#include "models/quillon2/editor/adapters/Quillon2GuiParameter.h"
#include "models/quillon2/editor/panels/CompressorPanel.h"
#include "models/quillon2/editor/panels/KitBrowser.h"
#include "models/quillon2/editor/panels/MixerTab.h"
#include "models/quillon2/editor/panels/PresetPanel.h"
#include "models/quillon2/editor/panels/SampleSelection.h"
#include "models/quillon2/editor/panels/SendFxPage.h"
#include "models/quillon2/editor/panels/SoundEditor.h"
#include "models/quillon2/editor/panels/TrackTab.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace linqora::quillon2
{
// The processor's output buses by name, the plug-in routing's choices.
template <typename Processor>
gui_widgets::OutputList outputListOf(Processor& processor)
{
    gui_widgets::OutputList outputs;
    for (int bus = 0; bus < processor.getBusCount(false); ++bus)
        if (auto* output = processor.getBus(false, bus))
            outputs.push_back({output->getName().toStdString(), bus});
    return outputs;
}

template <typename Processor>
MixerTab::Sources mixerTabSources(Processor& processor)
{
    auto& kit = processor.getKit();
    std::vector<editor_core::MachineDataObject*> sounds;
    for (int track = 0; track < Processor::kTracks; ++track)
        sounds.push_back(&kit.getSound(track));
    return {{parameterFactory(processor), processor.getSamplePublisher(), *processor.getPluginState(),
             outputListOf(processor), kit, processor.getSettings(), kit.getFx(), std::move(sounds)},
            processor,
            gui_widgets::makeReductionProvider(processor.getRealtimeStates())};
}

// The PRESET section of a track's tab.
template <typename Processor>
std::unique_ptr<juce::Component> makePresetPanel(Processor& processor, int track)
{
    auto panel = std::make_unique<PresetPanel>(processor, processor.getKit().getSound(track));
    panel->setNameIdentifier(Sound_Name);
    return panel;
}

// Track t's trig activity from the processor's realtime states, 0 for a
// track it has none of.
template <typename Processor>
SoundEditor::TrigLevel trigLevelOf(Processor& processor)
{
    return [&processor](int track) {
        const auto& trigs = processor.getRealtimeStates().trigActivity;
        return static_cast<size_t>(track) < trigs.size() ? trigs[static_cast<size_t>(track)].load() : 0.0f;
    };
}

// The "KIT" page over the device's kit library.
template <typename Processor, typename Device>
SoundEditor::PageFactory kitTabFactory(Processor& processor, Device& device)
{
    return [&processor, &device]() -> std::unique_ptr<juce::Component> {
        return std::make_unique<gui_widgets::KitTab>(device.getKitLibrary(), juce::Identifier(), processor,
                                                     processor.getKit(), processor.getNotificationManager(),
                                                     processor);
    };
}

template <typename Processor>
SoundEditor::Sources soundEditorSources(Processor& processor)
{
    return {processor,
            processor.getSettings(),
            processor.getKit(),
            trigLevelOf(processor),
            kitTabFactory(processor, processor.getQuillon2Interface()),
            [&processor](int track) -> std::unique_ptr<juce::Component> {
                return std::make_unique<TrackTab>(trackTabSources(
                    processor, track, [&processor, track] { return makePresetPanel(processor, track); }));
            },
            [&processor]() -> std::unique_ptr<juce::Component> {
                return std::make_unique<gui_widgets::SendFx>(parameterFactory(processor), processor.getKit().getFx());
            },
            [&processor]() -> std::unique_ptr<juce::Component> {
                return std::make_unique<MixerTab>(mixerTabSources(processor));
            },
            [&processor]() -> std::unique_ptr<juce::Component> {
                return std::make_unique<SampleSelectionComponent>(sampleSelectionSources(processor));
            }};
}
} // namespace linqora::quillon2
