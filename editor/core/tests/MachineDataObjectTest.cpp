/*
 * Checks how MachineDataObject passes edits between widgets, a host and the unit, and when it
 * sends, stores or drops a value. FakeModel stands in for a real model and records each accepted
 * send and each announced change, while FakeHostParameter plays the host. Most tests set values,
 * call processPendingUpdates on their own thread to flush the queued sends, then compare the
 * records; two start the real worker thread and wait for it instead. Time comes from a ManualClock
 * and the gesture countdown from explicit ticks, so results don't depend on real delays. Derived
 * models add whole-word, unranged and grouped parameters for the cases that need them.
 */
#include "editor/core/MachineDataObject.h"
#include "editor/core/DeviceCharacterSet.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <limits>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace linqora::editor_core
{
namespace
{
const juce::Identifier kLevel("A_Level");  // 0..127, host-exposed
const juce::Identifier kMode("A_Mode");    // 0..3
const juce::Identifier kTune("A_Tune");    // -64..63
const juce::Identifier kFixed("A_Fixed");  // 5..5
const juce::Identifier kRaw("A_Raw");      // no range
const juce::Identifier kName("A_Name");    // text
const juce::Identifier kWord("A_Word");    // every int, host-exposed

// What the model sent: "value" for transmitValueToMachine (a host value),
// "state" for transmitToMachine with the value the object then held.
struct Sent
{
    // Compared as text by the tests, so the word shows which of the two transmit methods was
    // called.
    std::string how;
    std::string id;
    int value = 0;
    // Memberwise equality lets whole vectors of sends be compared in one EXPECT_EQ.
    bool operator==(const Sent&) const = default;
};

// Found by argument-dependent lookup, so a failed comparison prints "state A_Mode=2" rather than
// raw bytes. It must stay in the same namespace as Sent.
std::ostream& operator<<(std::ostream& out, const Sent& sent)
{
    return out << sent.how << " " << sent.id << "=" << sent.value;
}

// Must be usable before the model exists, as its result goes to the base class constructor. The
// tests declare the clock ahead of the model, so the clock is destroyed after it.
MachineDataObject::Hooks manualHooks(foundation::testing::ManualClock& clock)
{
    MachineDataObject::Hooks hooks;
    hooks.nowMs = clock.hook();
    // The test gives the countdown's ticks itself.
    hooks.gestureTimer = {[](int, std::function<void()>) {}, [] {}};
    return hooks;
}

// The send overrides can run on the worker thread while a test reads the results, so the recorded
// lists are guarded by one mutex and handed out as copies.
class FakeModel : public MachineDataObject
{
public:
    explicit FakeModel(foundation::testing::ManualClock& clock) : MachineDataObject(manualHooks(clock))
    {
        // Starts at 100 instead of 0, which lets the tests tell an untouched value and the default
        // from a zero.
        addParameter(kLevel, 100, {0, 127}, true);
        // The numbers filled in here are what the lookups by number in
        // AnswersTheQuestionsOfWidgetsAndHost search for; a change here must be matched there.
        describeParameter(kLevel, [](ParameterInfo& info) {
            info.logicalNumber = 7;
            info.deviceParameterId = 12;
            info.trackIndex = 3;
            info.exposedToHost = true;
        });
        addParameter(kMode, 0, {0, 3}, false, juce::String("Mode Select"));
        addParameter(kTune, 0, {-64, 63}, false);
        // Start and end are equal, so the span is 0 and a value can't be normalised by dividing by
        // it.
        addParameter(kFixed, 5, {5, 5}, false);
        addUnrangedParameter(kRaw);
        addStringParameter(kName, "INIT");
    }

    using MachineDataObject::setTextRule;

    // Records the value it is handed, unlike transmitToMachine, which has to read the value from
    // the object.
    bool transmitValueToMachine(const juce::Identifier& id, int value) override
    {
        return record({"value", id.toString().toStdString(), value});
    }

    bool transmitToMachine(const juce::Identifier& id) override
    {
        // Read at send time, so the record shows what the object holds now and not what an earlier
        // edit asked for. getValue is called before record takes the mutex, so the test's lock is
        // not held while the base class works.
        int value = 0;
        if (! getValue(id, value))
            value = -1000; // a text parameter: the record goes whole
        return record({"state", id.toString().toStdString(), value});
    }

    // Announced changes go to a list apart from the sends, so a test can show that a value was
    // stored and announced yet not sent.
    void handleValueChanged(const juce::Identifier& id, int value) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        changes.push_back({"changed", id.toString().toStdString(), value});
    }

    void handleStringValueChanged(const juce::Identifier& id, const juce::String& text) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        texts.push_back(id.toString().toStdString() + "=" + text.toStdString());
    }

    std::vector<Sent> sent() const
    {
        // The returned copy is made before the lock is released, so the worker can add a send
        // right afterwards without disturbing the caller's vector.
        const std::lock_guard<std::mutex> lock(mutex);
        return sends;
    }
    std::vector<Sent> changed() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return changes;
    }
    std::vector<std::string> changedTexts() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return texts;
    }
    // Names the thread of the latest attempt to send, including one that was made to fail, because
    // record sets it before it looks at failNext.
    std::string sendingThread() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return lastThread;
    }

    // How many of the coming sends are to be refused. It is atomic because a test sets it without
    // taking the mutex that record holds when it counts down.
    std::atomic<int> failNext{0};

    int value(const juce::Identifier& id) const
    {
        // Stays in place when getValue finds no number, so -9999 means a text parameter or an
        // unknown id. ADirectStoreTakesOnlyUnrangedValuesAndSendsNothing relies on this.
        int out = -9999;
        getValue(id, out);
        return out;
    }

