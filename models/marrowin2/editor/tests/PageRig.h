/*
 * Supplies the page tests with a running processor and what hangs on it. Pages are built on the
 * processor, sound() reaches into its kit for one track, and make() ties a GUI parameter to a data
 * object through the same processor.
 */
#pragma once

// The pages' tests' processor: the Marrowin II's on the editor core's rig.

#include "models/marrowin2/editor/Marrowin2GuiParameter.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"

#include <memory>

namespace linqora::marrowin2::testing
{
struct PageRig : editor_core::testing::ModelProcessorRig<Marrowin2AudioProcessor>
{
    PageRig()
        : ModelProcessorRig(std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes()), {},
                            Marrowin2AudioProcessor::Options{false})
    {
    }

    // The reference points into the processor's kit, so it must not be used after the rig is gone.
    Ferrowane::Sound& sound(int track) { return processor->getKit().getSound(track); }
    std::shared_ptr<editor_components::GuiParameterIfc> make(editor_core::MachineDataObject& data,
                                                            const juce::Identifier& id)
    {
        return makeGuiParameter(*processor, data, id);
    }
};

inline juce::File pictureFolder() { return juce::File(LINQORA_MARROWIN2_PAGE_PICTURES); }
} // namespace linqora::marrowin2::testing
