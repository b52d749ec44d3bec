#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "foundation/testing/LogCapture.h"
#include "foundation/testing/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
namespace
{
using foundation::testing::ManualTimer;

struct Editor : MachineDataUpdateTimer::ProcessorIfc
{
    bool showing = true;
    bool hasActiveEditor() const override { return showing; }
};

// A client that logs its calls and may act from inside them.
struct Recorder : MachineDataUpdateTimer::Client
{
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void update() override
    {
        log.push_back(name);
        if (onUpdate)
            onUpdate();
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onUpdate;
};

struct TimerFixture
{
    ManualTimer clock;
    Editor editor;
    MachineDataUpdateTimer timer{clock.hooks()};
    std::vector<std::string> calls;
    TimerFixture() { timer.setProcessor(&editor); }
};

TEST(MachineDataUpdateTimer, AClientRemovingItselfIsNotCalledAgainAndLaterOnesWait)
{
    TimerFixture f;
    Recorder a("a", f.calls), b("b", f.calls), c("c", f.calls);
    f.timer.addClient(&a);
    f.timer.addClient(&b);
    f.timer.addClient(&c);
    b.onUpdate = [&] { f.timer.removeClient(&b); };

    f.timer.timerCallback();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a", "b"}));
    f.calls.clear();
    f.timer.timerCallback();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a", "c"}));
}

TEST(MachineDataUpdateTimer, ClientsChangedMidWalkAreNeitherSkippedNorRepeated)
{
    TimerFixture f;
    Recorder a("a", f.calls), b("b", f.calls), c("c", f.calls), d("d", f.calls);
    f.timer.addClient(&a);
    f.timer.addClient(&b);
    f.timer.addClient(&c);
    // b removes one before it and adds one at the end: c and d still follow.
    b.onUpdate = [&] {
        f.timer.removeClient(&a);
        f.timer.addClient(&d);
        b.onUpdate = nullptr;
    };
    f.timer.addClient(nullptr);

    f.timer.timerCallback();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a", "b", "c", "d"}));
    f.calls.clear();
    f.timer.timerCallback();
    EXPECT_EQ(f.calls, (std::vector<std::string>{"b", "c", "d"}));
}

TEST(MachineDataUpdateTimer, WithoutAnActiveEditorItLogsOnceAndStops)
{
    foundation::testing::LogCapture log;
    TimerFixture f;
    Recorder a("a", f.calls);
    f.timer.addClient(&a);
    f.timer.start();
    EXPECT_EQ(f.clock.periodMs(), std::optional<int>(33));

    ASSERT_TRUE(f.clock.advanceToNextTick());
    EXPECT_TRUE(f.clock.isRunning());
    EXPECT_EQ(log.count("audioProcessor"), 0);

    f.editor.showing = false;
    ASSERT_TRUE(f.clock.advanceToNextTick());
    EXPECT_FALSE(f.clock.isRunning());
    EXPECT_EQ(log.count("info audioProcessor 0x"), 1);
    // That tick still updated the clients.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a", "a"}));
    EXPECT_FALSE(f.clock.advanceToNextTick());
    EXPECT_EQ(log.count("audioProcessor"), 1);
}

TEST(MachineDataUpdateTimer, ADetachedTimerStops)
{
    foundation::testing::LogCapture log;
    TimerFixture f;
    f.timer.setProcessor(nullptr);
    f.timer.start(33);
    ASSERT_TRUE(f.clock.advanceToNextTick());
    EXPECT_FALSE(f.clock.isRunning());
    EXPECT_EQ(log.count("audioProcessor"), 1);
}

// ---------------------------------------------------------------------------

const juce::Identifier kA("L_A");
const juce::Identifier kB("L_B");
const juce::Identifier kText("L_Text");

class Object : public MachineDataObject
{
public:
    Object() : MachineDataObject(Hooks{{}, {[](int, std::function<void()>) {}, [] {}}})
    {
        addParameter(kA, 0, {0, 100}, false);
        addParameter(kB, 5, {0, 100}, false);
        addStringParameter(kText, "X");
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

struct Provider : MachineDataUpdateTimer::Provider
{
    MachineDataUpdateTimer& getMachineDataUpdateTimer() override { return timer; }
    ManualTimer clock;
    MachineDataUpdateTimer timer{clock.hooks()};
};

using Report = std::pair<std::string, int>;

class Watcher : public MachineDataObject::Listener<int>
{
public:
    Watcher(Provider& provider, MachineDataObject* object, std::vector<juce::Identifier> ids)
        : Listener(provider, object, std::move(ids))
    {
    }
    void valueChanged(MachineDataObject*, const juce::Identifier& id, int value) override
    {
        reports.emplace_back(id.toString().toStdString(), value);
    }
    std::vector<Report> take() { return std::exchange(reports, {}); }

private:
    std::vector<Report> reports;
};

TEST(DataObjectListener, ReportsEveryReadableValueAtTheFirstPoll)
{
    Provider provider;
    Object object;
    Watcher watcher(provider, &object, {kA, kB, kText});
    provider.timer.timerCallback();
    // kA's 0 equals the cache's first contents and is reported all the same;
    // the text has no int value and is skipped.
    EXPECT_EQ(watcher.take(), (std::vector<Report>{{"L_A", 0}, {"L_B", 5}}));
    provider.timer.timerCallback();
    EXPECT_TRUE(watcher.take().empty());
}

TEST(DataObjectListener, ReportsChangesOnlyAsTheyStandAtThePoll)
{
    Provider provider;
    Object object;
    Watcher watcher(provider, &object, {kA, kB});
    provider.timer.timerCallback();
    watcher.take();

    object.setValueFromMachine(kA, 40, false);
    object.setValueFromMachine(kA, 0, false); // and back before the poll
    object.setValueFromMachine(kB, 7, false);
    provider.timer.timerCallback();
    EXPECT_EQ(watcher.take(), (std::vector<Report>{{"L_B", 7}}));
}

TEST(DataObjectListener, AddingIdsForcesAReportOnlyWhenTheListGrows)
{
    Provider provider;
    Object object;
    Watcher watcher(provider, &object, {kA});
    provider.timer.timerCallback();
    watcher.take();

    watcher.addParameterIds({kA});
    provider.timer.timerCallback();
    EXPECT_TRUE(watcher.take().empty());

    watcher.addParameterIds({kA, kB});
    provider.timer.timerCallback();
    EXPECT_EQ(watcher.take(), (std::vector<Report>{{"L_A", 0}, {"L_B", 5}}));
}

TEST(DataObjectListener, ClearedIdsAreNoLongerReportedAndIdsAddedAfterwardsAreReportedOnce)
{
    Provider provider;
    Object object;
    Watcher watcher(provider, &object, {kA, kB});
    provider.timer.timerCallback();
    watcher.take();

    watcher.clearParameterIds();
    object.setValueFromMachine(kA, 40, false);
    object.setValueFromMachine(kB, 9, false);
    provider.timer.timerCallback();
    EXPECT_TRUE(watcher.take().empty());

    // Watched again, an id is new: its value is reported even though the
    // listener reported it before it was cleared.
    watcher.addParameterIds({kB});
    provider.timer.timerCallback();
    EXPECT_EQ(watcher.take(), (std::vector<Report>{{"L_B", 9}}));
    watcher.addParameterIds({kA});
    object.setValueFromMachine(kB, 10, false);
    provider.timer.timerCallback();
    EXPECT_EQ(watcher.take(), (std::vector<Report>{{"L_B", 10}, {"L_A", 40}}));
    provider.timer.timerCallback();
    EXPECT_TRUE(watcher.take().empty());
}

// The user moves a control; the unit refuses and sends its own value back
// before the next poll. The object holds the unit's value, which equals the
// last one reported: the poll still reports it, so the control shows it.
// Whoever writes the edit: the listener, or a binder (a menu, a mixer strip)
// that writes the object itself while the listener shows the value.
TEST(DataObjectListener, AUsersEditIsFollowedByTheValueTheObjectHoldsAtTheNextPoll)
{
    struct Case
    {
        const char* name;
        int written;
        std::optional<int> unitAnswer; // what the unit sends back before the poll
        std::vector<Report> reported;
    };
    const std::vector<Case> cases{
        {"refused: the unit sends its old value back", 40, 0, {{"L_A", 0}}},
        {"the unit answers with a value of its own", 40, 30, {{"L_A", 30}}},
        {"accepted", 40, std::nullopt, {{"L_A", 40}}},
        {"above the range: the object keeps its maximum", 150, std::nullopt, {{"L_A", 100}}},
    };
    for (const bool throughTheListener : {true, false})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(throughTheListener ? "through the listener" : "straight to the object");
            Provider provider;
            Object object;
            Watcher watcher(provider, &object, {kA, kB});
            provider.timer.timerCallback();
            watcher.take();

            if (throughTheListener)
                watcher.setValueFromGui(kA, c.written);
            else
                object.setValueFromGui(kA, c.written);
            if (c.unitAnswer)
                object.setValueFromMachine(kA, *c.unitAnswer, false);
            provider.timer.timerCallback();
            EXPECT_EQ(watcher.take(), c.reported);
            // Once reported, the unit's own changes are heard as before: a change
            // and back between two polls is not.
            object.setValueFromMachine(kA, 77, false);
            object.setValueFromMachine(kA, c.reported.front().second, false);
            provider.timer.timerCallback();
            EXPECT_TRUE(watcher.take().empty());
        }
    }