private:
    // Both transmit overrides end here, and its answer is what the model takes as the success of
    // the send.
    bool record(Sent what)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // JUCE gives null for a thread it didn't start, such as the test's main thread, and that
        // is recorded as "caller".
        auto* thread = juce::Thread::getCurrentThread();
        lastThread = thread != nullptr ? thread->getThreadName().toStdString() : "caller";
        // A refused send leaves no entry in the list, so sent() shows only what the unit would
        // have received.
        if (failNext > 0)
        {
            --failNext;
            return false;
        }
        sends.push_back(std::move(what));
        return true;
    }

    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex;
    std::vector<Sent> sends;
    std::vector<Sent> changes;
    std::vector<std::string> texts;
    std::string lastThread;
};

// A host parameter that answers at once, as a host does when it is told a
// value: the value comes back as setValueFromHost.
class FakeHostParameter : public HostParameterIfc
{
public:
    // Holds a reference, so the model must outlive this object. The tests declare the model first
    // for that reason.
    FakeHostParameter(MachineDataObject& object, juce::Identifier id) : object(object), id(std::move(id)) {}

    void setValueNotifyingHostWithGesture(float normalised) override
    {
        // Recorded before the answer, since the answer calls back into the model on the same
        // thread before this method returns.
        seen.push_back(normalised);
        if (answers)
            object.setValueFromHost(id, normalised);
    }

    std::vector<float> seen;
    // Set to false to hold the answer back. A test can then give it later by hand, with a value or
    // at a countdown tick of its own choosing.
    bool answers = true;

private:
    MachineDataObject& object;
    juce::Identifier id;
};

// One row of the table: act makes the edits, the queue is flushed once, and the remaining fields
// are what must be seen afterwards.
struct Flow
{
    const char* name;
    std::function<void(FakeModel&, FakeHostParameter& level)> act;
    // Expected sends in order; an empty list means that nothing may go to the unit.
    std::vector<Sent> sent;
    juce::Identifier id;
    int value;
    // Normalised values the host parameter must have been told, in order. It covers kLevel alone,
    // the one parameter the fixture gives a host parameter.
    std::vector<float> hostSaw;
};

// The case's name, not its bytes, in test listings.
void PrintTo(const Flow& flow, std::ostream* out)
{
    *out << flow.name;
}

// Empty because each case builds its own clock and model; the class just ties the suite to its
// parameter type.
class DataObjectFlows : public ::testing::TestWithParam<Flow>
{
};

TEST_P(DataObjectFlows, SendsEachEditOnceAndFollowsTheUnitWithoutEcho)
{
    const auto& flow = GetParam();
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    FakeHostParameter level(model, kLevel);
    // Set before act runs, so a widget edit of kLevel takes the way through the host while one of
    // kMode is queued directly.
    model.setHostParameter(kLevel, &level);

    flow.act(model, level);
    // The worker is not started here, so this call does the sending on the test's thread and the
    // result is complete when it returns.
    model.processPendingUpdates();

    EXPECT_EQ(model.sent(), flow.sent);
    EXPECT_EQ(model.value(flow.id), flow.value);
    // Stops on a size mismatch, since the loop below would otherwise index past the end of the
    // shorter list.
    ASSERT_EQ(level.seen.size(), flow.hostSaw.size());
    for (size_t i = 0; i < flow.hostSaw.size(); ++i)
        EXPECT_FLOAT_EQ(level.seen[i], flow.hostSaw[i]);
}

