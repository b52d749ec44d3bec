#pragma once

// What the kit's and the settings' tests share: the objects on the editor
// core's unit link, as the device interface holds them, with the kit update
// the settings ask for counted; the parameter maps built once without their
// report; and host records decoded from record images as the jobs decode
// them.

#include "editor/core/testing/UnitLink.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/ManualClock.h"
#include "models/quillon2/model/KitDataObject.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/StorageReception.h"
#include "models/quillon2/model/data/StorageUpgrade.h"
#include "models/quillon2/model/data/tests/StorageFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::quillon2::testing
{
using editor_core::testing::Entry;
using editor_core::testing::manualHooks;

inline void buildMapsQuietly()
{
    foundation::ScopedReportCapture quiet;
    buildParameterMaps();
}

struct KitObjects : ::testing::Test
{
    static void SetUpTestSuite() { buildMapsQuietly(); }

    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    int kitUpdates = 0;
    Ferrowane::Kit kit{unit.processor(), manualHooks(clock)};
    Ferrowane::Settings settings{unit.processor(), [this] { ++kitUpdates; }, manualHooks(clock)};
};

// A kit image as the kit job decodes it: received in the unit's order,
// upgraded, read.
inline std::unique_ptr<Ferrowane::kit_t> decodeKit(const RecordImage& image)
{
    auto record = std::make_unique<Ferrowane::kit_t>();
    const auto stored = receiveKitStorage(image.data(), image.size());
    EXPECT_TRUE(stored && Ferrowane::upgradeKitStorage(stored.get()));
    EXPECT_TRUE(stored && Serializer::readKit(record.get(), &stored->v4));
    return record;
}

inline std::unique_ptr<Ferrowane::settings_t> decodeSettings(const RecordImage& image)
{
    auto record = std::make_unique<Ferrowane::settings_t>();
    const auto stored = receiveProjectSettings(image.data(), image.size());
    EXPECT_TRUE(stored && Serializer::readSettings(record.get(), stored.get()));
    return record;
}
} // namespace linqora::quillon2::testing
