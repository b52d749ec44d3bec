// The headless editor's run (HeadlessEditor.h): the engine link, the
// processor a host loads and what the run does with it.

#include "editor/core/tools/HeadlessEditor.h"

#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/testing/ProbeSettings.h"
#include "editor/core/testing/SineSeamTracker.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/HookableTimer.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/RealtimePriorities.h"
#include "platform/os/ThreadScheduling.h"

#include <juce_events/juce_events.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace linqora::editor_core
{
void printHeadlessLine(const std::string& line)
{
    foundation::getGlobalLogger()->info("headless editor: {}", line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::optional<uint32_t> parseHeadlessNumber(const std::string& text, uint32_t maximum)
{
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
        return std::nullopt;
    const auto value = std::stoull(digits, nullptr, hex ? 16 : 10);
    if (value > maximum)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

void HeadlessCounts::characteristicsChanged(ProcessorDeviceLink& link)
{
    if (const auto* owner = link.getRemoteDeviceClient())
    {
        const auto text = fmt::format("buffer size {}, latency {}, audio period {:.3f} ms", owner->getBufferSize(),
                                      owner->getLatencySamples(), owner->getAudioPeriodSeconds() * 1000.0);
        foundation::getGlobalLogger()->info("headless editor: characteristics changed: {}", text);
        std::printf("characteristics: %s\n", text.c_str());
        std::fflush(stdout);
    }
}

namespace
{
void raiseTo(std::atomic<double>& maximum, double value)
{
    double seen = maximum.load(std::memory_order_relaxed);
    while (value > seen && ! maximum.compare_exchange_weak(seen, value, std::memory_order_relaxed))
    {
    }
}
} // namespace

void HeadlessCounts::cycleStarts(float* const* outputs, int numOutputs, int frames, double timeStamp)
{
    for (int channel = 0; channel < numOutputs; ++channel)
        std::memset(outputs[channel], 0, sizeof(float) * static_cast<size_t>(frames));
    // The engine stamps a cycle just before it hands the block over.
    raiseTo(longestHandOverMs, juce::Time::getMillisecondCounterHiRes() - timeStamp);
}

void HeadlessCounts::cycleEnded(bool unitGotAudio, double timeStamp)
{
    ++audioCycles;
    if (! unitGotAudio)
        unitNotReady.fetch_add(1, std::memory_order_relaxed);
    if (lastTimeStamp > 0.0)
        raiseTo(longestCycleGapMs, timeStamp - lastTimeStamp);
    lastTimeStamp = timeStamp;
}

void HeadlessCounts::asyncReceived(int length)
{
    ++asyncFrames;
    asyncBytes += static_cast<uint64_t>(length);
}

namespace
{
constexpr double kDefaultReportSeconds = 5.0;
constexpr int kPollIntervalMs = 20;

using testing::ParameterToSend;

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// The host's transport: 120 BPM, 4/4, playing from the first block on.
class PlayingPlayHead : public juce::AudioPlayHead
{
public:
    explicit PlayingPlayHead(double rate) : sampleRate(rate) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        const auto samples = position.load();
        info.setTimeInSamples(samples);
        info.setTimeInSeconds(static_cast<double>(samples) / sampleRate);
        info.setBpm(120.0);
        info.setTimeSignature(TimeSignature{4, 4});
        const double ppq = static_cast<double>(samples) / sampleRate * 2.0;
        info.setPpqPosition(ppq);
        info.setPpqPositionOfLastBarStart(std::floor(ppq / 4.0) * 4.0);
        info.setIsPlaying(true);
        return info;
    }

    void advance(int frames) { position += frames; }

private:
    const double sampleRate;
    std::atomic<int64_t> position{0};
};

struct HostSettings
{
    double rate = 0.0;
    int block = 0;
    std::string signal = "none";
    // Once the unit is heard at full level: a note-on on each MIDI channel
    // 1..13 (note 60 + channel) at sample 10 of one block.
    bool notes = false;
    // With them, a note-on of this number on MIDI channel 16; none below 0.
    int channel16Note = -1;
    // Once the unit is heard at full level: this many note events on MIDI
    // channel 1, a note-on and its note-off in turn, one every
    // noteStreamGapMs of host time; none when 0.
    uint32_t noteStreamEvents = 0;
    uint32_t noteStreamGapMs = 0;
    // Where to write what Main returned, as a mono 32-bit float WAV, at the
    // end; empty for none. At most kDumpSeconds are kept.
    std::string dumpPath;
};

constexpr int kDumpSeconds = 60;

// A mono 32-bit float WAV of samples; false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // Little-endian fields, whatever the machine.
    auto u32 = [&](uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, file);
    };
    auto u16 = [&](uint16_t v) {
        const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, file);
    };
    const auto bytes = static_cast<uint32_t>(samples.size() * sizeof(float));
    std::fwrite("RIFF", 1, 4, file);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    u32(16);
    u16(3); // IEEE float
    u16(1);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 4);
    u16(4);
    u16(32);
    std::fwrite("data", 1, 4, file);
    u32(bytes);
    // The samples as they are: the build machines are little-endian, as WAV is.
    std::fwrite(samples.data(), sizeof(float), samples.size(), file);
    return std::fclose(file) == 0;
}

