#pragma once

// A second-order time filter over the arrival times of audio blocks: it turns
// jittery call times into a smooth line of (time, frame count) from which a
// position can be read at any time. One thread calls reset and update (the
// writer); another may read positions through the published snapshot (the
// reader), which it takes wait-free. The bandwidth may be changed from any
// thread.

#include "editor/core/LatestValueMailbox.h"

#include <atomic>
#include <cstdint>

namespace linqora::editor_core
{
// A position in a stream of frames: a frame index and a fraction in [0, 1).
struct StreamPosition
{
    std::int64_t frame = 0;
    double fraction = 0.0;

    double asDouble() const { return static_cast<double>(frame) + fraction; }
};

class DelayLockedLoop
{
public:
    struct Snapshot
    {
        bool valid = false;
        double tStart = 0.0;
        double tNext = 0.0;
        std::int64_t nStart = 0;
        std::int64_t nNext = 0;
    };

    static constexpr double kInitialBandwidth = 0.999999;

    // Writer side. rate in frames per second, nper the nominal block.
    void reset(double rate, int nper);
    // Writer side: one block of frames that arrived at timeSeconds; answers
    // the filtered start time of that block. Does nothing before the first reset.
    double update(double timeSeconds, int frames);
    // Writer side: set by an update at least three nominal periods later than
    // predicted, cleared only by reset.
    bool hasJumped() const { return jump; }

    // Reader side: the frame position at a time, from the newest snapshot;
    // (0, 0) while no valid one has been published.
    StreamPosition positionAt(double timeSeconds);
    // Reader side: the newest published snapshot.
    const Snapshot& snapshot();

    void setBandwidth(double hz) { bandwidth.store(hz, std::memory_order_relaxed); }
    double getBandwidth() const { return bandwidth.load(std::memory_order_relaxed); }

private:
    void publish();

    std::atomic<double> bandwidth{kInitialBandwidth};

    bool initialised = false;
    bool first = true;
    bool jump = false;
    bool valid = false;
    double tStart = 0.0;
    double tNext = 0.0;
    double period = 0.0;
    std::int64_t nStart = 0;
    std::int64_t nNext = 0;
    double invRate = 0.0;
    int nper = 0;
    double invNper = 0.0;
    double tper = 0.0;

    LatestValueMailbox<Snapshot> published;
};
} // namespace linqora::editor_core
