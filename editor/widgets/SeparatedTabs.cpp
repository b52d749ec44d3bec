/*
 * Implements a bar of tab buttons and a separate stack of pages, joined only by whoever listens to
 * the bar. A click arrives through the listener registered when the button was added, updates
 * currentIndex and ends in a change message; the receiver then passes the index on to the page
 * stack. Selecting a tab from code changes the buttons silently.
 */
#include "editor/widgets/SeparatedTabs.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include <cmath>

namespace linqora::widgets
{
void SeparatedTabButtonBar::addTabButton(juce::Button* button)
{
    tabButtons.add(button);
    addAndMakeVisible(button);
    button->addListener(this);
}

void SeparatedTabButtonBar::setCurrentTabIndex(int index)
{
    // With no buttons the upper limit is -1 as well, so any index becomes -1 and the array is not
    // touched.
    index = juce::jlimit(-1, tabButtons.size() - 1, index);
    currentIndex = index;
    if (index >= 0)
    {
        // The radio group turns the others off.
        tabButtons[index]->setToggleState(true, juce::dontSendNotification);
        return;
    }
    // For -1 no button is turned on, so the radio group has nothing to react to and each button is
    // cleared here.
    for (auto* button : tabButtons)
        button->setToggleState(false, juce::dontSendNotification);
}

void SeparatedTabButtonBar::buttonClicked(juce::Button* button)
{
    if (button->getToggleState())
    {
        const int k = tabButtons.indexOf(button);
        if (k < 0)
            currentIndex = -1;
        else if (k != currentIndex)
            currentIndex = k;
        else if (allowDeselect)
        {
            // The radio group keeps a clicked tab on; a second click clears it.
            button->setToggleState(false, juce::dontSendNotification);
            currentIndex = -1;
        }
    }
    else
        currentIndex = -1;
    // Sent last, because listeners read currentIndex. It goes out for each click, even one that
    // leaves the index as it was.
    sendChangeMessage({});
}

void SeparatedTabButtonBar::resized()
{
    if (tabButtons.isEmpty())
        return;
    const auto points = fontPointHeightOf(*this);
    const juce::Font font = juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(points);
    int x = 0;
    int remaining = getWidth();
    for (auto* button : tabButtons)
    {
        // Tabs are served from the left. In a bar 100 px wide, two tabs with 41 px of text want 65
        // px each: the first gets 65, the second the remaining 35, and a third would get 0.
        const int wanted = (int) std::ceil(font.getStringWidthFloat(button->getButtonText())) + 24;
        const int w = juce::jmax(0, juce::jmin(remaining, wanted));
        button->setBounds(x, 0, w, getHeight());
        x += w;
        remaining -= w;
    }
}

void SeparatedTabbedComponent::addPage(juce::Component* page)
{
    pages.add(page);
    addChildComponent(page);
    // The same area that resized gives, so a page added after the layout is placed at once.
    page->setBounds(getWidth() >= 2 ? juce::Rectangle<int>(1, 0, getWidth() - 1, getHeight())
                                    : juce::Rectangle<int>(1, 0, 0, getHeight()));
}

void SeparatedTabbedComponent::setCurrentTabIndex(int index)
{
    if (! pages.isEmpty())
    {
        for (auto* page : pages)
            page->setVisible(false);
        // A negative index shows the first page, since the lower limit is 0.
        auto* page = pages[juce::jlimit(0, pages.size() - 1, index)];
        page->setVisible(true);
        page->toFront(false);
    }
    repaint();
}

void SeparatedTabbedComponent::paint(juce::Graphics& g)
{
    g.fillAll(findColour(separatedTabsBackgroundColourId));
    g.setColour(findColour(separatedTabsDividerColourId));
    g.fillRect(0, 0, 2, getHeight());
}

void SeparatedTabbedComponent::resized()
{
    const int w = getWidth();
    const juce::Rectangle<int> area(1, 0, w >= 2 ? w - 1 : 0, getHeight());
    for (auto* page : pages)
        page->setBounds(area);
}
} // namespace linqora::widgets
