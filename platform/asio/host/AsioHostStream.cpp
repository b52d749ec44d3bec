// linqora-asio-host stream: streams through a driver as an audio program
// does. Plays a 997 Hz sine at -6 dBFS on outputs 0 and 1, records inputs 0
// and 1, checks what every buffer switch was given and prints what came
// back. A reset request is answered as hosts answer it: the driver is
// stopped, released and created anew. The callbacks run on the driver's
// audio thread and touch only memory made before the start.

#include "platform/asio/host/AsioHostStream.h"

#include "platform/asio/DriverModule.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace linqora::asiocom
{
namespace
{
constexpr double kToneHz = 997.0;
constexpr double kToneDbfs = -6.0;
// The largest 32-bit sample value; both the tone's amplitude and the measured level are relative
// to it.
constexpr double kFullScale = 2147483647.0;
constexpr int kChannels = 2;

struct StreamOptions
{
    std::string name;
    double rate = 48000.0;
    // How many buffer switches a run must record to be complete. It also sets the size of the
    // capture memory.
    int buffers = 1000;
    bool timeInfo = true;
    // Resets to answer before the run counts (a run that waits for the unit).
    int resets = 0;
    // Time limit for the whole command: runs repeated after a reset share it.
    int seconds = 30;
};

// Everything the callbacks reach, made before the start.
struct Session
{
    // Samples per channel in one buffer half, as the driver prefers; runOnce fills it in anew for
    // each driver object.
    int size = 0;
    int maxBuffers = 0;
    bool timeInfo = true;
    double phase = 0.0;
    double step = 0.0;
    double amplitude = 0.0;
    // Inputs come first, then outputs: entries 0 and 1 are inputs 0 and 1, entries 2 and 3 are
    // outputs 0 and 1.
    ASIOBufferInfo infos[2 * kChannels]{};
    // One flat run of samples per channel, in which buffer n starts at n * size.
    std::vector<int32_t> captured[kChannels];
    std::vector<int32_t> halves;
    std::vector<uint64_t> positions;
    std::vector<uint32_t> flags;
    // Switches seen in this run. The audio thread raises it after its writes and the main thread
    // waits on it.
    std::atomic<int> switches{0};
    std::atomic<int> resetRequests{0};
};

// The callbacks take no user pointer, so they reach their data through this one. It must be set
// before a driver gets the callbacks, and it allows one stream at a time.
Session* session = nullptr;

// Shared body of both switch callbacks: records what the driver passed and the inputs, then writes
// the next stretch of the sine to the outputs.
void onSwitch(int32_t half, uint64_t position, uint32_t timeFlags)
{
    Session& s = *session;
    const int n = s.switches.load(std::memory_order_relaxed);
    // The index stays 0 or 1 whatever the driver passes, while the raw half is recorded for the
    // later check. A half of 2 would use buffer 0 and be reported as wrong.
    const int index = half & 1;
    // The vectors hold exactly maxBuffers entries. Switches beyond that, before the main thread
    // stops the driver, still play the tone but are not recorded.
    if (n < s.maxBuffers)
    {
        s.halves[size_t(n)] = half;
        s.positions[size_t(n)] = position;
        s.flags[size_t(n)] = timeFlags;
        for (int c = 0; c < kChannels; ++c)
            std::memcpy(s.captured[c].data() + size_t(n) * size_t(s.size), s.infos[c].buffers[index],
                        size_t(s.size) * sizeof(int32_t));
    }
    for (int i = 0; i < s.size; ++i)
    {
        const auto sample = static_cast<int32_t>(std::lround(s.amplitude * std::sin(s.phase)));
        for (int c = 0; c < kChannels; ++c)
            static_cast<int32_t*>(s.infos[kChannels + c].buffers[index])[i] = sample;
        // The phase carries on from buffer to buffer, so the sine has no jump at their borders.
        // Wrapping keeps it small and sin() precise.
        s.phase += s.step;
        if (s.phase > 2.0 * M_PI)
            s.phase -= 2.0 * M_PI;
    }
    // Release order pairs with the acquire load in runOnce: once the main thread sees the count,
    // it also sees the records written before it.
    s.switches.store(n + 1, std::memory_order_release);
}

void bufferSwitch(int32_t half, ASIOBool)
{
    // This callback brings no time information, so zeros are recorded. If a driver used it
    // although time info was on, the check would report flags wrong at 0 and positions wrong at 1.
    onSwitch(half, 0, 0);
}

ASIOTime* bufferSwitchTimeInfo(ASIOTime* time, int32_t half, ASIOBool)
{
    const auto& p = time->timeInfo.samplePosition;
    // The position arrives as two 32-bit halves: hi 1 and lo 2 give 4294967298.
    onSwitch(half, (uint64_t(p.hi) << 32) | p.lo, time->timeInfo.flags);
    return time;
}

void sampleRateDidChange(ASIOSampleRate) {}

int32_t asioMessage(int32_t selector, int32_t, void*, double*)
{
    switch (selector)
    {
    case kAsioSupportsTimeInfo: return session->timeInfo ? 1 : 0;
    // The request is only counted here. The main thread polls the count and does the stop and
    // release itself, outside the driver's callback.
    case kAsioResetRequest: ++session->resetRequests; return 1;
    case kAsioLatenciesChanged: return 1;
    default: return 0;
    }
}

// The driver is given this table's address, so it lives as long as the program rather than in
// runOnce's frame.
ASIOCallbacks callbacks{&bufferSwitch, &sampleRateDidChange, &asioMessage, &bufferSwitchTimeInfo};

// Frequency from the periods between positive-going zero crossings
// (interpolated) and level from the RMS, over the second half of the capture
// (past the loop's delay). A crossing counts only once the signal was below
// a fifth of full scale, so the ringing of the rate converters around a
// dropout is no crossing; the periods far from their median (those across
// a dropout) are left out, so a late period of the machine shows in the
// level and the halves, not as a wrong frequency.
void analyse(const std::vector<int32_t>& samples, size_t count, double rate, int channel)
{
    const size_t begin = count / 2;
    const double armBelow = -0.2 * kFullScale;
    std::vector<double> periods;
    periods.reserve(count / 8);
    double lastCrossing = -1.0;
    bool armed = false;
    double sumSquares = 0.0;
    for (size_t i = begin; i < count; ++i)
    {
        const double x = samples[i];
        sumSquares += x * x;
        if (x < armBelow)
            armed = true;
        // Excluding the first sample keeps samples[i - 1] inside the analysed half, and valid when
        // begin is 0.
        if (i > begin && armed)
        {
            const double previous = samples[i - 1];
            if (previous < 0.0 && x >= 0.0)
            {
                // A straight line between the two samples places the crossing: with -30 at index
                // 99 and 10 at index 100, t is 99 + 30/40 = 99.75.
                const double t = double(i - 1) + previous / (previous - x);
                // The first crossing only sets the starting point; -1 means there has been none
                // yet.
                if (lastCrossing >= 0.0)
                    periods.push_back(t - lastCrossing);
                lastCrossing = t;
                armed = false;
            }
        }
    }
    const size_t n = count - begin;
    const double rms = n > 0 ? std::sqrt(sumSquares / double(n)) : 0.0;
    // The factor sqrt(2) turns a sine's RMS into its peak, so a full-scale sine reads 0 dBFS and
    // the played tone -6. Silence prints -999, since log10(0) has no finite value.
    const double level = rms > 0.0 ? 20.0 * std::log10(rms * std::sqrt(2.0) / kFullScale) : -999.0;
    double frequency = 0.0;
    if (! periods.empty())
    {
        std::vector<double> sorted = periods;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const double median = sorted[sorted.size() / 2];
        double sum = 0.0;
        size_t kept = 0;
        // Periods within 2 % of the median count. At 48000 Hz the tone's period is about 48.14
        // samples, so those off by more than about 0.96 are dropped.
        for (const double period : periods)
            if (std::abs(period - median) <= 0.02 * median)
            {
                sum += period;
                ++kept;
            }
        // The rate over the mean kept period: 10 periods spanning 481.44 samples at 48000 Hz give
        // about 997 Hz. Without a usable period the result is 0.
        frequency = kept > 0 && sum > 0.0 ? rate * double(kept) / sum : 0.0;
    }
    std::printf("input %d: %.3f Hz %.3f dBFS\n", channel, frequency, level);
}

int parseOptions(int argc, char** argv, StreamOptions& options)
{
    if (argc < 1)
        return 2;
    options.name = argv[0];
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // A value option given last has no value, so it falls through to the unknown-option error.
        const bool hasValue = i + 1 < argc;
        if (option == "--rate" && hasValue)
            options.rate = std::atof(argv[++i]);
        else if (option == "--buffers" && hasValue)
            options.buffers = std::atoi(argv[++i]);
        else if (option == "--resets" && hasValue)
            options.resets = std::atoi(argv[++i]);
        else if (option == "--seconds" && hasValue)
            options.seconds = std::atoi(argv[++i]);
        else if (option == "--no-time-info")
            options.timeInfo = false;
        else
        {
            std::fprintf(stderr, "stream: unknown option '%s'\n", option.c_str());
            return 2;
        }
    }
    // atoi gives 0 for text that is no number, so such a buffer count is refused along with zero
    // and negative ones.
    return options.buffers > 0 ? 0 : 2;
}

// One driver object from creation to release. Gives true when the run's
// buffers all came; false when a reset was asked or time ran out.
bool runOnce(const StreamOptions& options, Session& s, std::chrono::steady_clock::time_point deadline, int& exitCode)
{
    CreatedAsioDriver created;
    std::string error;
    // Returning true here does not mean success: the caller looks at exitCode before the result.
    if (createAsioDriver(registry::RegistryStore(), options.name, created, &error) != S_OK)
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        exitCode = 1;
        return true;
    }
    IASIO* driver = created.driver;
    const ASIOBool initialised = driver->init(nullptr);
    std::printf("init: %s\n", initialised == ASIOTrue ? "true" : "false");
    bool complete = false;
    if (initialised == ASIOTrue)
    {
        int32_t minSize = 0, maxSize = 0, granularity = 0;
        driver->getBufferSize(&minSize, &maxSize, &s.size, &granularity);
        const ASIOError rateResult = driver->setSampleRate(options.rate);
        for (int c = 0; c < kChannels; ++c)
        {
            s.infos[c] = ASIOBufferInfo{ASIOTrue, c, {}};
            s.infos[kChannels + c] = ASIOBufferInfo{ASIOFalse, c, {}};
            // The size can differ between driver objects, so the capture is sized again for each
            // run, and before start because the audio thread must not allocate.
            s.captured[c].assign(size_t(s.maxBuffers) * size_t(s.size), 0);
        }
        // A count left from an earlier run would end the wait below at once.
        s.switches.store(0);
        // Inside this block, created is the driver's result code and hides the CreatedAsioDriver
        // of the same name.
        const ASIOError created = driver->createBuffers(s.infos, 2 * kChannels, s.size, &callbacks);
        // When the rate or the buffers were refused, start is not called and ASE_InvalidMode is
        // printed in its place.
        const ASIOError started = rateResult == ASE_OK && created == ASE_OK ? driver->start() : ASE_InvalidMode;
        std::printf("size: %d\nsetSampleRate: %d\ncreateBuffers: %d\nstart: %d\n", s.size, rateResult, created,
                    started);
        std::fflush(stdout);
        // After a failed start no switches are expected, so the wait ends only with a reset
        // request or the deadline. That gives a driver that isn't ready the time to ask for a
        // reset.
        while (std::chrono::steady_clock::now() < deadline && s.resetRequests.load() == 0
               && (started != ASE_OK || s.switches.load(std::memory_order_acquire) < s.maxBuffers))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The driver is stopped before the records are read.
        driver->stop();
        complete = started == ASE_OK && s.switches.load() >= s.maxBuffers;
        if (complete)
        {
            const int n = s.maxBuffers;
            int wrongHalf = -1, wrongPosition = -1, wrongFlags = -1;
            // Keeps the first mismatch of each kind. Halves must run 0, 1, 0, 1 and positions must
            // be i * size, so buffer 3 at size 512 starts at 1536. A mismatch is printed and
            // leaves the exit code alone.
            for (int i = 0; i < n; ++i)
            {
                if (wrongHalf < 0 && s.halves[size_t(i)] != i % 2)
                    wrongHalf = i;
                if (options.timeInfo && wrongPosition < 0 && s.positions[size_t(i)] != uint64_t(i) * uint64_t(s.size))
                    wrongPosition = i;
                if (options.timeInfo && wrongFlags < 0 && s.flags[size_t(i)] != 7u)
                    wrongFlags = i;
            }
            std::printf("buffers: %d\n", n);
            std::printf("halves: %s\n", wrongHalf < 0 ? "ok" : ("wrong at " + std::to_string(wrongHalf)).c_str());
            if (options.timeInfo)
            {
                std::printf("positions: %s\n",
                            wrongPosition < 0 ? "ok" : ("wrong at " + std::to_string(wrongPosition)).c_str());
                std::printf("flags: %s\n", wrongFlags < 0 ? "7" : ("wrong at " + std::to_string(wrongFlags)).c_str());
            }
            for (int c = 0; c < kChannels; ++c)
                analyse(s.captured[c], size_t(n) * size_t(s.size), options.rate, c);
        }
        driver->disposeBuffers();
    }
    // The object goes before its module, as Release runs code inside the library.
    driver->Release();
    created.module.reset();
    if (initialised != ASIOTrue)
    {
        exitCode = 1;
        return true;
    }
    return complete;
}
} // namespace

