/*
 * Checks that an edit to a settings object leaves as one parameter transaction, and that a change
 * reported by the unit is stored without being sent back. Probe joins a fake link, a processor and
 * the settings on the test's own thread; its flush pushes pending edits through to the link and
 * reads the frames back. HostLevel returns each value it is told to the settings at once, so an
 * echo to the unit would show as an extra frame. The last test takes the same path through running
 * threads and has to wait for results.
 */
#include "editor/core/testing/ProbeSettings.h"
#include "editor/core/testing/FakeAsyncInterface.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/WireReader.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

namespace linqora::editor_core::testing
{
namespace
{
using Bytes = std::vector<uint8_t>;
// A parameter transaction as read back: (type, index, keyA, keyB, value).
using Parameter = std::tuple<uint8_t, uint16_t, uint16_t, uint16_t, uint16_t>;

// High byte first: FF FE reads as 0xFFFE. Nothing is bounds-checked, so at + 1 must lie inside the
// buffer.
uint16_t get16(const Bytes& bytes, size_t at)
{
    return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

// Starts a new reader on each call, so the result covers exactly the frames passed in, in order.
// Each payload must hold at least six bytes.
std::vector<Parameter> parametersIn(const std::vector<Bytes>& frames)
{
    WireReader reader;
    reader.readAll(frames);
    std::vector<Parameter> result;
    for (const auto& t : reader.transactions())
        result.emplace_back(t.header.type, t.header.index, get16(t.payload, 0), get16(t.payload, 2),
                            get16(t.payload, 4));
    return result;
}

MachineDataObject::Hooks quietGestures()
{
    MachineDataObject::Hooks hooks;
    // The callback handed to the timer is dropped, so nothing scheduled through this hook ever
    // runs during a test.
    hooks.gestureTimer = {[](int, std::function<void()>) {}, [] {}};
    return hooks;
}

// The host's side of the probe's exposed parameter: a gesture per value it is
// told, and its answer straight back, as a host gives it.
class HostLevel : public HostParameterIfc
{
public:
    explicit HostLevel(MachineDataObject& object) : object(object) {}
    void setValueNotifyingHostWithGesture(float normalised) override
    {
        {
            // The lock ends before the call into the object below; a gesture raised again from
            // inside that call would otherwise deadlock on this non-recursive mutex.
            const std::lock_guard<std::mutex> lock(mutex);
            gestures.push_back(normalised);
        }
        object.setValueFromHost(ProbeSettings::level, normalised);
    }
    std::vector<float> seen() const
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return gestures;
    }

private:
    MachineDataObject& object;
    mutable std::mutex mutex;
    std::vector<float> gestures;
};

struct NoListener : AsyncIoProcessor::Listener
{
    void asyncDataAvailable() override {}
};

struct Probe
{
    // Declaration order matters: the processor is built on the link and listener, the settings on
    // the processor, and the host on the settings.
    FakeAsyncInterface link;
    NoListener listener;
    AsyncIoProcessor processor{link, listener, {[](int) {}}};
    StoppedFirst<ProbeSettings> settings{processor, quietGestures()};
    HostLevel host{settings};
    Probe() { settings.setHostParameter(ProbeSettings::level, &host); }

