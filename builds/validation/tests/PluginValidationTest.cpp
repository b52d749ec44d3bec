// Every plug-in bundle under pluginval at its highest strictness, as hosts
// call a plug-in: rates and block sizes changing between calls, state saved
// and restored parameter by parameter, the editor opened while audio runs,
// buses enabled and disabled, parameters fuzzed. Once with the driver host (a
// simulated unit of the bundle's row, playing the row's tone) and the engine
// running, so the plug-in streams from a unit while it is validated, and once
// without: a plug-in with no unit must behave as well.

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::builds
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The engine's fixed shared-memory names and ports meet nothing of other tests.
const bool kPrivateNamespaces = testsupport::enterPrivateNamespaces();

// A row of the table: the bundle, the simulated unit it streams from and
// the tone that unit plays.
struct Bundle
{
    std::string path;
    std::string unit;
    std::string tone;
};

// The row as test names and failures show it.
void PrintTo(const Bundle& bundle, std::ostream* out)
{
    *out << bundle.path << " streaming from " << bundle.unit << " playing " << bundle.tone;
}

std::vector<Bundle> bundles()
{
    std::vector<Bundle> list;
    std::istringstream in(LINQORA_VALIDATED_BUNDLES);
    for (std::string row; std::getline(in, row, ',');)
    {
        std::vector<std::string> fields;
        std::istringstream columns(row);
        for (std::string field; std::getline(columns, field, '|');)
            fields.push_back(field);
        fields.resize(3);
        list.push_back(Bundle{fields[0], fields[1], fields[2]});
    }
    return list;
}

// pluginval is built apart, from sources outside the tree (scripts/build.sh),
// so a tree without them has none: the validation is then skipped, except
// where LINQORA_REQUIRE_PLUGINVAL is set (CI), where it must run.
constexpr const char* kNoPluginval =
    "no pluginval at " LINQORA_PLUGINVAL ": scripts/build.sh builds it from PLUGINVAL_SOURCE_DIR, a checkout of "
    "https://github.com/Tracktion/pluginval at commit b107dd2";

class PluginValidation : public ::testing::TestWithParam<Bundle>
{
protected:
    void SetUp() override
    {
        if (fs::exists(LINQORA_PLUGINVAL))
            return;
        if (testsupport::outsideToolsRequired())
            FAIL() << kNoPluginval << " (LINQORA_REQUIRE_PLUGINVAL is set)";
        GTEST_SKIP() << kNoPluginval;
    }
};

// pluginval at strictness 10 on the bundle, with `environment` added.
void validate(testsupport::ProcessHarness& harness, const std::string& bundle,
              std::map<std::string, std::string> environment)
{
    ASSERT_TRUE(fs::exists(LINQORA_PLUGINVAL)) << kNoPluginval;
    ASSERT_TRUE(fs::exists(bundle)) << bundle;
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    environment["DISPLAY"] = display;
    fs::create_directories(LINQORA_PLUGINVAL_LOGS);
    auto validator = harness.start(LINQORA_PLUGINVAL,
                                   {"--strictness-level", "10", "--timeout-ms", "120000", "--output-dir",
                                    LINQORA_PLUGINVAL_LOGS, "--validate", bundle},
                                   environment);
    ASSERT_NE(validator, nullptr);
    const auto exitCode = validator->waitForExit(10min);
    const auto output = validator->output();
    EXPECT_EQ(exitCode, 0) << output.substr(output.size() > 8000 ? output.size() - 8000 : 0);
    EXPECT_NE(output.find("SUCCESS"), std::string::npos);
    EXPECT_EQ(output.find("FAILED"), std::string::npos);
}

TEST_P(PluginValidation, PassesAtStrictnessTenWithoutAnEngine)
{
    testsupport::ProcessHarness harness;
    validate(harness, GetParam().path, {});
}

TEST_P(PluginValidation, PassesAtStrictnessTenWhileStreamingFromASimulatedUnit)
{
    const int port = testsupport::findFreeEngineMasterPort();
    ASSERT_GT(port, 0);
    const std::map<std::string, std::string> environment{{"LINQORA_ENGINE_MASTER_PORT", std::to_string(port)}};
    testsupport::ProcessHarness harness;
    ASSERT_FALSE(GetParam().unit.empty()) << GetParam().path << " names no unit to stream from";
    auto host = harness.start(LINQORA_DRIVER_HOST, {"--unit", GetParam().unit, "--tone", GetParam().tone});
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(host->waitForOutput("linqora-driverd: serving")) << host->output();
    auto master = harness.start(LINQORA_ENGINE, {}, environment);
    ASSERT_NE(master, nullptr);
    validate(harness, GetParam().path, environment);
    // The plug-in had the unit: the unit's slave opened it for the plug-in.
    EXPECT_NE(testsupport::familyLogText().find("Opening device UID="), std::string::npos);
    master->signal(SIGINT);
    EXPECT_EQ(master->waitForExit(), 0) << master->output();
    host->signal(SIGTERM);
    EXPECT_EQ(host->waitForExit(), 0) << host->output();
}

INSTANTIATE_TEST_SUITE_P(Bundles, PluginValidation, ::testing::ValuesIn(bundles()),
                         [](const ::testing::TestParamInfo<Bundle>& info) {
                             std::string name = fs::path(info.param.path).stem().string();
                             for (auto& c : name)
                                 if (! std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
} // namespace
} // namespace linqora::builds
