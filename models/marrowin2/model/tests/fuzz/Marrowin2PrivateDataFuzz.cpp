// The unit's private data as the Marrowin II's processor takes it, through
// the editor core's fuzz run (PrivateDataFuzzRun.h) over sixteen tracks of
// 108 entries. Whatever the bytes, besides the run's own rules, no trig
// light is anything but 0 or 1 before the timers run, and every track's
// source is none or one of the sixteen.
#include "editor/core/processor/testing/PrivateDataFuzzRun.h"
#include "models/marrowin2/model/PrivateDataReceiver.h"

using namespace linqora;
using namespace linqora::marrowin2;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using editor_core::testing::fuzzCheck;
    return editor_core::testing::runPrivateDataFuzzInput<PrivateDataReceiver, LqRealtimeStates>(
        data, size, PrivateDataReceiver::kModulationEntries,
        [](const LqRealtimeStates& states, const PrivateDataReceiver& receiver) {
            editor_core::testing::fuzzCheckLightsOffOrOn(states.trigActivity);
            for (int track = 0; track < PrivateDataReceiver::kTracks; ++track)
                fuzzCheck(receiver.sourceOf(track) >= -1 && receiver.sourceOf(track) < PrivateDataReceiver::kTracks);
        });
}
