#pragma once

// EchoDriver: a small driver on the framework stand-in for the driver host's
// tests, so that the transport is tested on its own: requests answered at
// once, held and released later, out-direct buffers that the driver reads
// and writes while it holds them, a dispatch that takes its time, and the
// audio start's thread lookup. Its device has the units' discovery interface
// and one interface with the reference string "probe".

#include "platform/kmdf/Driver.h"
#include "platform/kmdf/Guid.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::driverhost
{
namespace testing
{
constexpr uint32_t echoCode(uint32_t function, uint32_t method = 0) { return (0x22u << 16) | (function << 2) | method; }

// Output = the input (as much as fits); answered at once.
inline constexpr uint32_t kEcho = echoCode(0x900);
// Held in the handle's queue until released; then the output is filled with 0xA5.
inline constexpr uint32_t kHold = echoCode(0x901);
// Input: u32 count, i32 status. Completes that many held requests of this
// handle (oldest first) with the status; answered at once.
inline constexpr uint32_t kRelease = echoCode(0x902);
// Out-direct: the driver writes "driver" at the start of the buffer and keeps
// the request until the handle's cleanup.
inline constexpr uint32_t kLend = echoCode(0x903, 2);
// Input: u32 offset, u32 length: that part of the first lent buffer, as output.
inline constexpr uint32_t kPeek = echoCode(0x904);
// Input: u32 offset, then bytes written there into the first lent buffer.
inline constexpr uint32_t kPoke = echoCode(0x905);
// Input: u32 milliseconds (at most 2000) the dispatch sleeps before it answers.
inline constexpr uint32_t kSlow = echoCode(0x906);
// The units' audio start code: input 8 bytes (frames, thread id). Fails for a
// thread the driver cannot look up; otherwise raises it (best effort) and
// answers at once, with the u32 output 1 when the priority was taken.
inline constexpr uint32_t kStartWithThread = 0x222024;
// The units' audio buffer arm: input one byte, the buffer index; held as kHold
// (released with its 16 output bytes filled with 0xA5), but index 0xFF fails
// at once with STATUS_UNSUCCESSFUL. The code that travels through the ring.
inline constexpr uint32_t kArmBuffer = 0x222030;

inline const kmdf::Guid kProbeInterfaceGuid{0x5A1E0001, 0x0002, 0x0003, {4, 5, 6, 7, 8, 9, 10, 11}};

struct EchoDriverState
{
    std::mutex mutex;
    std::vector<std::string> events; // "create \x", "cleanup \x", "close \x", in order
    std::atomic<int> openFiles{0};

    static EchoDriverState& instance();
    void record(std::string event);
    std::vector<std::string> snapshot();
    size_t count(const std::string& event);
    void clear();
};

kmdf::NtStatus echoDriverEntry(kmdf::DriverObject& object, const std::string& registryPath);
} // namespace testing
} // namespace linqora::driverhost
