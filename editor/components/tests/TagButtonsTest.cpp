/*
 * Checks that bit n of a 32-bit tag mask, name n and button n belong together, from the plain name
 * functions up to the button grid. Names come from the family's list unless a model passes its
 * own. The mask travels both ways: setTagMask lights the buttons without telling the listeners,
 * while a click changes the mask and broadcasts. Clicks and broadcasts go through the message
 * loop, so the tests read them with a log that runs the loop first.
 */
#include "editor/components/browser/TagButtons.h"

#include "editor/components/testsupport/BrowserTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
TEST(TagNames, SetBitsInBitOrder)
{
    // 0x80000001 is bits 0 and 31, the first and last names; 0x401 is bits 0 and 10.
    EXPECT_EQ(getTagNames(0x80000001u), (juce::StringArray{"Kick", "Favourite"}));
    EXPECT_EQ(getTagNames(0x401u), (juce::StringArray{"Kick", "Bass"}));
    EXPECT_TRUE(getTagNames(0).isEmpty());
    EXPECT_EQ(getTagNames(0xffffffffu).size(), 32);
    EXPECT_EQ(getTagName(15), "Sound Fx");
    EXPECT_EQ(getTagName(32), "");
}

// A model that names its tags its own way: the buttons and the names of a
// mask are its, bit for bit.
TEST(TagNames, AModelsOwnNamesLabelTheButtonsAndTheMask)
{
    SoundTagNames own{};
    // Only the two ends get names of their own, so a list shifted by one place would show.
    for (size_t i = 0; i < own.size(); ++i)
        own[i] = i == 0 ? "Drone" : i == 31 ? "Last" : "Other";
    EXPECT_EQ(getTagNames(0x80000001u, own), (juce::StringArray{"Drone", "Last"}));
    EXPECT_EQ(getTagName(0, own), "Drone");
    TagButtons buttons("Sound", own);
    EXPECT_EQ(buttons.buttons[0]->getButtonText(), "Drone");
    EXPECT_EQ(buttons.buttons[31]->getButtonText(), "Last");
    // Made after the model's own set, this one still has the family's names.
    TagButtons family("Sound");
    EXPECT_EQ(family.buttons[0]->getButtonText(), "Kick");
}

struct GridCase
{
    bool wide;
    int width, height;
    // button 0 and the first button of the second row and column
    juce::Rectangle<int> first;
    int columnStep, rowStep;
};

TEST(TagButtons, GridCellsKeepTwoPixelsToTheirNeighbours)
{
    // A cell is the width over the columns by the height over the rows, and the row step is 2 less
    // than that height. For 400 x 88 that is 50 x 22, so rows are 20 apart and a button is 48 x
    // 18.
    const GridCase cases[] = {
        {true, 400, 88, {0, 2, 48, 18}, 50, 20},
        {false, 404, 208, {0, 2, 99, 22}, 101, 24},
        // 52.5 and 22.5 go to the even integers 52 and 22
        {true, 420, 90, {0, 2, 50, 18}, 52, 20},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.width) + "x" + juce::String(c.height));
        TagButtons tags("Sound");
        // The layout flag goes in before the size, because setting the size runs the layout.
        tags.wideLayout = c.wide;
        tags.setSize(c.width, c.height);
        const int columns = c.wide ? 8 : 4;
        EXPECT_EQ(tags.buttons[0]->getBounds(), c.first);
        EXPECT_EQ(tags.buttons[1]->getBounds(), c.first.translated(c.columnStep, 0));
        EXPECT_EQ(tags.buttons[static_cast<size_t>(columns)]->getBounds(), c.first.translated(0, c.rowStep));
        const auto& last = tags.buttons[31]->getBounds();
        EXPECT_EQ(last, c.first.translated(c.columnStep * (columns - 1), c.rowStep * (32 / columns - 1)));
    }
}

TEST(TagButtons, AUserToggleBroadcastsOnceAndTheMaskFollowsTheButtons)
{
    TagButtons tags("Sound");
    testing::SenderLog log;
    tags.addChangeListener(&log);

    tags.setTagMask(0x401u);
    EXPECT_TRUE(tags.buttons[0]->getToggleState());
    EXPECT_TRUE(tags.buttons[10]->getToggleState());
    EXPECT_FALSE(tags.buttons[1]->getToggleState());
    bool delivered = false;
    // An empty list proves silence only if the loop got through, hence the flag asserted next.
    EXPECT_TRUE(log.take(&delivered).empty());
    ASSERT_TRUE(delivered);

    // This drops bit 10, so the click on button 1 gives 1 + 2 = 3.
    tags.setTagMask(1u);
    tags.buttons[1]->triggerClick();
    EXPECT_EQ(log.take(&delivered).size(), 1u);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(tags.mask, 3u);
    tags.removeChangeListener(&log);
}

TEST(TagButtons, TooltipNamesTheNounInLowerCase)
{
    TagButtons tags("Sound");
    EXPECT_EQ(tags.buttons[3]->getTooltip(), "List sounds tagged with this description. Click to activate/deactivate.");
    EXPECT_EQ(tags.buttons[3]->getButtonText(), "Clap");
    EXPECT_TRUE(tags.buttons[3]->getClickingTogglesState());
}
} // namespace
} // namespace linqora::editor_components
