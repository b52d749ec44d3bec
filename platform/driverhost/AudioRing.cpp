/*
 * Moves entries through the two shared rings: a push fills the slot, publishes it by advancing
 * head and then rings the doorbell, while a pop copies the slot out and frees it by advancing
 * tail. Both directions run through the same templates and differ only in capacity and entry type.
 * A push makes the futex wake only when a consumer has counted itself as sleeping.
 */
#include "platform/driverhost/AudioRing.h"

#include "platform/os/ThreadFutex.h"

#include <climits>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace linqora::driverhost
{
namespace
{
template <uint32_t kCapacity, class Entry>
bool push(AudioRingSide& side, Entry* entries, const Entry& entry)
{
    const uint32_t head = side.head.load(std::memory_order_relaxed);
    const uint32_t tail = side.tail.load(std::memory_order_acquire);
    // A tail from the other process that runs ahead of the head reads as a
    // full ring: nothing is written over entries it may still read.
    if (head - tail >= kCapacity)
        return false;
    // Head and tail count freely and wrap at 2^32; the mask picks the slot, so with 128 entries
    // head 130 writes slot 2. A power-of-two capacity keeps the slots in sequence across the wrap.
    entries[head & (kCapacity - 1)] = entry;
    side.head.store(head + 1, std::memory_order_seq_cst);
    // Must follow the head store: with sequentially consistent order on both sides, either this
    // producer sees the sleeper or the sleeper sees the new head.
    ringDoorbell(side, false);
    return true;
}

template <uint32_t kCapacity, class Entry>
bool pop(AudioRingSide& side, Entry* entries, Entry& entry)
{
    const uint32_t tail = side.tail.load(std::memory_order_relaxed);
    const uint32_t head = side.head.load(std::memory_order_acquire);
    // A distance above the capacity cannot arise from push and pop themselves; it reads as empty,
    // so no stale slot is handed out.
    if (head == tail || head - tail > kCapacity)
        return false;
    entry = entries[tail & (kCapacity - 1)];
    side.tail.store(tail + 1, std::memory_order_release);
    return true;
}

void waitOn(AudioRingSide& side, std::chrono::milliseconds timeout)
{
    // Read before the head is checked: a ring in between changes the word, and the futex wait on
    // the old value then returns at once.
    const uint32_t seen = side.doorbell.load(std::memory_order_seq_cst);
    // A count, not a flag: more than one thread of the consumer's side may
    // wait (a completion port's getters).
    side.sleeping.fetch_add(1, std::memory_order_seq_cst);
    if (side.head.load(std::memory_order_seq_cst) == side.tail.load(std::memory_order_relaxed))
        os::sharedFutexWait(side.doorbell, seen, timeout);
    side.sleeping.fetch_sub(1, std::memory_order_relaxed);
}
} // namespace

void ringDoorbell(AudioRingSide& side, bool always)
{
    side.doorbell.fetch_add(1, std::memory_order_seq_cst);
    if (always || side.sleeping.load(std::memory_order_seq_cst) != 0)
    {
        side.wakes.fetch_add(1, std::memory_order_relaxed);
        os::sharedFutexWakeAll(side.doorbell);
    }
}

bool AudioRing::pushArm(const AudioRingArm& arm)
{
    return push<kAudioRingEntries>(layout_->arms, layout_->armEntries, arm);
}

bool AudioRing::pushCompletion(const AudioRingCompletion& completion)
{
    return push<kAudioRingCompletionEntries>(layout_->completions, layout_->completionEntries, completion);
}

bool AudioRing::popArm(AudioRingArm& arm) { return pop<kAudioRingEntries>(layout_->arms, layout_->armEntries, arm); }

bool AudioRing::popCompletion(AudioRingCompletion& completion)
{
    return pop<kAudioRingCompletionEntries>(layout_->completions, layout_->completionEntries, completion);
}

void AudioRing::waitForArms(std::chrono::milliseconds timeout) { waitOn(layout_->arms, timeout); }

void AudioRing::waitForArmsQuietly(std::chrono::milliseconds timeout)
{
    // No look at the ring comes first, so entries already queued do not keep this from sleeping.
    const uint32_t seen = layout_->arms.doorbell.load(std::memory_order_seq_cst);
    os::sharedFutexWait(layout_->arms.doorbell, seen, timeout);
}

void AudioRing::waitForCompletions(std::chrono::milliseconds timeout) { waitOn(layout_->completions, timeout); }

void AudioRing::ringArmDoorbell() { ringDoorbell(layout_->arms, true); }

void AudioRing::ringCompletionDoorbell() { ringDoorbell(layout_->completions, true); }
} // namespace linqora::driverhost
