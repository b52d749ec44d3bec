/*
 * Checks how a described value of a machine data object becomes a host parameter, and how changes
 * travel both ways between the two. A fake data object supplies the descriptions, and in most
 * tests the parameters built on it belong to a processor made over a fake model and a fake device
 * link. A listener turns what the host would hear into strings, so a test compares plain sequences
 * of begin, value and end. The data object is declared before the processor, and so is the
 * hand-driven clock where a test has one, because the parameters refer to them until the processor
 * goes.
 */
#include "editor/core/link/testsupport/LinkTestSupport.h"
#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"

#include "editor/core/SynthPluginState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace linqora::editor_core
{
namespace
{
const juce::Identifier kCutoff{"Test_Cutoff"};   // unit number 12, track 3, group 0
const juce::Identifier kDecay{"Test_Decay"};     // unit number 21, no track, group 0
const juce::Identifier kFixed{"Test_Fixed"};     // unit number 30, empty range, group 0
const juce::Identifier kHidden{"Test_Hidden"};   // not exposed
const juce::Identifier kOtherGroup{"Test_Lfo"};  // unit number 40, group 2
const juce::Identifier kWord{"Test_Word"};       // unit number 50, every int, not exposed

// A data object of a few parameters whose description the test chooses; it
// sends nothing.
class FakeDataObject : public MachineDataObject
{
public:
    FakeDataObject()
    {
        // After the id come the initial value, the range, the unit number, the track, whether the
        // host sees it, the group and the name. A track of -1 means that the parameter has none of
        // its own.
        add(kCutoff, 100, {0, 127}, 12, 3, true, 0, "Filter Cutoff Frequency");
        add(kDecay, 0, {-64, 63}, 21, -1, true, 0, "Amp Decay");
        add(kFixed, 5, {5, 5}, 30, -1, true, 0, "Fixed");
        add(kHidden, 0, {0, 1}, 31, -1, false, 0, "Hidden");
        add(kOtherGroup, 0, {0, 127}, 40, -1, true, 2, "LFO Speed");
        // The span of this range is 4294967295, which an int cannot hold, so it tests the scaling
        // to 0..1 where a plain subtraction would overflow.
        add(kWord, 0, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, 50, -1, false, 0,
            "Word");
    }

    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }

private:
    void add(const juce::Identifier& id, int initial, Range range, int number, int track, bool exposed, int group,
             const juce::String& name)
    {
        addParameter(id, initial, range, false, name);
        describeParameter(id, [&](ParameterInfo& info) {
            info.deviceParameterId = number;
            info.trackIndex = track;
            info.exposedToHost = exposed;
            info.hostGroup = group;
        });
    }
};

// What the host sees of one parameter: gestures and values in order.
struct HostLog : juce::AudioProcessorParameter::Listener
{
    // Rounding to three decimals lets a test compare whole sequences as text: 64/127 becomes
    // "value 0.504".
    void parameterValueChanged(int, float value) override
    {
        events.push_back("value " + juce::String(value, 3).toStdString());
    }
    void parameterGestureChanged(int, bool starting) override { events.emplace_back(starting ? "begin" : "end"); }

    int count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    std::vector<std::string> events;
};

// The gesture timer on a fake clock: a tick is due one period after the last
// (re)start.
struct ManualGestureTimer
{
    // The hooks keep a pointer to this object, so it must stay in place and outlive the parameter
    // that holds them. A second start overwrites the due time, so it postpones the tick and does
    // not add another.
    foundation::TimerHooks hooks()
    {
        return {[this](int periodMs, std::function<void()> onTick) {
                    dueMs = nowMs + periodMs;
                    tick = std::move(onTick);
                },
                [this] { dueMs.reset(); }};
    }

    void advanceTo(double ms)
    {
        // The due time is not cleared here. A tick has to stop or restart the timer through the
        // hooks, or this loop would never end.
        while (dueMs && *dueMs <= ms)
        {
            // The clock stands at the due time during the tick, so a restart from inside it counts
            // from there and not from the target time.
            nowMs = *dueMs;
            tick();
        }
        nowMs = ms;
    }

    double nowMs = 0.0;
    // Empty while the timer is stopped. The callback below survives a stop, but without a due time
    // it is not called.
    std::optional<double> dueMs;
    std::function<void()> tick;
};

class TestSynthProcessor : public SynthAudioProcessor
{
public:
    using SynthAudioProcessor::SynthAudioProcessor;

    void handleHostMidiMessage(const juce::MidiMessage&) override {}
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }
    int getTransportSyncMode() override { return 2; }
};

