/*
 * Checks how the synth's state fills in defaults, converts older saved trees, announces changes,
 * and keeps total recall data and audio input routing. Many tests build a fresh state, pass a
 * saved tree to `restoreState`, and inspect the settings child of the state's root. A restore
 * first converts the old sync flags, then runs the model's import, and after that moves the
 * misnamed flag and adds missing defaults. Announcements are delivered by the message loop, so the
 * tests drain it before comparing what a recorder heard.
 */
#include "editor/core/SynthPluginState.h"

#include "StateTestSupport.h"

#include <array>

namespace linqora::editor_core
{
namespace testing
{
namespace
{
const std::set<int> kPembrak{33};

// The texts are property names in the order in which they are announced. The tests compare whole
// vectors, so a changed order fails just as a missing name does.
const std::vector<std::string> kBaseMessages{"AutoSelectDeviceEnabled", "SelectedDeviceUID", "SelectedDeviceName",
                                             "UIScale", "ShowKeyboard", "OutputBusRouting"};
const std::vector<std::string> kSynthMessages{
    "SyncMode",           "TotalRecallAutoSyncEnabled", "TotalRecallTimestamp", "TotalRecallDataCompressed",
    "TotalRecallSessionId", "AudioInputRouting1",       "AudioInputRouting2",   "AudioInputRouting3",
    "AudioInputRouting4", "AudioInputRouting5",         "AudioInputRouting6",   "AudioInputRouting7",
    "AudioInputRouting8", "OpenedKeyboard"};

// Keeps the order of the parts and any repeats, which the expected message sequences rely on.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> result;
    for (const auto& part : parts)
        result.insert(result.end(), part.begin(), part.end());
    return result;
}

// Takes ints so that a test can list byte values without casts; a value is narrowed to its low
// eight bits.
juce::MemoryBlock bytes(std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (const int value : values)
    {
        const auto byte = static_cast<uint8_t>(value);
        block.append(&byte, 1);
    }
    return block;
}

class SynthPluginStateTest : public MessageThreadTest
{
protected:
    // The root and its settings child share the type name `PluginSettings`, so the properties have
    // to be looked up one level below the root. Without such a child the result is an invalid tree
    // that holds no properties.
    static juce::ValueTree settingsOf(const PluginState& state)
    {
        return state.getState().getChildWithName(ids::PluginSettings);
    }

