#pragma once

// The line a model's private data decoder owes the log when it has found its
// way back into the packets' sequence after a gap. The decoder's thread must
// not wait on the log file, so it only counts; the message thread (the
// realtime states' timer) writes one line per count.

#include "foundation/VostrelLogger.h"

#include <atomic>
#include <cstdint>

namespace linqora::editor_core
{
class ResynchronisationLog
{
public:
    // Decoder thread.
    void report() noexcept { pending.fetch_add(1); }

    // Message thread: "Private data decoder resynchronized." at info level,
    // once per report since the last flush.
    void flush()
    {
        for (uint32_t n = pending.exchange(0); n > 0; --n)
            foundation::getGlobalLogger()->info("Private data decoder resynchronized.");
    }

private:
    std::atomic<uint32_t> pending{0};
};
} // namespace linqora::editor_core
