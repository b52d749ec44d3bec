/*
 * Moves asynchronous transactions between the editor's threads and the engine through rings of
 * fixed size. Senders only push into a ring; run() calls runPass() about every millisecond, which
 * sends one controller record, one note and a merged batch of parameter changes, retrying a failed
 * send a limited number of times. Received bytes are handled in the caller's thread:
 * handleReceivedAsyncData() feeds the receiver, whose callback queues each transaction and signals
 * the listener, and popReceived() takes it out again. Received bytes are refused unless the thread
 * is running, so it has to be started first.
 */
#include "editor/core/AsyncIoProcessor.h"

#include "editor/core/Lz4Frame.h"
#include "editor/core/link/ThreadStop.h"
#include "foundation/BigEndian.h"
#include "foundation/VostrelLogger.h"
#include "platform/os/ThreadScheduling.h"

#include <algorithm>

namespace linqora::editor_core
{
namespace
{
constexpr int kHeaderBytes = static_cast<int>(LqAsyncDataHeader::kWireBytes);
// Two keys and a value of 16 bits each; with the 28 header bytes this makes
// kParameterTransactionBytes, 34.
constexpr int kParameterPayloadBytes = 6;

// A ring over juce::AbstractFifo: one producer, one consumer, every slot made
// at construction so that a push copies into a slot and allocates nothing.
template <typename T>
class Ring
{
public:
    // AbstractFifo keeps one slot free to tell full from empty, so a ring of 1025 slots holds 1024
    // values.
    explicit Ring(int slots) : fifo(slots), storage(static_cast<size_t>(slots)) {}

    // False on a full ring: the queued values stay, and the new one is lost unless the caller acts
    // on the answer.
    bool push(const T& value)
    {
        if (fifo.getFreeSpace() < 1)
            return false;
        // The scope publishes the slot when it is destroyed, after the assignment, so the consumer
        // cannot see a half-written value.
        const auto scope = fifo.write(1);
        storage[static_cast<size_t>(scope.startIndex1)] = value;
        return true;
    }
    // The room is checked first, so a refused value has not been moved from.
    bool push(T&& value)
    {
        if (fifo.getFreeSpace() < 1)
            return false;
        const auto scope = fifo.write(1);
        storage[static_cast<size_t>(scope.startIndex1)] = std::move(value);
        return true;
    }
    // On an empty ring out keeps its former value.
    bool pop(T& out)
    {
        if (fifo.getNumReady() < 1)
            return false;
        // The slot goes back to the producer when the scope ends, after the value has been moved
        // out.
        const auto scope = fifo.read(1);
        out = std::move(storage[static_cast<size_t>(scope.startIndex1)]);
        return true;
    }

private:
    juce::AbstractFifo fifo;
    std::vector<T> storage;
};

using foundation::writeBigEndian16;
} // namespace

// Track i starts at byte 2 + 10 * i, so track 3 starts at 32. The count is clamped as in
// wireBytes(), which keeps the two in agreement: 13 tracks fill 132 bytes, and out must have room
// for them.
void AsyncIoProcessor::RealtimeControllerRecord::writeTo(uint8_t* out) const noexcept
{
    writeBigEndian16(out, trackMask);
    uint8_t* slot = out + 2;
    const auto count = static_cast<size_t>(std::clamp(trackCount, 1, kMaxTrackSlots));
    for (size_t i = 0; i < count; ++i)
    {
        const auto& track = tracks[i];
        writeBigEndian16(slot, track.sources);
        writeBigEndian16(slot + 2, track.pressure);
        writeBigEndian16(slot + 4, track.modWheel);
        writeBigEndian16(slot + 6, track.pitchBend);
        writeBigEndian16(slot + 8, track.breath);
        slot += 10;
    }
}

// The channels keep references to the streams in here, so this object has to outlive them. The
// outer class declares impl before channels and therefore destroys it after them.
class AsyncIoProcessor::Impl
{
public:
    Impl(IpcAsyncOutputStream::AsyncInterface& asyncInterface, Listener& listener, Hooks hooks)
        : listener(listener), hooks(std::move(hooks)), stream0(asyncInterface), stream1(asyncInterface)
    {
        // More than kMaxEntriesPerPass, so merging never reallocates.
        pending.reserve(1024);
    }

    Listener& listener;
    Hooks hooks;
    // Stream 0 belongs to channel 0, stream 1 to channel 1.
    IpcAsyncOutputStream stream0;
    IpcAsyncOutputStream stream1;

    // Many producers, serialised by transmissionMutex; the consumer, this
    // thread, reads without the lock.
    std::mutex transmissionMutex;
    Ring<TransmissionEntry> transmissionQueue{8193};
    Ring<RealtimeControllerRecord> realtimeControllerQueue{8193};
    // The note ring is single-producer; the audio thread and the message
    // thread each have their own.
    Ring<uint8_t> audioNoteQueue{1025};
    Ring<uint8_t> messageNoteQueue{1025};
    Ring<ReceivedTransaction> receivedQueue{4097};

