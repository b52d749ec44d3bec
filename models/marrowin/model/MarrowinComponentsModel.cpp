/*
 * Builds the model from the processor's own config, completes it with a machine type test, three
 * identifiers and a track name lookup, and moves it into the shared model.
 */
#include "models/marrowin/model/MarrowinComponentsModel.h"

#include "editor/core/processor/KitComponentsModel.h"
#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <utility>

namespace linqora::marrowin
{
std::unique_ptr<editor_core::ComponentsModelInterface> makeMarrowinComponentsModel(MarrowinAudioProcessor& processor)
{
    // With auto this is a copy, so the changes below do not reach back into the processor.
    auto config = processor.kitComponentsConfig();
    // Every track plays the one FM machine, type 0.
    config.isMachineType = [](int machineType) { return machineType == 0; };
    config.identifiers = {Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    config.trackShortName = [](int track) { return Marrowin::getTrackName(track); };
    return std::make_unique<editor_core::KitComponentsModel>(std::move(config));
}
} // namespace linqora::marrowin
