/*
 * Pins the layout of the IPC messages to literal bytes, so that a change to encoding or decoding
 * shows up as a difference on the wire. A table pairs messages with their expected bytes, which
 * small helpers put together from little-endian pieces, and one loop checks encoding, decoding and
 * the peeked type against them. The remaining tests cover encoded sizes, input that is cut short
 * or claims more than it holds, the reader that the bytes are taken from, and the log texts.
 */
#include "editor/core/link/VostrelIpcMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace linqora::editor_link
{
using namespace VostrelIpcMessages;

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*>(block.getData());
    // Two pointers cannot be uint8_t elements, so the braces pick the vector's range constructor,
    // which copies the block.
    return {data, data + block.getSize()};
}

juce::MemoryBlock blockOf(const Bytes& bytes)
{
    // MemoryBlock copies the bytes, so passing a temporary is fine.
    return {bytes.data(), bytes.size()};
}

Bytes join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes text(const std::string& utf8)
{
    // A text is a four-byte little-endian length and then its UTF-8 bytes, with no terminator:
    // "LQ0x1" becomes 5, 0, 0, 0 and five characters. Just the lowest length byte is filled in, so
    // this helper is good for texts of up to 255 bytes.
    Bytes bytes(4 + utf8.size(), 0);
    bytes[0] = static_cast<uint8_t>(utf8.size());
    std::copy(utf8.begin(), utf8.end(), bytes.begin() + 4);
    return bytes;
}

// The uid 0x1a2b as a 64-bit little-endian number.
const Bytes uid1a2b = {0x2b, 0x1a, 0, 0, 0, 0, 0, 0};
// Four zero bytes, used both as padding around 8-byte fields and as the length of an empty text.
const Bytes pad4 = {0, 0, 0, 0};

// Hides the message type behind two functions, so that messages of different types fit into one
// table.
struct GoldenCase
{
    std::string name;
    Bytes wire;
    std::function<juce::MemoryBlock()> encode;
    std::function<bool(const juce::MemoryBlock&)> decodesBack;
};

// Both closures hold their own copy of the message, so a case outlives the arguments it was made
// from. A message type needs a const encode, a static decode and an equality operator.
template <typename Message>
GoldenCase golden(std::string name, Message message, Bytes wire)
{
    return {std::move(name), std::move(wire), [message] { return message.encode(); },
            [message](const juce::MemoryBlock& received) { return Message::decode(received) == message; }};
}

DeviceDescription pembrak()
{
    // In order: uid, product type, name, protocol version, async clients, audio clients. On the
    // wire the last three take two bytes each.
    return {0x1a2b, 33, "My unit", 129, 1, 0};
}

DeviceDescription zurich()
{
    // A uid with all 64 bits set, a name with a two-byte character and a version whose two bytes
    // differ (0x0102 goes out as 02 01), so a cut-off uid, a character count or swapped bytes
    // would show.
    return {0xFFFFFFFFFFFFFFFFull, 8, juce::String::fromUTF8("Z\xC3\xBCrich"), 0x0102, 0, 2};
}
} // namespace

