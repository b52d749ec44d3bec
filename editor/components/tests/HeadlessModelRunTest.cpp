// The models' shared headless run without an engine: its command line, and
// its steps on a processor whose model is one probe settings object. Where
// the run's lines go (standard output) is the programs' tests' concern;
// here the steps' lines and their effects on the object are checked.

#include "editor/components/headless/HeadlessModelRun.h"

#include "editor/components/headless/testsupport/HeadlessRunRig.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/core/testing/ProbeSettings.h"
#include "editor/core/testing/StandInModel.h"
#include "linqora/testing/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using Option = editor_core::HeadlessModel::Option;
using editor_core::testing::ProbeSettings;
using ::testing::HasSubstr;

// Makes 11 the last valid track index, hence the 0..11 in the expected error texts.
constexpr int kTracks = 12;

// A model of one probe settings object, whose host parameters are the
// processor's, dumped as it is and as track 3's; a name is refused for track
// 5. Its own option is --own.
class ProbeModel : public HeadlessModelInterface
{
public:
    const char* getProgramName() const override { return "probe-host"; }
    const char* getModelName() const override { return "Probe"; }
    std::set<int> getProductTypes() const override { return editor_core::testing::kPembrakTypes; }
    int getTrackCount() const override { return kTracks; }

    // The settings object needs the processor's I/O worker, so the processor is made first. Until
    // this has run, settings is null and the dump and set targets have no object behind them.
    std::unique_ptr<editor_core::CommonAudioProcessor> createProcessor(editor_core::HeadlessProcessorSetup setup,
                                                                       editor_core::HeadlessCounts&) override
    {
        auto owned = std::make_unique<editor_core::testing::StandInProcessor>(
            std::move(setup.config), std::move(setup.pluginState), std::move(setup.preferences),
            std::move(setup.deviceLink));
        settings = editor_core::makeDataObject<ProbeSettings>(owned->getAsyncWorker().getIoProcessor());
        owned->registerMachineParameters(*settings, 0, "", 0);
        return owned;
    }

    // One object listed twice: track -1 prints bare identifiers, track 3 adds @3 to each.
    std::vector<DumpedObject> getDumpedObjects() override { return {{settings.get(), -1}, {settings.get(), 3}}; }
    std::vector<std::string> getExtraDumpLines() override { return {"dump: probe extra"}; }

    // Only the prefix is checked, so Probe_Volume gets the object although that holds no such
    // value, while Kit_Level gets an empty target. The track is ignored: Probe_Level@4 reaches the
    // same object as Probe_Level.
    SetTarget findSetTarget(const juce::Identifier& id, int) override
    {
        if (! id.toString().startsWith("Probe_"))
            return {};
        return {settings.get(), 0};
    }

    // Upper-casing makes the stored name differ from the one asked for, so a test can tell which
    // of the two the run prints. An empty optional means refused.
    std::optional<juce::String> setSoundName(int track, const juce::String& text) override
    {
        if (track == 5)
            return std::nullopt;
        return text.toUpperCase();
    }

    // Leaves the position alone, since --own has no value and is its own last argument. The
    // counter shows how often the run handed an option on and the model took it.
    Option parseOption(const std::vector<std::string>& arguments, size_t& at, std::string&) override
    {
        if (arguments[at] != "--own")
            return Option::notMine;
        ++ownOptions;
        return Option::taken;
    }

    void makeEdits() override { ++editsMade; }

    int ownOptions = 0;
    int editsMade = 0;
    // Outlives the processor's host parameters, which do not reach it once
    // the processor deletes them.
    std::unique_ptr<ProbeSettings> settings;
};

// What one parse leaves behind: the outcome, the index of the last argument used, the error text
// and the options, all starting fresh so that nothing carries over between cases.
struct Parsed
{
    Option option = Option::notMine;
    size_t at = 0;
    std::string error;
    HeadlessModelOptions options;
};

// Parses only the option at index 0; a track count of 0 stands for a model of one sound.
Parsed parse(const std::vector<std::string>& arguments, int tracks = kTracks)
{
    Parsed parsed;
    parsed.option = parseHeadlessModelOption(arguments, parsed.at, tracks, parsed.options, parsed.error);
    return parsed;
}