// The host's audio thread: one block per period, as a wrapper calls the
// processor (under its callback lock, silence while it is suspended).
class HostThread
{
public:
    HostThread(CommonAudioProcessor& p, HeadlessCounts& c, HostSettings s, const char* program)
        : processor(p), counts(c), settings(std::move(s)), programName(program), playHead(settings.rate)
    {
        if (! settings.dumpPath.empty())
            dump.reserve(static_cast<size_t>(settings.rate) * kDumpSeconds);
    }
    ~HostThread()
    {
        stop();
        if (! settings.dumpPath.empty() && ! writeWav(settings.dumpPath, dump, static_cast<int>(settings.rate)))
            std::fprintf(stderr, "%s: cannot write %s\n", programName, settings.dumpPath.c_str());
    }

    void start()
    {
        processor.setPlayHead(&playHead);
        processor.prepareToPlay(settings.rate, settings.block);
        thread = std::thread([this] { run(); });
    }

    void stop()
    {
        if (! thread.joinable())
            return;
        stopping = true;
        thread.join();
        processor.setPlayHead(nullptr);
    }

private:
    void run()
    {
        // A host's audio thread runs at an audio task's realtime priority
        // where the system grants it; without it the host's own lateness
        // would be judged as the streams'.
        static_cast<void>(os::setCurrentThreadRealtimePriority(os::kAudioTaskPriority));
        using Clock = std::chrono::steady_clock;
        const int channels = std::max(processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer(channels, settings.block);
        juce::MidiBuffer midi;
        midi.ensureSize(1024);
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(settings.block / settings.rate));
        auto next = Clock::now();
        int64_t samples = 0;
        const auto perSecond = static_cast<int64_t>(settings.rate);
        int64_t nextReport = perSecond;
        float peak = 0.0f;
        int silentBlocks = 0;
        int blocks = 0;
        int second = 0;
        bool notesSent = false;
        uint32_t streamNotesPlayed = 0;
        int64_t nextStreamNoteAt = -1;
        const auto streamNoteGap = static_cast<int64_t>(settings.rate * settings.noteStreamGapMs / 1000.0);
        bool wasPositive = false;
        int crossings = 0;

        int64_t clickAt = -1;
        int64_t clickDelay = -1;
        uint32_t notReadyBefore = processor.getNotReadyBlocks();
        uint32_t unitNotReadyBefore = counts.unitNotReady.load();
        double latestWakeMs = 0.0;
        const bool withSidechains = processor.getBusCount(true) > 0;
        const bool sine = withSidechains && settings.signal == "sine";
        std::optional<testing::SineSeamTracker> seams;
        bool sounded = false;
        while (! stopping)
        {
            next += period;
            std::this_thread::sleep_until(next);
            latestWakeMs = std::max(latestWakeMs, std::chrono::duration<double, std::milli>(Clock::now() - next).count());
            buffer.clear();
            if (withSidechains && (settings.signal == "sine" || settings.signal == "click"))
                for (int c = 0; c < 2; ++c)
                {
                    float* out = buffer.getWritePointer(processor.getChannelIndexInProcessBlockBuffer(true, 0, c));
                    for (int n = 0; n < settings.block; ++n)
                    {
                        const int64_t at = samples + n;
                        out[n] = settings.signal == "sine"
                                     ? 0.5f * static_cast<float>(std::sin(2.0 * juce::MathConstants<double>::pi * 1000.0
                                                                          * static_cast<double>(at) / settings.rate))
                                     : (at % perSecond == 0 ? 0.9f : 0.0f);
                    }
                }
            if ((settings.notes || settings.channel16Note >= 0) && ! notesSent && processor.getFadeValue() >= 1.0f)
            {
                if (settings.notes)
                    for (int channel = 1; channel <= 13; ++channel)
                        midi.addEvent(juce::MidiMessage::noteOn(channel, 60 + channel, static_cast<uint8_t>(100)), 10);
                if (settings.channel16Note >= 0)
                    midi.addEvent(juce::MidiMessage::noteOn(16, settings.channel16Note, static_cast<uint8_t>(100)), 10);
                // With it, at the same host sample, the click (on both sidechain channels).
                if (withSidechains && settings.signal == "note-click")
                    for (int c = 0; c < 2; ++c)
                        buffer.setSample(processor.getChannelIndexInProcessBlockBuffer(true, 0, c), 10, 0.9f);
                notesSent = true;
                printHeadlessLine("host: notes sent");
            }
            if (streamNotesPlayed < settings.noteStreamEvents && nextStreamNoteAt < 0
                && processor.getFadeValue() >= 1.0f)
                nextStreamNoteAt = samples;
            while (streamNotesPlayed < settings.noteStreamEvents && nextStreamNoteAt >= 0
                   && nextStreamNoteAt < samples + settings.block)
            {
                const int at = static_cast<int>(nextStreamNoteAt - samples);
                const int note = 48 + static_cast<int>(streamNotesPlayed / 2 % 24);
                midi.addEvent(streamNotesPlayed % 2 == 0 ? juce::MidiMessage::noteOn(1, note, static_cast<uint8_t>(100))
                                                         : juce::MidiMessage::noteOff(1, note),
                              at);
                ++streamNotesPlayed;
                nextStreamNoteAt += std::max<int64_t>(1, streamNoteGap);
                if (streamNotesPlayed == settings.noteStreamEvents)
                    printHeadlessLine(fmt::format("host: note stream played {}", streamNotesPlayed));
            }
            {
                const juce::ScopedLock lock(processor.getCallbackLock());
                if (processor.isSuspended())
                    buffer.clear();
                else
                    processor.processBlock(buffer, midi);
            }
            playHead.advance(settings.block);
            const float* main = buffer.getReadPointer(processor.getChannelIndexInProcessBlockBuffer(false, 0, 0));
            const float blockPeak = buffer.getMagnitude(processor.getChannelIndexInProcessBlockBuffer(false, 0, 0), 0,
                                                        settings.block);
            for (int n = 0; n < settings.block; ++n)
            {
                const bool positive = main[n] > 0.0f;
                crossings += positive != wasPositive ? 1 : 0;
                if (seams)
                    seams->add(samples + n, main[n], sounded);
                wasPositive = positive;
                const int64_t at = samples + n;
                if (at % perSecond == 0)
                    clickAt = at;
                if (clickAt >= 0 && main[n] > 0.45f)
                {
                    clickDelay = at - clickAt;
                    clickAt = -1;
                }
            }
            if (dump.size() + static_cast<size_t>(settings.block) <= dump.capacity())
                dump.insert(dump.end(), main, main + settings.block);
            peak = std::max(peak, blockPeak);
            // The unit's period is known once the engine has run.
            if (sine && ! seams && counts.audioCycles.load() > 0 && processor.getDeviceLink().getBufferSize() > 0)
                seams.emplace(settings.rate, processor.getDeviceLink().getBufferSize());
            sounded = sounded || (seams && blockPeak > 0.45f && processor.getFadeValue() >= 1.0f);
            silentBlocks += blockPeak == 0.0f ? 1 : 0;
            ++blocks;
            samples += settings.block;
            if (samples >= nextReport)
            {
                const uint32_t notReady = processor.getNotReadyBlocks();
                const uint32_t unitNotReady = counts.unitNotReady.load();
                const bool statusReported = notReady != notReadyBefore || unitNotReady != unitNotReadyBefore;
                const auto seamFigures = seams ? seams->take(statusReported) : testing::SineSeamTracker::Figures{};
                printHeadlessLine(fmt::format("host: second {} blocks {} silent {} main peak {:.4f} fade {:.3f} latency {} "
                                      "not ready {} crossings {} click delay {} unit not ready {} late {:.1f} ms "
                                      "cycle gap {:.1f} ms seams {} silences {} unexplained {}",
                                      ++second, blocks, silentBlocks, peak, processor.getFadeValue(),
                                      processor.getLatencySamples(), notReady - notReadyBefore, crossings, clickDelay,
                                      unitNotReady - unitNotReadyBefore, latestWakeMs,
                                      counts.longestCycleGapMs.exchange(0.0), seamFigures.seams,
                                      seamFigures.silences, seamFigures.unexplained)
                          + fmt::format(" hand-over {:.1f} ms notes played {}", counts.longestHandOverMs.exchange(0.0),
                                        streamNotesPlayed));
                notReadyBefore = notReady;
                unitNotReadyBefore = unitNotReady;
                latestWakeMs = 0.0;
                crossings = 0;
                clickDelay = -1;
                nextReport += perSecond;
                peak = 0.0f;
                silentBlocks = 0;
                blocks = 0;
            }
        }
    }

