/*
 * Checks a buffer that carries audio between two sides with separate clocks: one side pushes
 * stamped blocks at its rate, the other pulls blocks at its own, and a resampler bridges the two.
 * Nothing here waits on real time: the tests hand in computed timestamps, so ten minutes of clock
 * drift run as a plain loop. Calls follow one pattern: configure, then pushes and pulls in time
 * order, with read or resample after a pull to fetch its samples. VirtualStream generates that
 * order with skew, jitter and stalls, while tests that need one exact late or misplaced call drive
 * push and pull by hand. Stamps given to push and pull are in milliseconds, but the virtual clocks
 * and pushPositionAt count in seconds.
 */
#include "editor/core/AudioStreamBuffers.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace linqora::editor_core::testing
{
namespace
{
// Marks the cases in which configure must answer plus infinity, as opposed to the 0 it gives for
// other refusals.
constexpr double kInf = std::numeric_limits<double>::infinity();
// At 48 kHz one cycle is 48 frames, and a second of output holds 2000 zero crossings, the figure
// the drift test counts against.
constexpr double kSineHz = 1000.0;
constexpr float kAmplitude = 0.5f;

// Each caller gets its own object because state outlives a configure: the ring capacity never
// shrinks, so the capacities expected below hold for a fresh object.
std::unique_ptr<AudioStreamBuffers> makeBuffers(double warmup = AudioStreamBuffers::kDefaultWarmupSeconds)
{
    return std::make_unique<AudioStreamBuffers>(warmup);
}

// A small deterministic generator for timing jitter.
class Jitter
{
public:
    // The state starts from a fixed constant, so two objects give the same sequence and a failing
    // run can be repeated exactly. With maxSeconds 0 each result is zero and the stamps stay
    // exact.
    explicit Jitter(double maxSeconds) : maxSeconds(maxSeconds) {}
    double next()
    {
        // The unsigned 64-bit product wraps by definition, which is what the generator relies on;
        // a signed type would make the overflow undefined.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the upper 53 bits, as many as a double holds exactly, so unit lies in
        // [0, 1) and never rounds up to 1. The next line maps it to [-maxSeconds, maxSeconds): a
        // unit of 0.75 with 50 microseconds gives +25.
        const double unit = static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
        return (unit * 2.0 - 1.0) * maxSeconds;
    }

private:
    double maxSeconds;
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
};

// Drives one object in virtual time: the push side's blocks come every
// pushBlock / (pushRate × (1 + skew)) seconds of the machine's clock (the
// unit's crystal runs off by skew), the pull side's every pullBlock / pullRate.
// Channel 0 carries a 1 kHz sine on the unit's clock, channel 1 silence.
class VirtualStream
{
public:
    // The defaults describe two equal sides of 128 frames at 48 kHz without skew or jitter, so a
    // test sets just the fields it is about. Their target latency is (128 + 128) * 2 = 512 frames,
    // or four periods.
    struct Settings
    {
        double pushRate = 48000.0;
        int pushBlock = 128;
        double pullRate = 48000.0;
        int pullBlock = 128;
        int latencyPercent = 100;
        // Positive means the unit runs fast. At 200 ppm it makes 48009.6 frames in a machine
        // second, so its push period shrinks from 2.66667 ms to about 2.66613 ms.
        double skewPpm = 0.0;
        double jitterSeconds = 0.0;
        double startSeconds = 1000.0;
        // where the first pull falls inside the first push period, 0..1
        double pullOffset = 0.37;
    };

    // Members are initialised in the order they are declared, not in the order of this list, and
    // nextPull is computed from pushPeriod. pushPeriod must therefore stay declared ahead of
    // nextPull. The skew enters the push period but not the rate given to configure, which is told
    // the nominal figure and has to discover the drift.
    VirtualStream(AudioStreamBuffers& buffers, Settings settings)
        : buffers(buffers), settings(settings), jitter(settings.jitterSeconds),
          pushPeriod(settings.pushBlock / (settings.pushRate * (1.0 + settings.skewPpm * 1e-6))),
          pullPeriod(settings.pullBlock / settings.pullRate),
          nextPush(settings.startSeconds),
          nextPull(settings.startSeconds + settings.pullOffset * pushPeriod),
          block(static_cast<std::size_t>(settings.pushBlock)),
          silence(static_cast<std::size_t>(settings.pushBlock), 0.0f),
          pulled(static_cast<std::size_t>(settings.pullBlock))
    {
        // Configuring here means the buffers are ready before the first runUntil. The final 0.0 is
        // the step override, which leaves the step at pushRate / pullRate.
        latency = buffers.configure(settings.pushRate, settings.pushBlock, settings.pullRate, settings.pullBlock,
                                    settings.latencyPercent, 0.0);
    }

    // Runs until `until` (virtual seconds); onPull sees each pull's status and
    // its channel-0 samples.
    void runUntil(double until, const std::function<void(int status, const std::vector<float>& samples)>& onPull)
    {
        // The limit is exclusive and the due times are members, so a second runUntil continues
        // where the first stopped, as the underrun test does around its stall.
        while (std::min(callTime(nextPush), nextPull) < until)
        {
            // A tie goes to the push, so a block due at the same moment as a pull is already there
            // for it. Due times carry no jitter: it is added to the stamps alone and cannot change
            // the order of calls.
            if (callTime(nextPush) <= nextPull)
                pushOne();
            else
            {
                // Jitter is added to this stamp but not to nextPull, so errors do not accumulate
                // and the long-run pull rate stays exact.
                const int status = buffers.pull((nextPull + jitter.next()) * 1000.0, settings.pullBlock);
                // Reading after each pull, whatever its status, means onPull never sees samples
                // left from an earlier block: read writes zeros unless the pull was ready.
                buffers.read(0, pulled.data(), settings.pullBlock);
                onPull(status, pulled);
                nextPull += pullPeriod;
            }
        }
    }

    // Pushes stamped in [from, to) are not made when due but all at once at
    // `to`: the pushing thread stalled, the stamps stay the unit's.
    void stallPushes(double from, double to)
    {
        // Takes effect through callTime, so it has to be set before runUntil passes the start of
        // the range. One range is held at a time, and a second call replaces the first.
        stallFrom = from;
        stallTo = to;
    }

    double getLatency() const { return latency; }
    int getLastPushStatus() const { return lastPushStatus; }

private:
    // Tells when a push is made, as opposed to the time it is stamped with. With both bounds at -1
    // the range is empty and each push is made when due. For a stall from 1002.000 to 1002.016, a
    // block stamped 1002.005 is made at 1002.016, and its stalled neighbours share that time, so
    // runUntil makes them one after another before the next pull.
    double callTime(double stamp) const { return stamp >= stallFrom && stamp < stallTo ? stallTo : stamp; }

    void pushOne()
    {
        // The phase comes from the running frame number instead of a growing angle, so there is no
        // rounding drift over 28.8 million frames. Dividing by the nominal rate ties the tone to
        // the unit's clock: a unit 200 ppm fast sounds at 1000.2 Hz in machine time.
        for (int k = 0; k < settings.pushBlock; ++k)
            block[static_cast<std::size_t>(k)] = kAmplitude
                * static_cast<float>(std::sin(2.0 * M_PI * kSineHz * static_cast<double>(unitFrame + k) / settings.pushRate));
        const float* channels[2] = {block.data(), silence.data()};
        // The stamp uses nextPush and not callTime, so a stalled block still reports when the unit
        // produced it.
        lastPushStatus = buffers.push((nextPush + jitter.next()) * 1000.0, channels, 2, settings.pushBlock);
        unitFrame += settings.pushBlock;
        nextPush += pushPeriod;
    }

    // Held by reference, so the buffers must outlive the stream that drives them.
    AudioStreamBuffers& buffers;
    Settings settings;
    Jitter jitter;
    double pushPeriod;
    double pullPeriod;
    // The nominal stamp of the coming block, before jitter and before any stall.
    double nextPush;
    double nextPull;
    double stallFrom = -1.0;
    double stallTo = -1.0;
    std::int64_t unitFrame = 0;
    double latency = 0.0;
    // Starts at -1 to tell apart a stream that has not pushed yet.
    int lastPushStatus = -1;
    std::vector<float> block;
    std::vector<float> silence;
    std::vector<float> pulled;
};

// For amplitude ratios, hence the factor 20. The 0.1 dB allowed in the drift test is a level error
// of about 1.2 percent.
double dB(double ratio)
{
    return 20.0 * std::log10(ratio);
}
} // namespace

// ---------------------------------------------------------------------------
// configure

struct ConfigureCase
{
    const char* name;
    double pushRate;
    int pushBlock;
    double pullRate;
    int pullBlock;
    int latencyPercent;
    double expected; // +inf, 0, or the target latency
    int capacity;    // on a fresh object
};

TEST(AudioStreamBuffersConfigure, RefusesRatesAndBlocksAndSizesRingsForWhatTheyMustHold)
{
    // Both block durations are added, doubled at 100 percent and expressed in push frames: 256 for
    // the push block and about 1114.6 for the pull block, together about 1370.6.
    const double latency48 = (128.0 / 48000.0 + 512.0 / 44100.0) * 2.0 * 48000.0;
    const ConfigureCase cases[] = {
        {"pull rate just below the lowest", 48000.0, 128, 11024.8, 512, 100, kInf, 4096},
        {"lowest pull rate", 48000.0, 128, 11025.0, 512, 100, (128.0 / 48000.0 + 512.0 / 11025.0) * 2.0 * 48000.0, 16384},
        {"highest pull rate", 48000.0, 128, 192000.0, 64, 100, (128.0 / 48000.0 + 64.0 / 192000.0) * 2.0 * 48000.0, 4096},
        {"pull rate just above the highest", 48000.0, 128, 192000.2, 64, 100, kInf, 4096},
        {"push rate 0", 0.0, 128, 48000.0, 64, 100, kInf, 4096},
        {"push rate just below the lowest", 11024.8, 128, 48000.0, 64, 100, kInf, 4096},
        {"push rate just above the highest", 192000.2, 128, 48000.0, 64, 100, kInf, 4096},
        {"push rate NaN", std::nan(""), 128, 48000.0, 64, 100, kInf, 4096},
        {"pull rate NaN", 48000.0, 128, std::nan(""), 64, 100, kInf, 4096},
        {"push block 0", 48000.0, 0, 44100.0, 512, 100, 0.0, 4096},
        {"pull block 0", 48000.0, 128, 44100.0, 0, 100, 0.0, 4096},
        {"negative pull block", 48000.0, 128, 44100.0, -64, 100, 0.0, 4096},
        {"unit to host", 48000.0, 128, 44100.0, 512, 100, latency48, 16384},
        {"pull block 64 keeps the first capacity", 48000.0, 128, 48000.0, 64, 100, 384.0, 4096},
        {"pull block 256", 48000.0, 128, 48000.0, 256, 100, 768.0, 8192},
        {"pull block 8192", 48000.0, 128, 48000.0, 8192, 100, 16640.0, 262144},
        // 32 pull blocks are 4096 frames, but 3456 + 1024 + 128 + 64 are not:
        // the ring follows the push block too.
        {"large host block into a small unit block", 48000.0, 1024, 48000.0, 128, 150, 3456.0, 8192},
        {"latency beyond the largest ring", 48000.0, 8192, 48000.0, 8192, 800, 0.0, 4096},
        {"push block beyond the largest ring", 48000.0, 300000, 48000.0, 128, 100, 0.0, 4096},
    };
    // The table separates two refusals: a rate that is out of range or NaN answers infinity, while
    // a block size or a latency that cannot be served answers 0. For the latency row, (8192 +
    // 8192) * 16 is 262144 frames, which already fills the largest ring before any block is added.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto buffers = makeBuffers();
        const double result = buffers->configure(c.pushRate, c.pushBlock, c.pullRate, c.pullBlock, c.latencyPercent, 0.0);
        // Infinity needs its own branch, because EXPECT_NEAR would subtract infinity from
        // infinity, get NaN and fail.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(result) && result > 0.0) << result;
        else
            EXPECT_NEAR(result, c.expected, 1e-9);
        const bool accepted = std::isfinite(c.expected) && c.expected > 0.0;
        EXPECT_EQ(buffers->isActive(), accepted);
        EXPECT_EQ(buffers->getCapacity(), c.capacity);
        if (accepted)
        {
            EXPECT_DOUBLE_EQ(buffers->getStep(), c.pushRate / c.pullRate);
            // The ring has to hold the latency, one push block, one pull block converted to push
            // frames, and 64 frames more. For the unit to host case that is about 1370.6 + 128 +
            // 557.3 + 64 = 2120, well within 16384.
            EXPECT_GE(buffers->getCapacity(), result + c.pushBlock + c.pullBlock * buffers->getStep() + 64);
            EXPECT_FALSE(std::isnan(buffers->getTargetLatency()));
            // a refused configure leaves nothing active to push into
        }
        else
        {
            const float sample = 1.0f;
            const float* channels[1] = {&sample};
            EXPECT_EQ(buffers->push(1000.0, channels, 1, 1), AudioStreamBuffers::kPushNotActive);
            EXPECT_EQ(buffers->pull(1000.0, 64), AudioStreamBuffers::kNothingPushed);
        }
    }
}

