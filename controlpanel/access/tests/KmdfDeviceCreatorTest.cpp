// The factory and its unit accesses against linqora-driverd serving simulated
// units; the discovery's events are pumped on the test's thread with a bound.

#include "controlpanel/access/KmdfDeviceCreator.h"

#include "controlpanel/model/HardwareManager.h"
#include "controlpanel/model/LinqoraDevice.h"
#include "foundation/testing/LogCapture.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"
#include "platform/registry/RegistryStore.h"
#include "platform/win32io/DeviceDiscovery.h"
#include "engine/device/WindowsDeviceManager.h"

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/WaitFor.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace linqora::controlpanel_access::testing
{
namespace
{
using controlpanel_model::ControlPanelDeviceIfc;
using foundation::testing::LogCapture;

// Each uid is printed in hex into the host's --unit arguments and into the control commands, so
// one constant names the same unit on both sides.
constexpr uint64_t kTorvasse = 0xC0A001;
constexpr uint64_t kPembrak = 0xC0A002;
constexpr uint64_t kKestrune = 0xC0A003;

// Holds shared pointers to what the factory reports, so a unit access stays alive here after its
// detach until the lists are cleared. The two change notifications are ignored, since no test
// below looks at them.
struct RecordingListener : controlpanel_model::ControlPanelDeviceCreatorIfc::Listener
{
    std::vector<std::shared_ptr<ControlPanelDeviceIfc>> attached;
    std::vector<std::shared_ptr<ControlPanelDeviceIfc>> detached;
    void deviceAttached(std::shared_ptr<ControlPanelDeviceIfc> device) override { attached.push_back(device); }
    void deviceDetached(std::shared_ptr<ControlPanelDeviceIfc> device) override { detached.push_back(device); }
    void deviceConfigurationChanged(std::shared_ptr<ControlPanelDeviceIfc>) override {}
    void deviceControlsChanged(std::shared_ptr<ControlPanelDeviceIfc>) override {}

    // Searches in order of arrival and gives null for a uid that never attached. Detaching does
    // not remove an entry from attached, so a detached unit is still found.
    std::shared_ptr<ControlPanelDeviceIfc> byUid(uint64_t uid) const
    {
        for (const auto& device : attached)
            if (device->getUid() == uid)
                return device;
        return nullptr;
    }
};

class KmdfDeviceCreatorTest : public ::testing::Test
{
protected:
    // The assertions in here end only this helper, not the test that calls it. Callers therefore
    // wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on without a host. The extra arguments
    // follow the three units.
    void startHost(std::vector<std::string> extra = {})
    {
        std::vector<std::string> arguments{"--unit", fmt::format("torvasse:{:x}", kTorvasse),
                                           "--unit", fmt::format("pembrak:{:x}", kPembrak),
                                           "--unit", fmt::format("kestrune:{:x}", kKestrune)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        host = harness.start(LINQORA_DRIVER_HOST, arguments);
        ASSERT_NE(host, nullptr);
        // The process exists before its units do; this line of output is the sign that the
        // discovery can find them.
        ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    }

    // The listener is set before start(), because start() itself reports the units already
    // present. Events after that come through pumpEvents(), on the test's own thread, so the
    // listener needs no lock.
    void startCreator()
    {
        KmdfDeviceCreator::Options options;
        options.delivery = win32io::EventDelivery::Pumped;
        creator = std::make_unique<KmdfDeviceCreator>(options);
        creator->setListener(&listener);
        creator->start();
    }

    // Pumps the discovery until the condition holds, at most 5 s.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        // The condition is checked after each round of pumping, so it sees what that round
        // delivered. The result is false if the time runs out.
        return testsupport::waitFor(
            [&] {
                creator->pumpEvents(20);
                return condition();
            },
            std::chrono::seconds(5), std::chrono::milliseconds(1));
    }

    // The accesses go first, then the factory, and the host last, so neither outlives the driver
    // they talk to. It can run twice in one test: clearing the lists and resetting the creator
    // again does nothing, and a null host is skipped.
    void TearDown() override
    {
        listener.attached.clear();
        listener.detached.clear();
        creator.reset();
        if (host)
        {
            host->signal(SIGTERM);
            EXPECT_EQ(host->waitForExit(), 0) << host->output();
        }
    }

    // Members are destroyed from the last to the first, so the creator goes before the listener it
    // was given by address.
    testsupport::ProcessHarness harness;
    std::shared_ptr<testsupport::ChildProcess> host;
    RecordingListener listener;
    std::unique_ptr<KmdfDeviceCreator> creator;
};
} // namespace

TEST(DriverVersion, OnlyALeadingPartOfOursIsAccepted)
{
    // The comparison is on text, so "2.25." passes although it ends in a dot.
    for (const char* accepted : {"2.25.3", "2.25", "2", "2.25."})
        EXPECT_TRUE(isAcceptedDriverVersion(accepted, "2.25.3")) << accepted;
    for (const char* refused : {"2.25.30", "2.24.0", "2.25.3.1", "", "3"})
        EXPECT_FALSE(isAcceptedDriverVersion(refused, "2.25.3")) << refused;
}

TEST_F(KmdfDeviceCreatorTest, EachUnitOnceAndARepeatedArrivalIsLogged)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    LogCapture log;
    startCreator();
    ASSERT_EQ(listener.attached.size(), 3u);
    // The version line is written once for each unit, hence 3.
    EXPECT_EQ(log.count("info Driver version: 2.25.3, our version: 2.25.3"), 3);
    for (const uint64_t uid : {kTorvasse, kPembrak, kKestrune})
        EXPECT_NE(listener.byUid(uid), nullptr) << std::hex << uid;

    // Started again, the discovery reports every present interface once more.
    creator->stop();
    // The factory still holds the three units across stop(), so each repeated arrival gives a
    // warning and no second call of the listener.
    creator->start();
    EXPECT_EQ(listener.attached.size(), 3u);
    EXPECT_EQ(log.count("warning Device is already attached "), 3) << log.text();

    // Taken before the detach, to compare it with what the listener receives afterwards.
    const auto pembrak = listener.byUid(kPembrak);
    driverhost::testing::expectControl(fmt::format("detach {:x}", kPembrak));
    ASSERT_TRUE(pumpUntil([&] { return listener.detached.size() == 1; }));
    // Shared pointers compare by address: the detach must hand back the very object that was
    // attached, not a new access to the same unit.
    EXPECT_EQ(listener.detached[0], pembrak);
}

