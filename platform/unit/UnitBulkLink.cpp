#include "platform/unit/UnitBulkLink.h"

#include <algorithm>
#include <cstring>

namespace linqora::unit
{
namespace
{
uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t be32(const uint8_t* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
void putBe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
void putBe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

constexpr uint8_t kTestPacketStart0 = 0xFF;
constexpr uint8_t kTestPacketStart1 = 0xAA;
constexpr uint8_t kHeartbeat0 = 0x00;
constexpr uint8_t kHeartbeat1 = 0x55;
} // namespace

AsyncPacket AsyncPacket::fromBytes(std::vector<uint8_t> bytes)
{
    AsyncPacket p;
    if (bytes.size() >= kHeaderBytes)
    {
        const uint8_t* h = bytes.data();
        p.channel = h[0];
        p.version = h[1];
        p.seqNr = be32(h + 2);
        p.replySeqNr = be32(h + 6);
        p.chunkOffset = be32(h + 10);
        p.command = h[14];
        p.type = h[15];
        p.index = be16(h + 16);
        p.totalLength = be32(h + 18);
        p.payloadLength = be16(h + 22);
    }
    p.bytes = std::move(bytes);
    return p;
}

std::vector<uint8_t> AsyncPacket::makeHeader(uint8_t channel, uint32_t seqNr, uint32_t replySeqNr, uint8_t command,
                                             uint8_t type, uint16_t index, uint16_t payloadLength)
{
    std::vector<uint8_t> h(kHeaderBytes, 0);
    h[0] = channel;
    h[1] = kHeaderVersion;
    putBe32(&h[2], seqNr);
    putBe32(&h[6], replySeqNr);
    h[14] = command;
    h[15] = type;
    putBe16(&h[16], index);
    putBe32(&h[18], payloadLength);
    putBe16(&h[22], payloadLength);
    return h;
}

UnitBulkLink::UnitBulkLink(uint32_t maxPacketSize) : maxPacketSize_(std::max<uint32_t>(maxPacketSize, 1)) {}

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

    if (transfer.size() >= 4 && transfer[0] == kTestPacketStart0 && transfer[1] == kTestPacketStart1)
    {
        ++testPackets_;
        const auto complement = static_cast<uint16_t>(~be16(&transfer[2]));
        send({kHeartbeat0, kHeartbeat1, static_cast<uint8_t>(complement >> 8), static_cast<uint8_t>(complement)},
             false, true);
        return;
    }
    for (uint8_t byte : transfer)
        addByte(byte);
}

void UnitBulkLink::addByte(uint8_t byte)
{
    if (packet_.empty() && (byte & 0xE0) != 0xE0)
    {
        ++invalidBytes_;
        return;
    }
    packet_.push_back(byte);
    if (packet_.size() == AsyncPacket::kHeaderBytes)
    {
        if (packet_[1] != AsyncPacket::kHeaderVersion)
        {
            ++invalidHeaders_;
            invalidBytes_ += packet_.size();
            packet_.clear();
            return;
        }
        payloadLength_ = be16(&packet_[22]);
    }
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
    if (responder_)
        if (auto replies = responder_(packet))
        {
            for (auto& reply : *replies)
                send(std::move(reply), false, true);
            return;
        }
    if (packet.command == kCommandHeartbeat)
        send(AsyncPacket::makeHeader(packet.channel, seqNr_++, packet.seqNr, kCommandHeartbeat, 0, 0), false, true);
    else if (packet.command == kCommandReadRequest)
        send(AsyncPacket::makeHeader(packet.channel, seqNr_++, packet.seqNr, kCommandReadRefused, packet.type,
                                     packet.index),
             false, true);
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

void UnitBulkLink::resetLink()
{
    transfer_.clear();
    packet_.clear();
    outgoing_.clear();
    sentOfHead_ = 0;
    heartbeatsQueued_ = 0;
}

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
}

void UnitBulkLink::clearStats()
{
    recorded_.clear();
    transfersReceived_ = bytesReceived_ = zeroLengthWrites_ = strayZeroLengthWrites_ = 0;
    packetsReceived_ = heartbeatRequests_ = testPackets_ = invalidHeaders_ = invalidBytes_ = 0;
    heartbeatsSent_ = repliesSent_ = readsCompleted_ = dropped_ = 0;
}
} // namespace linqora::unit
