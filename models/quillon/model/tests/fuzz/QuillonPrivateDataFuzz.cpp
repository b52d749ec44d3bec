// The unit's private data as the Quillon's processor takes it, through the
// editor core's fuzz run (PrivateDataFuzzRun.h) over eight tracks of 48
// entries, with no controller pairs. Whatever the bytes, besides the run's
// own rules, no trig light is anything but 0 or 1 before the timers run.
#include "editor/core/processor/testing/PrivateDataFuzzRun.h"
#include "models/quillon/model/PrivateDataReceiver.h"

using namespace linqora;
using namespace linqora::quillon::Quillon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return editor_core::testing::runPrivateDataFuzzInput<PrivateDataReceiver, LqRealtimeStates>(
        data, size, PrivateDataReceiver::kModulationEntries,
        [](const LqRealtimeStates& states, const PrivateDataReceiver&) {
            editor_core::testing::fuzzCheckLightsOffOrOn(states.trigs);
        });
}
