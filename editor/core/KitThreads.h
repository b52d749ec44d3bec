#pragma once

// The data object threads of a model whose kit holds an FX track and its
// sounds beside a settings object, in the one order its device interface
// starts and stops them: started the kit, its FX track, the sounds in track
// order, the settings; told to stop the settings, the sounds in track order,
// the FX track, the kit, each only while it runs, and then waited for. `Kit` gives getFx() and
// getSound(track), each a MachineDataObject.

#include "editor/core/MachineDataObject.h"
#include "editor/core/link/ThreadStop.h"

#include <vector>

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

// The running ones among `objects` are told to stop, in the given order,
// and then waited for against one deadline (a teardown's in scope, else the
// object's own bound): a close costs the longest of their threads' ends, not
// their sum.
inline void stopThreadsTogether(const std::vector<MachineDataObject*>& objects)
{
    std::vector<MachineDataObject*> running;
    for (auto* object : objects)
        if (object != nullptr && object->isThreadRunning())
            running.push_back(object);
    for (auto* object : running)
        object->askThreadToStop();
    const auto deadline = editor_link::sharedOr(MachineDataObject::kStopTimeoutMs);
    for (auto* object : running)
        object->waitForThreadToStop(deadline);
}

template <typename Kit>
void stopKitThreads(Kit& kit, int sounds, MachineDataObject& settings)
{
    std::vector<MachineDataObject*> objects{&settings};
    for (int track = 0; track < sounds; ++track)
        objects.push_back(&static_cast<MachineDataObject&>(kit.getSound(track)));
    objects.push_back(&static_cast<MachineDataObject&>(kit.getFx()));
    objects.push_back(&static_cast<MachineDataObject&>(kit));
    stopThreadsTogether(objects);
}
} // namespace linqora::editor_core
