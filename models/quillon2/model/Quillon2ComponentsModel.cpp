/*
 * Wires a KitComponentsModel to the processor through callbacks, so that kit, settings, pool and
 * library are looked up at each use and not stored as references. The callbacks hold the processor
 * by reference, so it must outlive the model.
 */
#include "models/quillon2/model/Quillon2ComponentsModel.h"

#include "editor/core/processor/KitComponentsModel.h"
#include "models/quillon2/model/Quillon2AudioProcessor.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"

#include <utility>

namespace linqora::quillon2
{
std::unique_ptr<editor_core::ComponentsModelInterface> makeQuillon2ComponentsModel(Quillon2AudioProcessor& processor)
{
    editor_core::KitComponentsModel::Config config;
    config.tracks = Quillon2AudioProcessor::kTracks;
    config.sound = [&processor](int track) -> editor_core::MachineDataObject& {
        return processor.getKit().getSound(track);
    };
    config.settings = [&processor]() -> editor_core::MachineDataObject& { return processor.getSettings(); };
    // The settings announce each stored slot and, last, the whole record.
    config.settingsBroadcaster = [&processor]() -> foundation::SafeChangeBroadcaster& {
        // Goes through SampleSlotIfc to name which of the settings' bases supplies the
        // broadcaster.
        return static_cast<torvasse::SampleSlotIfc&>(processor.getSettings());
    };
    config.pool = [&processor]() -> editor_core::SoundPool& {
        return processor.getQuillon2Interface().getSoundPool();
    };
    config.library = [&processor]() -> editor_core::SoundLibrary& {
        return processor.getQuillon2Interface().getSoundLibrary();
    };
    // Types count from 0, so with seven machines 0 to 6 pass and 7 does not.
    config.isMachineType = [](int machineType) { return machineType >= 0 && machineType < kMachineTypeCount; };
    config.identifiers = {Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return std::make_unique<editor_core::KitComponentsModel>(std::move(config));
}
} // namespace linqora::quillon2
