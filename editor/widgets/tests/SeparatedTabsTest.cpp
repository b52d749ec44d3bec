/*
 * Exercises a bar of three tab buttons and a stack of pages, each checked by itself. The bar is
 * tested for widths taken from the captions, for clamping of the current index and for clicks that
 * select or deselect; the stack for showing one page beside a one-pixel divider. Clicks are
 * made-up mouse events, and change messages are counted after being delivered, as they arrive
 * asynchronously. The fixture installs the look-and-feel before it creates the buttons, since
 * their widths depend on its font.
 */
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/SeparatedTabs.h"
#include "editor/widgets/TabButtons.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "editor/widgets/tests/PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace linqora::widgets
{
namespace
{
using testing::ChangeMessageCounter;
using testing::colourDistance;
using testing::mouseAt;
using testing::snapshotOf;

class SeparatedTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
        for (const char* caption : {"Kit", "Sound", "FX"})
        {
            auto* button = new CustomSectionTabButton(caption);
            button->setName("SectionBtn");
            // The buttons toggle themselves and share a radio group, so clicking one switches the
            // others off. Switching off the lit tab by a second click is not something a radio
            // group does; that comes from the bar.
            button->setClickingTogglesState(true);
            button->setRadioGroupId(3);
            bar.addTabButton(button);
        }
    }
    void TearDown() override
    {
        ChangeMessageCounter::deliverPending();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    juce::Button& tab(int i) { return *bar.tabButtons[i]; }

    // Declared before the bar, so that it outlives the buttons that draw with it.
    LookAndFeelVostrel lookAndFeel;
    SeparatedTabButtonBar bar;
};

void click(juce::Button& button)
{
    const auto centre = button.getLocalBounds().getCentre().toFloat();
    // The mouse handlers are public in Component but not in Button, hence the call through the
    // base.
    juce::Component& component = button;
    component.mouseDown(mouseAt(button, centre, centre));
    component.mouseUp(mouseAt(button, centre, centre));
}

int captionWidth(const juce::String& text, float points)
{
    const juce::Font font = juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(points);
    // Rounded up, so that a fraction of a pixel does not cut off the caption: 20.2 gives 21.
    return (int) std::ceil(font.getStringWidthFloat(text));
}

TEST_F(SeparatedTabsTest, ButtonsTakeTheirCaptionWidthWhileThereIsRoom)
{
    const float points = lookAndFeel.fontPointHeight;
    // A tab is as wide as its caption plus 24 px of padding.
    const int kit = captionWidth("Kit", points) + 24;
    const int sound = captionWidth("Sound", points) + 24;
    const int fx = captionWidth("FX", points) + 24;

    bar.setSize(400, 30);
    EXPECT_EQ(tab(0).getBounds(), juce::Rectangle<int>(0, 0, kit, 30));
    EXPECT_EQ(tab(1).getBounds(), juce::Rectangle<int>(kit, 0, sound, 30));
    EXPECT_EQ(tab(2).getBounds(), juce::Rectangle<int>(kit + sound, 0, fx, 30));

    // These two conditions make 60 px a useful width: the first tab fits whole and the second
    // crosses the edge. The second is then cut to 60 - kit, and the third, with nothing left, gets
    // width 0 at x = 60.
    ASSERT_LT(kit, 60);
    ASSERT_GT(kit + sound, 60);
    bar.setSize(60, 30);
    EXPECT_EQ(tab(0).getBounds(), juce::Rectangle<int>(0, 0, kit, 30));
    EXPECT_EQ(tab(1).getBounds(), juce::Rectangle<int>(kit, 0, 60 - kit, 30));
    EXPECT_EQ(tab(2).getBounds(), juce::Rectangle<int>(60, 0, 0, 30));
}

TEST_F(SeparatedTabsTest, SetCurrentTabIndexClampsQuietly)
{
    ChangeMessageCounter messages(bar);
    struct Case
    {
        int asked;
        int current;
    };
    // With three tabs, 7 is clamped to 2 and -5 to -1, which stands for no tab and leaves every
    // button off. The cases run on one bar, so each also has to clear the selection before it.
    for (const auto& c : {Case{1, 1}, Case{7, 2}, Case{-5, -1}, Case{0, 0}, Case{-1, -1}})
    {
        bar.setCurrentTabIndex(c.asked);
        EXPECT_EQ(bar.currentIndex, c.current) << c.asked;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(tab(i).getToggleState(), i == c.current) << c.asked << " tab " << i;
    }
    EXPECT_EQ(messages.take(), 0);
}

TEST_F(SeparatedTabsTest, ClicksSelectAndDeselectWithOneMessageEach)
{
    bar.setSize(400, 30);
    ChangeMessageCounter messages(bar);
    click(tab(1));
    EXPECT_EQ(bar.currentIndex, 1);
    EXPECT_EQ(messages.take(), 1);

    // A second click on the lit tab deselects it and is reported like a selection, with -1 as the
    // current index.
    click(tab(1));
    EXPECT_EQ(bar.currentIndex, -1);
    EXPECT_FALSE(tab(1).getToggleState());
    EXPECT_EQ(messages.take(), 1);

    click(tab(2));
    EXPECT_EQ(bar.currentIndex, 2);
    EXPECT_FALSE(tab(1).getToggleState());
    EXPECT_EQ(messages.take(), 1);

    // With deselecting off, the lit tab stays on, but the owner still gets its message.
    bar.allowDeselect = false;
    click(tab(2));
    EXPECT_EQ(bar.currentIndex, 2);
    EXPECT_TRUE(tab(2).getToggleState());
    EXPECT_EQ(messages.take(), 1);
}

TEST_F(SeparatedTabsTest, PageStackShowsOnePageAndOnePixelOfDivider)
{
    SeparatedTabbedComponent stack;
    ChangeMessageCounter::deliverPending();
    // One pixel is just the divider's width, so the pages added below get 1 - 1 = 0 px, the
    // narrowest case, and no negative width.
    stack.setSize(1, 50);
    stack.setCurrentTabIndex(0); // no pages: only a repaint

    struct Page : juce::Component
    {
        // Opaque and of one colour, so that a pixel of the snapshot tells whether the page covers
        // it.
        Page() { setOpaque(true); }
        void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::red); }
    };
    for (int i = 0; i < 3; ++i)
        stack.addPage(new Page());
    EXPECT_EQ(stack.pages[0]->getBounds(), juce::Rectangle<int>(1, 0, 0, 50));
    stack.setSize(100, 50);
    for (auto* page : stack.pages)
        EXPECT_EQ(page->getBounds(), juce::Rectangle<int>(1, 0, 99, 50));

    struct Case
    {
        int asked;
        int shown;
    };
    // Clamps to an existing page: -1 shows page 0 here, while for the bar it means no selection.
    // 99 shows the last page.
    for (const auto& c : {Case{-1, 0}, Case{99, 2}, Case{1, 1}})
    {
        stack.setCurrentTabIndex(c.asked);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stack.pages[i]->isVisible(), i == c.shown) << c.asked << " page " << i;
    }

    const auto image = snapshotOf(stack);
    EXPECT_LE(colourDistance(image.getPixelAt(0, 25), juce::Colour(0xff646464)), 2);
    EXPECT_LE(colourDistance(image.getPixelAt(1, 25), juce::Colours::red), 2);

    // With the pages hidden the stack's own painting shows: the divider's colour also at x = 1,
    // where a page covered it before, and the darker background further right.
    for (auto* page : stack.pages)
        page->setVisible(false);
    const auto bare = snapshotOf(stack);
    EXPECT_LE(colourDistance(bare.getPixelAt(1, 25), juce::Colour(0xff646464)), 2);
    EXPECT_LE(colourDistance(bare.getPixelAt(50, 25), juce::Colour(0xff1e1e1e)), 2);
}
} // namespace
} // namespace linqora::widgets
