// The framed stream readers of the per-unit sockets and of the engine's
// message connection, fed the input as the bytes a peer sent.
#include "editor/core/link/FrameReader.h"
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/VostrelIpcMessages.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using namespace linqora::editor_link;

class Stream
{
public:
    Stream(const uint8_t* data, size_t size) : data(data), size(size) {}

    bool read(void* buffer, int count)
    {
        if (count < 0 || static_cast<size_t>(count) > size - position)
            return false;
        if (count > 0)
            std::memcpy(buffer, data + position, static_cast<size_t>(count));
        position += static_cast<size_t>(count);
        return true;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// Reads frames as the connection does until the stream ends or the rules end
// it; `skipWrongMagic` is the per-unit sockets' way (the reader reads on).
void readAll(const uint8_t* data, size_t size, const FrameRules& rules, bool skipWrongMagic)
{
    Stream stream(data, size);
    std::vector<uint8_t> payload;
    for (;;)
    {
        const auto header = readFrame([&](void* buffer, int count) { return stream.read(buffer, count); }, rules,
                                      [&](size_t length) -> void* {
                                          if (length == 0 || length > rules.maxPayloadBytes)
                                              std::abort(); // a length the rules refuse reached the allocation
                                          payload.resize(length);
                                          return payload.data();
                                      });
        if (header.verdict == FrameVerdict::frame && payload.size() != header.length)
            std::abort();
        if (header.verdict == FrameVerdict::readFailed || header.verdict == FrameVerdict::tooLarge)
            return;
        if (header.verdict == FrameVerdict::wrongMagic && ! skipWrongMagic)
            return;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readAll(data, size, IpcSocket::kFrameRules, true);
    readAll(data, size, messageConnectionFrameRules(VostrelIpcMessages::kMessageMagic, kMaxFramePayloadBytes), false);
    return 0;
}