// A host value maps onto the range and is rounded: 0.5 of 0..127 is 63.5 and becomes 64.
// Out-of-range values are clamped whether they come from a widget or the unit, as 9 and 7 both
// become 3 for kMode.
INSTANTIATE_TEST_SUITE_P(
    Table, DataObjectFlows,
    ::testing::Values(
        Flow{"GuiWithoutHostParameter", [](FakeModel& m, auto&) { m.setValueFromGui(kMode, 2); },
             {{"state", "A_Mode", 2}}, kMode, 2, {}},
        Flow{"GuiWithoutHostParameterIsClamped", [](FakeModel& m, auto&) { m.setValueFromGui(kMode, 9); },
             {{"state", "A_Mode", 3}}, kMode, 3, {}},
        Flow{"GuiWithHostParameterGoesThroughTheHost", [](FakeModel& m, auto&) { m.setValueFromGui(kLevel, 64); },
             {{"value", "A_Level", 64}}, kLevel, 64, {64.0f / 127.0f}},
        Flow{"GuiWithHostParameterIsClamped", [](FakeModel& m, auto&) { m.setValueFromGui(kLevel, 200); },
             {{"value", "A_Level", 127}}, kLevel, 127, {1.0f}},
        Flow{"HostValue", [](FakeModel& m, auto&) { m.setValueFromHost(kLevel, 0.5f); },
             {{"value", "A_Level", 64}}, kLevel, 64, {}},
        Flow{"UnitValueNotifyingHostIsNotEchoed",
             [](FakeModel& m, auto&) { m.setValueFromMachine(kLevel, 30, true); }, {}, kLevel, 30,
             {30.0f / 127.0f}},
        Flow{"UnitValueOfARecordLeavesTheHostAlone",
             [](FakeModel& m, auto&) { m.setValueFromMachine(kLevel, 30, false); }, {}, kLevel, 30, {}},
        Flow{"UnitValueIsClamped", [](FakeModel& m, auto&) { m.setValueFromMachine(kMode, 7, false); }, {},
             kMode, 3, {}},
        Flow{"EqualToTheUnitsValueIsNotSent",
             [](FakeModel& m, auto&) {
                 // A value from the unit counts as one the unit has, so the same value from a
                 // widget has nothing to send.
                 m.setValueFromMachine(kMode, 2, false);
                 m.setValueFromGui(kMode, 2);
             },
             {}, kMode, 2, {}},
        Flow{"HostEchoAfterTheCountdownIsSentWhenItDiffers",
             [](FakeModel& m, FakeHostParameter& level) {
                 // With answers on, the fake host would reply inside setValueFromMachine, before
                 // any tick had passed.
                 level.answers = false;
                 m.setValueFromMachine(kLevel, 30, true);
                 // Ten ticks use up the countdown that the notification started, so the host's 31
                 // is then treated as a real edit and sent.
                 for (int tick = 0; tick < 10; ++tick)
                     m.getGestures().timerCallback();
                 m.setValueFromHost(kLevel, 31.0f / 127.0f);
             },
             {{"value", "A_Level", 31}}, kLevel, 31, {30.0f / 127.0f}},
        Flow{"HostEchoWithinTheCountdownIsStoredNotSent",
             [](FakeModel& m, FakeHostParameter& level) {
                 level.answers = false;
                 m.setValueFromMachine(kLevel, 30, true);
                 // One tick fewer than in the case above leaves the countdown running. The host's
                 // 31 is stored, but taken for an echo of the unit's 30 and not sent.
                 for (int tick = 0; tick < 9; ++tick)
                     m.getGestures().timerCallback();
                 m.setValueFromHost(kLevel, 31.0f / 127.0f);
             },
             {}, kLevel, 31, {30.0f / 127.0f}},
        // The user's edit right after the unit's value goes out: the host's
        // answer to it is no echo.
        Flow{"GuiEditWithinTheCountdownIsSent",
             [](FakeModel& m, auto&) {
                 // The fake host answers at once with 30, which is held to be an echo. The edit to
                 // 64 comes in the same countdown and its answer must still be sent.
                 m.setValueFromMachine(kLevel, 30, true);
                 m.setValueFromGui(kLevel, 64);
             },
             {{"value", "A_Level", 64}}, kLevel, 64, {30.0f / 127.0f, 64.0f / 127.0f}},
        // -1 is a value like any other: the unit's value is unknown at first.
        Flow{"FirstEditToMinusOneIsSent", [](FakeModel& m, auto&) { m.setValueFromGui(kTune, -1); },
             {{"state", "A_Tune", -1}}, kTune, -1, {}},
        Flow{"UnrangedTakesOnlyGuiValues",
             [](FakeModel& m, auto&) {
                 // Has no effect on a parameter without a range, so the later widget value is the
                 // only one stored and sent.
                 m.setValueFromMachine(kRaw, 5, false);
                 m.setValueFromGui(kRaw, 1234);
             },
             {{"state", "A_Raw", 1234}}, kRaw, 1234, {}},
        Flow{"RepeatedGuiValuesGoOnce",
             [](FakeModel& m, auto&) {
                 // All three come before the queue is flushed, and still one send must result.
                 m.setValueFromGui(kMode, 1);
                 m.setValueFromGui(kMode, 1);
                 m.setValueFromGui(kMode, 1);
             },
             {{"state", "A_Mode", 1}}, kMode, 1, {}}),
    [](const ::testing::TestParamInfo<Flow>& info) { return std::string(info.param.name); });

// With a range of 5..5 the usual (value - min) / (max - min) would divide 0 by 0, so the host is
// given 0 instead.
TEST(MachineDataObject, AnEmptyRangeShowsTheHostItsStart)
{
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    FakeHostParameter fixed(model, kFixed);
    // Keeps the host's reply out of the picture, so that just the value it was told is checked.
    fixed.answers = false;
    model.setHostParameter(kFixed, &fixed);

    model.setValueFromMachine(kFixed, 5, true);
    ASSERT_EQ(fixed.seen.size(), 1u);
    EXPECT_EQ(fixed.seen[0], 0.0f);
    // And a widget cannot move it.
    EXPECT_FALSE(model.setValueFromGui(kFixed, 5));
}

// A widget edit of a hosted parameter has to be normalised for the host, which needs a range.
// Without one the edit is refused with an error and the host hears nothing, although kRaw does
// take widget values when it has no host parameter.
TEST(MachineDataObject, GuiValueForAHostParameterWithoutRangeIsRefused)
{
    // Created before the call, so that the error is captured when it is logged.
    foundation::testing::LogCapture log;
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    FakeHostParameter raw(model, kRaw);
    model.setHostParameter(kRaw, &raw);

    EXPECT_FALSE(model.setValueFromGui(kRaw, 3));
    EXPECT_TRUE(raw.seen.empty());
    EXPECT_EQ(log.count("error Could not get range for id A_Raw."), 1);
}

