// linqora-headless-editor: an editor without a window. It builds the engine
// link of the Pembrak build, finds a unit through the engine (the first free
// one, or the one whose UID is given on the command line), opens it and
// counts the audio cycles and the asynchronous data it receives, until it is
// sent SIGINT or SIGTERM or its --seconds limit passes. Its asynchronous data
// goes through the editor's own worker: on every open it reads the unit's
// listings and settings records the way the editor's update jobs do, prints
// each record (size and byte sum of its stored form) and every parameter
// notification, and sends the parameters given with --send-parameter. The
// counts go to the log and, one line each, to standard output.
//
// All of it runs through the processor a host would load (the VST3 build's
// wrapper type, with a stand-in for the Pembrak model). With --host RATE/BLOCK
// a host thread drives that processor's audio callback, paced at the host's
// rate, with a play head at 120 BPM playing, and reports what it hears on
// "Main" once a second: level, zero crossings, the blocks either stream was
// not ready for, how late the host thread woke, the longest time between two
// engine cycles and from a cycle's stamp to the editor's audio thread taking
// it, and for a sine its seams (see SineSeamTracker). --host-dump
// keeps what Main returned for a closer look.
//
// The processor's editor is created (and never shown) for the whole run, so
// that the data-object update timer polls its listeners. With --probe the
// probe settings object runs on the processor's worker, its level as a host
// parameter of the processor; its listener's calls and what the host sees of
// the parameter are printed, and --probe-edit makes a widget's edits once a
// unit is open.

#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/testing/ProbeSettings.h"
#include "editor/core/testing/SineSeamTracker.h"
#include "editor/core/testing/StandInPembrak.h"
#if defined(LINQORA_HEADLESS_PEMBRAK)
#include "editor/core/processor/MachineParameter.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "editor/components/header/TotalRecallComponent.h"
#include "models/pembrak/editor/panels/TrackRelations.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/editor/track/TrackTab.h"
#include "models/pembrak/editor/machines/MachinePanel.h"
#include "models/pembrak/editor/track/SynthPanel.h"
#include "models/pembrak/editor/tabs/FxTab.h"
#include "models/pembrak/editor/tabs/ProcessingTab.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#endif
#include "editor/core/SynthPluginState.h"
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
#include <utility>
#include <vector>

