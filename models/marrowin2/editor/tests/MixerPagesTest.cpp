// The mixer page's compressor routing over the sixteen tracks' machines and
// the send effects page's layout.

#include "models/marrowin2/editor/MixerPages.h"

#include "models/marrowin2/editor/tests/PageRig.h"
#include "editor/components/testsupport/MachinePanelTesting.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::marrowin2
{
namespace
{
// The pages are locals of the tests, so they are gone before the rig whose processor they refer
// to, and before the look-and-feel.
struct MixerPagesTest : ::testing::Test
{
    editor_components::testing::ScopedLook lookAndFeel;
    testing::PageRig rig;
};

TEST_F(MixerPagesTest, ATrackPlayingMidiShowsUnavailableInTheCompressorRouting)
{
    auto mixer = makeMixerTab(*rig.processor);
    mixer->setSize(1186, 700);
    auto& matrix = mixer->compressorRouting.matrix;
    // Reads the state of all sixteen buttons, whose ids are the track numbers 0 to 15. Comparing
    // the whole list also shows that a change on one track leaves the other fifteen alone.
    const auto states = [&] {
        std::vector<int> all;
        for (int track = 0; track < 16; ++track)
            all.push_back(matrix.buttonsById.at(static_cast<std::uint64_t>(track)).button->state);
        return all;
    };
    // Type 3 is set first so that the snapshot does not depend on the machine the track starts
    // with. Type 4 must then turn entry 6 to state 2, and type 0 must bring it to 0.
    rig.fromUnit(rig.sound(6), Sound_MachineType, 3);
    const auto before = states();
    rig.fromUnit(rig.sound(6), Sound_MachineType, 4);
    auto expected = before;
    expected[6] = 2;
    EXPECT_EQ(states(), expected);
    rig.fromUnit(rig.sound(6), Sound_MachineType, 0);
    expected[6] = 0;
    EXPECT_EQ(states(), expected);
}

TEST_F(MixerPagesTest, TheSendPageSetsDelayAndReverbAboveTheChorus)
{
    SendFx page(*rig.processor);
    struct Case
    {
        int width;
        int delay, reverb, chorus;
    };
    // Margins and gaps are 4 px. At width 600 the delay takes 587 of the 592 inside, and the gap
    // leaves 1 for the reverb. At 530 the delay is cut to 522 and the reverb has no width. The
    // chorus is at most 522 wide and starts at y 4 + 245 + 4 = 253.
    for (const auto& c : {Case{600, 587, 1, 522}, Case{530, 587, 0, 522}, Case{400, 587, 0, 392},
                          Case{1186, 587, 587, 522}})
    {
        SCOPED_TRACE(c.width);
        page.setSize(c.width, 700);
        EXPECT_EQ(page.delaySection.getBounds(), juce::Rectangle<int>(4, 4, std::min(587, c.width - 8), 245));
        EXPECT_EQ(page.reverbSection.getWidth(), c.reverb);
        EXPECT_EQ(page.chorusSection.getBounds(), juce::Rectangle<int>(4, 253, c.chorus, 245));
    }
    page.setSize(1186, 700);
    testsupport::writeAndCheckPicture(page, testing::pictureFolder(), "send-fx.png");
}

TEST_F(MixerPagesTest, TheMixerPageDrawn)
{
    auto mixer = makeMixerTab(*rig.processor);
    mixer->setSize(1186, 700);
    testsupport::writeAndCheckPicture(*mixer, testing::pictureFolder(), "mixer.png");
}
} // namespace
} // namespace linqora::marrowin2