// A model of one sound (no tracks): its values take no track, its name the
// text alone.
TEST(HeadlessModelRun, AModelOfOneSoundTakesNoTrack)
{
    const auto set = parse({"--set", "Preset_DistDrive=16384"}, 0);
    ASSERT_EQ(set.option, Option::taken) << set.error;
    EXPECT_EQ(set.options.sets.at(0).track, -1);
    // Without tracks the @ form is refused, and the error's syntax no longer offers [@TRACK].
    const auto tracked = parse({"--set", "Preset_DistDrive@0=1"}, 0);
    EXPECT_EQ(tracked.option, Option::refused);
    EXPECT_THAT(tracked.error, HasSubstr("--set needs IDENTIFIER=VALUE"));
    // With no tracks the text is not split at the equals sign: 2=LEAD is the whole name, and -1
    // stands for no track.
    const auto name = parse({"--set-name", "2=LEAD"}, 0);
    ASSERT_EQ(name.option, Option::taken) << name.error;
    EXPECT_EQ(name.options.names, (std::vector<std::pair<int, std::string>>{{-1, "2=LEAD"}}));
    EXPECT_EQ(parse({"--total-recall-enable"}, 0).option, Option::notMine) << "no session pop-up";
}

TEST(HeadlessModelRun, RefusedValuesNameTheOptionWhatItNeedsAndTheValue)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::vector<std::string> errorParts;
    };
    // Each row is one way to be wrong: a missing value, a missing part around @ or =, a track just
    // outside 0..11, or a number that is not purely decimal. 99999999999 does not fit a 32-bit int
    // and the clock's twenty nines do not fit 64 bits, so overflow has to be refused rather than
    // wrapped or clamped.
    const std::vector<Case> cases{
        {{"--set"}, {"--set needs a value"}},
        {{"--set-name"}, {"--set-name needs a value"}},
        {{"--total-recall-clock"}, {"--total-recall-clock needs a value"}},
        {{"--set", "Sound_FilterFrequency@2"}, {"--set needs IDENTIFIER[@TRACK]=VALUE", "\"Sound_FilterFrequency@2\""}},
        {{"--set", "Sound_FilterFrequency@12=1"}, {"track index 0..11", "\"Sound_FilterFrequency@12=1\""}},
        {{"--set", "Sound_FilterFrequency@-1=1"}, {"track index 0..11"}},
        {{"--set", "Sound_FilterFrequency@two=1"}, {"\"Sound_FilterFrequency@two=1\""}},
        {{"--set", "Sound_FilterFrequency@=1"}, {"--set needs"}},
        {{"--set", "Sound_FilterFrequency=1.5"}, {"a whole number", "\"Sound_FilterFrequency=1.5\""}},
        {{"--set", "Sound_FilterFrequency="}, {"a whole number"}},
        {{"--set", "Sound_FilterFrequency=99999999999"}, {"a whole number"}},
        {{"--set", "Sound_FilterFrequency=1-2"}, {"a whole number"}},
        {{"--set", "=5"}, {"--set needs IDENTIFIER"}},
        {{"--set", "@2=5"}, {"--set needs IDENTIFIER"}},
        {{"--set-name", "KICK"}, {"--set-name needs TRACK=TEXT (track index 0..11)", "\"KICK\""}},
        {{"--set-name", "12=KICK"}, {"track index 0..11", "\"12=KICK\""}},
        {{"--set-name", "=KICK"}, {"--set-name needs TRACK=TEXT"}},
        {{"--total-recall-clock", "-5"}, {"--total-recall-clock needs milliseconds since 1970", "\"-5\""}},
        {{"--total-recall-clock", "17e11"}, {"milliseconds since 1970", "\"17e11\""}},
        {{"--total-recall-clock", "99999999999999999999"}, {"milliseconds since 1970"}},
    };
    for (const auto& c : cases)
    {
        const auto parsed = parse(c.arguments);
        EXPECT_EQ(parsed.option, Option::refused) << c.arguments.back();
        for (const auto& part : c.errorParts)
            EXPECT_THAT(parsed.error, HasSubstr(part)) << c.arguments.back();
    }
}

