// The unit's private data as the Marrowin's processor takes it, through the
// editor core's fuzz run (PrivateDataFuzzRun.h) over four tracks' slots.
// Whatever the bytes, besides the run's own rules, no trigger level is
// anything but 0 or 1 before the timers run.
#include "editor/core/processor/testing/PrivateDataFuzzRun.h"
#include "models/marrowin/model/PrivateDataReceiver.h"
#include "models/marrowin/model/RealtimeStates.h"

using namespace linqora;
using namespace linqora::marrowin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return editor_core::testing::runPrivateDataFuzzInput<PrivateDataReceiver, LqRealtimeStates>(
        data, size, kModulationSlots, [](const LqRealtimeStates& states, const PrivateDataReceiver&) {
            editor_core::testing::fuzzCheckLightsOffOrOn(states.triggerLevel);
        });
}