// A whole word (a bit mask) is wider than a host's float holds exactly: the
// widget's value is stored and sent as it is, the host left alone.
TEST(MachineDataObject, AValueWiderThanTheHostsFloatIsStoredAndSentAsItIs)
{
    struct WordModel : FakeModel
    {
        explicit WordModel(foundation::testing::ManualClock& clock) : FakeModel(clock)
        {
            // Added on top of the FakeModel set, as the widest range an int allows.
            addParameter(kWord, 0, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, true);
        }
    };
    foundation::testing::ManualClock clock;
    WordModel model(clock);
    FakeHostParameter word(model, kWord);
    model.setHostParameter(kWord, &word);

    // The second word has bits set at both ends: as an int it is -2147418110, which needs more
    // than the 24 significant bits of a float and would come back changed. Going through the host
    // would therefore damage the mask.
    for (const int value : {0x70001, static_cast<int>(0x80010002u), -1})
    {
        SCOPED_TRACE(value);
        EXPECT_TRUE(model.setValueFromGui(kWord, value));
        EXPECT_EQ(model.value(kWord), value);
    }
    model.processPendingUpdates();
    ASSERT_FALSE(model.sent().empty());
    // "state" shows that the word went out by transmitToMachine, read from the object, and not as
    // a value returned by the host.
    EXPECT_EQ(model.sent().back(), (Sent{"state", "A_Word", -1}));
    EXPECT_TRUE(word.seen.empty());
}

// A whole word's span, max - min, is more than an int holds: the host sees
// the parameter at its start, as an empty range, and its 0..1 points at no
// word. So a host value changes nothing and goes nowhere, and a word from the
// unit stays exact although the host, told of it, answers.
TEST(MachineDataObject, AWholeWordTakesNoValueFromTheHost)
{
    struct WordModel : FakeModel
    {
        explicit WordModel(foundation::testing::ManualClock& clock) : FakeModel(clock)
        {
            // The start value is not 0, so a host value that slipped through would be visible in
            // the checks. The span is 2147483647 - (-2147483648) = 4294967295, about twice the
            // largest int.
            addParameter(kWord, 0x70001, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, true);
        }
    };
    foundation::testing::ManualClock clock;
    WordModel model(clock);
    FakeHostParameter word(model, kWord);
    model.setHostParameter(kWord, &word);

    float normalised = -1.0f;
    // No normalised value exists for such a span, just as for an empty range.
    EXPECT_FALSE(model.getNormalisedValue(kWord, normalised));
    for (const float host : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    {
        SCOPED_TRACE(host);
        EXPECT_FALSE(model.setValueFromHost(kWord, host));
        EXPECT_EQ(model.value(kWord), 0x70001);
    }
    model.processPendingUpdates();
    EXPECT_TRUE(model.sent().empty());

    // The host is told 0 each time and answers with 0, which would turn the word into the range's
    // minimum if it were accepted. The value is checked after that answer has already come back.
    for (const int value : {static_cast<int>(0x80010002u), -1, 12345})
    {
        SCOPED_TRACE(value);
        model.setValueFromMachine(kWord, value, true);
        EXPECT_EQ(model.value(kWord), value);
    }
    // One notification for each word, all at the start of the range whatever the word was.
    EXPECT_EQ(word.seen, (std::vector<float>{0.0f, 0.0f, 0.0f}));
    model.processPendingUpdates();
    EXPECT_TRUE(model.sent().empty());
}

TEST(MachineDataObject, AFailedSendGoesWithTheNextChange)
{
    foundation::testing::LogCapture log;
    foundation::testing::ManualClock clock;
    FakeModel model(clock);

    // The edit itself succeeds and returns true, because sending happens later in
    // processPendingUpdates. The failure shows up just in the log and in the missing last known
    // value.
    model.failNext = 1;
    EXPECT_TRUE(model.setValueFromGui(kMode, 2));
    model.processPendingUpdates();
    EXPECT_TRUE(model.sent().empty());
    // The last known value is set by a successful send, not by the attempt. If it were set
    // earlier, the repeat below would be dropped as a duplicate.
    EXPECT_EQ(model.getLastKnownValue(kMode), std::nullopt);
    EXPECT_EQ(log.count("error transmitToMachine failed! A_Mode"), 1);

    // The same value again is not taken for one the unit has.
    model.setValueFromGui(kMode, 2);
    model.processPendingUpdates();
    EXPECT_EQ(model.sent(), (std::vector<Sent>{{"state", "A_Mode", 2}}));
    EXPECT_EQ(model.getLastKnownValue(kMode), 2);

    // Nor is a failure not retried on its own: the next change carries it.
    model.failNext = 1;
    // Maps to 127, whose send is refused. The next host value gives 0, and that is the one in the
    // list; 127 is never sent afterwards.
    model.setValueFromHost(kLevel, 1.0f);
    model.processPendingUpdates();
    model.setValueFromHost(kLevel, 0.0f);
    model.processPendingUpdates();
    EXPECT_EQ(model.sent(), (std::vector<Sent>{{"state", "A_Mode", 2}, {"value", "A_Level", 0}}));
}

// The handler gets the value after clamping, so 9 is announced as 3. No flush is needed, since
// announcements come from the setters and not from sending.
TEST(MachineDataObject, ChangesAreAnnouncedWithTheStoredValue)
{
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    FakeHostParameter level(model, kLevel);
    model.setHostParameter(kLevel, &level);

    model.setValueFromGui(kMode, 9);
    model.setValueFromMachine(kMode, 1, false);
    model.setValueFromMachine(kRaw, 1, false); // no range: nothing happens
    // One copy is taken, so the size check and the two entries refer to the same list.
    const auto changed = model.changed();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0], (Sent{"changed", "A_Mode", 3}));
    EXPECT_EQ(changed[1], (Sent{"changed", "A_Mode", 1}));
}

