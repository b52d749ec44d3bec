#pragma once

// The one rule of the timing tests (streaming end to end, latency, callbacks
// on time): such a test is judged strictly on every attempt, and an attempt
// that failed is made again only when the machine itself took CPU time away
// while it ran: the steal time of /proc/stat (what a virtual machine's host
// gave to others) above 0.5 % of the attempt's wall time on every core. The
// product's own error counters never excuse an attempt: they are what the
// test exists to judge. Every attempt prints what was stolen. When the last
// attempt too failed under steal, the test cannot be judged on this machine:
// it is reported skipped, with what that attempt saw.
//
//   TEST(EngineSlaveProgram, MeasuresTheLatencyOfTheLoop)
//   {
//       runTimed(3, [&] {
//           ...                 // starts, streams, judges, cleans up
//       });
//   }
//
// CMake labels such a test binary (linqora_add_test(... TIMING)) "timing"
// and runs it alone.

#include <chrono>
#include <functional>
#include <string>

namespace linqora::testsupport
{
// Steal above this share of wall time × cores lets a failed attempt go again.
inline constexpr double kStealLimit = 0.005;

// Measures the machine's steal time from its construction on.
class StealMeter
{
public:
    StealMeter();

    std::chrono::duration<double> stolen() const;
    std::chrono::duration<double> elapsed() const;
    int cores() const { return coreCount; }
    // stolen / (elapsed × cores); 0 when /proc/stat cannot be read.
    double share() const;
    bool tookTooMuch() const { return share() > kStealLimit; }
    // "steal 0.03 s of 10.2 s on 8 cores (0.04 %)".
    std::string describe() const;

    // The machine's steal time since boot, in clock ticks, and its number of
    // cores, as /proc/stat counts them; -1 and 0 when it cannot be read.
    static long long stealTicks();
    static int countedCores();

private:
    std::chrono::steady_clock::time_point startTime;
    long long startTicks;
    int coreCount;
};

// Runs body up to `attempts` times (at least once). The failures of an
// attempt are held back; when the attempt failed while steal exceeded the
// limit and attempts are left, they are dropped and the body runs again; when
// none are left, the test is skipped as not judged; otherwise they are
// reported as they are and no further attempt is made.
// A skip inside the body counts as a failure: a timing test never skips.
void runTimed(int attempts, const std::function<void()>& body);

// The same with the steal measured by `measure`, which runs one attempt and
// returns the share of CPU time the machine took away during it: for the
// tests of the rule itself.
using StealMeasure = std::function<double(const std::function<void()>& attempt)>;
void runTimed(int attempts, const std::function<void()>& body, const StealMeasure& measure);
} // namespace linqora::testsupport