    // Reads the eight inputs together, so a comparison also catches a change to an input that the
    // test did not mean to touch.
    std::array<int, 8> routingOf(const SynthPluginState& state)
    {
        std::array<int, 8> routing{};
        for (int i = 0; i < 8; ++i)
            routing[static_cast<size_t>(i)] = state.getAudioInputRouting(i);
        return routing;
    }
};

TEST_F(SynthPluginStateTest, AFreshStateHoldsTheBaseAndTheSynthDefaults)
{
    SynthPluginState state(kPembrak);
    const auto settings = settingsOf(state);
    ASSERT_EQ(state.getState().getNumChildren(), 1);
    // Six base properties and fourteen of the synth, matching the lengths of the two message lists
    // above.
    EXPECT_EQ(settings.getNumProperties(), 6 + 14);

    EXPECT_EQ(settings[ids::SyncMode], juce::var(2));
    EXPECT_EQ(settings[ids::TotalRecallAutoSyncEnabled], juce::var(false));
    // `juce::var` compares numbers across types, so an int 0 would equal an int64 0; the stored
    // type needs a check of its own.
    EXPECT_TRUE(settings[ids::TotalRecallTimestamp].isInt64());
    EXPECT_EQ(static_cast<juce::int64>(settings[ids::TotalRecallTimestamp]), 0);
    // A missing property also turns into an empty string, so the type check is what proves that
    // the empty text is really stored.
    EXPECT_TRUE(settings[ids::TotalRecallDataCompressed].isString());
    EXPECT_EQ(settings[ids::TotalRecallDataCompressed].toString(), "");
    EXPECT_EQ(settings[ids::TotalRecallSessionId], juce::var(0));
    for (const auto& id : ids::AudioInputRouting)
        EXPECT_EQ(settings[id], juce::var(-1)) << id.toString();
    EXPECT_EQ(settings[ids::OpenedKeyboard], juce::var(false));
    EXPECT_EQ(settings[ids::AutoSelectDeviceEnabled], juce::var(true));
    EXPECT_EQ(settings[ids::UIScale], juce::var(100));
    EXPECT_FALSE(state.hasTotalRecallSession());
}

TEST_F(SynthPluginStateTest, ARestoreAnnouncesEveryPropertyAndThenTheWholeState)
{
    SynthPluginState state(kPembrak);
    ChangeRecorder recorder;
    state.addChangeListener(&recorder);
    // The recorder was added after the constructor had run, yet it hears the constructor's
    // messages, because they wait in the queue until the loop runs here.
    drainMessages();
    // The base constructor announces its six, the synth's constructor all twenty.
    EXPECT_EQ(recorder.take(), concat({kBaseMessages, kBaseMessages, kSynthMessages}));

    ASSERT_TRUE(state.restoreState(savedState({{ids::SyncMode, 3}})));
    drainMessages();
    // The saved tree holds just the sync mode, but all twenty properties are announced, with one
    // message for the whole state at the end.
    EXPECT_EQ(recorder.take(), concat({kBaseMessages, kSynthMessages, {"PluginSettings"}}));
    EXPECT_EQ(state.getIntProperty(ids::SyncMode, 0), 3);
}

TEST_F(SynthPluginStateTest, OldSyncFlagsBecomeTheSyncMode)
{
    struct Case
    {
        const char* name;
        juce::ValueTree saved;
        int syncMode;
        // Concerns `SeqSyncEnabled`. The other old flag must be gone in every case, and the case
        // with a single flag does not save it in the first place.
        bool oldKeysRemain;
    };
    // The conversion needs both flags. With sync off the mode is 1 whatever the song position flag
    // says; with sync on it is 2 without song position and 3 with it. A single flag is left in the
    // tree, and the mode then comes from the default, 2.
    const Case cases[] = {
        {"off", savedState({{ids::SeqSyncEnabled, false}, {ids::SeqSyncSppEnabled, false}}), 1, false},
        {"off with song position", savedState({{ids::SeqSyncEnabled, false}, {ids::SeqSyncSppEnabled, true}}), 1,
         false},
        {"sync", savedState({{ids::SeqSyncEnabled, true}, {ids::SeqSyncSppEnabled, false}}), 2, false},
        {"sync with song position", savedState({{ids::SeqSyncEnabled, true}, {ids::SeqSyncSppEnabled, true}}), 3,
         false},
        {"flags saved as ints", savedState({{ids::SeqSyncEnabled, 1}, {ids::SeqSyncSppEnabled, 1}}), 3, false},
        {"old flags win over a mode", savedState({{ids::SeqSyncEnabled, false}, {ids::SeqSyncSppEnabled, false},
                                                  {ids::SyncMode, 3}}),
         1, false},
        {"only one flag: nothing to convert", savedState({{ids::SeqSyncEnabled, false}}), 2, true},
        {"no flags, mode kept", savedState({{ids::SyncMode, 1}}), 1, false},
    };
    for (const auto& c : cases)
    {
        SynthPluginState state(kPembrak);
        ASSERT_TRUE(state.restoreState(c.saved)) << c.name;
        const auto settings = settingsOf(state);
        EXPECT_EQ(state.getIntProperty(ids::SyncMode, 0), c.syncMode) << c.name;
        EXPECT_FALSE(settings.hasProperty(ids::SeqSyncSppEnabled)) << c.name;
        EXPECT_EQ(settings.hasProperty(ids::SeqSyncEnabled), c.oldKeysRemain) << c.name;
    }
}

TEST_F(SynthPluginStateTest, TheMisnamedAutoSyncFlagIsMovedToItsOwnName)
{
    struct Case
    {
        const char* name;
        juce::ValueTree saved;
        bool autoSync;
        bool corrected;
    };
    // The misnamed flag sits under the identifier `PluginSettings`, here used as a property name
    // inside a tree of that same type. When both names are saved, its value replaces the one under
    // the right name.
    const Case cases[] = {
        {"misnamed on", savedState({{ids::PluginSettings, true}}), true, true},
        {"misnamed off", savedState({{ids::PluginSettings, false}}), false, true},
        {"misnamed wins over the right name",
         savedState({{ids::PluginSettings, true}, {ids::TotalRecallAutoSyncEnabled, false}}), true, true},
        {"right name only", savedState({{ids::TotalRecallAutoSyncEnabled, true}}), true, false},
    };
    for (const auto& c : cases)
    {
        // Created before the state, so that lines logged during construction and restore reach the
        // ring.
        LogCapture log;
        SynthPluginState state(kPembrak);
        ASSERT_TRUE(state.restoreState(c.saved)) << c.name;
        // The fallback is the opposite of the expected value, so a missing property cannot pass
        // for a correct one.
        EXPECT_EQ(state.getBoolProperty(ids::TotalRecallAutoSyncEnabled, ! c.autoSync), c.autoSync) << c.name;
        EXPECT_FALSE(settingsOf(state).hasProperty(ids::PluginSettings)) << c.name;

        const auto lines = log.lines();
        // Level and text must both match, so the same text logged at another level does not count.
        const bool logged = std::find(lines.begin(), lines.end(),
                                      std::make_pair(spdlog::level::debug,
                                                     std::string("Correcting property ID for TotalRecallAutoSyncEnabled")))
                            != lines.end();
        EXPECT_EQ(logged, c.corrected) << c.name;
    }
}

TEST_F(SynthPluginStateTest, AModelsLegacyImportSeesTheMigratedSyncModeAndTheMisnamedFlagStillUncorrected)
{
    SynthPluginState state(kPembrak);
    // The flags start out opposite to what the test expects, so a callback that leaves them alone
    // cannot pass.
    struct Seen
    {
        int calls = 0;
        juce::var syncMode;
        bool oldFlags = true;
        bool misnamedFlag = false;
        bool defaultsAdded = true;
    } seen;
    // The callback gets the settings tree itself and may edit it before the restore goes on.
    // `OpenedKeyboard` is absent from the saved tree, so finding it here would mean that the
    // defaults had already been added.
    state.setLegacyImport([&seen](SynthPluginState&, juce::ValueTree& settings) {
        ++seen.calls;
        seen.syncMode = settings[ids::SyncMode];
        seen.oldFlags = settings.hasProperty(ids::SeqSyncEnabled);
        seen.misnamedFlag = settings.hasProperty(ids::PluginSettings);
        seen.defaultsAdded = settings.hasProperty(ids::OpenedKeyboard);
        // What it writes stays: the defaults only fill what is missing.
        settings.setProperty(ids::TotalRecallDataCompressed, "1.A", nullptr);
        return true;
    });
    EXPECT_EQ(seen.calls, 0) << "installing runs nothing";

    // Both sync flags are on, which converts to mode 3, and the misnamed flag is on as well, so
    // one restore shows the place of the import between the two conversions.
    ASSERT_TRUE(state.restoreState(savedState(
        {{ids::SeqSyncEnabled, true}, {ids::SeqSyncSppEnabled, true}, {ids::PluginSettings, true}})));
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.syncMode, juce::var(3));
    EXPECT_FALSE(seen.oldFlags);
    EXPECT_TRUE(seen.misnamedFlag);
    EXPECT_FALSE(seen.defaultsAdded);
    EXPECT_EQ(settingsOf(state)[ids::TotalRecallDataCompressed].toString(), "1.A");
    // The fallback is false, so true has to come from the misnamed flag, moved after the import
    // had seen it.
    EXPECT_TRUE(state.getBoolProperty(ids::TotalRecallAutoSyncEnabled, false));

