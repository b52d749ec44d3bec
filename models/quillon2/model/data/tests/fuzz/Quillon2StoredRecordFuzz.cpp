// The Quillon II's stored records as the editor receives them: the first
// byte picks the record (kit, sound, project settings), the rest is the
// payload of the unit's answer. Reception, the upgrade chain from any version
// and the range-checked readers run as the model's update jobs run them. A
// settings record turned back into the unit's order must give the bytes it
// was made of.
#include "foundation/ReportPrint.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/StorageByteOrder.h"
#include "models/quillon2/model/data/StorageReception.h"
#include "models/quillon2/model/data/StorageUpgrade.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace linqora::quillon2;
using namespace linqora::quillon2::Ferrowane;

namespace
{
// The fuzz tree builds the records alone, without the description table.
class ZeroDefaults final : public BlockDefaults
{
public:
    int16_t soundDefault(int, int, int) const override { return 0; }
    int16_t fxDefault(int) const override { return 0; }
    int16_t midiDefault(int) const override { return 0; }
};
} // namespace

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
    static const ZeroDefaults defaults;
    switch (data[0] % 3)
    {
        case 0:
            if (auto stored = receiveKitStorage(payload, length);
                stored != nullptr && stored->header.head == kStorageMagicHead && upgradeKitStorage(stored.get()))
            {
                auto decoded = std::make_unique<kit_t>();
                (void) Serializer::readKit(decoded.get(), &stored->v4, defaults);
            }
            break;
        case 1:
            if (auto stored = receiveSoundStorage(payload, length);
                stored != nullptr && upgradeSoundStorage(stored.get()))
            {
                auto decoded = std::make_unique<sound_t>();
                (void) Serializer::readSound(decoded.get(), &stored->v3);
            }
            break;
        default:
            if (auto stored = receiveProjectSettings(payload, length))
            {
                auto unit = std::make_unique<projectSettingsStorage_v1_t>();
                swapByteOrder(*stored, *unit);
                if (std::memcmp(unit.get(), payload, sizeof *unit) != 0)
                    std::abort();
                auto decoded = std::make_unique<settings_t>();
                (void) Serializer::readSettings(decoded.get(), stored.get());
            }
            break;
    }
    return 0;
}
