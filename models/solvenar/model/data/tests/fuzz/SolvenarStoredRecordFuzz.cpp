// The Solvenar's records as the editor receives them: the first byte picks
// the record (settings, preset, preset list), the rest is the payload of the
// unit's answer. Reception, the check and the readers run as the update jobs
// run them. A preset that reads must write back into a record that checks
// and reads as the same preset.
#include "foundation/ReportPrint.h"
#include "models/solvenar/model/data/Serializer.h"
#include "models/solvenar/model/data/StorageReception.h"

#include <cstdlib>
#include <cstring>

using namespace linqora::solvenar;

// The table's reports would fill the console at every input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    linqora::foundation::setReportSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* payload = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 3)
    {
    case 0:
    {
        settings_t settings{};
        (void) Serializer::readSettings(settings, *Solvenar::receiveSettings(payload, length));
        break;
    }
    case 1:
    {
        preset_t preset{};
        if (Serializer::readPreset(preset, *Solvenar::receivePreset(payload, length)) != kRecordValid)
            break;
        const Preset_storage_container written = Serializer::writePreset(preset);
        preset_t back{};
        if (Serializer::readPreset(back, written) != kRecordValid || std::memcmp(&back, &preset, sizeof back) != 0)
            std::abort();
        break;
    }
    default:
        (void) Solvenar::receivePresetList(payload, length);
        break;
    }
    return 0;
}
