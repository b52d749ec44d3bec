// Every plug-in bundle under pluginval, as hosts call a plug-in: rates and
// block sizes changing between calls, state saved and restored, the editor
// opened while audio runs, buses enabled and disabled. Here without an
// engine: a plug-in with no unit must behave as well as one streaming.

#include "linqora/testing/ProcessHarness.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace linqora::builds
{
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> bundles()
{
    std::vector<std::string> list;
    std::istringstream in(LINQORA_VALIDATED_BUNDLES);
    for (std::string bundle; std::getline(in, bundle, ',');)
        list.push_back(bundle);
    return list;
}

class PluginValidation : public ::testing::TestWithParam<std::string>
{
};

TEST_P(PluginValidation, PassesAtStrictnessFiveWithoutAnEngine)
{
    ASSERT_TRUE(fs::exists(LINQORA_PLUGINVAL)) << "scripts/build.sh builds pluginval into build/pluginval";
    ASSERT_TRUE(fs::exists(GetParam())) << GetParam();
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    fs::create_directories(LINQORA_PLUGINVAL_LOGS);
    testsupport::ProcessHarness harness;
    auto validator = harness.start(LINQORA_PLUGINVAL,
                                   {"--strictness-level", "5", "--timeout-ms", "120000", "--output-dir",
                                    LINQORA_PLUGINVAL_LOGS, "--validate", GetParam()},
                                   {{"DISPLAY", display}});
    ASSERT_NE(validator, nullptr);
    const auto exitCode = validator->waitForExit(10min);
    const auto output = validator->output();
    EXPECT_EQ(exitCode, 0) << output.substr(output.size() > 8000 ? output.size() - 8000 : 0);
    EXPECT_NE(output.find("SUCCESS"), std::string::npos);
    EXPECT_EQ(output.find("FAILED"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Bundles, PluginValidation, ::testing::ValuesIn(bundles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = fs::path(info.param).stem().string();
                             for (auto& c : name)
                                 if (! std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
} // namespace
} // namespace linqora::builds
