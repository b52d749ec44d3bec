#pragma once

// Inside the stream engine: the steps that the stream tasks run on the audio
// worker (StreamAudioTasks.cpp) and that StreamTransfers.cpp implements.

#include "drivers/ParkedRequest.h"
#include "drivers/StreamSettings.h"
#include "drivers/StreamTask.h"

#include <memory>

namespace linqora::driver
{
class UnitStreamEngine;

// "StartAudioTask": alternate settings, fresh transfer pools, the rings
// filled, the first output transfers packed and the first transfers sent.
// False (the stream stays stopped) on any failure.
bool startStreamPipeline(UnitStreamEngine& engine);

// "StopAudioTask": every transfer stopped and drained (bounded), the pools
// released, the audio interfaces back at alternate setting 0.
void stopStreamPipeline(UnitStreamEngine& engine, bool selectZeroSettings = true);

// "SetNewLQ1SettingsTask": applies the settings (and, on firmware that takes
// them, sends them to the interfaces once more), then answers the parked
// request.
std::unique_ptr<StreamTask> makeStreamSettingsTask(const StreamSettings& settings,
                                                   std::unique_ptr<ParkedRequest> parked);
} // namespace linqora::driver