TEST_F(KmdfDeviceCreatorTest, DriverVersionsThatAreNotALeadingPartOfOursAreRefused)
{
    const struct
    {
        const char* version;
        bool accepted;
    } cases[] = {{"2.25", true}, {"2.25.30", false}, {"2.24.0", false}};
    // Every case needs a driver with another version, so each round starts its own host and
    // creator and takes them down again.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        ASSERT_NO_FATAL_FAILURE(startHost({"--driver-version", c.version}));
        LogCapture log;
        startCreator();
        EXPECT_EQ(listener.attached.size(), c.accepted ? 3u : 0u);
        // The version is logged before it is judged, so the line appears for refused units as
        // well.
        EXPECT_EQ(log.count(fmt::format("info Driver version: {}, our version: 2.25.3", c.version)), 3);
        if (! c.accepted)
        {
            EXPECT_EQ(log.count("error Could not create device"), 3);
            // A refused unit was never handed to the listener, so its detach must not reach the
            // listener either. The warning is the only sign that the event was served, which is
            // why the pump waits for the log.
            driverhost::testing::expectControl(fmt::format("detach {:x}", kTorvasse));
            EXPECT_TRUE(pumpUntil([&] { return log.has("warning Unknown device detached "); })) << log.text();
            EXPECT_TRUE(listener.detached.empty());
        }
        // Clears the listener and ends this round's host, so the next round counts from zero.
        // Resetting host afterwards keeps the fixture's own TearDown from signalling and awaiting
        // the last process a second time.
        TearDown();
        host.reset();
    }
}

TEST_F(KmdfDeviceCreatorTest, TheUnitAccessReadsAndWritesTheUnit)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    startCreator();
    auto torvasse = listener.byUid(kTorvasse);
    ASSERT_NE(torvasse, nullptr);
    EXPECT_EQ(torvasse->getProductType(), 8);
    EXPECT_EQ(listener.byUid(kKestrune)->getProductType(), 44);
    EXPECT_EQ(listener.byUid(kPembrak)->getProductType(), 33);
    // reportedText asks through the test control, a second way to the unit that does not pass
    // through the access under test.
    EXPECT_EQ(torvasse->getName(), driverhost::testing::reportedText(kTorvasse, "name"));
    EXPECT_EQ(torvasse->getDriverVersion(), "2.25.3");
    const auto os = torvasse->getOsVersion();
    ASSERT_TRUE(os.has_value());
    EXPECT_FALSE(os->name.empty());
    // The name is a single word, without a space or tab.
    EXPECT_EQ(os->name.find_first_of(" \t"), std::string::npos);
    const auto in = torvasse->getInputBitDepth();
    const auto out = torvasse->getOutputBitDepth();
    ASSERT_TRUE(in && out);
    EXPECT_TRUE(*in == 16 || *in == 24) << *in;
    const auto maps = torvasse->getChannelMaps();
    ASSERT_TRUE(maps.has_value());
    EXPECT_EQ(maps->input.size(), 8u);
    EXPECT_EQ(maps->output.size(), 8u);

    // A name that is too long is cut, not refused: of 40 characters 31 reach the unit, and setName
    // still gives true.
    const std::string forty(40, 'n');
    EXPECT_TRUE(torvasse->setName(forty));
    EXPECT_EQ(driverhost::testing::reportedText(kTorvasse, "name"), std::string(31, 'n'));
    EXPECT_EQ(torvasse->getName(), std::string(31, 'n'));
}