    // A write to an id the listener does not watch reports nothing.
    Provider provider;
    Object object;
    Watcher watcher(provider, &object, {kA});
    provider.timer.timerCallback();
    watcher.take();
    watcher.setValueFromGui(kB, 9);
    provider.timer.timerCallback();
    EXPECT_TRUE(watcher.take().empty());
}

// A host-bound edit that the object refuses before the host sees it, the
// parameter having no range or an empty one, is an edit all the same: the
// next poll reports the object's value, so the control the user moved shows
// it again instead of the user's value.
TEST(DataObjectListener, AHostBoundEditRefusedForItsRangeIsFollowedByTheObjectsValue)
{
    const juce::Identifier kRaw("L_Raw");
    const juce::Identifier kFixed("L_Fixed");
    struct HostBound : Object
    {
        HostBound(const juce::Identifier& raw, const juce::Identifier& fixed)
        {
            addUnrangedParameter(raw, 3);
            addParameter(fixed, 5, {5, 5}, false);
        }
    };
    struct Host : HostParameterIfc
    {
        void setValueNotifyingHostWithGesture(float) override { ++calls; }
        int calls = 0;
    };
    foundation::testing::LogCapture log;
    for (const auto& [id, held] : {std::pair{kRaw, 3}, std::pair{kFixed, 5}})
    {
        SCOPED_TRACE(id.toString().toStdString());
        Provider provider;
        HostBound object(kRaw, kFixed);
        Host host;
        object.setHostParameter(id, &host);
        Watcher watcher(provider, &object, {id});
        provider.timer.timerCallback();
        watcher.take();

        watcher.setValueFromGui(id, 9);
        provider.timer.timerCallback();
        EXPECT_EQ(watcher.take(), (std::vector<Report>{{id.toString().toStdString(), held}}));
        EXPECT_EQ(host.calls, 0);
    }
}

TEST(DataObjectListener, WithoutADataObjectNothingIsReported)
{
    Provider provider;
    Watcher watcher(provider, nullptr, {kA});
    provider.timer.timerCallback();
    EXPECT_TRUE(watcher.take().empty());
}

TEST(DataObjectListener, ADestroyedListenerIsNoLongerPolled)
{
    Provider provider;
    Object object;
    auto first = std::make_unique<Watcher>(provider, &object, std::vector<juce::Identifier>{kA});
    Watcher second(provider, &object, {kB});
    first.reset();
    provider.timer.timerCallback();
    EXPECT_EQ(second.take(), (std::vector<Report>{{"L_B", 5}}));
}

class TextWatcher : public MachineDataObject::Listener<juce::String>
{
public:
    using Listener::Listener;
    void valueChanged(MachineDataObject*, const juce::Identifier&, juce::String value) override
    {
        reports.push_back(value.toStdString());
    }
    std::vector<std::string> reports;
};

TEST(DataObjectListener, ATextInstanceReadsTexts)
{
    Provider provider;
    Object object;
    TextWatcher watcher(provider, &object, {kText});
    provider.timer.timerCallback();
    object.setStringValueFromMachine(kText, "ab");
    provider.timer.timerCallback();
    EXPECT_EQ(watcher.reports, (std::vector<std::string>{"X", "AB"}));
}

// A name typed for the unit, which keeps its own and sends it back before
// the next poll: the field shows the unit's name again.
TEST(DataObjectListener, ATextTheUnitRefusesIsFollowedByTheUnitsText)
{
    Provider provider;
    Object object;
    TextWatcher watcher(provider, &object, {kText});
    provider.timer.timerCallback();
    watcher.reports.clear();

    watcher.setStringValue(kText, "Kick");
    object.setStringValueFromMachine(kText, "X");
    provider.timer.timerCallback();
    EXPECT_EQ(watcher.reports, (std::vector<std::string>{"X"}));
    watcher.reports.clear();
    provider.timer.timerCallback();
    EXPECT_TRUE(watcher.reports.empty()) << "reported once";
}

TEST(DataObjectListener, ATextInstanceReportsStoredTextsAndWritesOnlyWithAnIdAndAnObject)
{
    Provider provider;
    Object object;
    TextWatcher watcher(provider, &object, {kText});
    struct Step
    {
        juce::String written;
        std::vector<std::string> reported;
    };
    // The first poll reports the registered text; a write is heard one poll
    // later as the object stores it (in the unit's upper case), even when it
    // stores the same text again: the field shows "KICK", not what was typed.
    const std::vector<Step> steps{{"Kick", {"X", "KICK"}}, {"kick", {"KICK"}}, {"Snare", {"SNARE"}}};
    provider.timer.timerCallback();
    for (const auto& step : steps)
    {
        watcher.setStringValue(kText, step.written);
        provider.timer.timerCallback();
        EXPECT_EQ(watcher.reports, step.reported) << step.written;
        watcher.reports.clear();
    }

    watcher.setStringValue(juce::Identifier(), "Hat");
    TextWatcher detached(provider, nullptr, {kText});
    detached.setStringValue(kText, "Hat");
    juce::String text;
    ASSERT_TRUE(object.getStringValue(kText, text));
    EXPECT_EQ(text, "SNARE");
}
} // namespace
} // namespace linqora::editor_core
