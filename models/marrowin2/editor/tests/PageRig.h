#pragma once

// The pages' tests' processor: the Marrowin II's, with the shared editor
// components' model face that its preset panel's tag model needs and the
// processor itself does not offer yet, on the editor core's rig.

#include "models/marrowin2/editor/Marrowin2GuiParameter.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/KitComponentsModel.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <memory>

namespace linqora::marrowin2::testing
{
class ProcessorWithComponents : public Marrowin2AudioProcessor
{
public:
    using Marrowin2AudioProcessor::Marrowin2AudioProcessor;

    editor_core::ComponentsModelInterface* getComponentsModel() override { return &components; }

private:
    editor_core::KitComponentsModel components{[this] {
        editor_core::KitComponentsModel::Config config;
        config.tracks = kTracks;
        config.sound = [this](int track) -> editor_core::MachineDataObject& { return getKit().getSound(track); };
        config.settings = [this]() -> editor_core::MachineDataObject& { return getSettings(); };
        config.settingsBroadcaster = [this]() -> foundation::SafeChangeBroadcaster& { return getSettings(); };
        config.pool = [this]() -> editor_core::SoundPool& { return getMarrowin2Interface().getSoundPool(); };
        config.library = [this]() -> editor_core::SoundLibrary& { return getMarrowin2Interface().getSoundLibrary(); };
        config.isMachineType = [](int) { return true; };
        config.identifiers = {Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
        config.trackShortName = [](int track) { return "TRK " + juce::String(track + 1); };
        return config;
    }()};
};

struct PageRig : editor_core::testing::ModelProcessorRig<ProcessorWithComponents>
{
    PageRig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            Marrowin2AudioProcessor::Options{false})
    {
    }

    Ferrowane::Sound& sound(int track) { return processor->getKit().getSound(track); }
    std::shared_ptr<editor_components::GuiParameterIfc> make(editor_core::MachineDataObject& data,
                                                            const juce::Identifier& id)
    {
        return makeGuiParameter(*processor, data, id);
    }
};

inline juce::File pictureFolder() { return juce::File(LINQORA_MARROWIN2_PAGE_PICTURES); }
} // namespace linqora::marrowin2::testing
