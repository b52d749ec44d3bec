#pragma once

// A small, allocation-free sample-rate converter for one channel of signed
// 32-bit samples between 48000 Hz and 44100 or 96000 Hz: a 33-tap FIR with
// 32 polyphase rows and linear interpolation between adjacent phases, fed
// block by block, that hands each call's output to a sink.
//
// The interface is a plain record with a size tag, an allocation function
// given at initialisation and integer status codes, so that it can cross a
// module boundary unchanged; the layouts below are part of that contract.
// Everything after resamplerInit runs on the caller's (audio) thread without
// allocating or locking.

#include <cstddef>
#include <cstdint>

namespace linqora::asio_dsp
{
struct ResamplerState;

struct PolyphaseResampler
{
    uint64_t size;          // must be sizeof(PolyphaseResampler); every operation checks it
    void* context;          // the caller's, handed back to the sink through the handle
    int inputRate;          // Hz
    int outputRate;         // Hz
    ResamplerState* state;  // set by resamplerInit
    int delay;              // set by resamplerInit: 16 when converting, 0 for equal rates
};

// Receives the output of one process call, exactly once per call (also with a
// count of 0). The samples stay valid until the next call on the handle.
using ResamplerSink = void (*)(PolyphaseResampler* handle, const int32_t* samples, int count);
using ResamplerProcessFunction = int (*)(PolyphaseResampler* handle, const int32_t* input, int count,
                                         ResamplerSink sink);
using ResamplerAllocate = void* (*)(std::size_t bytes);
using ResamplerRelease = void (*)(void* memory);

inline constexpr int kResamplerOutputCapacity = 4096;
inline constexpr int kResamplerHistory = 39;

struct ResamplerState
{
    ResamplerProcessFunction process;
    int32_t output[kResamplerOutputCapacity];  // the output block of one call
    int outputCount;                           // samples produced by the last call
    int32_t history[kResamplerHistory];        // ring of the last input samples
    int writeIndex;                            // next history slot to write
    int readIndex;                             // first history slot of the filter window
    int pending;    // input stored ahead of the window (negative when the window ran ahead)
    uint32_t phase;      // position between input samples, in units of 1/modulus
    uint32_t increment;  // phase step per output sample
    uint32_t modulus;    // phase units per input sample
    uint64_t phaseScale; // maps the phase to a 32-bit fraction: floor(2^32 / modulus)
};

// Status codes.
inline constexpr int kResamplerOk = 0;
inline constexpr int kResamplerNoProcess = -1;
inline constexpr int kResamplerBadArgument = -2;
inline constexpr int kResamplerUnsupportedRate = -3;
inline constexpr int kResamplerNoMemory = -4;

// 0; -2 for a null handle or allocator or a wrong size tag; -3 for a rate
// other than 44100, 48000 and 96000 (nothing allocated) or an unsupported
// pair of them (the state is allocated and attached, without a process
// function); -4 when allocate fails.
int resamplerInit(PolyphaseResampler* handle, ResamplerAllocate allocate);

// -2 for a null handle, input or sink, a wrong size tag or a negative count;
// -1 when the state has no process function; else the process function's
// result: 0, or -2 for a count whose output could exceed the output block of
// kResamplerOutputCapacity samples (above 2047 at 48000 -> 96000, 3762 at
// 44100 -> 48000), refused before anything changes.
int resamplerProcess(PolyphaseResampler* handle, const int32_t* input, int count, ResamplerSink sink);

// Gives the state to release (when handle, release and state exist) and
// detaches it from the handle.
void resamplerRelease(PolyphaseResampler* handle, ResamplerRelease release);

// The two process functions resamplerInit chooses from.
int passThroughProcess(PolyphaseResampler* handle, const int32_t* input, int count, ResamplerSink sink);
int polyphaseProcess(PolyphaseResampler* handle, const int32_t* input, int count, ResamplerSink sink);

// A handle on the C heap (malloc/free), initialised for the rates; null when
// resamplerInit fails, with nothing left allocated.
PolyphaseResampler* createResampler(void* context, int inputRate, int outputRate);
// Frees the state and then the handle; null is allowed.
void destroyResampler(PolyphaseResampler* handle);
} // namespace linqora::asio_dsp
