// A model's headless host as a program without an engine: its usage, its
// refusals and a run that ends at its time limit. One source for every
// model, compiled once per model with the program, its model's name and
// track count and a value it sets as definitions (linqora_add_headless_
// program_tests). The master port is one of the test's own, where no engine
// listens; the message connection keeps retrying, which is all these cases
// need.

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <string>
#include <vector>

#define LINQORA_SUITE_JOIN_(prefix, name) prefix##name
#define LINQORA_SUITE_JOIN(prefix, name) LINQORA_SUITE_JOIN_(prefix, name)
#define HeadlessModelProgram LINQORA_SUITE_JOIN(LINQORA_HEADLESS_SUITE, HeadlessProgram)

namespace linqora::editor_components
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kProgramName = LINQORA_HEADLESS_PROGRAM_NAME;
constexpr int kTracks = LINQORA_HEADLESS_TRACKS;
// A value of a sound that --set takes, by its identifier.
constexpr const char* kSoundValue = LINQORA_HEADLESS_SOUND_VALUE;

std::string trackRange() { return fmt::format("track index 0..{}", kTracks - 1); }
// A model of one sound (no tracks) names no track in its values and names.
constexpr bool kOneSound = kTracks == 0;
// A value --set takes: with track 3 where the model has tracks.
std::string valueNamed(int value) { return fmt::format(kOneSound ? "{}={}" : "{}@3={}", kSoundValue, value); }

class HeadlessModelProgram : public ::testing::Test
{
protected:
    std::shared_ptr<testsupport::ChildProcess> start(const std::vector<std::string>& arguments)
    {
        const int port = testsupport::findFreeEngineMasterPort(0);
        EXPECT_GT(port, 0);
        return harness.start(LINQORA_HEADLESS_PROGRAM, arguments,
                             {{"LINQORA_ENGINE_MASTER_PORT", std::to_string(port)}});
    }

    testsupport::ProcessHarness harness;
};

TEST_F(HeadlessModelProgram, TheUsageNamesTheModelAndTheSharedRunsOptions)
{
    auto program = start({"--help"});
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->waitForExit(), 0) << program->output();
    const auto usage = program->output();
    EXPECT_THAT(usage, HasSubstr(fmt::format("Usage: {}", kProgramName)));
    EXPECT_THAT(usage, HasSubstr(fmt::format("Opens a {} unit", LINQORA_HEADLESS_MODEL)));
    const std::vector<std::string> options =
        kOneSound ? std::vector<std::string>{"--set IDENTIFIER=VALUE", "--set-name TEXT", "--dump"}
                  : std::vector<std::string>{"--set IDENTIFIER[@TRACK]=VALUE", "--set-name TRACK=TEXT", "--dump",
                                             "--total-recall-enable", "--total-recall-sync", "--total-recall-disable",
                                             "--total-recall-clock MS"};
    for (const auto& option : options)
        EXPECT_THAT(usage, HasSubstr(option));
    if (kOneSound)
        EXPECT_THAT(usage, Not(HasSubstr("--total-recall-enable"))) << "no session pop-up";
    else
        EXPECT_THAT(usage, HasSubstr(trackRange()));
    EXPECT_THAT(usage, Not(HasSubstr("--layers-click"))) << "the pages are another model's";
}

TEST_F(HeadlessModelProgram, ARefusedValueEndsTheProgramWithItsReason)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    const auto noValue = fmt::format("{}@3", kSoundValue);
    const auto beyond = fmt::format("{}=KICK", kTracks);
    const std::vector<Case> cases =
        kOneSound
            ? std::vector<Case>{{{"--set", noValue},
                                 fmt::format("{}: --set needs IDENTIFIER=VALUE (a whole number), not \"{}\"",
                                             kProgramName, noValue)},
                                {{"--set-name"}, "--set-name needs a value"},
                                {{"--total-recall-enable"}, "unknown option --total-recall-enable"},
                                {{"--layers-click", "2=0"}, "unknown option --layers-click"}}
            : std::vector<Case>{
                  {{"--set", noValue},
                   fmt::format("{}: --set needs IDENTIFIER[@TRACK]=VALUE ({}, a whole number), not \"{}\"",
                               kProgramName, trackRange(), noValue)},
                  {{"--set-name", beyond},
                   fmt::format("--set-name needs TRACK=TEXT ({}), not \"{}\"", trackRange(), beyond)},
                  {{"--layers-click", "2=0"}, "unknown option --layers-click"},
              };
    for (const auto& c : cases)
    {
        auto program = start(c.arguments);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->waitForExit(), 2) << program->output();
        EXPECT_THAT(program->output(), HasSubstr(c.error));
    }
}

TEST_F(HeadlessModelProgram, WithoutAnEngineItRunsUntilItsLimitAndEndsCleanly)
{
    auto program = start({"--seconds", "0.5", "--dump", "--set", valueNamed(64)});
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->waitForExit(), 0) << program->output();
    const auto output = program->output();
    EXPECT_THAT(output, HasSubstr("counts: unit 0, opened 0 closed 0"));
    EXPECT_THAT(output, Not(HasSubstr("full read: done"))) << "no unit was opened";
    EXPECT_THAT(output, Not(HasSubstr("set: "))) << "no edit without a read";
}
} // namespace
} // namespace linqora::editor_components
