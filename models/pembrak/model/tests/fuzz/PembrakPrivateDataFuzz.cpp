// The unit's private data as the Pembrak's processor takes it, through the
// editor core's fuzz run (PrivateDataFuzzRun.h) over twelve tracks' pairs
// and thirteen tracks' 72 slots. Whatever the bytes, besides the run's own
// rules, no trig light is anything but 0 or 1 before the timers run, and
// every source value the states keep is a number.
#include "editor/core/processor/testing/PrivateDataFuzzRun.h"
#include "models/pembrak/model/PrivateDataReceiver.h"

#include <cmath>

using namespace linqora;
using namespace linqora::pembrak;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using editor_core::testing::fuzzCheck;
    return editor_core::testing::runPrivateDataFuzzInput<PrivateDataReceiver, LqRealtimeStates>(
        data, size, PrivateDataReceiver::kModulationSlots,
        [](const LqRealtimeStates& states, const PrivateDataReceiver&) {
            editor_core::testing::fuzzCheckLightsOffOrOn(states.trigActivity);
            for (const auto& source : states.sourceValues)
                for (const auto& value : source)
                    fuzzCheck(std::isfinite(value.load()));
        });
}