    CommonAudioProcessor& processor;
    HeadlessCounts& counts;
    const HostSettings settings;
    const char* const programName;
    std::vector<float> dump;
    PlayingPlayHead playHead;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

// One widget edit of the probe settings object: --probe-edit NAME:VALUE.
struct ProbeEdit
{
    juce::Identifier id;
    int value = 0;
};

// The probe settings object of --probe and what watches it: a listener of
// its three parameters on the processor's update timer ("probe listener:
// Probe_Level 77"), and the host's view of the processor's parameters
// ("host gesture: begin 1@0", "host value: 1@0 0.6063", "host gesture: end
// 1@0"). The host's answer to a value is the parameter's own setValue, as a
// wrapper gives it.
class ProbeRun : private juce::AudioProcessorListener
{
public:
    ProbeRun(CommonAudioProcessor& p, std::vector<ProbeEdit> e)
        : processor(p), settings(p.getAsyncWorker().getIoProcessor()), edits(std::move(e))
    {
        processor.registerMachineParameters(settings, 0, "", 0);
        processor.addListener(this);
        processor.getAsyncWorker().addListener(&settings);
        listener = std::make_unique<PrintingListener>(
            processor, &settings, std::vector<juce::Identifier>{testing::ProbeSettings::level,
                                                                testing::ProbeSettings::mode,
                                                                testing::ProbeSettings::tuning});
        settings.startThread();
    }

