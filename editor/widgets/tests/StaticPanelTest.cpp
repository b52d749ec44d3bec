/*
 * Checks the titled panel, its row of tab buttons, the tab set that combines such a row with
 * pages, and the tracker that keeps several tab sets on the same page. A click on a button changes
 * the row, which makes the tab set turn its page and send a change message; a tracker listening to
 * that set then moves the others silently. ChangeMessageCounter counts the messages at each stage.
 * Layout is checked against exact rectangles, and drawing by probing pixels of a snapshot.
 */
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/StaticPanel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::colourDistance;
using testing::mouseAt;
using testing::snapshotOf;

class StaticPanelTest : public testing::FamilyLookAndFeelTest
{
};

// Sends a press and a release at the button's centre, which together make a click. The calls go
// through a Component reference because juce::Button declares its mouse handlers protected, while
// they are public in Component.
void click(juce::Button& button)
{
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    juce::Component& component = button;
    component.mouseDown(mouseAt(button, centre, centre));
    component.mouseUp(mouseAt(button, centre, centre));
}

// Reports its own destruction through a flag kept outside the object, since a deleted panel can no
// longer be asked.
struct TrackedPanel : vostrel::Panel
{
    explicit TrackedPanel(bool& deleted) : deleted(deleted) {}
    ~TrackedPanel() override { deleted = true; }
    bool& deleted;
};

// Measures a caption in the font expected on the buttons and rounds up to whole pixels.
// withPointHeight replaces the 10.0f given to the constructor.
int captionWidth(const juce::String& text, float points)
{
    const juce::Font font = juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(points);
    return (int) std::ceil(font.getStringWidthFloat(text));
}

TEST_F(StaticPanelTest, HeadingAndContentShareTheHeight)
{
    vostrel::StaticPanel panel;
    EXPECT_EQ(panel.getComponentID(), "StaticPanel");
    EXPECT_TRUE(panel.isOpaque());
    panel.setTitle("ENVELOPE");
    EXPECT_EQ(panel.getName(), "ENVELOPE");
    EXPECT_EQ(panel.heading.getText(), "ENVELOPE");

    bool firstDeleted = false;
    bool secondDeleted = false;
    panel.setContent(std::make_unique<TrackedPanel>(firstDeleted));
    // The raw pointer is kept for the checks below, because ownership passes to the panel on the
    // next line. Setting new content has to delete the previous one.
    auto* second = new TrackedPanel(secondDeleted);
    panel.setContent(std::unique_ptr<vostrel::Panel>(second));
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
    EXPECT_EQ(second->getParentComponent(), &panel);
    EXPECT_TRUE(second->isVisible());

    struct Case
    {
        int height;
        juce::Rectangle<int> heading;
        juce::Rectangle<int> content;
    };
    // The heading starts at y 1 and ends at 24 at the latest; the content takes the rest, 200 - 24
    // = 176. At height 10 the heading shrinks to 9 and the content to 0, and at height 0 both are
    // empty rather than negative.
    const Case cases[] = {
        {200, {0, 1, 300, 23}, {0, 24, 300, 176}},
        {10, {0, 1, 300, 9}, {0, 10, 300, 0}},
        {0, {0, 1, 300, 0}, {0, 0, 300, 0}},
    };
    for (const auto& c : cases)
    {
        panel.setSize(300, c.height);
        EXPECT_EQ(panel.heading.getBounds(), c.heading) << c.height;
        EXPECT_EQ(second->getBounds(), c.content) << c.height;
    }
}

TEST_F(StaticPanelTest, DrawsBodyHeadingStripAndOutline)
{
    vostrel::StaticPanel panel;
    panel.setSize(100, 60);
    const auto image = snapshotOf(panel);
    struct Probe
    {
        int x, y;
        juce::uint32 colour;
    };
    // The last four probes sit on the outermost column or row of each side of the 100 x 60 panel,
    // where the outline runs.
    const Probe probes[] = {
        {50, 40, 0xff1e1e1e}, // body
        {50, 12, 0xff2b2b2b}, // heading strip
        {0, 30, 0xff646464}, {99, 30, 0xff646464}, {50, 0, 0xff646464}, {50, 59, 0xff646464},
    };
    for (const auto& p : probes)
        EXPECT_LE(colourDistance(image.getPixelAt(p.x, p.y), juce::Colour(p.colour)), 2) << p.x << "," << p.y;

    // Another look-and-feel draws nothing of the panel: the opaque snapshot stays black.
    juce::LookAndFeel_V4 other;
    panel.setLookAndFeel(&other);
    const auto plain = snapshotOf(panel);
    EXPECT_EQ(colourDistance(plain.getPixelAt(50, 40), juce::Colours::black), 0);
    EXPECT_EQ(colourDistance(plain.getPixelAt(0, 30), juce::Colours::black), 0);
    // The other look-and-feel was declared after the panel and is destroyed before it, so the
    // panel must let go of it first.
    panel.setLookAndFeel(nullptr);
}

