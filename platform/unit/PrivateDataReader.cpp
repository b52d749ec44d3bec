/*
 * Splits the private bytes beside the output frames into latency pulses and transport records for
 * a listener. A record is gathered over several calls of frame(), so frames must come in stream
 * order, and reset() drops a half-gathered one.
 */
#include "platform/unit/PrivateDataReader.h"

#include <algorithm>
#include <cstring>

namespace linqora::unit
{
namespace packet = foundation::packet;

void PrivateDataReader::reset(uint32_t bytesPerFrame)
{
    bytesPerFrame_ = std::clamp<uint32_t>(bytesPerFrame, 2, 4);
    collecting_ = false;
    held_ = 0;
}

void PrivateDataReader::frame(const uint8_t* bytes, uint64_t frameIndex, Listener& listener)
{
    // Inside a record a byte equal to the type starts nothing: frames are taken as data until the
    // record is full.
    if (collecting_)
    {
        // 80 bytes do not divide by 3: at 3 bytes a frame the 27th frame gives just the last 2.
        const uint32_t take = std::min<uint32_t>(bytesPerFrame_, packet::kTransportRecordBytes - held_);
        std::memcpy(record_.data() + held_, bytes, take);
        held_ += take;
        if (held_ == packet::kTransportRecordBytes)
        {
            collecting_ = false;
            listener.transportRecord(record_.data(), recordFrame_);
        }
        return;
    }
    if (bytes[0] != packet::kPrivateRecordType)
        return;
    if (bytes[1] == packet::kLatencyPulseFlags)
    {
        listener.latencyPulse(frameIndex);
        return;
    }
    std::memcpy(record_.data(), bytes, bytesPerFrame_);
    held_ = bytesPerFrame_;
    recordFrame_ = frameIndex;
    collecting_ = true;
}
} // namespace linqora::unit
