/*
 * Fits the Quillon to the shared editor components by filling a KitComponentsModel configuration
 * with callbacks. Each callback asks the processor for the sound, settings, pool or library when
 * it is called, so no object is looked up while the model is being made. The callbacks hold the
 * processor by reference, which means it must outlive the model.
 */
#include "models/quillon/model/QuillonComponentsModel.h"

#include "editor/core/processor/KitComponentsModel.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/data/MachineTypes.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <utility>

namespace linqora::quillon
{
std::unique_ptr<editor_core::ComponentsModelInterface> makeQuillonComponentsModel(QuillonAudioProcessor& processor)
{
    editor_core::KitComponentsModel::Config config;
    config.tracks = QuillonAudioProcessor::kTracks;
    config.sound = [&processor](int track) -> editor_core::MachineDataObject& {
        return processor.getKit().getSound(track);
    };
    config.settings = [&processor]() -> editor_core::MachineDataObject& { return processor.getSettings(); };
    // The settings announce each stored slot and, last, the whole record.
    config.settingsBroadcaster = [&processor]() -> foundation::SafeChangeBroadcaster& {
        return static_cast<torvasse::SampleSlotIfc&>(processor.getSettings());
    };
    config.pool = [&processor]() -> editor_core::SoundPool& { return processor.getQuillonInterface().getSoundPool(); };
    config.library = [&processor]() -> editor_core::SoundLibrary& {
        return processor.getQuillonInterface().getSoundLibrary();
    };
    config.isMachineType = [](int machineType) { return isMachineType(machineType); };
    config.identifiers = {Sound_Name, Sound_Tags, Settings_ActiveEditTrack};
    return std::make_unique<editor_core::KitComponentsModel>(std::move(config));
}

// The downcast has no run-time check. If makeQuillonComponentsModel ever returns another type,
// this cast must change with it, and the processor must already hold its model here.
void setQuillonPadFactory(QuillonAudioProcessor& processor, QuillonPadFactory factory)
{
    // The processor's model is always the one made above.
    static_cast<editor_core::KitComponentsModel&>(*processor.getComponentsModel()).setPadFactory(std::move(factory));
}
} // namespace linqora::quillon