TEST_F(StaticPanelTest, ButtonsSitRightAlignedAtTheirCaptionWidths)
{
    StaticPanelButtons buttons;
    buttons.setSize(200, 20);
    for (const char* text : {"ENV", "LFO", "MOD"})
        buttons.addButton(text);
    const float points = lookAndFeel.fontPointHeight;
    // The row keeps 2 px free at its right edge: 200 - 2 = 198.
    int right = 198;
    // Runs from the last button to the first, because the row is packed against the right edge and
    // each button ends where its right neighbour begins. A button is its caption's width plus 12.
    for (int i = 2; i >= 0; --i)
    {
        const auto& b = *buttons.tabButtons[i];
        const int w = captionWidth(b.getButtonText(), points) + 12;
        EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(right - w, 0, w, 20)) << i;
        right -= w;
        EXPECT_EQ(b.getComponentID(), "tabbtn");
        // One shared radio group together with toggling on click means that selecting a button
        // deselects the others.
        EXPECT_EQ(b.getRadioGroupId(), 1);
        EXPECT_TRUE(b.getClickingTogglesState());
    }

    // Too narrow: the first buttons get what is left, down to 0.
    const int lastTwo = captionWidth("LFO", points) + captionWidth("MOD", points) + 24;
    // The last two buttons and the 2 px margin fit exactly, which leaves 5 px for the first.
    buttons.setSize(lastTwo + 2 + 5, 20);
    EXPECT_EQ(buttons.tabButtons[0]->getBounds(), juce::Rectangle<int>(0, 0, 5, 20));
    // After the margin the last two buttons lack 5 px. The first button is down to 0, and the
    // second is cut so that it starts at x 0.
    buttons.setSize(lastTwo - 3, 20);
    EXPECT_EQ(buttons.tabButtons[0]->getWidth(), 0);
    EXPECT_EQ(buttons.tabButtons[1]->getX(), 0);
}

TEST_F(StaticPanelTest, TabSetClampsAndShowsOnePage)
{
    vostrel::StaticTabSet set;
    EXPECT_EQ(set.getName(), "StaticTabSet");
    // The set owns its pages; these pointers only observe them.
    std::vector<juce::Component*> pages;
    for (const char* name : {"A", "B", "C"})
    {
        auto page = std::make_unique<juce::Component>();
        pages.push_back(page.get());
        set.addTab(name, std::move(page));
    }
    set.setSize(300, 200);
    EXPECT_EQ(set.buttons.getBounds(), juce::Rectangle<int>(0, 4, 300, 20));
    EXPECT_EQ(pages[1]->getBounds(), juce::Rectangle<int>(0, 24, 300, 176));
    for (auto* page : pages)
        EXPECT_FALSE(page->isVisible()) << "no page before the first index";

    ChangeMessageCounter messages(set);
    struct Step
    {
        int asked;
        int shown;
        int messages;
    };
    // An index past the end is clamped to the last page and a negative one to the first: 5 shows
    // page 2, -1 shows page 0. Asking for 2 when 2 is already shown sends nothing. The message
    // counts are for each step alone, not running totals.
    const Step steps[] = {{5, 2, 1}, {2, 2, 0}, {-1, 0, 1}, {1, 1, 1}};
    for (const auto& s : steps)
    {
        set.setCurrentTabIndex(s.asked);
        EXPECT_EQ(set.getCurrentTabIndex(), s.shown) << s.asked;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(pages[(size_t) i]->isVisible(), i == s.shown) << s.asked << " page " << i;
            EXPECT_EQ(set.buttons.tabButtons[i]->getToggleState(), i == s.shown) << s.asked << " button " << i;
        }
        EXPECT_EQ(messages.take(), s.messages) << s.asked;
    }

    // Clicks: the selected button sends nothing; another one turns the page.
    ChangeMessageCounter buttonMessages(set.buttons);
    // The steps ended on index 1, so this button is the selected one.
    click(*set.buttons.tabButtons[1]);
    EXPECT_EQ(buttonMessages.take(), 0);
    EXPECT_EQ(messages.take(), 0);
    click(*set.buttons.tabButtons[0]);
    // The row of buttons and the tab set each send one message of their own for the same click.
    EXPECT_EQ(buttonMessages.take(), 1);
    EXPECT_EQ(messages.take(), 1);
    EXPECT_EQ(set.getCurrentTabIndex(), 0);
    EXPECT_TRUE(pages[0]->isVisible());
    EXPECT_FALSE(pages[1]->isVisible());
}

