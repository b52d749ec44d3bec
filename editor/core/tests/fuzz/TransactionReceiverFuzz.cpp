// The editor's receiving half of the asynchronous data path: frames from the
// slave cut into transactions, long ones reassembled by their channel,
// compressed payloads expanded. The input is a run of frames, each a
// big-endian u16 length and that many bytes (the last one takes what is left).
#include "editor/core/AsyncTransactionReceiver.h"
#include "editor/core/Lz4Frame.h"

#include <cstdlib>

namespace
{
using namespace linqora::editor_core;

class DiscardingLink : public IpcAsyncOutputStream::AsyncInterface
{
public:
    bool write(const void*, int) override { return true; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DiscardingLink link;
    IpcAsyncOutputStream stream0(link);
    IpcAsyncOutputStream stream1(link);
    AsyncTransactionChannel channel0(0, false, stream0);
    AsyncTransactionChannel channel1(1, true, stream1);
    AsyncTransactionReceiver receiver(channel0, channel1, [](ReceivedTransaction& transaction) {
        if (transaction.payload.size() > kMaxAsyncPayloadBytes)
            std::abort();
    });

    size_t position = 0;
    while (position < size)
    {
        size_t length = size - position;
        if (length >= 2)
        {
            length = std::min<size_t>((size_t{data[position]} << 8) | data[position + 1], length - 2);
            position += 2;
        }
        receiver.receive(data + position, static_cast<int>(length));
        position += length;
        // At most one frame beyond the backlog limit waits in the buffer.
        if (receiver.bufferedBytes() > AsyncTransactionReceiver::kMaxBacklogBytes + 65535 + 2 * LqAsyncDataHeader::kWireBytes)
            std::abort();
    }
    return 0;
}
