#pragma once

// Waiting on and waking a 32-bit word that the threads of one process share,
// with no lock in either call: the building block of the waits a realtime
// thread posts or takes (a plain mutex held by an ordinary thread that other
// work preempts would keep a realtime waiter waiting).
//
// On Linux it is a futex, process-private unless the word is shared. A wait returns when woken, when the
// word no longer holds the expected value, on an interruption or at the
// time-out; callers look at the word again in every case.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace linqora::os
{
// Sleeps while word holds expected, for at most timeout (none: no limit).
void futexWait(const std::atomic<uint32_t>& word, uint32_t expected,
               std::optional<std::chrono::nanoseconds> timeout = std::nullopt) noexcept;
// Wakes every thread sleeping on word. Touches only the word's address, not
// its memory: a waiter may already have destroyed the word's object.
void futexWakeAll(const std::atomic<uint32_t>& word) noexcept;

// The same for a word in memory that several processes map (the audio
// rings): the kernel then keys the wait on the page, not on this process.
void sharedFutexWait(const std::atomic<uint32_t>& word, uint32_t expected,
                     std::optional<std::chrono::nanoseconds> timeout = std::nullopt) noexcept;
void sharedFutexWakeAll(const std::atomic<uint32_t>& word) noexcept;
} // namespace linqora::os