namespace linqora::editor_core
{
namespace ids = linqora::foundation::ids;

namespace
{
// The product types the Pembrak build opens.
const std::set<int> kPembrakProductTypes{33};
constexpr double kDefaultReportSeconds = 5.0;
constexpr int kPollIntervalMs = 20;

void printLine(const std::string& line)
{
    foundation::getGlobalLogger()->info("headless editor: {}", line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

using testing::ParameterToSend;

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// The processor this build hosts: the Pembrak's own (linqora-headless-pembrak)
// or the stand-in (linqora-headless-editor).
#if defined(LINQORA_HEADLESS_PEMBRAK)
using HostedProcessor = pembrak::WembelAudioProcessor;
constexpr const char* kProgramName = "linqora-headless-pembrak";
#else
using HostedProcessor = testing::StandInPembrakProcessor;
constexpr const char* kProgramName = "linqora-headless-editor";
#endif

// The hosted processor, counting what the engine delivers. Until
// a host runs its callback nothing goes to the unit: its channels are cleared
// first, the processor then writes those its sidechains feed.
class CountingProcessor : public HostedProcessor
{
public:
    using HostedProcessor::HostedProcessor;

    void deviceOpened() override
    {
        ++opened;
        HostedProcessor::deviceOpened();
    }
    void deviceClosed() override
    {
        ++closed;
        HostedProcessor::deviceClosed();
    }
    void deviceCharacteristicsChanged() override
    {
        ++characteristicsChanges;
        HostedProcessor::deviceCharacteristicsChanged();
        if (const auto* owner = getDeviceLink().getRemoteDeviceClient())
        {
            const auto text = fmt::format("buffer size {}, latency {}, audio period {:.3f} ms", owner->getBufferSize(),
                                          owner->getLatencySamples(), owner->getAudioPeriodSeconds() * 1000.0);
            foundation::getGlobalLogger()->info("headless editor: characteristics changed: {}", text);
            std::printf("characteristics: %s\n", text.c_str());
            std::fflush(stdout);
        }
    }

    void processDeviceAudio(float* const* inputs, int numInputs, float* const* outputs, int numOutputs, int frames,
                            double timeStamp) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            std::memset(outputs[channel], 0, sizeof(float) * static_cast<size_t>(frames));
        // The engine stamps a cycle just before it hands the block over.
        raiseTo(longestHandOverMs, juce::Time::getMillisecondCounterHiRes() - timeStamp);
        HostedProcessor::processDeviceAudio(inputs, numInputs, outputs, numOutputs, frames, timeStamp);
        ++audioCycles;
        // What the unit was given: a cycle whose host-to-unit pull was not
        // ready sent it silence.
        if (! getOutputStream().isOutputValid())
            unitNotReady.fetch_add(1, std::memory_order_relaxed);
        if (lastTimeStamp > 0.0)
            raiseTo(longestCycleGapMs, timeStamp - lastTimeStamp);
        lastTimeStamp = timeStamp;
    }

    static void raiseTo(std::atomic<double>& maximum, double value)
    {
        double seen = maximum.load(std::memory_order_relaxed);
        while (value > seen && ! maximum.compare_exchange_weak(seen, value, std::memory_order_relaxed))
        {
        }
    }

    bool asyncDataReceived(const uint8_t* data, int length) override
    {
        ++asyncFrames;
        asyncBytes += static_cast<uint64_t>(length);
        return HostedProcessor::asyncDataReceived(data, length);
    }

    std::atomic<uint64_t> audioCycles{0};
    std::atomic<uint64_t> asyncFrames{0};
    std::atomic<uint64_t> asyncBytes{0};
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::atomic<int> characteristicsChanges{0};
    // Shared-memory cycles whose host-to-unit pull was not ready.
    std::atomic<uint32_t> unitNotReady{0};
    // The longest time between two cycles' stamps since the host last took it.
    std::atomic<double> longestCycleGapMs{0.0};
    // The longest time from a cycle's stamp to this thread taking it.
    std::atomic<double> longestHandOverMs{0.0};

private:
    double lastTimeStamp = 0.0;
};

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
    HostThread(CountingProcessor& p, HostSettings s) : processor(p), settings(std::move(s)), playHead(settings.rate)
    {
        if (! settings.dumpPath.empty())
            dump.reserve(static_cast<size_t>(settings.rate) * kDumpSeconds);
    }
    ~HostThread()
    {
        stop();
        if (! settings.dumpPath.empty() && ! writeWav(settings.dumpPath, dump, static_cast<int>(settings.rate)))
            std::fprintf(stderr, "%s: cannot write %s\n", kProgramName, settings.dumpPath.c_str());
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
        bool wasPositive = false;
        int crossings = 0;

        int64_t clickAt = -1;
        int64_t clickDelay = -1;
        uint32_t notReadyBefore = processor.getNotReadyBlocks();
        uint32_t unitNotReadyBefore = processor.unitNotReady.load();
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
                printLine("host: notes sent");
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
            if (sine && ! seams && processor.audioCycles.load() > 0 && processor.getDeviceLink().getBufferSize() > 0)
                seams.emplace(settings.rate, processor.getDeviceLink().getBufferSize());
            sounded = sounded || (seams && blockPeak > 0.45f && processor.getFadeValue() >= 1.0f);
            silentBlocks += blockPeak == 0.0f ? 1 : 0;
            ++blocks;
            samples += settings.block;
            if (samples >= nextReport)
            {
                const uint32_t notReady = processor.getNotReadyBlocks();
                const uint32_t unitNotReady = processor.unitNotReady.load();
                const bool statusReported = notReady != notReadyBefore || unitNotReady != unitNotReadyBefore;
                const auto seamFigures = seams ? seams->take(statusReported) : testing::SineSeamTracker::Figures{};
                printLine(fmt::format("host: second {} blocks {} silent {} main peak {:.4f} fade {:.3f} latency {} "
                                      "not ready {} crossings {} click delay {} unit not ready {} late {:.1f} ms "
                                      "cycle gap {:.1f} ms seams {} silences {} unexplained {}",
                                      ++second, blocks, silentBlocks, peak, processor.getFadeValue(),
                                      processor.getLatencySamples(), notReady - notReadyBefore, crossings, clickDelay,
                                      unitNotReady - unitNotReadyBefore, latestWakeMs,
                                      processor.longestCycleGapMs.exchange(0.0), seamFigures.seams,
                                      seamFigures.silences, seamFigures.unexplained)
                          + fmt::format(" hand-over {:.1f} ms", processor.longestHandOverMs.exchange(0.0)));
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

    CountingProcessor& processor;
    const HostSettings settings;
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
    ProbeRun(SynthAudioProcessor& p, std::vector<ProbeEdit> e)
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
            printLine(fmt::format("probe edit: {} {} {}", edit.id.toString().toStdString(), edit.value,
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
            printLine(fmt::format("probe listener: {} {}", id.toString().toStdString(), value));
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
        printLine(fmt::format("host value: {} {:.4f}", hostIdOf(index), value));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        printLine(fmt::format("host gesture: begin {}", hostIdOf(index)));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        printLine(fmt::format("host gesture: end {}", hostIdOf(index)));
    }

    SynthAudioProcessor& processor;
    testing::ProbeSettings settings;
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
    // --set IDENTIFIER[@TRACK]=VALUE and --dump (linqora-headless-pembrak).
    std::vector<std::string> sets;
    // --set-name TRACK=TEXT: a sound's name as the editor's text field sets it.
    std::vector<std::pair<int, std::string>> names;
    bool dump = false;
    bool totalRecallEnable = false;
    // --total-recall-clock MS, --total-recall-sync, --total-recall-disable.
    std::optional<int64_t> totalRecallClock;
    bool totalRecallSync = false;
    bool totalRecallDisable = false;
    // --layers-click TRACK=BUTTON[,BUTTON...]: clicks on a track's layers page.
    std::optional<std::pair<int, std::vector<int>>> layersClicks;
    // --track-tab TRACK=ACTION[,ACTION...]: clear, load:POSITION, machine:TYPE,
    // turn:CAPTION=VALUE.
    std::optional<std::pair<int, std::vector<std::string>>> trackTabActions;
    // --fx-pages: the effects and analog FX block tabs, the delay's Global Mode clicked.
    bool fxPages = false;
};

void printUsage()
{
    std::printf("Usage: %s [--uid UID] [--seconds N] [--report-seconds N]\n"
                "                              [--send-parameter TYPE:INDEX:KEYA:KEYB:VALUE]... [UID]\n"
                "Opens a Pembrak unit through the engine and counts the audio cycles and the\n"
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
                "Every notification shown or hidden is printed.\n", kProgramName, kDumpSeconds);
#if defined(LINQORA_HEADLESS_PEMBRAK)
    std::printf("  --set IDENTIFIER[@TRACK]=VALUE\n"
                "                      once the open's reads are applied, set that value of the model\n"
                "                      (a sound's with the track index 0..11) through its host\n"
                "                      parameter, as a host does; moves of host parameters are printed\n"
                "  --set-name TRACK=TEXT\n"
                "                      with the --set edits, name the sound of track index TRACK (0..11)\n"
                "                      TEXT as the editor's text field does\n"
                "  --total-recall-enable\n"
                "                      with the --set edits, start a new total recall session filled\n"
                "                      from the unit through the total recall pop-up's ENABLE NOW;\n"
                "                      the pop-up's view is printed whenever it changes\n"
                "  --total-recall-clock MS\n"
                "                      the pop-up's clock (milliseconds since 1970), which makes the id\n"
                "  --total-recall-sync once the pop-up shows the session active, press SYNC NOW\n"
                "  --total-recall-disable\n"
                "                      once the session's image is stored (again, after SYNC NOW), press\n"
                "                      DISABLE\n"
                "  --dump              once the open's reads are applied, print every value of the model,\n"
                "                      and all of them again whenever one has changed\n"
                "  --layers-click TRACK=BUTTON[,BUTTON...]\n"
                "                      with the --set edits, click those buttons (0..12) of the layers page\n"
                "                      of track index TRACK (0..12); the page's disabled buttons are printed\n"
                "                      whenever they change\n"
                "  --track-tab TRACK=ACTION[,ACTION...]\n"
                "                      with the --set edits, on the track tab of track index TRACK (0..11):\n"
                "                      clear (the sound name row's Clear), load:POSITION (a library sound\n"
                "                      from the Load menu), machine:TYPE (the machine selector),\n"
                "                      turn:CAPTION=VALUE (the shown machine panel's control of that\n"
                "                      caption turned to VALUE); the tab's sound name and machine are\n"
                "                      printed whenever they change\n"
                "  --fx-pages          with the --set edits, open the effects and the analog FX block\n"
                "                      tabs and click the delay's Global Mode toggle; the eight Global\n"
                "                      Mode toggles are printed whenever they change\n");
#endif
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

std::optional<uint32_t> parseNumber(const std::string& text, uint32_t maximum)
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

std::optional<ParameterToSend> parseParameter(const std::string& text)
{
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = text.find(':', from)) != std::string::npos; from = at + 1)
        fields.push_back(text.substr(from, at - from));
    fields.push_back(text.substr(from));
    if (fields.size() != 5)
        return std::nullopt;
    const auto type = parseNumber(fields[0], 0xFF);
    const auto index = parseNumber(fields[1], 0xFFFF);
    const auto keyA = parseNumber(fields[2], 0xFFFF);
    const auto keyB = parseNumber(fields[3], 0xFFFF);
    const auto value = parseNumber(fields[4], 0xFFFF);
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
    const auto magnitude = parseNumber(negative ? number.substr(1) : number, 65535);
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
    const auto rate = parseNumber(text.substr(0, slash), 192000);
    const auto block = parseNumber(text.substr(slash + 1), 1024);
    if (! rate || ! block || *rate < 11025 || *block < 1)
        return std::nullopt;
    HostSettings settings;
    settings.rate = static_cast<double>(*rate);
    settings.block = static_cast<int>(*block);
    return settings;
}

// Empty with `error` set when the command line is not understood.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    std::string hostSignal = "none";
    bool hostNotes = false;
    int channel16Note = -1;
    std::string hostDump;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (argument == "--seconds" || argument == "--report-seconds" || argument == "--uid"
            || argument == "--send-parameter" || argument == "--host" || argument == "--host-signal"
            || argument == "--probe-edit" || argument == "--state" || argument == "--save-state"
            || argument == "--total-recall-answer" || argument == "--host-dump" || argument == "--set"
            || argument == "--set-name" || argument == "--host-channel16-note" || argument == "--total-recall-clock"
            || argument == "--layers-click" || argument == "--track-tab")
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const auto& value = arguments[++i];
            if (argument == "--set")
            {
#if defined(LINQORA_HEADLESS_PEMBRAK)
                if (value.find('=') == std::string::npos)
                {
                    error = "--set needs IDENTIFIER[@TRACK]=VALUE, not \"" + value + "\"";
                    return std::nullopt;
                }
                options.sets.push_back(value);
                continue;
#else
                error = "--set needs the Pembrak's own processor (linqora-headless-pembrak)";
                return std::nullopt;
#endif
            }
            if (argument == "--set-name")
            {
#if defined(LINQORA_HEADLESS_PEMBRAK)
                const auto equals = value.find('=');
                const auto track = equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 11);
                if (! track)
                {
                    error = "--set-name needs TRACK=TEXT (track index 0..11), not \"" + value + "\"";
                    return std::nullopt;
                }
                options.names.emplace_back(static_cast<int>(*track), value.substr(equals + 1));
                continue;
#else
                error = "--set-name needs the Pembrak's own processor (linqora-headless-pembrak)";
                return std::nullopt;
#endif
            }
            if (argument == "--layers-click")
            {
#if defined(LINQORA_HEADLESS_PEMBRAK)
                const auto equals = value.find('=');
                const auto track = equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 12);
                std::vector<int> buttons;
                bool valid = track.has_value() && equals + 1 < value.size();
                for (size_t start = equals + 1; valid && start <= value.size();)
                {
                    const size_t comma = std::min(value.find(',', start), value.size());
                    const auto button = parseNumber(value.substr(start, comma - start), 12);
                    valid = button.has_value();
                    if (valid)
                        buttons.push_back(static_cast<int>(*button));
                    start = comma + 1;
                }
                if (! valid)
                {
                    error = "--layers-click needs TRACK=BUTTON[,BUTTON...] (each 0..12), not \"" + value + "\"";
                    return std::nullopt;
                }
                options.layersClicks = std::make_pair(static_cast<int>(*track), std::move(buttons));
                continue;
#else
                error = "--layers-click needs the Pembrak's own processor (linqora-headless-pembrak)";
                return std::nullopt;
#endif
            }
            if (argument == "--track-tab")
            {
#if defined(LINQORA_HEADLESS_PEMBRAK)
                const auto equals = value.find('=');
                const auto track =
                    equals == std::string::npos ? std::nullopt : parseNumber(value.substr(0, equals), 11);
                std::vector<std::string> actions;
                bool valid = track.has_value() && equals + 1 < value.size();
                for (size_t start = equals + 1; valid && start <= value.size();)
                {
                    const size_t comma = std::min(value.find(',', start), value.size());
                    const auto action = value.substr(start, comma - start);
                    const auto colon = action.find(':');
                    const auto verb = action.substr(0, colon);
                    valid = (verb == "clear" && colon == std::string::npos)
                            || (verb == "load" && colon != std::string::npos
                                && parseNumber(action.substr(colon + 1), 4095).has_value())
                            || (verb == "machine" && colon != std::string::npos
                                && parseNumber(action.substr(colon + 1), 44).has_value())
                            || (verb == "turn" && colon != std::string::npos
                                && action.find('=', colon) != std::string::npos
                                && parseNumber(action.substr(action.find('=', colon) + 1), 0xFFFF).has_value());
                    if (valid)
                        actions.push_back(action);
                    start = comma + 1;
                }
                if (! valid)
                {
                    error = "--track-tab needs TRACK=ACTION[,ACTION...] (clear, load:0..4095, machine:0..44, turn:CAPTION=VALUE), not \""
                            + value + "\"";
                    return std::nullopt;
                }
                options.trackTabActions = std::make_pair(static_cast<int>(*track), std::move(actions));
                continue;
#else
                error = "--track-tab needs the Pembrak's own processor (linqora-headless-pembrak)";
                return std::nullopt;
#endif
            }
            if (argument == "--total-recall-clock")
            {
#if defined(LINQORA_HEADLESS_PEMBRAK)
                char* end = nullptr;
                const long long ms = std::strtoll(value.c_str(), &end, 10);
                if (value.empty() || end == nullptr || *end != '\0' || ms < 0)
                {
                    error = "--total-recall-clock needs milliseconds since 1970, not \"" + value + "\"";
                    return std::nullopt;
                }
                options.totalRecallClock = ms;
                continue;
#else
                error = "--total-recall-clock needs the Pembrak's own processor (linqora-headless-pembrak)";
                return std::nullopt;
#endif
            }
            if (argument == "--host-channel16-note")
            {
                const auto note = parseNumber(value, 127);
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
        if (argument == "--total-recall-sync" || argument == "--total-recall-disable")
        {
#if defined(LINQORA_HEADLESS_PEMBRAK)
            (argument == "--total-recall-sync" ? options.totalRecallSync : options.totalRecallDisable) = true;
            options.totalRecallEnable = true;
            continue;
#else
            error = argument + " needs the Pembrak's own processor (linqora-headless-pembrak)";
            return std::nullopt;
#endif
        }
        if (argument == "--total-recall-enable")
        {
#if defined(LINQORA_HEADLESS_PEMBRAK)
            options.totalRecallEnable = true;
            continue;
#else
            error = "--total-recall-enable needs the Pembrak's own processor (linqora-headless-pembrak)";
            return std::nullopt;
#endif
        }
        if (argument == "--fx-pages")
        {
#if defined(LINQORA_HEADLESS_PEMBRAK)
            options.fxPages = true;
            continue;
#else
            error = "--fx-pages needs the Pembrak's own processor (linqora-headless-pembrak)";
            return std::nullopt;
#endif
        }
        if (argument == "--dump")
        {
#if defined(LINQORA_HEADLESS_PEMBRAK)
            options.dump = true;
            continue;
#else
            error = "--dump needs the Pembrak's own processor (linqora-headless-pembrak)";
            return std::nullopt;
#endif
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
        options.host->dumpPath = hostDump;
    }
    else if (hostSignal != "none" || hostNotes || channel16Note >= 0 || ! hostDump.empty())
    {
        error = "--host-signal, --host-notes, --host-channel16-note and --host-dump need --host";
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
    NotificationPrinter(CountingProcessor& processor, std::string answer) : processor(processor), answer(std::move(answer)) {}

    void poll()
    {
        // The question leaves the queue at the poll after it is withdrawn:
        // watched on its own so that its hiding is seen.
        auto all = processor.getNotificationManager().getNotifications();
        if (std::find(all.begin(), all.end(), processor.getTotalRecallQuestion()) == all.end())
            all.push_back(processor.getTotalRecallQuestion());
        for (const auto& notification : all)
        {
            const bool active = notification->isActive();
            auto& known = shown[notification.get()];
            if (active == known)
                continue;
            known = active;
            printLine(fmt::format("notification {} {}: {}", labelOf(notification), active ? "shown" : "hidden",
                                  notification->getText().toStdString()));
            if (active && notification == processor.getTotalRecallQuestion() && ! answer.empty())
            {
                printLine("answering the total recall question: " + answer);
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
        if (notification == processor.getTotalRecallQuestion())
            return "question";
        if (notification == processor.getTotalRecallStatus())
            return "status";
        return "other";
    }

    CountingProcessor& processor;
    const std::string answer;
    std::map<const foundation::Notification*, bool> shown;
};

bool restoreState(CountingProcessor& processor, const std::string& path)
{
    juce::MemoryBlock block;
    if (! juce::File(juce::String(path)).loadFileAsData(block) || block.isEmpty())
    {
        std::fprintf(stderr, "%s: cannot read the state file %s\n", kProgramName, path.c_str());
        return false;
    }
    processor.setStateInformation(block.getData(), static_cast<int>(block.getSize()));
    printLine(fmt::format("state restored from {} ({} bytes)", path, block.getSize()));
    return true;
}

bool saveState(CountingProcessor& processor, const std::string& path)
{
    juce::MemoryBlock block;
    processor.getStateInformation(block);
    if (! juce::File(juce::String(path)).replaceWithData(block.getData(), block.getSize()))
    {
        std::fprintf(stderr, "%s: cannot write the state file %s\n", kProgramName, path.c_str());
        return false;
    }
    printLine(fmt::format("state saved to {} ({} bytes)", path, block.getSize()));
    return true;
}

#if defined(LINQORA_HEADLESS_PEMBRAK)
// What the Pembrak's processor adds to the run: once the open's reads have
// all been applied ("full read: done", the job pool empty again after the
// open), the --set edits go in through their host parameters as a host sets
// them ("set: Sound_FilterFrequency@2 12345 through 60@2"), once the unit's
// values of the read are out of their echo suppression; every move of a
// host parameter the model makes is printed ("host parameter: 60@2 0.3797").
struct TotalRecallSteps
{
    bool enable = false;
    bool sync = false;
    bool disable = false;
    std::optional<int64_t> clock;
};

class PembrakRun : private juce::AudioProcessorListener, private foundation::SafeChangeListener
{
public:
    PembrakRun(CountingProcessor& p, std::shared_ptr<SynthPluginState> st, std::vector<std::string> s,
               std::vector<std::pair<int, std::string>> n, bool d, TotalRecallSteps steps)
        : processor(p), state(std::move(st)), sets(std::move(s)), names(std::move(n)), dump(d),
          totalRecall(steps)
    {
        processor.addListener(this);
        if (state)
            state->addChangeListener(this);
    }
    ~PembrakRun() override
    {
        totalRecallView.reset();
        layersPage.reset();
        trackTab.reset();
        fxTab.reset();
        processingTab.reset();
        if (state)
            state->removeChangeListener(this);
        processor.removeListener(this);
    }

    // Message thread.
    void poll()
    {
        if (processor.opened.load() == 0)
            return;
        followTotalRecall();
        followLayersPage();
        followTrackTab();
        followFxPages();
        // Printed again whenever a value has changed since (a change on the
        // unit, an edit): a test sees what the model holds after a later job.
        if (readDone && dump)
            if (auto lines = modelLines(); lines != dumped)
                printDump(std::move(lines));
        if (setsMade)
            return;
        if (! readDone)
        {
            if (processor.getJobCount() > 0)
            {
                sawJobs = true;
                return;
            }
            if (! sawJobs)
                return;
            readDone = true;
            readDoneAt = std::chrono::steady_clock::now();
            printLine("full read: done");
            if (dump)
                printDump(modelLines());
        }
        // A host's value within the echo suppression of the unit's values
        // that the read just set would be taken for the host's echo.
        if (std::chrono::steady_clock::now() - readDoneAt < kSetDelay)
            return;
        setsMade = true;
        for (const auto& set : sets)
            applySet(set);
        for (const auto& [track, text] : names)
            applyName(track, text);
        if (totalRecall.enable)
            startTotalRecallSession();
        if (layersClicks)
            clickLayersPage();
        if (trackTabActions)
            useTrackTab();
        if (fxPages)
            clickFxPages();
    }

    std::optional<std::pair<int, std::vector<int>>> layersClicks;
    std::optional<std::pair<int, std::vector<std::string>>> trackTabActions;
    bool fxPages = false;

private:
    // As a user on the effects tab: the delay's Global Mode writes the mask.
    void clickFxPages()
    {
        auto& fx = processor.getWembelInterface().getKit().getFx();
        fxTab = std::make_unique<pembrak::FxTab>(processor);
        fxTab->setSize(1280, 640);
        processingTab = std::make_unique<pembrak::ProcessingTab>(processor, fx);
        processingTab->setSize(1200, 500);
        // The toggles show the stored mask before the click, as the editor's
        // next update would.
        processor.getMachineDataUpdateTimer().timerCallback();
        followFxPages();
        auto& delay = fxTab->delayGlobalButton;
        delay.setToggleState(! delay.getToggleState(), juce::sendNotificationSync);
        int mask = -1;
        processor.getWembelInterface().getSettings().getValue("Settings_GlobalModeMask", mask);
        printLine(fmt::format("fx pages: delay clicked mask {}", mask));
    }

    void followFxPages()
    {
        if (! fxTab || ! processingTab)
            return;
        const auto states = [](std::initializer_list<juce::Button*> buttons) {
            std::string text;
            for (auto* button : buttons)
                text += button->getToggleState() ? '1' : '0';
            return text;
        };
        const auto shown = "effects " + states({&fxTab->mixerGlobalButton, &fxTab->externalInputGlobalButton,
                                                &fxTab->delayGlobalButton, &fxTab->reverbGlobalButton})
                           + " processing "
                           + states({&processingTab->driveGlobalButton, &processingTab->filterGlobalButton,
                                     &processingTab->ampGlobalButton, &processingTab->lfoGlobalButton});
        if (shown != fxPagesShown)
            printLine("fx pages: " + shown);
        fxPagesShown = shown;
    }

    std::unique_ptr<pembrak::FxTab> fxTab;
    std::unique_ptr<pembrak::ProcessingTab> processingTab;
    std::string fxPagesShown;

    // As a user on the track's layers page: each click writes the mask.
    void clickLayersPage()
    {
        const int track = layersClicks->first;
        layersPage = pembrak::makeTrackLayersPage(track, processor).second;
        auto& group = layersPage->group;
        for (const int index : layersClicks->second)
        {
            auto& button = group.getButton(index);
            button.setToggleState(! button.getToggleState(), juce::dontSendNotification);
            group.buttonClicked(&button);
            int mask = -1;
            processor.getWembelInterface().getKit().getValue(pembrak::getLayerMaskIdentifier(static_cast<unsigned>(track)), mask);
            printLine(fmt::format("layers: track {} clicked {} mask 0x{:04X}", track, index, mask));
        }
        followLayersPage();
    }

    void followLayersPage()
    {
        if (! layersPage)
            return;
        auto& group = layersPage->group;
        std::string disabled;
        for (int i = 0; i < group.getNumButtons(); ++i)
            if (! group.getButton(i).isEnabled())
                disabled += (disabled.empty() ? "" : ",") + std::to_string(i);
        if (disabled != layersDisabled)
            printLine(fmt::format("layers: track {} disabled {}", layersClicks->first, disabled));
        layersDisabled = disabled;
    }

    std::unique_ptr<pembrak::TrackRelationsSetupPanel> layersPage;
    std::string layersDisabled;

    // Answers the Load menu with one library position, as a user's choice.
    struct ChoosingRunner : pembrak::MenuRunner
    {
        void show(juce::PopupMenu, std::function<void(int)> done) override { done(choice); }
        int choice = 0;
    };

    // As a user on the track's tab: each action goes through its control.
    void useTrackTab()
    {
        const int track = trackTabActions->first;
        auto& sound = processor.getWembelInterface().getKit().getSound(track);
        trackTab = std::make_unique<pembrak::TrackTab>(processor, track, sound);
        trackTab->setSize(1206, 500);
        auto* namePanel = dynamic_cast<pembrak::SoundNamePanel*>(trackTab->soundSettingsTabs.pages.front().get());
        // The page shows what the model holds before the first action, as
        // the editor's next update would.
        processor.getMachineDataUpdateTimer().timerCallback();
        followTrackTab();
        for (const auto& action : trackTabActions->second)
        {
            const auto colon = action.find(':');
            const auto verb = action.substr(0, colon);
            if (verb == "turn")
            {
                // turn:CAPTION=VALUE: the shown machine panel's control of that caption, turned to that value.
                const auto equals = action.find('=', colon);
                turnMachineControl(action.substr(colon + 1, equals - colon - 1), std::stoi(action.substr(equals + 1)));
                printLine(fmt::format("track tab: track {} {}", track, action));
                continue;
            }
            const int number = colon == std::string::npos ? 0 : std::stoi(action.substr(colon + 1));
            if (verb == "clear" && namePanel != nullptr)
                namePanel->buttonClicked(&namePanel->clearButton);
            else if (verb == "load" && namePanel != nullptr)
            {
                ChoosingRunner runner;
                runner.choice = number + 1;
                pembrak::ScopedMenuRunner scoped(runner);
                namePanel->buttonClicked(&namePanel->loadButton);
            }
            else if (verb == "machine")
                trackTab->machineSelector.setSelectedId(number + 1, juce::sendNotificationSync);
            printLine(fmt::format("track tab: track {} {}", track, action));
        }
        followTrackTab();
    }

    void turnMachineControl(const std::string& caption, int value)
    {
        auto* synth = trackTab->getSynthPanel();
        auto* panel = synth != nullptr ? dynamic_cast<pembrak::MachinePanel*>(synth->getPanel(synth->getCurrentMachine()))
                                       : nullptr;
        if (panel == nullptr)
            return;
        const auto& columns = panel->getTable().columns;
        for (size_t column = 0; column < columns.size(); ++column)
            if (columns[column].caption != nullptr && caption == columns[column].caption)
                if (auto* control = panel->getControl(column))
                    control->setValue(value, juce::sendNotificationSync);
    }

    void followTrackTab()
    {
        if (! trackTab)
            return;
        const int track = trackTabActions->first;
        auto* namePanel = dynamic_cast<pembrak::SoundNamePanel*>(trackTab->soundSettingsTabs.pages.front().get());
        const auto name = namePanel != nullptr ? namePanel->nameEditor.getText().toStdString() : std::string();
        if (name != trackTabName)
            printLine(fmt::format("track tab: track {} name {}", track, name));
        trackTabName = name;
        const auto machine = trackTab->machineSelector.getText().toStdString();
        const int shown = trackTab->getSynthPanel() != nullptr ? trackTab->getSynthPanel()->getCurrentMachine() : -1;
        if (machine != trackTabMachine || shown != trackTabPanel)
            printLine(fmt::format("track tab: track {} machine {} panel {}", track, machine, shown));
        trackTabMachine = machine;
        trackTabPanel = shown;
    }

    std::unique_ptr<pembrak::TrackTab> trackTab;
    std::string trackTabName;
    std::string trackTabMachine;
    int trackTabPanel = -2;

    void applySet(const std::string& text)
    {
        const auto equals = text.find('=');
        std::string name = text.substr(0, equals);
        int track = -1;
        if (const auto at = name.find('@'); at != std::string::npos)
        {
            track = std::atoi(name.c_str() + at + 1);
            name.resize(at);
        }
        const int value = std::atoi(text.c_str() + equals + 1);
        auto& wembel = processor.getWembelInterface();
        const juce::Identifier id(name);
        MachineDataObject* object = nullptr;
        if (name.rfind("Sound_", 0) == 0)
            object = &wembel.getKit().getSound(std::clamp(track, 0, 11));
        else if (name.rfind("Settings_", 0) == 0)
            object = &wembel.getSettings();
        else if (name.rfind("FX_", 0) == 0)
            object = &wembel.getKit().getFx();
        else
            object = &wembel.getKit();
        int minimum = 0;
        int maximum = 0;
        if (! object->getRange(id, minimum, maximum) || maximum <= minimum)
        {
            printLine(fmt::format("set: {} refused: no such value", text));
            return;
        }
        const auto hostId = MachineParameter::makeHostId(*object, id, std::max(track, 0));
        for (auto* parameter : processor.getParameters())
            if (auto* machine = dynamic_cast<MachineParameter*>(parameter);
                machine != nullptr && machine->getIdentifier() == id && machine->getParameterID() == hostId)
            {
                const float normalised = static_cast<float>(value - minimum) / static_cast<float>(maximum - minimum);
                machine->setValue(std::clamp(normalised, 0.0f, 1.0f));
                printLine(fmt::format("set: {}{} {} through {}", name, track >= 0 ? "@" + std::to_string(track) : "",
                                      value, hostId.toStdString()));
                return;
            }
        printLine(fmt::format("set: {} refused: no host parameter {}", text, hostId.toStdString()));
    }

    // A new session whose image comes from the unit, started as the user
    // does: the total recall pop-up's ENABLE NOW.
    void startTotalRecallSession()
    {
        if (! processor.getTotalRecallManager() || ! state)
        {
            printLine("total recall enable: refused, no total recall");
            return;
        }
        editor_components::WallClock clock;
        if (totalRecall.clock)
            clock = [ms = *totalRecall.clock] { return ms; };
        totalRecallView = std::make_unique<editor_components::TotalRecallComponent>(processor, std::move(clock));
        totalRecallView->setSize(editor_components::TotalRecallComponent::kWidth,
                                 editor_components::TotalRecallComponent::kHeight);
        printTotalRecallView();
        totalRecallView->syncButton.triggerClick();
        enablePressed = true;
    }

    // The view's lines as a person reads them, printed when they change;
    // then the next step once the view allows it.
    void followTotalRecall()
    {
        if (totalRecallView == nullptr)
            return;
        printTotalRecallView();
        const int id = state->getIntProperty(foundation::ids::TotalRecallSessionId, 0);
        if (enablePressed && ! enableReported && id != 0)
        {
            enableReported = true;
            printLine(fmt::format("total recall enable: id {} (property {})", static_cast<uint32_t>(id), id));
        }
        const bool active = totalRecallView->isSessionActiveInDevice() && state->hasTotalRecallSession();
        if (totalRecall.sync && ! syncPressed && active && totalRecallView->syncButton.isEnabled())
        {
            syncPressed = true;
            imagesBeforeSync = imagesStored;
            printLine("total recall: SYNC NOW");
            totalRecallView->syncButton.triggerClick();
        }
        const bool synced = ! totalRecall.sync || (syncPressed && imagesStored > imagesBeforeSync);
        if (totalRecall.disable && ! disablePressed && active && synced)
        {
            disablePressed = true;
            printLine("total recall: DISABLE");
            totalRecallView->disableButton.triggerClick();
        }
    }

    void printTotalRecallView()
    {
        const auto& view = *totalRecallView;
        const auto line = fmt::format("total recall view: {} {}, lamp {}, \"{}\", \"{}\"",
                                      view.syncButton.getButtonText().toStdString(),
                                      view.syncButton.isEnabled() ? "enabled" : "disabled", view.statusLed.state,
                                      view.statusLabel.getText().toStdString(), view.infoLabel.getText().toStdString());
        if (line != lastView)
            printLine(line);
        lastView = line;
    }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        if (source->getCurrentMessage() != foundation::ids::TotalRecallDataCompressed)
            return;
        juce::MemoryBlock image;
        const bool held = state->getTotalRecallData(image);
        if (held)
            ++imagesStored;
        printLine(fmt::format("total recall image: {} bytes, timestamp {}", held ? image.getSize() : 0,
                              state->getInt64Property(foundation::ids::TotalRecallTimestamp, -1)));
    }

    // As the editor's name field: the sound sends its setup record.
    void applyName(int track, const std::string& text)
    {
        auto& sound = processor.getWembelInterface().getKit().getSound(track);
        if (! sound.setValueFromGui2(juce::Identifier("Sound_Name"), juce::String(text)))
        {
            printLine(fmt::format("set-name: {}={} refused", track, text));
            return;
        }
        juce::String stored;
        sound.getStringValue(juce::Identifier("Sound_Name"), stored);
        printLine(fmt::format("set-name: {} \"{}\"", track, stored.toStdString()));
    }

    // Every value of the model: "dump: Kit_Name SIMULATED KIT",
    // "dump: Sound_FilterFrequency@2 32512" (a sound's with its track index).
    std::vector<std::string> modelLines()
    {
        std::vector<std::string> lines;
        auto printLine = [&lines](std::string line) { lines.push_back(std::move(line)); };
        auto& wembel = processor.getWembelInterface();
        auto dumpObject = [&printLine](const MachineDataObject& object, int track) {
            for (const auto& id : object.getAllParameterIds())
            {
                const std::string name = id.toString().toStdString() + (track >= 0 ? "@" + std::to_string(track) : "");
                int value = 0;
                juce::String text;
                if (object.getValue(id, value))
                    printLine(fmt::format("dump: {} {}", name, value));
                else if (object.getStringValue(id, text))
                    printLine(fmt::format("dump: {} {}", name, text.toStdString()));
            }
        };
        dumpObject(wembel.getKit(), -1);
        for (int track = 0; track < 12; ++track)
            dumpObject(wembel.getKit().getSound(track), track);
        dumpObject(wembel.getKit().getFx(), -1);
        dumpObject(wembel.getSettings(), -1);
        for (const auto& entry : wembel.getSoundPool().getEntries())
            if (entry.occupied)
                printLine(fmt::format("dump: pool {}", entry.name.toStdString()));
        for (const auto& entry : wembel.getSoundLibrary().getEntries())
            if (entry.occupied)
                printLine(fmt::format("dump: library {} {}", entry.position, entry.name.toStdString()));
        printLine("dump: end");
        return lines;
    }

    void printDump(std::vector<std::string> lines)
    {
        for (const auto& line : lines)
            printLine(line);
        dumped = std::move(lines);
    }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        const auto& parameters = processor.getParameters();
        if (index < 0 || index >= parameters.size())
            return;
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*>(parameters[index]))
            printLine(fmt::format("host parameter: {} {:.4f}", withId->getParameterID().toStdString(), value));
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

    static constexpr auto kSetDelay = std::chrono::milliseconds(ParameterGestures::suppressionMs + 500);

    CountingProcessor& processor;
    const std::shared_ptr<SynthPluginState> state;
    std::vector<std::string> sets;
    std::vector<std::pair<int, std::string>> names;
    const bool dump;
    const TotalRecallSteps totalRecall;
    std::unique_ptr<editor_components::TotalRecallComponent> totalRecallView;
    std::string lastView;
    bool enablePressed = false;
    bool enableReported = false;
    bool syncPressed = false;
    bool disablePressed = false;
    int imagesStored = 0;
    int imagesBeforeSync = 0;
    std::vector<std::string> dumped;
    bool sawJobs = false;
    bool readDone = false;
    bool setsMade = false;
    std::chrono::steady_clock::time_point readDoneAt;
};
#endif

void reportCounts(const CountingProcessor& listener, const RemoteDeviceClient& client, uint64_t readsPosted)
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

} // namespace linqora::editor_core

int main(int argc, char** argv)
{
    using namespace linqora::editor_core;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const auto& argument : arguments)
        if (argument == "--help" || argument == "-h")
        {
            printUsage();
            return 0;
        }
    std::string error;
    const auto options = parseOptions(arguments, error);
    if (! options)
    {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return 2;
    }

    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    const juce::ScopedJuceInitialiser_GUI messageThread;
    int result = 0;
    {
        auto preferences = std::make_shared<linqora::foundation::GlobalPreferences>(true, true);
        linqora::foundation::initialiseLogger(linqora::foundation::makeLogSettings(*preferences), (std::string(kProgramName) + ".log").c_str());
        auto logger = linqora::foundation::getGlobalLogger();

        auto pluginState = std::make_shared<SynthPluginState>(kPembrakProductTypes);
        // As a user routes them in the editor: sidechain channel i feeds track
        // i (a restored state brings its own routing).
        for (int input = 0; input < SynthPluginState::kNumAudioInputs; ++input)
            pluginState->setAudioInputRouting(input, input);
        if (options->uid)
        {
            // In place of a saved selection: this unit and no other.
            pluginState->setBoolProperty(linqora::foundation::ids::AutoSelectDeviceEnabled, false);
            pluginState->setInt64Property(linqora::foundation::ids::SelectedDeviceUID, static_cast<juce::int64>(*options->uid));
            logger->info("headless editor: taking unit {:x}", *options->uid);
        }

        CommonAudioProcessor::Config config;
        // As the VST3 build loads it.
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
#if defined(LINQORA_HEADLESS_PEMBRAK)
        // The Pembrak's processor brings its own model; its reads are its jobs'.
        auto readsPosted = [] { return uint64_t{0}; };
#else
        testing::StandInPembrakModel* model = nullptr;
        config.modelFactory = [&model, &options](LqAsyncDataWorker& worker, linqora::editor_link::JobExecutor& jobs) {
            auto owned = std::make_unique<testing::StandInPembrakModel>(worker, jobs, options->parameters, printLine);
            model = owned.get();
            return owned;
        };
        auto readsPosted = [&model] { return model != nullptr ? model->readsPosted() : 0; };
#endif
        auto ownedClient = createRemoteDeviceClient(kPembrakProductTypes, pluginState, preferences, masterPort());
        RemoteDeviceClient& client = *ownedClient;
        logger->info("headless editor: client name {}", client.getClientName());
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        auto processor = std::make_unique<CountingProcessor>(std::move(config), pluginState, preferences,
                                                             makeProcessorDeviceLink(std::move(ownedClient)));
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        auto& listener = *processor;
        if (! options->statePath.empty() && ! restoreState(*processor, options->statePath))
            result = 1;
        // Created as a host creates it, and never shown.
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditorIfNeeded());
        std::unique_ptr<ProbeRun> probe;
        if (options->probe)
            probe = std::make_unique<ProbeRun>(*processor, options->probeEdits);
        NotificationPrinter printer(*processor, options->totalRecallAnswer);
#if defined(LINQORA_HEADLESS_PEMBRAK)
        auto pembrakRun = std::make_unique<PembrakRun>(*processor, pluginState, options->sets, options->names,
                                                       options->dump,
                                                       TotalRecallSteps{options->totalRecallEnable, options->totalRecallSync,
                                                                        options->totalRecallDisable,
                                                                        options->totalRecallClock});
        pembrakRun->layersClicks = options->layersClicks;
        pembrakRun->trackTabActions = options->trackTabActions;
        pembrakRun->fxPages = options->fxPages;
#endif
        std::unique_ptr<HostThread> host;
        if (options->host)
        {
            host = std::make_unique<HostThread>(*processor, *options->host);
            host->start();
            logger->info("headless editor: host at {} Hz, {} frames", options->host->rate, options->host->block);
        }