    // Before the processor goes; the object itself outlives the processor's
    // host parameter, which may still have a host value posted to it.
    void stop()
    {
        listener.reset();
        processor.getAsyncWorker().removeListener(&settings);
        processor.removeListener(this);
        settings.stopThreadGracefully();
    }

    // Message thread, as a widget edits; once.
    void makeEdits()
    {
        if (std::exchange(edited, true))
            return;
        for (const auto& edit : edits)
        {
            const bool accepted = settings.setValueFromGui(edit.id, edit.value);
            printHeadlessLine(fmt::format("probe edit: {} {} {}", edit.id.toString().toStdString(), edit.value,
                                  accepted ? "accepted" : "refused"));
        }
    }

private:
    class PrintingListener : public MachineDataObject::Listener<int>
    {
    public:
        using Listener::Listener;
        void valueChanged(MachineDataObject*, const juce::Identifier& id, int value) override
        {
            printHeadlessLine(fmt::format("probe listener: {} {}", id.toString().toStdString(), value));
        }
    };

    std::string hostIdOf(int index) const
    {
        const auto& parameters = processor.getParameters();
        const auto* parameter = index >= 0 && index < parameters.size()
                                    ? dynamic_cast<const juce::AudioProcessorParameterWithID*>(parameters[index])
                                    : nullptr;
        return parameter != nullptr ? parameter->paramID.toStdString() : std::to_string(index);
    }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        printHeadlessLine(fmt::format("host value: {} {:.4f}", hostIdOf(index), value));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        printHeadlessLine(fmt::format("host gesture: begin {}", hostIdOf(index)));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        printHeadlessLine(fmt::format("host gesture: end {}", hostIdOf(index)));
    }

    CommonAudioProcessor& processor;
    StoppedFirst<testing::ProbeSettings> settings;
    const std::vector<ProbeEdit> edits;
    std::unique_ptr<PrintingListener> listener;
    bool edited = false;
};

struct Options
{
    std::optional<uint64_t> uid;
    std::optional<double> seconds;
    double reportSeconds = kDefaultReportSeconds;
    std::vector<ParameterToSend> parameters;
    std::optional<HostSettings> host;
    bool probe = false;
    std::vector<ProbeEdit> probeEdits;
    std::string statePath;
    std::string saveStatePath;
    // The answer to the total recall question: plugin, device or cancel.
    std::string totalRecallAnswer;
};

