#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace linqora::editor_core
{
// Frames of the lz4 frame format, the compression of long transactions.

// Neither side accepts a payload larger than this, as sent or expanded.
inline constexpr size_t kMaxAsyncPayloadBytes = size_t{16} * 1024 * 1024;

// One compression context and its work buffer, made once and reused.
class Lz4FrameCompressor
{
public:
    static constexpr size_t kInputStepBytes = 1024;
    static constexpr size_t kWorkBufferBytes = 65544;

    Lz4FrameCompressor();
    ~Lz4FrameCompressor();
    Lz4FrameCompressor(const Lz4FrameCompressor&) = delete;
    Lz4FrameCompressor& operator=(const Lz4FrameCompressor&) = delete;

    // False when the context could not be made (everything then goes out
    // uncompressed).
    bool isValid() const noexcept { return context != nullptr; }

    // Appends one frame of the input to the output; the bytes appended, 0 on
    // any error.
    size_t compressLz4Frame(std::span<const uint8_t> input, std::vector<uint8_t>& output);

private:
    void* context = nullptr; // LZ4F_cctx*
    std::vector<uint8_t> workBuffer;
};

// Replaces the output with the expanded frame; its size, or 0 (and an empty
// output) on any error, on input that ends before the frame does, and on a
// frame that expands beyond maxOutputBytes.
size_t decompressLz4Frame(std::span<const uint8_t> input, std::vector<uint8_t>& output,
                          size_t maxOutputBytes = kMaxAsyncPayloadBytes);

enum class Lz4FrameOutcome
{
    expanded,
    malformed, // not a frame, a damaged one, or one cut short
    tooLarge,  // expands beyond the limit given
};
// decompressLz4Frame, telling a frame that is refused for its size from one
// that is no frame; the output is empty unless expanded.
Lz4FrameOutcome expandLz4Frame(std::span<const uint8_t> input, std::vector<uint8_t>& output,
                               size_t maxOutputBytes = kMaxAsyncPayloadBytes);
} // namespace linqora::editor_core
