// The Marrowin II's stored records as the editor receives them: the first
// byte picks the record (kit, sound, project settings, kit setup, voice
// configuration, sound setup), the rest is the payload of the unit's answer.
// Reception, the magic head check, the upgrade chains from any version and
// the range-checked readers run as the model's update jobs run them. A
// settings record turned back into the unit's order must give the bytes it
// was made of.
#include "foundation/ReportPrint.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "models/marrowin2/model/data/StorageReception.h"
#include "models/marrowin2/model/data/StorageUpgrade.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace linqora::marrowin2;
using namespace linqora::marrowin2::Ferrowane;

namespace
{
// The fuzz tree builds the records alone, without the parameter table.
class ZeroDefaults final : public SlotDefaults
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
    switch (data[0] % 6)
    {
        case 0:
            if (auto stored = convertKitStorageContainer(payload, length);
                stored != nullptr && stored->header.head == kStorageMagicHead && upgradeKitStorage(stored.get()))
            {
                auto decoded = std::make_unique<KitRecord>();
                (void) Serializer::readKit(decoded.get(), &stored->v3, defaults);
            }
            break;
        case 1:
            if (auto stored = convertSoundStorageContainer(payload, length);
                stored != nullptr && upgradeSoundStorage(stored.get()))
            {
                auto decoded = std::make_unique<SoundRecord>();
                (void) Serializer::readSound(decoded.get(), &stored->v1);
            }
            break;
        case 2:
            if (auto stored = receiveProjectSettings(payload, length))
            {
                auto unit = std::make_unique<projectSettingsStorage_v1_t>();
                byteSwapProjectSettings(*stored, *unit);
                if (std::memcmp(unit.get(), payload, sizeof *unit) != 0)
                    std::abort();
                auto decoded = std::make_unique<linqora::quillon2::Ferrowane::settings_t>();
                (void) Serializer::readSettings(decoded.get(), stored.get());
            }
            break;
        case 3:
            (void) receiveKitSetup(payload, length);
            break;
        case 4:
            (void) receiveKitVoiceConfig(payload, length);
            break;
        default:
            (void) receiveSoundSetup(payload, length);
            break;
    }
    return 0;
}