// Builds a set with pages named "0", "1" and so on. No index is chosen, so it starts without a
// current page.
std::unique_ptr<vostrel::StaticTabSet> makeTabSet(int pages)
{
    auto set = std::make_unique<vostrel::StaticTabSet>();
    for (int i = 0; i < pages; ++i)
        set->addTab(juce::String(i), std::make_unique<juce::Component>());
    set->setSize(300, 200);
    return set;
}

TEST_F(StaticPanelTest, TheNotificationArgumentDecidesTheChangeMessage)
{
    auto set = makeTabSet(3);
    ChangeMessageCounter messages(*set);
    // Of the values tried, only sendNotification produces a change message, and only if the page
    // really changes, as the repeated 0 shows. The explicit async and sync variants turn the page
    // without one. Clamping works the same with or without a message.
    const struct
    {
        int asked;
        juce::NotificationType notification;
        int shown;
        int messages;
    } steps[] = {{7, juce::dontSendNotification, 2, 0}, {-1, juce::sendNotification, 0, 1},
                 {0, juce::sendNotification, 0, 0},      {1, juce::sendNotificationAsync, 1, 0},
                 {2, juce::sendNotificationSync, 2, 0}};
    for (const auto& s : steps)
    {
        set->setCurrentTabIndex(s.asked, s.notification);
        EXPECT_EQ(set->getCurrentTabIndex(), s.shown) << s.asked;
        EXPECT_TRUE(set->pages[(size_t) s.shown]->isVisible()) << s.asked;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(set->buttons.tabButtons[i]->getToggleState(), i == s.shown) << s.asked << " button " << i;
        EXPECT_EQ(messages.take(), s.messages) << s.asked;
    }
}

TEST_F(StaticPanelTest, TrackedTabSetsFollowAPickedPageSilently)
{
    std::vector<std::unique_ptr<vostrel::StaticTabSet>> sets;
    vostrel::StaticTabSetTracker tracker;
    for (int i = 0; i < 3; ++i)
    {
        sets.push_back(makeTabSet(3));
        // The tracker needs both links: the pointer in tabSets to reach a set, and the listener
        // registration to hear from it.
        tracker.tabSets.push_back(sets.back().get());
        sets.back()->addChangeListener(&tracker);
    }
    // The third set is already on page 1, so it also covers a follower that has nothing to change.
    sets[2]->setCurrentTabIndex(1, juce::dontSendNotification);
    std::vector<std::unique_ptr<ChangeMessageCounter>> messages;
    for (auto& set : sets)
        messages.push_back(std::make_unique<ChangeMessageCounter>(*set));

    click(*sets[0]->buttons.tabButtons[1]);
    EXPECT_EQ(messages[0]->take(), 1);
    EXPECT_EQ(messages[1]->take(), 0) << "a follower sends nothing, so nothing echoes";
    EXPECT_EQ(messages[2]->take(), 0);
    for (auto& set : sets)
    {
        EXPECT_EQ(set->getCurrentTabIndex(), 1);
        EXPECT_TRUE(set->pages[1]->isVisible());
        EXPECT_TRUE(set->buttons.tabButtons[1]->getToggleState());
    }

    // A set without a page yet gives the others nothing to follow.
    auto fresh = makeTabSet(3);
    tracker.tabSets.push_back(fresh.get());
    // Called directly, because a set without a current page has sent no message that could trigger
    // it. The others must stay on page 1, and the fresh set must not gain an index.
    tracker.changeListenerCallback(fresh.get());
    EXPECT_EQ(sets[1]->getCurrentTabIndex(), 1);
    EXPECT_EQ(fresh->getCurrentTabIndex(), std::nullopt);
    // With a source that has a page, the fresh set does follow. The source itself sends no further
    // message.
    tracker.changeListenerCallback(sets[2].get());
    EXPECT_EQ(fresh->getCurrentTabIndex(), 1);
    EXPECT_EQ(messages[2]->take(), 0);
    // The tracker was declared after the sets and is destroyed before them, so they must drop it
    // as a listener while it still exists.
    for (auto& set : sets)
        set->removeChangeListener(&tracker);
}

TEST_F(StaticPanelTest, EmptyTabSetIgnoresAnIndex)
{
    vostrel::StaticTabSet set;
    ChangeMessageCounter messages(set);
    // With no pages there is no index to clamp to, so the current index stays unset and no message
    // goes out.
    set.setCurrentTabIndex(0);
    EXPECT_FALSE(set.getCurrentTabIndex().has_value());
    EXPECT_EQ(messages.take(), 0);
}
} // namespace
} // namespace linqora::widgets
