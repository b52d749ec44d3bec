#pragma once

namespace linqora::os
{
// Every realtime priority of the system's threads, in one table, so that their
// order can be read in one place. The numbers are fixed-priority levels of
// 1..99 (higher runs first; Linux's SCHED_FIFO); a thread is put at one with
// setCurrentThreadRealtimePriority() (ThreadScheduling.h). The order, lowest
// first: audio tasks, pro-audio tasks, the driver's completions, the unit clock.

// An engine or editor thread registered as an audio task: the lowest level
// of the table, yet above every ordinary thread; its relative priorities
// (-1 low .. 2 critical) make 49..52.
inline constexpr int kAudioTaskPriority = 50;

// A thread registered as a pro-audio task (the streaming audio threads): above
// the plain audio tasks, which may wait for it, and below the driver's threads
// that feed it; with the relative priorities 69..72.
inline constexpr int kProAudioTaskPriority = 70;

// The driver framework's kernel realtime priorities 16..31 fill the upper half
// of the range: 16 sits with the audio tasks, each level 3 higher, and 31 is
// the driver's completion side (kDriverCompletionPriority).
inline constexpr int kLowestKernelRealtimeLevel = 16;
inline constexpr int kHighestKernelRealtimeLevel = 31;
constexpr int realtimePriorityOfKernelLevel(int kernelLevel)
{
    return kAudioTaskPriority + (kernelLevel - kLowestKernelRealtimeLevel) * 3;
}

// What the kernel itself delivers on the system the driver host stands for:
// the driver host's writer threads, the connection thread of a client that
// has named its audio thread, and the client layer's receiver of completions.
// Kernel level 31, above every audio task, so that the audio threads they
// serve never wait behind other realtime work.
inline constexpr int kDriverCompletionPriority = 95;
static_assert(realtimePriorityOfKernelLevel(kHighestKernelRealtimeLevel) == kDriverCompletionPriority);

// The virtual bus's unit clock stands for hardware and runs the driver's
// transfer completions: above every thread of the driver and its clients
// (one below the top of the range, which stays free for the system's own).
inline constexpr int kUnitClockPriority = 98;
} // namespace linqora::os
