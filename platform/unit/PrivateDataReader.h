#pragma once

// Reads the private data that reaches the unit beside its output samples,
// frame by frame: the engine's latency pulse (the bytes EC 40 at the start of
// a frame) and the processor's 80-byte transport records (type 0xEC at the
// start of a frame, any other second byte). Zero bytes between them are the
// stream's idle state.

#include "foundation/UnitPacketLayout.h"

#include <array>
#include <cstdint>

namespace linqora::unit
{
class PrivateDataReader
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void latencyPulse(uint64_t frame) = 0;
        // `record` holds the whole record; `frame` is its first frame.
        virtual void transportRecord(const uint8_t* record, uint64_t frame) = 0;
    };

    explicit PrivateDataReader(uint32_t bytesPerFrame = 4) { reset(bytesPerFrame); }

    void reset(uint32_t bytesPerFrame);
    // The private bytes of one output frame (bytesPerFrame of them).
    void frame(const uint8_t* bytes, uint64_t frameIndex, Listener& listener);

private:
    uint32_t bytesPerFrame_ = 4;
    bool collecting_ = false;
    uint32_t held_ = 0;
    uint64_t recordFrame_ = 0;
    std::array<uint8_t, foundation::packet::kTransportRecordBytes> record_{};
};
} // namespace linqora::unit
