// The processor's face of the data-object update timer: the editor starts it,
// the processor answers whether an editor exists, and the destructor stops
// and detaches it before the model's listeners go.

#include "editor/core/processor/testing/ProcessorTestSupport.h"

#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/testing/StandInModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::editor_core
{
namespace
{
// The timer's starts and stops; its ticks are the test's calls.
struct RecordingTimer
{
    foundation::TimerHooks hooks()
    {
        return {[this](int periodMs, std::function<void()>) {
                    periods.push_back(periodMs);
                    running = true;
                },
                [this] { running = false; }};
    }

    std::vector<int> periods;
    bool running = false;
};

struct CountingClient : MachineDataUpdateTimer::Client
{
    void update() override { ++updates; }
    int updates = 0;
};

std::unique_ptr<testing::StandInProcessor> makeStandIn(RecordingTimer& timer, ProcessorModelFactory factory)
{
    juce::MessageManager::getInstance();
    CommonAudioProcessor::Config config;
    config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
    config.modelFactory = std::move(factory);
    config.hooks.nowMs = [] { return 1000.0; };
    config.hooks.updateTimer = timer.hooks();
    juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
    auto processor = std::make_unique<testing::StandInProcessor>(
        std::move(config), std::make_shared<SynthPluginState>(testing::kPembrakTypes),
        std::make_shared<foundation::GlobalPreferences>(true, false), std::make_unique<testing::FakeDeviceLink>());
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

ProcessorModelFactory fakeModel()
{
    return [](LqAsyncDataWorker&, editor_link::JobExecutor&) { return std::make_unique<testing::FakeModel>(); };
}

TEST(ProcessorUpdateTimer, TheEditorStartsItAndItStopsOnceTheEditorIsGone)
{
    RecordingTimer timer;
    auto processor = makeStandIn(timer, fakeModel());
    auto& updates = processor->getMachineDataUpdateTimer();
    CountingClient client;
    updates.addClient(&client);
    EXPECT_FALSE(processor->hasActiveEditor());
    EXPECT_TRUE(timer.periods.empty()) << "stopped until an editor opens";

    std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditorIfNeeded());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(processor->hasActiveEditor()) << "never shown, still active";
    EXPECT_EQ(timer.periods, std::vector<int>{MachineDataUpdateTimer::kEditorPeriodMs});
    EXPECT_EQ(MachineDataUpdateTimer::kEditorPeriodMs, 33);
    updates.timerCallback();
    updates.timerCallback();
    EXPECT_EQ(client.updates, 2);
    EXPECT_TRUE(timer.running);

    // The editor closes: the next tick still polls, then the timer stops.
    editor.reset();
    EXPECT_FALSE(processor->hasActiveEditor());
    updates.timerCallback();
    EXPECT_EQ(client.updates, 3);
    EXPECT_FALSE(timer.running);

    // A new editor starts it again.
    editor.reset(processor->createEditorIfNeeded());
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.periods.size(), 2u);
    editor.reset();
    updates.removeClient(&client);
}

// A model whose data-object listener registers with the processor's timer
// while the processor is built and unregisters when the model goes.
class ListeningModel : public testing::FakeModel, public MachineDataUpdateTimer::Client
{
public:
    ListeningModel(MachineDataUpdateTimer::Provider& provider, const RecordingTimer& timer, bool& runningAtTeardown)
        : provider(provider), timer(timer), runningAtTeardown(runningAtTeardown)
    {
        provider.getMachineDataUpdateTimer().addClient(this);
    }
    ~ListeningModel() override
    {
        runningAtTeardown = timer.running;
        provider.getMachineDataUpdateTimer().removeClient(this);
    }
    void update() override { ++updates; }

    int updates = 0;

private:
    MachineDataUpdateTimer::Provider& provider;
    const RecordingTimer& timer;
    bool& runningAtTeardown;
};

TEST(ProcessorUpdateTimer, TheDestructorStopsItBeforeTheModelsListenersGo)
{
    RecordingTimer timer;
    bool runningAtTeardown = true;
    ListeningModel* model = nullptr;
    auto processor = makeStandIn(timer, [&](LqAsyncDataWorker&, editor_link::JobExecutor& jobs) {
        auto owned = std::make_unique<ListeningModel>(dynamic_cast<MachineDataUpdateTimer::Provider&>(jobs), timer,
                                                      runningAtTeardown);
        model = owned.get();
        return owned;
    });
    ASSERT_NE(model, nullptr);
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditorIfNeeded());
        processor->getMachineDataUpdateTimer().timerCallback();
        EXPECT_EQ(model->updates, 1) << "the model's listener is polled while the editor exists";
    }
    // Closed without a tick in between: the timer still runs when the
    // processor goes.
    ASSERT_TRUE(timer.running);
    processor.reset();
    EXPECT_FALSE(runningAtTeardown);
}
} // namespace
} // namespace linqora::editor_core