TEST(AudioStreamBuffersConfigure, CapacityOnlyGrowsAndAStepOverrideIsTakenFromOneHundredth)
{
    auto buffers = makeBuffers();
    // The order matters: the last pair asks for a small block after the largest one, and the
    // capacity has to stay at 262144 instead of returning to 4096.
    const std::pair<int, int> pullBlocksAndCapacities[] = {{64, 4096}, {256, 8192}, {8192, 262144}, {16, 262144}};
    for (const auto& [pullBlock, capacity] : pullBlocksAndCapacities)
    {
        buffers->configure(48000.0, 128, 48000.0, pullBlock, 100, 0.0);
        EXPECT_EQ(buffers->getCapacity(), capacity) << "pull block " << pullBlock;
    }

    // A step of 1.25 is taken as given, while 0.005 lies below one hundredth and is ignored, so
    // the step falls back to 48000 / 44100, about 1.088.
    buffers->configure(48000.0, 128, 44100.0, 512, 100, 1.25);
    EXPECT_DOUBLE_EQ(buffers->getStep(), 1.25);
    buffers->configure(48000.0, 128, 44100.0, 512, 100, 0.005);
    EXPECT_DOUBLE_EQ(buffers->getStep(), 48000.0 / 44100.0);
}

// ---------------------------------------------------------------------------
// push and pull statuses

