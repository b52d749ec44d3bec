#pragma once

// The host's transport on its way to the unit. The host's audio thread pushes
// one position per block; the shared-memory audio thread takes them chunk by
// chunk (64 unit frames) and turns them into the transport fields of the
// records it writes into the private area of each engine cycle: tempo × 120,
// song position in sixteenths, the fine position in 1/5,400,000 of a
// sixteenth, and the play state the unit's sequencer follows.
//
// Times of entries are push-side frames of the host-to-unit stream; the
// consumer maps them to unit frames through the mapper (the stream's clock
// may only be read from the pull side, which is the consumer's thread).

#include "editor/core/processor/SpscFifo.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace linqora::editor_core
{
class TransportPositionBuffer
{
public:
    static constexpr std::size_t kCapacity = 1025;
    static constexpr double kTicksPerSixteenth = 5400000.0;
    static constexpr double kMinBpm = 30.0;
    static constexpr double kMaxBpm = 300.0;
    static constexpr double kDropAfterFrames = 48000.0;
    // Bytes 2..15 of a record.
    static constexpr int kTransportBytes = 14;

    struct Entry
    {
        double time = 0.0;
        juce::AudioPlayHead::PositionInfo position;
        int frames = 0;
    };

    struct Popped
    {
        juce::AudioPlayHead::PositionInfo position;
        int offset = 0;
        // Host frames the taken entries cover.
        int frames = 0;
        bool reported = false;
    };

    TransportPositionBuffer();

    // 4/4, 120 BPM, PPQ 0, not playing: what the unit hears without a host position.
    static juce::AudioPlayHead::PositionInfo defaultPosition();
    static int64_t ticks(double quarterNotes);

    // Host audio thread. False when the queue is full (the position is dropped).
    bool push(double time, const juce::AudioPlayHead::PositionInfo& position, int frames);

    // While both audio threads stand still.
    void reset();

    // Consumer thread.
    Popped popPositionsForChunk(double first, double last);
    // Writes bytes 2..13 of the record (not the sequence counter); true when
    // a position is reported (the caller sets the record's 0x20 flag).
    bool makeTransportFields(double first, double last, uint8_t* record);

    void setSyncMode(int mode) { syncMode.store(mode, std::memory_order_relaxed); }
    int getSyncMode() const { return syncMode.load(std::memory_order_relaxed); }
    void setCubase(bool cubase) { isCubase = cubase; }
    // Push frames to unit frames; identity until set. Set before audio runs.
    void setFrameMapper(std::function<double(double)> mapper) { frameMapper = std::move(mapper); }
    std::size_t queued() const { return fifo.size(); }

private:
    double mapped(double time) const { return frameMapper ? frameMapper(time) : time; }

    SpscFifo<Entry, kCapacity> fifo;
    std::function<double(double)> frameMapper;

    juce::AudioPlayHead::PositionInfo current;
    juce::AudioPlayHead::PositionInfo previous;
    juce::AudioPlayHead::PositionInfo previousSent;
    bool previousSentPlaying = false;
    std::array<uint8_t, kTransportBytes> previousBytes{};
    int previousFrames = 0;
    int64_t tickTotal = 0;
    int64_t lastSpp = -1;
    int64_t pendingSpp = -1;
    int stoppedReports = 0;
    std::atomic<int> syncMode{0};
    bool isCubase = false;
};

// One 80-byte record of the private area to the unit.
namespace unit_record
{
inline constexpr int kBytes = 80;
inline constexpr uint8_t kType = 0xEC;
inline constexpr uint8_t kTransportValid = 0x20;
inline constexpr uint8_t kNotesPresent = 0x10;
inline constexpr int kMaxNotes = 16;
inline constexpr int kNotesOffset = 16;
inline constexpr int kFramesPerChunk = 64;

// Type, flags 0, 120 BPM, no song position, fine 0, offset 255, state 0,
// counter 0, and the empty note entries.
void initialise(uint8_t* record);
} // namespace unit_record
} // namespace linqora::editor_core
