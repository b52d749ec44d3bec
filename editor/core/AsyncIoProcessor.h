#pragma once

#include "editor/core/AsyncTransactionChannel.h"
#include "editor/core/AsyncTransactionReceiver.h"
#include "editor/core/IpcAsyncOutputStream.h"
#include "editor/core/LqAsyncDataHeader.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace linqora::editor_core
{
// The editor's input and output stage of asynchronous transactions, a thread
// named "AsyncIoProcessor". Outgoing: drains the parameter, realtime
// controller and note queues (filled without blocking by other threads) onto
// channel 0 every millisecond, merging repeated changes of one parameter and
// packing up to 30 parameter transactions into one packet. Incoming: cuts the
// engine's bytes into transactions, lets the channels reassemble them, expands
// compressed payloads and queues each for the worker.
class AsyncIoProcessor : public juce::Thread
{
public:
    // How long the destructor waits before it reports a thread still running.
    static constexpr int kStopTimeoutMs = 5000;
    static constexpr int kMaxEntriesPerPass = 201;
    static constexpr int kMaxSendAttempts = 500;
    static constexpr int kRetryPauseMs = 1;
    static constexpr int kPassWaitMs = 1;
    static constexpr uint32_t kFirstSeqNr = 100;
    static constexpr int kParameterTransactionBytes = 34;

    struct TransmissionEntry
    {
        uint8_t type = 0;
        uint32_t index = 0;
        uint16_t keyA = 0;
        uint16_t keyB = 0;
        uint16_t value = 0;

        bool sameParameter(const TransmissionEntry& other) const noexcept
        {
            return type == other.type && index == other.index && keyA == other.keyA && keyB == other.keyB;
        }
    };

    // A model's track controllers for the unit: the track mask, then
    // kTrackBytes per track of the model's count. The slots are fixed so
    // that a record is queued by copy alone; the count only decides how much
    // of it goes on the wire.
    struct RealtimeControllerRecord
    {
        // The default count of tracks (the Pembrak's), and the most a model
        // may have.
        static constexpr int kTrackSlots = 13;
        static constexpr int kMaxTrackSlots = 16;
        static constexpr int kTrackBytes = 10;
        static constexpr int wireBytesFor(int tracks) noexcept { return 2 + kTrackBytes * tracks; }
        // The record of every slot (the Pembrak's).
        static constexpr int kWireBytes = 2 + kTrackBytes * kTrackSlots;
        struct Track
        {
            uint16_t sources = 0; // 1 pressure, 2 modulation wheel, 4 pitch bend, 8 breath
            uint16_t pressure = 0;
            uint16_t modWheel = 0;
            uint16_t pitchBend = 0;
            uint16_t breath = 0;
        };
        // 1..kMaxTrackSlots.
        int trackCount = kTrackSlots;
        uint16_t trackMask = 0;
        std::array<Track, kMaxTrackSlots> tracks{};

        int wireBytes() const noexcept { return wireBytesFor(std::clamp(trackCount, 1, kMaxTrackSlots)); }
        // The big-endian payload of command 0x32: wireBytes() bytes.
        void writeTo(uint8_t* out) const noexcept;
    };

    using ReceivedTransaction = editor_core::ReceivedTransaction;

    class Listener
    {
    public:
        // A transaction was queued (or dropped on a full queue).
        virtual void asyncDataAvailable() = 0;

    protected:
        ~Listener() = default;
    };

    // What a test replaces so that no test waits on real time.
    struct Hooks
    {
        // The pause between attempts and between passes; a wait on the
        // thread's own event (which notify ends early) when empty.
        std::function<void(int ms)> pause;
    };

    // The realtime controller records carry realtimeControllerTracks tracks
    // (brought into 1..RealtimeControllerRecord::kMaxTrackSlots).
    AsyncIoProcessor(IpcAsyncOutputStream::AsyncInterface& asyncInterface, Listener& listener, Hooks hooks = {},
                     int realtimeControllerTracks = RealtimeControllerRecord::kTrackSlots);
    // Stops the thread (at most 5000 ms) when it still runs.
    ~AsyncIoProcessor() override;

    uint32_t nextSeqNr() noexcept { return seqCounter.fetch_add(1); }
    AsyncTransactionChannel& channel(int id) noexcept { return *channels[id == 0 ? 0 : 1]; }

    // Any thread; false when the ring is full.
    bool queueTransmission(uint8_t type, uint32_t index, uint16_t keyA, uint16_t keyB, uint16_t value);
    // The audio thread's MIDI input: never blocks, never allocates. A track
    // outside the record's count queues nothing.
    void queueModulationSourceValue(int track, uint16_t value, bool pressure, bool modWheel, bool pitchBend,
                                    bool breath);
    // Note numbers from the audio thread and from the message thread: each
    // its own single-producer ring, the audio thread's drained first.
    void queueNoteEvent(uint8_t note);
    void queueNoteEventFromMessageThread(uint8_t note);

    // Bytes from the engine for this unit (the async-data socket's thread).
    bool handleReceivedAsyncData(const uint8_t* data, int length);
    // The worker's side of the received queue.
    bool popReceived(ReceivedTransaction& out);

    void run() override;
    // One pass of the thread's loop, without the wait that follows it; a test
    // may call it on its own thread while the thread is not started.
    void runPass();

private:
    class Impl;
    const int realtimeControllerTracks;
    std::unique_ptr<Impl> impl;
    std::atomic<uint32_t> seqCounter{kFirstSeqNr};
    std::array<std::unique_ptr<AsyncTransactionChannel>, 2> channels;
};
} // namespace linqora::editor_core
