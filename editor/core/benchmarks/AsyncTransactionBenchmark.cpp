// Transactions per second through a channel's writer and, frame by frame, a
// channel's reader reassembling them: the editor's whole path for records
// short and long, compressed and not, without a socket.
//   linqora-bench-async-transactions [--quick]
// --quick runs a few transactions of each kind and only checks that every one
// arrives whole and in order (no figure is meant to be read from it).

#include "editor/core/AsyncTransactionChannel.h"
#include "editor/core/Lz4Frame.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using namespace linqora::editor_core;

// Hands every frame straight to the reader, as the engine would one frame at
// a time.
class LoopbackLink : public IpcAsyncOutputStream::AsyncInterface
{
public:
    explicit LoopbackLink(AsyncTransactionChannel& reader) : reader(reader) {}
    bool write(const void* data, int length) override
    {
        bytes += static_cast<size_t>(length);
        return reader.handleAsyncData(static_cast<const uint8_t*>(data), length);
    }
    size_t bytes = 0;

private:
    AsyncTransactionChannel& reader;
};

struct Kind
{
    const char* name;
    uint8_t channelId;
    size_t payloadBytes;
    bool compressible;
    int iterations;
};

struct Result
{
    bool ok = true;
    double seconds = 0;
    size_t wireBytes = 0;
};

Result run(const Kind& kind, int iterations)
{
    std::vector<uint8_t> payload(kind.payloadBytes);
    std::mt19937 random(7);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = kind.compressible ? static_cast<uint8_t>((i / 5) % 23) : static_cast<uint8_t>(random());

    Result result;
    uint32_t expectedSeqNr = 0;
    int delivered = 0;
    std::vector<uint8_t> expanded;
    const bool compress = kind.channelId == 1;

    struct Sink : IpcAsyncOutputStream::AsyncInterface
    {
        bool write(const void*, int) override { return true; }
    } sink;
    IpcAsyncOutputStream readerStream(sink);
    AsyncTransactionChannel reader(kind.channelId, compress, readerStream);
    reader.setReceiveCallback([&](uint8_t, const LqAsyncDataHeader& header, const uint8_t* data, int length) {
        ++delivered;
        if (header.seqNr != expectedSeqNr)
            result.ok = false;
        const uint8_t* plain = data;
        size_t plainBytes = static_cast<size_t>(length);
        if (header.isCompressed())
        {
            plainBytes = decompressLz4Frame({data, plainBytes}, expanded);
            plain = expanded.data();
        }
        if (plainBytes != payload.size() || std::memcmp(plain, payload.data(), plainBytes) != 0)
            result.ok = false;
    });
    LoopbackLink link(reader);
    IpcAsyncOutputStream stream(link);
    AsyncTransactionChannel writer(kind.channelId, compress, stream);

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
    {
        expectedSeqNr = static_cast<uint32_t>(100 + i);
        if (!writer.writeTransaction(expectedSeqNr, AsyncCommand::kWrite, 4, 0, payload.data(),
                                     static_cast<int>(payload.size())))
            result.ok = false;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.wireBytes = link.bytes;
    if (delivered != iterations)
        result.ok = false;
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const Kind kinds[]{
        {"parameter-sized, channel 0", 0, 6, false, 2000000},
        {"controller record, channel 0", 0, 132, false, 1000000},
        {"2000-byte record, channel 0", 0, 2000, false, 300000},
        {"2000-byte record, channel 1 (lz4)", 1, 2000, true, 100000},
        {"64 KiB listing, channel 1 (lz4)", 1, 65536, true, 3000},
        {"64 KiB random, channel 1 (lz4)", 1, 65536, false, 3000},
    };
    bool ok = true;
    for (const auto& kind : kinds)
    {
        const int iterations = quick ? 20 : kind.iterations;
        const auto result = run(kind, iterations);
        ok = ok && result.ok;
        if (quick)
            std::printf("%-36s %s\n", kind.name, result.ok ? "ok" : "FAILED");
        else
            std::printf("%-36s %12.0f transactions/s %9.1f MB/s payload %9.1f MB/s wire%s\n", kind.name,
                        iterations / result.seconds, iterations * double(kind.payloadBytes) / result.seconds / 1e6,
                        double(result.wireBytes) / result.seconds / 1e6, result.ok ? "" : "  FAILED");
    }
    return ok ? 0 : 1;
}