    // An empty function takes the import out again; the next restore succeeds without it and the
    // call count stays at 1.
    state.setLegacyImport({});
    ASSERT_TRUE(state.restoreState(savedState({})));
    EXPECT_EQ(seen.calls, 1);
}

TEST_F(SynthPluginStateTest, TotalRecallDataIsStoredAsBase64TextWithATimestamp)
{
    SynthPluginState state(kPembrak);
    ChangeRecorder recorder;
    state.addChangeListener(&recorder);
    drainMessages();
    recorder.take();

    // Appends the first byte in memory of each counter value. On a little-endian machine that is
    // the low byte, so the block runs through 0 to 255 again and again up to 1000 bytes.
    juce::MemoryBlock project;
    for (int i = 0; i < 1000; ++i)
        project.append(&i, 1);

    // The clock is read on both sides of the call because the exact stamp cannot be known. Both
    // bounds are inclusive, since the three readings may fall in the same millisecond.
    const auto before = juce::Time::currentTimeMillis();
    state.setTotalRecallData(project);
    const auto after = juce::Time::currentTimeMillis();

    const auto settings = settingsOf(state);
    EXPECT_EQ(settings[ids::TotalRecallDataCompressed].toString(), project.toBase64Encoding());
    EXPECT_TRUE(settings[ids::TotalRecallTimestamp].isInt64());
    const auto stamp = state.getInt64Property(ids::TotalRecallTimestamp, 0);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    juce::MemoryBlock out;
    ASSERT_TRUE(state.getTotalRecallData(out));
    EXPECT_EQ(out, project);

    drainMessages();
    // Storing data announces the time before the text, and nothing else.
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"TotalRecallTimestamp", "TotalRecallDataCompressed"}));

    // No data: the empty text and no time.
    state.setIntProperty(ids::TotalRecallSessionId, 77);
    state.setTotalRecallData(juce::MemoryBlock());
    EXPECT_EQ(settingsOf(state)[ids::TotalRecallDataCompressed].toString(), "");
    // The fallback -1 tells a stored 0 from a property that is not there.
    EXPECT_EQ(state.getInt64Property(ids::TotalRecallTimestamp, -1), 0);
    EXPECT_FALSE(state.getTotalRecallData(out));
    EXPECT_FALSE(state.hasTotalRecallSession());
}

