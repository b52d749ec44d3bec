/*
 * Tests a tab bar, its buttons and the component that shows one page per tab, using fixed pixel
 * layouts and recorded callbacks. Most layout checks use a bar whose buttons report preset
 * lengths, so the expected rectangles do not depend on text width. Setting a size or adding a tab
 * lays the bar out, and the tests then read bounds and visibility from the buttons. Selection is
 * observed in two ways: virtual callbacks recorded at once, and change messages that count only
 * after the message loop has run. Page ownership is followed through a counter that outlives the
 * pages.
 */
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "FamilyLookAndFeelTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;

// The look and feel that the tests use comes from the base fixture. The class adds nothing and
// only gives these tests a suite name of their own.
class MyTabbedComponentTest : public testing::FamilyLookAndFeelTest
{
};

// Counts juce::ChangeBroadcaster messages, read after the loop delivered them.
struct ChangeCount : juce::ChangeListener
{
    // The source is held by reference and is used again in the destructor, so it must outlive the
    // counter. Declaring the counter after the bar gives that order.
    explicit ChangeCount(juce::ChangeBroadcaster& source) : source(source) { source.addChangeListener(this); }
    ~ChangeCount() override { source.removeChangeListener(this); }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++count; }
    // Runs the message loop first, then hands over the count and starts again from zero, so each
    // call covers the steps since the previous one. A loop that did not finish gives -1, which
    // keeps an expectation of 0 from passing merely because nothing was delivered.
    int take()
    {
        const bool delivered = ChangeMessageCounter::deliverPending();
        const int taken = count;
        count = 0;
        return delivered ? taken : -1;
    }
    juce::ChangeBroadcaster& source;
    int count = 0;
};

// A bar whose tabs have fixed best lengths and which records its callbacks.
struct FixedLengthBar : MyTabbedButtonBar
{
    // Reports its preset length for any depth, which takes fonts and text out of the layout
    // arithmetic.
    struct Button : MyTabBarButton
    {
        Button(const juce::String& name, MyTabbedButtonBar& bar, int length) : MyTabBarButton(name, bar), length(length)
        {
        }
        int getBestTabLength(int) override { return length; }
        int length;
    };

    using MyTabbedButtonBar::MyTabbedButtonBar;

    MyTabBarButton* createTabButton(const juce::String& name, int index) override
    {
        // The length is read when the button is created, so `lengths` must be filled before tabs
        // are added. The index wraps round the list: a single entry of 100 serves every tab, and
        // an empty list gives 60.
        return new Button(name, *this, lengths.empty() ? 60 : lengths[(size_t) index % lengths.size()]);
    }
    void currentTabChanged(int index, const juce::String& name) override { changes.emplace_back(index, name); }
    void popupMenuClickOnTab(int index, const juce::String& name) override { popups.emplace_back(index, name); }

    std::vector<int> lengths;
    std::vector<std::pair<int, juce::String>> changes;
    std::vector<std::pair<int, juce::String>> popups;
};

// A hidden tab is reported as an empty rectangle, whatever bounds it still has, so one comparison
// checks both placement and visibility.
std::vector<juce::Rectangle<int>> tabBounds(const MyTabbedButtonBar& bar)
{
    std::vector<juce::Rectangle<int>> bounds;
    for (int i = 0; i < bar.getNumTabs(); ++i)
        bounds.push_back(bar.getTabButton(i)->isVisible() ? bar.getTabButton(i)->getBounds()
                                                          : juce::Rectangle<int>());
    return bounds;
}

