#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace linqora::editor_core::testing
{
// Finds the seams in a returned 1 kHz sine: places where a sample departs
// from what the two before it predict (a clean sine, resampled or not,
// stays far below the threshold). Each seam is told apart by what caused it:
// the driver's rule for an engine buffer that was not ready in time gives the
// unit one period of silence and, once the engine is ahead again, drops one
// buffer to win the time back; so a seam that holds runs of exact silence
// owes a drop for every unit period of them, and a later seam without
// silence pays one. (A silence as long as a host block shows as a silent
// block.) A seam that neither holds such silence nor pays a drop, nor falls
// in a second whose streams reported a status, is unexplained.
class SineSeamTracker
{
public:
    static constexpr double kThreshold = 0.01;
    // Shorter runs of exact zeros happen at the sine's own zero crossings.
    static constexpr int kSilenceMinimum = 8;
    // The driver drops as soon as the engine is two buffers ahead again; a
    // drop owed for longer than this is not the driver's any more.
    static constexpr double kDropWindowSeconds = 0.5;

    SineSeamTracker(double rate, int unitPeriodFrames)
        : twoCos(2.0 * std::cos(2.0 * std::numbers::pi * 1000.0 / rate)),
          unitPeriod(static_cast<int64_t>(std::ceil(unitPeriodFrames * rate / 48000.0))),
          // The resampler's 33 taps at the unit's rate spread a seam this far.
          reach(static_cast<int64_t>(std::ceil(40.0 * rate / 48000.0))),
          dropWindow(static_cast<int64_t>(rate * kDropWindowSeconds))
    {
    }

    // One sample of the returned signal, at the host's sample index n;
    // `armed` once the signal sounds.
    void add(int64_t n, float sample, bool armed)
    {
        const double x = sample;
        if (armed && havePrevious)
        {
            if (std::abs(x - twoCos * previous + beforePrevious) > kThreshold)
            {
                if (! open)
                {
                    open = true;
                    ++seams;
                    silence = 0;
                    lastSilenceEnd = -1;
                }
                lastSpike = n;
            }
            if (sample == 0.0f)
                ++zeros;
            else
            {
                if (open && zeros >= kSilenceMinimum)
                {
                    silence += zeros;
                    lastSilenceEnd = n;
                    ++silences;
                }
                zeros = 0;
            }
            if (open && n - lastSpike > unitPeriod + 2 * reach && zeros == 0)
                close();
        }
        beforePrevious = havePrevious ? previous : x;
        previous = x;
        havePrevious = true;
    }

    // A second's figures, then they start again (the owed drops carry on).
    struct Figures
    {
        int seams = 0;
        int silences = 0;
        int unexplained = 0;
    };
    Figures take(bool statusReported)
    {
        Figures f{seams, silences, statusReported ? 0 : unexplained};
        seams = silences = unexplained = 0;
        return f;
    }

private:
    void close()
    {
        open = false;
        if (lastSpike - owedSince > dropWindow)
            owedDrops = 0;
        if (silence > 0)
        {
            // One drop for every period the engine missed.
            owedDrops += static_cast<int>((silence + unitPeriod - 1) / unitPeriod);
            owedSince = lastSpike;
            // The drop may follow within the same seam, after the ringing
            // of the silence's end.
            if (lastSpike > lastSilenceEnd + std::max(unitPeriod / 2, 2 * reach))
                --owedDrops;
        }
        else if (silence == 0 && owedDrops > 0)
            --owedDrops;
        else
            ++unexplained;
    }

    const double twoCos;
    const int64_t unitPeriod;
    const int64_t reach;
    const int64_t dropWindow;
    bool havePrevious = false;
    double previous = 0.0;
    double beforePrevious = 0.0;
    bool open = false;
    int64_t lastSpike = 0;
    int64_t zeros = 0;
    int64_t silence = 0;
    int64_t lastSilenceEnd = -1;
    int owedDrops = 0;
    int64_t owedSince = 0;
    int seams = 0;
    int silences = 0;
    int unexplained = 0;
};
} // namespace linqora::editor_core::testing
