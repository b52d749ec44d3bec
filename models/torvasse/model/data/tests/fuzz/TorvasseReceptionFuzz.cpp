// The Torvasse's receptions of the unit's answers, as the typed reads run
// them: the first byte picks the record (kit, sound, FX setup, project
// settings, global slot, performance or scene assignments, sound setup, kit
// setup), the rest is the answer's payload. What a reception accepts goes on
// through the upgrade chain and the range-checked reader as the update jobs
// take it; the kit setup, which has no reader, must give back the bytes it
// was made of.
#include "DecodeStoredRecords.h"
#include "models/torvasse/model/data/StorageReception.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

using namespace linqora::torvasse;

namespace
{
template <auto receive, auto decode>
void receiveAndDecode(const uint8_t* payload, size_t length)
{
    if (auto record = receive(payload, length))
        decode(*record);
}

void receiveKitSetupAndWriteItBack(const uint8_t* payload, size_t length)
{
    if (const auto setup = receiveKitSetup(payload, length))
    {
        const auto bytes = setup->toBigEndian();
        if (! std::equal(bytes.begin(), bytes.end(), payload))
            std::abort();
    }
}

using Fuzzed = void (*)(const uint8_t*, size_t);
// By the first byte; the stored-record target's records keep their numbers.
constexpr Fuzzed kRecords[] = {
    receiveAndDecode<receiveKitStorage, testing::decodeKit>,
    receiveAndDecode<receiveSoundStorage, testing::decodeSound>,
    receiveAndDecode<receiveFxSetupStorage, testing::decodeFx>,
    receiveAndDecode<receiveProjectSettings, testing::decodeSettings>,
    receiveAndDecode<receiveGlobalSlot, testing::decodeGlobals>,
    receiveAndDecode<receivePerformanceSetup, testing::decodePerformance>,
    receiveAndDecode<receiveSceneSetup, testing::decodeScene>,
    [](const uint8_t* payload, size_t length) { (void) receiveSoundSetup(payload, length); },
    receiveKitSetupAndWriteItBack,
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    testing::prepareReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 1)
        kRecords[data[0] % std::size(kRecords)](data + 1, size - 1);
    return 0;
}
