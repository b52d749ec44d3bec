/*
 * Runs the processor base against a fake model and a fake state, and checks buses, sidechain
 * routing, mid/side coding, the order of calls at opening and closing, and the settings
 * announcements. Both fakes write into one shared journal, so a test can compare a whole sequence
 * of calls as a list of words. makeRig() builds the state and processor; runAudio() plays the
 * device and the host in turn, while settings tests change a property and call drainMessages()
 * before looking at the result. Tests that read the journal empty it first, since construction may
 * have left lines in it.
 */
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/core/tests/AllocationCounter.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::solvenar
{
namespace
{
// What the base asks of the model and the state, in order.
struct Journal
{
    // Takes the lock, so lines may come from whichever thread the base makes its call on.
    void add(std::string line)
    {
        const std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }
    // Hands over the lines and leaves the list empty in one locked step, so each call returns just
    // what was added since the one before.
    std::vector<std::string> take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(lines, {});
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

// One instance for the whole test program, made at the first call. Lines therefore outlive the
// test that caused them until someone calls take().
Journal& journal()
{
    static Journal instance;
    return instance;
}

// Stands in for the real model and does nothing but log. The argument of postOpenReads() shows in
// the text, which lets a test see what the restore answered.
class FakeModel : public SolvenarModelInterface
{
public:
    void startDataObjectThreads() override { journal().add("start"); }
    void stopDataObjectThreads() override { journal().add("stop"); }
    void reset() override { journal().add("reset"); }
    void postOpenReads(bool presetRestored) override { journal().add(presetRestored ? "reads, restored" : "reads"); }
};

class FakeState : public SolvenarPluginStateBase
{
public:
    FakeState() : SolvenarPluginStateBase({11}) {}
    void captureTotalRecallState() override { journal().add("capture"); }
    // Answers from the front of restoreAnswers and uses that answer up; with none left it says
    // false.
    bool restoreTotalRecallState() override
    {
        journal().add("restore");
        // The emptiness check has to come first, as front() on an empty deque is undefined.
        const bool restored = ! restoreAnswers.empty() && restoreAnswers.front();
        if (! restoreAnswers.empty())
            restoreAnswers.pop_front();
        return restored;
    }
    // One answer per restore, in order: {true, false} makes the first opening restored and the
    // second not.
    std::deque<bool> restoreAnswers;
};

// The base under test with the fake model plugged in; it also records what the effect-channel hook
// is told.
class FakeProcessor : public SolvenarProcessorBase
{
public:
    FakeProcessor(Config config, std::shared_ptr<editor_core::PluginState> state,
                  std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                  std::unique_ptr<editor_core::ProcessorDeviceLink> link)
        : SolvenarProcessorBase(fakeConfig(std::move(config)), std::move(state), std::move(preferences),
                                std::move(link))
    {
    }
    // Shuts down while this class is still whole. Once the base destructor runs, virtual calls no
    // longer reach the override here and effectChannels is already destroyed.
    ~FakeProcessor() override { shutDown(); }

    // The settings passed to the hook, in order. Tests clear it between steps to see one step's
    // calls alone.
    std::vector<int> effectChannels;

protected:
    void effectChannelsChanged(int setting) override { effectChannels.push_back(setting); }

private:
    // Static because it runs in the constructor's initializer list, before the base it configures
    // exists.
    static Config fakeConfig(Config config)
    {
        config = solvenarConfig(std::move(config), "Family");
        // Set after solvenarConfig(), so the fake factory stands whatever that call put into the
        // field.
        config.modelFactory = [](editor_core::LqAsyncDataWorker&, editor_link::JobExecutor&) {
            return std::make_unique<FakeModel>();
        };
        return config;
    }
};

using Rig = editor_core::testing::ModelProcessorRig<FakeProcessor, FakeState>;

std::unique_ptr<Rig> makeRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3)
{
    // The state announces its keys as it is made; without a message manager
    // yet (a test run on its own) that announcement would have nowhere to go.
    juce::MessageManager::getInstance();
    return std::make_unique<Rig>(std::make_shared<FakeState>(), Rig::Host{wrapper});
}

// Posts a marker message and runs the loop until it has been handled. The queue is in order, so
// messages posted earlier are done by then; what their handlers post in turn may still be waiting.
// Must run on the message thread.
void drainMessages()
{
    // Shared with the lambda, so the flag lives as long as either side needs it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    juce::MessageManager::callAsync([done] { done->store(true); });
    while (! done->load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
}

TEST(SolvenarProcessorBase, AnEffectsUnitsBusesAndHooks)
{
    struct Case
    {
        juce::AudioProcessor::WrapperType wrapper;
        juce::StringArray outputs;
        // Zero-based unit channel at which each output bus starts, parallel to outputs:
        // standalone's {2, 0} puts "FX Return" on the third channel and "Input" on the first.
        std::vector<int> unitChannels;
    };
    const Case cases[] = {
        {juce::AudioProcessor::wrapperType_VST3, {"FX Return"}, {2}},
        {juce::AudioProcessor::wrapperType_AAX, {"FX Return"}, {2}},
        {juce::AudioProcessor::wrapperType_Standalone, {"FX Return", "Input"}, {2, 0}},
    };
    for (const auto& c : cases)
    {
        auto rig = makeRig(c.wrapper);
        auto& p = *rig->processor;
        SCOPED_TRACE(editor_core::wrapperName(c.wrapper));
        // An ASSERT, since getBus() gives null for a bus that does not exist and the next line
        // would dereference it.
        ASSERT_EQ(p.getBusCount(true), 1);
        EXPECT_EQ(p.getBus(true, 0)->getName(), "Sidechain 1/2");
        ASSERT_EQ(p.getBusCount(false), c.outputs.size());
        for (int bus = 0; bus < c.outputs.size(); ++bus)
        {
            EXPECT_EQ(p.getBus(false, bus)->getName(), c.outputs[bus]);
            EXPECT_EQ(p.getBusEntries()[static_cast<size_t>(bus)].deviceChannelOffset,
                      c.unitChannels[static_cast<size_t>(bus)]);
        }
        EXPECT_TRUE(p.getBusEntries()[0].stereo);
        EXPECT_FALSE(p.acceptsMidi());
        EXPECT_FALSE(p.producesMidi());
        EXPECT_EQ(p.getDeviceChannelNames(), (juce::StringArray{"FX Send L", "FX Send R"}));
        EXPECT_EQ(p.getDeviceInputGain(), 1.0) << "a model that wants a gain sets its own";
        EXPECT_EQ(p.getTransportSyncMode(), 2);
        // The host's left and right go to zero-based channels 2 and 3, the same pair the return is
        // read from.
        EXPECT_EQ(p.getSidechainTarget(0), 2);
        EXPECT_EQ(p.getSidechainTarget(1), 3);
        EXPECT_FALSE(p.isUnitChannelInUse(0)) << "nothing feeds the unit's first pair";
        EXPECT_TRUE(p.isUnitChannelInUse(3));
    }
}

// Both audio sides for `ms` of 48 kHz blocks of 128 frames: the unit's
// channel c carries 0.01 x (c + 1), the host's input pair 0.5 and 0.25.
void runAudio(Rig& rig, double ms, juce::AudioBuffer<float>& host, std::vector<std::vector<float>>& unitOut)
{
    constexpr int kFrames = 128;
    constexpr int kUnitChannels = 4;
    auto& p = *rig.processor;
    std::vector<std::vector<float>> unitIn(kUnitChannels, std::vector<float>(kFrames));
    for (int c = 0; c < kUnitChannels; ++c)
        std::fill(unitIn[static_cast<size_t>(c)].begin(), unitIn[static_cast<size_t>(c)].end(), 0.01f * (c + 1));
    float* inputs[kUnitChannels];
    for (int c = 0; c < kUnitChannels; ++c)
        inputs[c] = unitIn[static_cast<size_t>(c)].data();
    // Sized by kSidechainTargets, so unitOut may hold at most that many channels, each with room
    // for 128 frames.
    float* outputs[editor_core::CommonAudioProcessor::kSidechainTargets];
    for (size_t c = 0; c < unitOut.size(); ++c)
        outputs[c] = unitOut[c].data();
    juce::MidiBuffer midi;
    // 128 frames at 48 kHz last about 2.667 ms, so a call with 2500 ms plays 938 blocks.
    const double period = kFrames * 1000.0 / 48000.0;
    const double end = rig.nowMs->load() + ms;
    for (double now = rig.nowMs->load(); now < end; now += period)
    {
        // The clock moves before either side runs, so both see the same time within a round.
        rig.nowMs->store(now);
        p.processDeviceAudio(inputs, kUnitChannels, outputs, static_cast<int>(unitOut.size()), kFrames, now);
        host.setSize(2, kFrames, false, false, true);
        // Filled anew in each round, because processBlock() writes its output into the same
        // buffer; otherwise the return would be sent back as input.
        for (int n = 0; n < kFrames; ++n)
        {
            host.setSample(0, n, 0.5f);
            host.setSample(1, n, 0.25f);
        }
        p.processBlock(host, midi);
    }
}

TEST(SolvenarProcessorBase, TheUnitsThirdPairReturnsOnFxReturnAndTheHostsPairGoesToIt)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    p.prepareToPlay(48000.0, 128);
    p.deviceCharacteristicsChanged();
    juce::AudioBuffer<float> host;
    // Prefilled with -1, so the zeros expected below on the first pair prove that silence was
    // written and not that the channels were left alone.
    std::vector<std::vector<float>> unitOut(editor_core::CommonAudioProcessor::kSidechainTargets,
                                            std::vector<float>(128, -1.0f));
    runAudio(*rig, 2500.0, host, unitOut);
    // Frame 64 of the last block. Zero-based channel 2 carries 0.01 x (2 + 1) = 0.03.
    EXPECT_NEAR(host.getSample(0, 64), 0.03f, 1e-4f) << "unit channel 3 on the return's left";
    EXPECT_NEAR(host.getSample(1, 64), 0.04f, 1e-4f);
    EXPECT_NEAR(unitOut[2][64], 0.5f, 1e-3f) << "the host's left to the unit's third channel";
    EXPECT_NEAR(unitOut[3][64], 0.25f, 1e-3f);
    EXPECT_EQ(unitOut[0][64], 0.0f);
    EXPECT_EQ(unitOut[1][64], 0.0f);
}

TEST(SolvenarProcessorBase, TheTrimAndTheChannelModeFollowThePluginState)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    drainMessages();
    EXPECT_EQ(p.effectChannels, std::vector<int>{0}) << "the state's announcement at its making";
    p.effectChannels.clear();
    struct Case
    {
        int mode;
        bool midSide;
        int effectChannels;
    };
    // Modes 1 to 3 are mid/side, and the hook gets 0, 1 or 2 for them in that order. The sequence
    // 2, 3, 1, 0 makes each step a real change; the last still expects a call although the setting
    // stays 0, so the hook follows the mode and not its own last value.
    for (const auto& c : {Case{2, true, 1}, Case{3, true, 2}, Case{1, true, 0}, Case{0, false, 0}})
    {
        rig->state->setIntProperty(ChannelProcessingMode, c.mode);
        drainMessages();
        EXPECT_EQ(p.isMidSide(), c.midSide) << c.mode;
        EXPECT_EQ(p.effectChannels, std::vector<int>{c.effectChannels}) << c.mode;
        p.effectChannels.clear();
    }
    rig->state->setInputTrimGainDb(-6.0);
    drainMessages();
    // -6 dB is 10^(-6/20), about 0.501.
    EXPECT_NEAR(p.getTrimGain(), 0.501f, 1e-3f);
    rig->state->setInputTrimGainDb(0.0);
    drainMessages();
    EXPECT_EQ(p.getTrimGain(), 1.0f);
}

TEST(SolvenarProcessorBase, MidSideEncodesTheHostsPairAndDecodesTheReturnWithoutAllocating)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    rig->state->setIntProperty(ChannelProcessingMode, 1);
    rig->state->setInputTrimGainDb(-6.0);
    drainMessages();
    const float trim = p.getTrimGain();

    juce::AudioBuffer<float> stereo(2, 4);
    stereo.clear();
    juce::AudioBuffer<float> mono(1, 4);
    juce::AudioBuffer<float> back(2, 4);
    for (int n = 0; n < 4; ++n)
    {
        stereo.setSample(0, n, 1.0f);
        mono.setSample(0, n, 1.0f);
        back.setSample(0, n, 0.5f);
        back.setSample(1, n, 0.5f);
    }
    // Created after the buffers and the settings are ready, so it counts just the three processing
    // calls; these belong to the audio path, where an allocation could stall.
    editor_core::testing::AllocationCounter allocations;
    p.processSidechainBus(stereo);
    p.processSidechainBus(mono);
    p.processOutputBus(back);
    EXPECT_EQ(allocations.count(), 0u);
    // Left 1 and right 0 give mid (1 + 0) / 2 and side (1 - 0) / 2, both 0.5, then the trim of
    // about 0.501 brings them to about 0.25.
    EXPECT_NEAR(stereo.getSample(0, 3), 0.5f * trim, 1e-6f);
    EXPECT_NEAR(stereo.getSample(1, 3), 0.5f * trim, 1e-6f);
    EXPECT_NEAR(mono.getSample(0, 3), trim, 1e-6f) << "a mono bus is trimmed, not encoded";
    // Decoding adds and subtracts: 0.5 + 0.5 = 1 on the left, 0.5 - 0.5 = 0 on the right. The trim
    // has no part in the return.
    EXPECT_NEAR(back.getSample(0, 3), 1.0f, 1e-6f);
    EXPECT_NEAR(back.getSample(1, 3), 0.0f, 1e-6f);

    // Stereo: nothing is encoded or decoded.
    rig->state->setIntProperty(ChannelProcessingMode, 0);
    drainMessages();
    back.setSample(0, 0, 0.5f);
    back.setSample(1, 0, 0.25f);
    p.processOutputBus(back);
    // Compared exactly, as samples that pass untouched cannot pick up rounding.
    EXPECT_EQ(back.getSample(0, 0), 0.5f);
    EXPECT_EQ(back.getSample(1, 0), 0.25f);
}