// Builds the processor that owns the parameters under test, with fakes in place of the model and
// the device link and a clock that stands still at 1000 ms.
std::unique_ptr<TestSynthProcessor> makeProcessor()
{
    // Creating the message manager here makes the calling thread JUCE's message thread, which the
    // tests need to tell direct delivery from posted delivery.
    juce::MessageManager::getInstance();
    CommonAudioProcessor::Config config;
    config.modelName = "Pembrak";
    config.outputBusNames = testing::standInBusNames();
    config.stereoOutputBuses = testing::kStandInStereoBuses;
    config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
    config.modelFactory = [](LqAsyncDataWorker&, editor_link::JobExecutor&) {
        return std::make_unique<testing::FakeModel>();
    };
    config.hooks.nowMs = [] { return 1000.0; };
    // JUCE's AudioProcessor constructor takes its wrapper type from this setting, so it has to be
    // set before the processor is made.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST3);
    auto processor = std::make_unique<TestSynthProcessor>(
        std::move(config), std::make_shared<SynthPluginState>(testing::kPembrakTypes),
        std::make_shared<foundation::GlobalPreferences>(true, false), std::make_unique<testing::FakeDeviceLink>());
    // Put back so that a processor made later on this thread does not inherit the VST3 type.
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

TEST(MachineParameterTest, HostIdNameAndDefaultComeFromTheDataObject)
{
    FakeDataObject object;
    struct Case
    {
        juce::Identifier id;
        int defaultTrack;
        const char* hostId;
        const char* name;
        float defaultValue;
    };
    // The host id joins the unit number and the track with "@", and the default is the initial
    // value scaled over the range: for the decay (0 - -64) / (63 - -64) = 64/127.
    const Case cases[] = {
        {kCutoff, 9, "12@3", "T4 Filter Cutoff Frequency", 100.0f / 127.0f}, // its own track wins
        {kDecay, 5, "21@5", "T4 Amp Decay", 64.0f / 127.0f},                   // no track: the processor's
        {kFixed, 12, "30@12", "T4 Fixed", 0.0f},                             // empty range: 0, not NaN
        {"Test_Unknown", 7, "0@7", "T4 Test_Unknown", 0.0f},                 // no description at all
        {kWord, 2, "50@2", "T4 Word", 0.0f},                                 // a whole word: as an empty range
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hostId);
        MachineParameter parameter(object, c.id, c.defaultTrack, "T4 ");
        EXPECT_EQ(parameter.getParameterID(), c.hostId);
        // Never shortened, whatever the host asks for.
        EXPECT_EQ(parameter.getName(4), c.name);
        EXPECT_EQ(parameter.getName(1024), c.name);
        EXPECT_NEAR(parameter.getDefaultValue(), c.defaultValue, 1e-6f);
        EXPECT_TRUE(parameter.isAutomatable());
        EXPECT_FALSE(parameter.isMetaParameter());
        // Text from the host is not parsed: even a valid number gives 0.
        EXPECT_EQ(parameter.getValueForText("0.5"), 0.0f);
    }

    // The current value follows the same scaling as the default, including 0 where the span is
    // empty or too wide for an int.
    MachineParameter fixed(object, kFixed, 0, "");
    EXPECT_EQ(fixed.getValue(), 0.0f);
    MachineParameter decay(object, kDecay, 0, "");
    EXPECT_NEAR(decay.getValue(), 64.0f / 127.0f, 1e-6f);
    MachineParameter word(object, kWord, 0, "");
    EXPECT_EQ(word.getValue(), 0.0f);
}

