#pragma once

// The editor's end of a unit's bulk link, for a model's firmware tests: whole
// transactions in, whole transactions out (the link has no clock; every
// answer is queued at once).

#include "platform/unit/TotalRecallSession.h"
#include "platform/unit/UnitBehaviour.h"
#include "platform/unit/UnitBulkLink.h"
#include "platform/unit/UnitRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace linqora::unit::testing
{
using Bytes = std::vector<uint8_t>;

struct Message
{
    uint8_t command = 0;
    uint8_t type = 0;
    uint16_t index = 0;
    uint32_t replySeqNr = 0;
    Bytes payload;

    uint16_t word(size_t n) const { return static_cast<uint16_t>((payload[2 * n] << 8) | payload[2 * n + 1]); }
};

inline Bytes words32(std::initializer_list<uint32_t> words)
{
    Bytes bytes;
    for (uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(w >> (24 - 8 * i)));
    return bytes;
}

inline Bytes words16(std::initializer_list<uint16_t> words)
{
    Bytes bytes;
    for (uint16_t w : words)
    {
        bytes.push_back(static_cast<uint8_t>(w >> 8));
        bytes.push_back(static_cast<uint8_t>(w));
    }
    return bytes;
}

// A 16-byte name field's text.
inline std::string nameOf(const uint8_t* bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), 16));
}
inline std::string nameOf(const char* field)
{
    return nameOf(reinterpret_cast<const uint8_t*>(field));
}

// A record's bytes as they are (already in the wire's byte order).
template <typename Record>
Bytes wireOf(const Record& record)
{
    Bytes bytes(sizeof(Record));
    std::memcpy(bytes.data(), &record, sizeof(Record));
    return bytes;
}

// An entry of a pool or library listing (24 bytes each): its status byte
// and name.
inline std::pair<uint8_t, std::string> listingEntryOf(const Bytes& listing, int n)
{
    return {listing[static_cast<size_t>(n) * 24], nameOf(&listing[static_cast<size_t>(n) * 24 + 8])};
}

class EditorPeer
{
public:
    static constexpr uint8_t kChannel = 0xE1;

    explicit EditorPeer(std::shared_ptr<UnitBehaviour> behaviour)
    {
        link.setBehaviour(std::move(behaviour));
        drain();
    }

    void send(uint8_t command, uint8_t type, uint16_t index, const Bytes& payload)
    {
        for (const auto& packet : encodeTransaction({kChannel, seq++, 0xFFFFFFFF, command, type, index}, payload, false))
            link.write(packet);
    }
    void value(uint8_t kind, uint16_t index, uint16_t a, uint16_t id, uint16_t v)
    {
        send(UnitBulkLink::kCommandWrite, kind, index, words16({a, id, v}));
    }
    void record(uint8_t type, uint16_t index, const Bytes& payload)
    {
        send(UnitBulkLink::kCommandWrite, type, index, payload);
    }

    // Everything the unit sent since the last drain, heartbeats left out.
    std::vector<Message> drain()
    {
        std::vector<Message> out;
        std::map<uint32_t, std::pair<AsyncPacket, Bytes>> collecting;
        Bytes buffer(4096);
        uint32_t moved = 0;
        while (link.read(buffer, moved))
        {
            if (moved < AsyncPacket::kHeaderBytes)
                continue;
            auto packet = AsyncPacket::fromBytes(Bytes(buffer.begin(), buffer.begin() + moved));
            auto& [first, payload] = collecting[packet.seqNr];
            if (packet.chunkOffset == 0)
                first = packet;
            payload.insert(payload.end(), packet.bytes.begin() + AsyncPacket::kHeaderBytes, packet.bytes.end());
            const uint32_t total = packet.totalLength & 0x7FFFFFFF;
            if (payload.size() < total)
                continue;
            Message m{first.command, first.type, first.index, first.replySeqNr, payload};
            if (first.totalLength & 0x80000000u)
                m.payload = expandLz4Frame(payload, UnitRecords::kMaxRecordBytes).value_or(Bytes{});
            collecting.erase(packet.seqNr);
            out.push_back(std::move(m));
        }
        return out;
    }

