// Seeds of the editor link's fuzz targets: frames of both magics around the
// engine's own message records, and one of each record.
#include "editor/core/link/FrameReader.h"
#include "editor/core/link/IpcSocket.h"
#include "editor/core/link/VostrelIpcMessages.h"

#include "linqora/testing/FuzzSeeds.h"

#include <string>
#include <vector>

namespace
{
using namespace linqora::editor_link;
using namespace linqora::editor_link::VostrelIpcMessages;

// The braces hold two pointers, which cannot convert to bytes, so the vector's range constructor
// is chosen and not a list of two elements. An empty block gives an empty vector.
std::vector<uint8_t> bytesOf(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*>(block.getData());
    return {data, data + block.getSize()};
}

// The length in the header is taken from the payload, so frames made here are consistent in
// themselves. Seeds whose length must not match their content call encodeFrameHeader() directly,
// as at the end of main().
void appendFrame(std::vector<uint8_t>& stream, uint32_t magic, const std::vector<uint8_t>& payload)
{
    uint8_t header[kFrameHeaderBytes];
    encodeFrameHeader(magic, static_cast<uint32_t>(payload.size()), header);
    stream.insert(stream.end(), header, header + kFrameHeaderBytes);
    stream.insert(stream.end(), payload.begin(), payload.end());
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);

    DeviceDescription unit;
    unit.uid = 0x1a2b3c4d5e6f7081ull;
    unit.productType = 33;
    // The name has 11 characters in 13 bytes, as each accented letter takes two, so a codec that
    // mixes up the two counts shows itself. The letter t is no hex digit and therefore ends the
    // escape before it.
    unit.name = juce::String::fromUTF8("Pembrak \xc3\xa9t\xc3\xa9");
    unit.linqoraProtocolVersion = 129;
    unit.numberOfAsyncClients = 1;
    DeviceDescription second = unit;
    // The second entry differs from the first in its uid and its empty name, so the list seed
    // holds an empty text after a filled one.
    second.uid = 7;
    second.name = "";

    DeviceConnectionResponseMessage response;
    response.data = {46010, 46012, 46011, "LQ0x1"};
    DeviceOsVersionMessage osVersion;
    osVersion.uid = unit.uid;
    osVersion.osVersionNumber = 0x010203;
    osVersion.osVersion = "1.23A";
    DeviceNameMessage name;
    name.uid = unit.uid;
    name.name = "Drums";

    // The order matters: the stream below picks entries by index, 0 for hello, 4 for the list and
    // 13 for the heartbeat. A record inserted before one of these shifts them, so new ones belong
    // at the end.
    const std::vector<std::pair<std::string, juce::MemoryBlock>> messages = {
        {"hello", IpcProtocolVersionMessage{}.encode()},
        {"attached", DeviceAttachedMessage{unit.uid}.encode()},
        {"detached", DeviceDetachedMessage{unit.uid}.encode()},
        {"list-request", DeviceListRequestMessage{}.encode()},
        {"list", DeviceListMessage{{unit, second}}.encode()},
        {"description-updated", DeviceDescriptionUpdatedMessage{unit.uid}.encode()},
        {"connection-request", DeviceConnectionRequestMessage{unit.uid}.encode()},
        {"connection-response", response.encode()},
        {"clients", NumberOfClientsMessage{unit.uid, 1, 1}.encode()},
        {"buffer-size", BufferSizeChangedMessage{128}.encode()},
        {"protocol-version", LinqoraProtocolVersionMessage{unit.uid, 129}.encode()},
        {"os-version", osVersion.encode()},
        {"name", name.encode()},
        {"heartbeat", HeartbeatMessage{unit.uid}.encode()},
        {"slave-status", SlaveProcessStatusMessage{unit.uid, 2}.encode()},
    };
    for (const auto& [seedName, message] : messages)
        seeds.write("IpcMessageFuzz", seedName, bytesOf(message));

    // The message connection's stream: hello, the list, a heartbeat.
    std::vector<uint8_t> engineStream;
    appendFrame(engineStream, kMessageMagic, bytesOf(messages[0].second));
    appendFrame(engineStream, kMessageMagic, bytesOf(messages[4].second));
    // A frame with no payload in mid-stream: the reader has to go on to the next header after
    // reading zero bytes.
    appendFrame(engineStream, kMessageMagic, {});
    appendFrame(engineStream, kMessageMagic, bytesOf(messages[13].second));
    seeds.write("FrameReaderFuzz", "message-connection", engineStream);

    // A per-unit socket's stream: packets, an empty frame, a wrong magic
    // (skipped), a frame over the limit (ends the stream).
    std::vector<uint8_t> unitStream;
    appendFrame(unitStream, IpcSocket::kMagic, std::vector<uint8_t>(28, 0xE1));
    appendFrame(unitStream, IpcSocket::kMagic, {});
    appendFrame(unitStream, 0x12345678, {});
    appendFrame(unitStream, IpcSocket::kMagic, {0x00, 'U', 0x00, 0x01});
    seeds.write("FrameReaderFuzz", "unit-socket", unitStream);

    // The header claims one byte more than the limit and nothing follows it, so the seed stays at
    // kFrameHeaderBytes bytes and still reaches the length check.
    std::vector<uint8_t> oversized(kFrameHeaderBytes);
    encodeFrameHeader(IpcSocket::kMagic, kMaxFramePayloadBytes + 1u, oversized.data());
    seeds.write("FrameReaderFuzz", "oversized", oversized);
    // Taken as a signed 32-bit number this length is -16, taken as unsigned it is 4294967280. A
    // limit check on the signed value alone would let it pass as small.
    std::vector<uint8_t> negative(kFrameHeaderBytes);
    encodeFrameHeader(kMessageMagic, 0xFFFFFFF0u, negative.data());
    seeds.write("FrameReaderFuzz", "negative-length", negative);
    return seeds.finish();
}
