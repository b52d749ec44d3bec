#pragma once

// What the machine panels' tests share: the Marrowin II's processor on the
// editor core's rig (its data-update timer ticked by the test, values set as
// the unit sets them), parameter handles on its sounds, and where the
// pictures go.

#include "models/marrowin2/editor/Marrowin2GuiParameter.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <span>

namespace linqora::marrowin2::testing
{
struct Marrowin2Rig : editor_core::testing::ModelProcessorRig<Marrowin2AudioProcessor>
{
    Marrowin2Rig()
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
    // The handles of `ids` on the sound, in order.
    template <size_t N>
    std::array<std::shared_ptr<editor_components::GuiParameterIfc>, N> make(editor_core::MachineDataObject& data,
                                                                           std::span<const juce::Identifier> ids)
    {
        std::array<std::shared_ptr<editor_components::GuiParameterIfc>, N> handles;
        for (size_t i = 0; i < N; ++i)
            handles[i] = make(data, ids[i]);
        return handles;
    }
};

inline juce::File pictureFolder() { return juce::File(LINQORA_MARROWIN2_MACHINE_PICTURES); }
} // namespace linqora::marrowin2::testing
