// The +FX's records as the editor receives them: the first byte picks the
// record (settings, preset, preset list, effect routing), the rest is the
// unit's reply, zero-padded or cut to its record as the read request does.
// A preset that reads must write back into a record that checks and reads
// as the same preset.
#include "foundation/ReportPrint.h"
#include "models/solvenarfx/model/data/Serializer.h"
#include "models/solvenarfx/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace linqora::solvenarfx;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    linqora::foundation::setReportSink([](const std::string&) {});
    return 0;
}

template <typename Container>
Container received(const uint8_t* reply, size_t size)
{
    Container unit{};
    std::memcpy(&unit, reply, std::min(size, sizeof unit));
    return unit;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* reply = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 4)
    {
    case 0:
    {
        const auto unit = received<Settings_storage_container>(reply, length);
        Settings_storage_container host;
        Solvenar::byteSwapSettingsRecord(unit, host, false);
        SettingsValues settings{};
        (void) Solvenar::convertSettingsLayout(settings, host);
        break;
    }
    case 1:
    {
        const auto unit = received<Preset_storage_container>(reply, length);
        Preset_storage_container host;
        Solvenar::byteSwapPresetRecord(unit, host, false);
        preset_t preset{};
        if (Solvenar::convertPresetLayout(preset, host) != kRecordValid)
            break;
        Solvenar::byteSwapPresetRecord(Solvenar::writePresetRecord(preset), host, false);
        preset_t back{};
        if (Solvenar::convertPresetLayout(back, host) != kRecordValid || std::memcmp(&back, &preset, sizeof back) != 0)
            std::abort();
        break;
    }
    case 2:
        (void) Solvenar::convertPresetList(reply, length);
        break;
    default:
        (void) Solvenar::convertFxRouting(reply, length);
        break;
    }
    return 0;
}