TEST(HeadlessModelRun, TakenOptionsLeaveTheirValuesAndStopOnTheirLastArgument)
{
    // The position ends on the value at index 1, not past it, so the caller's own step moves on to
    // --dump. The row also takes the last track, 11, and a negative value.
    const auto set = parse({"--set", "Sound_FilterFrequency@11=-12", "--dump"});
    ASSERT_EQ(set.option, Option::taken) << set.error;
    EXPECT_EQ(set.at, 1u);
    ASSERT_EQ(set.options.sets.size(), 1u);
    EXPECT_EQ(set.options.sets[0].identifier, "Sound_FilterFrequency");
    EXPECT_EQ(set.options.sets[0].track, 11);
    EXPECT_EQ(set.options.sets[0].value, -12);
    EXPECT_EQ(set.options.sets[0].text, "Sound_FilterFrequency@11=-12");

    const auto untracked = parse({"--set", "Kit_Level=0x10"});
    EXPECT_EQ(untracked.option, Option::refused) << "a value is decimal";
    const auto kit = parse({"--set", "Kit_Level=100"});
    ASSERT_EQ(kit.option, Option::taken) << kit.error;
    EXPECT_EQ(kit.options.sets.at(0).track, -1);

    // The text is split at the first equals sign only, so the name keeps its own: A=B. The track
    // accepts a 0x prefix, which the value of --set does not.
    const auto name = parse({"--set-name", "0x2=A=B"});
    ASSERT_EQ(name.option, Option::taken) << name.error;
    EXPECT_EQ(name.options.names, (std::vector<std::pair<int, std::string>>{{2, "A=B"}}));

    // This many milliseconds need more than 32 bits, so a narrower clock field would fail here.
    const auto clock = parse({"--total-recall-clock", "1700000000000"});
    ASSERT_EQ(clock.option, Option::taken) << clock.error;
    EXPECT_EQ(clock.options.totalRecall.clock, 1700000000000);
    EXPECT_FALSE(clock.options.totalRecall.enable) << "the clock alone starts no session";

    struct Flag
    {
        const char* argument;
        bool dump, enable, sync, disable;
    };
    // Sync and disable each switch enable on as well, so either works without
    // --total-recall-enable. A flag has no value, so the position stays at 0.
    for (const auto& flag : {Flag{"--dump", true, false, false, false},
                             Flag{"--total-recall-enable", false, true, false, false},
                             Flag{"--total-recall-sync", false, true, true, false},
                             Flag{"--total-recall-disable", false, true, false, true}})
    {
        const auto parsed = parse({flag.argument});
        ASSERT_EQ(parsed.option, Option::taken) << flag.argument;
        EXPECT_EQ(parsed.at, 0u) << flag.argument;
        EXPECT_EQ(parsed.options.dump, flag.dump) << flag.argument;
        EXPECT_EQ(parsed.options.totalRecall.enable, flag.enable) << flag.argument;
        EXPECT_EQ(parsed.options.totalRecall.sync, flag.sync) << flag.argument;
        EXPECT_EQ(parsed.options.totalRecall.disable, flag.disable) << flag.argument;
    }

    // --set-names shows that an option has to match as a whole: beginning with --set-name is not
    // enough.
    for (const auto* other : {"--seconds", "--layers-click", "--own", "--set-names"})
        EXPECT_EQ(parse({other, "1"}).option, Option::notMine) << other;
}

TEST(HeadlessModelRun, TheModelsOwnOptionsComeAfterTheRunsAndTheTrackCountIsTheModels)
{
    ProbeModel model;
    HeadlessModelRun run(model);
    // Parsing needs the model alone; no processor has been made at this point.
    const std::vector<std::string> arguments{"--own", "--set-name", "11=X", "--seconds"};
    std::string error;
    size_t at = 0;
    EXPECT_EQ(run.parseOption(arguments, at, error), Option::taken);
    EXPECT_EQ(model.ownOptions, 1);
    // The test steps the position itself, as a caller's loop would. Track 11 is accepted only
    // because the run asks the model for its 12 tracks.
    at = 1;
    EXPECT_EQ(run.parseOption(arguments, at, error), Option::taken);
    EXPECT_EQ(at, 2u);
    EXPECT_EQ(run.getOptions().names.size(), 1u);
    // Neither the run nor the model knows --seconds, so it is handed back and the model's counter
    // stays at 1.
    at = 3;
    EXPECT_EQ(run.parseOption(arguments, at, error), Option::notMine);
    EXPECT_EQ(model.ownOptions, 1);
}

// The run on the probe model's processor, its counts and clock in the test's
// hands.
struct RunRig : testing::HeadlessRunRig<ProbeModel>
{
    using HeadlessRunRig::HeadlessRunRig;

    // Reads the settings object directly, so a test sees the effect of a step and not just the
    // line it returned.
    int level() const
    {
        int value = -1;
        model.settings->getValue(ProbeSettings::level, value);
        return value;
    }
};

// Checks the returned line and the object after each set, since a refusal must leave the value as
// it was.
TEST(HeadlessModelRun, ASetGoesThroughTheHostParameterOfItsObjectOrSaysWhyNot)
{
    RunRig rig;
    struct Case
    {
        std::string argument;
        std::string line;
        int level;
    };
    // The rows share one rig and depend on their order: 500 is cut to 127 while the line still
    // shows 500, and the three refusals after it expect that 127 unchanged. Probe_Mode exists in
    // the object, as the dump shows, but has no host parameter, so it is refused for a different
    // reason than the unknown names.
    const std::vector<Case> cases{
        {"Probe_Level=77", "set: Probe_Level 77 through 1@0", 77},
        {"Probe_Level@4=20", "set: Probe_Level@4 20 through 1@0", 20},
        // Beyond the range: the host's value stops at its end.
        {"Probe_Level=500", "set: Probe_Level 500 through 1@0", 127},
        {"Probe_Mode=2", "set: Probe_Mode=2 refused: no host parameter 2@0", 127},
        {"Probe_Volume=1", "set: Probe_Volume=1 refused: no such value", 127},
        {"Kit_Level=1", "set: Kit_Level=1 refused: no such value", 127},
    };
    for (const auto& c : cases)
    {
        const auto parsed = parse({"--set", c.argument});
        ASSERT_EQ(parsed.option, Option::taken) << parsed.error;
        EXPECT_EQ(rig.run.applySet(parsed.options.sets.at(0)), c.line);
        EXPECT_EQ(rig.level(), c.level) << c.argument;
    }
}

