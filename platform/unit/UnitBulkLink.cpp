/*
 * Turns host writes into transfers, transfers into packets and packets into transactions, then
 * applies each finished transaction to the behaviour or the records. Control runs from write
 * through finishTransfer, addByte and handlePacket to takeChunk and finishTransaction, or straight
 * to apply for heartbeats and read requests. Unfinished input waits in members, so a packet may
 * span transfers and a transaction may span packets. Answers go out through one queue, which read
 * drains transfer by transfer.
 */
#include "platform/unit/UnitBulkLink.h"

#include "foundation/BigEndian.h"

#include <algorithm>
#include <cstring>

namespace linqora::unit
{
namespace
{
using foundation::readBigEndian16;
using foundation::readBigEndian32;
using foundation::writeBigEndian16;
using foundation::writeBigEndian32;

constexpr uint8_t kTestPacketStart0 = 0xFF;
constexpr uint8_t kTestPacketStart1 = 0xAA;
constexpr uint8_t kHeartbeat0 = 0x00;
constexpr uint8_t kHeartbeat1 = 0x55;
constexpr uint32_t kCompressedFlag = 0x80000000u;
constexpr uint32_t kLengthMask = 0x7FFFFFFFu;
constexpr size_t kParameterBytes = 6;

// The report's entry for a transaction, from its (first) packet's header.
ReceivedTransaction entryFor(const AsyncPacket& packet)
{
    ReceivedTransaction t;
    t.channel = packet.channel;
    t.seqNr = packet.seqNr;
    t.command = packet.command;
    t.type = packet.type;
    t.index = packet.index;
    // The top bit of the length word marks an lz4 frame and the other 31 bits give the length:
    // 0x80000400 is a compressed payload of 1024 bytes.
    t.totalLength = packet.totalLength & kLengthMask;
    t.compressed = (packet.totalLength & kCompressedFlag) != 0;
    t.chunks = 1;
    return t;
}
} // namespace

AsyncPacket AsyncPacket::fromBytes(std::vector<uint8_t> bytes)
{
    AsyncPacket p;
    if (bytes.size() >= kHeaderBytes)
    {
        const uint8_t* h = bytes.data();
        p.channel = h[0];
        p.version = h[1];
        p.seqNr = readBigEndian32(h + 2);
        p.replySeqNr = readBigEndian32(h + 6);
        p.chunkOffset = readBigEndian32(h + 10);
        p.command = h[14];
        p.type = h[15];
        p.index = readBigEndian16(h + 16);
        p.totalLength = readBigEndian32(h + 18);
        p.payloadLength = readBigEndian16(h + 22);
    }
    p.bytes = std::move(bytes);
    return p;
}

// Both length fields get payloadLength, so the header describes a transaction of one chunk. Bytes
// 10..13 (the chunk offset) and 24..27 (the sum) stay zero.
std::vector<uint8_t> AsyncPacket::makeHeader(uint8_t channel, uint32_t seqNr, uint32_t replySeqNr, uint8_t command,
                                             uint8_t type, uint16_t index, uint16_t payloadLength)
{
    std::vector<uint8_t> h(kHeaderBytes, 0);
    h[0] = channel;
    h[1] = kHeaderVersion;
    writeBigEndian32(&h[2], seqNr);
    writeBigEndian32(&h[6], replySeqNr);
    h[14] = command;
    h[15] = type;
    writeBigEndian16(&h[16], index);
    writeBigEndian32(&h[18], payloadLength);
    writeBigEndian16(&h[22], payloadLength);
    return h;
}

// At least 1, since write() takes a remainder by it.
UnitBulkLink::UnitBulkLink(uint32_t maxPacketSize) : maxPacketSize_(std::max<uint32_t>(maxPacketSize, 1))
{
    nextSeqNr_.fill(1);
}

// With 512-byte packets, a transfer written as 512 and 88 bytes ends at the 88, while one of
// exactly 512 stays open until a zero-length write follows.
void UnitBulkLink::write(std::span<const uint8_t> data)
{
    if (data.empty())
        ++zeroLengthWrites_;
    transfer_.insert(transfer_.end(), data.begin(), data.end());
    // A write of whole packets does not end the transfer: the host follows
    // it with more data or with a zero-length write.
    if (!data.empty() && data.size() % maxPacketSize_ == 0)
        return;
    if (transfer_.empty())
    {
        ++strayZeroLengthWrites_;
        return;
    }
    std::vector<uint8_t> finished;
    finished.swap(transfer_);
    finishTransfer(std::move(finished));
}

void UnitBulkLink::finishTransfer(std::vector<uint8_t> transfer)
{
    ++transfersReceived_;
    bytesReceived_ += transfer.size();
    if (recorded_.size() == UnitReport::kMaxRecordedTransfers)
        recorded_.pop_front();
    recorded_.push_back(transfer);

    // Tested before the byte stream, because 0xFF would also pass as a packet's first byte.
    // Sequence number 00 01 is answered with 00 55 FF FE.
    if (transfer.size() >= 4 && transfer[0] == kTestPacketStart0 && transfer[1] == kTestPacketStart1)
    {
        ++testPackets_;
        const auto complement = static_cast<uint16_t>(~readBigEndian16(&transfer[2]));
        send({kHeartbeat0, kHeartbeat1, static_cast<uint8_t>(complement >> 8), static_cast<uint8_t>(complement)},
             false, true);
        return;
    }
    for (uint8_t byte : transfer)
        addByte(byte);
}

// The size of packet_ is the parser's state: empty means looking for a start, 28 means the header
// is complete, 28 plus payloadLength_ means the packet is. It outlives the transfer, so the next
// one continues an unfinished packet.
void UnitBulkLink::addByte(uint8_t byte)
{
    // A start byte has its top three bits set, so channels run from 0xE0 to 0xFF.
    if (packet_.empty() && (byte & 0xE0) != 0xE0)
    {
        ++invalidBytes_;
        return;
    }
    packet_.push_back(byte);
    if (packet_.size() == AsyncPacket::kHeaderBytes)
    {
        // With another version the length field cannot be relied on, so all 28 bytes are dropped
        // and the search resumes after them.
        if (packet_[1] != AsyncPacket::kHeaderVersion)
        {
            ++invalidHeaders_;
            invalidBytes_ += packet_.size();
            packet_.clear();
            return;
        }
        payloadLength_ = readBigEndian16(&packet_[22]);
    }
    // Also reached on the header's last byte, so a packet without payload is handled at once.
    if (packet_.size() >= AsyncPacket::kHeaderBytes && packet_.size() == AsyncPacket::kHeaderBytes + payloadLength_)
    {
        std::vector<uint8_t> complete;
        complete.swap(packet_);
        handlePacket(AsyncPacket::fromBytes(std::move(complete)));
    }
}

void UnitBulkLink::handlePacket(AsyncPacket packet)
{
    ++packetsReceived_;
    if (packet.command == kCommandHeartbeat)
        ++heartbeatRequests_;
    // An engaged result replaces all further handling: the packet is neither logged nor applied,
    // and an empty list means no answer at all.
    if (responder_)
        if (auto replies = responder_(packet))
        {
            for (auto& reply : *replies)
                send(std::move(reply), false, true);
            return;
        }
    // Heartbeats and read requests are answered packet by packet: they never
    // span chunks, and a request must be answered whatever its other header
    // fields hold or the requester waits for ever.
    if (packet.command == kCommandHeartbeat || packet.command == kCommandReadRequest)
    {
        const std::span<const uint8_t> payload(packet.bytes.begin() + AsyncPacket::kHeaderBytes, packet.bytes.end());
        ReceivedTransaction t = entryFor(packet);
        t.payloadBytes = payload.size();
        t.sum = byteSum(payload);
        t.outcome = "ok";
        if (packet.bytes.size() <= ReceivedTransaction::kMaxWireBytesShown)
            t.wire = packet.bytes;
        logTransaction(std::move(t));
        apply(packet, {});
        return;
    }
    takeChunk(std::move(packet));
}

// Chunks must come in order and without gaps: each offset has to equal the bytes collected so far.
// Every channel byte has its own slot, so transactions on different channels may interleave.
void UnitBulkLink::takeChunk(AsyncPacket packet)
{
    Collecting& c = collecting_[packet.channel];
    const uint32_t total = packet.totalLength & kLengthMask;
    if (packet.chunkOffset == 0)
    {
        // A chunk at offset 0 always starts over: an unfinished transaction
        // of this channel is lost.
        if (c.active && !c.refusing)
            ++reassemblyErrors_;
        c = Collecting{};
        c.active = true;
        if (total > UnitRecords::kMaxRecordBytes)
        {
            ++transactionsTooLarge_;
            ReceivedTransaction t = entryFor(packet);
            t.outcome = "too-large";
            logTransaction(std::move(t));
            // The slot stays active, so later chunks with this seqNr are swallowed instead of each
            // counting as a reassembly error.
            c.refusing = true;
            c.first = std::move(packet);
            return;
        }
        // Comes after the size check, so the header's length cannot reserve more than the record
        // limit.
        c.payload.reserve(total);
        c.first = packet;
    }
    else if (!c.active)
    {
        ++reassemblyErrors_;
        return;
    }
    else if (c.refusing)
    {
        if (packet.seqNr != c.first.seqNr)
        {
            ++reassemblyErrors_;
            c = Collecting{};
        }
        return;
    }
    else if (packet.chunkOffset != c.payload.size() || packet.seqNr != c.first.seqNr ||
             packet.command != c.first.command || packet.type != c.first.type ||
             packet.totalLength != c.first.totalLength)
    {
        ++reassemblyErrors_;
        c = Collecting{};
        return;
    }
    c.payload.insert(c.payload.end(), packet.bytes.begin() + AsyncPacket::kHeaderBytes, packet.bytes.end());
    ++c.chunks;
    c.wireBytes += packet.bytes.size();
    // With a total of 1000, chunks of 600 and 400 finish the transaction, while 600 and 500 make
    // 1100 and drop it all.
    if (c.payload.size() > total)
    {
        ++reassemblyErrors_;
        c = Collecting{};
        return;
    }
    if (c.payload.size() == total)
    {
        finishTransaction(c);
        // Cleared only now, because the handling started by finishTransaction still refers to
        // c.first.
        c = Collecting{};
    }
}

// The sum covers the bytes as sent, so it is compared before expansion. Each outcome logs one
// entry, and only "ok" goes on to apply.
void UnitBulkLink::finishTransaction(Collecting& c)
{
    const AsyncPacket& first = c.first;
    ReceivedTransaction t = entryFor(first);
    t.chunks = c.chunks;
    t.payloadBytes = c.payload.size();
    t.sum = byteSum(c.payload);
    if (c.wireBytes <= ReceivedTransaction::kMaxWireBytesShown)
        t.wire = first.bytes;

    // The sum in bytes 24..25, or in 26..27 where parameter writes carry it.
    const uint16_t crc = readBigEndian16(&first.bytes[24]);
    const uint16_t reserved = readBigEndian16(&first.bytes[26]);
    if (crc != t.sum && reserved != t.sum)
    {
        ++sumMismatches_;
        t.outcome = "sum-mismatch";
        logTransaction(std::move(t));
        return;
    }
    std::vector<uint8_t> payload = std::move(c.payload);
    if (t.compressed)
    {
        bool tooLarge = false;
        // The limit is applied again because takeChunk could check only the compressed length.
        auto expanded = expandLz4Frame(payload, UnitRecords::kMaxRecordBytes, &tooLarge);
        if (!expanded)
        {
            ++(tooLarge ? transactionsTooLarge_ : badFrames_);
            t.outcome = tooLarge ? "too-large" : "bad-frame";
            logTransaction(std::move(t));
            return;
        }
        payload = std::move(*expanded);
        // The entry now shows the expanded size, while its sum stays that of the bytes as sent.
        t.payloadBytes = payload.size();
    }
    t.outcome = "ok";
    logTransaction(std::move(t));
    apply(first, std::move(payload));
}

void UnitBulkLink::logTransaction(ReceivedTransaction transaction)
{
    ++transactionsReceived_;
    if (transactions_.size() == UnitReport::kMaxRecordedTransactions)
        transactions_.pop_front();
    transactions_.push_back(std::move(transaction));
}

// The order matters. Writes are counted first, so the report includes those the behaviour takes. A
// behaviour that takes the transaction skips both the default handling and handled(), which
// otherwise runs last, when a record has been stored or a read answered.
void UnitBulkLink::apply(const AsyncPacket& first, std::vector<uint8_t> payload)
{
    // Size alone decides, measured after expansion: a six-byte write is logged as a parameter and
    // not stored as a record by the default handling.
    const bool parameter = first.command == kCommandWrite && payload.size() == kParameterBytes;
    if (parameter)
    {
        ++parametersReceived_;
        if (parameters_.size() == UnitReport::kMaxRecordedParameters)
            parameters_.pop_front();
        parameters_.push_back(ReceivedParameter{first.type, first.index, readBigEndian16(&payload[0]),
                                                readBigEndian16(&payload[2]), readBigEndian16(&payload[4])});
    }
    else if (first.command == kCommandWrite)
        ++recordsWritten_;
    // Heartbeats are kept from the behaviour, so it cannot suppress their answer.
    if (behaviour_ && first.command != kCommandHeartbeat && behaviour_->transaction(*this, first, payload))
        return;
    switch (first.command)
    {
    case kCommandHeartbeat:
        sendPackets(encodeTransaction({first.channel, nextSeqNr(first.channel), first.seqNr, kCommandHeartbeat, 0, 0},
                                      {}, false));
        break;
    case kCommandReadRequest:
        answerRead(first);
        break;
    case kCommandWrite:
        if (!parameter)
            records_.set(first.type, first.index, std::move(payload));
        break;
    default:
        break;
    }
    if (behaviour_ && first.command != kCommandHeartbeat)
        behaviour_->handled(*this, first);
}

// A null pointer removes the current behaviour. Nothing is cleared here: records already held stay
// unless start() replaces them.
void UnitBulkLink::setBehaviour(std::shared_ptr<UnitBehaviour> behaviour)
{
    behaviour_ = std::move(behaviour);
    if (behaviour_)
        behaviour_->start(*this);
}

bool UnitBulkLink::changeOnUnit(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    return behaviour_ && behaviour_->changeOnUnit(*this, kind, a, id, value);
}

size_t UnitBulkLink::inputPrivateData(uint64_t inputFrame, std::span<uint8_t> room)
{
    return behaviour_ ? behaviour_->inputPrivateData(inputFrame, room) : 0;
}

bool UnitBulkLink::footswitch(int input, bool down)
{
    return behaviour_ && behaviour_->footswitch(input, down);
}

void UnitBulkLink::notify(uint8_t type, uint16_t a, uint16_t b, uint16_t c)
{
    const std::array<uint8_t, 6> payload{static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(a),
                                         static_cast<uint8_t>(b >> 8), static_cast<uint8_t>(b),
                                         static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
    sendTransaction(kEditorChannel, kCommandNotification, type, 0, payload);
}

// The reply's number is taken once and serves whichever answer is chosen. The header starts as
// refused, so only the other two outcomes set the command: 0x22 for no bytes, 0x21 otherwise.
void UnitBulkLink::answerRead(const AsyncPacket& request)
{
    TransactionHeader header{request.channel, nextSeqNr(request.channel), request.seqNr, kCommandReadRefused,
                             request.type, request.index};
    if (behaviour_)
        if (const auto own = behaviour_->answerRead(*this, request))
        {
            if (!own->refused)
                header.command = own->bytes.empty() ? kCommandReadEmpty : kCommandReadResponse;
            sendPackets(encodeTransaction(header, own->bytes, true));
            return;
        }
    const UnitRecords::Record* record = records_.find(request.type, request.index);
    if (!record)
    {
        sendPackets(encodeTransaction(header, {}, false));
        return;
    }
    header.command = record->bytes.empty() ? kCommandReadEmpty : kCommandReadResponse;
    sendPackets(encodeTransaction(header, record->bytes, true));
}

void UnitBulkLink::sendTransaction(uint8_t channel, uint8_t command, uint8_t type, uint16_t index,
                                   std::span<const uint8_t> payload)
{
    // The number is used up even when sendPackets queues nothing, so the host can see a gap.
    sendPackets(encodeTransaction({channel, nextSeqNr(channel), 0xFFFFFFFF, command, type, index}, payload, true));
}

// The limit is checked once, before the first packet, so a transaction is never queued in part.
// The queue can therefore pass the limit: with 4095 waiting, three packets make 4098. Packets
// withheld by muting do not count as dropped.
void UnitBulkLink::sendPackets(std::vector<std::vector<uint8_t>> packets)
{
    if (muted_)
        return;
    if (outgoing_.size() >= kMaxQueuedTransfers)
    {
        dropped_ += packets.size();
        return;
    }
    repliesSent_ += packets.size();
    for (auto& packet : packets)
        outgoing_.push_back(Outgoing{std::move(packet), false});
}

void UnitBulkLink::send(std::vector<uint8_t> bytes, bool heartbeat, bool reply)
{
    if (muted_)
        return;
    if (outgoing_.size() >= kMaxQueuedTransfers)
    {
        ++dropped_;
        return;
    }
    // Counted only when the transfer is sure to be queued, so heartbeatsQueued_ matches the
    // heartbeats in outgoing_.
    if (heartbeat)
        ++heartbeatsQueued_;
    if (reply)
        ++repliesSent_;
    outgoing_.push_back(Outgoing{std::move(bytes), heartbeat});
}

void UnitBulkLink::queueHeartbeat()
{
    if (heartbeatsQueued_ > 0)
        return;
    send({kHeartbeat0, kHeartbeat1}, true, false);
}

void UnitBulkLink::queueTransfer(std::vector<uint8_t> transfer) { send(std::move(transfer), false, false); }

// One read takes bytes from one transfer only, even with room left over. A 40-byte transfer read
// with room for 16 gives 16, 16 and 8, with sentOfHead_ holding the position between calls.
bool UnitBulkLink::read(std::span<uint8_t> room, uint32_t& moved)
{
    moved = 0;
    if (!hasDataToSend())
        return false;
    Outgoing& head = outgoing_.front();
    const size_t piece = std::min(room.size(), head.bytes.size() - sentOfHead_);
    std::memcpy(room.data(), head.bytes.data() + sentOfHead_, piece);
    sentOfHead_ += piece;
    moved = static_cast<uint32_t>(piece);
    ++readsCompleted_;
    if (sentOfHead_ == head.bytes.size())
    {
        // head refers into the queue, so its flag is read before pop_front destroys it.
        if (head.heartbeat)
        {
            --heartbeatsQueued_;
            ++heartbeatsSent_;
        }
        outgoing_.pop_front();
        sentOfHead_ = 0;
    }
    return true;
}

// Records, behaviour, muting and counters survive. sentOfHead_ and heartbeatsQueued_ must be
// cleared along with outgoing_: a stale offset would skip the start of the next transfer, and a
// stale count would keep queueHeartbeat silent.
void UnitBulkLink::resetLink()
{
    transfer_.clear();
    packet_.clear();
    outgoing_.clear();
    sentOfHead_ = 0;
    heartbeatsQueued_ = 0;
    // A new attachment: the unit counts its transactions from 1 again.
    nextSeqNr_.fill(1);
    for (auto& c : collecting_)
        c = Collecting{};
}

// Lists are replaced rather than appended to, so one report can be filled repeatedly.
// invalidBytes_ and dropped_ are not copied; they have their own accessors.
void UnitBulkLink::fillReport(UnitReport& r) const
{
    r.bulkTransfers.assign(recorded_.begin(), recorded_.end());
    r.bulkTransfersReceived = transfersReceived_;
    r.bulkBytesReceived = bytesReceived_;
    r.zeroLengthWrites = zeroLengthWrites_;
    r.strayZeroLengthWrites = strayZeroLengthWrites_;
    r.packetsReceived = packetsReceived_;
    r.heartbeatRequestsReceived = heartbeatRequests_;
    r.testPacketsReceived = testPackets_;
    r.invalidHeaders = invalidHeaders_;
    r.heartbeatsSent = heartbeatsSent_;
    r.repliesSent = repliesSent_;
    r.bulkInTransfers = readsCompleted_;
    r.bulkMuted = muted_;
    r.transactions.assign(transactions_.begin(), transactions_.end());
    r.transactionsReceived = transactionsReceived_;
    r.sumMismatches = sumMismatches_;
    r.transactionsTooLarge = transactionsTooLarge_;
    r.badFrames = badFrames_;
    r.reassemblyErrors = reassemblyErrors_;
    r.recordsWritten = recordsWritten_;
    r.parameters.assign(parameters_.begin(), parameters_.end());
    r.parametersReceived = parametersReceived_;
    r.records.clear();
    for (const auto& [key, record] : records_.all())
        r.records.push_back(HeldRecord{key.first, key.second, record.bytes.size(), record.sum});
    r.modelLines.clear();
    if (behaviour_)
        behaviour_->describe(r.modelLines);
}

// Only logs and totals are cleared. Half-received input, the outgoing queue with
// heartbeatsQueued_, sequence numbers and records stay, so traffic under way continues
// undisturbed.
void UnitBulkLink::clearStats()
{
    recorded_.clear();
    transfersReceived_ = bytesReceived_ = zeroLengthWrites_ = strayZeroLengthWrites_ = 0;
    packetsReceived_ = heartbeatRequests_ = testPackets_ = invalidHeaders_ = invalidBytes_ = 0;
    heartbeatsSent_ = repliesSent_ = readsCompleted_ = dropped_ = 0;
    transactions_.clear();
    parameters_.clear();
    transactionsReceived_ = sumMismatches_ = transactionsTooLarge_ = badFrames_ = reassemblyErrors_ = 0;
    recordsWritten_ = parametersReceived_ = 0;
}
} // namespace linqora::unit
