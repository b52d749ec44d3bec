// The Torvasse's stored records as the editor receives them: the first byte
// picks the record (kit, sound, FX setup, project settings, global slot,
// performance or scene assignments), the rest is the unit's answer in its own
// byte order. Each goes through the conversion of the version it names, the
// upgrade chain and the range-checked reader, as the model's update jobs run
// them.
#include "DecodeStoredRecords.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace linqora::torvasse;
using namespace linqora::torvasse::Torvasse;

namespace
{
uint32_t bigEndianWord(const uint8_t* data, size_t size, size_t offset)
{
    uint8_t word[4] = {};
    for (size_t i = 0; i < 4 && offset + i < size; ++i)
        word[i] = data[offset + i];
    return (uint32_t{word[0]} << 24) | (uint32_t{word[1]} << 16) | (uint32_t{word[2]} << 8) | word[3];
}

// The payload in a zero-filled record of the given size, cut or padded.
template <typename Record>
std::unique_ptr<Record> received(const uint8_t* data, size_t size)
{
    auto record = std::make_unique<Record>();
    std::memset(record.get(), 0, sizeof(Record));
    std::memcpy(record.get(), data, std::min(size, sizeof(Record)));
    return record;
}

template <typename Record>
std::unique_ptr<Record> receivedInHostOrder(const uint8_t* data, size_t size)
{
    auto record = received<Record>(data, size);
    swapByteOrder(*record, *record);
    return record;
}

// The layout the version word names, converted in place; an unknown version
// is read as the current layout and left to the upgrade chain to refuse.
void toHostOrder(kitStorageContainer_t& kit, uint32_t version)
{
    switch (version)
    {
    case 0: swapByteOrder(kit.v0, kit.v0); break;
    case 1: swapByteOrder(kit.v1, kit.v1); break;
    case 2: swapByteOrder(kit.v2, kit.v2); break;
    case 3: swapByteOrder(kit.v3, kit.v3); break;
    case 4: swapByteOrder(kit.v4, kit.v4); break;
    case 5: swapByteOrder(kit.v5, kit.v5); break;
    default: swapByteOrder(kit.v6, kit.v6); break;
    }
}

void toHostOrder(soundStorageContainer_t& sound, uint32_t version)
{
    switch (version)
    {
    case 0:
    case 1:
    case 2: swapByteOrder(sound.v0, sound.v0); break;
    case 3: swapByteOrder(sound.v3, sound.v3); break;
    default: swapByteOrder(sound.v4, sound.v4); break;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    testing::prepareReaders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* payload = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 7)
    {
    case 0:
    {
        auto kit = received<kitStorageContainer_t>(payload, length);
        toHostOrder(*kit, bigEndianWord(payload, length, 0));
        testing::decodeKit(*kit);
        break;
    }
    case 1:
    {
        auto sound = received<soundStorageContainer_t>(payload, length);
        toHostOrder(*sound, bigEndianWord(payload, length, 4));
        testing::decodeSound(*sound);
        break;
    }
    case 2:
    {
        auto fx = received<fxSetupStorageContainer_t>(payload, length);
        swapByteOrder(fx->v0, fx->v0);
        testing::decodeFx(*fx);
        break;
    }
    case 3:
        testing::decodeSettings(*receivedInHostOrder<projectSettingsStorage_v3_t>(payload, length));
        break;
    case 4:
        testing::decodeGlobals(*receivedInHostOrder<projectGlobalsStorage_v2_t>(payload, length));
        break;
    case 5:
        testing::decodePerformance(*receivedInHostOrder<perfParamStorage_v0_t>(payload, length));
        break;
    case 6:
        testing::decodeScene(*receivedInHostOrder<sceneStorage_v0_t>(payload, length));
        break;
    }
    return 0;
}
