/*
 * Packs bytes into an lz4 frame and unpacks one through the lz4 frame API. Compression writes the
 * header, blocks and end mark into a fixed work buffer and appends each piece to the caller's
 * output; context and buffer are shared state, so one compressor serves one call at a time.
 * Expansion reads the frame header first, then decodes in steps and compares the running total
 * with the limit before each append. A failed compression restores the output to its former
 * length, a failed expansion empties it.
 */
#include "editor/core/Lz4Frame.h"

#include <lz4frame.h>

#include <algorithm>
#include <memory>

namespace linqora::editor_core
{
namespace
{
LZ4F_cctx* cctxOf(void* context) noexcept
{
    return static_cast<LZ4F_cctx*>(context);
}

LZ4F_preferences_t framePreferences() noexcept
{
    LZ4F_preferences_t preferences{};
    preferences.frameInfo.blockSizeID = LZ4F_max64KB;
    preferences.frameInfo.blockMode = LZ4F_blockLinked;
    preferences.frameInfo.contentChecksumFlag = LZ4F_noContentChecksum;
    // 0 leaves the expanded size out of the header, so a reader learns it only by expanding the
    // frame.
    preferences.frameInfo.contentSize = 0;
    preferences.frameInfo.blockChecksumFlag = LZ4F_noBlockChecksum;
    preferences.compressionLevel = 0;
    // lz4 may hold input back until a block is full, so an update can rightly produce 0 bytes; the
    // end call flushes the rest.
    preferences.autoFlush = 0;
    return preferences;
}

size_t blockBytesFor(LZ4F_blockSizeID_t id) noexcept
{
    switch (id)
    {
    case LZ4F_max256KB:
        return size_t{256} * 1024;
    case LZ4F_max1MB:
        return size_t{1024} * 1024;
    case LZ4F_max4MB:
        return size_t{4} * 1024 * 1024;
    default:
        return size_t{64} * 1024;
    }
}

struct DecompressionContext
{
    LZ4F_dctx* context = nullptr;
    DecompressionContext()
    {
        if (LZ4F_isError(LZ4F_createDecompressionContext(&context, LZ4F_VERSION)))
            context = nullptr;
    }
    ~DecompressionContext()
    {
        if (context != nullptr)
            LZ4F_freeDecompressionContext(context);
    }
    DecompressionContext(const DecompressionContext&) = delete;
    DecompressionContext& operator=(const DecompressionContext&) = delete;
};
} // namespace

Lz4FrameCompressor::Lz4FrameCompressor() : workBuffer(kWorkBufferBytes)
{
    LZ4F_cctx* created = nullptr;
    if (!LZ4F_isError(LZ4F_createCompressionContext(&created, LZ4F_VERSION)))
        context = created;
}

Lz4FrameCompressor::~Lz4FrameCompressor()
{
    if (context != nullptr)
        LZ4F_freeCompressionContext(cctxOf(context));
}

size_t Lz4FrameCompressor::compressLz4Frame(std::span<const uint8_t> input, std::vector<uint8_t>& output)
{
    if (context == nullptr)
        return 0;
    const size_t start = output.size();
    const auto preferences = framePreferences();
    auto append = [&](size_t result) {
        if (LZ4F_isError(result))
            return false;
        output.insert(output.end(), workBuffer.begin(), workBuffer.begin() + static_cast<std::ptrdiff_t>(result));
        return true;
    };
    auto fail = [&] {
        output.resize(start);
        return size_t{0};
    };

    if (!append(LZ4F_compressBegin(cctxOf(context), workBuffer.data(), workBuffer.size(), &preferences)))
        return fail();
    // Up to 65535 bytes held back plus a step of 1024 complete at most one 64 KB block. Its 65536
    // bytes, a 4-byte block header and the 4-byte end mark come to 65544, the size of the work
    // buffer; a larger step or block size needs a larger buffer.
    for (size_t offset = 0; offset < input.size(); offset += kInputStepBytes)
    {
        const size_t step = std::min(kInputStepBytes, input.size() - offset);
        if (!append(LZ4F_compressUpdate(cctxOf(context), workBuffer.data(), workBuffer.size(),
                                        input.data() + offset, step, nullptr)))
            return fail();
    }
    if (!append(LZ4F_compressEnd(cctxOf(context), workBuffer.data(), workBuffer.size(), nullptr)))
        return fail();
    return output.size() - start;
}

size_t decompressLz4Frame(std::span<const uint8_t> input, std::vector<uint8_t>& output, size_t maxOutputBytes)
{
    return expandLz4Frame(input, output, maxOutputBytes) == Lz4FrameOutcome::expanded ? output.size() : 0;
}

Lz4FrameOutcome expandLz4Frame(std::span<const uint8_t> input, std::vector<uint8_t>& output, size_t maxOutputBytes)
{
    output.clear();
    auto fail = [&](Lz4FrameOutcome outcome = Lz4FrameOutcome::malformed) {
        output.clear();
        output.shrink_to_fit();
        return outcome;
    };
    if (input.empty())
        return fail();
    DecompressionContext decompressor;
    if (decompressor.context == nullptr)
        return fail();

    LZ4F_frameInfo_t info{};
    // Goes in as the bytes offered and comes back as the bytes the header took; decoding must go
    // on from there.
    size_t consumed = std::min<size_t>(input.size(), 1024);
    if (LZ4F_isError(LZ4F_getFrameInfo(decompressor.context, &info, input.data(), &consumed)))
        return fail();
    // A frame that says beforehand that it expands too far is refused before
    // anything is allocated for it.
    if (info.contentSize > maxOutputBytes)
        return fail(Lz4FrameOutcome::tooLarge);

    // Left uninitialised: every byte read from it was written by lz4 first.
    const size_t blockBytes = blockBytesFor(info.blockSizeID);
    const std::unique_ptr<uint8_t[]> block(new uint8_t[blockBytes]);
    size_t position = consumed;
    for (;;)
    {
        const size_t step = std::min<size_t>(input.size() - position, 1024);
        size_t sourceBytes = step;
        size_t producedBytes = blockBytes;
        const size_t hint = LZ4F_decompress(decompressor.context, block.get(), &producedBytes,
                                            input.data() + position, &sourceBytes, nullptr);
        if (LZ4F_isError(hint))
            return fail();
        // Checked before the append, so the output stays within the limit even when the header
        // states no size or too small a one.
        if (output.size() + producedBytes > maxOutputBytes)
            return fail(Lz4FrameOutcome::tooLarge);
        output.insert(output.end(), block.get(), block.get() + producedBytes);
        position += sourceBytes;
        // A hint of 0 means the frame is complete; input after it is ignored.
        if (hint == 0)
            return Lz4FrameOutcome::expanded;
        // The input ran out before the frame did.
        if (sourceBytes == 0 && producedBytes == 0)
            return fail();
    }
}
} // namespace linqora::editor_core