TEST(AudioStreamBuffersStatus, NothingPushedThenWarmUpThenReady)
{
    for (const double warmup : {AudioStreamBuffers::kDefaultWarmupSeconds, AudioStreamBuffers::kLongWarmupSeconds})
    {
        SCOPED_TRACE(warmup);
        auto buffers = makeBuffers(warmup);
        // This pull comes before configure as well as before any push, and must still give a
        // defined answer.
        EXPECT_EQ(buffers->pull(5000.0, 128), AudioStreamBuffers::kNothingPushed);

        VirtualStream stream(*buffers, {});
        std::vector<int> statuses;
        stream.runUntil(1000.0 + warmup + 0.5,
                        [&](int status, const std::vector<float>&) { statuses.push_back(status); });
        ASSERT_FALSE(statuses.empty());
        // The first pull follows the first push: it syncs and warms up.
        std::size_t k = 0;
        // Counts the leading warm-up pulls. Each stands for 128 / 48000 s, so the count measures
        // the warm-up to within one pull period, which is the tolerance used below. From then on a
        // single status other than ready fails the test.
        while (k < statuses.size() && statuses[k] == AudioStreamBuffers::kWarmingUp)
            ++k;
        const double warmedAfter = static_cast<double>(k) * 128.0 / 48000.0;
        EXPECT_NEAR(warmedAfter, warmup, 128.0 / 48000.0 + 1e-9);
        for (; k < statuses.size(); ++k)
            ASSERT_EQ(statuses[k], AudioStreamBuffers::kPullReady) << "pull " << k;
    }
}

