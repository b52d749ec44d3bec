#pragma once

// What the Torvasse's update jobs do with a record in host order, for the
// fuzz targets: the upgrade chain and the range-checked reader, and for the
// assignment records their slots and the record written back from them.

#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/Serializer.h"

#include <cstring>
#include <memory>
#include <string>

namespace linqora::torvasse::testing
{
// The readers' reports would fill the console at every input.
inline void prepareReaders()
{
    foundation::setReportSink([](const std::string&) {});
    buildParameterMaps();
}

inline void decodeKit(Torvasse::kitStorageContainer_t& kit)
{
    auto decoded = std::make_unique<Torvasse::KitRecord>();
    std::memset(decoded.get(), 0, sizeof(Torvasse::KitRecord));
    if (Serializer::upgradeKit(&kit))
        (void) Serializer::readKit(decoded.get(), &kit);
}

inline void decodeSound(Torvasse::soundStorageContainer_t& sound)
{
    Torvasse::SoundRecord decoded{};
    if (Serializer::upgradeSound(&sound))
        (void) Serializer::readSound(&decoded, &sound);
}

inline void decodeFx(Torvasse::fxSetupStorageContainer_t& fx)
{
    Torvasse::FxRecord decoded{};
    (void) Serializer::readFxParams(&decoded, &fx);
}

inline void decodeSettings(Torvasse::projectSettingsStorage_v3_t& settings)
{
    auto decoded = std::make_unique<Torvasse::SettingsRecord>();
    (void) Serializer::readSettings(decoded.get(), &settings);
}

inline void decodeGlobals(Torvasse::projectGlobalsStorage_v2_t& globals)
{
    Torvasse::GlobalsRecord decoded{};
    (void) Serializer::readGlobals(&decoded, &globals);
}

inline void decodePerformance(Torvasse::perfParamStorage_v0_t& performance)
{
    Torvasse::SetupSlot slots[Torvasse::kSetupSlots];
    if (Serializer::convertPerformanceSlots(slots, &performance))
        (void) Serializer::writePerformanceSlots(&performance, slots);
}

inline void decodeScene(Torvasse::sceneStorage_v0_t& scene)
{
    Torvasse::SetupSlot slots[Torvasse::kSetupSlots];
    if (Serializer::convertKitSlots(slots, &scene))
        (void) Serializer::writeSceneSlots(&scene, slots);
}
} // namespace linqora::torvasse::testing