struct TextCase
{
    const char* name;
    // Optional preparation; an empty function means the model is used as built, with the name
    // "INIT".
    std::function<void(FakeModel&)> before;
    juce::String typed;
    // What setValueFromGui2 must return. For names it reports the send, which a numeric widget
    // edit can't do because its send is queued.
    bool answer;
    juce::String stored;
    // Sends caused by the typed name alone, counted as a difference.
    int sends;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.name;
}

class DataObjectTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(DataObjectTexts, NamesAreUpperCasedAndCutTo16)
{
    const auto& c = GetParam();
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    // Calling an empty std::function would throw, so rows without preparation are skipped here.
    if (c.before)
        c.before(model);
    const auto sendsBefore = model.sent().size();

    // A name is sent inside this call, and so no processPendingUpdates follows before the sends
    // are counted.
    EXPECT_EQ(model.setValueFromGui2(kName, c.typed), c.answer);
    juce::String stored;
    ASSERT_TRUE(model.getStringValue(kName, stored));
    EXPECT_EQ(stored, c.stored);
    EXPECT_EQ(static_cast<int>(model.sent().size() - sendsBefore), c.sends);
}

// The typed text is made upper case before it is compared, so "bass 1" equals the unit's "BASS 1"
// and isn't sent. An empty name is sent, as a name not yet known from the unit is not the same as
// an empty one. A failed send still leaves "SNARE" stored.
INSTANTIATE_TEST_SUITE_P(
    Table, DataObjectTexts,
    ::testing::Values(TextCase{"UpperCased", {}, "kick drum", true, "KICK DRUM", 1},
                      TextCase{"SixteenKeptWhole", {}, "abcdefghijklmnop", true, "ABCDEFGHIJKLMNOP", 1},
                      TextCase{"LongerCutTo16", {}, "abcdefghijklmnopqrst", true, "ABCDEFGHIJKLMNOP", 1},
                      TextCase{"EqualToTheUnitsIsNotSent",
                               [](FakeModel& m) { m.setStringValueFromMachine(kName, "BASS 1"); }, "bass 1", true,
                               "BASS 1", 0},
                      TextCase{"AnEmptyFirstNameIsSent", {}, "", true, "", 1},
                      TextCase{"FailedSendAnswersFalse", [](FakeModel& m) { m.failNext = 1; }, "snare", false,
                               "SNARE", 0}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The first try leaves the text stored but unannounced. The second must not be skipped for
// matching the stored text: it is sent because the unit never got it, and the change is announced
// once.
TEST(MachineDataObject, AFailedNameIsSentByTheNextSet)
{
    foundation::testing::LogCapture log;
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    model.failNext = 1;
    EXPECT_FALSE(model.setValueFromGui2(kName, "snare"));
    EXPECT_EQ(log.count("error transmitToMachine failed!"), 1);
    EXPECT_TRUE(model.changedTexts().empty());

    EXPECT_TRUE(model.setValueFromGui2(kName, "snare"));
    EXPECT_EQ(model.sent().size(), 1u);
    EXPECT_EQ(model.changedTexts(), (std::vector<std::string>{"A_Name=SNARE"}));
}

// A name from the unit is stored and announced but not sent back. Its upper case comes from the
// object's text rule, as the next test shows by switching that off and getting "lead 2".
TEST(MachineDataObject, NamesFromTheUnitPassThroughItsCharacterSet)
{
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    model.setStringValueFromMachine(kName, toDeviceCharacterSet("lead 2"));
    juce::String stored;
    ASSERT_TRUE(model.getStringValue(kName, stored));
    EXPECT_EQ(stored, "LEAD 2");
    EXPECT_EQ(model.changedTexts(), (std::vector<std::string>{"A_Name=LEAD 2"}));
    EXPECT_TRUE(model.sent().empty());
}

TEST(MachineDataObject, AnObjectsOwnTextRuleKeepsLongerNamesAndTheirCase)
{
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    // At most 32 characters and no change of case. The rule holds for typed names and for those
    // from the unit.
    model.setTextRule({32, false});
    juce::String stored;

    EXPECT_TRUE(model.setValueFromGui2(kName, "Warm Tape Drive with a long tail and more"));
    ASSERT_TRUE(model.getStringValue(kName, stored));
    // Exactly 32 characters, so the cut falls right before " and more".
    EXPECT_EQ(stored, "Warm Tape Drive with a long tail");
    EXPECT_EQ(model.changedTexts().back(), "A_Name=Warm Tape Drive with a long tail");

    model.setStringValueFromMachine(kName, toDeviceCharacterSet("lead 2"));
    ASSERT_TRUE(model.getStringValue(kName, stored));
    EXPECT_EQ(stored, "lead 2");
}

// Calls under one key share an interval. The first runs in the caller, later ones replace each
// other, and the last one runs when the interval is over; here that is call 0, then call 9 at 100
// ms.
TEST(MachineDataObject, TenRateLimitedCallsRunAtOnceAndOnceAfterTheInterval)
{
    foundation::testing::ManualClock clock;
    FakeModel model(clock);
    std::vector<int> runs;
    const auto caller = std::this_thread::get_id();
    std::vector<bool> onCaller;

    // One call every 10 ms, from 0 to 90 ms.
    for (int i = 0; i < 10; ++i)
    {
        if (i > 0)
            clock.advance(10);
        // The index is captured by value because a held call runs after the loop has moved on; the
        // vectors are captured by reference to collect the results.
        model.callRateLimited("record", [&, i] {
            runs.push_back(i);
            onCaller.push_back(std::this_thread::get_id() == caller);
        }, 100);
        if (i > 0)
        {
            // The answer is the time left until the held call is due: 90 after the call at 10 ms,
            // down to 10 after the one at 90 ms. Later calls do not push the due time back.
            EXPECT_EQ(model.processPendingUpdates(), std::optional<int64_t>(100 - 10 * i)) << "call " << i;
        }
    }
    EXPECT_EQ(runs, std::vector<int>{0});

    // Exactly 100 ms after the first run already counts as due.
    clock.set(100);
    EXPECT_EQ(model.processPendingUpdates(), std::nullopt);
    EXPECT_EQ(runs, (std::vector<int>{0, 9}));
    // A second flush finds nothing pending, so the held call is not run twice.
    EXPECT_EQ(model.processPendingUpdates(), std::nullopt);
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(onCaller.front(), true);

    // Long after, a new request is due at once, on the worker.
    clock.advance(500);
    // The interval is long over at 600 ms, yet the call is not run in the caller; it waits for the
    // next processPendingUpdates.
    model.callRateLimited("record", [&] { runs.push_back(10); }, 100);
    EXPECT_EQ(runs.size(), 2u);
    model.processPendingUpdates();
    EXPECT_EQ(runs, (std::vector<int>{0, 9, 10}));
}

TEST(MachineDataObject, TheWorkerThreadSendsAndRunsTheDueCalls)
{
    foundation::testing::ManualClock clock;
    StoppedFirst<FakeModel> model(clock);
    // Atomic because the first call runs on the test's thread and the second on the worker.
    std::atomic<int> runs{0};
    std::atomic<bool> onWorker{false};
    model.startThread();
    ASSERT_TRUE(model.isThreadRunning());

    model.setValueFromGui(kMode, 3);
    // The send happens on another thread, so the test polls for it instead of checking once.
    ASSERT_TRUE(testsupport::waitFor([&] { return model.sent().size() == 1; }));
    EXPECT_EQ(model.sendingThread(), "MachineDataObject");

    // Runs at once in the caller. The next one falls in the same interval and is held, which is
    // why the count is still 1 below.
    model.callRateLimited("k", [&] { ++runs; }, 100);
    model.callRateLimited("k", [&] {
        // The null check comes first, since a thread not started by JUCE has no Thread object to
        // ask for a name.
        onWorker = juce::Thread::getCurrentThread() != nullptr &&
                   juce::Thread::getCurrentThread()->getThreadName() == "MachineDataObject";
        ++runs;
    }, 100);
    EXPECT_EQ(runs.load(), 1);
    // The manual clock moves the held call to its due time, and the running worker has to notice
    // this without another request.
    clock.advance(100);
    ASSERT_TRUE(testsupport::waitFor([&] { return runs.load() == 2; }));
    EXPECT_TRUE(onWorker.load());

    // Stopped, queued values wait; started again, they go.
    model.stopThreadGracefully();
    EXPECT_FALSE(model.isThreadRunning());
    model.setValueFromGui(kMode, 1);
    // With the thread stopped nothing can send in the meantime, so a plain check without waiting
    // is enough.
    EXPECT_EQ(model.sent().size(), 1u);
    model.startThread();
    ASSERT_TRUE(testsupport::waitFor([&] { return model.sent().size() == 2; }));
    EXPECT_EQ(model.sent().back(), (Sent{"state", "A_Mode", 1}));
}

TEST(MachineDataObject, ValuesFromManyThreadsEndAtEachThreadsLastValue)
{
    // Each thread is a producer of its own; the worker sends while they set.
    foundation::testing::ManualClock clock;
    StoppedFirst<FakeModel> model(clock);
    model.startThread();
    // Position t in both arrays belongs to thread t, so each parameter has exactly one writer and
    // its last value is known.
    const juce::Identifier ids[] = {kLevel, kMode, kTune};
    const int last[] = {127, 3, 63};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            // Sweeps 0..1 about twenty times. kMode has four values for a hundred steps, so many
            // steps repeat a value, which gives the duplicate check below something to catch.
            for (int i = 0; i <= 2000; ++i)
                model.setValueFromHost(ids[t], static_cast<float>(i % 100) / 99.0f);
            // The end of the range, giving 127, 3 and 63 as listed in last. Without it the loop
            // would end on 0.
            model.setValueFromHost(ids[t], 1.0f);
        });
    for (auto& thread : threads)
        thread.join();

    for (int t = 0; t < 3; ++t)
    {
        SCOPED_TRACE(ids[t].toString().toStdString());
        // Intermediate values may be skipped when the worker falls behind, so the test waits for
        // the final one to be known as sent.
        ASSERT_TRUE(testsupport::waitFor([&] { return model.getLastKnownValue(ids[t]) == last[t]; }));
        EXPECT_EQ(model.value(ids[t]), last[t]);
    }
    // Stopped before the list is copied, so no send can be under way while it is judged.
    model.stopThreadGracefully();
    // Nothing was sent twice in a row for one parameter.
    const auto sent = model.sent();
    // For each send, walks back to the nearest earlier one for the same id and compares the two. A
    // sequence 1, 2, 1 is fine; 1, 1 is not, even with other parameters in between. The inner loop
    // tests before it decrements, so the unsigned index can't wrap below 0.
    for (size_t i = 1; i < sent.size(); ++i)
        for (size_t j = i; j-- > 0;)
            if (sent[j].id == sent[i].id)
            {
                EXPECT_NE(sent[j].value, sent[i].value) << i;
                break;
            }
    EXPECT_EQ(model.setValueFromGui2(juce::Identifier("Unknown"), "x"), false);
}

