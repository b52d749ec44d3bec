#pragma once

// AudioRing: the hand-over of an audio handle's buffers between a client and
// the driver host without socket messages.
//
// The client maps one small memfd (kAudioRingBytes) and passes it once with
// AttachAudioRing; the host maps the same pages. Two single-producer,
// single-consumer rings live in it:
//
//  - arms, client to host: the tag of the client's request and the buffer
//    index (the arm's one input byte);
//  - completions, host to client: the tag, the driver's status and
//    information and the request's output (the 16-byte completion record).
//
// Each side has a doorbell, a futex word its consumer sleeps on. A producer
// bumps the doorbell after every entry but makes the futex call only when
// the consumer said it sleeps, so a consumer that keeps up costs its
// producer no system call.
//
// Either side may be another process: every index read from the shared
// pages is reduced to the ring before use, and a ring that reads full is
// never waited for (the caller decides what a full ring means).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace linqora::driverhost
{
inline constexpr uint32_t kAudioRingEntries = 128; // a power of two
// Room for each outstanding arm's completion and its dispatch answer.
inline constexpr uint32_t kAudioRingCompletionEntries = 2 * kAudioRingEntries;
inline constexpr uint32_t kAudioRingOutputBytes = 16;
// The one code that travels through the ring: the audio buffer's arm (one
// input byte, the buffer index; a 16-byte completion record as its output).
inline constexpr uint32_t kAudioRingArmCode = 0x222030;
// The stream's start and stop: between them a client's arms do not wait for
// the host's dispatch (see AudioRingArm::answerDispatch).
inline constexpr uint32_t kAudioRingStartCode = 0x222024;
inline constexpr uint32_t kAudioRingStopCode = 0x222028;

struct AudioRingArm
{
    uint32_t tag = 0;
    uint32_t index = 0;
    // 1: the client waits to hear whether the driver answered the arm at once
    // (a completion written during the dispatch) or holds it (an entry of
    // kind Dispatched after it), as an I/O control's first answer says.
    uint32_t answerDispatch = 0;
};

struct AudioRingCompletion
{
    enum Kind : uint32_t
    {
        Completed = 0,
        Dispatched = 1, // the driver's dispatch returned without completing it
    };
    uint32_t tag = 0;
    uint32_t kind = Completed;
    int32_t status = 0;
    uint64_t information = 0;
    uint8_t output[kAudioRingOutputBytes] = {};
};

// One direction's counters, on a cache line of its own.
struct alignas(64) AudioRingSide
{
    std::atomic<uint32_t> head{0};     // entries written (producer)
    std::atomic<uint32_t> tail{0};     // entries taken (consumer)
    std::atomic<uint32_t> doorbell{0}; // the consumer's futex word
    std::atomic<uint32_t> sleeping{0}; // consumer threads waiting on the doorbell
    std::atomic<uint32_t> wakes{0};    // futex wakes the producer made
};

struct AudioRingLayout
{
    AudioRingSide arms;
    AudioRingSide completions;
    AudioRingArm armEntries[kAudioRingEntries];
    AudioRingCompletion completionEntries[kAudioRingCompletionEntries];
};

inline constexpr size_t kAudioRingBytes = (sizeof(AudioRingLayout) + 4095) / 4096 * 4096;

static_assert(std::atomic<uint32_t>::is_always_lock_free);

// A view of the shared pages (which another process also maps).
class AudioRing
{
public:
    explicit AudioRing(void* shared) : layout_(static_cast<AudioRingLayout*>(shared)) {}

    // Producers: false when the ring is full (nothing written, no wake).
    bool pushArm(const AudioRingArm& arm);
    bool pushCompletion(const AudioRingCompletion& completion);
    // Consumers: false when the ring is empty.
    bool popArm(AudioRingArm& arm);
    bool popCompletion(AudioRingCompletion& completion);

    bool hasArms() const { return pending(layout_->arms) != 0; }
    bool hasCompletions() const { return pending(layout_->completions) != 0; }

    // The consumers' waits: return at once when an entry is there, else sleep
    // on the doorbell until a producer rings it (or anyone rings it with
    // ringArmDoorbell/ringCompletionDoorbell), at most for timeout.
    void waitForArms(std::chrono::milliseconds timeout);
    // A wait on the arms' doorbell that does not tell the producer it sleeps:
    // its arms make no futex call, and only ringArmDoorbell() or the timeout
    // ends the wait. For a consumer whose arms someone else collects meanwhile.
    void waitForArmsQuietly(std::chrono::milliseconds timeout);
    void waitForCompletions(std::chrono::milliseconds timeout);
    // A wake without an entry (to stop a consumer, or for local work of the
    // consumer's side): always makes the futex call when it sleeps.
    void ringArmDoorbell();
    void ringCompletionDoorbell();
    // The completions' doorbell word, for a consumer that waits for more than
    // this ring (a completion port that also takes local posts).
    AudioRingSide& completionSide() { return layout_->completions; }

    uint32_t armWakes() const { return layout_->arms.wakes.load(std::memory_order_relaxed); }
    uint32_t completionWakes() const { return layout_->completions.wakes.load(std::memory_order_relaxed); }

    AudioRingLayout& layout() { return *layout_; }

private:
    static uint32_t pending(const AudioRingSide& side)
    {
        return side.head.load(std::memory_order_seq_cst) - side.tail.load(std::memory_order_relaxed);
    }

    AudioRingLayout* layout_;
};

// The producer's side of a doorbell: bump it, and wake the consumer when it
// sleeps.
void ringDoorbell(AudioRingSide& side, bool always);
} // namespace linqora::driverhost
