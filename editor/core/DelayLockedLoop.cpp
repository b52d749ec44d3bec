/*
 * Predicts each block's start time from the current line, bends the line by part of the error and
 * publishes it for the reader. reset must come before update; the first update after it anchors
 * the line at the raw arrival time, and later ones answer the predicted time.
 */
#include "editor/core/DelayLockedLoop.h"

#include <cmath>

namespace linqora::editor_core
{
namespace
{
constexpr double kTwoPi = 6.28318530717959;
constexpr double kSqrtTwo = 1.4142135623731;
constexpr double kJumpPeriods = 3.0;
} // namespace

void DelayLockedLoop::reset(double rate, int nominalFrames)
{
    first = true;
    nper = nominalFrames;
    invNper = nominalFrames != 0 ? 1.0 / nominalFrames : 0.0;
    invRate = rate != 0.0 ? 1.0 / rate : 0.0;
    tper = rate != 0.0 ? nominalFrames / rate : 0.0;
    valid = false;
    publish();
    jump = false;
    initialised = true;
}

double DelayLockedLoop::update(double t, int n)
{
    if (!initialised)
        return tStart;
    if (first)
    {
        // The block counts as written at its own time: nStart is the frame
        // count after it.
        period = tper;
        tStart = t;
        tNext = t + tper;
        nStart = n;
        nNext = n + nper;
        valid = true;
        publish();
        first = false;
        return tStart;
    }
    // A block of another size moves in proportion: half the nominal frames cover half the period.
    const double predicted = tStart + n * invNper * (tNext - tStart);
    const double err = t - predicted;
    // Only lateness counts: with 480 frames at 48 kHz, 30 ms late sets the flag.
    if (err >= kJumpPeriods * tper)
        jump = true;
    const double w = kTwoPi * bandwidth.load(std::memory_order_relaxed) * n * invRate;
    const double previousPeriod = period;
    tStart = predicted;
    nStart += n;
    nNext = nStart + nper;
    // The term in w corrects the coming period only; the one in w * w stays in period, so a
    // lasting rate difference is learned.
    tNext = predicted + kSqrtTwo * w * err + previousPeriod;
    period = previousPeriod + w * w * err;
    publish();
    return tStart;
}

void DelayLockedLoop::publish()
{
    published.publish(Snapshot{valid, tStart, tNext, nStart, nNext});
}

const DelayLockedLoop::Snapshot& DelayLockedLoop::snapshot()
{
    published.refresh();
    return published.current();
}

StreamPosition DelayLockedLoop::positionAt(double time)
{
    const Snapshot& s = snapshot();
    if (!s.valid || std::abs(s.tNext - s.tStart) < 1e-6)
        return {};
    const double x = static_cast<double>(s.nNext - s.nStart) * (time - s.tStart) / (s.tNext - s.tStart);
    const double whole = std::floor(x);
    return {s.nStart + static_cast<std::int64_t>(whole), x - whole};
}
} // namespace linqora::editor_core
