#pragma once

// The unit's end of the bulk pipe pair. Writes from the host arrive as USB
// transfers: a transfer ends with a write that is shorter than the pipe's
// packet size, or with a zero-length write after a write of whole packets
// (which the host adds for exactly that reason). A finished transfer is read
// as a stream of packets (28-byte big-endian header, then payload-length
// bytes); bytes that cannot start a packet are skipped. The unit answers:
//  - a packet with command 0 (the host's heartbeat) with a header-only
//    packet of command 0 on the same channel;
//  - a read request (command 0x20) with its firmware's own answer where the
//    firmware gives one (UnitBehaviour::answerRead), else from its records
//    (UnitRecords): 0x21 with the record, 0x22 for an empty one, 0x23
//    (refused) for none, each on the request's channel naming the request's
//    seqNr;
//  - a write (command 0x10): a 6-byte payload is a parameter (two keys and
//    a value, big-endian), any other replaces the record;
//  - a test packet (FF AA and a sequence number, a transfer of its own) with
//    the four-byte heartbeat 00 55 and the ones' complement of that number.
// Heartbeats and read requests are taken packet by packet, whatever their
// other header fields say. The other transactions are reassembled per
// channel byte (a chunk at offset 0 starts a new one), lz4 frames expanded; a transaction above 16 MiB, as sent or
// expanded, is refused, and one whose byte sum does not match is dropped.
// The sum is taken from bytes 24..25 or, as some senders put it for
// parameters, from bytes 26..27.
// What the unit sends goes out as transfers of their own: every packet, and
// its two-byte heartbeat 00 55. Its packets carry a sequence number counted
// per channel byte from 1. A host read smaller than the transfer takes its
// first part; the rest comes with the next read.
//
// Not thread-safe: the unit calls it under its own lock.

