// The Quillon's receptions of the unit's answers, as the typed reads run
// them: the first byte picks the record (kit, sound, FX setup, settings,
// sound setup, kit setup), the rest is the answer's payload. What a
// reception accepts goes on as the update jobs take it: a kit, sound or FX
// setup through its upgrade and range-checked reader, the settings through
// its reader. A record of one layout, turned back into the unit's order,
// must give the bytes it was made of.
#include "foundation/ReportPrint.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/StorageByteOrder.h"
#include "models/quillon/model/data/StorageReception.h"
#include "models/quillon/model/data/StorageUpgrade.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace linqora::quillon;
using namespace linqora::quillon::Quillon;

namespace
{
template <typename Layout, typename Swap>
void expectWrittenBack(const Layout& record, const uint8_t* payload, Swap&& swap)
{
    Layout unit;
    swap(record, unit);
    if (std::memcmp(&unit, payload, sizeof unit) != 0)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        linqora::foundation::setReportSink([](const std::string&) {});
        return true;
    }();
    (void) quiet;
    if (size == 0)
        return 0;
    const uint8_t* payload = data + 1;
    const size_t length = size - 1;
    static const StorageDefaults defaults{};
    switch (data[0] % 6)
    {
        case 0:
            if (auto kit = receiveKitStorage(payload, length); kit != nullptr && upgradeKitStorage(kit.get()))
            {
                auto decoded = std::make_unique<KitRecord>();
                (void) Serializer::readKit(decoded.get(), kit.get(), defaults);
            }
            break;
        case 1:
            if (auto sound = receiveSoundStorage(payload, length); sound != nullptr && upgradeSoundStorage(sound.get()))
            {
                SoundRecord decoded{};
                (void) Serializer::readSound(&decoded, sound.get());
            }
            break;
        case 2:
            if (auto fx = receiveFxSetupStorage(payload, length); fx != nullptr)
            {
                expectWrittenBack(*fx, payload, [](const auto& s, auto& d) { swapFxSetupStorage(s, d); });
                FxRecord decoded{};
                if (upgradeFxSetupStorage(fx.get()))
                    (void) Serializer::readFxParams(&decoded, fx.get());
            }
            break;
        case 3:
            if (auto settings = receiveSettingsStorage(payload, length); settings != nullptr)
            {
                expectWrittenBack(*settings, payload, [](const auto& s, auto& d) { swapSettingsStorage(s, d); });
                auto decoded = std::make_unique<SettingsRecord>();
                (void) Serializer::readSettings(decoded.get(), settings.get());
            }
            break;
        case 4:
            if (auto setup = receiveSoundSetup(payload, length); setup != nullptr)
                expectWrittenBack(*setup, payload, [](const auto& s, auto& d) { swapSoundSetupData(s, d); });
            break;
        default:
            (void) receiveKitSetup(payload, length);
            break;
    }
    return 0;
}
