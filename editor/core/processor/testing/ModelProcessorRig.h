#pragma once

// For the tests of a model's processor and of the editor pieces on it: the
// model's own processor on a fake engine link that keeps every frame the
// editor sends, its clock and update timer in the test's hands (the timer
// ticks only when the test ticks it; the period says whether it runs), and
// the session commands read back from those frames.

#include "editor/core/SynthPluginState.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ReportPrint.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace linqora::editor_core::testing
{
class CapturingLink : public FakeDeviceLink
{
public:
    using Bytes = std::vector<uint8_t>;

    bool write(const void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        const std::lock_guard lock(mutex);
        frames.emplace_back(bytes, bytes + length);
        return true;
    }
    // Every frame so far.
    std::vector<Bytes> sent()
    {
        const std::lock_guard lock(mutex);
        return frames;
    }
    // The frames since the last take.
    std::vector<Bytes> take()
    {
        const std::lock_guard lock(mutex);
        return std::exchange(frames, {});
    }

private:
    std::mutex mutex;
    std::vector<Bytes> frames;
};

// Processor(Config, plug-in state, preferences, device link, extra...), as a
// model's processor is made; the extra arguments (the model's options) are
// the rig's last.
template <typename Processor>
struct ModelProcessorRig
{
    using Bytes = std::vector<uint8_t>;

    struct Host
    {
        juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3;
        // An audio unit under validation is given no sidechain inputs.
        bool auValidation = false;
    };

    template <typename... Extra>
    ModelProcessorRig(std::shared_ptr<SynthPluginState> pluginState, Host host, Extra&&... extra)
        : state(std::move(pluginState))
    {
        juce::MessageManager::getInstance();
        foundation::ScopedReportCapture quiet;
        CommonAudioProcessor::Config config;
        config.wrapperType = host.wrapper;
        config.auValidation = host.auValidation;
        config.hooks.nowMs = [clock = nowMs] { return clock->load(); };
        config.hooks.updateTimer = {[period = updateTimerPeriod](int ms, std::function<void()>) { period->store(ms); },
                                    [period = updateTimerPeriod] { period->store(0); }};
        auto ownedLink = std::make_unique<CapturingLink>();
        link = ownedLink.get();
        juce::AudioProcessor::setTypeOfNextNewPlugin(host.wrapper);
        processor = std::make_unique<Processor>(std::move(config), state,
                                                std::make_shared<foundation::GlobalPreferences>(true, false),
                                                std::move(ownedLink), std::forward<Extra>(extra)...);
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    }

    // The payloads of the session commands sent so far.
    std::vector<Bytes> sessionCommands()
    {
        WireReader reader;
        reader.readAll(link->sent());
        std::vector<Bytes> found;
        for (const auto& transaction : reader.onChannel(1))
            if (transaction.header.cmd == TotalRecallDevice::kSessionCommand)
                found.push_back(transaction.expanded());
        return found;
    }

    // The update timer's period while it runs, 0 while it is stopped.
    std::shared_ptr<std::atomic<int>> updateTimerPeriod = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<double>> nowMs = std::make_shared<std::atomic<double>>(1000.0);
    std::shared_ptr<SynthPluginState> state;
    CapturingLink* link = nullptr;
    std::unique_ptr<Processor> processor;
};
} // namespace linqora::editor_core::testing
