/*
 * Checks how the UID of the system audio device is stored for a product, with the platform
 * replaced by a fake. An administrator's call writes the value under the product's key and removes
 * the legacy one; without rights, the call passes the job to an elevated copy of the program and
 * writes nothing itself. The fake and the tests open separate stores on one file, so a test sees
 * what the setter wrote.
 */
#include "controlpanel/AudioDeviceSetter.h"

#include "foundation/systemaudio/SystemAudioDevice.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace linqora::controlpanel
{
namespace
{
namespace systemaudio = foundation_systemaudio;

// The elevated copy receives this number in hex, as 21.
constexpr int kPembrak = 33;

// The fake platform's functions capture this fixture and read its flags when called, so a test may
// set them before or after makePlatform. The ScopedPlatform objects live inside the test bodies
// and are gone before the fixture is.
class AudioDeviceSetterTest : public ::testing::Test
{
protected:
    AudioDeviceSetter::Platform makePlatform()
    {
        AudioDeviceSetter::Platform fake;
        fake.isRunningAsAdministrator = [this] { return administrator; };
        fake.startElevatedCopy = [this](const std::string& parameters) {
            started.push_back(parameters);
            return startSucceeds;
        };
        // Only the title is kept; the message text is not compared.
        fake.showRefusal = [this](const std::string& title, const std::string&) { refusals.push_back(title); };
        fake.openStore = [this] { return registry::RegistryStore(file); };
        return fake;
    }

    // The file outlives a test, so a value left by an earlier one has to go first. Removing a file
    // that does not exist is no error.
    void SetUp() override { std::filesystem::remove(file); }

    std::filesystem::path file = std::filesystem::temp_directory_path() / "setter-registry.txt";
    bool administrator = true;
    bool startSucceeds = true;
    std::vector<std::string> started;
    std::vector<std::string> refusals;
};

TEST_F(AudioDeviceSetterTest, AdministratorWritesTheModelsValueAndMovesTheLegacyOne)
{
    AudioDeviceSetter::ScopedPlatform scope(makePlatform());
    registry::RegistryStore store(file);
    // The key is optional, and the dereference relies on this product having one.
    const auto legacyKey = *systemaudio::legacySystemAudioDeviceKey(kPembrak);
    store.setValue(legacyKey, systemaudio::kSystemAudioDeviceValue, registry::Value::qword(7));

    EXPECT_TRUE(AudioDeviceSetter::setSystemAudioDeviceUID(kPembrak, 0xABCDEF0123456789));
    EXPECT_EQ(systemaudio::readSystemAudioDeviceUid(store, systemaudio::systemAudioDeviceKey(kPembrak)),
              0xABCDEF0123456789u);
    // The value is gone from the old place, so later reads cannot find two UIDs that disagree.
    EXPECT_FALSE(systemaudio::readLegacySystemAudioDeviceUid(store, kPembrak));
    // The legacy key itself stays.
    EXPECT_TRUE(store.keyExists(legacyKey));
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(refusals.empty());
}

TEST_F(AudioDeviceSetterTest, WithoutRightsAnElevatedCopyIsStartedAndNothingWritten)
{
    administrator = false;
    AudioDeviceSetter::ScopedPlatform scope(makePlatform());
    // True here means that the copy was started, not that a value is stored.
    EXPECT_TRUE(AudioDeviceSetter::setSystemAudioDeviceUID(kPembrak, 0x1E0001));
    // The product comes first in hex (33 is 21), then the UID in upper-case hex, right-aligned
    // with spaces to 16 places: ten spaces and the six digits of 1E0001.
    EXPECT_EQ(started, std::vector<std::string>{"/systemAudioDevice:21:          1E0001:"});
    registry::RegistryStore store(file);
    // With neither a current nor a legacy value the lookup answers 0.
    EXPECT_EQ(systemaudio::getSystemAudioDeviceUid(store, kPembrak), 0u);
    EXPECT_TRUE(refusals.empty());
}

TEST_F(AudioDeviceSetterTest, RefusedElevationTellsTheUserOnceAndAnswersFalse)
{
    administrator = false;
    startSucceeds = false;
    AudioDeviceSetter::ScopedPlatform scope(makePlatform());
    foundation::testing::LogCapture log;
    EXPECT_FALSE(AudioDeviceSetter::setSystemAudioDeviceUID(kPembrak, 0x1E0001));
    // Comparing the whole list also proves that the user was told once and not twice.
    EXPECT_EQ(refusals, std::vector<std::string>{"Administrator rights not obtained!"});
    EXPECT_TRUE(log.has("error Tried to set system audio device without Administrator rights."));
}

TEST_F(AudioDeviceSetterTest, FailedWriteKeepsTheLegacyValue)
{
    AudioDeviceSetter::ScopedPlatform scope(makePlatform());
    registry::RegistryStore store(file);
    store.setValue(*systemaudio::legacySystemAudioDeviceKey(kPembrak), systemaudio::kSystemAudioDeviceValue,
                   registry::Value::qword(7));
    auto unwritable = makePlatform();
    // No directory can be created under /proc, so the store opens but its write fails.
    unwritable.openStore = [] { return registry::RegistryStore("/proc/linqora-no-such/registry.txt"); };
    // The inner scope takes over from the outer one while it lives, and the two end in reverse
    // order.
    AudioDeviceSetter::ScopedPlatform broken(std::move(unwritable));
    EXPECT_FALSE(AudioDeviceSetter::writeSystemAudioDeviceUid(kPembrak, 9));
    // Read through the test's own store, which still points at the good file.
    EXPECT_EQ(systemaudio::readLegacySystemAudioDeviceUid(store, kPembrak), 7u);
}
} // namespace
} // namespace linqora::controlpanel