TEST_F(MyTabbedComponentTest, TabsAreRightAlignedAndScaledDown)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        const char* what;
        MyTabbedButtonBar::Orientation orientation;
        int width, height;
        std::vector<int> lengths;
        std::vector<R> expected;
    };
    // In the first row the tabs take 80 + 4 + 100 = 184 pixels from 400 to 584, leaving 16 free at
    // the right end. In the second, three tabs of 100 do not fit in 300, so each shrinks to 89: 3
    // * 89 + 2 * 4 = 275, from 11 to 286. The last row has the numbers of the first with the axes
    // swapped.
    const Case cases[] = {
        {"room enough", MyTabbedButtonBar::TabsAtTop, 600, 30, {80, 100}, {R(400, 0, 80, 30), R(484, 0, 100, 30)}},
        {"scaled to fit", MyTabbedButtonBar::TabsAtBottom, 300, 30, {100, 100, 100},
         {R(11, 0, 89, 30), R(104, 0, 89, 30), R(197, 0, 89, 30)}},
        // A vertical bar counts back from its length, as a horizontal one does.
        {"left bar", MyTabbedButtonBar::TabsAtLeft, 30, 600, {80, 100}, {R(0, 400, 30, 80), R(0, 484, 30, 100)}},
    };
    for (const auto& c : cases)
    {
        FixedLengthBar bar(c.orientation);
        bar.lengths = c.lengths;
        for (size_t i = 0; i < c.lengths.size(); ++i)
            bar.addTab("T" + juce::String((int) i), juce::Colours::grey);
        bar.setSize(c.width, c.height);
        EXPECT_EQ(tabBounds(bar), c.expected) << c.what;
        EXPECT_EQ(bar.getExtrasButton(), nullptr) << c.what;
        // The gap between tabs comes from a negative overlap, yet the value kept on the button is
        // 0, not a negative number.
        EXPECT_EQ(bar.getTabButton(0)->overlapPixels, 0) << c.what;
    }
}

TEST_F(MyTabbedComponentTest, TabsThatDoNotFitGoBehindTheExtrasButton)
{
    FixedLengthBar bar;
    bar.lengths = {100};
    for (const char* name : {"A", "B", "C", "D"})
        bar.addTab(name, juce::Colours::grey);
    // Four tabs of 100 are far too long for 200 pixels, even scaled down, so only two stay
    // visible.
    bar.setSize(200, 30);

    auto* extras = bar.getExtrasButton();
    ASSERT_NE(extras, nullptr);
    EXPECT_TRUE(extras->isVisible());
    EXPECT_TRUE(extras->isAlwaysOnTop());
    EXPECT_EQ(extras->getName(), "tabs");
    // The button ends at the right edge, 179 + 21 = 200, and is centred in the height: (30 - 21) /
    // 2 = 4.5, rounded to 5.
    EXPECT_EQ(extras->getBounds(), juce::Rectangle<int>(179, 5, 21, 21));
    using R = juce::Rectangle<int>;
    // The second tab ends at 108 + 83 = 191, past the extras button's left edge at 179. The two
    // overlap by 12 pixels, which is why the button has to stay on top.
    EXPECT_EQ(tabBounds(bar), (std::vector<R>{R(21, 0, 83, 30), R(108, 0, 83, 30), R(), R()}));

    // The menu offers the hidden tabs; choosing one makes it current.
    bar.setCurrentTabIndex(3);
    auto menu = bar.createExtraItemsMenu();
    juce::StringArray names;
    std::function<void()> chooseC;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        // The current tab is D, itself hidden, so it is expected in the menu with a tick. The
        // action is copied out because it is run after the iteration.
        const auto& item = it.getItem();
        names.add(item.text + (item.isTicked ? "*" : ""));
        if (item.text == "C")
            chooseC = item.action;
    }
    EXPECT_EQ(names.joinIntoString(","), "C,D*");
    ASSERT_TRUE(chooseC);
    chooseC();
    EXPECT_EQ(bar.getCurrentTabIndex(), 2);

    // Four tabs of 100 and three gaps of 4 need 412 pixels, so at 600 all of them fit again and
    // the extras button goes away.
    bar.setSize(600, 30);
    EXPECT_EQ(bar.getExtrasButton(), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(bar.getTabButton(i)->isVisible()) << i;
}

