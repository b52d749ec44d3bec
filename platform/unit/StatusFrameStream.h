#pragma once

// The status frames an effects unit streams beside its audio, in the private
// bytes of its input packets: one fixed-size frame every `period` frames of
// the unit's clock, each begun where a packet has room and continued in the
// next packets as their room allows. Frames that fell due while the packets
// had no room are skipped, not sent late; a stream whose clock starts again
// starts its frames again and drops what was left of the last one. The model
// builds each frame from the unit frame it is due at and its counter.
//
// Also the waveforms the simulated units draw their frames from, and the two
// footswitches of their control inputs.
//
// Runs on the bus clock's thread under the unit's lock: nothing allocates.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace linqora::unit
{
class StatusFrameStream
{
public:
    static constexpr size_t kFrameBytes = 80;
    using Frame = std::array<uint8_t, kFrameBytes>;

    explicit StatusFrameStream(uint64_t period) : period_(period) {}

    // The private bytes of one input packet, whose last frame comes before
    // `inputFrame`: at most room.size() bytes from the front; how many.
    // `build(unitFrame, counter)` gives the frame due at that unit frame.
    template <typename Build>
    size_t write(uint64_t inputFrame, std::span<uint8_t> room, Build&& build)
    {
        if (inputFrame < lastInputFrame_)
        {
            nextFrameAt_ = 0;
            sent_ = kFrameBytes;
        }
        lastInputFrame_ = inputFrame;
        size_t written = 0;
        while (written < room.size())
        {
            if (sent_ == kFrameBytes)
            {
                if (inputFrame < nextFrameAt_)
                    break;
                if (inputFrame >= nextFrameAt_ + period_)
                    nextFrameAt_ = inputFrame - inputFrame % period_;
                frame_ = build(nextFrameAt_, counter_++);
                sent_ = 0;
                nextFrameAt_ += period_;
                ++framesStarted_;
            }
            const size_t n = std::min(room.size() - written, kFrameBytes - sent_);
            std::memcpy(room.data() + written, frame_.data() + sent_, n);
            sent_ += n;
            written += n;
        }
        return written;
    }

    uint64_t framesStarted() const { return framesStarted_; }

private:
    const uint64_t period_;
    Frame frame_{};
    size_t sent_ = kFrameBytes;
    uint64_t nextFrameAt_ = 0;
    uint64_t lastInputFrame_ = 0;
    uint32_t counter_ = 0;
    uint64_t framesStarted_ = 0;
};

// The two footswitches of a unit's control inputs (0 A, 1 B).
class Footswitches
{
public:
    // False for an input the unit does not have.
    bool set(int input, bool down)
    {
        if (input != 0 && input != 1)
            return false;
        down_[static_cast<size_t>(input)] = down;
        return true;
    }
    bool a() const { return down_[0]; }
    bool b() const { return down_[1]; }
    // The report's "on off".
    const char* text(int input) const { return down_[static_cast<size_t>(input)] ? "on" : "off"; }

private:
    std::array<bool, 2> down_{};
};

namespace waveform
{
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kUnitRate = 48000.0;
inline constexpr double kFullScale = 32767.0;

inline double secondsAt(uint64_t unitFrame)
{
    return static_cast<double>(unitFrame) / kUnitRate;
}

// -1..1 scaled to a signed 16-bit full scale.
inline int16_t level(double unit)
{
    return static_cast<int16_t>(std::lround(unit * kFullScale));
}

inline double sine(double seconds, double rate)
{
    return std::sin(2.0 * kPi * rate * seconds);
}

// 0 -> 1 -> 0 once each period.
inline double triangle(double seconds, double rate)
{
    const double phase = std::fmod(seconds * rate, 1.0);
    return phase < 0.5 ? 2.0 * phase : 2.0 - 2.0 * phase;
}

// True for the first `share` of each period.
inline bool pulse(double seconds, double rate, double share)
{
    return std::fmod(seconds * rate, 1.0) < share;
}
} // namespace waveform
} // namespace linqora::unit