TEST(VostrelIpcMessages, EveryMessageEncodesAndDecodesByteForByte)
{
    // Every message starts with a four-byte type. In the fixed-size messages a uid is preceded by
    // four bytes of padding, which puts it at offset 8; in those that carry a text or a list it
    // follows without padding. The device count takes eight bytes. Ports travel in the order of
    // the struct, so 46012 comes before 46011, and a port of -1 is four FF bytes.
    const std::vector<GoldenCase> cases = {
        golden("hello", IpcProtocolVersionMessage{5}, {1, 0, 0, 0, 5, 0, 0, 0}),
        golden("hello of another version", IpcProtocolVersionMessage{4}, {1, 0, 0, 0, 4, 0, 0, 0}),
        golden("device attached", DeviceAttachedMessage{0x0102030405060708ull},
               {2, 0, 0, 0, 0, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}),
        golden("device detached", DeviceDetachedMessage{0x1a2b}, join({{3, 0, 0, 0}, pad4, uid1a2b})),
        golden("device list request", DeviceListRequestMessage{}, {4, 0, 0, 0}),
        golden("empty device list", DeviceListMessage{}, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        golden("device list", DeviceListMessage{{pembrak(), zurich()}},
               join({{5, 0, 0, 0},
                     {2, 0, 0, 0, 0, 0, 0, 0},
                     uid1a2b,
                     {33, 0, 0, 0},
                     text("My unit"),
                     {0x81, 0, 1, 0, 0, 0},
                     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                     {8, 0, 0, 0},
                     text("Z\xC3\xBCrich"), // the UTF-8 byte count (7), not the 6 characters
                     {0x02, 0x01, 0, 0, 2, 0}})),
        golden("description updated", DeviceDescriptionUpdatedMessage{0x1a2b}, join({{6, 0, 0, 0}, pad4, uid1a2b})),
        golden("connection request", DeviceConnectionRequestMessage{0x1a2b}, join({{7, 0, 0, 0}, pad4, uid1a2b})),
        golden("connection response", DeviceConnectionResponseMessage{{46010, 46012, 46011, "LQ0x1"}},
               join({{8, 0, 0, 0}, {0xBA, 0xB3, 0, 0}, {0xBC, 0xB3, 0, 0}, {0xBB, 0xB3, 0, 0}, text("LQ0x1")})),
        golden("connection response for an unknown unit", DeviceConnectionResponseMessage{},
               {8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}),
        golden("number of clients", NumberOfClientsMessage{0x1a2b, 1, 2},
               join({{9, 0, 0, 0}, pad4, uid1a2b, {1, 0, 2, 0}, pad4})),
        golden("buffer size changed", BufferSizeChangedMessage{256}, {10, 0, 0, 0, 0, 1, 0, 0}),
        golden("negative buffer size", BufferSizeChangedMessage{-1}, {10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
        golden("linqora protocol version", LinqoraProtocolVersionMessage{0x1a2b, 129},
               join({{11, 0, 0, 0}, pad4, uid1a2b, {0x81, 0, 0, 0, 0, 0, 0, 0}})),
        golden("os version", DeviceOsVersionMessage{0x1a2b, 0x01020304, "1.20"},
               join({{12, 0, 0, 0}, uid1a2b, {4, 3, 2, 1}, text("1.20")})),
        golden("device name", DeviceNameMessage{0x1a2b, juce::String::fromUTF8("\xC3\x84" "b")},
               join({{13, 0, 0, 0}, uid1a2b, text("\xC3\x84" "b")})),
        golden("empty device name", DeviceNameMessage{0x1a2b, {}}, join({{13, 0, 0, 0}, uid1a2b, pad4})),
        golden("heartbeat", HeartbeatMessage{0x1a2b}, join({{14, 0, 0, 0}, pad4, uid1a2b})),
        golden("slave process status", SlaveProcessStatusMessage{0x1a2b, 5},
               join({{15, 0, 0, 0}, pad4, uid1a2b, {5, 0, 0, 0}, pad4})),
    };

    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        const auto encoded = testCase.encode();
        EXPECT_EQ(bytesOf(encoded), testCase.wire);
        // Decoding starts from the literal bytes and not from the encoder's output, so the same
        // mistake made in both directions cannot cancel out.
        EXPECT_TRUE(testCase.decodesBack(blockOf(testCase.wire)));
        // Comparing with one byte is enough because the types in the table are below 256 and their
        // other three bytes are zero.
        EXPECT_EQ(IpcMemoryBlock(blockOf(testCase.wire)).peekType(), testCase.wire[0]);
    }
}

TEST(VostrelIpcMessages, FixedSizesMatchTheMessageTable)
{
    EXPECT_EQ(IpcProtocolVersionMessage{}.encode().getSize(), 8u);
    EXPECT_EQ(HeartbeatMessage{}.encode().getSize(), 16u);
    EXPECT_EQ(DeviceListRequestMessage{}.encode().getSize(), 4u);
    EXPECT_EQ(DeviceListMessage{}.encode().getSize(), 12u);
    // The empty text still costs its length: 4 for the type, 3 * 4 for the ports and 4 for the
    // length make 20.
    EXPECT_EQ(DeviceConnectionResponseMessage{}.encode().getSize(), 20u);
    // 4 for the type, 4 of padding, 8 for the uid, 2 * 2 for the counts and 4 of padding at the
    // end make 24.
    EXPECT_EQ(NumberOfClientsMessage{}.encode().getSize(), 24u);
    EXPECT_EQ(BufferSizeChangedMessage{}.encode().getSize(), 8u);
    EXPECT_EQ(LinqoraProtocolVersionMessage{}.encode().getSize(), 24u);
    EXPECT_EQ(DeviceOsVersionMessage{}.encode().getSize(), 20u);
    EXPECT_EQ(DeviceNameMessage{}.encode().getSize(), 16u);
    EXPECT_EQ(SlaveProcessStatusMessage{}.encode().getSize(), 24u);
}

TEST(VostrelIpcMessages, ShortLongAndMalformedMessagesReadWithinTheirBytes)
{
    // A short fixed message reads as if padded with zeros; bytes beyond the
    // layout are ignored; a text never reaches past the message's end.
    EXPECT_EQ(DeviceConnectionRequestMessage::decode(blockOf({7, 0, 0, 0})).uid, 0u);
    EXPECT_EQ(IpcProtocolVersionMessage::decode(blockOf({1, 0, 0, 0})).version, 0u);
    EXPECT_EQ(IpcProtocolVersionMessage::decode(blockOf({1, 0, 0, 0, 5, 0})).version, 5u);
    // Three of the eight uid bytes are there: 2b 1a 03 reads as 0x031a2b, with the missing high
    // bytes taken as zero.
    EXPECT_EQ(HeartbeatMessage::decode(blockOf(join({{14, 0, 0, 0}, pad4, {0x2b, 0x1a, 0x03}}))).uid, 0x031a2bu);
    EXPECT_EQ(HeartbeatMessage::decode(blockOf(join({{14, 0, 0, 0}, pad4, uid1a2b, {9, 9, 9, 9}}))).uid, 0x1a2bu);
    EXPECT_EQ(BufferSizeChangedMessage::decode(blockOf({10, 0, 0, 0})).bufferSize, 0);

    // The message ends after the low byte of the first count, which reads as 3; the second count
    // is missing altogether and reads as 0.
    const auto clients = NumberOfClientsMessage::decode(blockOf(join({{9, 0, 0, 0}, pad4, uid1a2b, {3}})));
    EXPECT_EQ(clients, (NumberOfClientsMessage{0x1a2b, 3, 0}));

    // The text claims 100 bytes but three follow, so it is cut to those three.
    const auto response = DeviceConnectionResponseMessage::decode(
        blockOf(join({{8, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {100, 0, 0, 0}, {'L', 'Q', '0'}})));
    EXPECT_EQ(response.data, (DeviceConnectionData{1, 2, 3, "LQ0"}));

    // The claimed length is 0x7FFFFFFF, the largest signed 32-bit value. Adding an offset to it in
    // an int would overflow, yet the result has to be the one byte present.
    const auto name = DeviceNameMessage::decode(blockOf(join({{13, 0, 0, 0}, uid1a2b, {0xFF, 0xFF, 0xFF, 0x7F, 'a'}})));
    EXPECT_EQ(name, (DeviceNameMessage{0x1a2b, "a"}));

    // A count far beyond the entries present ends with the message.
    Bytes claimsAThousand = bytesOf(DeviceListMessage{{pembrak()}}.encode());
    // Bytes 4 and 5 are the low end of the count, right after the type. E8 03 makes it 0x03E8,
    // which is 1000, where the encoder wrote 1.
    claimsAThousand[4] = 0xE8;
    claimsAThousand[5] = 0x03;
    const auto oneOfMany = DeviceListMessage::decode(blockOf(claimsAThousand));
    ASSERT_EQ(oneOfMany.devices.size(), 1u);
    EXPECT_EQ(oneOfMany.devices[0], pembrak());

    // The count has all 64 bits set and no entry follows. Reserving room for that many devices up
    // front would throw, so the count cannot be used as a size unchecked.
    const auto huge = DeviceListMessage::decode(blockOf({5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(huge.devices.empty());
}

TEST(VostrelIpcMessages, MemoryBlockReadsFromTheFront)
{
    const Bytes bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    IpcMemoryBlock reader(bytes.data(), bytes.size());
    EXPECT_EQ(reader.peekType(), 0x04030201u);
    // Peeking did not move the position, so this read starts at the first byte again. The next one
    // starts at offset 2, which is not a multiple of four, and leaves one of the seven bytes.
    EXPECT_EQ(reader.readU16(), 0x0201u);
    EXPECT_EQ(reader.readU32(), 0x06050403u);
    EXPECT_EQ(reader.getRemaining(), 1u);
    EXPECT_EQ(reader.readU64(), 0x07u); // missing high bytes read as zero
    // A read that finds too few bytes still uses up those that are left; from here on numbers read
    // as zero and texts as empty.
    EXPECT_EQ(reader.getRemaining(), 0u);
    EXPECT_EQ(reader.readU32(), 0u);
    EXPECT_EQ(reader.readString(), juce::String());
    EXPECT_EQ(IpcMemoryBlock().peekType(), 0u);
}

TEST(VostrelIpcMessages, RecordsHaveTheirLogTexts)
{
    // The uid is printed in hex without leading zeros, the other numbers in decimal. The protocol
    // version comes last here although it is the fourth field of the struct.
    EXPECT_EQ(pembrak().toString(), "Pembrak, productType: 33, uid: 1a2b, name: My unit, numberOfAsyncClients: 1, "
                                    "numberOfAudioClients: 0, linqoraProtocolVersion: 129");
    EXPECT_EQ((DeviceConnectionData{46010, 46012, 46011, "LQ0x1"}).toString(),
              "pluginAsyncPort: 46010, rpcAsyncPort: 46012, audioPort: 46011, audioStreamId: LQ0x1");
    // The ports default to -1, the values sent in the table's response for an unknown unit.
    EXPECT_EQ(DeviceConnectionData{}.toString(), "pluginAsyncPort: -1, rpcAsyncPort: -1, audioPort: -1, audioStreamId: ");
}
} // namespace linqora::editor_link
