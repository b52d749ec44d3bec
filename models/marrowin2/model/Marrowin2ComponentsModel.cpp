/*
 * Takes the configuration the processor already has for a kit's shared components, adds the
 * Marrowin II's machine range and identifiers, and moves it into the KitComponentsModel handed to
 * the caller.
 */
#include "models/marrowin2/model/Marrowin2ComponentsModel.h"

#include "editor/core/processor/KitComponentsModel.h"
#include "models/marrowin2/model/Marrowin2AudioProcessor.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterTable.h"

#include <utility>

namespace linqora::marrowin2
{
std::unique_ptr<editor_core::ComponentsModelInterface> makeMarrowin2ComponentsModel(Marrowin2AudioProcessor& processor)
{
    auto config = processor.kitComponentsConfig();
    // The upper bound is exclusive: with five machines, types 0..4 pass.
    config.isMachineType = [](int machineType) { return machineType >= 0 && machineType < kMachineCount; };
    config.identifiers = {Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return std::make_unique<editor_core::KitComponentsModel>(std::move(config));
}
} // namespace linqora::marrowin2