void printUsage(const HeadlessModel& model)
{
    std::printf("Usage: %s [--uid UID] [--seconds N] [--report-seconds N]\n"
                "                              [--send-parameter TYPE:INDEX:KEYA:KEYB:VALUE]... [UID]\n"
                "Opens a %s unit through the engine and counts the audio cycles and the\n"
                "asynchronous data it receives, until SIGINT or SIGTERM or N seconds have passed.\n"
                "On every open it reads the unit's records and prints each one, and prints every\n"
                "parameter notification of the unit.\n"
                "  UID                 the unit to take (hexadecimal, 0x optional); without it the\n"
                "                      first unit that streams to no other client is taken\n"
                "  --seconds N         stop after N seconds (N > 0)\n"
                "  --report-seconds N  report the counts every N seconds (N > 0, default 5)\n"
                "  --send-parameter T:I:A:B:V\n"
                "                      once the unit is open, send one parameter change: object type\n"
                "                      T (0..255), index I (0..65535), keys A and B and value V\n"
                "                      (0..65535 each); decimal, or hexadecimal with 0x\n"
                "  --host RATE/BLOCK   run a host's audio callback at RATE Hz (11025..192000) with\n"
                "                      BLOCK frames (1..1024) and report Main once a second\n"
                "  --host-signal S     what the host plays into Sidechain 1/2: none (default),\n"
                "                      sine (1 kHz at half scale), click (one sample a second) or\n"
                "                      note-click (one sample, with the notes of --host-notes)\n"
                "  --host-notes        once the unit is heard at full level, the host plays a\n"
                "                      note-on on each MIDI channel 1..13\n"
                "  --host-note-stream COUNT:MS\n"
                "                      once the unit is heard at full level, the host plays COUNT\n"
                "                      note events on MIDI channel 1, a note-on and its note-off in\n"
                "                      turn, one every MS ms\n"
                "  --host-channel16-note NOTE\n"
                "                      with them (or alone), a note-on of NOTE (0..127) on MIDI channel 16\n"
                "  --probe             run the probe settings object (level 0..127, exposed to the\n"
                "                      host, mode 0..3, tuning -64..63) and print what its listener\n"
                "                      and the host see of it\n"
                "  --probe-edit NAME:VALUE\n"
                "                      with --probe implied: once the unit is open, set the probe's\n"
                "                      NAME (level, mode or tuning) to VALUE as a widget does\n"
                "  --state FILE        restore this saved state at start, as a host does\n"
                "  --save-state FILE   write the state a host would save to FILE at exit\n"
                "  --total-recall-answer plugin|device|cancel\n"
                "                      answer the total recall question with this choice\n"
                "  --host-dump FILE    write what Main returned (its first channel, the first %d s)\n"
                "                      to FILE as a mono 32-bit float WAV when the editor stops\n"
                "Every notification shown or hidden is printed.\n",
                model.getProgramName(), model.getModelName(), kDumpSeconds);
    model.printUsage();
}

