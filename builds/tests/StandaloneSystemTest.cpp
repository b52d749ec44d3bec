// A model's standalone program on the whole system: linqora-driverd serving
// a simulated unit of the model whose tone pair (an instrument's first two
// inputs, an effect's return) carries a tone, linqora-engine as the master,
// and the program playing the unit's main outputs into the virtual audio
// device, whose meter logs what arrives once a second: the tone, raised by
// the processor's return gain. The test process runs
// in namespaces of its own where it may, as the engine's other tests do.

#include "foundation/GlobalPreferences.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ModelSuite.h"

// Last: the X headers define names that gtest uses.
#include "ProgramWindow.h"

namespace linqora::builds
{
namespace
{
using namespace std::chrono_literals;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

constexpr double kToneHz = LINQORA_MODEL_TONE_HZ;
constexpr double kToneDb = LINQORA_MODEL_TONE_DB;
const double kHeardDb = kToneDb + 20.0 * std::log10(static_cast<double>(LINQORA_MODEL_RETURN_GAIN));
constexpr int kMasterPort = 46000;

// The meter's reading of output 1 in the newest of the program's log lines,
// "Virtual output 1: peak <dB> dBFS, <hz> Hz".
std::optional<std::pair<double, double>> lastReading()
{
    std::ifstream in(testsupport::familyFolder() / (LINQORA_IDENTITY_NAME "_standalone_1.log"));
    const std::regex pattern(R"(Virtual output 1: peak (-?[0-9.]+) dBFS, ([0-9.]+) Hz)");
    std::optional<std::pair<double, double>> reading;
    for (std::string line; std::getline(in, line);)
        if (std::smatch match; std::regex_search(line, match, pattern))
            reading = std::make_pair(std::stod(match[1]), std::stod(match[2]));
    return reading;
}
} // namespace

class LINQORA_SUITE(StandaloneSystemTest) : public ::testing::TestWithParam<int>
{
};

LINQORA_TEST_P(LINQORA_SUITE(StandaloneSystemTest), TheUnitsToneReachesTheVirtualOutputsAfterTheStartUpFade)
{
    const int rate = GetParam();
    const char* displayName = std::getenv("DISPLAY");
    ASSERT_NE(displayName, nullptr);
    {
        foundation::GlobalPreferences preferences(true);
        preferences.setCheckForUpdates(false);
    }
    // The program's processor reaches the master on the family's own port,
    // which the test has to itself in its own network namespace.
    if (!testsupport::canListenOnLoopback(kMasterPort))
        GTEST_SKIP() << "port " << kMasterPort << " is taken and the test has no network namespace of its own";
    const std::map<std::string, std::string> engine;

    // The device set-up the program finds: the virtual output at the rate,
    // and the capture panel's main bus gain at unity (its own default
    // raises the main bus by 12 dB), so the outputs carry the unit's tone.
    const auto settings = testsupport::familyFolder() / "Standalone" / (LINQORA_IDENTITY_NAME ".settings");
    std::filesystem::create_directories(settings.parent_path());
    std::ofstream(settings) << fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"audioSetup\">\n"
        "    <DEVICESETUP deviceType=\"Virtual\" audioOutputDeviceName=\"Virtual Output\" audioDeviceRate=\"{}\" "
        "audioDeviceBufferSize=\"256\"/>\n  </VALUE>\n  <VALUE name=\"MainBusGain\" val=\"0.0\"/>\n</PROPERTIES>\n",
        rate);

    const auto before = testsupport::ResourceSnapshot::take();
    testsupport::ProcessHarness harness;
    auto host = harness.start(LINQORA_DRIVER_HOST,
                              {"--unit", LINQORA_MODEL_UNIT ":5eed54", "--tone", fmt::format("{}:{}", kToneHz, kToneDb)});
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    auto master = harness.start(LINQORA_ENGINE, {}, engine);
    ASSERT_NE(master, nullptr);
    // The program looks for a unit once at start: the master has one by then.
    ASSERT_TRUE(testsupport::waitForLogLine("Slave process ready for device: 5eed54", 20s))
        << testsupport::familyLogText();
    auto environment = engine;
    environment["DISPLAY"] = displayName;
    auto program = harness.start(LINQORA_MODEL_PROGRAM, {}, environment);
    ASSERT_NE(program, nullptr);

    // Past the fade, every second's reading is the tone's.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            const auto reading = lastReading();
            return reading && std::abs(reading->second - kToneHz) < 2.0 && std::abs(reading->first - kHeardDb) < 1.0;
        },
        40s, 100ms))
        << testsupport::familyLogText();

    Display* display = XOpenDisplay(displayName);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const Window window = testing::findWindow(display, LINQORA_IDENTITY_NAME);
    ASSERT_NE(window, 0u);
    std::optional<int> exitCode;
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            testing::sendControlKey(display, window, XK_q);
            exitCode = program->waitForExit(500ms);
            return exitCode.has_value();
        },
        testsupport::kProcessDeadline, 0us));
    XCloseDisplay(display);
    EXPECT_EQ(*exitCode, 0);

    master->signal(SIGINT);
    EXPECT_TRUE(master->waitForExit().has_value());
    host->signal(SIGTERM);
    EXPECT_TRUE(host->waitForExit().has_value());
    EXPECT_TRUE(testsupport::leftBehind(before, testsupport::ResourceSnapshot::take()).empty());
}

LINQORA_INSTANTIATE_TEST_SUITE_P(Rates, LINQORA_SUITE(StandaloneSystemTest), ::testing::Values(44100, 48000));
} // namespace linqora::builds
