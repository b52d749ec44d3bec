/*
 * Runs the latency measurer against a simulated unit on a hand-driven clock, and tests the ring
 * logger it reports through. Each step builds one buffer of input, passes it to the measurer and,
 * when that asks for a pulse, reports the pulse as sent and plans the unit's answer. Time moves
 * only with the clock counter, so a measurement of many seconds runs without waiting. The
 * measurer's messages stay in the logger's ring until timerCallback writes them out, so the tests
 * call that before they count log lines.
 */
#include "engine/device/EngineRealtimeLogger.h"
#include "engine/device/LatencyMeasurer.h"
#include "engine/device/testsupport/PacketLinkFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace linqora::engine_device
{
using namespace link_testing;

namespace
{
constexpr uint32_t kFrames = 48; // one buffer is one millisecond at 48 kHz

// A unit on the far side of the measurer: answers pulse n after
// latencyOf(n) samples (never when negative), one buffer of kFrames per
// millisecond of the clock.
class MeasuredUnit
{
public:
    explicit MeasuredUnit(std::function<int(int)> latency)
        : latencyOf(std::move(latency)), measurer(&logger, [this] { return clock; })
    {
        // The clock starts at 5000, so with this delay of 1000 ms no pulse is due before 6000.
        measurer.start(1000);
    }

    // Runs buffers until the series is done or the limit of buffers is reached.
    void run(int maxBuffers = 100'000)
    {
        // The limit of 100'000 buffers is 100 simulated seconds; it ends the loop even if the
        // measurement does not finish.
        for (int i = 0; i < maxBuffers && ! measurer.isDone(); ++i)
            step();
    }

    // Simulates one millisecond. The input is rebuilt each time, so nothing of an earlier answer
    // remains in it.
    void step(float background = 0.0f)
    {
        std::fill(input.begin(), input.end(), background);
        // One full sine period over 48 samples, which is 1 kHz at 48 kHz, so consecutive buffers
        // join without a jump.
        if (toneLevel > 0.0f)
            for (uint32_t i = 0; i < kFrames; ++i)
                input[i] += toneLevel * std::sin(2.0f * 3.14159265f * (static_cast<float>(i) / kFrames));
        // answerAt is the answer's position counted from the start of this buffer. It falls by 48
        // per step, so the answer lands in exactly one buffer and the position is negative
        // afterwards.
        if (answerAt >= 0 && answerAt < static_cast<int64_t>(kFrames))
            input[static_cast<size_t>(answerAt)] = 1.0f;
        answerAt -= kFrames;
        const float* slots[LatencyMeasurer::kMaxInputSlots] = {input.data()};
        lastProcess = measurer.process(slots, 1, kFrames);
        if (measurer.getState() == LatencyMeasurer::fire)
        {
            // Zero means that no pulse has been seen yet, which works because the clock starts at
            // 5000. A test may set it back to 0 to catch the next first pulse.
            if (firstPulseAt == 0)
                firstPulseAt = clock;
            measurer.pulseSent(clock, kFrames);
            const int latency = latencyOf(pulses++);
            // Counted from the start of the pulse's buffer, less the one buffer that ends now. For
            // 256 the next steps see 208, 160, 112, 64 and 16: five buffers and 16 samples, or
            // 256. A latency below 48 would give a negative position and no answer.
            answerAt = latency < 0 ? -1'000'000 : latency - static_cast<int64_t>(kFrames);
        }
        ++clock;
    }

    // The order of these members matters: the measurer takes the logger's address and reads the
    // clock through a lambda, so both are declared, and thus built, before it.
    EngineRealtimeLogger logger;
    std::function<int(int)> latencyOf;
    uint32_t clock = 5000;
    LatencyMeasurer measurer;
    std::vector<float> input = std::vector<float>(kFrames);
    int64_t answerAt = -1'000'000;
    int pulses = 0;
    uint32_t firstPulseAt = 0;
    bool lastProcess = true;
    float toneLevel = 0.0f; // a 1 kHz sine the unit plays besides its answers
};

struct SeriesCase
{
    const char* name;
    std::function<int(int)> latency;
    int median;
    int restarts;
    int timeouts;
    // The pulses expected in total, time-outs included. A silent unit gets 11: the first try and
    // ten more, after which the eleventh time-out ends the measurement.
    int pulses;
    std::vector<std::pair<std::string, int>> logged; // line, times
};

TEST(LatencyMeasurerTest, Series)
{
    // A series needs five results that agree. With 256 and then 257 the second result starts a new
    // series: two pulses plus five make 7. With alternating values ten pairs are thrown away, and
    // the eleventh series is kept despite its spread: 2 * 11 + 3 pulses. Its results are 256, 257,
    // 256, 257, 256, so the median is 256, and the spread warning comes with each result from the
    // second on, four times.
    const std::vector<SeriesCase> cases = {
        {"five equal results", [](int) { return 256; }, 256, 0, 0, 5,
         {{"info Latency measuement #4: 256 samples (5.33ms)", 1},
          {"info Latency measuement #", 5},
          {"debug Measurement results Min=256, Max=256, Range=0", 5}}},
        {"256 then 257: the series restarts at once", [](int n) { return n == 0 ? 256 : 257; }, 257, 1, 0, 7,
         {{"debug Measurement results Min=256, Max=257, Range=1", 1}, {"info Latency measuement #1: 257", 2}}},
        {"disagreeing for ever: ten restarts, then the results are kept", [](int n) { return 256 + n % 2; }, 256, 10,
         0, 2 * 11 + 3,
         {{"warning WARNING: Results are not good (too much spread!). But already restarted max nr times.", 4}}},
        {"a unit that never answers", [](int) { return -1; }, 0, 0, 10, 11,
         {{"warning Timeout during latency measurement!", 11},
          {"error Unable to measure latency, no more attempts will be done.", 1}}},
        {"a late answer after a time-out counts in the next series", [](int n) { return n == 0 ? -1 : 300; }, 300,
         0, 1, 6, {{"warning Timeout during latency measurement!", 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        link_testing::Logs logs;
        MeasuredUnit unit(c.latency);
        unit.run();
        // Empties the ring into the log; without it the line counts below would find nothing.
        unit.logger.timerCallback();
        EXPECT_TRUE(unit.measurer.isDone());
        EXPECT_EQ(unit.measurer.getMedian(), c.median);
        EXPECT_EQ(unit.measurer.getRestarts(), c.restarts);
        EXPECT_EQ(unit.measurer.getTimeouts(), c.timeouts);
        EXPECT_EQ(unit.pulses, c.pulses);
        EXPECT_GT(unit.firstPulseAt, 5000u + 1000u) << "the first pulse waits for the start delay";
        for (const auto& [line, times] : c.logged)
            EXPECT_EQ(logs.count(line), times) << line;
        EXPECT_EQ(unit.logger.getNumPending(), 0);

        // Done: ready stays ready and no further pulse fires.
        const int pulses = unit.pulses;
        // 300 buffers are 300 ms, well over the 100 ms gap between pulses, so a further pulse
        // would show up here.
        for (int i = 0; i < 300; ++i)
            unit.step();
        EXPECT_EQ(unit.pulses, pulses);
    }
}

TEST(LatencyMeasurerTest, PulsesAreOneHundredMillisecondsApartAndTimeOutAfterOneSecond)
{
    std::vector<uint32_t> pulseTimes;
    MeasuredUnit unit([](int) { return -1; });
    for (int i = 0; i < 3000; ++i)
    {
        const int before = unit.pulses;
        unit.step();
        // step has already advanced the clock, so the pulse went out one tick earlier.
        if (unit.pulses != before)
            pulseTimes.push_back(unit.clock - 1);
    }
    // Both pulses fit in the 3000 steps: the start delay takes about 1000 of them and the time-out
    // with its gap about 1100.
    ASSERT_GE(pulseTimes.size(), 2u);
    // 1000 ms without an answer, then the 100 ms gap before the next pulse.
    EXPECT_GE(pulseTimes[1] - pulseTimes[0], 1100u);
    // The four extra milliseconds leave room for state changes, which take effect from one buffer
    // to the next.
    EXPECT_LE(pulseTimes[1] - pulseTimes[0], 1104u);
}

TEST(LatencyMeasurerTest, RealAudioDuringListeningStartsANewSeriesAtOnce)
{
    link_testing::Logs logs;
    // The first answer takes 4000 samples, about 83 ms, which is still within the time-out. The
    // later ones take 256.
    MeasuredUnit unit([](int n) { return n == 0 ? 4000 : 256; });
    // Collect one result, then let the unit send a full-scale square wave
    // while the second pulse waits for its answer.
    while (unit.pulses < 2)
        unit.step();
    // The second answer is due in the fifth buffer after its pulse, so after two more buffers the
    // measurer is still listening.
    for (int i = 0; i < 2; ++i)
        unit.step();
    ASSERT_EQ(unit.measurer.getState(), LatencyMeasurer::listening);
    std::fill(unit.input.begin(), unit.input.end(), 0.0f);
    // Four samples up and four down, at full scale in both directions. An answer, by contrast, is
    // a single positive sample.
    for (size_t i = 0; i < unit.input.size(); ++i)
        unit.input[i] = (i / 4) % 2 == 0 ? 1.0f : -1.0f;
    const float* slots[LatencyMeasurer::kMaxInputSlots] = {unit.input.data()};
    // Called directly because step would overwrite the prepared input. This also bypasses the
    // clock, which is why it is advanced by hand below.
    EXPECT_FALSE(unit.measurer.process(slots, 1, kFrames));
    EXPECT_EQ(unit.measurer.getState(), LatencyMeasurer::waiting);
    unit.clock += 1;
    unit.step();
    EXPECT_EQ(unit.measurer.getState(), LatencyMeasurer::ready) << "no delay before the new series";
    unit.logger.timerCallback();
    EXPECT_EQ(logs.count("warning Unexpected input signal while measuring latency!"), 1);
    unit.run();
    EXPECT_EQ(unit.measurer.getMedian(), 256);
}

TEST(LatencyMeasurerTest, AUnitThatKeepsPlayingLoudGivesUpAfterTenNewSeries)
{
    // At -6 dBFS the sine's troughs and the answer's full-scale sample fall in
    // one buffer, which looks like real audio: every answer starts a new series.
    link_testing::Logs logs;
    MeasuredUnit unit([](int) { return 256; });
    unit.toneLevel = 0.5f;
    unit.run();
    unit.logger.timerCallback();
    ASSERT_TRUE(unit.measurer.isDone()) << "the measurement ends although no answer can be told from the audio";
    EXPECT_TRUE(unit.measurer.gaveUp());
    EXPECT_EQ(unit.measurer.getUnexpectedSignals(), LatencyMeasurer::kMaxUnexpectedSignals);
    // Each series ends at its first answer and so uses one pulse: the first series plus the ten
    // new ones.
    EXPECT_EQ(unit.pulses, LatencyMeasurer::kMaxUnexpectedSignals + 1);
    // The signal that makes it give up is logged like the others but not counted, so there is one
    // more line than getUnexpectedSignals reports.
    EXPECT_EQ(logs.count("warning Unexpected input signal while measuring latency!"),
              LatencyMeasurer::kMaxUnexpectedSignals + 1);
    EXPECT_EQ(logs.count("error Unable to measure latency, no more attempts will be done."), 1);
    EXPECT_EQ(logs.count("info Latency measuement #"), 0);
    const int pulses = unit.pulses;
    for (int i = 0; i < 300; ++i)
        unit.step();
    EXPECT_EQ(unit.pulses, pulses) << "no pulse once it has given up";

    // A unit that falls quiet before the bound is measured as usual, and a new
    // measurement counts from nothing again.
    struct Case
    {
        const char* name;
        int loudPulses;
    };
    // Ten is the edge: the limit is used up but not passed, so the measurement must still finish.
    for (const Case c : {Case{"quiet after three", 3}, Case{"quiet after ten", 10}})
    {
        SCOPED_TRACE(c.name);
        MeasuredUnit quieter([](int) { return 256; });
        quieter.toneLevel = 0.5f;
        for (int i = 0; i < 100'000 && ! quieter.measurer.isDone(); ++i)
        {
            // With 3 loud pulses the tone stays on until the fourth pulse is out. The answers to
            // the first three fall into the tone and count as unexpected; the fourth is heard in
            // silence and begins a good series.
            quieter.toneLevel = quieter.pulses > c.loudPulses ? 0.0f : 0.5f;
            quieter.step();
        }
        ASSERT_TRUE(quieter.measurer.isDone());
        EXPECT_FALSE(quieter.measurer.gaveUp());
        EXPECT_EQ(quieter.measurer.getMedian(), 256);
        EXPECT_EQ(quieter.measurer.getUnexpectedSignals(), c.loudPulses);
    }
    // A new start clears both the count and the given-up state.
    unit.measurer.start(1000);
    EXPECT_FALSE(unit.measurer.gaveUp());
    EXPECT_EQ(unit.measurer.getUnexpectedSignals(), 0);
}

// The slave tries again while the unit plays: a try that still hears the
// unit's audio ends at its first answer, without the give-up error again; a
// try once the unit is quiet measures it as a first series does.
TEST(LatencyMeasurerTest, ARetryEndsAtTheFirstUnexpectedSignalAndMeasuresAQuietUnit)
{
    link_testing::Logs logs;
    MeasuredUnit unit([](int) { return 256; });
    unit.toneLevel = 0.5f;
    unit.run();
    ASSERT_TRUE(unit.measurer.wasDrownedOut());
    unit.logger.timerCallback();
    const int firstSeries = unit.pulses;
    // Both lambdas count afresh on each call, so timerCallback has to run before them to bring the
    // log up to date.
    const auto unexpected = [&] { return logs.count("warning Unexpected input signal while measuring latency!"); };
    const auto givenUp = [&] { return logs.count("error Unable to measure latency, no more attempts will be done."); };
    ASSERT_EQ(unexpected(), LatencyMeasurer::kMaxUnexpectedSignals + 1);

    // Unlike start, a retry does not grant ten new series: the first unexpected signal ends it
    // again.
    unit.measurer.retry(0);
    EXPECT_FALSE(unit.measurer.isDone());
    EXPECT_FALSE(unit.measurer.wasDrownedOut());
    unit.run();
    unit.logger.timerCallback();
    ASSERT_TRUE(unit.measurer.isDone());
    EXPECT_TRUE(unit.measurer.wasDrownedOut());
    EXPECT_TRUE(unit.measurer.gaveUp());
    EXPECT_EQ(unit.pulses, firstSeries + 1) << "one pulse, then it ends";
    EXPECT_EQ(unexpected(), LatencyMeasurer::kMaxUnexpectedSignals + 2);
    // Still the one line from the first measurement; a failed retry adds its warning but not the
    // error.
    EXPECT_EQ(givenUp(), 1);

    // Quiet now: five answers, the first pulse without a delay.
    unit.toneLevel = 0.0f;
    const int beforeQuiet = unit.pulses;
    const uint32_t retriedAt = unit.clock;
    // Set back to zero so that step records the first pulse of this retry.
    unit.firstPulseAt = 0;
    unit.measurer.retry(0);
    unit.run();
    unit.logger.timerCallback();
    ASSERT_TRUE(unit.measurer.isDone());
    EXPECT_FALSE(unit.measurer.gaveUp());
    EXPECT_FALSE(unit.measurer.wasDrownedOut());
    EXPECT_EQ(unit.measurer.getMedian(), 256);
    EXPECT_EQ(unit.pulses, beforeQuiet + 5);
    // No start delay was asked for, so the pulse may take just the few buffers the state changes
    // need.
    EXPECT_LE(unit.firstPulseAt, retriedAt + 3);
    EXPECT_EQ(logs.count("info Latency measuement #4: 256 samples (5.33ms)"), 1);

    // A measurement started anew (a new buffer size) has its ten new series again.
    unit.toneLevel = 0.5f;
    const int beforeStart = unit.pulses;
    // The unit is loud again, and start brings back the full allowance: eleven pulses and a second
    // give-up error.
    unit.measurer.start(0);
    unit.run();
    unit.logger.timerCallback();
    EXPECT_TRUE(unit.measurer.wasDrownedOut());
    EXPECT_EQ(unit.pulses, beforeStart + LatencyMeasurer::kMaxUnexpectedSignals + 1);
    EXPECT_EQ(givenUp(), 2);
}

TEST(EngineRealtimeLoggerTest, FullRingDropsUntilTheNextDrain)
{
    link_testing::Logs logs;
    EngineRealtimeLogger logger;
    // Fills the ring to its capacity of 1024 with no drain in between.
    for (int i = 0; i < 1024; ++i)
        ASSERT_TRUE(logger.push(RealtimeLogEntry{i, 0, i, RealtimeLogEntry::latencyResult})) << i;
    // A full ring turns the new entry away and keeps the older ones. The caller learns of the loss
    // from the return value, and the pending count stays at 1024.
    EXPECT_FALSE(logger.push(RealtimeLogEntry{9999, 0, 1, RealtimeLogEntry::latencyResult}));
    EXPECT_EQ(logger.getNumPending(), 1024);
    logger.timerCallback();
    EXPECT_EQ(logs.count("info Latency measuement #"), 1024);
    EXPECT_FALSE(logs.has("#9999"));
    EXPECT_EQ(logger.getNumPending(), 0);
    // The drain has freed the ring, so entries are accepted again.
    EXPECT_TRUE(logger.push(RealtimeLogEntry{5, 0, 0, RealtimeLogEntry::message}));
}

TEST(EngineRealtimeLoggerTest, EveryKindAndCode)
{
    link_testing::Logs logs;
    EngineRealtimeLogger logger;
    for (int code = 0; code <= 7; ++code)
        logger.pushMessage(code);
    // 96 samples are logged as 2.00 ms, which follows from 48 samples per millisecond.
    logger.push(RealtimeLogEntry{2, 0, 96, RealtimeLogEntry::latencyResult});
    // The fields come in the order minimum, maximum and range, as the expected line shows.
    logger.push(RealtimeLogEntry{10, 20, 10, RealtimeLogEntry::seriesResults});
    logger.push(RealtimeLogEntry{0, 2, 0, RealtimeLogEntry::strangeCallback});
    // The expected line ends at the error value, so the check covers the index 7 but not the
    // number printed after it.
    logger.push(RealtimeLogEntry{7, 31, 0, RealtimeLogEntry::rearmFailed});
    logger.push(RealtimeLogEntry{});
    logger.timerCallback();
    for (const char* line : {
             "warning Unexpected input signal while measuring latency!",
             "warning Timeout during latency measurement!",
             "error Unable to measure latency, no more attempts will be done.",
             "warning WARNING: Results are not good (too much spread!). But already restarted max nr times.",
             "warning Timed out waiting for output from the client.",
             "info Client output available notification reset.",
             "info Input available notification reset.",
             "info Latency measuement #2: 96 samples (2.00ms)",
             "debug Measurement results Min=10, Max=20, Range=10",
             "warning Strange callback, discarding frame! buffersize=0 numChannelsFromDevice=2 numChannelsToDevice=0",
             "error Failed to arm audio callback with index 7. GetLastError(): ",
         })
        EXPECT_EQ(logs.count(line), 1) << line;
}
} // namespace
} // namespace linqora::engine_device
