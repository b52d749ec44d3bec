/*
 * Both halves of a single-producer, single-consumer ring, and the formatting of its entries. push
 * copies an entry into the slot at writeIndex and then publishes the new index; timerCallback
 * copies entries out in order, advances readIndex and only then formats each one, so text building
 * and logger calls stay off the pushing thread. Each index is written by one side only, and that
 * is why no lock is needed: a second producer or a second consumer would break it.
 */
#include "engine/device/EngineRealtimeLogger.h"

#include "engine/device/DriverIo.h"
#include "foundation/VostrelLogger.h"

namespace linqora::engine_device
{
bool EngineRealtimeLogger::push(const RealtimeLogEntry& entry) noexcept
{
    const int write = writeIndex.load(std::memory_order_relaxed);
    const int next = (write + 1) % kCapacity;
    // Equal indexes mean empty, so a write that would make them equal is refused: with read 0 and
    // write 1024, next wraps to 0.
    if (next == readIndex.load(std::memory_order_acquire))
        return false;
    entries[static_cast<size_t>(write)] = entry;
    // Release pairs with the acquire in timerCallback: a reader that sees the new index also sees
    // the entry.
    writeIndex.store(next, std::memory_order_release);
    return true;
}

int EngineRealtimeLogger::getNumPending() const noexcept
{
    const int write = writeIndex.load(std::memory_order_acquire);
    const int read = readIndex.load(std::memory_order_acquire);
    // Adding kCapacity keeps a wrapped difference positive: write 3, read 1020 gives 8.
    return (write - read + kCapacity) % kCapacity;
}

void EngineRealtimeLogger::timerCallback()
{
    for (;;)
    {
        const int read = readIndex.load(std::memory_order_relaxed);
        if (read == writeIndex.load(std::memory_order_acquire))
            return;
        const RealtimeLogEntry entry = entries[static_cast<size_t>(read)];
        // Frees the slot for push, so the copy must come first.
        readIndex.store((read + 1) % kCapacity, std::memory_order_release);
        log(entry);
    }
}

void EngineRealtimeLogger::log(const RealtimeLogEntry& entry)
{
    auto logger = foundation::getGlobalLogger();
    switch (entry.kind)
    {
    case RealtimeLogEntry::message:
        switch (entry.a)
        {
        case unexpectedInputSignal: logger->warn("Unexpected input signal while measuring latency!"); break;
        case measurementTimeout: logger->warn("Timeout during latency measurement!"); break;
        case measurementGivenUp: logger->error("Unable to measure latency, no more attempts will be done."); break;
        case tooMuchSpread:
            logger->warn("WARNING: Results are not good (too much spread!). But already restarted max nr times.");
            break;
        case clientOutputTimeout: logger->warn("Timed out waiting for output from the client."); break;
        case clientOutputNotificationReset: logger->info("Client output available notification reset."); break;
        case inputNotificationReset: logger->info("Input available notification reset."); break;
        default: break;
        }
        break;
    case RealtimeLogEntry::latencyResult:
        // 48 samples per millisecond: 480 samples print as 10.00ms.
        logger->info("Latency measuement #{}: {} samples ({:.2f}ms)", entry.a, entry.c, entry.c / 48.0);
        break;
    case RealtimeLogEntry::seriesResults:
        logger->debug("Measurement results Min={}, Max={}, Range={}", entry.a, entry.b, entry.c);
        break;
    case RealtimeLogEntry::strangeCallback:
        logger->warn("Strange callback, discarding frame! buffersize={} numChannelsFromDevice={} numChannelsToDevice={}",
                     entry.a, entry.b, entry.c);
        break;
    case RealtimeLogEntry::rearmFailed:
        logger->error("Failed to arm audio callback with index {}. GetLastError(): {}", entry.a,
                      getWindowsErrorMessage(static_cast<uint32_t>(entry.b)));
        break;
    default:
        break;
    }
}
} // namespace linqora::engine_device