TEST_F(SynthPluginStateTest, AStoredTextThatDoesNotDecodeCountsAsNoData)
{
    // Failure comes in two kinds: a text that stands for no data is refused silently, and a
    // malformed one is refused with an error line. `decodes` and `logged` keep them apart.
    struct Case
    {
        const char* text;
        bool decodes;
        bool logged;
    };
    // A text is a byte count, a dot and the characters, six bits in each. Three bytes are 24 bits
    // and need exactly four characters, so "AHv." fits, "AHv" is one short and "AHv.." one over.
    // The closing dot is a character of the alphabet with value 0, not an end mark.
    const Case cases[] = {
        {"3.AHv.", true, false},      // what JUCE writes for three bytes
        {"", false, false},           // no data
        {"0.", false, false},         // JUCE's text for an empty block
        {"garbage", false, true},     // no byte count
        {".AAAA", false, true},       // empty byte count
        {"-1.", false, true},         // negative count
        {"2000000000.", false, true}, // a count that the text cannot hold
        {"99999999999.A", false, true},
        {"3.AHv", false, true},       // too short
        {"3.AHv..", false, true},     // too long
        {"3.AH v", false, true},      // a character outside the alphabet
        {"3.AHv\xc3\xa9", false, true},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        SynthPluginState state(kPembrak);
        // The last case ends in a two-byte UTF-8 sequence that reads as one character. That gives
        // the four characters the count asks for, so the alphabet check alone has to refuse it.
        ASSERT_TRUE(state.restoreState(savedState({{ids::TotalRecallDataCompressed, juce::String::fromUTF8(c.text)},
                                                   {ids::TotalRecallSessionId, 5}})));
        // Starts out filled, so a decoder that appended to the block instead of replacing its
        // content would fail the comparison.
        juce::MemoryBlock out = bytes({1, 2});
        EXPECT_EQ(state.getTotalRecallData(out), c.decodes) << c.text;
        if (c.decodes)
        {
            EXPECT_EQ(out, bytes({1, 2, 3})) << c.text;
        }

        const auto lines = log.lines();
        const bool logged = std::find(lines.begin(), lines.end(),
                                      std::make_pair(spdlog::level::err,
                                                     std::string("Error decoding base64 total recall data")))
                            != lines.end();
        EXPECT_EQ(logged, c.logged) << c.text;
    }

    // The text of the first case really is JUCE's.
    EXPECT_EQ(bytes({1, 2, 3}).toBase64Encoding(), "3.AHv.");
}

