#pragma once

// The data object threads of a model whose kit holds an FX track and its
// sounds beside a settings object, in the one order its device interface
// starts and stops them: started the kit, its FX track, the sounds in track
// order, the settings; stopped the settings, the sounds in track order, the
// FX track, the kit, each only while it runs. `Kit` gives getFx() and
// getSound(track), each a MachineDataObject.

#include "editor/core/MachineDataObject.h"

namespace linqora::editor_core
{
template <typename Kit>
void startKitThreads(Kit& kit, int sounds, MachineDataObject& settings)
{
    kit.startThread();
    kit.getFx().startThread();
    for (int track = 0; track < sounds; ++track)
        kit.getSound(track).startThread();
    settings.startThread();
}

template <typename Kit>
void stopKitThreads(Kit& kit, int sounds, MachineDataObject& settings)
{
    settings.stopThreadIfRunning();
    for (int track = 0; track < sounds; ++track)
        static_cast<MachineDataObject&>(kit.getSound(track)).stopThreadIfRunning();
    static_cast<MachineDataObject&>(kit.getFx()).stopThreadIfRunning();
    static_cast<MachineDataObject&>(kit).stopThreadIfRunning();
}
} // namespace linqora::editor_core