std::optional<uint64_t> parseUid(const std::string& text)
{
    std::string digits = text;
    if (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)
        digits = digits.substr(2);
    if (digits.empty() || digits.size() > 16
        || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    const uint64_t uid = std::stoull(digits, nullptr, 16);
    if (uid == 0)
        return std::nullopt;
    return uid;
}

std::optional<double> parseSeconds(const std::string& text)
{
    try
    {
        size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || ! (value > 0.0))
            return std::nullopt;
        return value;
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

std::optional<ParameterToSend> parseParameter(const std::string& text)
{
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = text.find(':', from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    fields.push_back(text.substr(from));
    if (fields.size() != 5)
        return std::nullopt;
    const auto type = parseHeadlessNumber(fields[0], 0xFF);
    const auto index = parseHeadlessNumber(fields[1], 0xFFFF);
    const auto keyA = parseHeadlessNumber(fields[2], 0xFFFF);
    const auto keyB = parseHeadlessNumber(fields[3], 0xFFFF);
    const auto value = parseHeadlessNumber(fields[4], 0xFFFF);
    if (! type || ! index || ! keyA || ! keyB || ! value)
        return std::nullopt;
    return ParameterToSend{static_cast<uint8_t>(*type), *index, static_cast<uint16_t>(*keyA),
                           static_cast<uint16_t>(*keyB), static_cast<uint16_t>(*value)};
}

std::optional<ProbeEdit> parseProbeEdit(const std::string& text)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto name = text.substr(0, colon);
    const auto number = text.substr(colon + 1);
    ProbeEdit edit;
    if (name == "level")
        edit.id = testing::ProbeSettings::level;
    else if (name == "mode")
        edit.id = testing::ProbeSettings::mode;
    else if (name == "tuning")
        edit.id = testing::ProbeSettings::tuning;
    else
        return std::nullopt;
    const bool negative = number.rfind('-', 0) == 0;
    // A widget may hand over more than the range; the object clamps it.
    const auto magnitude = parseHeadlessNumber(negative ? number.substr(1) : number, 65535);
    if (! magnitude)
        return std::nullopt;
    edit.value = negative ? -static_cast<int>(*magnitude) : static_cast<int>(*magnitude);
    return edit;
}

std::optional<HostSettings> parseHost(const std::string& text)
{
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const auto rate = parseHeadlessNumber(text.substr(0, slash), 192000);
    const auto block = parseHeadlessNumber(text.substr(slash + 1), 1024);
    if (! rate || ! block || *rate < 11025 || *block < 1)
        return std::nullopt;
    HostSettings settings;
    settings.rate = static_cast<double>(*rate);
    settings.block = static_cast<int>(*block);
    return settings;
}

// Empty with `error` set when the command line is not understood.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, HeadlessModel& model, std::string& error)
{
    Options options;
    std::string hostSignal = "none";
    bool hostNotes = false;
    int channel16Note = -1;
    std::optional<std::pair<uint32_t, uint32_t>> noteStream;
    std::string hostDump;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        switch (model.parseOption(arguments, i, error))
        {
            case HeadlessModel::Option::taken:
                continue;
            case HeadlessModel::Option::refused:
                return std::nullopt;
            case HeadlessModel::Option::notMine:
                break;
        }
        if (argument == "--seconds" || argument == "--report-seconds" || argument == "--uid"
            || argument == "--send-parameter" || argument == "--host" || argument == "--host-signal"
            || argument == "--probe-edit" || argument == "--state" || argument == "--save-state"
            || argument == "--total-recall-answer" || argument == "--host-dump" || argument == "--host-channel16-note"
            || argument == "--host-note-stream")
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const auto& value = arguments[++i];
            if (argument == "--host-note-stream")
            {
                const auto colon = value.find(':');
                const auto count = colon == std::string::npos ? std::nullopt
                                                              : parseHeadlessNumber(value.substr(0, colon), 1'000'000);
                const auto gap = colon == std::string::npos ? std::nullopt
                                                            : parseHeadlessNumber(value.substr(colon + 1), 60'000);
                if (! count || ! gap || *count == 0 || *gap == 0)
                {
                    error = "--host-note-stream needs COUNT:MS (both above 0), not \"" + value + "\"";
                    return std::nullopt;
                }
                noteStream = std::make_pair(*count, *gap);
                continue;
            }
            if (argument == "--host-channel16-note")
            {
                const auto note = parseHeadlessNumber(value, 127);
                if (! note)
                {
                    error = "--host-channel16-note needs a note number 0..127, not \"" + value + "\"";
                    return std::nullopt;
                }
                channel16Note = static_cast<int>(*note);
                continue;
            }
            if (argument == "--state" || argument == "--save-state")
            {
                if (value.empty())
                {
                    error = argument + " needs a file name";
                    return std::nullopt;
                }
                (argument == "--state" ? options.statePath : options.saveStatePath) = value;
                continue;
            }
            if (argument == "--total-recall-answer")
            {
                if (value != "plugin" && value != "device" && value != "cancel")
                {
                    error = "--total-recall-answer needs plugin, device or cancel, not \"" + value + "\"";
                    return std::nullopt;
                }
                options.totalRecallAnswer = value;
                continue;
            }
            if (argument == "--host")
            {
                const auto signal = options.host ? options.host->signal : std::string("none");
                options.host = parseHost(value);
                if (! options.host)
                {
                    error = "--host needs RATE/BLOCK (rate 11025..192000 Hz, block 1..1024 frames), not \"" + value + "\"";
                    return std::nullopt;
                }
                options.host->signal = signal;
                continue;
            }
            if (argument == "--host-dump")
            {
                hostDump = value;
                continue;
            }
            if (argument == "--host-signal")
            {
                if (value != "none" && value != "sine" && value != "click" && value != "note-click")
                {
                    error = "--host-signal needs none, sine, click or note-click, not \"" + value + "\"";
                    return std::nullopt;
                }
                hostSignal = value;
                continue;
            }
            if (argument == "--probe-edit")
            {
                const auto edit = parseProbeEdit(value);
                if (! edit)
                {
                    error = "--probe-edit needs NAME:VALUE (level, mode or tuning; a whole number), not \"" + value
                            + "\"";
                    return std::nullopt;
                }
                options.probe = true;
                options.probeEdits.push_back(*edit);
                continue;
            }
            if (argument == "--send-parameter")
            {
                const auto parameter = parseParameter(value);
                if (! parameter)
                {
                    error = "--send-parameter needs TYPE:INDEX:KEYA:KEYB:VALUE (type 0..255, the others 0..65535), "
                            "not \"" + value + "\"";
                    return std::nullopt;
                }
                options.parameters.push_back(*parameter);
                continue;
            }
            if (argument != "--uid")
            {
                const auto seconds = parseSeconds(value);
                if (! seconds)
                {
                    error = argument + " needs a number above 0, not \"" + value + "\"";
                    return std::nullopt;
                }
                if (argument == "--seconds")
                    options.seconds = seconds;
                else
                    options.reportSeconds = *seconds;
                continue;
            }
            if (options.uid)
            {
                error = "only one UID may be given";
                return std::nullopt;
            }
            options.uid = parseUid(value);
            if (! options.uid)
            {
                error = "not a unit UID: \"" + value + "\"";
                return std::nullopt;
            }
            continue;
        }
        if (argument == "--probe")
        {
            options.probe = true;
            continue;
        }
        if (argument == "--host-notes")
        {
            hostNotes = true;
            continue;
        }
        if (argument.rfind("-", 0) == 0)
        {
            error = "unknown option " + argument;
            return std::nullopt;
        }
        if (options.uid)
        {
            error = "only one UID may be given";
            return std::nullopt;
        }
        options.uid = parseUid(argument);
        if (! options.uid)
        {
            error = "not a unit UID: \"" + argument + "\"";
            return std::nullopt;
        }
    }
    if (options.host)
    {
        options.host->signal = hostSignal;
        options.host->notes = hostNotes;
        options.host->channel16Note = channel16Note;
        if (noteStream)
            std::tie(options.host->noteStreamEvents, options.host->noteStreamGapMs) = *noteStream;
        options.host->dumpPath = hostDump;
    }
    else if (hostSignal != "none" || hostNotes || channel16Note >= 0 || noteStream || ! hostDump.empty())
    {
        error = "--host-signal, --host-notes, --host-note-stream, --host-channel16-note and --host-dump need --host";
        return std::nullopt;
    }
    return options;
}

// The engine master's message port: 46000, or the port that
// LINQORA_ENGINE_MASTER_PORT names (as for the engine itself).
int masterPort() { return editor_link::VostrelIpcMessages::engineMasterPortFromEnvironment(); }

// Prints every notification that is shown or hidden (the standing ones by
// number), and answers the total recall question when told how.
class NotificationPrinter
{
public:
    NotificationPrinter(CommonAudioProcessor& processor, std::string answer)
        : processor(processor), question(questionOf(processor)), answer(std::move(answer))
    {
    }

    void poll()
    {
        // The question leaves the queue at the poll after it is withdrawn:
        // watched on its own so that its hiding is seen.
        auto all = processor.getNotificationManager().getNotifications();
        if (question && std::find(all.begin(), all.end(), question) == all.end())
            all.push_back(question);
        for (const auto& notification : all)
        {
            const bool active = notification->isActive();
            auto& known = shown[notification.get()];
            if (active == known)
                continue;
            known = active;
            printHeadlessLine(fmt::format("notification {} {}: {}", labelOf(notification), active ? "shown" : "hidden",
                                  notification->getText().toStdString()));
            if (active && question && notification == question && ! answer.empty())
            {
                printHeadlessLine("answering the total recall question: " + answer);
                notification->setResponse(answer == "plugin"   ? foundation::Notification::UsePluginState
                                          : answer == "device" ? foundation::Notification::UseDeviceState
                                                               : foundation::Notification::Cancel);
            }
        }
    }

private:
    std::string labelOf(const std::shared_ptr<foundation::Notification>& notification) const
    {
        const auto& standing = processor.getStandingNotifications();
        for (size_t i = 0; i < standing.size(); ++i)
            if (standing[i] == notification)
                return std::to_string(i + 1);
        if (question && notification == question)
            return "question";
        const auto* synth = dynamic_cast<const SynthAudioProcessor*>(&processor);
        if (synth != nullptr && notification == synth->getTotalRecallStatus())
            return "status";
        return "other";
    }

    // A synthesizer model's total recall question; none for other models.
    static std::shared_ptr<foundation::Notification> questionOf(CommonAudioProcessor& processor)
    {
        const auto* synth = dynamic_cast<const SynthAudioProcessor*>(&processor);
        return synth != nullptr ? synth->getTotalRecallQuestion() : nullptr;
    }

    CommonAudioProcessor& processor;
    const std::shared_ptr<foundation::Notification> question;
    const std::string answer;
    std::map<const foundation::Notification*, bool> shown;
};

bool restoreState(CommonAudioProcessor& processor, const std::string& path, const char* programName)
{
    juce::MemoryBlock block;
    if (! juce::File(juce::String(path)).loadFileAsData(block) || block.isEmpty())
    {
        std::fprintf(stderr, "%s: cannot read the state file %s\n", programName, path.c_str());
        return false;
    }
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    printHeadlessLine(fmt::format("state restored from {} ({} bytes)", path, block.getSize()));
    return true;
}

bool saveState(CommonAudioProcessor& processor, const std::string& path, const char* programName)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    if (! juce::File(juce::String(path)).replaceWithData(block.getData(), block.getSize()))
    {
        std::fprintf(stderr, "%s: cannot write the state file %s\n", programName, path.c_str());
        return false;
    }
    printHeadlessLine(fmt::format("state saved to {} ({} bytes)", path, block.getSize()));
    return true;
}


