// The legacy project image as an old saved state may hold it, in the form
// the shared image run describes (foundation/testing/SectionedImageFuzz.h):
// the old states keep the version word at +4 in host order. The committed
// seeds follow that form: a version 0 image with bytes at its first kit, a
// version 8 image with a name at +8 and a version 22 image with bytes at its
// first globals block (both going back and forth), a short image and an
// unknown version.
#include "foundation/testing/SectionedImageFuzz.h"
#include "models/brennic/model/data/LegacyImage.h"

#include <cstring>

using namespace linqora::brennic::Brennic;

namespace
{
struct LegacyImage
{
    static constexpr size_t kImageSize = kLegacyImageSize;
    static constexpr uint32_t kVersions = kLegacyImageVersions;
    static constexpr size_t kVersionOffset = kLegacyImageVersionOffset;

    static std::optional<size_t> imageSize(uint32_t version)
    {
        const auto sections = legacyImageSections(version);
        return sections ? std::optional<size_t>(sections->imageSize) : std::nullopt;
    }
    static uint32_t sourceVersion(const uint8_t* word)
    {
        uint32_t version;
        std::memcpy(&version, word, sizeof version);
        return version;
    }
    static void putSourceVersion(uint8_t* word, uint32_t version) { std::memcpy(word, &version, sizeof version); }
    static uint32_t convertedVersion(const uint8_t* word)
    {
        return linqora::foundation::testing::sectioned_image_fuzz::bigEndianWord(word);
    }
    static LegacyImageRefusal convert(std::span<const uint8_t> source, std::span<uint8_t, kImageSize> destination)
    {
        return convertByteOrderByVersion(source, destination);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return linqora::foundation::testing::fuzzSectionedImage<LegacyImage>(data, size);
}
