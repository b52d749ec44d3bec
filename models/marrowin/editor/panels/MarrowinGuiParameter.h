#pragma once

// The Marrowin's parameter handle: the shared handle over any of its data
// objects, with the unit's live modulation of the four tracks' sounds (slots
// 0..79 of each track's modulation states). The kit's, the effect block's and
// the settings' parameters show no live modulation. Message thread only.

#include "editor/components/binding/GuiParameter.h"
#include "editor/core/MachineDataObject.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include <memory>

namespace linqora::marrowin
{
using MarrowinGuiParameter =
    editor_components::TrackModulatedGuiParameter<MarrowinAudioProcessor, editor_core::MachineDataObject,
                                                  editor_core::MachineDataObject::Listener<int>,
                                                  MarrowinAudioProcessor::kTracks>;

inline std::shared_ptr<editor_components::GuiParameterIfc>
makeGuiParameter(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& data, const juce::Identifier& id)
{
    return std::make_shared<MarrowinGuiParameter>(processor, data, id);
}
} // namespace linqora::marrowin