void reportCounts(const HeadlessCounts& listener, const RemoteDeviceClient& client, uint64_t readsPosted)
{
    const auto text = fmt::format("unit {:x}, opened {} closed {}, audio cycles {}, async frames {} ({} bytes), "
                                  "records requested {}, buffer size {}, latency {}, audio period {:.3f} ms",
                                  client.getWantedDeviceUid(), listener.opened.load(), listener.closed.load(),
                                  listener.audioCycles.load(), listener.asyncFrames.load(),
                                  listener.asyncBytes.load(), readsPosted, client.getBufferSize(),
                                  client.getLatencySamples(), client.getAudioPeriodSeconds() * 1000.0);
    foundation::getGlobalLogger()->info("headless editor: {}", text);
    std::printf("counts: %s\n", text.c_str());
    std::fflush(stdout);
}
} // namespace

std::shared_ptr<PluginState> makeSynthHeadlessState(const std::set<int>& productTypes)
{
    auto state = std::make_shared<SynthPluginState>(productTypes);
    for (int input = 0; input < SynthPluginState::kNumAudioInputs; ++input)
        state->setAudioInputRouting(input, input);
    return state;
}

int runHeadlessEditor(int argc, char** argv, HeadlessModel& model)
{
    const char* const programName = model.getProgramName();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const auto& argument : arguments)
        if (argument == "--help" || argument == "-h")
        {
            printUsage(model);
            return 0;
        }
    std::string error;
    const auto options = parseOptions(arguments, model, error);
    if (! options)
    {
        std::fprintf(stderr, "%s: %s\n", programName, error.c_str());
        return 2;
    }

    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    const juce::ScopedJuceInitialiser_GUI messageThread;
    int result = 0;
    {
        auto preferences = std::make_shared<foundation::GlobalPreferences>(true, true);
        foundation::initialiseLogger(foundation::makeLogSettings(*preferences),
                                     (std::string(programName) + ".log").c_str());
        auto logger = foundation::getGlobalLogger();

        const auto productTypes = model.getProductTypes();
        auto pluginState = model.createPluginState(productTypes);
        if (options->uid)
        {
            // In place of a saved selection: this unit and no other.
            pluginState->setBoolProperty(foundation::ids::AutoSelectDeviceEnabled, false);
            pluginState->setInt64Property(foundation::ids::SelectedDeviceUID, static_cast<juce::int64>(*options->uid));
            logger->info("headless editor: taking unit {:x}", *options->uid);
        }

        CommonAudioProcessor::Config config;
        // As the VST3 build loads it.
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        auto ownedClient = createRemoteDeviceClient(productTypes, pluginState, preferences, masterPort(),
                                                    model.getProtocolVersion());
        RemoteDeviceClient& client = *ownedClient;
        logger->info("headless editor: client name {}", client.getClientName());
        // What the processor counts; it outlives the processor.
        HeadlessCounts counts;
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        HeadlessProcessorSetup setup{std::move(config), pluginState, preferences,
                                     makeProcessorDeviceLink(std::move(ownedClient)), options->parameters};
        auto processor = model.createProcessor(std::move(setup), counts);
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        if (! options->statePath.empty() && ! restoreState(*processor, options->statePath, programName))
            result = 1;
        // Created as a host creates it, and never shown.
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditorIfNeeded());
        std::unique_ptr<ProbeRun> probe;
        if (options->probe)
            probe = std::make_unique<ProbeRun>(*processor, options->probeEdits);
        NotificationPrinter printer(*processor, options->totalRecallAnswer);
        model.start(pluginState);
        std::unique_ptr<HostThread> host;
        if (options->host)
        {
            host = std::make_unique<HostThread>(*processor, counts, *options->host, programName);
            host->start();
            logger->info("headless editor: host at {} Hz, {} frames", options->host->rate, options->host->block);
        }

        using Clock = std::chrono::steady_clock;
        const auto reportInterval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options->reportSeconds));
        const auto begin = Clock::now();
        auto nextReport = begin + reportInterval;
        // The run's own work (reports, probes, the printer, the model's) goes
        // on a timer of the message loop, which otherwise sleeps until a
        // message comes: a loop run in slices would poll every millisecond
        // while idle.
        foundation::HookableTimer poll({}, [&] {
            const auto now = Clock::now();
            if (stopRequested != 0
                || (options->seconds && now - begin >= std::chrono::duration<double>(*options->seconds)))
            {
                poll.stop();
                juce::MessageManager::getInstance()->stopDispatchLoop();
                return;
            }
            if (now >= nextReport)
            {
                reportCounts(counts, client, model.getRecordsRequested());
                nextReport = now + reportInterval;
            }
            if (probe != nullptr && counts.opened.load() > 0)
                probe->makeEdits();
            printer.poll();
            model.poll();
        });
        if (result == 0)
        {
            poll.start(kPollIntervalMs);
            juce::MessageManager::getInstance()->runDispatchLoop();
            poll.stop();
        }

        logger->info("headless editor: stopping");
        // The host goes before the processor it calls.
        host.reset();
        model.stop();
        if (! options->saveStatePath.empty() && ! saveState(*processor, options->saveStatePath, programName))
            result = 1;
        processor->getDeviceLink().shutdown();
        reportCounts(counts, client, model.getRecordsRequested());
        if (probe != nullptr)
            probe->stop();
        editor.reset();
        // The worker stops with the processor.
        processor.reset();
        probe.reset();
        pluginState.reset();
        preferences.reset();
    }
    foundation::shutdownLogger();
    return result;
}
} // namespace linqora::editor_core
