// Seeds of the Quillon's private data target: streams of frames in the
// unit's byte order behind the target's header (the pass size alone: the
// frames carry no controller sources): frames of both group modes and of an
// unknown one, and frames among junk and a frame without its end marker.
#include "models/quillon/model/QuillonRealtimeStates.h"

#include "foundation/BigEndian.h"
#include "linqora/testing/FuzzSeeds.h"

#include <cstddef>
#include <string>
#include <vector>

namespace
{
using linqora::quillon::Quillon::usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;
using Frame = usb_audio_packet_device2host_t;

// Pass size 80.
Bytes header() { return Bytes(1, 80); }

// One frame as the unit sends it: sample positions rising by track; in mode
// 0 each track's LFOs point at entries track + 1 and track + 20, in mode 1
// one amount per track; the compressor's value and the trig mask.
Bytes frame(uint32_t sequence, uint8_t mode, uint8_t trigMask)
{
    Bytes bytes(Frame::kBytes, 0);
    bytes[0] = Frame::kStartMarker;
    linqora::foundation::writeBigEndian32(bytes.data() + 1, sequence);
    for (size_t t = 0; t < Frame::kTracks; ++t)
        linqora::foundation::writeBigEndian16(bytes.data() + offsetof(Frame, samplePositions) + 2 * t,
                                              static_cast<uint16_t>(4000 * t + sequence));
    bytes[offsetof(Frame, groupMode)] = mode;
    uint8_t* groups = bytes.data() + offsetof(Frame, groups);
    for (size_t t = 0; t < Frame::kTracks; ++t)
    {
        if (mode == 0)
        {
            uint8_t* group = groups + Frame::kGroupBytes * t;
            group[0] = static_cast<uint8_t>(16 * t);
            group[1] = static_cast<uint8_t>(t + 1);
            group[2] = static_cast<uint8_t>(12 * t);
            group[3] = static_cast<uint8_t>(200 - 16 * t);
            group[4] = static_cast<uint8_t>(t + 20);
            group[5] = static_cast<uint8_t>(250 - 12 * t);
        }
        else
        {
            groups[t] = static_cast<uint8_t>(30 * t);
        }
    }
    linqora::foundation::writeBigEndian16(bytes.data() + offsetof(Frame, compressorValue), 29000);
    bytes[offsetof(Frame, trigMask)] = trigMask;
    bytes[Frame::kBytes - 1] = Frame::kEndMarker;
    return bytes;
}

void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("QuillonPrivateDataFuzz", name, bytes);
    };

    Bytes modes = header();
    for (uint32_t sequence = 1; sequence <= 6; ++sequence)
        append(modes, frame(sequence, static_cast<uint8_t>((sequence - 1) % 3), sequence == 1 ? 0x81 : 0));
    write("modes", modes);

    Bytes junk = header();
    append(junk, {0x00, 0x12, 0xEF, 0x7F});
    auto unterminated = frame(1, 0, 0xFF);
    unterminated[20] = Frame::kStartMarker;
    unterminated.back() = 0xEE;
    append(junk, unterminated);
    append(junk, frame(2, 1, 0x10));
    append(junk, frame(3, 0, 0x01));
    write("junk", junk);
    return seeds.finish();
}