TEST(AudioStreamBuffersStatus, APushThreePeriodsLateJumpsAndTheNextOneStartsAFreshStream)
{
    const double period = 128.0 / 48000.0;
    const std::pair<double, int> latenessAndStatus[] = {
        {2.9, AudioStreamBuffers::kPushed},
        {3.01, AudioStreamBuffers::kPushClockJumped},
        {20.0, AudioStreamBuffers::kPushClockJumped},
    };
    for (const auto& [lateness, expected] : latenessAndStatus)
    {
        SCOPED_TRACE(lateness);
        auto buffers = makeBuffers();
        buffers->configure(48000.0, 128, 48000.0, 128, 100, 0.0);
        std::vector<float> block(128, 0.25f);
        const float* channels[1] = {block.data()};
        double t = 1.0;
        for (int k = 0; k < 50; ++k, t += period)
            ASSERT_EQ(buffers->push(t * 1000.0, channels, 1, 128), AudioStreamBuffers::kPushed);
        ASSERT_EQ(buffers->getWritePosition(), 50 * 128);

        // The loop has already moved t one period past the last push, so the lateness counts from
        // when the block was due. At 3.01 periods it comes about 8.03 ms after its due time; 2.9
        // periods, about 7.73 ms, is still accepted.
        t += lateness * period;
        EXPECT_EQ(buffers->push(t * 1000.0, channels, 1, 128), expected);
        if (expected == AudioStreamBuffers::kPushed)
        {
            EXPECT_EQ(buffers->getWritePosition(), 51 * 128);
            continue;
        }
        // Nothing of the late block was written, and the stream waits for
        // the reset.
        EXPECT_EQ(buffers->getWritePosition(), 50 * 128);
        // The jump is noticed by one push, but the reset is carried out by the next. In between
        // pulls answer that it is pending, and the write position keeps its old value of 6400.
        EXPECT_EQ(buffers->pull(t * 1000.0, 128), AudioStreamBuffers::kResetPending);
        t += period;
        EXPECT_EQ(buffers->push(t * 1000.0, channels, 1, 128), AudioStreamBuffers::kPushed);
        // Counting restarts from zero, so the position is this one block and not 51 of them.
        EXPECT_EQ(buffers->getWritePosition(), 128);
        EXPECT_EQ(buffers->pull(t * 1000.0, 128), AudioStreamBuffers::kWarmingUp);
    }
}

TEST(AudioStreamBuffersStatus, APullThreePeriodsLateJumpsAndTheStreamStartsAgain)
{
    auto buffers = makeBuffers();
    VirtualStream::Settings settings;
    VirtualStream stream(*buffers, settings);
    stream.runUntil(1001.0, [](int, const std::vector<float>&) {});

    const double period = 128.0 / 48000.0;
    // The next pull would come at about 1001.0 s; this one is four periods
    // late, and no push comes between.
    const double late = 1001.0 + 4.0 * period;
    EXPECT_EQ(buffers->pull(late * 1000.0, 128), AudioStreamBuffers::kPullClockJumped);
    // Time passing does not clear the jump: without a push to carry out the reset, later pulls
    // keep waiting for it.
    EXPECT_EQ(buffers->pull((late + period) * 1000.0, 128), AudioStreamBuffers::kResetPending);
}

// A host's blocks to the unit: 44.1 kHz / 512 pushed, 48 kHz / 128 pulled,
// so the target latency (1,259 push frames) reaches further back than the
// warm-up. The old stream carries a constant 0.25, the fresh one after the
// jump silence: any sound in a ready pull after the jump comes from the
// previous stream, which the reader must never reach again.
struct FreshStartCase
{
    // Also becomes the suffix of the test's name, where GoogleTest accepts letters, digits and
    // underscores.
    const char* name;
    bool pushLate; // else the pull side comes late
    double latePeriods;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FreshStartCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const FreshStartCase& c, std::ostream* os)
{
    *os << c.name;
}

// The leading colons are needed: the enclosing namespace is itself called testing, so a plain
// testing:: would be looked up there.
class AudioStreamBuffersFreshStart : public ::testing::TestWithParam<FreshStartCase>
{
};

