/*
 * Checks where the swarmer machine's panel puts its titles, sliders and views. The fixture binds
 * the panel to track 0's sound, sizes it to 914 by 346 and ticks once; the tests then read the
 * bounds of its parts. Expected places are mostly worked out from the panel's own section boxes
 * rather than from fixed coordinates, so the order of sectionAreas matters to every test. Two
 * tests size the panel again, to make it too narrow or too low.
 */
#include "models/marrowin2/editor/SwarmerPanel.h"

#include "models/marrowin2/editor/MachinePanel.h"
#include "models/marrowin2/editor/tests/MachinePanelRig.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MachinePanelTesting.h"

#include <gtest/gtest.h>

namespace linqora::marrowin2
{
namespace
{
struct SwarmerPanelTest : ::testing::Test
{
    SwarmerPanelTest()
    {
        panel.bindParameters(rig.make<SwarmerPanel::kParameters>(sound, machinePanelIdentifiers(kSwarmerMachine)));
        panel.setSize(914, 346);
        rig.tick();
    }

    // The four section boxes: the right column, the lower left row, the two
    // upper left cells.
    juce::Rectangle<int> rightColumn() const { return panel.sectionAreas[0]; }
    juce::Rectangle<int> lowerRow() const { return panel.sectionAreas[1]; }
    // i is 0 for the tune cell and 1 for the swarm cell; the four boxes end at index 3, so 2 would
    // be past them.
    juce::Rectangle<int> upperCell(size_t i) const { return panel.sectionAreas[2 + i]; }

    editor_components::testing::ScopedLook lookAndFeel;
    testing::Marrowin2Rig rig;
    Ferrowane::Sound& sound = rig.sound(0);
    SwarmerPanel panel;
};

TEST_F(SwarmerPanelTest, TheSwarmTitleSitsOverTheSwarmWaveformAndTheMainTitleSpansTheLowerRow)
{
    ASSERT_EQ(panel.sectionAreas.size(), 4u);
    const auto cell = upperCell(1).reduced(8);
    EXPECT_EQ(panel.swarmTitle.getX(), cell.getX());
    EXPECT_EQ(panel.swarmTitle.getWidth(), cell.getWidth());
    EXPECT_EQ(panel.swarmTitle.getBottom(), cell.getY() + 20);
    EXPECT_GT(panel.swarmTitle.getX(), upperCell(0).getRight()) << "not over the tune cell";

    EXPECT_EQ(panel.mainTitle.getX(), lowerRow().getX());
    EXPECT_EQ(panel.mainTitle.getWidth(), lowerRow().getWidth());
    EXPECT_EQ(panel.mainTitle.getY(), lowerRow().getY() + 8 + 8);
    EXPECT_LT(panel.octave.getRight(), panel.mainWave.getX());
    EXPECT_TRUE(lowerRow().contains(panel.octaveView.getBounds()));
}

TEST_F(SwarmerPanelTest, DetuneAndMixSitBetweenTheStripMarginsAndTheirViewOverhangsANarrowPart)
{
    const auto inner = rightColumn().reduced(8);
    // The strip is the lowest 48 px of the column inside its 8 px inset.
    const int stripTop = inner.getBottom() - 48;
    for (auto* slider : {&panel.detune, &panel.mix})
    {
        EXPECT_GE(slider->getX(), inner.getX() + 152);
        EXPECT_LE(slider->getRight(), inner.getRight() - 152);
        EXPECT_GE(slider->getY(), stripTop);
    }
    EXPECT_EQ(panel.detuneAndMixView.getWidth(), 320);
    EXPECT_EQ(panel.detuneAndMixView.getHeight(), 168);

    // A right column narrower than 320 px: the view keeps its size and
    // overhangs its part equally on both sides.
    panel.setSize(600, 346);
    const auto narrow = rightColumn().reduced(8);
    // The middle part is what remains between two side parts of 120 px with gaps of 8 px. The
    // assert below makes sure that it really is narrower than the view, without which there would
    // be no overhang to check.
    const int middleLeft = narrow.getX() + 120 + 8;
    const int middleRight = narrow.getRight() - 120 - 8;
    ASSERT_LT(middleRight - middleLeft, 320);
    const auto view = panel.detuneAndMixView.getBounds();
    EXPECT_EQ(view.getWidth(), 320);
    EXPECT_LT(view.getX(), middleLeft);
    EXPECT_GT(view.getRight(), middleRight);
    // Centring works in whole pixels, so an odd overhang leaves the two sides 1 px apart.
    EXPECT_LE(std::abs((middleLeft - view.getX()) - (view.getRight() - middleRight)), 1);
}

TEST_F(SwarmerPanelTest, APanelTooLowForItsStripsLaysOutWithoutNegativeSizes)
{
    // Two insets of 8 px alone take 16 px, so at height 0 a plain subtraction would give -16;
    // sizes have to stop at zero.
    for (int height : {63, 40, 20, 0})
    {
        SCOPED_TRACE(height);
        panel.setSize(914, height);
        ASSERT_EQ(panel.sectionAreas.size(), 4u);
        for (const auto& area : panel.sectionAreas)
        {
            EXPECT_GE(area.getWidth(), 0) << area.toString();
            EXPECT_GE(area.getHeight(), 0) << area.toString();
        }
        // The views keep their fixed sizes; the strips and titles shrink.
        EXPECT_EQ(panel.tuneView.getWidth(), 80);
        EXPECT_LE(panel.setupTitle.getHeight(), 12);
        // The bound is 81 for all four heights: the view may reach below so low a panel, but not
        // past 81 px.
        EXPECT_LE(panel.noiseView.getY() + panel.noiseView.getHeight(), std::max(height, 8 + 8 + 65));
    }
}
} // namespace
} // namespace linqora::marrowin2
