#pragma once

// What an effects unit streams in the private bytes of its input packets, as
// the tests of its firmware read it: the bytes of every packet while the
// unit runs some frames of its clock, and the fixed-size frames the editor's
// decoder finds in them (from each start marker; the zeros of packets with
// nothing to carry are skipped).

#include "foundation/UnitPacketLayout.h"
#include "platform/unit/tests/UnitTestHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace linqora::unit::testing
{
// A generation-2 unit with four inputs, 21 packets a transfer.
inline std::vector<uint8_t> privateStream(UnitHost& host, uint64_t frames)
{
    constexpr uint32_t kPacketsPerTransfer = 21;
    const uint32_t packetBytes = foundation::packet::gen2InputPacketBytes(4);
    std::vector<uint8_t> stream;
    const uint64_t perTransfer = uint64_t{kPacketsPerTransfer} * foundation::packet::kGen2FramesPerPacket;
    for (uint64_t done = 0; done < frames; done += perTransfer)
    {
        auto in = host.make(host.layout.audioIn, size_t{kPacketsPerTransfer} * packetBytes);
        EXPECT_EQ(host.submit(in), kmdf::STATUS_SUCCESS);
        host.advance(perTransfer);
        EXPECT_TRUE(host.isCompleted(*in));
        for (uint32_t p = 0; p < kPacketsPerTransfer; ++p)
        {
            const auto at = in->storage.begin() + static_cast<long>(size_t{p} * packetBytes) +
                            foundation::packet::kGen2PrivateOffset;
            stream.insert(stream.end(), at, at + foundation::packet::kGen2PrivateBytes);
        }
    }
    return stream;
}

inline std::vector<std::vector<uint8_t>> framesIn(const std::vector<uint8_t>& stream, uint8_t startMarker,
                                                  size_t frameBytes)
{
    std::vector<std::vector<uint8_t>> frames;
    size_t at = 0;
    while (at + frameBytes <= stream.size())
    {
        if (stream[at] != startMarker)
        {
            ++at;
            continue;
        }
        frames.emplace_back(stream.begin() + static_cast<long>(at), stream.begin() + static_cast<long>(at + frameBytes));
        at += frameBytes;
    }
    return frames;
}
} // namespace linqora::unit::testing