TEST(SolvenarProcessorBase, EachOpeningRestoresFirstAndReadsWhatItDidNotRestore)
{
    auto rig = makeRig();
    auto& p = *rig->processor;
    rig->state->restoreAnswers = {true, false};
    // Drops whatever building the rig logged, so the list below starts at the first opening.
    journal().take();

    p.deviceOpened();
    EXPECT_TRUE(p.isPresetRestored());
    p.deviceClosed();
    p.deviceOpened();
    EXPECT_FALSE(p.isPresetRestored()) << "the flag is this opening's";
    // Restoring comes before the model's threads start, and its answer is handed to the reads.
    // Closing captures while the threads still run, then stops them and resets the model.
    EXPECT_EQ(journal().take(), (std::vector<std::string>{"restore", "start", "reads, restored", "capture", "stop",
                                                          "reset", "restore", "start", "reads"}));
}

TEST(SolvenarProcessorBase, TheStateCapturesBeforeASaveAndRestoresAfterALoad)
{
    juce::MessageManager::getInstance();
    FakeState state;
    journal().take();
    state.prepareForSave();
    juce::ValueTree saved("PluginSettings");
    // The settings sit in a child that bears the same name as the root, so both levels are needed.
    saved.appendChild(juce::ValueTree("PluginSettings"), nullptr);
    ASSERT_TRUE(state.restoreState(saved));
    EXPECT_EQ(journal().take(), (std::vector<std::string>{"capture", "restore"}));
}

