/*
 * Builds framed panels with either one content panel or a row of tabbed pages, and keeps several
 * tab sets in step. A tab click travels from the button row as a change message to its
 * StaticTabSet, which switches the page, updates the buttons and sends a change message of its
 * own; that second message is what StaticTabSetTracker reacts to. Selecting buttons and moving
 * tracked sets happen without messages, which keeps the chain from running in circles.
 */
#include "editor/widgets/StaticPanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <cmath>

namespace linqora::vostrel
{
StaticPanel::StaticPanel()
{
    setOpaque(true);
    setComponentID("StaticPanel");
    addAndMakeVisible(heading);
}

void StaticPanel::setTitle(const juce::String& text)
{
    heading.setText(text, juce::dontSendNotification);
    setName(text);
}

void StaticPanel::setContent(std::unique_ptr<Panel> panel)
{
    // The old panel leaves the child list before the assignment below destroys it. A null panel
    // just leaves the area empty.
    if (content != nullptr)
        removeChildComponent(content.get());
    content = std::move(panel);
    if (content != nullptr)
    {
        addAndMakeVisible(*content);
        // Called directly because the panel's own bounds have not changed, so JUCE would not lay
        // out the new content.
        resized();
    }
}

void StaticPanel::paint(juce::Graphics& g)
{
    if (auto* lookAndFeel = dynamic_cast<widgets::LookAndFeelVostrel*>(&getLookAndFeel()))
        lookAndFeel->drawStaticPanel(g, *this, isMouseOver(true));
}

void StaticPanel::resized()
{
    // In a panel only 15 px high, h becomes 15, the heading gets 14 px and the content a height of
    // 0 rather than a negative one.
    const int h = juce::jmin(getHeight(), headingHeight);
    heading.setBounds(0, 1, getWidth(), juce::jmax(0, h - 1));
    if (content != nullptr)
        content->setBounds(0, h, getWidth(), getHeight() - h);
}

StaticTabSet::StaticTabSet()
{
    setName("StaticTabSet");
    buttons.setSize(200, 300);
    addAndMakeVisible(buttons);
    buttons.addChangeListener(this);
    // The heading spans the same strip as the tab buttons, so it has to lie behind them for the
    // buttons to be seen and clicked.
    heading.toBack();
}

StaticTabSet::~StaticTabSet()
{
    // Runs while the button row still exists: members are destroyed after this body.
    buttons.removeChangeListener(this);
}

void StaticTabSet::addTab(const juce::String& name, std::unique_ptr<juce::Component> page)
{
    // Button and page are appended together, so one index names both.
    buttons.addButton(name);
    page->setSize(getWidth(), getHeight());
    addAndMakeVisible(*page);
    pages.push_back(std::move(page));
    // Only the current page shows, so a page added later stays hidden.
    resized();
}

void StaticTabSet::setCurrentTabIndex(int index)
{
    setCurrentTabIndex(index, juce::sendNotification);
}

void StaticTabSet::setCurrentTabIndex(int index, juce::NotificationType notification)
{
    // Without pages the upper limit below would be -1, under the lower limit of 0.
    if (pages.empty())
        return;
    index = juce::jlimit(0, (int) pages.size() - 1, index);
    // Until the first selection currentIndex is empty, so setting index 0 then still counts as a
    // change and shows the first page.
    if (currentIndex.has_value() && *currentIndex == index)
        return;
    // Must be stored before resized(), which reads it to decide which page is visible.
    currentIndex = index;
    resized();
    // Keeps the buttons' own index in step, so that a later click on the
    // button that was current before still counts as a change.
    buttons.select(index);
    // Sent after the page and the buttons are in step, so a listener finds the new state.
    if (notification == juce::sendNotification)
        sendChangeMessage({});
}

void StaticTabSet::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &buttons)
        setCurrentTabIndex(buttons.selectedIndex);
}

void StaticTabSetTracker::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // Messages from broadcasters other than a tab set give null here and are ignored, as is a set
    // without a current page.
    const auto* changed = dynamic_cast<StaticTabSet*>(source);
    if (changed == nullptr || ! changed->getCurrentTabIndex().has_value())
        return;
    const int page = *changed->getCurrentTabIndex();
    // A set that shows no page yet differs from any index and is moved too. One with fewer pages
    // clamps: index 3 in a set of two pages shows the page at index 1.
    for (auto* set : tabSets)
        if (set != changed && set->getCurrentTabIndex() != page)
            set->setCurrentTabIndex(page, juce::dontSendNotification);
}

void StaticTabSet::resized()
{
    const int h = juce::jmin(getHeight(), headingHeight);
    buttons.setBounds(0, 4, getWidth(), juce::jmax(0, h - 4));
    heading.setBounds(0, 1, getWidth(), juce::jmax(0, h - 1));
    for (auto& page : pages)
    {
        // Hidden pages get their bounds as well; all are hidden first, so at most one is visible
        // afterwards.
        page->setBounds(0, h, getWidth(), getHeight() - h);
        page->setVisible(false);
    }
    if (currentIndex.has_value() && *currentIndex >= 0 && *currentIndex < (int) pages.size())
        pages[(size_t) *currentIndex]->setVisible(true);
}
} // namespace linqora::vostrel

namespace linqora::widgets
{
void StaticPanelButtons::addButton(const juce::String& text)
{
    auto* button = tabButtons.add(new CustomTabButton(text));
    button->setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight
                              | juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    button->setClickingTogglesState(true);
    // JUCE applies a radio group among the children of one parent, so several button rows can use
    // the same id without affecting each other.
    button->setRadioGroupId(1);
    button->setComponentID("tabbtn");
    addAndMakeVisible(button);
    button->addListener(this);
    resized();
}

void StaticPanelButtons::select(int index)
{
    selectedIndex = index;
    // An index outside the list turns all the buttons off.
    for (int i = 0; i < tabButtons.size(); ++i)
        tabButtons[i]->setToggleState(i == index, juce::dontSendNotification);
}

void StaticPanelButtons::buttonClicked(juce::Button* button)
{
    // Anything that is not a button of this row gives -1 and is ignored. A click on the selected
    // tab sends nothing either.
    const int index = tabButtons.indexOf(dynamic_cast<CustomTabButton*>(button));
    if (index < 0 || index == selectedIndex)
        return;
    // Stored before the message goes out, because the tab set reads selectedIndex when it receives
    // it.
    selectedIndex = index;
    sendChangeMessage({});
}

void StaticPanelButtons::resized()
{
    if (tabButtons.isEmpty())
        return;
    const auto points = fontPointHeightOf(*this);
    const juce::Font font = juce::Font("Grotesk Text 75", 10.0f, juce::Font::plain).withPointHeight(points);
    // Placed from right to left. In a row 202 px wide, with tabs needing 30 and 40 px, x starts at
    // 200, the last tab lies at 160 and the first at 130. When room runs out, the leftmost tabs
    // shrink, down to 0.
    int x = juce::jmax(0, getWidth() - 2);
    for (int i = tabButtons.size() - 1; i >= 0; --i)
    {
        auto* button = tabButtons[i];
        const int w = juce::jmin(x, (int) std::ceil(font.getStringWidthFloat(button->getButtonText())) + 12);
        x -= w;
        button->setBounds(x, 0, w, getHeight());
    }
}
} // namespace linqora::widgets
