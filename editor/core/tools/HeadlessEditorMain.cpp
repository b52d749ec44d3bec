// linqora-headless-editor: an editor without a window. It builds the engine
// link of the Pembrak build, finds a unit through the engine (the first free
// one, or the one whose UID is given on the command line), opens it and
// counts the audio cycles and the asynchronous data it receives, until it is
// sent SIGINT or SIGTERM or its --seconds limit passes. While a unit is open
// it asks the unit for a record every second, so that asynchronous data flows
// both ways even with a unit that never speaks first (a unit without records
// answers with a refusal). The counts go to the log and, one line each, to
// standard output.

#include "editor/core/RemoteDeviceClientFactory.h"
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
constexpr auto kRecordRequestInterval = std::chrono::seconds(1);
constexpr int kDispatchSliceMs = 20;

// A read request (command 0x20) for the settings record (type 24), as one
// asynchronous transaction with no payload: channel byte 0xE1, header version
// 2, the sequence number at bytes 2..5, big-endian.
std::vector<uint8_t> makeRecordRequest(uint32_t sequenceNumber)
{
    std::vector<uint8_t> header(28, 0);
    header[0] = 0xE1;
    header[1] = 2;
    header[2] = static_cast<uint8_t>(sequenceNumber >> 24);
    header[3] = static_cast<uint8_t>(sequenceNumber >> 16);
    header[4] = static_cast<uint8_t>(sequenceNumber >> 8);
    header[5] = static_cast<uint8_t>(sequenceNumber);
    header[14] = 0x20;
    header[15] = 24;
    return header;
}

volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int)
{
    stopRequested = 1;
}

// Counts what the engine delivers; answers every cycle with silence.
class CountingDeviceListener : public RemoteDeviceClient::DeviceListener
{
public:
    void deviceOpened() override { ++opened; }
    void deviceClosed() override { ++closed; }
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

    bool asyncDataReceived(const uint8_t*, int length) override
    {
        ++asyncFrames;
        asyncBytes += static_cast<uint64_t>(length);
        return true;
    }

    std::atomic<uint64_t> audioCycles{0};
    std::atomic<uint64_t> asyncFrames{0};
    std::atomic<uint64_t> asyncBytes{0};
    std::atomic<int> opened{0};
    std::atomic<int> closed{0};
    std::atomic<int> characteristicsChanges{0};
    std::atomic<const RemoteDeviceClient*> client{nullptr};
};

struct Options
{
    std::optional<uint64_t> uid;
    std::optional<double> seconds;
    double reportSeconds = kDefaultReportSeconds;
};

void printUsage()
{
    std::printf("Usage: linqora-headless-editor [--uid UID] [--seconds N] [--report-seconds N] [UID]\n"
                "Opens a Pembrak unit through the engine and counts the audio cycles and the\n"
                "asynchronous data it receives, until SIGINT or SIGTERM or N seconds have passed.\n"
                "  UID                 the unit to take (hexadecimal, 0x optional); without it the\n"
                "                      first unit that streams to no other client is taken\n"
                "  --seconds N         stop after N seconds (N > 0)\n"
                "  --report-seconds N  report the counts every N seconds (N > 0, default 5)\n");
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

// Empty with `error` set when the command line is not understood.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        if (argument == "--seconds" || argument == "--report-seconds" || argument == "--uid")
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const auto& value = arguments[++i];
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

void reportCounts(const CountingDeviceListener& listener, const RemoteDeviceClient& client, uint64_t requestsSent)
{
    const auto text = fmt::format("unit {:x}, opened {} closed {}, audio cycles {}, async frames {} ({} bytes), "
                                  "records requested {}, buffer size {}, latency {}, audio period {:.3f} ms",
                                  client.getWantedDeviceUid(), listener.opened.load(), listener.closed.load(),
                                  listener.audioCycles.load(), listener.asyncFrames.load(),
                                  listener.asyncBytes.load(), requestsSent, client.getBufferSize(),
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
        listener.client = client.get();
        client->setDeviceListener(&listener);
        logger->info("headless editor: client name {}", client->getClientName());
        client->start();

        using Clock = std::chrono::steady_clock;
        const auto reportInterval =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options->reportSeconds));
        const auto begin = Clock::now();
        auto nextReport = begin + reportInterval;
        auto nextRequest = begin + kRecordRequestInterval;
        uint32_t requestsSent = 0;
        while (stopRequested == 0)
        {
            const auto now = Clock::now();
            if (options->seconds && now - begin >= std::chrono::duration<double>(*options->seconds))
                break;
            if (now >= nextRequest)
            {
                // Sent only while the unit's async-data socket is connected.
                const auto request = makeRecordRequest(requestsSent + 1);
                if (client->write(request.data(), static_cast<int>(request.size())))
                    ++requestsSent;
                nextRequest = now + kRecordRequestInterval;
            }
            if (now >= nextReport)
            {
                reportCounts(listener, *client, requestsSent);
                nextReport = now + reportInterval;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil(kDispatchSliceMs);
        }

        logger->info("headless editor: stopping");
        client->shutdown();
        reportCounts(listener, *client, requestsSent);
        listener.client = nullptr;
        client.reset();
        pluginState.reset();
        preferences.reset();
    }
    linqora::foundation::shutdownLogger();
    return result;
}
