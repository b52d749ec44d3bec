// The program itself against linqora-driverd with simulated units.
#include "controlpanel/tests/ProgramTestSupport.h"
#include "foundation/systemaudio/SystemAudioDevice.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace linqora::controlpanel
{
namespace
{
using testing::count;
using testing::display;
using testing::readLog;
using testing::setDisableOpenGL;

// Starts the panel against a driver host with three simulated units and follows it through its
// log. A second start must then end by itself and leave the first one running.
TEST(ControlPanelProgramTest, ListsTheUnitsAndASecondStartEndsWithoutAWindow)
{
    setDisableOpenGL(true);
    testsupport::ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:B0B", "--name", "B", "--unit", "pembrak:A0A",
                                                    "--name", "A", "--unit", "torvasse:707"});
    ASSERT_TRUE(host && host->waitForOutput("serving"));
    auto panel = harness.start(LINQORA_CONTROL_PANEL, {"/iB0B"}, display());
    ASSERT_TRUE(panel);
    // Three device lines mean that each simulated unit has been found. The copy of the log taken
    // next therefore already holds the earlier start-up lines.
    ASSERT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "Device name \"") == 3; }));
    const auto log = readLog("LinqoraControlPanel_");
    EXPECT_NE(log.find("info Created logger. Project: Control Panel, version: 2.25.3"), std::string::npos);
    EXPECT_LT(log.find("Created logger."), log.find("Starting Linqora Control Panel"));
    EXPECT_NE(log.find("Select UID B0B send from command line"), std::string::npos);
    // Waits on a fresh reading, since this line may be written after the copy above was taken.
    EXPECT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "info OpenGL is disabled.") == 1; }));

    auto second = harness.start(LINQORA_CONTROL_PANEL, {"/iA0A"}, display());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->waitForExit(), 0);
    // The count stays at 1 because the second start ends before it creates a logger of its own.
    EXPECT_EQ(count(readLog("LinqoraControlPanel_"), "Created logger."), 1);
    EXPECT_FALSE(panel->hasExited());
}

TEST(ControlPanelProgramTest, DrawsThroughOpenGLUnlessDisabled)
{
    // The setting has to be stored before the panel starts, as the program picks it up from the
    // shared preferences.
    setDisableOpenGL(false);
    testsupport::ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:B0B"});
    ASSERT_TRUE(host && host->waitForOutput("serving"));
    auto panel = harness.start(LINQORA_CONTROL_PANEL, {}, display());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "Device name \"") == 1; }));
    // The wait above makes sure that the panel is running and has logged its unit before the
    // absence of this line is checked.
    EXPECT_EQ(readLog("LinqoraControlPanel_").find("OpenGL is disabled."), std::string::npos);
    EXPECT_FALSE(panel->hasExited());
}

TEST(ControlPanelProgramTest, ElevatedModeWritesTheValueAndEnds)
{
    testsupport::ProcessHarness harness;
    // The number after the first colon is hexadecimal: 21 is 0x21, the 33 looked up below. The UID
    // is hexadecimal too and is padded with leading spaces.
    auto copy = harness.start(LINQORA_CONTROL_PANEL, {"/systemAudioDevice:21:             B0B:"}, display());
    ASSERT_TRUE(copy);
    // The program ends without being told to, and waiting for that means the registry file is read
    // after the write.
    EXPECT_EQ(copy->waitForExit(), 0);
    registry::RegistryStore store(testsupport::familyFolder() / "Registry.txt");
    EXPECT_EQ(foundation_systemaudio::getSystemAudioDeviceUid(store, 33), 0xB0Bu);
    // This mode logs under its own name. The stem used by the other tests ends in an underscore
    // and would not match it.
    const auto log = readLog("LinqoraControlPanelsystemAudioDevice");
    EXPECT_NE(log.find("Trying to set system audio device with PID=21, UID=             B0B."), std::string::npos);
    EXPECT_NE(log.find("Shutting down Linqora Control Panel."), std::string::npos);
}
// Uses three starts in turn: one that is killed and leaves its socket behind, one that must take
// the path over, and one that must find the new owner and end.
TEST(ControlPanelProgramTest, TheSocketOfAKilledPanelIsTakenOverByTheNextStart)
{
    setDisableOpenGL(true);
    const auto socket = testsupport::TestDirs::current().runtime / "linqora-controlpanel.socket";
    testsupport::ProcessHarness harness;
    auto killed = harness.start(LINQORA_CONTROL_PANEL, {}, display());
    ASSERT_TRUE(killed);
    // Waiting for the start message gives the panel time to create its socket before the path is
    // checked.
    ASSERT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "Starting Linqora Control Panel") == 1; }));
    ASSERT_TRUE(std::filesystem::is_socket(socket));
    killed->kill();
    // Nobody cleaned up: the socket is still there, and nobody answers on it.
    ASSERT_TRUE(std::filesystem::is_socket(socket));

    auto next = harness.start(LINQORA_CONTROL_PANEL, {}, display());
    ASSERT_TRUE(next);
    // The log reader joins all files with this stem, so the killed panel's line still counts and
    // the second start brings the total to 2.
    ASSERT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "Starting Linqora Control Panel") == 2; }));
    // The next start owns the single instance now: a third one hands over and ends.
    auto third = harness.start(LINQORA_CONTROL_PANEL, {}, display());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->waitForExit(), 0);
    // The third start adds no logger, so the total stays at the two panels that really ran.
    EXPECT_EQ(count(readLog("LinqoraControlPanel_"), "Created logger."), 2);
    EXPECT_FALSE(next->hasExited());
}
} // namespace
} // namespace linqora::controlpanel