TEST_F(KmdfDeviceCreatorTest, ApplyingAConfigurationReachesTheUnitAndARefusalReverts)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    startCreator();
    auto record = std::make_shared<controlpanel_model::LinqoraDevice>(listener.byUid(kTorvasse));
    ASSERT_TRUE(record->isReady());
    record->refresh();

    // Main L/R and BD 1, SD 2 from the unit at 24 bits; Main L/R to it at 16.
    auto& document = record->getDocument();
    // Each set bit stands for one channel: bits 0 and 1 become 0xA0 and 0xA1, bits 2 and 3 become
    // 0x80 and 0x81 in the map checked below.
    document.setProperty(controlpanel_model::SettingsIds::inputConfig, 0b1111, nullptr);
    document.setProperty(controlpanel_model::SettingsIds::inputBitDepth, 24, nullptr);
    document.setProperty(controlpanel_model::SettingsIds::outputConfig, 0b11, nullptr);
    document.setProperty(controlpanel_model::SettingsIds::outputBitDepth, 16, nullptr);
    {
        LogCapture log;
        ASSERT_TRUE(record->applyConfig()) << log.text();
    }
    EXPECT_EQ(record->getInputConfig(), 0b1111);
    EXPECT_EQ(record->getInputBitDepth(), 24);
    EXPECT_EQ(record->getOutputConfig(), 0b11);
    const auto maps = listener.byUid(kTorvasse)->getChannelMaps();
    ASSERT_TRUE(maps.has_value());
    // The four chosen channels take places 0 to 3 in bit order, and the remaining places are 0xFF
    // for empty.
    EXPECT_EQ(maps->input, (std::vector<uint8_t>{0xA0, 0xA1, 0x80, 0x81, 0xFF, 0xFF, 0xFF, 0xFF}));

    // 32 bits pass the record's checks, and the driver refuses them.
    document.setProperty(controlpanel_model::SettingsIds::inputConfig, 0b11, nullptr);
    document.setProperty(controlpanel_model::SettingsIds::inputBitDepth, 32, nullptr);
    LogCapture log;
    EXPECT_FALSE(record->applyConfig());
    EXPECT_TRUE(log.has("error Could not write new config: from device: 0xa0, 0xa1, bit depth: 32")) << log.text();
    // The revert after the refused write went through; its failure would have had a line of its
    // own.
    EXPECT_FALSE(log.has("Could not revert"));
    EXPECT_EQ(record->getInputBitDepth(), 32); // the edits stay
    // The unit keeps the 24 bits of the first write while the record holds the edited 32, so the
    // two differ after a refusal.
    EXPECT_EQ(listener.byUid(kTorvasse)->getInputBitDepth(), 24u);
    const auto after = listener.byUid(kTorvasse)->getChannelMaps();
    ASSERT_TRUE(after.has_value());
    // Compared with the maps read before the refused write: still four input channels, not the two
    // just asked for.
    EXPECT_EQ(after->input, maps->input);
}

