// The legacy project image as an old saved state may hold it, in the form
// the shared image run describes (foundation/testing/SectionedImageFuzz.h):
// the version word at +4 is big-endian, as the unit keeps its project, and
// the conversion is told the version it reads there.
#include "foundation/testing/SectionedImageFuzz.h"
#include "models/torvasse/model/data/ProjectImage.h"

#include <cstring>

using namespace linqora::torvasse::Torvasse;

namespace
{
using linqora::foundation::testing::sectioned_image_fuzz::bigEndianWord;

struct ProjectImage
{
    static constexpr size_t kImageSize = kProjectImageSize;
    static constexpr uint32_t kVersions = kProjectImageVersions;
    static constexpr size_t kVersionOffset = kProjectImageVersionOffset;

    static std::optional<size_t> imageSize(uint32_t version)
    {
        const auto sections = projectImageSections(version);
        return sections ? std::optional<size_t>(sections->imageSize) : std::nullopt;
    }
    static uint32_t sourceVersion(const uint8_t* word) { return bigEndianWord(word); }
    static void putSourceVersion(uint8_t* word, uint32_t version)
    {
        for (size_t i = 0; i < 4; ++i)
            word[i] = static_cast<uint8_t>(version >> (24 - 8 * i));
    }
    static uint32_t convertedVersion(const uint8_t* word)
    {
        uint32_t version;
        std::memcpy(&version, word, sizeof version);
        return version;
    }
    static ProjectImageRefusal convert(std::span<const uint8_t> source, std::span<uint8_t, kImageSize> destination)
    {
        const auto version = bigEndianProjectImageVersion(source);
        if (! version)
            return ProjectImageRefusal::tooShort;
        return convertProjectImage(source, *version, destination);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return linqora::foundation::testing::fuzzSectionedImage<ProjectImage>(data, size);
}
