// The panel base's second way of binding: built silent, its owner names the
// parameters later with bindParameters. Before then no control writes,
// nothing is watched and no parameter default is set; after it
// the panel behaves as one bound at construction.

#include "editor/components/panels/MachinePanel.h"

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "foundation/GlobalPreferences.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::editor_components
{
namespace
{
// A panel with a tune row and a bipolar knob row is built on a small two-parameter sound, then
// bound by a separate call. Control moves go one way and values set as if from the machine go the
// other; the test reads both ends, the sound through stored() and the controls through getValue().
// Values from the sound reach the controls when tick() runs the processor's update timer by hand.
// So the order in the test matters: silent moves first, then bindParameters(), then a tick, then
// moves that are stored.
const juce::Identifier kPitch("Probe_Pitch");
const juce::Identifier kDepth("Probe_Depth");

class ProbeSound : public editor_core::MachineDataObject
{
public:
    ProbeSound()
    {
        // The stored middle is 16384 for pitch, so this default reads 300 on the control. Depth
        // shows its high byte less 64, so 0x2000 reads 32 - 64 = -32.
        addParameter(kPitch, 16384 + 300, {0, 32767}, false);
        addParameter(kDepth, 0x2000, {0, 32767}, false);
    }
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }
};

class ProbeProcessor : public editor_core::SynthAudioProcessor
{
public:
    using SynthAudioProcessor::SynthAudioProcessor;
    void handleHostMidiMessage(const juce::MidiMessage&) override {}
    juce::StringArray getDeviceChannelNames() override { return {"Main L", "Main R"}; }
};

class ProbePanel : public MachinePanel
{
public:
    // The table holds pointers to the two identifiers, which is why they live at namespace scope
    // and outlast every panel.
    ProbePanel(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject& data)
        : MachinePanel(
            processor, &data, {kPitch, kDepth},
            {0,
             {{"Pitch", ControlKind::tune, &kPitch, "pitch"},
              {"Depth", ControlKind::bipolarKnob, &kDepth, "depth", BindingStyle::valueChange, 0, 0, nullptr, {}, 61}}},
            BindLater{})
    {
        finishConstruction();
    }
    // Updates stop while the derived part, with its override, still exists; by the time the base
    // destructor runs, that part is gone.
    ~ProbePanel() override { stopUpdates(); }

    int menus = 0;

protected:
    void openParameterMenu(const juce::Identifier& id) override { menus += id.isNull() ? 0 : 1; }
};

struct BindLaterTest : ::testing::Test
{
    BindLaterTest()
    {
        // JUCE components and timers need the message manager, so it is made before the processor.
        juce::MessageManager::getInstance();
        editor_core::CommonAudioProcessor::Config config;
        config.modelName = "Probe";
        config.outputBusNames = {"Main"};
        config.stereoOutputBuses = {0};
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        config.modelFactory = [](editor_core::LqAsyncDataWorker&, editor_link::JobExecutor&) {
            return std::make_unique<editor_core::testing::FakeModel>();
        };
        config.hooks.nowMs = [] { return 1000.0; };
        // Both timers get empty functions that drop the callback, so no poll can slip in between
        // two steps of the test.
        config.hooks.updateTimer = {[](int, std::function<void()>) {}, [] {}};
        config.hooks.notificationPoll = {[](int, std::function<void()>) {}, [] {}};
        // JUCE's AudioProcessor constructor picks up this type, so it is set just before the
        // processor is made and put back afterwards, lest a later processor inherit it.
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        processor = std::make_unique<ProbeProcessor>(std::move(config),
                                                     std::make_shared<editor_core::SynthPluginState>(std::set<int>{90}),
                                                     std::make_shared<foundation::GlobalPreferences>(true, false),
                                                     std::make_unique<editor_core::testing::FakeDeviceLink>());
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    }

    void tick() { processor->getMachineDataUpdateTimer().timerCallback(); }
    int stored(const juce::Identifier& id)
    {
        // -1 lies outside the 0 to 32767 range, so a failed lookup can't pass for a stored value.
        int out = -1;
        EXPECT_TRUE(sound.getValue(id, out));
        return out;
    }

    // Declared before the processor and so destroyed after it; the panel, a local of the test,
    // goes before both.
    ProbeSound sound;
    std::unique_ptr<ProbeProcessor> processor;
};

TEST_F(BindLaterTest, NothingIsSentWatchedOrDefaultedUntilBoundThenBothWays)
{
    auto panel = std::make_unique<ProbePanel>(*processor, sound);
    panel->setSize(200, 90);
    EXPECT_FALSE(panel->isBound());
    EXPECT_TRUE(panel->getWatchedIds().empty());
    EXPECT_EQ(panel->getControl(1)->getHeight(), 61) << "a row's own height";

    auto& pitch = *panel->getControl(0);
    auto& depth = *panel->getControl(1);
    // A synchronous notification runs the listeners before setValue returns, so a write would
    // already show in the checks below: 15384 for pitch, (10 + 64) * 256 for depth.
    pitch.setValue(-1000.0, juce::sendNotificationSync);
    depth.setValue(10.0, juce::sendNotificationSync);
    EXPECT_EQ(stored(kPitch), 16384 + 300);
    EXPECT_EQ(stored(kDepth), 0x2000);
    sound.setValueFromMachine(kDepth, 0x5000, false);
    tick();
    EXPECT_DOUBLE_EQ(depth.getValue(), 10.0) << "nothing watched yet";

    panel->bindParameters();
    EXPECT_TRUE(panel->isBound());
    EXPECT_EQ(panel->getWatchedIds(), (std::vector<juce::Identifier>{kPitch, kDepth}));
    EXPECT_EQ(*panel->getTable().columns[1].id, kDepth);
    EXPECT_TRUE(pitch.isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ(pitch.getDoubleClickReturnValue(), 300.0);
    // The return value comes from the parameter's default 0x2000, though the sound holds 0x5000 by
    // now.
    EXPECT_DOUBLE_EQ(depth.getDoubleClickReturnValue(), 0x20 - 64.0);
    tick(); // new watches start dirty: every value arrives
    EXPECT_DOUBLE_EQ(depth.getValue(), 0x50 - 64.0);
    EXPECT_DOUBLE_EQ(pitch.getValue(), 300.0);

    // The half step is lost on the way to the stored integer: -1000.5 is kept as 15384.
    pitch.setValue(-1000.5, juce::sendNotificationSync);
    EXPECT_EQ(stored(kPitch), 16384 - 1000);
    depth.setValue(63.0, juce::sendNotificationSync);
    EXPECT_EQ(stored(kDepth), 127 * 256);

    // A second call changes nothing.
    panel->bindParameters();
    EXPECT_EQ(panel->getWatchedIds().size(), 2u);
}
} // namespace
} // namespace linqora::editor_components
