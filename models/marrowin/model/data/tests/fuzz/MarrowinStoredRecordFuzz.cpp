// The Marrowin's stored records as the editor receives them: the first byte
// picks the record (kit, sound, effect block, project settings, sound setup,
// voice configuration), the rest is the payload of the unit's answer.
// Reception, the upgrade chains from any version and the range-checked
// readers run as the model's update jobs run them. A settings or sound setup
// record turned back into the unit's order must give the bytes it was made
// of.
#include "foundation/ReportPrint.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageByteOrder.h"
#include "models/marrowin/model/data/StorageReception.h"
#include "models/marrowin/model/data/StorageUpgrade.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace linqora::marrowin;
using namespace linqora::marrowin::Marrowin;

namespace
{
// The fuzz tree builds the records alone, without the parameter table.
class ZeroDefaults final : public SlotDefaults
{
public:
    int16_t soundDefault(int) const override { return 0; }
    int16_t fxDefault(int) const override { return 0; }
    int16_t midiDefault(int) const override { return 0; }
};

template <typename Record>
void backToTheUnitsOrder(const Record& host, const uint8_t* payload)
{
    auto unit = std::make_unique<Record>();
    swapByteOrder(host, *unit);
    if (std::memcmp(unit.get(), payload, sizeof *unit) != 0)
        std::abort();
}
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
            if (auto stored = convertKitStorageContainer(payload, length); stored && upgradeKitStorage(stored.get()))
            {
                auto decoded = std::make_unique<kit_t>();
                (void) Serializer::readKit(decoded.get(), &stored->v11, defaults);
            }
            break;
        case 1:
            if (auto stored = convertSoundStorageContainer(payload, length);
                stored && upgradeSoundStorage(stored.get()))
            {
                auto decoded = std::make_unique<sound_t>();
                (void) Serializer::readSound(decoded.get(), &stored->v6);
            }
            break;
        case 2:
            if (auto stored = convertFxSetupStorageContainer(payload, length);
                stored && upgradeFxSetupStorage(stored.get()))
            {
                fx_t decoded{};
                (void) Serializer::readFxParams(&decoded, &stored->v2);
            }
            break;
        case 3:
            if (auto stored = receiveProjectSettings(payload, length))
            {
                backToTheUnitsOrder(*stored, payload);
                auto decoded = std::make_unique<settings_t>();
                (void) Serializer::readSettings(decoded.get(), stored.get());
            }
            break;
        case 4:
            if (auto stored = receiveSoundSetup(payload, length))
                backToTheUnitsOrder(*stored, payload);
            break;
        default:
            (void) convertKitVoiceConfigData(payload, length);
            break;
    }
    return 0;
}
