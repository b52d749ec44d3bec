/*
 * Turns the unit's big-endian records into host-order structures. Each fromStored reads fields at
 * fixed byte offsets and checks no length: receiveStoredRecord, its caller in the header, first
 * refuses a payload below kStoredBytes. The two setup records instead go through a shared
 * reception, which is given the byte swap to apply.
 */
#include "models/quillon2/model/ReadRecords.h"

#include "foundation/BigEndian.h"
#include "foundation/RecordReception.h"

#include <algorithm>
#include <cstring>

namespace linqora::quillon2
{
namespace
{
using foundation::readBigEndian16;
using foundation::readBigEndian32;

// Without a zero in the range, find returns its end and all count bytes are taken, so the source
// needs no terminator.
std::string bytesUpToZero(const uint8_t* bytes, size_t count)
{
    const auto* end = std::find(bytes, bytes + count, uint8_t{0});
    return std::string(bytes, end);
}
} // namespace

LqAsyncSampleSlicesData LqAsyncSampleSlicesData::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncSampleSlicesData data;
    for (size_t s = 0; s < kSlices; ++s)
    {
        // Twelve bytes a slice: slice 2 has its start at byte 24, its end at 28 and its loop at
        // 32.
        const uint8_t* at = stored + 12 * s;
        data.slices[s] = Ferrowane::slice_t{readBigEndian32(at), readBigEndian32(at + 4), readBigEndian32(at + 8)};
    }
    return data;
}

LqAsyncSampleWaveformInfo LqAsyncSampleWaveformInfo::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncSampleWaveformInfo info;
    for (size_t w = 0; w < info.head.size(); ++w)
        info.head[w] = readBigEndian32(stored + 4 * w);
    for (size_t a = 0; a < info.outlines.size(); ++a)
        std::memcpy(info.outlines[a].data(), stored + 16 + a * kPoints, kPoints);
    // The four outlines fill bytes 16 to 1455, so the flag is byte 1456, the last of the 1457.
    info.secondChannel = stored[16 + 4 * kPoints];
    return info;
}

std::string LqAsyncSampleFsFileInfo::nameBytes() const
{
    return bytesUpToZero(name.data(), std::min<size_t>(nameLength, name.size()));
}

LqAsyncSampleFsFileInfo LqAsyncSampleFsFileInfo::fromStored(const uint8_t* stored) noexcept
{
    LqAsyncSampleFsFileInfo info;
    for (size_t w = 0; w < info.words.size(); ++w)
        info.words[w] = readBigEndian32(stored + 4 * w);
    info.stereo = stored[16];
    // The one-byte stereo flag at 16 puts the size at the odd offset 17; the name length follows
    // at 21 and the name at 22.
    info.size = readBigEndian32(stored + 17);
    info.nameLength = stored[21];
    std::copy_n(stored + 22, kNameBytes, info.name.begin());
    return info;
}

std::shared_ptr<LqAsyncKitSetupData> receiveKitSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncKitSetupData>(
        payload, length, "kit setup",
        [](const LqAsyncKitSetupData& source, LqAsyncKitSetupData& destination) {
            destination = byteSwapKitSetupData(source);
        });
}

std::shared_ptr<LqAsyncSoundSetupData> receiveSoundSetup(const uint8_t* payload, size_t length)
{
    return foundation::receiveLayout<LqAsyncSoundSetupData>(
        payload, length, "sound setup",
        [](const LqAsyncSoundSetupData& source, LqAsyncSoundSetupData& destination) {
            destination = byteSwapSoundSetupData(source);
        });
}
} // namespace linqora::quillon2
