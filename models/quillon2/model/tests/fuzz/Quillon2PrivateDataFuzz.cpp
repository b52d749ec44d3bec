// The unit's private data as the Quillon II's processor takes it, through
// the editor core's fuzz run (PrivateDataFuzzRun.h) over sixteen tracks.
// Whatever the bytes, besides the run's own rules, no trig light is
// anything but 0 or 1 before the timers run.
#include "editor/core/processor/testing/PrivateDataFuzzRun.h"
#include "models/quillon2/model/PrivateDataReceiver.h"
#include "models/quillon2/model/common/LqRealtimeStates.h"

#include <juce_events/juce_events.h>

using namespace linqora;
using namespace linqora::quillon2;

// The realtime states' timer wants a message manager; nothing dispatches it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    juce::MessageManager::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using editor_core::testing::fuzzCheck;
    return editor_core::testing::runPrivateDataFuzzInput<PrivateDataReceiver, LqRealtimeStates>(
        data, size, PrivateDataReceiver::kModulationEntries,
        [](const LqRealtimeStates& states, const PrivateDataReceiver&) {
            for (const auto& light : states.trigActivity)
                fuzzCheck(light.load() == 0.0f || light.load() == 1.0f);
        });
}
