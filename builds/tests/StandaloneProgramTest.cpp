// A model's standalone program (build/bin/<Model>) as a user starts it, under the test's X server: its log,
// its window, and a Ctrl+Q handed to the window as the X server would hand
// it (there is no window manager, so nothing has the keyboard focus).

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include "ModelSuite.h"
#include "ProgramWindow.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <initializer_list>
#include <string>

namespace linqora::builds
{
namespace
{
using namespace std::chrono_literals;
using testing::findWindow;
using testing::sendControlKey;

std::string firstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
} // namespace

TEST(LINQORA_SUITE(StandaloneProgramTest), LogsItsVersionFirstAndQuitsOnCtrlQThroughItsWindowEvenWithTheSettingsOpen)
{
    const char* displayName = std::getenv("DISPLAY");
    ASSERT_NE(displayName, nullptr);
    Display* display = XOpenDisplay(displayName);
    ASSERT_NE(display, nullptr);
    // The program's window goes away while the test may still ask about it.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    const auto before = testsupport::ResourceSnapshot::take();
    testsupport::ProcessHarness harness;
    auto program = harness.start(LINQORA_MODEL_PROGRAM, {}, {{"DISPLAY", displayName}});
    ASSERT_NE(program, nullptr);

    ASSERT_TRUE(testsupport::waitForLogLine("Linqora version: 2.25.3")) << program->output();
    const auto log = testsupport::familyFolder() / (LINQORA_IDENTITY_NAME "_standalone_1.log");
    EXPECT_NE(firstLine(log).find("info Linqora version: 2.25.3"), std::string::npos) << firstLine(log);

    // The program's shown window, or none. It is looked up afresh each time:
    // the window may be named before it is mapped and listens for keys, and
    // the program may replace its first window while it starts, so an id
    // found early can name a window that is gone.
    const auto viewableWindow = [&]() -> Window {
        const Window found = findWindow(display, LINQORA_IDENTITY_NAME);
        XWindowAttributes attributes{};
        if (found == 0 || XGetWindowAttributes(display, found, &attributes) == 0 || attributes.map_state != IsViewable)
            return 0;
        return found;
    };

    ASSERT_TRUE(testsupport::waitFor([&] { return findWindow(display, LINQORA_IDENTITY_NAME) != 0; })) << program->output();
    // The key goes again until the program has ended or the deadline passes.
    std::optional<int> exitCode;
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            if (const Window shown = viewableWindow(); shown != 0)
                sendControlKey(display, shown, XK_q);
            exitCode = program->waitForExit(500ms);
            return exitCode.has_value();
        },
        testsupport::kProcessDeadline, 0us))
        << program->output();
    ASSERT_TRUE(exitCode.has_value()) << "still running after Ctrl+Q";
    EXPECT_EQ(*exitCode, 0);

    // The exit saved the device set-up.
    const auto settings = testsupport::familyFolder() / "Standalone" / (LINQORA_IDENTITY_NAME ".settings");
    std::ifstream in(settings);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("audioSetup"), std::string::npos) << text;
    EXPECT_TRUE(testsupport::leftBehind(before, testsupport::ResourceSnapshot::take()).empty());

    // Again with "Audio/MIDI Settings" open: the keys go to the modal dialog,
    // Ctrl+Q closes it and then ends the program.
    auto second = harness.start(LINQORA_MODEL_PROGRAM, {}, {{"DISPLAY", displayName}});
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return viewableWindow() != 0; })) << second->output();
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            if (const Window shown = viewableWindow(); shown != 0)
                sendControlKey(display, shown, XK_comma);
            return testsupport::waitFor([&] { return findWindow(display, "Audio/MIDI Settings") != 0; }, 500ms);
        },
        testsupport::kProcessDeadline, 0us))
        << second->output();
    exitCode.reset();
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            if (const Window shown = viewableWindow(); shown != 0)
                sendControlKey(display, shown, XK_q);
            exitCode = second->waitForExit(500ms);
            return exitCode.has_value();
        },
        testsupport::kProcessDeadline, 0us));
    EXPECT_EQ(*exitCode, 0);
    XCloseDisplay(display);
    EXPECT_TRUE(testsupport::leftBehind(before, testsupport::ResourceSnapshot::take()).empty());
}
} // namespace linqora::builds
