// The track page at its real size: its sections' grid, the machine and
// filter type boxes in their headings, the LFOs' live values, the SETUP
// pages bound to the kit, and a picture per machine.

#include "models/marrowin2/editor/TrackTab.h"

#include "models/marrowin2/editor/tests/PageRig.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace linqora::marrowin2
{
namespace
{
using R = juce::Rectangle<int>;
constexpr int kWidth = 1195;
constexpr int kHeight = 715;

struct TrackTabTest : ::testing::Test
{
    // The page works on the rig's processor and one of its sounds. The test body owns it through
    // the returned pointer, so it is destroyed before the fixture's rig.
    std::unique_ptr<TrackTab> make(int track)
    {
        auto page = std::make_unique<TrackTab>(*rig.processor, rig.sound(track));
        page->setSize(kWidth, kHeight);
        rig.tick();
        return page;
    }

    // Members are destroyed in reverse order, so the look outlives the rig declared after it.
    editor_components::testing::ScopedLook lookAndFeel;
    testing::PageRig rig;
};

TEST_F(TrackTabTest, TheSectionsFillTheThreeRowGrid)
{
    auto page = make(0);
    // 707 inside: rows 367 : 190 : 142 of 699; columns of 1187.
    EXPECT_EQ(page->synthSection.getBounds(), R(4, 4, 913, 367));
    // The right column starts 4 px after the synth section: 4 + 913 + 4 = 921. The preset section
    // ends at 129, and the setup section runs from 133 to 371, level with the synth section's
    // bottom.
    EXPECT_EQ(page->presetSection.getBounds(), R(921, 4, 270, 125));
    EXPECT_EQ(page->setupSection.getBounds(), R(921, 133, 270, 238));
    EXPECT_EQ(page->baseWidthFilterSection.getBounds().getY(), 375);
    // What the weights leave over stays free at the far end.
    EXPECT_NEAR(page->ampSection.getBounds().getRight(), 1191, 2);
    // 711 is the page height of 715 less the 4 px margin, as 1191 is the width of 1195 less the
    // same; the tolerance takes up the rounding of the weighted sizes.
    EXPECT_NEAR(page->modulationSection.getBounds().getBottom(), 711, 2);
    EXPECT_NEAR(page->fxSection.getBounds().getRight(), 1191, 2);
    EXPECT_TRUE(page->isOpaque());
    EXPECT_EQ(page->modulationSection.getCurrentTabIndex(), 0);
    EXPECT_EQ(page->setupSection.getCurrentTabIndex(), 0);
    EXPECT_EQ(page->modulationSection.pages.size(), 9u);
    EXPECT_EQ(page->setupSection.pages.size(), 4u);
}

TEST_F(TrackTabTest, TheHeadingBoxesSitRightAlignedAtLeast95Wide)
{
    auto page = make(1);
    const auto synth = page->synthSection.getBounds();
    // With the synth section ending at 917, the machine box ends at 909 and its top is at 7.
    EXPECT_EQ(page->machineBox.getRight(), synth.getRight() - 8);
    EXPECT_GE(page->machineBox.getWidth(), 95);
    EXPECT_EQ(page->machineBox.getY(), synth.getY() + 3);
    EXPECT_EQ(page->machineBox.getHeight(), 19);
    EXPECT_EQ(page->machineLabel.getRight(), page->machineBox.getX() - 12);
    const auto filter = page->filterSection.getBounds();
    EXPECT_EQ(page->filterTypeBox.getRight(), filter.getRight() - 8);
    EXPECT_GE(page->filterTypeBox.getWidth(), 95);

    // Two 4 px margins already exceed 7 px, so the 95 px minimum has to give way and both widths
    // must end at 0, not below.
    page->setSize(7, kHeight);
    EXPECT_EQ(page->machineBox.getWidth(), 0);
    EXPECT_EQ(page->machineLabel.getWidth(), 0);
}

TEST_F(TrackTabTest, TheFilterBoxOffersEqualizerSixth)
{
    auto page = make(2);
    // The unit's value and the place in the list differ here: filter type 2 is the Equalizer,
    // shown sixth at index 5, so an index must not be used as a type.
    rig.fromUnit(rig.sound(2), Sound_FilterMachineType, 2);
    ASSERT_EQ(page->filterTypeBox.getNumItems(), 6);
    const char* texts[] = {"Multi-Mode", "Lowpass 4", "Legacy LP/HP", "Comb-", "Comb+", "Equalizer"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page->filterTypeBox.getItemText(i), texts[i]) << i;
    EXPECT_EQ(page->filterTypeBox.getSelectedItemIndex(), 5);
    EXPECT_EQ(page->filter->getCurrentFilterType(), 2);
}

TEST_F(TrackTabTest, AnLfoPageReadsItsTracksRealtimeByte)
{
    auto page = make(4);
    auto& outputs = rig.processor->getRealtimeStates().lfoOutputs;
    struct Case
    {
        int lfo;
        std::int8_t raw;
        float value;
    };
    // The byte is signed and scaled by 127, so 64 gives about 0.504 and both ends reach exactly -1
    // and 1.
    for (const auto& c : {Case{2, -127, -1.0f}, Case{2, 127, 1.0f}, Case{1, 0, 0.0f}, Case{3, 64, 64.0f / 127.0f}})
    {
        SCOPED_TRACE(c.lfo);
        // LFOs count from 1 and the array from 0. The store is unsigned, so -127 is held as 129
        // and the page has to read it back as signed.
        outputs[4][static_cast<size_t>(c.lfo - 1)].store(static_cast<std::uint8_t>(c.raw));
        EXPECT_FLOAT_EQ(page->lfoValue(c.lfo), c.value);
    }
    // This is LFO 2 of track 3. The page shows track 4, whose LFO 2 last received 127 in the loop
    // above, so 1.0 must remain.
    outputs[3][1].store(static_cast<std::uint8_t>(100));
    EXPECT_FLOAT_EQ(page->lfoValue(2), 1.0f) << "another track's byte is not read";
}

TEST_F(TrackTabTest, TheSetupPagesAreBoundToTheKitOfTheTrack)
{
    auto page = make(3);
    auto& kit = rig.processor->getKit();
    // Button 3 is the page's own track, which cannot be picked as its own layer.
    EXPECT_FALSE(page->layerSetup->layerMask.getButton(3).isEnabled());
    // The identifiers count tracks from 1, so LayerMask4 belongs to track index 3; bit 1 of the
    // mask is the button of track index 1.
    rig.fromUnit(kit, Kit_LayerMask4, 0b10);
    EXPECT_TRUE(page->layerSetup->layerMask.getButtonState(1));
    rig.fromUnit(kit, Kit_VoiceAllocationVoiceSteal, 3);
    EXPECT_EQ(page->voiceSetup->voiceStealing.getSelectedIndex(), 3);
}

TEST_F(TrackTabTest, APagePerMachine)
{
    auto page = make(1);
    // Indexed by the machine type itself, which is also the index in the machine box, so a further
    // machine needs its name added at the matching place.
    const char* names[] = {"fm-tone", "wavetone", "fm-drum", "swarmer", "midi"};
    for (const int type : MachinePanel::kMachineTypes)
    {
        SCOPED_TRACE(type);
        rig.fromUnit(rig.sound(1), Sound_MachineType, type);
        EXPECT_EQ(page->machineBox.getSelectedItemIndex(), type);
        testsupport::writeAndCheckPicture(*page, testing::pictureFolder(),
                                          juce::String("track-page-") + names[type] + ".png");
    }
}
} // namespace
} // namespace linqora::marrowin2
