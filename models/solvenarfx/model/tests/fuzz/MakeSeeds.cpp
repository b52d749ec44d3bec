// Seeds of the Solvenar +FX's private data target: streams of realtime
// blocks in the unit's byte order behind the target's header (the pass size
// and the fade): blocks of kinds 0 and 1 in turn and one of another kind,
// blocks with the extremes of every word, and blocks among junk and a block
// without its end marker.
#include "models/solvenarfx/model/RealtimeBlock.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
using linqora::solvenarfx::usb_audio_packet_device2host_t;
using Block = usb_audio_packet_device2host_t;
using Bytes = std::vector<uint8_t>;

// Pass size 80, full fade.
Bytes header() { return Bytes{80, 255}; }

// Little-endian, as the unit sends its words.
void put16(Bytes& bytes, size_t at, int value)
{
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
void put32(Bytes& bytes, size_t at, int64_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// One block as the unit sends it: the follower, envelope and control inputs
// at `word` plus a little, the status bits and the kind; kind 0 the pairs on
// slots `firstSlot` + 7p and the LFOs, kind 1 the bass band, the gain
// reduction and the gate.
Bytes block(uint8_t kind, int word, uint8_t status, uint8_t firstSlot, int64_t gate)
{
    Bytes bytes(Block::kBytes, 0);
    bytes[0] = Block::kStartMarker;
    put16(bytes, Block::kFollowerOffset, word);
    put16(bytes, Block::kEnvelopeOffset, word + 1);
    for (size_t input = 0; input < Block::kControlInputs; ++input)
        put16(bytes, Block::kControlInputOffset + 2 * input, word + 100 * static_cast<int>(input));
    bytes[Block::kStatusOffset] = status;
    bytes[Block::kKindOffset] = kind;
    if (kind == Block::kModulationKind)
    {
        for (size_t pair = 0; pair < Block::kPairs; ++pair)
        {
            bytes[Block::kPairsOffset + pair * Block::kPairBytes] = static_cast<uint8_t>(firstSlot + 7 * pair);
            put16(bytes, Block::kPairsOffset + pair * Block::kPairBytes + 1, 6000 * static_cast<int>(pair) - 15000);
        }
        for (size_t lfo = 0; lfo < Block::kLfos; ++lfo)
        {
            put16(bytes, Block::kLfoOutputOffsets[lfo], word - 50 * static_cast<int>(lfo));
            put16(bytes, Block::kLfoValueOffsets[lfo], word + 50 * static_cast<int>(lfo));
        }
    }
    else if (kind == Block::kDynamicsKind)
    {
        put32(bytes, Block::kBassSampleOffsets[0], -70000);
        put32(bytes, Block::kBassSampleOffsets[1], 123456);
        put16(bytes, Block::kGainReductionOffset, -77);
        put32(bytes, Block::kGateOffset, gate);
    }
    bytes[Block::kBytes - 1] = Block::kEndMarker;
    return bytes;
}

void append(Bytes& to, const Bytes& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const Bytes& bytes) {
        seeds.write("SolvenarFxPrivateDataFuzz", name, bytes);
    };

    Bytes kinds = header();
    for (int n = 0; n < 6; ++n)
        append(kinds, block(static_cast<uint8_t>(n % 2), 1000 * n, static_cast<uint8_t>(n % 2), 1, 1 << 30));
    append(kinds, block(5, 300, 0x81, 0, 0));
    write("kinds", kinds);

    Bytes extremes = header();
    extremes[1] = 128;
    append(extremes, block(0, -32768, 0x80, 0, 0));
    append(extremes, block(1, 32767, 0xFF, 0, 0x7FFFFFFF));
    append(extremes, block(1, -32768, 0x01, 0, 0));
    append(extremes, block(0, 32767, 0x7F, 41, 0));
    write("extremes", extremes);

    Bytes junk = header();
    append(junk, {0x00, 0x12, 0xEF, 0x7F});
    auto unterminated = block(0, 0, 1, 1, 0);
    unterminated[20] = Block::kStartMarker;
    unterminated.back() = 0xEE;
    append(junk, unterminated);
    append(junk, block(1, 500, 0, 3, 1 << 20));
    write("junk", junk);
    return seeds.finish();
}
