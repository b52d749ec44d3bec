/*
 * Holds the simulated unit's records in a map and cuts transactions into packets. Each record is
 * stored with its byte sum, so that reading it needs no new addition. encodeTransaction can
 * compress a large payload with compressLz4Frame, sums what is actually sent with byteSum and puts
 * the same length and sum in the header of each chunk; expandLz4Frame undoes the compression under
 * a size limit.
 */
#include "platform/unit/UnitRecords.h"

#include "foundation/BigEndian.h"

#include "platform/unit/UnitBulkLink.h"

#include <fmt/format.h>
#include <lz4frame.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace linqora::unit
{
namespace
{
constexpr size_t kLargestChunk = 995;
constexpr size_t kCompressAbove = 400;
constexpr uint32_t kCompressedFlag = 0x80000000u;
constexpr int kProductTypeWithRecords = 33;

using foundation::writeBigEndian16;
using foundation::writeBigEndian32;

// 16 name bytes, padded with spaces so that every byte is printable.
void putName(uint8_t* p, const std::string& name)
{
    std::memset(p, ' ', 16);
    // Longer names are cut at 16 bytes and no terminator is written; p must have room for 16.
    std::memcpy(p, name.data(), std::min<size_t>(name.size(), 16));
}

// A listing of 24-byte entries: two small numbers, a 16-bit and a 32-bit
// value, each big-endian, and a name.
std::vector<uint8_t> listing(size_t entries, uint8_t bank, const char* prefix)
{
    std::vector<uint8_t> bytes(entries * 24);
    for (size_t i = 0; i < entries; ++i)
    {
        // Entry i = 5 of bank 2 with the prefix "Bank2 Snd" holds 2, 1 (5 mod 4), 6, 6002 and the
        // name "Bank2 Snd 006".
        uint8_t* e = &bytes[i * 24];
        e[0] = bank;
        e[1] = static_cast<uint8_t>(i % 4);
        writeBigEndian16(e + 2, static_cast<uint16_t>(i + 1));
        writeBigEndian32(e + 4, static_cast<uint32_t>(1000 * (i + 1) + bank));
        putName(e + 8, fmt::format("{} {:03}", prefix, i + 1));
    }
    return bytes;
}
} // namespace

UnitRecords UnitRecords::forProductType(int productType)
{
    UnitRecords records;
    if (productType != kProductTypeWithRecords)
        return records;
    records.set(31, 0, listing(128, 0, "Pool"));
    for (uint8_t bank = 0; bank < 8; ++bank)
        records.set(33, bank, listing(256, bank, fmt::format("Bank{} Snd", bank).c_str()));
    std::vector<uint8_t> samples(64 * 17);
    for (size_t i = 0; i < 64; ++i)
    {
        samples[i * 17] = static_cast<uint8_t>(i);
        putName(&samples[i * 17 + 1], fmt::format("Sample {:02}", i + 1));
    }
    records.set(34, 0, std::move(samples));
    std::vector<uint8_t> session(4);
    writeBigEndian32(session.data(), 0x00C0FFEE);
    records.set(36, 0, std::move(session));
    records.set(38, 0, {0x00, 0x01});
    return records;
}

void UnitRecords::set(uint8_t type, uint16_t index, std::vector<uint8_t> bytes)
{
    // Taken before the move, which would leave nothing to add up.
    const uint16_t sum = byteSum(bytes);
    set(type, index, std::move(bytes), sum);
}

// Replaces a record already held under that key. The sum is stored as given, so it must be the
// byteSum of the same bytes.
void UnitRecords::set(uint8_t type, uint16_t index, std::vector<uint8_t> bytes, uint16_t sum)
{
    records_[{type, index}] = Record{std::move(bytes), sum};
}

// The pointer stays good until its record is removed, since a map does not move its nodes; a set
// on the same key changes the record it points to.
const UnitRecords::Record* UnitRecords::find(uint8_t type, uint16_t index) const
{
    const auto it = records_.find({type, index});
    return it == records_.end() ? nullptr : &it->second;
}

uint16_t byteSum(std::span<const uint8_t> bytes)
{
    uint32_t sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    // 300 bytes of 0xFF add up to 76500 and give 10964. A wrap of the 32-bit sum does no harm, as
    // 2^32 is a multiple of 65536.
    return static_cast<uint16_t>(sum);
}

std::vector<uint8_t> recordPattern(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    uint32_t x = seed;
    for (auto& b : bytes)
    {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

std::vector<uint8_t> compressLz4Frame(std::span<const uint8_t> input)
{
    LZ4F_preferences_t preferences{};
    preferences.frameInfo.blockSizeID = LZ4F_max64KB;
    preferences.frameInfo.blockMode = LZ4F_blockLinked;
    std::vector<uint8_t> frame(LZ4F_compressFrameBound(input.size(), &preferences));
    const size_t written = LZ4F_compressFrame(frame.data(), frame.size(), input.data(), input.size(), &preferences);
    // Empty can stand for failure because a good frame has at least its header, even for empty
    // input.
    if (LZ4F_isError(written))
        return {};
    frame.resize(written);
    return frame;
}

std::optional<std::vector<uint8_t>> expandLz4Frame(std::span<const uint8_t> frame, size_t maxBytes, bool* tooLarge)
{
    if (tooLarge)
        *tooLarge = false;
    LZ4F_dctx* raw = nullptr;
    if (LZ4F_isError(LZ4F_createDecompressionContext(&raw, LZ4F_VERSION)))
        return std::nullopt;
    std::unique_ptr<LZ4F_dctx, decltype(&LZ4F_freeDecompressionContext)> context(raw, LZ4F_freeDecompressionContext);
    std::vector<uint8_t> out;
    std::vector<uint8_t> block(64 * 1024);
    size_t at = 0;
    while (true)
    {
        // Both sizes go in as room and supply and come back as the amounts written and read, so
        // they are set again on each pass.
        size_t produced = block.size();
        size_t consumed = frame.size() - at;
        const size_t hint = LZ4F_decompress(context.get(), block.data(), &produced, frame.data() + at, &consumed,
                                            nullptr);
        if (LZ4F_isError(hint))
            return std::nullopt;
        at += consumed;
        // Checked before the append, so out does not grow past maxBytes however far a small frame
        // expands.
        if (out.size() + produced > maxBytes)
        {
            if (tooLarge)
                *tooLarge = true;
            return std::nullopt;
        }
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(produced));
        // A hint of 0 means the frame is complete; bytes after it are ignored.
        if (hint == 0)
            return out;
        // Nothing left to feed and nothing more coming out: the frame is cut short.
        if (produced == 0 && (consumed == 0 || at == frame.size()))
            return std::nullopt;
    }
}

std::vector<std::vector<uint8_t>> encodeTransaction(const TransactionHeader& header, std::span<const uint8_t> payload,
                                                    bool compressLarge)
{
    std::vector<uint8_t> compressed;
    if (compressLarge && payload.size() > kCompressAbove)
        compressed = compressLz4Frame(payload);
    // No compressed bytes means the payload was small, compression was not asked for or it failed;
    // in each case the payload goes out as it is, without the flag.
    const bool isCompressed = !compressed.empty();
    const std::span<const uint8_t> sent = isCompressed ? std::span<const uint8_t>(compressed) : payload;
    const uint32_t totalLength = static_cast<uint32_t>(sent.size()) | (isCompressed ? kCompressedFlag : 0);
    const uint16_t crc = byteSum(sent);

    std::vector<std::vector<uint8_t>> packets;
    size_t offset = 0;
    // Runs at least once, so an empty payload still sends its header. 2000 uncompressed bytes go
    // out as 995, 995 and 10 at offsets 0, 995 and 1990, each packet with the total 2000 and the
    // same sum.
    do
    {
        const size_t length = std::min(kLargestChunk, sent.size() - offset);
        std::vector<uint8_t> packet = AsyncPacket::makeHeader(header.channel, header.seqNr, header.replySeqNr,
                                                              header.command, header.type, header.index,
                                                              static_cast<uint16_t>(length));
        writeBigEndian32(&packet[10], static_cast<uint32_t>(offset));
        writeBigEndian32(&packet[18], totalLength);
        writeBigEndian16(&packet[24], crc);
        packet.insert(packet.end(), sent.begin() + static_cast<std::ptrdiff_t>(offset),
                      sent.begin() + static_cast<std::ptrdiff_t>(offset + length));
        packets.push_back(std::move(packet));
        offset += length;
    } while (offset < sent.size());
    return packets;
}
} // namespace linqora::unit