    std::vector<TransmissionEntry> pending;
    std::unique_ptr<AsyncTransactionReceiver> receiver;
};

AsyncIoProcessor::AsyncIoProcessor(IpcAsyncOutputStream::AsyncInterface& asyncInterface, Listener& listener,
                                   Hooks hooks, int realtimeControllerTracksToUse)
    : juce::Thread("AsyncIoProcessor"),
      realtimeControllerTracks(std::clamp(realtimeControllerTracksToUse, 1, RealtimeControllerRecord::kMaxTrackSlots)),
      impl(std::make_unique<Impl>(asyncInterface, listener, std::move(hooks)))
{
    // Both channels exist before the receiver, which takes references to them. Only channel 1
    // compresses.
    channels[0] = std::make_unique<AsyncTransactionChannel>(0, false, impl->stream0);
    channels[1] = std::make_unique<AsyncTransactionChannel>(1, true, impl->stream1);
    impl->receiver = std::make_unique<AsyncTransactionReceiver>(
        *channels[0], *channels[1], [this](ReceivedTransaction& transaction) {
            // Runs inside handleReceivedAsyncData(), so the caller of that method is the ring's
            // one producer.
            impl->receivedQueue.push(std::move(transaction));
            impl->listener.asyncDataAvailable();
        });
}

AsyncIoProcessor::~AsyncIoProcessor()
{
    // The queues and channels go next: the thread ends first, never killed.
    if (isThreadRunning())
        editor_link::stopBeforeFreeing(*this, editor_link::sharedOr(kStopTimeoutMs));
}

bool AsyncIoProcessor::queueTransmission(uint8_t type, uint32_t index, uint16_t keyA, uint16_t keyB, uint16_t value)
{
    std::lock_guard lock(impl->transmissionMutex);
    return impl->transmissionQueue.push(TransmissionEntry{type, index, keyA, keyB, value});
}

// Makes one record with a single track filled in; value goes to each controller whose flag is set.
// Track 2 gives the mask 4, and pressure together with breath gives the sources 1 | 8 = 9. A full
// ring drops the record without notice.
void AsyncIoProcessor::queueModulationSourceValue(int track, uint16_t value, bool pressure, bool modWheel,
                                                  bool pitchBend, bool breath)
{
    // The cast turns a negative track into a huge number, so one comparison refuses both ends. The
    // shift and the array index below rely on it.
    if (static_cast<unsigned>(track) >= static_cast<unsigned>(realtimeControllerTracks))
        return;
    if (!pressure && !modWheel && !pitchBend && !breath)
        return;
    RealtimeControllerRecord record;
    record.trackCount = realtimeControllerTracks;
    record.trackMask = static_cast<uint16_t>(1u << track);
    auto& slot = record.tracks[static_cast<size_t>(track)];
    if (pressure)
    {
        slot.sources |= 1;
        slot.pressure = value;
    }
    if (modWheel)
    {
        slot.sources |= 2;
        slot.modWheel = value;
    }
    if (pitchBend)
    {
        slot.sources |= 4;
        slot.pitchBend = value;
    }
    if (breath)
    {
        slot.sources |= 8;
        slot.breath = value;
    }
    impl->realtimeControllerQueue.push(record);
}

void AsyncIoProcessor::queueNoteEvent(uint8_t note)
{
    impl->audioNoteQueue.push(note);
}

void AsyncIoProcessor::queueNoteEventFromMessageThread(uint8_t note)
{
    impl->messageNoteQueue.push(note);
}

bool AsyncIoProcessor::handleReceivedAsyncData(const uint8_t* data, int length)
{
    if (!isThreadRunning() || threadShouldExit())
    {
        foundation::getGlobalLogger()->warn("Received async data after Worker closure!");
        return false;
    }
    if (data == nullptr)
        return false;
    impl->receiver->receive(data, length);
    return true;
}

bool AsyncIoProcessor::popReceived(ReceivedTransaction& out)
{
    return impl->receivedQueue.pop(out);
}

void AsyncIoProcessor::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    while (!threadShouldExit())
    {
        runPass();
        // Told to exit during the pass, the loop ends without another pause.
        if (threadShouldExit())
            break;
        if (impl->hooks.pause)
            impl->hooks.pause(kPassWaitMs);
        else
            wait(kPassWaitMs);
    }
}

