/*
 * Checks the area around the kit page: the section tabs, the scale and pattern selectors, the
 * keyboard strip and the painted background. Each test opens its own editor and looks straight
 * into the content component's members. Choices made in a selector go to the plug-in state, which
 * belongs to the rig and outlives the editor, so a reopened window can pick them up.
 */
#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include <gtest/gtest.h>

namespace linqora::pembrak::testing
{
namespace
{
TEST(MainContent, SectionTabsSwitchPagesAndSurviveRebuilding)
{
    EditorRig rig;
    rig.open();
    auto& c = rig.content();
    ASSERT_EQ(c.sectionPages.pages.size(), 2);
    EXPECT_EQ(c.sectionPages.pages[0], static_cast<juce::Component*>(c.kitEditor));
    EXPECT_EQ(c.sectionPages.pages[1], static_cast<juce::Component*>(c.soundBrowser));
    ASSERT_EQ(c.sectionTabBar.tabButtons.size(), 2);
    EXPECT_EQ(c.sectionTabBar.tabButtons[0]->getButtonText(), "Kit Editor");
    EXPECT_EQ(c.sectionTabBar.tabButtons[1]->getButtonText(), "Sound Browser");
    EXPECT_TRUE(c.kitEditor->isVisible());

    c.sectionTabBar.tabButtons[1]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return c.soundBrowser->isVisible(); }));
    EXPECT_FALSE(c.kitEditor->isVisible());

    // Rebuilding happens with the second tab chosen, so a rebuild that fell back to index 0 would
    // show here.
    c.createSectionTabs();
    EXPECT_EQ(c.sectionTabBar.currentIndex, 1);
    EXPECT_TRUE(c.sectionTabBar.tabButtons[1]->getToggleState());
    EXPECT_FALSE(c.sectionTabBar.tabButtons[0]->getToggleState());
}

TEST(MainContent, SelectorsOfferScalesAndPatterns)
{
    EditorRig rig;
    rig.open();
    auto& c = rig.content();
    ASSERT_EQ(c.scaleSelector.getNumItems(), 5);
    const int scales[] = {80, 100, 120, 140, 200};
    for (int i = 0; i < 5; ++i)
    {
        // The item id is the percentage itself, so a selected id can be compared directly with the
        // stored scale.
        EXPECT_EQ(c.scaleSelector.getItemId(i), scales[i]);
        EXPECT_EQ(c.scaleSelector.getItemText(i), juce::String(scales[i]) + "%");
    }
    ASSERT_EQ(c.patternSelector.getNumItems(), 128);
    EXPECT_EQ(c.patternSelector.getItemText(0), "A01");
    EXPECT_EQ(c.patternSelector.getItemId(0), 1);
    EXPECT_EQ(c.patternSelector.getItemText(127), "H16");
    EXPECT_EQ(c.patternSelector.getItemId(127), 128);
    // Sixteen patterns make a bank: index 16 opens bank B, and index 127 = 7 * 16 + 15 is H16. Ids
    // are the index plus one, as JUCE keeps 0 for no selection.
    EXPECT_EQ(c.patternSelector.getItemText(16), "B01");

    // The synchronous notification lets the state be read on the next line; the window's size may
    // follow later. At 140% it is 1680 by 857, from 856.8 rounded up.
    c.scaleSelector.setSelectedId(140, juce::sendNotificationSync);
    EXPECT_EQ(rig.state().getIntProperty(view_settings::UIScale, 0), 140);
    ASSERT_TRUE(rig.waitForSize(1680, 857));

    // Reopened, the editor shows what was chosen.
    rig.editor.reset();
    // The reference c belonged to the closed editor, so the content is fetched again from here on.
    rig.open();
    EXPECT_EQ(rig.content().scaleSelector.getSelectedId(), 140);
    EXPECT_EQ(rig.editor->getWidth(), 1680);
}

TEST(MainContent, KeyboardTakesNoFocusAndCoversEveryKey)
{
    EditorRig rig;
    rig.open();
    auto& keyboard = rig.content().keyboard;
    EXPECT_FALSE(keyboard.getWantsKeyboardFocus());
    EXPECT_EQ(keyboard.getRangeStart(), 0);
    EXPECT_EQ(keyboard.getRangeEnd(), 127);
    EXPECT_EQ(keyboard.getOrientation(), juce::MidiKeyboardComponent::horizontalKeyboard);
}

// Sampled away from the children: the background, the header band and
// the separator beside the sidechain button.
TEST(MainContent, PaintsBackgroundHeaderAndSeparator)
{
    EditorRig rig;
    rig.open();
    auto& c = rig.content();
    juce::Image image(juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    {
        juce::Graphics g(image);
        // Calling paint directly draws the component without its children, which would otherwise
        // cover the sample at (600, 300).
        c.paint(g);
    }
    EXPECT_EQ(image.getPixelAt(600, 300).getARGB(), 0xFF1E1E1Eu);
    EXPECT_EQ(image.getPixelAt(700, 16).getARGB(), 0xFF2B2B2Bu);
    // The separator is one pixel wide at x = 936: x = 937 is header colour again, and so is y = 3,
    // above its upper end.
    EXPECT_EQ(image.getPixelAt(936, 16).getARGB(), 0xFF646464u);
    EXPECT_EQ(image.getPixelAt(937, 16).getARGB(), 0xFF2B2B2Bu);
    EXPECT_EQ(image.getPixelAt(936, 3).getARGB(), 0xFF2B2B2Bu);
    // JUCE draws nothing behind an opaque component, so paint has to fill its whole area.
    EXPECT_TRUE(c.isOpaque());
}
} // namespace
} // namespace linqora::pembrak::testing