TEST_F(MyTabbedComponentTest, BestWidthsFollowTheTextWithinTheirLimits)
{
    MyTabbedButtonBar top;
    MyTabbedButtonBar left(MyTabbedButtonBar::TabsAtLeft);
    juce::Component dot;
    dot.setSize(16, 20);
    struct Case
    {
        MyTabbedButtonBar* bar;
        const char* text;
        bool withDot;
        int depth;
        int expected;
    };
    // The width is held between twice and eight times the depth. At depth 30 that is 60 to 240,
    // which raises LFO to 60 and cuts the long name to 240; FILTER needs 62, so it is raised to 80
    // at depth 40 but kept at depth 10, where the range is 20 to 80. The dot adds its width on a
    // horizontal bar, 62 + 16 = 78, and its height on a vertical one, 62 + 20 = 82.
    const Case cases[] = {
        {&top, "FILTER", false, 30, 62},
        {&top, "LFO", false, 30, 60},
        {&top, "A VERY LONG NAME OF A TAB PAGE HERE", false, 30, 240},
        {&top, "FILTER", true, 30, 78},
        {&left, "FILTER", true, 30, 82},
        {&top, "FILTER", false, 10, 62},
        {&top, "FILTER", false, 40, 80},
    };
    for (const auto& c : cases)
    {
        MyTabBarButton button(c.text, *c.bar);
        if (c.withDot)
            button.setExtraComponent(&dot);
        EXPECT_EQ(button.getBestTabLength(c.depth), c.expected) << c.text << " " << c.depth;
        // The same dot serves several rows, so it is taken out before the button is destroyed. For
        // rows without it the call does nothing.
        button.removeChildComponent(&dot);
    }
}

TEST_F(MyTabbedComponentTest, OwnTabMetricsDifferFromJucesOnes)
{
    // Both references name the same object. The base through which the call is made decides which
    // of the two overlap methods answers.
    MyTabbedButtonBar::LookAndFeelMethods& own = lookAndFeel;
    juce::LookAndFeel& juceMethods = lookAndFeel;
    for (int depth : {10, 30, 60})
    {
        EXPECT_EQ(own.getTabButtonOverlap(depth), -4) << depth;
        EXPECT_EQ(juceMethods.getTabButtonOverlap(depth), 1) << depth;
    }
    EXPECT_EQ(own.getTabButtonSpaceAroundImage(), 0);
}

TEST_F(MyTabbedComponentTest, ExtraComponentSitsInsideItsArea)
{
    MyTabbedButtonBar bar;
    struct Case
    {
        int size;
        juce::Rectangle<int> expected;
    };
    // The expected width is the component's size less 10: 6 for a size of 16, and 0 for a size of
    // 10, which leaves nothing to see. The height is 20 in both rows.
    for (const auto& c : {Case{16, {6, 5, 6, 20}}, Case{10, {6, 5, 0, 20}}})
    {
        juce::Component dot;
        dot.setSize(c.size, c.size);
        MyTabBarButton button("LFO", bar);
        button.setSize(80, 30);
        button.setExtraComponent(&dot);
        // The size is noted when the component is handed over, because the layout then changes the
        // component's own bounds.
        EXPECT_EQ(button.extraComponentSize, juce::Rectangle<int>(0, 0, c.size, c.size));
        EXPECT_EQ(dot.getParentComponent(), &button);
        EXPECT_EQ(dot.getBounds(), c.expected) << c.size;
        // Laid out again, the placed component keeps the room of its first size.
        button.setSize(90, 30);
        EXPECT_EQ(dot.getBounds(), c.expected) << c.size;
        button.removeChildComponent(&dot);
    }
}

