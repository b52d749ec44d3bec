#pragma once

// The Marrowin II's parameter handle: the shared handle over any of its data
// objects, with the unit's live modulation of the sixteen tracks' sounds.
// The kit's, the effect block's and the settings' parameters show no live
// modulation. Message thread only.

#include "editor/components/binding/GuiParameter.h"
#include "editor/core/MachineDataObject.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"

#include <memory>

namespace linqora::marrowin2
{
using Marrowin2GuiParameter =
    editor_components::TrackModulatedGuiParameter<Marrowin2AudioProcessor, editor_core::MachineDataObject,
                                                  editor_core::MachineDataObject::Listener<int>,
                                                  Marrowin2AudioProcessor::kTracks>;

inline std::shared_ptr<editor_components::GuiParameterIfc>
makeGuiParameter(Marrowin2AudioProcessor& processor, editor_core::MachineDataObject& data, const juce::Identifier& id)
{
    return std::make_shared<Marrowin2GuiParameter>(processor, data, id);
}
} // namespace linqora::marrowin2
