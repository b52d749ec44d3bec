#pragma once

#include "editor/core/AsyncTransactionChannel.h"
#include "editor/core/LqAsyncDataHeader.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace linqora::editor_core
{
// One complete transaction from the unit, its payload expanded.
struct ReceivedTransaction
{
    LqAsyncDataHeader header;
    std::vector<uint8_t> payload; // already expanded
};

// The receiving half of the asynchronous data path without its thread: it
// buffers the engine's bytes, cuts one transaction from the front per call
// for the two channels (channel 0 first, then channel 1) to take or
// reassemble, and turns each complete transaction into a ReceivedTransaction,
// expanding a compressed payload. AsyncIoProcessor runs it on the thread that
// receives; the fuzz target runs it on a buffer.
//
// The engine sends one transaction per frame, so the buffer normally runs
// empty after each call. A peer that packs several into its frames would
// make the rest wait for later calls and the buffer grow with every frame:
// past kMaxBacklogBytes the call goes on cutting until it is back below.
class AsyncTransactionReceiver
{
public:
    static constexpr size_t kMaxBacklogBytes = size_t{1} << 20;

    // Called for every complete transaction, the payload in it to be moved.
    using Deliver = std::function<void(ReceivedTransaction& transaction)>;

    // Installs its receive callback on both channels.
    AsyncTransactionReceiver(AsyncTransactionChannel& channel0, AsyncTransactionChannel& channel1, Deliver deliver);

    void receive(const uint8_t* data, int length);
    size_t bufferedBytes() const noexcept { return buffer.size(); }

private:
    // Cuts the transaction at the front when it is complete; false otherwise.
    bool cutOne();
    void take(const LqAsyncDataHeader& header, const uint8_t* payload, int length);

    AsyncTransactionChannel& channel0;
    AsyncTransactionChannel& channel1;
    Deliver deliver;
    std::vector<uint8_t> buffer;
    ReceivedTransaction incoming;
};
} // namespace linqora::editor_core
