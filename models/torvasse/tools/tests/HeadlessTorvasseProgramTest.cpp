// linqora-headless-torvasse as a program without an engine: its usage, its
// refusals and a run that ends at its time limit. The master port is one of
// the test's own, where no engine listens; the message connection keeps
// retrying, which is all these cases need.

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace linqora::torvasse
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the real program once per start and hands it its master port through the environment, so
// that no engine already running on the machine is reached.
class HeadlessTorvasseProgram : public ::testing::Test
{
protected:
    std::shared_ptr<testsupport::ChildProcess> start(const std::vector<std::string>& arguments)
    {
        const int port = testsupport::findFreeEngineMasterPort(0);
        // An EXPECT, because gtest's ASSERT macros need a function that returns void. A failed
        // port search marks the test as failed but the program is still started.
        EXPECT_GT(port, 0);
        return harness.start(LINQORA_HEADLESS_TORVASSE, arguments,
                             {{"LINQORA_ENGINE_MASTER_PORT", std::to_string(port)}});
    }

    // gtest builds a new fixture for each test, so the tests share no harness.
    testsupport::ProcessHarness harness;
};

TEST_F(HeadlessTorvasseProgram, TheUsageNamesTheModelAndTheSharedRunsOptions)
{
    auto program = start({"--help"});
    ASSERT_NE(program, nullptr);
    // The output is read only after the exit, when the usage text has been written in full.
    ASSERT_EQ(program->waitForExit(), 0) << program->output();
    const auto usage = program->output();
    EXPECT_THAT(usage, HasSubstr("Usage: linqora-headless-torvasse"));
    EXPECT_THAT(usage, HasSubstr("Opens a Torvasse unit"));
    for (const auto* option : {"--set IDENTIFIER[@TRACK]=VALUE", "--set-name TRACK=TEXT", "--dump",
                               "--total-recall-enable", "--total-recall-sync", "--total-recall-disable",
                               "--total-recall-clock MS", "track index 0..11"})
        EXPECT_THAT(usage, HasSubstr(option));
    EXPECT_THAT(usage, Not(HasSubstr("--layers-click"))) << "the pages are another model's";
}

TEST_F(HeadlessTorvasseProgram, ARefusedValueEndsTheProgramWithItsReason)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    // In order: a --set without "=VALUE", a track one past the last index 11, and an option that
    // belongs to another model. Each error is matched as a part of the output, so text around it
    // does not matter.
    const std::vector<Case> cases{
        {{"--set", "Sound_AmpDecay@3"},
         "linqora-headless-torvasse: --set needs IDENTIFIER[@TRACK]=VALUE (track index 0..11, a whole number), "
         "not \"Sound_AmpDecay@3\""},
        {{"--set-name", "12=KICK"}, "--set-name needs TRACK=TEXT (track index 0..11), not \"12=KICK\""},
        {{"--layers-click", "2=0"}, "unknown option --layers-click"},
    };
    for (const auto& c : cases)
    {
        auto program = start(c.arguments);
        ASSERT_NE(program, nullptr);
        // Exit code 2 sets a refusal apart from the 0 of --help and of a run that reaches its time
        // limit.
        EXPECT_EQ(program->waitForExit(), 2) << program->output();
        EXPECT_THAT(program->output(), HasSubstr(c.error));
    }
}

TEST_F(HeadlessTorvasseProgram, WithoutAnEngineItRunsUntilItsLimitAndEndsCleanly)
{
    // The --set is well formed, so it passes the option check. It is there to show that a valid
    // edit stays unapplied while no unit has been read.
    auto program = start({"--seconds", "0.5", "--dump", "--set", "Sound_AmpDecay@3=64"});
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->waitForExit(), 0) << program->output();
    const auto output = program->output();
    EXPECT_THAT(output, HasSubstr("counts: unit 0, opened 0 closed 0"));
    EXPECT_THAT(output, Not(HasSubstr("full read: done"))) << "no unit was opened";
    // "set: " begins the line for an applied edit as well as the one for a refused edit, so this
    // rules out both.
    EXPECT_THAT(output, Not(HasSubstr("set: "))) << "no edit without a read";
}
} // namespace
} // namespace linqora::torvasse