    std::vector<Parameter> flush()
    {
        // The settings must hand over their edits before the processor's pass, or that pass would
        // have nothing of theirs to write.
        settings.processPendingUpdates();
        processor.runPass();
        auto frames = link.frames();
        // Cleared so that the next flush reports only what was sent after this one.
        link.clear();
        for (const auto& frame : frames)
            EXPECT_EQ(frame.size(), static_cast<size_t>(AsyncIoProcessor::kParameterTransactionBytes));
        return parametersIn(frames);
    }
};

TEST(ProbeSettings, EveryEditGoesOutAsOneParameterTransaction)
{
    struct Case
    {
        std::function<void(ProbeSettings&)> edit;
        Parameter sent;
    };
    // The fourth number is the parameter id and the last the value as 16 bits: -2 becomes 65536 -
    // 2 = 0xFFFE, and the host's 1.0 becomes 127 on the level's scale.
    const Case cases[] = {
        // Without a host parameter: transmitToMachine.
        {[](ProbeSettings& s) { s.setValueFromGui(ProbeSettings::mode, 3); }, {25, 0, 0, 2, 3}},
        {[](ProbeSettings& s) { s.setValueFromGui(ProbeSettings::tuning, -2); }, {25, 0, 0, 3, 0xFFFE}},
        // Through the host: transmitValueToMachine.
        {[](ProbeSettings& s) { s.setValueFromGui(ProbeSettings::level, 64); }, {25, 0, 0, 1, 64}},
        {[](ProbeSettings& s) { s.setValueFromHost(ProbeSettings::level, 1.0f); }, {25, 0, 0, 1, 127}},
    };
    for (const auto& c : cases)
    {
        Probe probe;
        c.edit(probe.settings);
        // Comparing with a one-element list also fails on a duplicate, such as a second send
        // caused by the host's answer.
        EXPECT_EQ(probe.flush(), std::vector<Parameter>{c.sent});
    }
}

TEST(ProbeSettings, AUnitNotificationChangesTheObjectAndNothingGoesBack)
{
    Probe probe;
    probe.settings.handleMachineNotification(25, 0, std::make_shared<LqAsyncParamData>(LqAsyncParamData{0, 1, 77}));
    int value = 0;
    ASSERT_TRUE(probe.settings.getValue(ProbeSettings::level, value));
    EXPECT_EQ(value, 77);
    ASSERT_EQ(probe.host.seen().size(), 1u);
    EXPECT_FLOAT_EQ(probe.host.seen()[0], 77.0f / 127.0f);
    // The host has already answered with setValueFromHost here, so an empty flush covers that echo
    // as well as the notification itself.
    EXPECT_TRUE(probe.flush().empty());

    // Signed values, other types and unknown ids.
    EXPECT_TRUE(probe.settings.applyNotification(25, {0, 3, 0xFFF0}));
    ASSERT_TRUE(probe.settings.getValue(ProbeSettings::tuning, value));
    // 0xFFF0 is 65520, which read as a signed 16-bit value is 65520 - 65536 = -16.
    EXPECT_EQ(value, -16);
    EXPECT_FALSE(probe.settings.applyNotification(5, {0, 2, 1}));
    EXPECT_FALSE(probe.settings.applyNotification(25, {0, 9, 1}));
    // The refused type 5 notification named id 2, which is the mode; its value is still 0, so the
    // refusal changed nothing.
    ASSERT_TRUE(probe.settings.getValue(ProbeSettings::mode, value));
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(probe.flush().empty());
}

TEST(ProbeSettings, OnlyTheLevelIsExposedToTheHost)
{
    Probe probe;
    EXPECT_EQ(probe.settings.getParameterIds(0), std::vector<juce::Identifier>{ProbeSettings::level});
    EXPECT_EQ(probe.settings.getIdentifierForParamId(ProbeSettings::kModeParamId, -1), ProbeSettings::mode);
}

TEST(ProbeSettings, ThroughTheRunningThreadsAnEditGoesOnceAndTheUnitsChangeNotBack)
{
    // Declared before the settings so that it outlives them: they work on its processor.
    ScriptedWorker unit;
    auto& io = unit.getWorker().getIoProcessor();
    StoppedFirst<ProbeSettings> settings(io, quietGestures());
    HostLevel host(settings);
    settings.setHostParameter(ProbeSettings::level, &host);
    unit.getWorker().addListener(&settings);
    settings.startThread();
    unit.enableRequests();

    settings.setValueFromGui(ProbeSettings::mode, 2);
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.sentFrames().size() == 1; }));
    EXPECT_EQ(unit.sentFrames()[0].size(), static_cast<size_t>(AsyncIoProcessor::kParameterTransactionBytes));
    EXPECT_EQ(parametersIn(unit.sentFrames()), (std::vector<Parameter>{{25, 0, 0, 2, 2}}));

    unit.sendNotification(25, 0, 0, ProbeSettings::kLevelParamId, 90);
    ASSERT_TRUE(testsupport::waitFor([&] {
        int value = 0;
        return settings.getValue(ProbeSettings::level, value) && value == 90;
    }));
    // One gesture only: the host's own answer did not come back to it as another change.
    EXPECT_EQ(host.seen().size(), 1u);

    // An edit after it is the next frame: the unit's change did not go back.
    settings.setValueFromGui(ProbeSettings::tuning, 5);
    ASSERT_TRUE(testsupport::waitFor([&] { return unit.sentFrames().size() == 2; }));
    EXPECT_EQ(parametersIn(unit.sentFrames()), (std::vector<Parameter>{{25, 0, 0, 2, 2}, {25, 0, 0, 3, 5}}));

    // Detached before the thread stops, while the settings and the host both still exist.
    unit.getWorker().removeListener(&settings);
    settings.stopThreadGracefully();
}
} // namespace
} // namespace linqora::editor_core::testing