TEST(HeadlessModelRun, TheDumpListsEachObjectWithItsTrackThenTheModelsLinesThenTheEnd)
{
    RunRig rig;
    // Gives one value a negative number set by the test, so the dump has to print current values
    // and keep the sign.
    ASSERT_TRUE(rig.model.settings->setValueFromGui(ProbeSettings::tuning, -7));
    // Compared as a whole, so order counts: three values for each of the two entries, then the
    // model's extra line, then the end marker.
    const std::vector<std::string> expected{
        "dump: Probe_Level 100",   "dump: Probe_Mode 0",   "dump: Probe_Tuning -7",    // the object as it is
        "dump: Probe_Level@3 100", "dump: Probe_Mode@3 0", "dump: Probe_Tuning@3 -7", // as track 3's
        "dump: probe extra",       "dump: end"};
    EXPECT_EQ(rig.run.dumpLines(), expected);
}

TEST(HeadlessModelRun, ANameSaysWhatTheSoundHoldsOrThatItWasRefused)
{
    RunRig rig;
    // An accepted name is printed as the model returned it, in quotes; a refused one as it was
    // asked for. With track -1 the number is left out.
    EXPECT_EQ(rig.run.applyName(2, "kick"), "set-name: 2 \"KICK\"");
    EXPECT_EQ(rig.run.applyName(5, "snare"), "set-name: 5=snare refused");
    EXPECT_EQ(rig.run.applyName(-1, "lead"), "set-name: \"LEAD\"");
}

// The edits wait for the open, its reads (the processor's jobs seen and
// gone) and the edit delay after them; then they go in once.
TEST(HeadlessModelRun, TheEditsWaitForTheFullReadAndTheDelayAfterIt)
{
    RunRig rig({"--set", "Probe_Level=99"});
    const int initial = rig.level();
    // If the level began at 99, the later checks could not tell an applied edit from none.
    ASSERT_NE(initial, 99);
    // Polls once and expects nothing to have happened, neither the --set nor the model's own
    // edits.
    const auto unchangedAfterPoll = [&](const char* when) {
        rig.run.poll();
        EXPECT_EQ(rig.level(), initial) << when;
        EXPECT_EQ(rig.model.editsMade, 0) << when;
    };
    unchangedAfterPoll("before the open");
    // Stands in for the device being opened; the run only looks at the count.
    rig.counts.opened = 1;
    unchangedAfterPoll("before any read");

    // The job blocks until it is signalled, 10 seconds at the most, so the job count stays above 0
    // during the next poll.
    juce::WaitableEvent release;
    ASSERT_TRUE(rig.hosted->addOneTimeJob("read", [&](juce::ThreadPoolJob*) { release.wait(10000); }));
    ASSERT_GT(rig.hosted->getJobCount(), 0);
    // This poll has to fall while the job is pending: the run learns of jobs only when polled, and
    // a read that came and went between two polls would go unseen.
    unchangedAfterPoll("while the read runs");
    release.signal();
    // Waits in real time for the worker to finish; the rig's clock stands still meanwhile.
    ASSERT_TRUE(testsupport::waitFor([&] { return rig.hosted->getJobCount() == 0; }));
    // The poll that first finds the jobs gone starts the delay, at the rig's current time.
    unchangedAfterPoll("at the full read");
    // Stops 1 ms short of the delay. The next step adds that millisecond, so the edits are due at
    // exactly kEditDelay, not later.
    rig.now += HeadlessModelRun::kEditDelay - std::chrono::milliseconds(1);
    unchangedAfterPoll("within the delay");

    rig.now += std::chrono::milliseconds(1);
    rig.run.poll();
    EXPECT_EQ(rig.level(), 99);
    EXPECT_EQ(rig.model.editsMade, 1);
    // Moves the level away from 99, so that a second round of the edits would show as 99 again.
    ASSERT_TRUE(rig.model.settings->setValueFromGui(ProbeSettings::level, 5));
    rig.run.poll();
    EXPECT_EQ(rig.level(), 5) << "the edits go in once";
    EXPECT_EQ(rig.model.editsMade, 1);
}
} // namespace
} // namespace linqora::editor_components
