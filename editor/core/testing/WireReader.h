#pragma once

// For tests: reads frames as the editor's receiving side would, with the real
// channel readers, and keeps every transaction they deliver.

#include "editor/core/AsyncTransactionChannel.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testing/FakeAsyncInterface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::editor_core::testing
{
class WireReader
{
public:
    struct Transaction
    {
        uint8_t channelId = 0;
        LqAsyncDataHeader header;
        std::vector<uint8_t> payload; // as delivered: still compressed when bit 31 is set
        // The payload expanded when bit 31 is set, otherwise a copy; empty when
        // it does not expand.
        std::vector<uint8_t> expanded() const;
    };

    WireReader();

    // Offers the frame to channel 0's reader, then to channel 1's when
    // channel 0 refuses it; the answer of the last reader asked.
    bool read(const std::vector<uint8_t>& frame);
    void readAll(const std::vector<std::vector<uint8_t>>& frames);

    const std::vector<Transaction>& transactions() const noexcept { return delivered; }
    std::vector<Transaction> onChannel(uint8_t channelId) const;
    // The transactions of the frames on one channel, read by a reader of
    // their own.
    static std::vector<Transaction> onChannelOf(const std::vector<std::vector<uint8_t>>& frames, uint8_t channelId);

private:
    FakeAsyncInterface unused;
    IpcAsyncOutputStream stream0{unused};
    IpcAsyncOutputStream stream1{unused};
    std::unique_ptr<AsyncTransactionChannel> reader0;
    std::unique_ptr<AsyncTransactionChannel> reader1;
    std::vector<Transaction> delivered;
};

// One header and its payload as wire bytes, for hand-made received data.
std::vector<uint8_t> makeFrame(const LqAsyncDataHeader& header, const std::vector<uint8_t>& payload);
} // namespace linqora::editor_core::testing