TEST(MachineDataObject, AnswersTheQuestionsOfWidgetsAndHost)
{
    foundation::testing::ManualClock clock;
    FakeModel model(clock);

    EXPECT_EQ(model.getParameterName(kMode), "Mode Select");
    // Without a display name the id serves as the name, and the same goes for an id that was never
    // added.
    EXPECT_EQ(model.getParameterName(kTune), "A_Tune");
    EXPECT_EQ(model.getParameterName(juce::Identifier("Unknown")), "Unknown");

    int def = 0;
    EXPECT_TRUE(model.getDefaultValue(kLevel, def));
    EXPECT_EQ(def, 100);
    EXPECT_FALSE(model.getDefaultValue(kRaw, def));

    float normalised = -1.0f;
    EXPECT_TRUE(model.getNormalisedValue(kLevel, normalised));
    EXPECT_FLOAT_EQ(normalised, 100.0f / 127.0f);
    EXPECT_FALSE(model.getNormalisedValue(kRaw, normalised));
    // An empty range has no normalised value to give, although the host is shown 0 for it.
    EXPECT_FALSE(model.getNormalisedValue(kFixed, normalised));

    EXPECT_EQ(model.getParameterIds(0), std::vector<juce::Identifier>{kLevel});
    EXPECT_TRUE(model.getParameterIds(1).empty());

    EXPECT_EQ(model.getIdentifierForParamId(7, 3), kLevel);
    // A second argument that differs from the trackIndex of 3 still finds kLevel; a wrong number,
    // as below, gives a null id.
    EXPECT_EQ(model.getIdentifierForParamId(7, 5), kLevel);
    EXPECT_TRUE(model.getIdentifierForParamId(8, 3).isNull());
    EXPECT_EQ(model.getIdsForNumber(7), std::vector<juce::Identifier>{kLevel});
    // Ranged parameters that were given no number are found under -1, in the order they were
    // added. kRaw and kName are not among them.
    EXPECT_EQ(model.getIdsForNumber(-1), (std::vector<juce::Identifier>{kMode, kTune, kFixed}));
    EXPECT_TRUE(model.buildParameterGroupList(kLevel, 0).empty());
    EXPECT_EQ(model.getStringFunction(kLevel), std::nullopt);
}