// The delay runs from the last change, not from the first. In the long drag the change at 99 moves
// the end from 100 to 199, and so on until 396 moves it to 496, so one gesture covers all five
// changes.
TEST(MachineParameterTest, ChangesCloserThanTheDelayFormOneGesture)
{
    struct Case
    {
        const char* what;
        std::vector<double> changesMs;
        int gestures;
    };
    const Case cases[] = {
        {"one change", {0}, 1},
        {"50 ms apart", {0, 50}, 1},
        {"a long drag of 99 ms steps", {0, 99, 198, 297, 396}, 1},
        {"a pause of exactly the delay", {0, 100}, 2},
        {"two bursts", {0, 50, 300, 320}, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FakeDataObject object;
        ManualGestureTimer timer;
        HostLog log;
        auto processor = makeProcessor();
        // The processor takes ownership in addParameter and deletes the parameter later, so the
        // test keeps a plain reference.
        auto& parameter = *new MachineParameter(object, kCutoff, 0, "", timer.hooks());
        processor->addParameter(&parameter);
        parameter.addListener(&log);
        for (double at : c.changesMs)
        {
            // The clock moves before the change is made. With changes at 0 and 100, the tick due
            // at 100 closes the first gesture, and the second change then opens a new one.
            timer.advanceTo(at);
            parameter.setValueNotifyingHostWithGesture(0.5f);
            EXPECT_TRUE(parameter.isGestureOpen());
        }
        const double last = c.changesMs.back();
        // The end is checked from both sides, one millisecond early and exactly on time, to fix
        // the boundary itself.
        timer.advanceTo(last + PluginParameter::gestureEndDelayMs - 1);
        EXPECT_TRUE(parameter.isGestureOpen()) << "closed before the delay after the last change";
        timer.advanceTo(last + PluginParameter::gestureEndDelayMs);
        EXPECT_FALSE(parameter.isGestureOpen());
        EXPECT_EQ(log.count("begin"), c.gestures);
        EXPECT_EQ(log.count("end"), c.gestures);
        // Repeating the same value still reports it once per change. The host hears the 0.5 it was
        // given, although 0.5 * 127 = 63.5 is no whole unit value.
        EXPECT_EQ(log.count("value 0.500"), static_cast<int>(c.changesMs.size()));
        EXPECT_EQ(log.events.front(), "begin");
        EXPECT_EQ(log.events.back(), "end");
        parameter.removeListener(&log);
    }
}

// A host that saw "begin" must also see "end", even if the parameter goes before the delay is
// over.
TEST(MachineParameterTest, DestructionClosesAnOpenGesture)
{
    FakeDataObject object;
    ManualGestureTimer timer;
    HostLog log;
    auto processor = makeProcessor();
    auto* parameter = new MachineParameter(object, kCutoff, 0, "", timer.hooks());
    processor->addParameter(parameter);
    parameter->addListener(&log);
    parameter->setValueNotifyingHostWithGesture(0.25f);
    // The listener stays attached on purpose, since the closing "end" is sent while the processor
    // deletes the parameter.
    processor.reset();
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value 0.250", "end"}));
    // The timer must be stopped as well, because a later tick would call into the deleted
    // parameter.
    EXPECT_FALSE(timer.dueMs.has_value());
}

TEST(MachineParameterTest, ChangesFromAnotherThreadReachTheHostOnTheMessageThreadInOrder)
{
    FakeDataObject object;
    ManualGestureTimer timer;
    HostLog log;
    auto processor = makeProcessor();
    auto* parameter = new MachineParameter(object, kCutoff, 0, "", timer.hooks());
    processor->addParameter(parameter);
    parameter->addListener(&log);

    std::thread worker([parameter] {
        for (float value : {0.25f, 0.5f, 0.75f})
            parameter->setValueNotifyingHostWithGesture(value);
    });
    // After the join the worker can no longer touch the log, so reading it here is no race, and
    // whatever it sent must still be waiting in the message queue.
    worker.join();
    EXPECT_TRUE(log.events.empty()) << "nothing reaches the host off the message thread";

    // Four events are one "begin" and three values. The fake clock still stands at 0 during the
    // pumping, so "end" cannot arrive early.
    ASSERT_TRUE(editor_link::testing::pumpMessagesUntil([&] { return log.events.size() == 4; }));
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value 0.250", "value 0.500", "value 0.750"}));
    timer.advanceTo(PluginParameter::gestureEndDelayMs);
    EXPECT_EQ(log.events.back(), "end");
    parameter->removeListener(&log);
}

// Group 0 has five parameters, but the hidden one and the word are not exposed, which leaves
// three. The cutoff keeps its own track 3, while the decay and the fixed one take the track 4
// given here.
TEST(SynthAudioProcessorTest, RegistersTheGroupsExposedParametersWithPrefixAndTrack)
{
    FakeDataObject object;
    auto processor = makeProcessor();
    // Parameters that the processor already has are skipped by starting the comparison at this
    // count.
    const int before = processor->getParameters().size();

    EXPECT_TRUE(processor->registerMachineParameters(object, 4, "T4 ", 0));
    EXPECT_TRUE(processor->registerMachineParameters(object, 12, "FX ", 2));
    EXPECT_FALSE(processor->registerMachineParameters(object, 4, "T4 ", 7)) << "a group with no parameters";

    std::vector<std::pair<juce::String, juce::String>> registered;
    const auto parameters = processor->getParameters();
    for (int i = before; i < parameters.size(); ++i)
    {
        auto* parameter = dynamic_cast<MachineParameter*>(parameters[i]);
        ASSERT_NE(parameter, nullptr);
        registered.emplace_back(parameter->getParameterID(), parameter->getName(8));
    }
    const std::vector<std::pair<juce::String, juce::String>> expected{
        {"12@3", "T4 Filter Cutoff Frequency"},
        {"21@4", "T4 Amp Decay"},
        {"30@4", "T4 Fixed"},
        {"40@12", "FX LFO Speed"},
    };
    EXPECT_EQ(registered, expected);
}

// A pass takes one group through all sources in list order, so the three T4 names come before the
// three T5 names. The result counts the passes that registered something, here group 0 alone.
TEST(SynthAudioProcessorTest, PassesRegisterGroupByGroupAcrossTheSourcesUntilAGroupNoSourceHas)
{
    FakeDataObject first;
    FakeDataObject second;
    auto processor = makeProcessor();
    const int before = processor->getParameters().size();

    // Group 1 is empty: the pass over it ends the passes, and the LFO of
    // group 2 is never reached.
    EXPECT_EQ(processor->registerHostParameterPasses({{first, 4, "T4 "}, {second, 5, "T5 "}}), 1);

    std::vector<juce::String> registered;
    const auto parameters = processor->getParameters();
    for (int i = before; i < parameters.size(); ++i)
        registered.push_back(parameters[i]->getName(100));
    const std::vector<juce::String> expected{"T4 Filter Cutoff Frequency", "T4 Amp Decay", "T4 Fixed",
                                             "T5 Filter Cutoff Frequency", "T5 Amp Decay", "T5 Fixed"};
    EXPECT_EQ(registered, expected);
}

TEST(SynthAudioProcessorTest, HostAndUnitValuesCrossTheBoundParameter)
{
    FakeDataObject object;
    auto processor = makeProcessor();
    ASSERT_TRUE(processor->registerMachineParameters(object, 4, "T4 ", 0));
    MachineParameter* cutoff = nullptr;
    // The processor's list holds base pointers, so the cast picks out the machine parameters and
    // the identifier then selects the one wanted.
    for (auto* p : processor->getParameters())
        if (auto* m = dynamic_cast<MachineParameter*>(p); m != nullptr && m->getIdentifier() == kCutoff)
            cutoff = m;
    ASSERT_NE(cutoff, nullptr);
    HostLog log;
    cutoff->addListener(&log);

    // The host automates: the data object holds the value and queues it.
    cutoff->setValue(1.0f);
    int value = 0;
    // The host's 1.0 is scaled back to the unit's range: 0 + 1.0 * 127 = 127.
    ASSERT_TRUE(object.getValue(kCutoff, value));
    EXPECT_EQ(value, 127);
    EXPECT_TRUE(log.events.empty()) << "the host's own change is not reported back to it";

    // The unit reports a value: the host sees it inside one gesture, and the
    // data object keeps it (the host's echo goes nowhere).
    object.setValueFromMachine(kCutoff, 0, true);
    EXPECT_NEAR(cutoff->getValue(), 0.0f, 1e-6f);
    ASSERT_TRUE(object.getValue(kCutoff, value));
    EXPECT_EQ(value, 0);
    // This parameter was made by the processor without the fake clock, so the test calls the
    // timer's callback itself to close the gesture.
    cutoff->timerCallback();
    EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value 0.000", "end"}));
    EXPECT_EQ(object.getLastKnownValue(kCutoff), 0);

    // This log was declared after the processor and is destroyed before it, so it must be detached
    // while the parameter still exists.
    cutoff->removeListener(&log);
}
// The host's saved state holds none of the unit's values. A host that sets a
// parameter and then restores a state it saved before (a project reopened, a
// validator's round trip) gets back the value the unit reported, not its own
// value the unit has not answered yet; a parameter the unit never reported
// has nothing to go back to, and a chunk the reader refuses changes nothing.
TEST(SynthAudioProcessorTest, ARestoredStateShowsTheUnitsValueInPlaceOfAHostValueItHasNotAnswered)
{
    FakeDataObject object;
    auto processor = makeProcessor();
    ASSERT_TRUE(processor->registerMachineParameters(object, 4, "T4 ", 0));
    MachineParameter* cutoff = nullptr;
    MachineParameter* decay = nullptr;
    for (auto* p : processor->getParameters())
        if (auto* m = dynamic_cast<MachineParameter*>(p))
        {
            if (m->getIdentifier() == kCutoff)
                cutoff = m;
            else if (m->getIdentifier() == kDecay)
                decay = m;
        }
    ASSERT_NE(cutoff, nullptr);
    ASSERT_NE(decay, nullptr);

    // The unit's record sets the cutoff; the decay it never reports.
    object.setValueFromMachine(kCutoff, 64, false);
    juce::MemoryBlock saved;
    processor->getStateInformation(saved);

    // Both values now differ from what the unit reported: the cutoff has a 64 to return to, the
    // decay has no report at all.
    cutoff->setValue(1.0f);
    decay->setValue(1.0f);
    HostLog log;
    cutoff->addListener(&log);
    processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));

    int value = 0;
    ASSERT_TRUE(object.getValue(kCutoff, value));
    EXPECT_EQ(value, 64);
    EXPECT_NEAR(cutoff->getValue(), 64.0f / 127.0f, 1e-6f);
    // 64/127 is about 0.504. The exact comparison also shows that the restore reports the value
    // once.
    EXPECT_EQ(log.events, (std::vector<std::string>{"value 0.504"})) << "the host hears of it, no gesture";
    EXPECT_NEAR(decay->getValue(), 1.0f, 1e-6f);
    ASSERT_TRUE(object.getValue(kDecay, value));
    // The host's 1.0 stays in place for the decay: -64 + 1.0 * 127 = 63.
    EXPECT_EQ(value, 63);

    // A restore the reader refuses leaves the host's value.
    cutoff->setValue(1.0f);
    const uint8_t noTree[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    processor->setStateInformation(noTree, sizeof noTree);
    EXPECT_NEAR(cutoff->getValue(), 1.0f, 1e-6f);

    // Once the unit has answered, its answer is what a restore shows.
    object.setValueFromMachine(kCutoff, 127, false);
    // The same saved block is used again, taken when the unit's value was 64. The result is 127,
    // since the value comes from the unit's latest report and not from the block.
    processor->setStateInformation(saved.getData(), static_cast<int>(saved.getSize()));
    EXPECT_NEAR(cutoff->getValue(), 1.0f, 1e-6f);
    cutoff->removeListener(&log);
}
} // namespace
} // namespace linqora::editor_core
