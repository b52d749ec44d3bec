#pragma once

// What the Quillon data objects' tests share: a device interface face that
// records what the objects ask of it, with the editor core's unit link
// beneath; the kit and the settings on it; the parameter maps built once
// without their report; and decoded records from the stored-record images.

#include "editor/core/testing/UnitLink.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/ManualClock.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/ParameterMaps.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/StorageReception.h"
#include "models/quillon/model/data/tests/StorageFixtures.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::quillon::testing
{
using editor_core::testing::Entry;
using editor_core::testing::manualHooks;

class RecordingLink : public QuillonLink
{
public:
    editor_core::AsyncIoProcessor& getIoProcessor() override { return unit.processor(); }
    Quillon::Kit* getKit() override { return kit; }
    Quillon::Settings* getSettings() override { return settings; }
    void requestKitUpdate() override { ++kitUpdates; }
    const torvasse::SampleFileSystemNameCacheIfc* getSampleNameCache() const override
    {
        return &names;
    }

    editor_core::testing::UnitLink unit;
    Quillon::Kit* kit = nullptr;
    Quillon::Settings* settings = nullptr;
    int kitUpdates = 0;
    torvasse::SampleFileSystemNameCache names;
};

inline void buildMapsQuietly()
{
    foundation::ScopedReportCapture quiet;
    buildParameterMaps();
}

// The kit and the settings as the device interface holds them.
struct QuillonObjects : ::testing::Test
{
    static void SetUpTestSuite() { buildMapsQuietly(); }

    QuillonObjects()
    {
        link.kit = &kit;
        link.settings = &settings;
    }

    foundation::testing::ManualClock clock;
    RecordingLink link;
    Quillon::Kit kit{link, manualHooks(clock)};
    Quillon::Settings settings{link, manualHooks(clock)};
};

// A stored image as the device interface decodes it: received, then read.
inline std::unique_ptr<Quillon::KitRecord> decodeKit(const WireImage& image)
{
    auto record = std::make_unique<Quillon::KitRecord>();
    const auto stored = receiveKitStorage(image.data(), image.bytes.size());
    EXPECT_TRUE(stored && Serializer::readKit(record.get(), stored.get(), StorageDefaults{}));
    return record;
}

inline std::unique_ptr<Quillon::SettingsRecord> decodeSettings(const WireImage& image)
{
    auto record = std::make_unique<Quillon::SettingsRecord>();
    const auto stored = receiveSettingsStorage(image.data(), image.bytes.size());
    EXPECT_TRUE(stored && Serializer::readSettings(record.get(), stored.get()));
    return record;
}
} // namespace linqora::quillon::testing