        using Clock = std::chrono::steady_clock;
        const auto reportInterval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options->reportSeconds));
        const auto begin = Clock::now();
        auto nextReport = begin + reportInterval;
        // The run's own work (reports, probes, the printer) goes on a timer of
        // the message loop, which otherwise sleeps until a message comes: a loop
        // run in slices would poll every millisecond while idle.
        linqora::foundation::HookableTimer poll({}, [&] {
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
                reportCounts(listener, client, readsPosted());
                nextReport = now + reportInterval;
            }
            if (probe != nullptr && listener.opened.load() > 0)
                probe->makeEdits();
            printer.poll();
#if defined(LINQORA_HEADLESS_PEMBRAK)
            pembrakRun->poll();
#endif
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
#if defined(LINQORA_HEADLESS_PEMBRAK)
        pembrakRun.reset();
#endif
        if (! options->saveStatePath.empty() && ! saveState(*processor, options->saveStatePath))
            result = 1;
        processor->getDeviceLink().shutdown();
        reportCounts(listener, client, readsPosted());
        if (probe != nullptr)
            probe->stop();
        editor.reset();
        // The worker stops with the processor.
        processor.reset();
        probe.reset();
        pluginState.reset();
        preferences.reset();
    }
    linqora::foundation::shutdownLogger();
    return result;
}
