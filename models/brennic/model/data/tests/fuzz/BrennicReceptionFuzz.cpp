// The Brennic's receptions of the unit's answers, as the typed reads run
// them: the first byte picks the record (kit, sound, FX setup, CV setup,
// settings, globals, performance slot, kit setup, sound setup, session id),
// the rest is the answer's payload.
// What a reception accepts goes on as the update jobs take it: a sound, FX
// or CV block through its upgrade chain and range-checked reader. A record
// of one layout, turned back into the unit's order, must give the bytes it
// was made of.
#include "foundation/BigEndian.h"
#include "foundation/ReportPrint.h"
#include "models/brennic/model/data/ReadRequests.h"
#include "models/brennic/model/data/Serializer.h"
#include "models/brennic/model/data/StorageByteOrder.h"
#include "models/brennic/model/data/StorageReception.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

using namespace linqora::brennic;
using namespace linqora::brennic::Brennic;

namespace
{
void decodeSound(soundStorageContainer_t& sound, const uint8_t*)
{
    sound_t decoded{};
    if (Serializer::upgradeSound(&sound))
    {
        const auto current = sound.as<soundStorage_v6_t>();
        (void) Serializer::readSound(&decoded, &current);
    }
}

void decodeFx(fxSetupStorageContainer_t& fx, const uint8_t*)
{
    fxParams_t decoded{};
    if (Serializer::upgradeFxParams(&fx))
    {
        const auto current = fx.as<fxSetupStorage_v4_t>();
        (void) Serializer::readFxParams(&decoded, &current);
    }
}

void decodeCv(cvSetupStorageContainer_t& cv, const uint8_t*)
{
    cvParams_t decoded{};
    if (Serializer::upgradeCvParams(&cv))
    {
        const auto current = cv.as<cvSetupStorage_v5_t>();
        (void) Serializer::readCvParams(&decoded, &current);
    }
}

template <typename Layout>
void expectWrittenBack(const Layout& record, const uint8_t* payload)
{
    Layout unit;
    swapByteOrder(record, unit);
    if (std::memcmp(&unit, payload, sizeof unit) != 0)
        std::abort();
}

template <BrennicReadRecord Record, auto decode>
void receiveAndDecode(const uint8_t* payload, size_t length)
{
    if (auto record = receiveReadRecord(std::type_identity<Record>{}, payload, length))
        decode(*record, payload);
}

using Fuzzed = void (*)(const uint8_t*, size_t);
constexpr Fuzzed kRecords[] = {
    // The kit's upgrade chain and reader come with the kit records; until
    // then its reception alone.
    [](const uint8_t* payload, size_t length) { (void) convertKitStorageContainer(payload, length); },
    receiveAndDecode<soundStorageContainer_t, decodeSound>,
    receiveAndDecode<fxSetupStorageContainer_t, decodeFx>,
    receiveAndDecode<cvSetupStorageContainer_t, decodeCv>,
    receiveAndDecode<projectSettingsStorage_v5_t, expectWrittenBack<projectSettingsStorage_v5_t>>,
    receiveAndDecode<projectGlobalsStorage_v11_t, expectWrittenBack<projectGlobalsStorage_v11_t>>,
    receiveAndDecode<perfParamStorage_v0_t, expectWrittenBack<perfParamStorage_v0_t>>,
    receiveAndDecode<LqAsyncKitSetupData, expectWrittenBack<LqAsyncKitSetupData>>,
    receiveAndDecode<LqAsyncSoundSetupData, expectWrittenBack<LqAsyncSoundSetupData>>,
    [](const uint8_t* payload, size_t length) {
        if (const auto id = receiveTotalRecallSessionId(payload, length))
            if (*id != linqora::foundation::readBigEndian32(payload))
                std::abort();
    },
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The readers' reports would fill the console at every input.
    linqora::foundation::setReportSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 1)
        kRecords[data[0] % std::size(kRecords)](data + 1, size - 1);
    return 0;
}
