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

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/LqAsyncRecords.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/link/ThreadPoolJobExecutor.h"
#include "editor/core/link/VostrelIpcMessages.h"
#include "editor/core/SynthPluginState.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <juce_events/juce_events.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace linqora::editor_core
{
namespace ids = linqora::foundation::ids;

namespace
{
// The product types the Pembrak build opens.
const std::set<int> kPembrakProductTypes{33};
constexpr double kDefaultReportSeconds = 5.0;
constexpr int kDispatchSliceMs = 20;
constexpr int kJobStopTimeoutMs = 5000;
constexpr int kUnitBanks = 8;

void printLine(const std::string& line)
{
    foundation::getGlobalLogger()->info("headless editor: {}", line);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Byte sums (printed modulo 65,536, as the transactions carry them) of the
// records' stored forms: the host-order conversion only reorders the bytes
// of each field, so the sum of the fields' bytes is the sum of what the unit
// stored.
uint32_t sumOf(uint32_t value)
{
    return (value >> 24) + ((value >> 16) & 0xFF) + ((value >> 8) & 0xFF) + (value & 0xFF);
}

template <size_t Entries, uint8_t Type>
uint32_t storedSum(const LqAsyncListing<Entries, Type>& listing)
{
    uint32_t sum = 0;
    for (const auto& entry : listing.entries)
    {
        sum += entry.status + entry.flag + sumOf(entry.position) + sumOf(entry.value);
        for (uint8_t byte : entry.name)
            sum += byte;
    }
    return sum;
}

uint32_t storedSum(const LqAsyncGlobalSampleBankListing& listing)
{
    uint32_t sum = 0;
    for (const auto& entry : listing.entries)
        for (uint8_t byte : entry)
            sum += byte;
    return sum;
}

uint32_t storedSum(const LqAsyncPatternSettingsSetupData& data) { return sumOf(data.patternMuteMask); }

uint32_t storedSum(const std::vector<uint8_t>& bytes)
{
    uint32_t sum = 0;
    for (uint8_t byte : bytes)
        sum += byte;
    return sum;
}

// One parameter to send once a unit is open (--send-parameter).
struct ParameterToSend
{
    uint8_t type = 0;
    uint32_t index = 0;
    uint16_t keyA = 0;
    uint16_t keyB = 0;
    uint16_t value = 0;
};

// The editor's asynchronous data path of one open unit: the worker, the
// update jobs that read the records, and what they print.
class EditorDataPath : public LqAsyncDataWorker::Listener
{
public:
    EditorDataPath(IpcAsyncOutputStream::AsyncInterface& link, std::vector<ParameterToSend> parameters)
        : worker(link), parameters(std::move(parameters))
    {
        worker.addListener(this);
        worker.startThreads();
    }

    ~EditorDataPath() override { stop(); }

    void stop()
    {
        jobs.setAcceptingJobs(false);
        jobs.getThreadPool().removeAllJobs(true, kJobStopTimeoutMs);
        worker.removeListener(this);
        worker.stopThreads();
    }

    bool received(const uint8_t* data, int length) { return worker.getIoProcessor().handleReceivedAsyncData(data, length); }

    // The client's job thread.
    void opened()
    {
        worker.clearPendingRequests();
        postRead<LqAsyncSoundPoolListing>("UpdateSoundPool", 0);
        for (uint32_t bank = 0; bank < kUnitBanks; ++bank)
            postRead<LqAsyncSoundBankListing>("UpdateSoundLibrary", bank);
        postRead<LqAsyncPatternSettingsSetupData>("UpdatePatternSettings", 0);
        postRead<LqAsyncGlobalSampleBankListing>("UpdateGlobalSampleBank", 0);
        postRead<uint32_t>("UpdateTotalRecallSessionId", 0);
        postRead<std::vector<uint8_t>>("UpdateProject", 0);
        for (const auto& p : parameters)
        {
            const bool queued = worker.getIoProcessor().queueTransmission(p.type, p.index, p.keyA, p.keyB, p.value);
            printLine(fmt::format("parameter {}: type {} index {} keyA {} keyB {} value {}",
                                  queued ? "queued" : "refused", p.type, p.index, p.keyA, p.keyB, p.value));
        }
    }

    void closed() { worker.clearPendingRequests(); }

    uint64_t readsPosted() const { return posted.load(); }

    void handleMachineNotification(uint8_t type, uint16_t index, std::shared_ptr<LqAsyncParamData> data) override
    {
        printLine(fmt::format("notification: type {} index {} data index {} paramId {} value {}", type, index,
                              data->index, data->paramId, data->value));
    }

private:
    template <typename T>
    void postRead(const std::string& job, uint32_t index)
    {
        using Traits = ReadResultTraits<T>;
        ReadClient<T> client = [job, index](typename Traits::ClientValue value) {
            if constexpr (std::is_same_v<T, uint32_t>)
                printLine(fmt::format("record: {} type {} index {} size 4 sum {} value {}", job, Traits::kObjectType,
                                      index, sumOf(value) & 0xFFFF, value));
            else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
                printLine(fmt::format("record: {} type {} index {} size {} sum {}", job, Traits::kObjectType, index,
                                      value.size(), storedSum(value) & 0xFFFF));
            else
                printLine(fmt::format("record: {} type {} index {} size {} sum {}", job, Traits::kObjectType, index,
                                      T::kStoredBytes, storedSum(*value) & 0xFFFF));
        };
        auto failed = [job, index] { printLine(fmt::format("record failed: {} index {}", job, index)); };
        if (jobs.addJob(job, [this, index, client, failed](juce::ThreadPoolJob* running) {
                return readFromMachineAndWait<T>(*running, worker, index, {index, 0}, client, failed);
            }))
            ++posted;
    }

    LqAsyncDataWorker worker;
    const std::vector<ParameterToSend> parameters;
    editor_link::ThreadPoolJobExecutor jobs;
    std::atomic<uint64_t> posted{0};
};

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// Counts what the engine delivers; answers every cycle with silence.
class CountingDeviceListener : public RemoteDeviceClient::DeviceListener
{
public:
    void deviceOpened() override
    {
        ++opened;
        if (auto* path = dataPath.load())
            path->opened();
    }
    void deviceClosed() override
    {
        ++closed;
        if (auto* path = dataPath.load())
            path->closed();
    }
    void deviceCharacteristicsChanged() override
    {
        ++characteristicsChanges;
        if (const auto* owner = client.load())
        {
            const auto text = fmt::format("buffer size {}, latency {}, audio period {:.3f} ms", owner->getBufferSize(),
                                          owner->getLatencySamples(), owner->getAudioPeriodSeconds() * 1000.0);
            foundation::getGlobalLogger()->info("headless editor: characteristics changed: {}", text);
            std::printf("characteristics: %s\n", text.c_str());
            std::fflush(stdout);
        }
    }

    void processDeviceAudio(float* const*, int, float* const* outputs, int numOutputs, int frames, double) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            std::memset(outputs[channel], 0, sizeof(float) * static_cast<size_t>(frames));
        ++audioCycles;
    }

    void privateDataReceived(const uint8_t*, int) override {}

    void fillPrivateData(uint8_t* destination, int capacity, int frames, int bytesPerFrame) override
    {
        const int bytes = std::min(capacity, frames * bytesPerFrame);
        if (bytes > 0)
            std::memset(destination, 0, static_cast<size_t>(bytes));
    }

    bool asyncDataReceived(const uint8_t* data, int length) override
    {
        ++asyncFrames;
        asyncBytes += static_cast<uint64_t>(length);
        auto* path = dataPath.load();
        return path != nullptr && path->received(data, length);
    }

    std::atomic<uint64_t> audioCycles{0};
    std::atomic<uint64_t> asyncFrames{0};
    std::atomic<uint64_t> asyncBytes{0};
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::atomic<int> characteristicsChanges{0};
    std::atomic<const RemoteDeviceClient*> client{nullptr};
    std::atomic<EditorDataPath*> dataPath{nullptr};
};

struct Options
{
    std::optional<uint64_t> uid;
    std::optional<double> seconds;
    double reportSeconds = kDefaultReportSeconds;
    std::vector<ParameterToSend> parameters;
};

void printUsage()
{
    std::printf("Usage: linqora-headless-editor [--uid UID] [--seconds N] [--report-seconds N]\n"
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
                "                      (0..65535 each); decimal, or hexadecimal with 0x\n");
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

// Empty with `error` set when the command line is not understood.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (argument == "--seconds" || argument == "--report-seconds" || argument == "--uid"
            || argument == "--send-parameter")
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const auto& value = arguments[++i];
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
    return options;
}

// The engine master's message port: 46000, or the port that
// LINQORA_ENGINE_MASTER_PORT names (as for the engine itself).
int masterPort() { return editor_link::VostrelIpcMessages::engineMasterPortFromEnvironment(); }

void reportCounts(const CountingDeviceListener& listener, const RemoteDeviceClient& client, uint64_t readsPosted)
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
        std::fprintf(stderr, "linqora-headless-editor: %s\n", error.c_str());
        return 2;
    }

    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);

    const juce::ScopedJuceInitialiser_GUI messageThread;
    int result = 0;
    {
        auto preferences = std::make_shared<linqora::foundation::GlobalPreferences>(true, true);
        linqora::foundation::initialiseLogger(linqora::foundation::makeLogSettings(*preferences), "linqora-headless-editor.log");
        auto logger = linqora::foundation::getGlobalLogger();

        auto pluginState = std::make_shared<SynthPluginState>(kPembrakProductTypes);
        if (options->uid)
        {
            // In place of a saved selection: this unit and no other.
            pluginState->setBoolProperty(linqora::foundation::ids::AutoSelectDeviceEnabled, false);
            pluginState->setInt64Property(linqora::foundation::ids::SelectedDeviceUID, static_cast<juce::int64>(*options->uid));
            logger->info("headless editor: taking unit {:x}", *options->uid);
        }

        CountingDeviceListener listener;
        auto client = createRemoteDeviceClient(kPembrakProductTypes, pluginState, preferences, masterPort());
        auto dataPath = std::make_unique<EditorDataPath>(*client, options->parameters);
        listener.client = client.get();
        listener.dataPath = dataPath.get();
        client->setDeviceListener(&listener);
        logger->info("headless editor: client name {}", client->getClientName());
        client->start();

        using Clock = std::chrono::steady_clock;
        const auto reportInterval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options->reportSeconds));
        const auto begin = Clock::now();
        auto nextReport = begin + reportInterval;
        while (stopRequested == 0)
        {
            const auto now = Clock::now();
            if (options->seconds && now - begin >= std::chrono::duration<double>(*options->seconds))
                break;
            if (now >= nextReport)
            {
                reportCounts(listener, *client, dataPath->readsPosted());
                nextReport = now + reportInterval;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil(kDispatchSliceMs);
        }

        logger->info("headless editor: stopping");
        client->shutdown();
        // The worker writes through the client: it stops first.
        dataPath->stop();
        reportCounts(listener, *client, dataPath->readsPosted());
        listener.dataPath = nullptr;
        dataPath.reset();
        listener.client = nullptr;
        client.reset();
        pluginState.reset();
        preferences.reset();
    }
    linqora::foundation::shutdownLogger();
    return result;
}
