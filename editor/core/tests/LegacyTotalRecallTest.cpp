/*
 * Checks how importLegacyTotalRecallData() acts on three converter verdicts. Base64 text is put in
 * the plugin settings, a recording converter notes what it is handed and writes a recognisable
 * image, and the test then compares the return value, the settings property, the stored image and
 * the log. Only the converted verdict is expected to store an image and remove the property; the
 * other two keep the property and log one error.
 */
#include "editor/core/LegacyTotalRecall.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace linqora::editor_core
{
namespace
{
namespace ids = foundation::ids;
using Bytes = std::vector<uint8_t>;

// Another model's image: what its converter is handed and what it answers.
struct RecordingConverter
{
    LegacyImageConversion answer;
    Bytes legacy;
    Bytes imageGiven;

    // The lambda captures this, so the RecordingConverter has to outlive every use of the
    // converter it hands out.
    LegacyImageConverter converter()
    {
        return [this](std::span<const uint8_t> from, std::span<uint8_t> image) {
            legacy.assign(from.begin(), from.end());
            imageGiven.assign(image.begin(), image.end());
            // Its own form: the legacy bytes reversed at the front.
            const auto count = static_cast<std::ptrdiff_t>(std::min(from.size(), image.size()));
            // With five legacy bytes and an eight byte image, count is 5: 5 4 3 2 1 is written and
            // the last three bytes keep the zeros they came with.
            std::reverse_copy(from.begin(), from.begin() + count, image.begin());
            return answer;
        };
    }
};

TEST(LegacyTotalRecall, TheModelsConverterGetsTheDecodedBytesAndAZeroImageOfItsSizeAndWhatItWritesIsStored)
{
    struct Case
    {
        LegacyImageVerdict verdict;
        bool imported;
        std::string error;
    };
    const Case cases[] = {
        {LegacyImageVerdict::converted, true, ""},
        {LegacyImageVerdict::tooShort, false, kLegacyDecodeError},
        {LegacyImageVerdict::unknownVersion, false, "Legacy total recall image of unknown version 12 kept unconverted"},
    };
    const Bytes legacy{1, 2, 3, 4, 5};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.verdict));
        SynthPluginState state({8});
        auto settings = state.getState().getChildWithName(ids::PluginSettings);
        settings.setProperty(ids::TotalRecallData, juce::MemoryBlock(legacy.data(), legacy.size()).toBase64Encoding(),
                             nullptr);
        // The 12 goes along with each verdict, but only the unknownVersion case expects it in its
        // text.
        RecordingConverter recording{{c.verdict, 12}, {}, {}};

        foundation::testing::LogCapture log;
        EXPECT_EQ(importLegacyTotalRecallData(state, settings, recording.converter(), 8), c.imported);
        EXPECT_EQ(recording.legacy, legacy);
        EXPECT_EQ(recording.imageGiven, Bytes(8, 0));
        EXPECT_EQ(settings.hasProperty(ids::TotalRecallData), ! c.imported);
        juce::MemoryBlock stored;
        EXPECT_EQ(state.getTotalRecallData(stored), c.imported);
        if (c.imported)
        {
            EXPECT_EQ(stored, juce::MemoryBlock(Bytes{5, 4, 3, 2, 1, 0, 0, 0}.data(), 8));
            EXPECT_TRUE(log.lines().empty()) << log.text();
        }
        else
            EXPECT_EQ(log.count("error " + c.error), 1) << log.text();
    }
}
} // namespace
} // namespace linqora::editor_core
