// The modulation tab: the follower and the modulators side by side, the
// pages in order with their own LFOs, opening on "LFO 1", and a picture of
// every page.

#include "models/solvenarfx/editor/ModulationTab.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// Members are built in this order and destroyed in reverse, so the tab, which is built on the
// rig's processor, goes before the processor does, and the look-and-feel outlives both.
struct ModulationTabTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::FxRig rig;
    ModulationTab tab{*rig.processor};
};

TEST_F(ModulationTabTest, TwoPartsOfTheSameSize576PixelsApartCentredInTheTab)
{
    struct Case
    {
        int width;
        int height;
        juce::Rectangle<int> envelope;
    };
    // Both parts with their gap take 576 + 560 = 1136 by 280, and the space left over is split
    // evenly. At 1200 by 400 that gives (1200 - 1136) / 2 = 32 and (400 - 280) / 2 = 60; at 1136
    // by 280 nothing is left over, so the first part starts at 0, 0.
    for (const auto& c : {Case{1200, 400, {32, 60, 560, 280}}, Case{1136, 280, {0, 0, 560, 280}},
                          Case{1300, 500, {82, 110, 560, 280}}})
    {
        tab.setSize(c.width, c.height);
        EXPECT_EQ(tab.envelopePanel.getBounds(), c.envelope) << c.width;
        EXPECT_EQ(tab.modulators.getBounds(), c.envelope.translated(576, 0)) << c.width;
    }
}

TEST_F(ModulationTabTest, TheModulatorsOpenOnTheFirstLfoWithThePagesInOrder)
{
    EXPECT_EQ(tab.envelopePanel.heading.getText(), "ENVELOPE FOLLOWER");
    EXPECT_EQ(tab.modulators.heading.getText(), "MODULATORS");
    // Asserted rather than expected, because pages[3] below would read past the end of a shorter
    // list.
    ASSERT_EQ(tab.modulators.pages.size(), 4u);
    EXPECT_EQ(tab.modulators.getCurrentTabIndex(), std::optional<int>(0));
    EXPECT_EQ(tab.modulators.pages[0].get(), &tab.getLfo(0));
    EXPECT_EQ(tab.modulators.pages[3].get(), &tab.getOther());
    EXPECT_EQ(tab.getFollower().hue, 12);

    // Each LFO page edits its own LFO and shows its own live value.
    const juce::Identifier speeds[] = {Preset_LfoSpeed, Preset_Lfo2Speed, Preset_Lfo3Speed};
    for (int k = 0; k < ModulationTab::kLfos; ++k)
    {
        auto& lfo = tab.getLfo(k);
        EXPECT_EQ(lfo.hue, 12);
        EXPECT_EQ(lfo.multiplierKnob.getMaximum(), 23.0);
        // The pages get different speeds, 5, 6 and 7, so a page bound to another LFO's identifier
        // would leave a wrong stored value.
        lfo.speedKnob.setValue(k + 5, juce::sendNotificationSync);
        EXPECT_EQ(testing::FxRig::stored(rig.sound(), speeds[k]), rig.sound().scaleDoubleValue(speeds[k], k + 5));
    }
    rig.feedModulation({}, {1000, 2000, 3000});
    for (int k = 0; k < ModulationTab::kLfos; ++k)
    {
        // Calling the timer callback by hand brings the new value to the graph without waiting for
        // a running timer. The graph holds the word as a share of 32767, so 2000 gives about
        // 0.061.
        tab.getLfo(k).timerCallback();
        EXPECT_FLOAT_EQ(tab.getLfo(k).graph.currentValue, 1000.0f * static_cast<float>(k + 1) / 32767.0f) << k;
    }
    EXPECT_EQ(tab.getLfo(1).modulationIndices, (std::array<int, 6>{42, 38, 39, 40, 44, 46}));
    // These are the indices of the page before, each raised by ten: 42 becomes 52, 38 becomes 48.
    EXPECT_EQ(tab.getLfo(2).modulationIndices, (std::array<int, 6>{52, 48, 49, 50, 54, 56}));
}

TEST_F(ModulationTabTest, PicturesOfEveryPage)
{
    rig.tick();
    tab.setSize(1180, 320);
    const char* names[] = {"modulation-tab-lfo1.png", "modulation-tab-lfo2.png", "modulation-tab-lfo3.png",
                           "modulation-tab-other.png"};
    for (int page = 0; page < 4; ++page)
    {
        tab.modulators.setCurrentTabIndex(page, juce::dontSendNotification);
        testsupport::writeAndCheckPicture(tab, testing::pictureFolder(), names[page]);
    }
}
} // namespace
} // namespace linqora::solvenarfx