TEST_F(SynthPluginStateTest, ASessionNeedsAnIdAndData)
{
    struct Case
    {
        juce::var sessionId;
        juce::var data;
        bool expected;
    };
    // An id other than 0 counts, negative ones included, and the data must not be empty; either
    // one alone is no session.
    const Case cases[] = {
        {5, "3.AHv.", true},
        {0, "3.AHv.", false},
        {5, "", false},
        {0, "", false},
        {-1, "3.AHv.", true},
        {5, juce::var(), false}, // property missing
    };
    for (const auto& c : cases)
    {
        SynthPluginState state(kPembrak);
        auto saved = savedState({{ids::TotalRecallSessionId, c.sessionId}});
        if (! c.data.isVoid())
            saved.getChild(0).setProperty(ids::TotalRecallDataCompressed, c.data, nullptr);
        ASSERT_TRUE(state.restoreState(saved));
        // The restore has filled the missing property with its default, the empty text, so it must
        // be taken out again to test a property that is really absent.
        if (c.data.isVoid())
            state.getState().getChild(0).removeProperty(ids::TotalRecallDataCompressed, nullptr);
        EXPECT_EQ(state.hasTotalRecallSession(), c.expected) << c.sessionId.toString() << " " << c.data.toString();
    }
}

TEST_F(SynthPluginStateTest, NoTwoInputsFeedOneTrack)
{
    using Routing = std::array<int, 8>;
    struct Step
    {
        int index;
        int track;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
        Routing expected;
    };
    // The expected values are indexed by input and hold the track, with -1 for none. In "moving
    // along", input 0 takes track 1, loses it to input 1, which then loses it to input 7. Track -1
    // is exempt from the rule, so several inputs may hold it. An input given its own track again
    // keeps it, and calls with index 8 or -1 change nothing.
    const Case cases[] = {
        {"one input", {{2, 5}}, {-1, -1, 5, -1, -1, -1, -1, -1}},
        {"taking a track from another input", {{0, 5}, {2, 5}}, {-1, -1, 5, -1, -1, -1, -1, -1}},
        {"clearing one input", {{0, 5}, {1, 6}, {2, 7}, {2, -1}}, {5, 6, -1, -1, -1, -1, -1, -1}},
        {"two inputs may both feed none", {{0, 5}, {1, 6}, {0, -1}, {1, -1}}, {-1, -1, -1, -1, -1, -1, -1, -1}},
        {"the same input again", {{3, 0}, {3, 0}}, {-1, -1, -1, 0, -1, -1, -1, -1}},
        {"moving along", {{0, 1}, {1, 1}, {7, 1}}, {-1, -1, -1, -1, -1, -1, -1, 1}},
        {"index out of range", {{8, 5}, {-1, 5}, {0, 4}}, {4, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases)
    {
        SynthPluginState state(kPembrak);
        for (const auto& step : c.steps)
            state.setAudioInputRouting(step.index, step.track);
        EXPECT_EQ(routingOf(state), c.expected) << c.name;
    }

    SynthPluginState state(kPembrak);
    // An index outside 0 to 7 reads as -1, the same answer as for an input that feeds no track.
    EXPECT_EQ(state.getAudioInputRouting(-1), -1);
    EXPECT_EQ(state.getAudioInputRouting(8), -1);
}

TEST_F(SynthPluginStateTest, ARoutingChangeAnnouncesTheClearedInputFirst)
{
    SynthPluginState state(kPembrak);
    state.setAudioInputRouting(0, 5);
    ChangeRecorder recorder;
    // Drained before the recorder is added, so the messages of the constructor and of the first
    // routing go by unheard.
    drainMessages();
    state.addChangeListener(&recorder);

    // Input 0 holds track 5 and has to give it up. Indexes count from 0 and property names from 1,
    // so inputs 0 and 2 appear as `AudioInputRouting1` and `AudioInputRouting3`.
    state.setAudioInputRouting(2, 5);
    // An index out of range adds no message and does not take track 5 away from input 2.
    state.setAudioInputRouting(9, 5);
    drainMessages();
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"AudioInputRouting1", "AudioInputRouting3"}));
}
} // namespace
} // namespace testing
} // namespace linqora::editor_core
