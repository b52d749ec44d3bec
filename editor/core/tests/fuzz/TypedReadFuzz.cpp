// The typed reads' conversions of a unit's answer into the value a waiting
// request gets, as the worker runs them: the first byte picks the record
// type, the rest is the answer's payload.
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "editor/core/testing/ModelRecords.h"

#include <cstdlib>

namespace
{
using namespace linqora::editor_core;
using namespace linqora::editor_core::testing;

template <typename T>
void convert(const uint8_t* payload, int length)
{
    using Traits = ReadResultTraits<T>;
    const auto value = Traits::fromPayload(payload, length);
    if (value && Traits::isRecord(*value))
        (void) Traits::forClient(*value);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* payload = data + 1;
    const int length = static_cast<int>(size - 1);
    switch (data[0] % 6)
    {
    case 0: convert<LqAsyncSoundPoolListing>(payload, length); break;
    case 1: convert<LqAsyncSoundBankListing>(payload, length); break;
    case 2: convert<LqAsyncGlobalSampleBankListing>(payload, length); break;
    case 3: convert<PatternSettingsSetup>(payload, length); break;
    case 4: convert<ProjectImageRead>(payload, length); break;
    case 5: convert<SessionIdRead>(payload, length); break;
    }
    return 0;
}
