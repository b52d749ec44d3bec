// linqora-headless-editor: an editor without a window. It builds the engine
// link of the Pembrak build, finds a unit through the engine (the first free
// one, or the one whose UID is given on the command line), opens it and
// counts the audio cycles and the asynchronous data it receives, until it is
// sent SIGINT or SIGTERM or its --seconds limit passes.

#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace ids = linqora::foundation::ids;

namespace
{
// The product types the Pembrak build opens.
const std::set<int> kPembrakProductTypes{33};
constexpr auto kReportInterval = std::chrono::seconds(5);
constexpr int kDispatchSliceMs = 50;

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
    void deviceCharacteristicsChanged() override { ++characteristicsChanges; }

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
};

struct Options
{
    std::optional<uint64_t> uid;
    std::optional<double> seconds;
};

void printUsage()
{
    std::printf("Usage: linqora-headless-editor [--uid UID] [--seconds N] [UID]\n"
                "Opens a Pembrak unit through the engine and counts the audio cycles and the\n"
                "asynchronous data it receives, until SIGINT or SIGTERM or N seconds have passed.\n"
                "  UID          the unit to take (hexadecimal, 0x optional); without it the first\n"
                "               unit that streams to no other client is taken\n"
                "  --seconds N  stop after N seconds (N > 0)\n");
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
        if (argument == "--seconds" || argument == "--uid")
        {
            if (i + 1 >= arguments.size())
            {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const auto& value = arguments[++i];
            if (argument == "--seconds")
            {
                options.seconds = parseSeconds(value);
                if (! options.seconds)
                {
                    error = "--seconds needs a number above 0, not \"" + value + "\"";
                    return std::nullopt;
                }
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

void logCounts(const CountingDeviceListener& listener, const RemoteDeviceClient& client)
{
    getGlobalLogger()->info("headless editor: unit {:x}, opened {} closed {}, audio cycles {}, async frames {} "
                            "({} bytes), buffer size {}, latency {}",
                            client.getWantedDeviceUid(), listener.opened.load(), listener.closed.load(),
                            listener.audioCycles.load(), listener.asyncFrames.load(), listener.asyncBytes.load(),
                            client.getBufferSize(), client.getLatencySamples());
}
} // namespace

int main(int argc, char** argv)
{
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
        auto preferences = std::make_shared<GlobalPreferences>(true, true);
        initialiseLogger(makeLogSettings(*preferences), "linqora-headless-editor.log");
        auto logger = getGlobalLogger();

        auto pluginState = std::make_shared<SynthPluginState>(kPembrakProductTypes);
        if (options->uid)
        {
            // In place of a saved selection: this unit and no other.
            pluginState->setBoolProperty(ids::AutoSelectDeviceEnabled, false);
            pluginState->setInt64Property(ids::SelectedDeviceUID, static_cast<juce::int64>(*options->uid));
            logger->info("headless editor: taking unit {:x}", *options->uid);
        }

        CountingDeviceListener listener;
        auto client = createRemoteDeviceClient(kPembrakProductTypes, pluginState, preferences);
        client->setDeviceListener(&listener);
        logger->info("headless editor: client name {}", client->getClientName());
        client->start();

        const auto begin = std::chrono::steady_clock::now();
        auto nextReport = begin + kReportInterval;
        while (stopRequested == 0)
        {
            const auto now = std::chrono::steady_clock::now();
            if (options->seconds && now - begin >= std::chrono::duration<double>(*options->seconds))
                break;
            if (now >= nextReport)
            {
                logCounts(listener, *client);
                nextReport += kReportInterval;
            }
            juce::MessageManager::getInstance()->runDispatchLoopUntil(kDispatchSliceMs);
        }

        logger->info("headless editor: stopping");
        client->shutdown();
        logCounts(listener, *client);
        std::printf("audio cycles: %llu, async frames: %llu, async bytes: %llu, opened: %d, closed: %d\n",
                    static_cast<unsigned long long>(listener.audioCycles.load()),
                    static_cast<unsigned long long>(listener.asyncFrames.load()),
                    static_cast<unsigned long long>(listener.asyncBytes.load()), listener.opened.load(),
                    listener.closed.load());
        client.reset();
        pluginState.reset();
        preferences.reset();
    }
    shutdownLogger();
    return result;
}