int runStream(int argc, char** argv)
{
    StreamOptions options;
    if (parseOptions(argc, argv, options) != 0)
    {
        std::fprintf(stderr, "usage: linqora-asio-host stream <name> [--rate <Hz>] [--buffers <n>] [--resets <n>] "
                             "[--seconds <s>] [--no-time-info]\n");
        return 2;
    }
    Session s;
    s.maxBuffers = options.buffers;
    s.timeInfo = options.timeInfo;
    // Phase advance per sample: at 48000 Hz about 0.1305 radians.
    s.step = 2.0 * M_PI * kToneHz / options.rate;
    // -6 dB is a factor of about 0.501, which gives a peak near 1.076e9, well inside the 32-bit
    // range.
    s.amplitude = kFullScale * std::pow(10.0, kToneDbfs / 20.0);
    // Sized once for all runs. A complete run overwrites every entry, so records of an interrupted
    // one don't reach the check.
    s.halves.assign(size_t(s.maxBuffers), -1);
    s.positions.assign(size_t(s.maxBuffers), 0);
    s.flags.assign(size_t(s.maxBuffers), 0);
    session = &s;
    std::printf("rate: %.0f\n", options.rate);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    int exitCode = 0;
    int resets = 0;
    for (;;)
    {
        // Cleared before the driver exists, so a request made as early as init counts for this
        // run.
        s.resetRequests.store(0);
        const bool complete = runOnce(options, s, deadline, exitCode);
        if (exitCode != 0)
            break;
        if (s.resetRequests.load() > 0)
        {
            // Counts runs that were asked to reset, not single requests: three requests in one run
            // add one.
            ++resets;
            std::printf("reset requests: %d\n", s.resetRequests.load());
            std::fflush(stdout);
            if (! complete && std::chrono::steady_clock::now() < deadline)
                continue;
        }
        // A complete run ends the loop only after enough resets. With --resets 1, a run that
        // completes before any reset is followed by another with a new driver object.
        if (complete && resets >= options.resets)
            break;
        if (std::chrono::steady_clock::now() >= deadline)
        {
            std::printf("timed out\n");
            exitCode = 1;
            break;
        }
    }
    std::printf("resets: %d\n", resets);
    // The session is a local of this function, so the pointer must not outlive it. Each driver was
    // released within runOnce by now.
    session = nullptr;
    return exitCode;
}
} // namespace linqora::asiocom
