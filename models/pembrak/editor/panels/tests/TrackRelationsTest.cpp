/*
 * Tests the two pages that edit a track's layer mask and choke mask, where bit n of a mask belongs
 * to button n of a row of thirteen. A page writes its own mask on a click and disables the buttons
 * set in the other mask, along with the track's own button. Changes made directly in the kit reach
 * a page when the update timer is polled, so the tests call tick() between setting a value and
 * reading the buttons.
 */
#include "models/pembrak/editor/panels/TrackRelations.h"

#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::pembrak
{
namespace
{
struct TrackRelationsTest : ::testing::Test
{
    // Runs the timer's callback directly, so the poll happens at a known point and needs no
    // running message loop.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }
    int mask(const juce::Identifier& id)
    {
        // EXPECT_TRUE does not stop the test, so a failed read goes on to the caller's comparison;
        // -1 matches none of the masks expected there.
        int value = -1;
        EXPECT_TRUE(kit.getValue(id, value));
        return value;
    }
    // Flips the toggle silently and then calls the handler itself. The flip has to come first, so
    // that the group finds the button in its new state, as after a real click.
    static void click(TrackRelationsButtonGroup& group, int index)
    {
        auto& button = group.getButton(index);
        button.setToggleState(! button.getToggleState(), juce::dontSendNotification);
        group.buttonClicked(&button);
    }
    // Collects the indices in rising order, so that a test can compare the full set and also
    // notice a button that should not be in it.
    static std::vector<int> disabled(TrackRelationsButtonGroup& group)
    {
        std::vector<int> result;
        for (int i = 0; i < group.getNumButtons(); ++i)
            if (! group.getButton(i).isEnabled())
                result.push_back(i);
        return result;
    }
    static std::vector<int> selected(TrackRelationsButtonGroup& group)
    {
        std::vector<int> result;
        for (int i = 0; i < group.getNumButtons(); ++i)
            if (group.getButtonState(i))
                result.push_back(i);
        return result;
    }

    // The rig must be declared before kit, because members are initialised in declaration order
    // and the reference is taken from the rig's processor.
    testing::PembrakRig rig;
    Wembel::Kit& kit = rig.processor->getWembelInterface().getKit();
};

TEST_F(TrackRelationsTest, TheLayersPageMirrorsTheMaskAndDisablesWhatTheTrackChokes)
{
    kit.setValueFromMachine(getLayerMaskIdentifier(2), 0, false);
    kit.setValueFromMachine(getChokeMaskIdentifier(2), 1 << 4, false);
    auto [name, page] = makeTrackLayersPage(2, *rig.processor);
    EXPECT_EQ(name, "Track layers");
    auto& group = page->group;
    EXPECT_EQ(group.getCaption().getText(), "Track 3 will trigger...");
    // Before the first tick only the track's own button is off; the choke on track index 4,
    // already in the kit, shows up with the poll.
    EXPECT_EQ(disabled(group), std::vector<int>{2});
    tick();
    EXPECT_EQ(disabled(group), (std::vector<int>{2, 4}));

    click(group, 0);
    EXPECT_EQ(mask(getLayerMaskIdentifier(2)), 0x0001);
    // No tick lies between the two clicks, so the second write must already contain the first:
    // 0x0001 | 1 << 12 = 0x1001.
    click(group, 12);
    EXPECT_EQ(mask(getLayerMaskIdentifier(2)), 0x1001);
    tick();
    EXPECT_EQ(selected(group), (std::vector<int>{0, 12}));

    // The unit's values: bits beyond the thirteen buttons change none.
    kit.setValueFromMachine(getChokeMaskIdentifier(2), 0xE000, false);
    kit.setValueFromMachine(getLayerMaskIdentifier(2), 0xE002, false);
    // 0xE000 is bits 13 to 15, for which there are no buttons. 0xE002 adds bit 1, so button 1
    // alone is selected and only the track's own button stays disabled.
    tick();
    EXPECT_EQ(disabled(group), std::vector<int>{2});
    EXPECT_EQ(selected(group), std::vector<int>{1});
}

// The roles are swapped here: the layer mask now disables buttons and the choke mask receives the
// clicks. The last check makes sure that a click does not spill into the layer mask.
TEST_F(TrackRelationsTest, TheChokesPageOfTheFxTrackWritesItsChokeMask)
{
    kit.setValueFromMachine(getLayerMaskIdentifier(12), 1 << 3, false);
    kit.setValueFromMachine(getChokeMaskIdentifier(12), 0, false);
    auto [name, page] = makeTrackChokesPage(12, *rig.processor);
    EXPECT_EQ(name, "Track chokes");
    auto& group = page->group;
    EXPECT_EQ(group.getCaption().getText(), "FX Track chokes...");
    tick();
    EXPECT_EQ(disabled(group), (std::vector<int>{3, 12}));
    // The unit lifting the layer re-enables the button; the own one stays off.
    kit.setValueFromMachine(getLayerMaskIdentifier(12), 0, false);
    tick();
    EXPECT_EQ(disabled(group), std::vector<int>{12});
    click(group, 5);
    EXPECT_EQ(mask(getChokeMaskIdentifier(12)), 1 << 5);
    EXPECT_EQ(mask(getLayerMaskIdentifier(12)), 0);
}

TEST_F(TrackRelationsTest, TheButtonsSitInA388PixelRowOfThreeGroups)
{
    auto page = makeTrackLayersPage(0, *rig.processor).second;
    page->setBounds(0, 0, 800, 40);
    auto& group = page->group;
    EXPECT_EQ(group.getBounds(), juce::Rectangle<int>(0, 0, 800, 40));
    // 792 px inside the margins: 404 left over, two shares for the caption.
    const int rowX = 4 + 404 * 2 / 3;
    // Integer division gives 808 / 3 = 269, so the row starts at x = 273 and the caption is 269 px
    // wide.
    EXPECT_EQ(group.getCaption().getBounds(), juce::Rectangle<int>(4, 4, rowX - 4, 32));
    struct Case
    {
        int button, x;
    };
    // Buttons are 24 px wide at a pitch of 28, with 2 px on either side. Another 12 px come before
    // button 8 and again before button 12, which makes groups of 8, 4 and 1; the row is 13 * 28 +
    // 24 = 388 px.
    for (const auto& c : std::vector<Case>{{0, rowX + 2}, {7, rowX + 7 * 28 + 2}, {8, rowX + 8 * 28 + 12 + 2},
                                           {11, rowX + 11 * 28 + 12 + 2}, {12, rowX + 12 * 28 + 24 + 2}})
        EXPECT_EQ(group.getButton(c.button).getBounds(), juce::Rectangle<int>(c.x, 8, 24, 24)) << c.button;
    EXPECT_EQ(group.getButton(12).getRight() + 2 - rowX, TrackRelationsButtonGroup::kRowWidth);
}

TEST_F(TrackRelationsTest, AClosedPageLeavesTheMasksAndTheTimerAlone)
{
    auto page = makeTrackLayersPage(4, *rig.processor).second;
    tick();
    // Destroying the page has to end its polling, or the tick below would call into a deleted
    // object.
    page.reset();
    kit.setValueFromMachine(getChokeMaskIdentifier(4), 0x3, false);
    tick(); // no handle of the page is polled any more
    EXPECT_EQ(mask(getChokeMaskIdentifier(4)), 0x3);
}
} // namespace
} // namespace linqora::pembrak
