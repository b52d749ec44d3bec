#pragma once

// For the tests of the editor's pieces: the Pembrak's own processor on a
// fake engine link that keeps every frame the editor sends, its update timer
// ticked only by the test, and the session commands read back from those
// frames.

#include "editor/core/SynthPluginState.h"
#include "editor/core/processor/tests/ProcessorTestSupport.h"
#include "editor/core/testing/WireReader.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "foundation/ReportPrint.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace linqora::pembrak::testing
{
using Bytes = std::vector<uint8_t>;

class CapturingLink : public editor_core::testing::FakeDeviceLink
{
public:
    bool write(const void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        const std::lock_guard lock(mutex);
        frames.emplace_back(bytes, bytes + length);
        return true;
    }
    std::vector<Bytes> sent()
    {
        const std::lock_guard lock(mutex);
        return frames;
    }

private:
    std::mutex mutex;
    std::vector<Bytes> frames;
};

struct PembrakRig
{
    // An audio unit under validation is given no sidechain inputs.
    explicit PembrakRig(juce::AudioProcessor::WrapperType wrapper = juce::AudioProcessor::wrapperType_VST3,
                        bool auValidation = false)
    {
        juce::MessageManager::getInstance();
        foundation::ScopedReportCapture quiet;
        editor_core::CommonAudioProcessor::Config config;
        config.wrapperType = wrapper;
        config.auValidation = auValidation;
        config.hooks.nowMs = [clock = nowMs] { return clock->load(); };
        // The test ticks the update timer; the period says whether it runs.
        config.hooks.updateTimer = {[period = updateTimerPeriod](int ms, std::function<void()>) { period->store(ms); },
                                    [period = updateTimerPeriod] { period->store(0); }};
        auto ownedLink = std::make_unique<CapturingLink>();
        link = ownedLink.get();
        juce::AudioProcessor::setTypeOfNextNewPlugin(wrapper);
        processor = std::make_unique<WembelAudioProcessor>(
            std::move(config), state, std::make_shared<foundation::GlobalPreferences>(true, false),
            std::move(ownedLink), WembelAudioProcessor::Options{false});
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    }

    // The payloads of the session commands sent so far.
    std::vector<Bytes> sessionCommands()
    {
        editor_core::testing::WireReader reader;
        reader.readAll(link->sent());
        std::vector<Bytes> found;
        for (const auto& transaction : reader.onChannel(1))
            if (transaction.header.cmd == editor_core::TotalRecallDevice::kSessionCommand)
                found.push_back(transaction.expanded());
        return found;
    }

    // The update timer's period while it runs, 0 while it is stopped.
    std::shared_ptr<std::atomic<int>> updateTimerPeriod = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<double>> nowMs = std::make_shared<std::atomic<double>>(1000.0);
    std::shared_ptr<editor_core::SynthPluginState> state =
        std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes());
    CapturingLink* link = nullptr;
    std::unique_ptr<WembelAudioProcessor> processor;
};
} // namespace linqora::pembrak::testing
