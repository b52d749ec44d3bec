// Seeds of the Solvenar's private data target: streams of status frames in
// the unit's byte order behind the target's header (the pass size and the
// fade): frames with rising values and modulation reports, frames with a
// counter gap and the extremes of every word, and frames among junk and a
// frame without its end marker.
#include "models/solvenar/model/RealtimeFrame.h"

#include "foundation/BigEndian.h"
#include "linqora/testing/FuzzSeeds.h"

#include <string>
#include <vector>

namespace
{
using linqora::solvenar::usb_audio_packet_device2host_t;
using Frame = usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;

// Pass size 80, full fade.
Bytes header() { return Bytes{80, 255}; }

// One frame as the unit sends it: the words from the follower to the last
// control input at `word` plus ten a field, the status bits, and the reports
// on device numbers `firstSlot` + 5r with amounts rising by report.
Bytes frame(uint32_t counter, int16_t word, uint8_t status, uint8_t firstSlot)
{
    Bytes bytes(Frame::kBytes, 0);
    bytes[0] = Frame::kStartMarker;
    linqora::foundation::writeBigEndian32(bytes.data() + Frame::kCounterOffset, counter);
    for (size_t at = Frame::kFollowerOffset, n = 0; at < Frame::kStatusOffset; at += 2, ++n)
        linqora::foundation::writeBigEndian16(bytes.data() + at, static_cast<uint16_t>(word + 10 * static_cast<int>(n)));
    bytes[Frame::kStatusOffset] = status;
    for (size_t report = 0; report < Frame::kReports; ++report)
    {
        uint8_t* at = bytes.data() + Frame::kReportsOffset + report * Frame::kReportBytes;
        at[0] = static_cast<uint8_t>(firstSlot + 5 * report);
        linqora::foundation::writeBigEndian16(at + 1, static_cast<uint16_t>(4000 * static_cast<int>(report) - 12000));
    }
    bytes[Frame::kBytes - 1] = Frame::kEndMarker;
    return bytes;
}

void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("SolvenarPrivateDataFuzz", name, bytes);
    };

    Bytes frames = header();
    for (uint32_t counter = 1; counter <= 6; ++counter)
        append(frames, frame(counter, static_cast<int16_t>(1000 * counter), static_cast<uint8_t>(counter % 2), 1));
    write("frames", frames);

    Bytes extremes = header();
    extremes[1] = 128;
    append(extremes, frame(40, -32768, 0x89, 0));
    append(extremes, frame(41, 32767, 0xFF, 10));
    append(extremes, frame(50, -32758, 0x80, 47));
    write("extremes", extremes);

    Bytes junk = header();
    append(junk, {0x00, 0x12, 0xEF, 0x7F});
    auto unterminated = frame(1, 0, 1, 1);
    unterminated[20] = Frame::kStartMarker;
    unterminated.back() = 0xEE;
    append(junk, unterminated);
    append(junk, frame(2, 500, 0, 3));
    write("junk", junk);
    return seeds.finish();
}