// Takes at most one controller record and one note, then up to kMaxEntriesPerPass parameter
// entries, so that a flood in one ring leaves the others their turn. An entry leaves its ring
// before it is sent: when its attempts run out it is lost, and an error is logged.
void AsyncIoProcessor::runPass()
{
    auto logger = foundation::getGlobalLogger();
    auto pause = [this](int ms) {
        if (impl->hooks.pause)
            impl->hooks.pause(ms);
        else
            wait(ms);
    };
    // Tries up to kMaxSendAttempts times, kRetryPauseMs apart; told to exit,
    // it gives up at once and says nothing.
    auto attempt = [&](auto&& once, const char* failure) {
        // The send comes before the exit check, so it is tried once even when the thread is
        // already told to exit. With 500 attempts and 499 pauses of 1 ms, a send that keeps
        // failing takes about half a second.
        for (int attempts = 1;; ++attempts)
        {
            if (once())
                return true;
            if (threadShouldExit())
                return false;
            if (attempts >= kMaxSendAttempts)
            {
                logger->error(failure);
                return false;
            }
            pause(kRetryPauseMs);
        }
    };
    auto& stream = impl->stream0;
    auto& channel0 = *channels[0];

    RealtimeControllerRecord record;
    if (impl->realtimeControllerQueue.pop(record))
    {
        // Sized for 16 tracks, 162 bytes; wireBytes() limits what is sent to the model's share.
        uint8_t payload[RealtimeControllerRecord::wireBytesFor(RealtimeControllerRecord::kMaxTrackSlots)];
        record.writeTo(payload);
        attempt(
            [&] {
                // Each attempt draws a new sequence number, because the lambda calls nextSeqNr()
                // again.
                return channel0.writeTransaction(nextSeqNr(), AsyncCommand::kRealtimeController,
                                                 AsyncObjectType::kRealtimeController, 0, payload,
                                                 record.wireBytes());
            },
            "Realtime controller queue flush failed!");
    }

    uint8_t note = 0;
    // The second pop runs only when the audio ring is empty, so a pass sends a single note and the
    // message thread's notes wait.
    if (impl->audioNoteQueue.pop(note) || impl->messageNoteQueue.pop(note))
    {
        attempt(
            [&] {
                return channel0.writeTransaction(nextSeqNr(), AsyncCommand::kNoteEvent, AsyncObjectType::kNoteEvent,
                                                 0, &note, 1);
            },
            "Automation queue flush failed!");
    }

    auto& pending = impl->pending;
    pending.clear();
    int discarded = 0;
    TransmissionEntry entry;
    // Merged entries count too, so the limit bounds what is popped and not what is sent. The pop
    // stands last so that no entry is taken out and lost once the limit is reached or the thread
    // is told to exit.
    while (static_cast<int>(pending.size()) + discarded < kMaxEntriesPerPass && !threadShouldExit()
           && impl->transmissionQueue.pop(entry))
    {
        const auto same = std::find_if(pending.begin(), pending.end(),
                                       [&](const TransmissionEntry& other) { return other.sameParameter(entry); });
        if (same != pending.end())
        {
            // The latest value goes into the place of the first entry: 10, 20 and 30 for one
            // parameter become a single 30, with discarded at 2. Different parameters keep the
            // order of their first change.
            same->value = entry.value;
            ++discarded;
        }
        else
        {
            pending.push_back(entry);
        }
    }
    if (discarded > 0)
        logger->debug("Merged automation! ({} discarded values)", discarded);

    for (const auto& each : pending)
    {
        // Built once, outside the attempts, so a retry sends the same bytes under the same
        // sequence number. They go to the stream directly, since channel 0 would flush after each
        // transaction and undo the packing.
        uint8_t bytes[kParameterTransactionBytes];
        LqAsyncDataHeader header;
        header.connection = LqAsyncDataHeader::kConnectionBase;
        header.version = LqAsyncDataHeader::kVersion;
        header.seqNr = nextSeqNr();
        header.replySeqNr = LqAsyncDataHeader::kNoReply;
        header.cmd = AsyncCommand::kWrite;
        header.type = each.type;
        header.index = static_cast<uint16_t>(each.index);
        header.totalLength = kParameterPayloadBytes;
        header.chunkLength = kParameterPayloadBytes;
        uint8_t* payload = bytes + kHeaderBytes;
        writeBigEndian16(payload, each.keyA);
        writeBigEndian16(payload + 2, each.keyB);
        writeBigEndian16(payload + 4, each.value);
        // These transactions carry their sum in the last two header bytes and
        // zero where every other transaction has it.
        header.crc = 0;
        header.reserved = asyncByteSum(payload, kParameterPayloadBytes);
        header.writeTo(bytes);

        attempt(
            [&] {
                // The result of the flush is not looked at; the room found after it decides.
                if (stream.room() < kParameterTransactionBytes && !stream.empty())
                    stream.flush();
                // Whole or not at all: a transaction that does not fit waits
                // for the next attempt rather than going out cut.
                if (stream.room() < kParameterTransactionBytes)
                    return false;
                // A failed write may still leave its bytes in the packet, and the count tells: a
                // step from 340 to 374 means that they are there and must come out, or the retry
                // would add a second copy.
                const int before = stream.held();
                if (stream.write(bytes, kParameterTransactionBytes))
                    return true;
                if (stream.held() == before + kParameterTransactionBytes)
                    stream.dropLast(kParameterTransactionBytes);
                return false;
            },
            "Automation queue flush failed!");
        // The entries still in pending are not sent then.
        if (threadShouldExit())
            break;
    }

    // Sends the last, partly filled packet, so that no change waits for a later pass.
    if (!stream.empty())
        attempt([&] { return stream.flush(); }, "Automation Queue flush failed!");
}
} // namespace linqora::editor_core