TEST_F(MyTabbedComponentTest, SelectionMessagesAndCallbacks)
{
    FixedLengthBar bar;
    bar.setSize(600, 30);
    ChangeCount messages(bar);
    // An empty name adds no tab, so there is still nothing to select.
    bar.addTab("", juce::Colours::grey);
    EXPECT_EQ(bar.getNumTabs(), 0);
    EXPECT_EQ(bar.getCurrentTabIndex(), -1);

    bar.addTab("KIT", juce::Colours::grey);
    EXPECT_EQ(bar.getCurrentTabIndex(), 0);
    EXPECT_TRUE(bar.getTabButton(0)->getToggleState());
    // The first tab selects itself; the later ones leave the selection alone and send no message.
    EXPECT_EQ(messages.take(), 1);
    bar.addTab("SOUND", juce::Colours::grey);
    bar.addTab("FX", juce::Colours::grey);
    EXPECT_EQ(bar.getCurrentTabIndex(), 0);
    EXPECT_EQ(messages.take(), 0);
    EXPECT_EQ(bar.getTabButton(2)->getIndex(), 2);

    bar.changes.clear();
    // An index past the last tab clears the selection instead of being ignored, and the callback
    // gets -1 with an empty name.
    bar.setCurrentTabIndex(7);
    EXPECT_EQ(bar.getCurrentTabIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(bar.getTabButton(i)->getToggleState()) << i;
    ASSERT_EQ(bar.changes.size(), 1u);
    EXPECT_EQ(bar.changes[0], std::make_pair(-1, juce::String()));
    EXPECT_EQ(messages.take(), 1);
    // Nothing is selected already, so asking for that again is no change and sends no message.
    bar.setCurrentTabIndex(-1);
    EXPECT_EQ(messages.take(), 0);

    auto& sound = *bar.getTabButton(1);
    const auto centre = sound.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const auto pressWith = [&](int modifier) {
        const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), centre,
                                     juce::ModifierKeys(modifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &sound, &sound, now,
                                     centre, now, 1, false);
        // Going through juce::Component uses its public handlers, whatever access the button class
        // gives its overrides.
        juce::Component& component = sound;
        component.mouseDown(event);
        component.mouseUp(event);
    };
    // Another tab is made current first, so that a press on SOUND would show up as a change.
    bar.setCurrentTabIndex(2);
    EXPECT_EQ(messages.take(), 1);
    bar.changes.clear();
    pressWith(juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(bar.popups.size(), 1u);
    EXPECT_EQ(bar.popups[0], std::make_pair(1, juce::String("SOUND")));
    EXPECT_EQ(bar.getCurrentTabIndex(), 2);
    EXPECT_TRUE(bar.changes.empty());
    EXPECT_EQ(messages.take(), 0);

    pressWith(juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ(bar.getCurrentTabIndex(), 1);
    ASSERT_EQ(bar.changes.size(), 1u);
    EXPECT_EQ(bar.changes[0], std::make_pair(1, juce::String("SOUND")));
    EXPECT_EQ(messages.take(), 1);
}

// The counter is held by reference and written in the destructor, so it must outlive the page.
struct TrackedPage : juce::Component
{
    explicit TrackedPage(int& deletions) : deletions(deletions) {}
    ~TrackedPage() override { ++deletions; }
    int& deletions;
};

struct RecordingTabs : MyTabbedComponent
{
    void currentTabChanged(int index, const juce::String& name) override { changes.emplace_back(index, name); }
    std::vector<std::pair<int, juce::String>> changes;
};

TEST_F(MyTabbedComponentTest, PagesFollowTheCurrentTabAndAreDeletedWithIt)
{
    int deletions = 0;
    std::vector<juce::Component*> pages;
    {
        RecordingTabs tabs;
        tabs.setSize(400, 300);
        for (const char* name : {"KIT", "SOUND", "FX"})
        {
            pages.push_back(new TrackedPage(deletions));
            tabs.addTab(name, juce::Colours::darkgrey, pages.back());
        }
        // This page has not been shown yet, so the mark is set when the tab is added, not when its
        // page appears.
        EXPECT_TRUE((bool) pages[2]->getProperties()["deleteByTabComp_"]);
        EXPECT_EQ(tabs.getTabbedButtonBar().getBounds(), juce::Rectangle<int>(0, 0, 400, 30));
        EXPECT_EQ(pages[0]->getParentComponent(), &tabs);
        EXPECT_TRUE(pages[0]->isVisible());
        // The page starts directly under the 30 pixel bar and leaves one pixel at the left, right
        // and bottom: 400 - 2 = 398 and 300 - 30 - 1 = 269.
        EXPECT_EQ(pages[0]->getBounds(), juce::Rectangle<int>(1, 30, 398, 269));
        EXPECT_EQ(pages[1]->getParentComponent(), nullptr);
        ASSERT_EQ(tabs.changes.size(), 1u);
        EXPECT_EQ(tabs.changes[0], std::make_pair(0, juce::String("KIT")));

        tabs.setCurrentTabIndex(2);
        EXPECT_EQ(pages[0]->getParentComponent(), nullptr);
        EXPECT_EQ(pages[2]->getParentComponent(), &tabs);
        EXPECT_TRUE(pages[2]->isVisible());
        EXPECT_EQ(tabs.getCurrentContentComponent(), pages[2]);
        EXPECT_EQ(tabs.changes.back(), std::make_pair(2, juce::String("FX")));

        tabs.setCurrentTabIndex(9);
        EXPECT_EQ(pages[2]->getParentComponent(), nullptr);
        EXPECT_EQ(tabs.getCurrentContentComponent(), nullptr);
        EXPECT_EQ(tabs.changes.back(), std::make_pair(-1, juce::String()));

        tabs.setCurrentTabIndex(1);
        // Both the page on show and the two detached ones are deleted. The pointers in `pages`
        // dangle from here on, so only the counter is read.
        tabs.clearTabs();
        EXPECT_EQ(deletions, 3);
        EXPECT_EQ(tabs.getNumTabs(), 0);
        EXPECT_EQ(tabs.getCurrentTabIndex(), -1);
        EXPECT_EQ(tabs.getCurrentContentComponent(), nullptr);

        tabs.addTab("AGAIN", juce::Colours::darkgrey, new TrackedPage(deletions));
    }
    EXPECT_EQ(deletions, 4) << "the destructor deletes the pages left";
}

TEST_F(MyTabbedComponentTest, RenamingATabRenamesItsButtonAndLaysTheBarOutAgain)
{
    MyTabbedComponent tabs;
    tabs.setSize(600, 300);
    for (const char* name : {"KIT", "T1", "FX"})
        tabs.addTab(name, juce::Colours::darkgrey, new juce::Component());
    auto& bar = tabs.getTabbedButtonBar();
    const int shortWidth = bar.getTabButton(1)->getWidth();
    const int kitX = bar.getTabButton(0)->getX();

    tabs.setTabName(1, "A MUCH LONGER SOUND NAME");
    EXPECT_EQ(bar.getTabNames(), (juce::StringArray{"KIT", "A MUCH LONGER SOUND NAME", "FX"}));
    EXPECT_EQ(bar.getTabButton(1)->getButtonText(), "A MUCH LONGER SOUND NAME");
    EXPECT_GT(bar.getTabButton(1)->getWidth(), shortWidth) << "the bar was laid out for the new text";
    EXPECT_LT(bar.getTabButton(0)->getX(), kitX) << "the right-aligned tabs before it moved left";

    // With three tabs, 3 is the first index past the end. Names and number of tabs must stay as
    // they were.
    for (const int outside : {3, 7, -1})
    {
        SCOPED_TRACE(outside);
        tabs.setTabName(outside, "NOWHERE");
        EXPECT_EQ(bar.getTabNames(), (juce::StringArray{"KIT", "A MUCH LONGER SOUND NAME", "FX"}));
        EXPECT_EQ(bar.getNumTabs(), 3);
    }
}
} // namespace
} // namespace linqora::widgets