// A model that keeps values it reads in unranged parameters, one of them
// starting away from 0.
class StoringModel : public FakeModel
{
public:
    static inline const juce::Identifier kTuning{"S_Tuning"};
    static constexpr int kTuningStart = 4400;

    explicit StoringModel(foundation::testing::ManualClock& clock) : FakeModel(clock)
    {
        // The second argument is a start value, not a default: getDefaultValue still answers false
        // for this parameter.
        addUnrangedParameter(kTuning, kTuningStart);
    }

    using FakeModel::storeUnrangedValue;
};

TEST(MachineDataObject, AnUnrangedParameterStartsAtItsInitialValueAndHasNoDefault)
{
    foundation::testing::ManualClock clock;
    StoringModel model(clock);

    EXPECT_EQ(model.value(StoringModel::kTuning), StoringModel::kTuningStart);
    EXPECT_EQ(model.value(kRaw), 0);
    int out = -1, min = 0, max = 0;
    EXPECT_FALSE(model.getDefaultValue(StoringModel::kTuning, out));
    EXPECT_FALSE(model.getRange(StoringModel::kTuning, min, max));
    // Checked for null first, because the next line follows the pointer.
    ASSERT_TRUE(model.getParameterInfo(StoringModel::kTuning));
    EXPECT_EQ(model.getParameterInfo(StoringModel::kTuning)->name, "S_Tuning");
    EXPECT_EQ(model.getParameterIds(0), std::vector<juce::Identifier>{kLevel});
    // A unit's value still passes it by.
    model.setValueFromMachine(StoringModel::kTuning, 12, false);
    EXPECT_EQ(model.value(StoringModel::kTuning), StoringModel::kTuningStart);
}

TEST(MachineDataObject, ADirectStoreTakesOnlyUnrangedValuesAndSendsNothing)
{
    struct Case
    {
        const char* what;
        juce::Identifier id;
        int value;
        bool stored;
        // The value after the store; where the store is refused it is the start value, such as 100
        // for kLevel.
        int after; // -9999: the id holds no number
    };
    const Case cases[] = {
        {"unranged from 0", kRaw, -123456, true, -123456},
        {"unranged from its initial value", StoringModel::kTuning, 9999, true, 9999},
        {"ranged, even inside its range", kMode, 2, false, 0},
        {"ranged, outside its range", kLevel, 500, false, 100},
        {"text", kName, 1, false, -9999},
        {"never declared", juce::Identifier("Unknown"), 1, false, -9999},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh model for each case, so no stored value or announcement carries over.
        foundation::testing::ManualClock clock;
        StoringModel model(clock);
        // A range rules out a direct store even for a value inside it, as with 2 for kMode, so
        // ranged values can't get past the clamping and sending of the normal setters.
        EXPECT_EQ(model.storeUnrangedValue(c.id, c.value), c.stored);
        EXPECT_EQ(model.value(c.id), c.after);
        const auto changed = model.changed();
        if (c.stored)
            EXPECT_EQ(changed, (std::vector<Sent>{{"changed", c.id.toString().toStdString(), c.value}}));
        else
            EXPECT_TRUE(changed.empty());
        model.processPendingUpdates();
        EXPECT_TRUE(model.sent().empty());
        // Storing says nothing about what the unit has, so the last known value stays empty.
        EXPECT_EQ(model.getLastKnownValue(c.id), std::nullopt);
    }
}