// Every change message the state sends, in order.
struct Recorder : foundation::SafeChangeListener
{
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        // Copies the text during the callback, since the broadcaster's current message is only
        // sure to be this one now.
        messages.push_back(source->getCurrentMessage().toString().toStdString());
    }
    std::vector<std::string> messages;
};

TEST(SolvenarProcessorBase, AFreshStateHasTheTenKeysAndALoadedOneKeepsItsOwnButAnnouncesAll)
{
    juce::MessageManager::getInstance();
    FakeState state;
    const auto settings = state.getState().getChildWithName("PluginSettings");
    EXPECT_EQ(settings[EffectActive], juce::var(false));
    // The type is checked apart from the value, because the cast below would turn an integer into
    // a double just as well.
    EXPECT_TRUE(settings[InputTrimGain_dB].isDouble());
    EXPECT_EQ(static_cast<double>(settings[InputTrimGain_dB]), 0.0);
    EXPECT_EQ(static_cast<int>(settings[ChannelProcessingMode]), 0);
    EXPECT_EQ(static_cast<int>(settings[WaveformPanelVisibleChannels]), 0);
    EXPECT_EQ(static_cast<int>(settings[WaveformPanelSpeed]), 1);
    EXPECT_EQ(settings[WaveformPanelEnvelopeVisible], juce::var(true));
    EXPECT_EQ(settings[WaveformPanelFollowerVisible], juce::var(false));
    EXPECT_EQ(settings[WaveformPanelLfoVisible], juce::var(false));
    EXPECT_EQ(settings[WaveformPanelTriggerVisible], juce::var(false));
    EXPECT_TRUE(settings[PresetData].isString());
    EXPECT_EQ(settings[PresetData].toString(), "");
    EXPECT_EQ(state.getInputTrimGainDb(), 0.0);

    juce::ValueTree saved("PluginSettings");
    juce::ValueTree child("PluginSettings");
    // The saved child holds this one key, which makes it the kept one while the other nine are
    // absent.
    child.setProperty(InputTrimGain_dB, -3.0, nullptr);
    saved.appendChild(child, nullptr);
    Recorder recorder;
    state.addChangeListener(&recorder);
    // Lets the announcements from the state's making arrive and be thrown away before the load is
    // recorded.
    drainMessages();
    recorder.messages.clear();
    ASSERT_TRUE(state.restoreState(saved));
    EXPECT_EQ(state.getInputTrimGainDb(), -3.0);
    drainMessages();
    const std::vector<std::string> keys{"EffectActive",
                                        "InputTrimGain_dB",
                                        "ChannelProcessingMode",
                                        "WaveformPanelVisibleChannels",
                                        "WaveformPanelSpeed",
                                        "WaveformPanelEnvelopeVisible",
                                        "WaveformPanelFollowerVisible",
                                        "WaveformPanelLfoVisible",
                                        "WaveformPanelTriggerVisible",
                                        "PresetData"};
    // Guards the subtraction below: with fewer than ten messages the iterator would fall before
    // the beginning. Extra messages ahead of the last ten are allowed.
    ASSERT_GE(recorder.messages.size(), keys.size());
    EXPECT_EQ(std::vector<std::string>(recorder.messages.end() - static_cast<std::ptrdiff_t>(keys.size()),
                                       recorder.messages.end()),
              keys)
        << "every key is announced, the kept one too, the image last";
    // The recorder is destroyed before the state, so it must be taken off the list while it still
    // exists.
    state.removeChangeListener(&recorder);
}
} // namespace
} // namespace linqora::solvenar
