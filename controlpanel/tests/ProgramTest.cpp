// The program itself against linqora-driverd with simulated units.
#include "controlpanel/systemaudio/SystemAudioDevice.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace linqora::controlpanel
{
namespace
{
std::string readLog(const char* stem)
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::familyFolder()))
        if (entry.path().filename().string().rfind(stem, 0) == 0 && entry.path().extension() == ".log")
        {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            all += text.str();
        }
    return all;
}

int count(const std::string& text, const std::string& part)
{
    int found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

std::map<std::string, std::string> display()
{
    const char* value = std::getenv("DISPLAY");
    return {{"DISPLAY", value != nullptr ? value : ""}};
}

void setDisableOpenGL(bool disabled)
{
    foundation::GlobalPreferences preferences(true, false);
    preferences.setDisableOpenGL(disabled);
}

TEST(ControlPanelProgramTest, ListsTheUnitsAndASecondStartEndsWithoutAWindow)
{
    setDisableOpenGL(true);
    testsupport::ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:B0B", "--name", "B", "--unit", "pembrak:A0A",
                                                    "--name", "A", "--unit", "torvasse:707"});
    ASSERT_TRUE(host && host->waitForOutput("serving"));
    auto panel = harness.start(LINQORA_CONTROL_PANEL, {"/iB0B"}, display());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "Device name \"") == 3; }));
    const auto log = readLog("LinqoraControlPanel_");
    EXPECT_NE(log.find("info Created logger. Project: Control Panel, version: 2.25.3"), std::string::npos);
    EXPECT_LT(log.find("Created logger."), log.find("Starting Linqora Control Panel"));
    EXPECT_NE(log.find("Select UID B0B send from command line"), std::string::npos);
    EXPECT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "info OpenGL is disabled.") == 1; }));

    auto second = harness.start(LINQORA_CONTROL_PANEL, {"/iA0A"}, display());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->waitForExit(), 0);
    EXPECT_EQ(count(readLog("LinqoraControlPanel_"), "Created logger."), 1);
    EXPECT_FALSE(panel->hasExited());
}

TEST(ControlPanelProgramTest, DrawsThroughOpenGLUnlessDisabled)
{
    setDisableOpenGL(false);
    testsupport::ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", "pembrak:B0B"});
    ASSERT_TRUE(host && host->waitForOutput("serving"));
    auto panel = harness.start(LINQORA_CONTROL_PANEL, {}, display());
    ASSERT_TRUE(panel);
    ASSERT_TRUE(testsupport::waitFor([] { return count(readLog("LinqoraControlPanel_"), "Device name \"") == 1; }));
    EXPECT_EQ(readLog("LinqoraControlPanel_").find("OpenGL is disabled."), std::string::npos);
    EXPECT_FALSE(panel->hasExited());
}

TEST(ControlPanelProgramTest, ElevatedModeWritesTheValueAndEnds)
{
    testsupport::ProcessHarness harness;
    auto copy = harness.start(LINQORA_CONTROL_PANEL, {"/systemAudioDevice:21:             B0B:"}, display());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->waitForExit(), 0);
    registry::RegistryStore store(testsupport::familyFolder() / "Registry.txt");
    EXPECT_EQ(controlpanel_systemaudio::getSystemAudioDeviceUid(store, 33), 0xB0Bu);
    const auto log = readLog("LinqoraControlPanelsystemAudioDevice");
    EXPECT_NE(log.find("Trying to set system audio device with PID=21, UID=             B0B."), std::string::npos);
    EXPECT_NE(log.find("Shutting down Linqora Control Panel."), std::string::npos);
}
} // namespace
} // namespace linqora::controlpanel