TEST_F(KmdfDeviceCreatorTest, PerformanceModes)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    startCreator();
    // After the name come the number of transfers and then the milliseconds per transfer; the row
    // number is the mode. Row 6, "Relaxed", is 4 transfers of 5 ms, so the values 5 ms and 4
    // transfers further down read back as mode 6.
    const std::vector<std::tuple<std::string, int, int>> table = {
        {"Highest speed", 2, 1}, {"High speed", 3, 1}, {"Rapid", 2, 2},   {"Fast", 3, 2},
        {"Normal", 3, 3},        {"Relaxed normal", 4, 4}, {"Relaxed", 4, 5}};
    ASSERT_EQ(creator->getNumPerformanceModes(), 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(creator->getPerformanceModeName(i), std::get<0>(table[static_cast<size_t>(i)]));
        EXPECT_EQ(creator->getPerformanceModeId(i), i);
    }
    EXPECT_EQ(creator->getPerformanceModeName(7), "");
    EXPECT_EQ(creator->getPerformanceModeName(-1), "");
    EXPECT_EQ(creator->getSupportedBufferSizes(), (std::vector<int>{32, 64, 128, 256, 512}));

    registry::RegistryStore store;
    const std::string key = registry::kDriverServiceKey;
    // Both values are deleted first, so that one passed as nullopt is really absent and not left
    // over from the step before.
    const auto setValues = [&](std::optional<uint32_t> ms, std::optional<uint32_t> transfers) {
        store.deleteValue(key, "PerformanceMode_NumMilliSecondsPerTransfer");
        store.deleteValue(key, "PerformanceMode_NumTransfers");
        if (ms)
            store.setValue(key, "PerformanceMode_NumMilliSecondsPerTransfer", registry::Value::dword(*ms));
        if (transfers)
            store.setValue(key, "PerformanceMode_NumTransfers", registry::Value::dword(*transfers));
    };
    setValues(5, 4);
    EXPECT_EQ(creator->getCurrentPerformanceMode(), 6);
    setValues(5, std::nullopt);
    // One missing value discards the whole pair and gives mode 4, "Normal". Filling in only the
    // gap with Normal's 3 transfers would make 3 of 5 ms, which is in no row.
    EXPECT_EQ(creator->getCurrentPerformanceMode(), 4);
    setValues(std::nullopt, std::nullopt);
    EXPECT_EQ(creator->getCurrentPerformanceMode(), 4);
    setValues(1, 1);
    // Both values are present but match no row. That gives no mode at all, unlike a missing value,
    // which falls back to 4.
    EXPECT_EQ(creator->getCurrentPerformanceMode(), std::nullopt);
    // The 1 ms of the previous step is still stored. A value of the wrong type counts as missing,
    // so the result is the fallback 4; read as a number, 4 transfers of 1 ms would match no row.
    store.setValue(key, "PerformanceMode_NumTransfers", registry::Value::qword(4)); // wrong type
    EXPECT_EQ(creator->getCurrentPerformanceMode(), 4);

    // The driver takes the pair from every unit and keeps it.
    EXPECT_TRUE(creator->setPerformanceMode(1));
    EXPECT_EQ(creator->getCurrentPerformanceMode(), 1);
    // Mode 1, "High speed", is 3 transfers of 1 ms.
    EXPECT_EQ(store.getValue(key, "PerformanceMode_NumMilliSecondsPerTransfer")->asDword(), 1u);
    EXPECT_EQ(store.getValue(key, "PerformanceMode_NumTransfers")->asDword(), 3u);
    EXPECT_FALSE(creator->setPerformanceMode(7));
    EXPECT_FALSE(creator->setPerformanceMode(-1));
    // The refused numbers 7 and -1 lie just outside the table and leave the stored pair as it was.
    EXPECT_EQ(creator->getCurrentPerformanceMode(), 1);
}

TEST_F(KmdfDeviceCreatorTest, LevelsShowWhatAClientStreams)
{
    ASSERT_NO_FATAL_FAILURE(startHost());
    startCreator();
    auto torvasse = listener.byUid(kTorvasse);
    ASSERT_NE(torvasse, nullptr);
    // The streaming client is a separate process and opens the unit by its interface path, so the
    // path has to be found here first.
    const auto paths = win32io::getPresentDeviceInterfaces(engine_device::kLinqoraDeviceInterfaceClass);
    ASSERT_TRUE(paths.has_value());
    // The path holds the uid as 16 hex digits with leading zeros, hence the padded format.
    const std::string uidText = fmt::format("{:016x}", kTorvasse);
    const auto path = std::find_if(paths->begin(), paths->end(),
                                   [&](const std::string& p) { return p.find(uidText) != std::string::npos; });
    ASSERT_NE(path, paths->end());

    // A constant sample of 2^30 on every channel to the unit.
    auto client = harness.start(LINQORA_TEST_CLIENT, {"unit", *path, "128", "level=40000000"});
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(client->waitForOutput("buffers")) << client->output();
    controlpanel_model::DeviceLevels levels;
    EXPECT_TRUE(testsupport::waitFor(
        [&] {
            levels = torvasse->getLevels();
            // The client's level is given in hex: 0x40000000 is 1 << 30. The levels are polled
            // because the first reads may come before the client's samples have reached the unit.
            return levels.outputs[0] == (1 << 30) && levels.outputs[1] == (1 << 30);
        },
        std::chrono::seconds(5), std::chrono::milliseconds(5)))
        << levels.outputs[0] << " " << levels.outputs[1];
    client->signal(SIGTERM);
    EXPECT_EQ(client->waitForExit(), 0) << client->output();
}

TEST(KmdfDeviceCreatorWithoutUnits, PerformanceModeWithNoUnitIsTrue)
{
    KmdfDeviceCreator::Options options;
    options.delivery = win32io::EventDelivery::Pumped;
    KmdfDeviceCreator creator(options);
    // No host runs and the creator is never started, so there is no unit that could refuse the
    // mode.
    EXPECT_TRUE(creator.setPerformanceMode(0));
    EXPECT_EQ(creator.getExpectedInputLatencyMs(), 0.0f);
}
} // namespace linqora::controlpanel_access::testing