TEST(MachineDataObject, AModelMayKeepItsUnrangedValuesFromWidgets)
{
    struct UnitOnlyModel : StoringModel
    {
        explicit UnitOnlyModel(foundation::testing::ManualClock& clock) : StoringModel(clock)
        {
            // Blocks widget edits just for parameters without a range. Ranged ones and
            // storeUnrangedValue are not affected.
            refuseGuiValuesWithoutRange();
        }
    };
    foundation::testing::ManualClock clock;
    UnitOnlyModel model(clock);

    EXPECT_FALSE(model.setValueFromGui(StoringModel::kTuning, 1));
    EXPECT_EQ(model.value(StoringModel::kTuning), StoringModel::kTuningStart);
    EXPECT_TRUE(model.setValueFromGui(kMode, 2)) << "a ranged value is edited as before";
    EXPECT_TRUE(model.storeUnrangedValue(StoringModel::kTuning, 4000)) << "the model's own store still takes it";
    model.processPendingUpdates();
    // The stored 4000 is absent, as a direct store queues nothing even when a ranged edit is
    // flushed with it.
    EXPECT_EQ(model.sent(), (std::vector<Sent>{{"state", "A_Mode", 2}}));
}

// A model with modulation destinations in two groups, the second of which
// prefixes its title.
class GroupedModel : public FakeModel
{
public:
    static inline const juce::Identifier kDestination{"G_Destination"};
    static inline const juce::Identifier kCutoff{"G_Cutoff"};
    static inline const juce::Identifier kResonance{"G_Resonance"};
    static inline const juce::Identifier kDrive{"G_Drive"};
    static inline const juce::Identifier kPitch{"G_Pitch"};

    explicit GroupedModel(foundation::testing::ManualClock& clock) : FakeModel(clock)
    {
        // Holds a destination number in the bits above the low byte, so 0x7FFF leaves room for
        // numbers up to 127.
        addParameter(kDestination, 0, {0, 0x7FFF}, false);
        // The binary mask says where a destination is available. It is matched with
        // getParameterGroupMask below, so of the four only kResonance, with 0b01, drops out.
        destination(kCutoff, 3, 0b11, "Filter Cutoff");
        destination(kResonance, 4, 0b01, "Filter Resonance");
        destination(kDrive, 5, 0b11, "Drive");
        destination(kPitch, 6, 0b10, "Osc Pitch");
        // The formatter belongs to a parameter of its own, "G_CutoffText", and multiplies by 10 so
        // its output can't be mistaken for the plain number.
        addParameter(kCutoff.toString() + "Text", 0, {0, 10}, false, {},
                     ValueToText([](int v) { return std::to_string(v * 10) + " Hz"; }));
    }

    // Selects bit 1 whichever parameter is asked about.
    int getParameterGroupMask(const juce::Identifier&) const override { return 0b10; }

    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier&, int) const override
    {
        // The flag in each group decides whether its title is put into the item names. "Empty"
        // holds just the unavailable kResonance, to show what becomes of a group with nothing
        // left.
        return {{"Filter", {kCutoff, kResonance}, false},
                {"Amp", {kDrive, kPitch}, true},
                {"Empty", {kResonance}, false}};
    }

private:
    void destination(const juce::Identifier& id, int number, int availability, const char* display)
    {
        addParameter(id, 0, {0, 127}, false, juce::String(display));
        // Captures the arguments by reference, so it relies on being run before this helper
        // returns.
        describeParameter(id, [&](ParameterInfo& info) {
            info.destinationNumber = number;
            info.availabilityMask = availability;
        });
    }
};

// kResonance is filtered out by 0b01 & 0b10 = 0, which also removes the whole "Empty" group. In
// "Amp" the title replaces the text before the first blank, so "Osc Pitch" becomes "Amp Pitch".
TEST(MachineDataObject, GroupListsKeepTheAvailableParametersUnderTheirTitles)
{
    foundation::testing::ManualClock clock;
    GroupedModel model(clock);
    const auto groups = model.buildParameterGroupList(GroupedModel::kDestination, 0);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, "Filter");
    EXPECT_EQ(groups[0].second, (MachineDataObject::GroupItems{{3, "Filter Cutoff"}}));
    EXPECT_EQ(groups[1].first, "Amp");
    // "Drive" has no blank after its first character: the title goes before it.
    EXPECT_EQ(groups[1].second, (MachineDataObject::GroupItems{{5, "AmpDrive"}, {6, "Amp Pitch"}}));
}

TEST(MachineDataObject, DestinationNamesAndFormattersComeFromTheInfos)
{
    foundation::testing::ManualClock clock;
    GroupedModel model(clock);
    // Gives 0x412: the number is 4, and the low byte 0x12 must not affect the lookup.
    model.setValueFromGui(GroupedModel::kDestination, (4 << 8) | 0x12);
    EXPECT_EQ(model.getDestinationName(GroupedModel::kDestination), "G_Resonance");
    // No parameter has destination number 9, so the name is empty rather than an error. The text
    // parameter below gives the same answer.
    model.setValueFromGui(GroupedModel::kDestination, 9 << 8);
    EXPECT_EQ(model.getDestinationName(GroupedModel::kDestination), "");
    EXPECT_EQ(model.getDestinationName(kName), "");

    const auto format = model.getStringFunction(juce::Identifier("G_CutoffText"));
    // Checked before use, as a parameter without a formatter gives an empty optional.
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ((*format)(4), "40 Hz");
}
} // namespace
} // namespace linqora::editor_core