#include "platform/unit/UnitBehaviour.h"
#include "platform/unit/UnitRecords.h"
#include "platform/unit/UnitReport.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace linqora::unit
{
// One packet as the unit received it; header fields in host order.
struct AsyncPacket
{
    static constexpr size_t kHeaderBytes = 28;
    static constexpr uint8_t kHeaderVersion = 2;

    uint8_t channel = 0;
    uint8_t version = 0;
    uint32_t seqNr = 0;
    uint32_t replySeqNr = 0;
    uint32_t chunkOffset = 0;
    uint8_t command = 0;
    uint8_t type = 0;
    uint16_t index = 0;
    uint32_t totalLength = 0;
    uint16_t payloadLength = 0;
    std::vector<uint8_t> bytes; // header and payload as received

    static AsyncPacket fromBytes(std::vector<uint8_t> bytes);
    // A header-only packet (payload appended by the caller, length set here).
    static std::vector<uint8_t> makeHeader(uint8_t channel, uint32_t seqNr, uint32_t replySeqNr, uint8_t command,
                                           uint8_t type, uint16_t index, uint16_t payloadLength = 0);
};

// Replaces the unit's default answers: the transfers to send back for one
// packet (each its own transfer), or nullopt for the default answer.
using PacketResponder = std::function<std::optional<std::vector<std::vector<uint8_t>>>(const AsyncPacket&)>;

class UnitBulkLink : private UnitBehaviourLink
{
public:
    static constexpr size_t kMaxQueuedTransfers = 4096;
    static constexpr uint8_t kCommandHeartbeat = 0x00; // from the unit: it accepts read requests
    static constexpr uint8_t kCommandWrite = 0x10;
    static constexpr uint8_t kCommandReadRequest = 0x20;
    static constexpr uint8_t kCommandReadResponse = 0x21;
    static constexpr uint8_t kCommandReadEmpty = 0x22;
    static constexpr uint8_t kCommandReadRefused = 0x23;
    static constexpr uint8_t kCommandNotification = 0x30;
    static constexpr uint8_t kEditorChannel = 0xE1;

    explicit UnitBulkLink(uint32_t maxPacketSize = 512);

    // One host write that completed on the OUT pipe.
    void write(std::span<const uint8_t> data);
    // Fills a host read; false when the unit has nothing to send.
    bool read(std::span<uint8_t> room, uint32_t& moved);
    bool hasDataToSend() const { return !muted_ && !outgoing_.empty(); }

    // The unit's two-byte heartbeat, unless one is still waiting to be read.
    void queueHeartbeat();
    // A transfer of the unit's own.
    void queueTransfer(std::vector<uint8_t> transfer);
    // A transaction of the unit's own (replySeqNr 0xFFFFFFFF), with the
    // channel's next sequence number; payloads above 400 bytes compressed.
    void sendTransaction(uint8_t channel, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload);

    UnitRecords& records() override { return records_; }
    const UnitRecords& records() const { return records_; }

    // A muted link sends nothing: no heartbeat, no answer. Writes are still
    // taken and recorded.
    void setMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    void setResponder(PacketResponder responder) { responder_ = std::move(responder); }
    // The model's firmware behind the link; it starts at once (its starting
    // records replace the ones held).
    void setBehaviour(std::shared_ptr<UnitBehaviour> behaviour);
    bool hasBehaviour() const { return behaviour_ != nullptr; }
    // A change made on the unit itself; false without a behaviour or when
    // the behaviour has no such value.
    bool changeOnUnit(uint8_t kind, uint16_t a, uint16_t id, uint16_t value);
    // The behaviour's part of an input packet's private bytes and its
    // footswitches (UnitBehaviour.h); nothing without a behaviour.
    size_t inputPrivateData(uint64_t inputFrame, std::span<uint8_t> room);
    bool footswitch(int input, bool down);

    // Clears the partly received transfer and packet (a new attachment).
    void resetLink();
    void fillReport(UnitReport& report) const;
    void clearStats();
    uint64_t droppedTransfers() const { return dropped_; }
    uint64_t invalidBytes() const { return invalidBytes_; }

private:
    // UnitBehaviourLink
    void notify(uint8_t type, uint16_t a, uint16_t b, uint16_t c) override;

    struct Outgoing
    {
        std::vector<uint8_t> bytes;
        bool heartbeat = false;
    };

    void finishTransfer(std::vector<uint8_t> transfer);
    void addByte(uint8_t byte);
    // A transaction being collected on one channel byte.
    struct Collecting
    {
        bool active = false;
        bool refusing = false; // too large: its chunks are swallowed
        AsyncPacket first;     // the first chunk, header and payload
        std::vector<uint8_t> payload;
        uint32_t chunks = 0;
        size_t wireBytes = 0;
    };

    void handlePacket(AsyncPacket packet);
    void takeChunk(AsyncPacket packet);
    void finishTransaction(Collecting& collected);
    void apply(const AsyncPacket& first, std::vector<uint8_t> payload);
    void answerRead(const AsyncPacket& request);
    void logTransaction(ReceivedTransaction transaction);
    uint32_t nextSeqNr(uint8_t channel) { return nextSeqNr_[channel]++; }
    // The packets of one transaction: all of them queued, or (the host not
    // reading) none.
    void sendPackets(std::vector<std::vector<uint8_t>> packets);
    void send(std::vector<uint8_t> bytes, bool heartbeat, bool reply);

    uint32_t maxPacketSize_;
    bool muted_ = false;
    PacketResponder responder_;
    std::shared_ptr<UnitBehaviour> behaviour_;

    std::vector<uint8_t> transfer_; // the host's transfer being received
    std::vector<uint8_t> packet_;   // the packet being assembled
    uint16_t payloadLength_ = 0;

    std::deque<Outgoing> outgoing_;
    size_t sentOfHead_ = 0;
    size_t heartbeatsQueued_ = 0;
    std::array<uint32_t, 256> nextSeqNr_{};

    UnitRecords records_;
    std::array<Collecting, 256> collecting_;
    std::deque<ReceivedTransaction> transactions_;
    std::deque<ReceivedParameter> parameters_;
    uint64_t transactionsReceived_ = 0;
    uint64_t sumMismatches_ = 0;
    uint64_t transactionsTooLarge_ = 0;
    uint64_t badFrames_ = 0;
    uint64_t reassemblyErrors_ = 0;
    uint64_t recordsWritten_ = 0;
    uint64_t parametersReceived_ = 0;

    std::deque<std::vector<uint8_t>> recorded_;
    uint64_t transfersReceived_ = 0;
    uint64_t bytesReceived_ = 0;
    uint64_t zeroLengthWrites_ = 0;
    uint64_t strayZeroLengthWrites_ = 0;
    uint64_t packetsReceived_ = 0;
    uint64_t heartbeatRequests_ = 0;
    uint64_t testPackets_ = 0;
    uint64_t invalidHeaders_ = 0;
    uint64_t invalidBytes_ = 0;
    uint64_t heartbeatsSent_ = 0;
    uint64_t repliesSent_ = 0;
    uint64_t readsCompleted_ = 0;
    uint64_t dropped_ = 0;
};
} // namespace linqora::unit
