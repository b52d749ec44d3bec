#pragma once

// The unit's stored records and the way it writes transactions about them.
//
// A record is a byte vector held by (type, index); an empty vector is a
// record that exists but holds nothing. What the unit sends is cut the way
// the unit's firmware does it: a payload above 400 bytes travels as one lz4
// frame (64 KB blocks, bit 31 of totalLength set), the header's crc is the
// byte sum of the payload as sent, and the payload goes in chunks of at most
// 995 bytes, each behind its own copy of the header, so that no packet
// exceeds 1023 bytes.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace linqora::unit
{
using RecordKey = std::pair<uint8_t, uint16_t>; // type, index

class UnitRecords
{
public:
    // What a record may hold, and what a write may expand to.
    static constexpr size_t kMaxRecordBytes = 16u * 1024 * 1024;

    // The records a model starts with: the listings, the session id and the
    // pattern settings of the product type that has an editor (33), none for
    // the others.
    static UnitRecords forProductType(int productType);

    struct Record
    {
        std::vector<uint8_t> bytes;
        uint16_t sum = 0; // kept, so that a report does not add up megabytes under the unit's lock
    };

    void set(uint8_t type, uint16_t index, std::vector<uint8_t> bytes);
    // With the byte sum already taken (so that a caller can add up a large
    // record before it takes the unit's lock).
    void set(uint8_t type, uint16_t index, std::vector<uint8_t> bytes, uint16_t sum);
    bool remove(uint8_t type, uint16_t index) { return records_.erase({type, index}) > 0; }
    const Record* find(uint8_t type, uint16_t index) const;
    const std::map<RecordKey, Record>& all() const { return records_; }

private:
    std::map<RecordKey, Record> records_;
};

// The 16-bit sum (modulo 65536) of the bytes.
uint16_t byteSum(std::span<const uint8_t> bytes);

// n bytes from the seed: x = seed, then for each byte
// x = x * 1103515245 + 12345 (modulo 2^32) and the byte is x >> 24.
std::vector<uint8_t> recordPattern(size_t size, uint32_t seed);

// One lz4 frame of the input (64 KB blocks, no content size); empty on an
// lz4 error.
std::vector<uint8_t> compressLz4Frame(std::span<const uint8_t> input);
// The frame's content; nullopt when the frame is broken or truncated, or
// would expand beyond maxBytes (then *tooLarge is set).
std::optional<std::vector<uint8_t>> expandLz4Frame(std::span<const uint8_t> frame, size_t maxBytes,
                                                   bool* tooLarge = nullptr);

struct TransactionHeader
{
    uint8_t channel = 0;
    uint32_t seqNr = 0;
    uint32_t replySeqNr = 0xFFFFFFFF;
    uint8_t command = 0;
    uint8_t type = 0;
    uint16_t index = 0;
};

// The packets of one transaction, each to go out as a transfer of its own.
// An empty payload gives one header-only packet. With compressLarge a
// payload above 400 bytes is sent as an lz4 frame (uncompressed when the
// frame cannot be made).
std::vector<std::vector<uint8_t>> encodeTransaction(const TransactionHeader& header, std::span<const uint8_t> payload,
                                                    bool compressLarge);
} // namespace linqora::unit
