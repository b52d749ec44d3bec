/*
 * Converts between interleaved 32-bit samples and the packet layouts of three stream generations.
 * create() settles everything that depends on the product type and settings: channel counts, wire
 * slots, sample widths, frames per packet and the pulse channel. The size queries, encodeInput()
 * and decodeOutput() then switch on the stored generation and change nothing in the object, so new
 * settings need a new object. Both directions check lengths before touching packet payload.
 * Samples stay left-justified in 32 bits throughout, so narrower wire formats drop low bits and
 * decoding fills them with zero.
 */
#include "platform/unit/UnitStreamFormat.h"

#include "foundation/ProductTypes.h"
#include "foundation/UnitPacketLayout.h"

#include <algorithm>
#include <cstring>

namespace linqora::unit
{
namespace packet = foundation::packet;

namespace
{
// The value is made unsigned first so that the shifts move plain bits: -2 is written as FF FF FF
// FE.
void putBe32(uint8_t* p, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

void putLe32(uint8_t* p, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t be32(const uint8_t* p)
{
    return static_cast<int32_t>((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]);
}

int32_t le32(const uint8_t* p)
{
    return static_cast<int32_t>((uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0]);
}

// A 32-bit sample as 16 or 24 bits: its upper bits, little-endian.
void putNarrow(uint8_t* p, int32_t value, uint32_t bytes)
{
    // Low bits are cut off, not rounded. 0x12345678 becomes 34 12 with two bytes and 56 34 12 with
    // three; any width other than 2 is treated as 3.
    const auto v = static_cast<uint32_t>(value);
    if (bytes == 2)
    {
        p[0] = static_cast<uint8_t>(v >> 16);
        p[1] = static_cast<uint8_t>(v >> 24);
    }
    else
    {
        p[0] = static_cast<uint8_t>(v >> 8);
        p[1] = static_cast<uint8_t>(v >> 16);
        p[2] = static_cast<uint8_t>(v >> 24);
    }
}

// Inverse of putNarrow(), apart from the lost low bits: 34 12 comes back as 0x12340000. The top
// wire byte lands in bits 24 to 31, so the sign survives without a separate extension.
int32_t narrow(const uint8_t* p, uint32_t bytes)
{
    if (bytes == 2)
        return static_cast<int32_t>((uint32_t{p[1]} << 24) | (uint32_t{p[0]} << 16));
    return static_cast<int32_t>((uint32_t{p[2]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[0]} << 8));
}

// Empty entries are dropped and take no wire space, even in the middle of a map, while a filler
// stays as a -1 slot that does. The map A0, FE, A1 followed by empties therefore gives three
// slots, the second of them -1.
std::vector<int> slotsOf(int productType, bool input, const std::array<uint8_t, 8>& map)
{
    std::vector<int> slots;
    for (uint8_t id : map)
        if (id != Gen1StreamSettings::kEmpty)
            slots.push_back(gen1ChannelPosition(productType, input, id));
    return slots;
}
} // namespace

int gen1ChannelPosition(int productType, bool input, uint8_t id)
{
    // Both markers are caught before the table lookup, which is meant for real channel
    // identifiers.
    if (id == Gen1StreamSettings::kEmpty || id == Gen1StreamSettings::kFiller)
        return -1;
    return foundation::packet::gen1ChannelSlot(productType, input, id);
}

std::optional<UnitStreamFormat> UnitStreamFormat::create(int productType, const Gen1StreamSettings& gen1,
                                                         uint16_t gen3InputMaxPacket)
{
    const foundation::ChannelCounts counts = foundation::channelCountsOf(productType);
    // A type with channels in only one direction is accepted; it is refused only when both counts
    // are zero.
    if (counts.inputs == 0 && counts.outputs == 0)
        return std::nullopt;
    UnitStreamFormat f;
    f.productType_ = productType;
    f.generation_ = foundation::streamGeneration(productType);
    f.inputs_ = counts.inputs;
    f.outputs_ = counts.outputs;
    switch (f.generation_)
    {
    case 1: {
        // Both streams are checked before either is used, because the widths below come from
        // dividing by 8 and the packing code knows only two and three bytes.
        for (int stream = 0; stream < 2; ++stream)
            if (gen1.bitDepth[static_cast<size_t>(stream)] != 16 && gen1.bitDepth[static_cast<size_t>(stream)] != 24)
                return std::nullopt;
        f.inputSlots_ = slotsOf(productType, true, gen1.channelMap[0]);
        f.outputSlots_ = slotsOf(productType, false, gen1.channelMap[1]);
        f.inputSampleBytes_ = gen1.bitDepth[0] / 8u;
        f.outputSampleBytes_ = gen1.bitDepth[1] / 8u;
        f.inputFrames_ = packet::kGen1NominalFrames;
        // Leading fillers are skipped, so the pulse is tied to the first slot that carries a real
        // channel, given as its position in the full layout and not as its slot number.
        auto first = std::find_if(f.inputSlots_.begin(), f.inputSlots_.end(), [](int p) { return p >= 0; });
        f.pulseChannel_ = first == f.inputSlots_.end() ? -1 : *first;
        break;
    }
    case 2:
        // Density follows from the input count alone, yet decodeOutput() uses the same flag to
        // scale the output samples.
        f.dense_ = packet::gen2IsDense(f.inputs_);
        f.inputFrames_ = packet::kGen2FramesPerPacket;
        f.pulseChannel_ = f.inputs_ > 0 ? 0 : -1;
        break;
    default:
        f.inputFrames_ = packet::gen3InputFramesPerPacket(gen3InputMaxPacket, f.inputs_);
        // The frame count here depends on the endpoint's packet size. Zero leaves nothing to send,
        // and more than kMaxFramesPerPacket would exceed the size callers give their buffers.
        if (f.inputFrames_ == 0 || f.inputFrames_ > kMaxFramesPerPacket)
            return std::nullopt;
        f.pulseChannel_ = f.inputs_ > 0 ? 0 : -1;
        break;
    }
    return f;
}

uint32_t UnitStreamFormat::inputPacketBytes() const
{
    switch (generation_)
    {
    case 1:
        // Counts wire slots, fillers included, not the unit's channels: two slots at 16 bits take
        // 4 bytes per frame after the header.
        return packet::kGen1InputHeaderBytes +
               inputFrames_ * static_cast<uint32_t>(inputSlots_.size()) * inputSampleBytes_;
    case 2:
        return packet::gen2InputPacketBytes(inputs_);
    default:
        return packet::kGen3InputHeaderBytes + inputFrames_ * inputs_ * 4;
    }
}

uint32_t UnitStreamFormat::outputPacketBytes() const
{
    switch (generation_)
    {
    case 1:
        // The helper takes the depth in bits, so the stored bytes are turned back: 3 becomes 24.
        return packet::gen1OutputPacketBytes(static_cast<uint32_t>(outputSlots_.size()), outputSampleBytes_ * 8);
    case 2:
        return packet::gen2OutputPacketBytes(outputs_);
    default:
        // Zero means there is no fixed packet size to step by, so it must not be used as a stride.
        return 0;
    }
}

uint32_t UnitStreamFormat::privateBytesPerFrame() const { return packet::privateBytesPerFrame(generation_); }

uint32_t UnitStreamFormat::privateInputBytes() const
{
    return generation_ == 2 ? packet::kGen2PrivateBytes : 0;
}

// `samples` must hold frames × inputs_ values. Room and frame count are checked before the first
// write, so a return of 0 leaves `out` untouched.
uint32_t UnitStreamFormat::encodeInput(const int32_t* samples, uint32_t frames, std::span<uint8_t> out,
                                       std::span<const uint8_t> privateBytes) const
{
    switch (generation_)
    {
    case 1: {
        const uint32_t frameBytes = static_cast<uint32_t>(inputSlots_.size()) * inputSampleBytes_;
        const uint32_t length = packet::kGen1InputHeaderBytes + frames * frameBytes;
        // The frame count travels in a single byte, hence the limit of 255.
        if (out.size() < length || frames > 255)
            return 0;
        std::memset(out.data(), 0, packet::kGen1InputHeaderBytes);
        out[0] = static_cast<uint8_t>(frames);
        uint8_t* p = out.data() + packet::kGen1InputHeaderBytes;
        for (uint32_t frame = 0; frame < frames; ++frame)
            for (int position : inputSlots_)
            {
                // A filler slot still gets its bytes, as silence, so that the slots after it keep
                // their place. A channel mapped twice is sent twice.
                putNarrow(p, position >= 0 ? samples[frame * inputs_ + static_cast<uint32_t>(position)] : 0,
                          inputSampleBytes_);
                p += inputSampleBytes_;
            }
        return length;
    }
    case 2: {
        const uint32_t length = packet::gen2InputPacketBytes(inputs_);
        // The packet has a fixed size here, so a shorter or longer run of frames is refused
        // instead of padded.
        if (out.size() < length || frames != packet::kGen2FramesPerPacket)
            return 0;
        std::memset(out.data(), 0, packet::kGen2HeaderBytes); // private bytes past the given ones are zero
        out[0] = static_cast<uint8_t>(frames);
        // Surplus private bytes are cut off, which keeps them from running past their area into
        // the samples.
        if (!privateBytes.empty())
            std::memcpy(out.data() + packet::kGen2PrivateOffset, privateBytes.data(),
                        std::min<size_t>(privateBytes.size(), packet::kGen2PrivateBytes));
        uint8_t* p = out.data() + packet::kGen2HeaderBytes;
        if (!dense_)
        {
            for (uint32_t i = 0; i < frames * inputs_; ++i, p += 4)
                putBe32(p, samples[i]);
            return length;
        }
        for (uint32_t frame = 0; frame < frames; ++frame)
            for (uint32_t channel = 0; channel < inputs_; ++channel)
            {
                const auto v = static_cast<uint32_t>(samples[frame * inputs_ + channel]);
                // The leading channels take a four-byte word with a zero in front and the rest
                // only three bytes: 0x12345678 goes out as 00 12 34 56 or as 12 34 56. The pointer
                // therefore advances by a different amount per channel.
                if (channel < packet::kGen2DenseWordChannels)
                    *p++ = 0;
                *p++ = static_cast<uint8_t>(v >> 24);
                *p++ = static_cast<uint8_t>(v >> 16);
                *p++ = static_cast<uint8_t>(v >> 8);
            }
        return length;
    }
    default: {
        const uint32_t length = packet::kGen3InputHeaderBytes + frames * inputs_ * 4;
        if (out.size() < length || frames > 255)
            return 0;
        std::memset(out.data(), 0, packet::kGen3InputHeaderBytes);
        out[0] = static_cast<uint8_t>(frames);
        uint8_t* p = out.data() + packet::kGen3InputHeaderBytes;
        for (uint32_t i = 0; i < frames * inputs_; ++i, p += 4)
            putLe32(p, samples[i]);
        return length;
    }
    }
}

// Buffers need room for the largest packet, since the frame count comes from the packet itself. A
// failed call may already have zeroed part of `samples`, but leaves `privateBytes` alone.
UnitStreamFormat::Output UnitStreamFormat::decodeOutput(std::span<const uint8_t> in, int32_t* samples,
                                                        uint8_t* privateBytes) const
{
    Output result;
    if (in.empty())
        return result;
    const uint32_t frames = in[0];
    // Must come before the fill below, which would otherwise run past a buffer sized for
    // kMaxFramesPerPacket.
    if (frames > kMaxFramesPerPacket)
        return result;
    // Channels without a wire slot are not written again, so this is what makes them silent
    // instead of leaving the previous packet's samples.
    std::fill(samples, samples + frames * outputs_, 0);
    switch (generation_)
    {
    case 1: {
        const uint32_t frameBytes = static_cast<uint32_t>(outputSlots_.size()) * outputSampleBytes_;
        if (frames > packet::kGen1MaxFrames || in.size() < packet::kGen1OutputHeaderBytes + frames * frameBytes)
            return result;
        std::memcpy(privateBytes, in.data() + packet::kGen1OutputPrivateOffset, frames * 2);
        const uint8_t* p = in.data() + packet::kGen1OutputHeaderBytes;
        for (uint32_t frame = 0; frame < frames; ++frame)
            for (int position : outputSlots_)
            {
                // The upper bound keeps the write inside this frame's row. The read pointer
                // advances even for skipped slots, and when two slots name one channel the later
                // one wins.
                if (position >= 0 && static_cast<uint32_t>(position) < outputs_)
                    samples[frame * outputs_ + static_cast<uint32_t>(position)] = narrow(p, outputSampleBytes_);
                p += outputSampleBytes_;
            }
        break;
    }
    case 2: {
        if (frames != packet::kGen2FramesPerPacket || in.size() < packet::kGen2HeaderBytes + frames * outputs_ * 4)
            return result;
        // Copies the whole private area at once, whatever the frame count, so the caller's buffer
        // must hold kGen2PrivateBytes.
        std::memcpy(privateBytes, in.data() + packet::kGen2PrivateOffset, packet::kGen2PrivateBytes);
        const uint8_t* p = in.data() + packet::kGen2HeaderBytes;
        // A dense unit's output arrives shifted down by 8: its 24 bits go back
        // to the top of the sample.
        const int shift = dense_ ? 8 : 0;
        // Shifting as unsigned lets the high bits fall away cleanly: with a shift of 8, 0x00123456
        // becomes 0x12345600.
        for (uint32_t i = 0; i < frames * outputs_; ++i, p += 4)
            samples[i] = static_cast<int32_t>(static_cast<uint32_t>(be32(p)) << shift);
        break;
    }
    default: {
        // The first test makes sure that two private bytes per frame fit inside the header, the
        // second that all samples arrived. Bytes after the last sample are ignored.
        if (packet::kGen3OutputPrivateOffset + frames * 2 > packet::kGen3OutputHeaderBytes ||
            in.size() < packet::kGen3OutputHeaderBytes + frames * outputs_ * 4)
            return result;
        std::memcpy(privateBytes, in.data() + packet::kGen3OutputPrivateOffset, frames * 2);
        const uint8_t* p = in.data() + packet::kGen3OutputHeaderBytes;
        for (uint32_t i = 0; i < frames * outputs_; ++i, p += 4)
            samples[i] = le32(p);
        break;
    }
    }
    // Set only once every check has passed, so each early return reports invalid with zero frames.
    result.valid = true;
    result.frames = frames;
    return result;
}
} // namespace linqora::unit
