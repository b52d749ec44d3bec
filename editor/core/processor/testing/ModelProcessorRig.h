#pragma once

// For the tests of a model's processor and of the editor pieces on it: the
// model's own processor on a fake engine link that keeps every frame the
// editor sends, its clock and update timer in the test's hands (the timer
// ticks only when the test ticks it; the period says whether it runs), and
// the session commands read back from those frames.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/WaitFor.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
        if (refusing)
            return false;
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

    // While set, every frame is refused and kept nowhere, as by an engine
    // that has gone.
    std::atomic<bool> refusing{false};

private:
    std::mutex mutex;
    std::vector<Bytes> frames;
};

// What reaches the unit on channel 0: {2, track, source bit, value} for a
// realtime controller, {3, note} for a note.
inline std::vector<std::vector<int>> realtimeSent(const std::vector<std::vector<uint8_t>>& frames)
{
    WireReader reader;
    reader.readAll(frames);
    std::vector<std::vector<int>> out;
    for (const auto& t : reader.onChannel(0))
    {
        const auto& p = t.payload;
        auto word = [&p](size_t at) { return (p.at(at) << 8) | p.at(at + 1); };
        if (t.header.type == AsyncObjectType::kNoteEvent)
            out.push_back({3, p.at(0)});
        else if (t.header.type == AsyncObjectType::kRealtimeController)
        {
            const int mask = word(0);
            constexpr int kTrackBytes = AsyncIoProcessor::RealtimeControllerRecord::kTrackBytes;
            const int tracks = (static_cast<int>(p.size()) - 2) / kTrackBytes;
            for (int track = 0; track < tracks; ++track)
                if ((mask >> track) & 1)
                {
                    const size_t at = 2 + kTrackBytes * static_cast<size_t>(track);
                    const int sources = word(at);
                    const int field = sources & 1 ? 1 : sources & 2 ? 2 : sources & 4 ? 3 : 4;
                    out.push_back({2, track, sources, word(at + 2 * static_cast<size_t>(field))});
                }
        }
    }
    return out;
}

// Processor(Config, plug-in state, preferences, device link, extra...), as a
// model's processor is made; the extra arguments (the model's options) are
// the rig's last. The state is the synthesizer models' unless the model has
// its own.
template <typename Processor, typename State = SynthPluginState>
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
    ModelProcessorRig(std::shared_ptr<State> pluginState, Host host, Extra&&... extra)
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

    // What the unit is sent on channel 0 (realtimeSent) for the host MIDI
    // that `handle` gives the processor. A closing note (99 on channel 16,
    // which always goes out) follows it, and what came before that note is
    // the answer; nothing when the closing note never arrives.
    std::optional<std::vector<std::vector<int>>> realtimeSentFor(const std::function<void()>& handle)
    {
        static constexpr int kClosingNote = 99;
        const juce::MidiMessage closing(0x9F, kClosingNote, 1);
        link->take();
        handle();
        processor->handleHostMidiMessage(closing);
        auto& frames = realtimeFrames;
        frames.clear();
        std::vector<std::vector<int>> sent;
        const bool closed = testsupport::waitFor([&] {
            auto more = link->take();
            frames.insert(frames.end(), more.begin(), more.end());
            sent = realtimeSent(frames);
            return ! sent.empty() && sent.back() == std::vector<int>{3, kClosingNote};
        });
        if (! closed)
            return std::nullopt;
        sent.pop_back();
        return sent;
    }

    // The frames the last realtimeSentFor read, the closing note's too.
    std::vector<Bytes> realtimeFrames;
    // The update timer's period while it runs, 0 while it is stopped.
    std::shared_ptr<std::atomic<int>> updateTimerPeriod = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<double>> nowMs = std::make_shared<std::atomic<double>>(1000.0);
    std::shared_ptr<State> state;
    CapturingLink* link = nullptr;
    std::unique_ptr<Processor> processor;
};
} // namespace linqora::editor_core::testing