TEST_P(AudioStreamBuffersFreshStart, ReadyPullsAfterAJumpNeverReturnThePreviousStream)
{
    const FreshStartCase c = GetParam();
    auto buffers = makeBuffers();
    const double pushPeriod = 512.0 / 44100.0;
    const double pullPeriod = 128.0 / 48000.0;
    ASSERT_GT(buffers->configure(44100.0, 512, 48000.0, 128, 100, 0.0), 600.0);

    std::vector<float> old(512, 0.25f);
    std::vector<float> silence(512, 0.0f);
    std::vector<float> pulled(128);
    double nextPush = 1000.0;
    double nextPull = 1000.0 + 0.37 * pushPeriod;
    const double lateAt = 1001.0;
    bool late = false;
    bool jumped = false;
    int readyAfterJump = 0;
    float loudestAfterJump = 0.0f;
    while (nextPull < 1002.0)
    {
        // The late side's call that is due first after lateAt comes
        // latePeriods of its own periods late, with its call's time, as a
        // host's or engine's stamp does; the calls it missed meanwhile come
        // right after it.
        double pushAt = nextPush;
        double pullAt = nextPull;
        // Runs once, guarded by late. The delay is written back to nextPush or nextPull as well,
        // so if the other side is due first, the late call keeps its new time in the following
        // rounds. For the push case that is 3.5 * 11.61 ms, about 40.6 ms; for the pull case 4 *
        // 2.67 ms, about 10.7 ms.
        if (!late && (c.pushLate ? nextPush : nextPull) >= lateAt)
        {
            late = true;
            (c.pushLate ? pushAt : pullAt) += c.latePeriods * (c.pushLate ? pushPeriod : pullPeriod);
            (c.pushLate ? nextPush : nextPull) = c.pushLate ? pushAt : pullAt;
        }
        if (pushAt <= pullAt)
        {
            // The push that reports the jump still carries the old sound, since jumped is set
            // after it returns. That block must not be heard either.
            const float* channels[1] = {jumped ? silence.data() : old.data()};
            const int status = buffers->push(pushAt * 1000.0, channels, 1, 512);
            jumped = jumped || status == AudioStreamBuffers::kPushClockJumped;
            nextPush += pushPeriod;
            continue;
        }
        const int status = buffers->pull(pullAt * 1000.0, 128);
        jumped = jumped || status == AudioStreamBuffers::kPullClockJumped;
        buffers->read(0, pulled.data(), 128);
        // Pulls with another status are left out because read fills them with zeros, which would
        // prove nothing about the stream.
        if (jumped && status == AudioStreamBuffers::kPullReady)
        {
            ++readyAfterJump;
            for (float v : pulled)
                loudestAfterJump = std::max(loudestAfterJump, std::abs(v));
        }
        nextPull += pullPeriod;
    }
    // Without a jump the loudness would stay at its initial 0, so the last check would pass
    // without having tested anything.
    ASSERT_TRUE(jumped);
    // About 375 pulls fit into the second after the jump, which leaves room for the delay and the
    // new warm-up while still requiring a long stretch of ready pulls.
    EXPECT_GT(readyAfterJump, 300);
    // Exact equality is right here: a fresh stream of pure zeros gives exact zeros, so even a
    // faint trace of the old 0.25 is caught.
    EXPECT_EQ(loudestAfterJump, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Jumps, AudioStreamBuffersFreshStart,
                         ::testing::Values(FreshStartCase{"pushLate", true, 3.5}, FreshStartCase{"pullLate", false, 4.0}),
                         [](const ::testing::TestParamInfo<FreshStartCase>& info) { return info.param.name; });

TEST(AudioStreamBuffersStatus, AnUnderrunAnswersSixAndResynchronises)
{
    // A warm-up longer than the stall, so that the stream comes back once.
    auto buffers = makeBuffers(0.05);
    VirtualStream stream(*buffers, {});
    std::vector<int> statuses;
    const auto record = [&](int status, const std::vector<float>&) { statuses.push_back(status); };
    stream.runUntil(1002.0, record);
    ASSERT_EQ(statuses.back(), AudioStreamBuffers::kPullReady);
    ASSERT_EQ(buffers->getUnderrunCount(), 0);

    // The pushing thread stalls for six push periods; its blocks keep the
    // unit's stamps and come all at once afterwards. The pull side meanwhile
    // expects them where the push clock says.
    const double period = 128.0 / 48000.0;
    // Six periods are 16 ms, longer than the four periods of target latency, so the reader must
    // run dry. They are shorter than the 50 ms warm-up, so the blocks are back before pulls become
    // ready again and no second underrun follows.
    stream.stallPushes(1002.0, 1002.0 + 6.0 * period);
    statuses.clear();
    stream.runUntil(1004.0, record);
    // Late calls with correct stamps are no clock jump: the push side judges the stamps, which
    // stayed evenly spaced.
    EXPECT_EQ(stream.getLastPushStatus(), AudioStreamBuffers::kPushed);

    std::size_t k = 0;
    while (k < statuses.size() && statuses[k] == AudioStreamBuffers::kPullReady)
        ++k;
    ASSERT_LT(k, statuses.size());
    EXPECT_EQ(statuses[k], AudioStreamBuffers::kUnderrun);
    ++k;
    // The count is read after the whole run to 1004 s, so it also shows that the recovery itself
    // caused no further underrun.
    EXPECT_EQ(buffers->getUnderrunCount(), 1);
    // The next pull syncs again and warms up, then the stream runs.
    ASSERT_LT(k, statuses.size());
    EXPECT_EQ(statuses[k], AudioStreamBuffers::kWarmingUp);
    while (k < statuses.size() && statuses[k] == AudioStreamBuffers::kWarmingUp)
        ++k;
    for (; k < statuses.size(); ++k)
        ASSERT_EQ(statuses[k], AudioStreamBuffers::kPullReady) << "pull " << k;
}

TEST(AudioStreamBuffersStatus, OversizePushesWriteNothingAndExtraChannelsAreIgnored)
{
    auto buffers = makeBuffers();
    buffers->configure(48000.0, 128, 48000.0, 64, 100, 0.0);
    ASSERT_EQ(buffers->getCapacity(), 4096);

    // One frame more than the ring holds. The push is refused whole instead of being cut, so both
    // counters stay at 0.
    std::vector<float> big(4097, 0.5f);
    std::vector<const float*> channels(50, big.data());
    EXPECT_EQ(buffers->push(1000.0, channels.data(), 1, 4097), AudioStreamBuffers::kPushNotActive);
    EXPECT_EQ(buffers->getWritePosition(), 0);
    EXPECT_EQ(buffers->getFramesWritten(), 0);
    EXPECT_EQ(buffers->push(1000.0, channels.data(), 1, 0), AudioStreamBuffers::kPushNotActive);

    // 50 channels: the first 42 are written, the rest ignored.
    EXPECT_EQ(buffers->push(1000.0, channels.data(), 50, 128), AudioStreamBuffers::kPushed);
    // The first accepted block starts at index 0, so index 127 is its last frame and shows that
    // the whole block reached each channel.
    for (int c = 0; c < AudioStreamBuffers::kMaxChannels; ++c)
        EXPECT_EQ(buffers->getRing(c)[127], 0.5f) << c;
    EXPECT_EQ(buffers->getRing(AudioStreamBuffers::kMaxChannels), nullptr);
}

TEST(AudioStreamBuffersStatus, ReadGivesZerosAfterAnyOtherStatusAndANanStartWritesNothing)
{
    auto buffers = makeBuffers();
    // 7.0 cannot come from the stream or from a cleared buffer, so it shows whether a call wrote
    // to the output at all.
    std::vector<float> out(64, 7.0f);
    buffers->read(0, out.data(), 64); // before any configure
    for (float v : out)
        ASSERT_EQ(v, 0.0f);

    VirtualStream stream(*buffers, {});
    int lastStatus = -1;
    // Five milliseconds cover two pulls, at about 0.99 and 3.65 ms, so the stream is still warming
    // up although data has been pushed.
    stream.runUntil(1000.005, [&](int status, const std::vector<float>&) { lastStatus = status; });
    ASSERT_EQ(lastStatus, AudioStreamBuffers::kWarmingUp);
    std::fill(out.begin(), out.end(), 7.0f);
    buffers->read(0, out.data(), 64);
    for (float v : out)
        ASSERT_EQ(v, 0.0f);

    std::fill(out.begin(), out.end(), 7.0f);
    // Unlike read, which clears its output, resample leaves it untouched when the start fraction
    // is NaN; a caller must not expect silence here.
    buffers->resample(out.data(), buffers->getRing(0), 64, {100, std::nan("")}, 1.0, 1.0);
    for (float v : out)
        ASSERT_EQ(v, 7.0f);
}

// ---------------------------------------------------------------------------
// the resampler

TEST(AudioStreamBuffersResample, InterpolatesASineAtAnyFractionWithTheKernelsFixedDelay)
{
    auto buffers = makeBuffers();
    buffers->configure(48000.0, 128, 48000.0, 128, 100, 0.0);
    const int frames = 4096;
    std::vector<float> sine(frames);
    for (int n = 0; n < frames; ++n)
        sine[static_cast<std::size_t>(n)] = static_cast<float>(std::sin(2.0 * M_PI * kSineHz * n / 48000.0));
    const float* channels[1] = {sine.data()};
    ASSERT_EQ(buffers->push(1000.0, channels, 1, frames), AudioStreamBuffers::kPushed);

    // The kernel places output (i, f) at input position i + f - 63/64.
    const double delay = 1.0 - 1.0 / 64.0;
    // The steps cover equal rates, going down to 44.1 kHz, doubling the rate and an arbitrary
    // ratio. The fraction 0.999999 sits just below the carry into the next whole frame. Even the
    // largest step stays under frame 1300, far from the end of the pushed sine.
    for (const double step : {1.0, 48000.0 / 44100.0, 0.5, 0.9187})
        for (const double fraction : {0.0, 0.1, 0.499, 0.5, 0.97, 0.999999})
        {
            std::vector<float> out(256);
            buffers->resample(out.data(), buffers->getRing(0), 256, {1000, fraction}, step, 1.0);
            double worst = 0.0;
            for (int k = 0; k < 256; ++k)
            {
                const double x = 1000.0 + fraction + k * step - delay;
                const double expected = std::sin(2.0 * M_PI * kSineHz * x / 48000.0);
                worst = std::max(worst, std::abs(out[static_cast<std::size_t>(k)] - expected));
            }
            EXPECT_LT(worst, 2e-4) << "step " << step << " fraction " << fraction;
        }

    // A constant passes at unit gain, also across the ring's end.
    std::vector<float> ones(frames, 1.0f);
    const float* constant[1] = {ones.data()};
    // 4096 frames last about 85.33 ms, so this stamp is exactly when the next block is due;
    // repeating the first stamp would break the push clock's timing.
    ASSERT_EQ(buffers->push(1000.0 + 1000.0 * frames / 48000.0, constant, 1, frames), AudioStreamBuffers::kPushed);
    std::vector<float> out(64);
    // Starting at 4090.3, the 64 outputs run to about 4153, so most of them read past index 4095
    // and have to wrap to the start of the ring. The gain of 0.5 also shows that the last argument
    // scales the result.
    buffers->resample(out.data(), buffers->getRing(0), 64, {4090, 0.3}, 1.0, 0.5);
    for (float v : out)
        ASSERT_NEAR(v, 0.5f, 1e-5f);
}

// ---------------------------------------------------------------------------
// the timing slots and the push clock agree

TEST(AudioStreamBuffersTiming, TheWritePositionIsContinuousAcrossTheNewestSlotsTime)
{
    auto buffers = makeBuffers();
    buffers->configure(48000.0, 128, 48000.0, 128, 100, 0.0);
    std::vector<float> block(128, 0.0f);
    const float* channels[1] = {block.data()};
    const double period = 128.0 / 48000.0;
    double t = 1000.0;
    for (int k = 0; k < 100; ++k, t += period)
        ASSERT_EQ(buffers->push(t * 1000.0, channels, 1, 128), AudioStreamBuffers::kPushed);
    // The loop leaves t one period after the last push, so this is the stamp of the newest block.
    const double newest = t - period;

    // Through the slots just before the newest slot's time, from the push
    // clock just after it: the two must meet.
    const StreamPosition before = buffers->pushPositionAt(newest - 1e-6);
    const StreamPosition after = buffers->pushPositionAt(newest + 1e-6);
    // Two microseconds are 0.096 frames at 48 kHz. The tolerance of 0.01 frames lets through no
    // visible step between the two ways of computing the position.
    EXPECT_NEAR(after.asDouble() - before.asDouble(), 2e-6 * 48000.0, 0.01);
    // And they say the newest block is written at its time.
    EXPECT_NEAR(before.asDouble(), static_cast<double>(buffers->getWritePosition()), 0.1);

    // Over two periods around it, the position grows at the push rate.
    double previous = buffers->pushPositionAt(newest - period).asDouble();
    // Moves in steps of 10 microseconds, 0.48 frames each, from one period before the newest slot
    // to one after it, so a kink on either side would show as an uneven increment.
    for (double x = newest - period + 1e-5; x < newest + period; x += 1e-5)
    {
        const double position = buffers->pushPositionAt(x).asDouble();
        ASSERT_NEAR(position - previous, 1e-5 * 48000.0, 0.01) << "at " << (x - newest) << " s from the newest slot";
        previous = position;
    }
}

TEST(AudioStreamBuffersTiming, PullsJustBeforeAndAfterTheNewestSlotReadAtAnEvenStep)
{
    // Each pull comes right after a push, its time alternately a microsecond
    // before and after that push's stamp: the position found must not depend
    // on which side of the slot it falls.
    auto buffers = makeBuffers();
    buffers->configure(48000.0, 128, 48000.0, 128, 100, 0.0);
    std::vector<float> block(128, 0.0f);
    const float* channels[1] = {block.data()};
    const double period = 128.0 / 48000.0;
    double t = 1000.0;
    int ready = 0;
    for (int k = 0; k < 2000; ++k, t += period)
    {
        ASSERT_EQ(buffers->push(t * 1000.0, channels, 1, 128), AudioStreamBuffers::kPushed);
        // The push has already been made when the pull carries the earlier stamp, so even rounds
        // look up a time just before the newest slot and odd rounds one just after it.
        const double offset = (k % 2 == 0) ? -1e-6 : 1e-6;
        const int status = buffers->pull((t + offset) * 1000.0, 128);
        if (status == AudioStreamBuffers::kWarmingUp)
            continue;
        ASSERT_EQ(status, AudioStreamBuffers::kPullReady) << "pull " << k;
        ++ready;
        ASSERT_NEAR(buffers->getStep(), 1.0, 0.01) << "pull " << k;
    }
    // Keeps the test from passing on warm-up pulls alone: fewer than 100 of the 2000 pulls may be
    // skipped.
    EXPECT_GT(ready, 1900);
}

// ---------------------------------------------------------------------------
// ten minutes of drifting clocks

struct DriftCase
{
    // The push side stays at 48 kHz and 128 frames, so a case varies the pull side and the unit's
    // drift.
    double pullRate;
    int pullBlock;
    double skewPpm;
};

void PrintTo(const DriftCase& c, std::ostream* os)
{
    *os << c.pullRate << " Hz / " << c.pullBlock << ", unit " << c.skewPpm << " ppm";
}

class AudioStreamBuffersDrift : public ::testing::TestWithParam<DriftCase>
{
};

TEST_P(AudioStreamBuffersDrift, TenMinutesRunWithoutUnderrunAndTheSineComesOutClean)
{
    const DriftCase c = GetParam();
    auto buffers = makeBuffers();
    VirtualStream::Settings settings;
    settings.pullRate = c.pullRate;
    settings.pullBlock = c.pullBlock;
    settings.skewPpm = c.skewPpm;
    settings.jitterSeconds = 50e-6;
    VirtualStream stream(*buffers, settings);
    ASSERT_GT(stream.getLatency(), 0.0);

    const std::size_t window = static_cast<std::size_t>(c.pullRate); // one second of output
    const double expectedRms = kAmplitude / std::sqrt(2.0);
    // The steepest change a 1 kHz sine can make between two samples, plus 2 percent. At 44.1 kHz
    // that is 0.0712 * 1.02 = 0.0727.
    const double maxSlope = kAmplitude * 2.0 * M_PI * kSineHz / c.pullRate * 1.02;
    // Includes the skew that configure was not told about. At 44.1 kHz and +200 ppm it is about
    // 1.08865 instead of 1.08844.
    const double expectedStep = 48000.0 * (1.0 + c.skewPpm * 1e-6) / c.pullRate;

    bool warmedUp = false;
    std::int64_t pullsReady = 0;
    std::vector<float> output;
    output.reserve(window);
    float previous = 0.0f;
    bool havePrevious = false;
    int windows = 0;
    double worstLevel = 0.0;
    int worstCrossings = 2000;
    double worstSlope = 0.0;
    double worstStep = 0.0;
    int statusFailures = 0;
    double now = settings.startSeconds;

    stream.runUntil(settings.startSeconds + 600.0, [&](int status, const std::vector<float>& samples) {
        now += c.pullBlock / c.pullRate;
        if (!warmedUp)
        {
            // Warm-up is excused once, at the start. When warmedUp is set, a return to warming up
            // counts as a failure like any other status.
            if (status == AudioStreamBuffers::kWarmingUp)
                return;
            warmedUp = true;
        }
        if (status != AudioStreamBuffers::kPullReady)
        {
            ++statusFailures;
            return;
        }
        ++pullsReady;
        // Let the clocks settle for a second before judging the signal.
        if (now < settings.startSeconds + 1.0)
            return;
        // The step gets a full minute to settle before its error counts, while the level, the
        // crossings and the slope are judged after one second.
        if (now > settings.startSeconds + 60.0)
            worstStep = std::max(worstStep, std::abs(buffers->getStep() / expectedStep - 1.0));
        for (float v : samples)
        {
            // The first sample has no predecessor; comparing it with the initial 0 could report a
            // jump that is not in the signal. Later samples are compared across block and window
            // borders.
            if (havePrevious)
                worstSlope = std::max(worstSlope, static_cast<double>(std::abs(v - previous)));
            previous = v;
            havePrevious = true;
            output.push_back(v);
            if (output.size() == window)
            {
                int crossings = 0;
                double energy = 0.0;
                for (std::size_t k = 0; k < window; ++k)
                {
                    energy += static_cast<double>(output[k]) * output[k];
                    // A change of sign between two windows is not counted by either, one reason a
                    // window may miss a crossing. The skew moves the true figure by just 0.4, to
                    // 2000.4 or 1999.6.
                    if (k > 0 && (output[k - 1] < 0.0f) != (output[k] < 0.0f))
                        ++crossings;
                }
                const double level = std::abs(dB(std::sqrt(energy / window) / expectedRms));
                worstLevel = std::max(worstLevel, level);
                // Keeps the count furthest from 2000 in either direction, so too many and too few
                // crossings are both caught.
                if (std::abs(crossings - 2000) > std::abs(worstCrossings - 2000))
                    worstCrossings = crossings;
                ++windows;
                output.clear();
            }
        }
    });

    std::printf("worst: level %.4f dB, crossings %d, slope %.5f of %.5f, step %.2e\n", worstLevel, worstCrossings,
                worstSlope, maxSlope, worstStep);
    EXPECT_TRUE(warmedUp);
    EXPECT_EQ(statusFailures, 0);
    EXPECT_EQ(buffers->getUnderrunCount(), 0);
    // Allows less than one second in total for the warm-up. At 44.1 kHz with blocks of 512 more
    // than 51593 pulls must be ready.
    EXPECT_GT(pullsReady, static_cast<std::int64_t>(599.0 * c.pullRate / c.pullBlock));
    EXPECT_GE(windows, 598);
    // 1 kHz: 2000 zero crossings a second, give or take the window's edges.
    EXPECT_LE(std::abs(worstCrossings - 2000), 1) << worstCrossings;
    EXPECT_LT(worstLevel, 0.1) << "dB";
    // No block lost or repeated: the sine never jumps.
    EXPECT_LT(worstSlope, maxSlope);
    // The resampling step follows the unit's true rate.
    EXPECT_LT(worstStep, 3e-5);
}

INSTANTIATE_TEST_SUITE_P(PullSides, AudioStreamBuffersDrift,
                         ::testing::Values(DriftCase{44100.0, 512, 200.0}, DriftCase{44100.0, 512, -200.0},
                                           DriftCase{48000.0, 64, 200.0}, DriftCase{48000.0, 64, -200.0},
                                           DriftCase{96000.0, 256, 200.0}, DriftCase{96000.0, 256, -200.0}),
                         [](const ::testing::TestParamInfo<DriftCase>& info) {
                             // Builds names such as 44100Hz_512_fastUnit. The sign has to be
                             // spelled out, since a minus is not allowed in a test name and two
                             // cases would otherwise share one.
                             return std::to_string(static_cast<int>(info.param.pullRate)) + "Hz_"
                                    + std::to_string(info.param.pullBlock) + "_"
                                    + (info.param.skewPpm > 0 ? "fast" : "slow") + "Unit";
                         });

TEST(AudioStreamBuffersTiming, PullFramesForPushFramesFollowTheRateRatio)
{
    auto buffers = makeBuffers();
    VirtualStream::Settings settings;
    settings.pullRate = 44100.0;
    settings.pullBlock = 512;
    VirtualStream stream(*buffers, settings);
    stream.runUntil(1010.0, [](int, const std::vector<float>&) {});

    const std::int64_t written = buffers->getWritePosition();
    // Goes back exactly one second of push frames, which must map to one second of pull frames,
    // 44100. Comparing two results leaves out the unknown offset between the two counters.
    const std::int64_t a = buffers->pullFrameForPushFrame(written - 48000);
    const std::int64_t b = buffers->pullFrameForPushFrame(written);
    // The tolerance is one pull block plus one push block, since each side's counter moves in
    // whole blocks.
    EXPECT_NEAR(static_cast<double>(b - a), 44100.0, 2.0);
    // The newest push frame lies about where the pull side is now.
    EXPECT_NEAR(static_cast<double>(b), static_cast<double>(buffers->getFramesRead()), 512.0 + 128.0);
}

// ---------------------------------------------------------------------------
// the real-time calls never allocate

TEST(AudioStreamBuffersRealtime, PushPullReadAndResampleAllocateNothing)
{
    auto buffers = makeBuffers();
    buffers->configure(48000.0, 128, 44100.0, 512, 100, 0.0);
    std::vector<float> block(128, 0.1f);
    std::vector<const float*> channels(20, block.data());
    std::vector<float> out(512);
    const double pushPeriod = 128.0 / 48000.0;
    const double pullPeriod = 512.0 / 44100.0;
    double nextPush = 1000.0;
    double nextPull = 1000.001;
    int ready = 0;

    // Created after the vectors and configure, which may allocate, so the count covers the
    // streaming calls. The loop also holds no GoogleTest checks, whose own allocations would be
    // counted.
    AllocationCounter counter;
    while (nextPull < 1002.0)
    {
        if (nextPush <= nextPull)
        {
            buffers->push(nextPush * 1000.0, channels.data(), 20, 128);
            nextPush += pushPeriod;
            continue;
        }
        if (buffers->pull(nextPull * 1000.0, 512) == AudioStreamBuffers::kPullReady)
            ++ready;
        // Runs after pulls that are not ready too, so the path that fills the output with zeros is
        // covered as well as the resampling one.
        for (int c = 0; c < 20; ++c)
            buffers->read(c, out.data(), 512);
        buffers->resample(out.data(), buffers->getRing(0), 512, buffers->getReadPosition(), buffers->getStep(), 1.0);
        buffers->pullFrameForPushFrame(buffers->getWritePosition());
        nextPull += pullPeriod;
    }
    EXPECT_EQ(counter.count(), 0u);
    // Around 172 pulls fit into the two seconds. Requiring more than 100 ready ones shows that the
    // allocation count was taken on a running stream and not on early returns.
    EXPECT_GT(ready, 100);
}
} // namespace linqora::editor_core::testing
