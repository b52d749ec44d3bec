// The Pembrak's stored records as the editor receives them: the first byte
// picks the record (kit, sound, project settings, sound setup), the rest is
// the payload of the unit's answer. Reception, the upgrade chain from any
// version and the range-checked readers run as the model's update jobs run
// them.
#include "foundation/ReportPrint.h"
#include "models/pembrak/model/data/StorageReception.h"
#include "models/pembrak/model/data/StoredRecordDecoding.h"

#include <memory>

using namespace linqora::pembrak;

// The readers' reports would fill the console at every input.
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
    switch (data[0] % 4)
    {
    case 0:
        if (auto stored = receiveKitStorage(payload, length))
        {
            auto decoded = std::make_unique<kit_t>();
            (void) decodeStoredKit(*stored, *decoded);
        }
        break;
    case 1:
        if (auto stored = receiveSoundStorage(payload, length))
        {
            sound_t decoded;
            (void) decodeStoredSound(*stored, decoded);
        }
        break;
    case 2:
        if (auto stored = receiveProjectSettings(payload, length))
        {
            projectSettings_t decoded;
            (void) decodeStoredSettings(*stored, decoded);
        }
        break;
    case 3:
        (void) receiveSoundSetup(payload, length);
        break;
    }
    return 0;
}