    // One read as the editor's typed reads ask for it (the index also as the
    // first word, unless words are given); the record's bytes.
    Bytes read(uint8_t type, uint16_t index)
    {
        return read(type, index, words32({index, 0}));
    }
    Bytes read(uint8_t type, uint16_t index, const Bytes& words)
    {
        send(UnitBulkLink::kCommandReadRequest, type, index, words);
        for (const auto& m : drain())
            if (m.command == UnitBulkLink::kCommandReadResponse && m.type == type)
                return m.payload;
        ADD_FAILURE() << "no record " << int{type} << "/" << index;
        return {};
    }

    // The answer to a read, whatever it is: its command and payload.
    Message answer(uint8_t type, uint16_t index, const Bytes& words)
    {
        send(UnitBulkLink::kCommandReadRequest, type, index, words);
        for (auto& m : drain())
            if (m.command != UnitBulkLink::kCommandNotification)
                return m;
        ADD_FAILURE() << "no answer to " << int{type};
        return {};
    }

    // Each read (type, words at index 0) is refused, and none leaves a record
    // of its type.
    void expectRefused(const std::vector<std::pair<uint8_t, Bytes>>& reads)
    {
        for (const auto& [type, words] : reads)
        {
            SCOPED_TRACE(int{type});
            EXPECT_EQ(answer(type, 0, words).command, UnitBulkLink::kCommandReadRefused);
        }
        for (const auto& [type, words] : reads)
            EXPECT_EQ(link.records().find(type, 0), nullptr) << int{type};
    }

    std::vector<Message> notifications()
    {
        std::vector<Message> out;
        for (auto& m : drain())
            if (m.command == UnitBulkLink::kCommandNotification)
                out.push_back(std::move(m));
        return out;
    }

    // A command on its own (what came before it drained); what the unit
    // announced, each as its type, a and c.
    using ToldWords = std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>;
    ToldWords command(uint8_t command, uint8_t type, uint16_t index, const Bytes& payload)
    {
        drain();
        send(command, type, index, payload);
        ToldWords told;
        for (const auto& m : notifications())
            told.emplace_back(m.type, m.word(0), m.word(2));
        return told;
    }

    // The total recall command with its operation and argument; what the
    // unit announced, each as its type and c.
    using Told = std::vector<std::pair<uint8_t, uint16_t>>;
    Told totalRecall(uint8_t operation, uint32_t argument)
    {
        send(TotalRecallSession::kCommand, 0, 0,
             Bytes{operation, static_cast<uint8_t>(argument >> 24), static_cast<uint8_t>(argument >> 16),
                   static_cast<uint8_t>(argument >> 8), static_cast<uint8_t>(argument)});
        Told told;
        for (const auto& m : notifications())
            told.emplace_back(m.type, m.word(2));
        return told;
    }

    // A value changed on the unit is taken, then announced as it came.
    void expectChangeOnUnitAnnounced(uint8_t kind, uint16_t a, uint16_t objectId, uint16_t value)
    {
        EXPECT_TRUE(link.changeOnUnit(kind, a, objectId, value));
        const auto told = notifications();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].type, kind);
        EXPECT_EQ(told[0].payload, words16({a, objectId, value}));
    }

    UnitBulkLink link;
    uint32_t seq = 100;
};

// The editor's end of a fresh firmware's link, with the firmware at hand for
// its store and counters.
template <class Firmware>
class FirmwarePeer : public EditorPeer
{
public:
    FirmwarePeer() : FirmwarePeer(std::make_shared<Firmware>()) {}

    Firmware& firmware() { return *firmware_; }

private:
    explicit FirmwarePeer(std::shared_ptr<Firmware> firmware) : EditorPeer(firmware), firmware_(std::move(firmware))
    {
    }

    std::shared_ptr<Firmware> firmware_;
};
} // namespace linqora::unit::testing
