#pragma once

#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/TabButtons.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <vector>

namespace linqora::vostrel
{
// A framed panel with a heading line and one content panel it owns. It paints
// only under the family's look-and-feel.
class StaticPanel : public juce::Component
{
public:
    struct LookAndFeelMethods
    {
        virtual ~LookAndFeelMethods() = default;
        // isMouseOver: over the panel or one of its children.
        virtual void drawStaticPanel(juce::Graphics& g, StaticPanel& panel, bool isMouseOver) = 0;
    };

    StaticPanel();
    ~StaticPanel() override = default;

    // The heading's text (no notification) and the component's name.
    void setTitle(const juce::String& text);
    // Deletes the previous content.
    void setContent(std::unique_ptr<Panel> panel);
    Panel* getContent() const noexcept { return content.get(); }

    void paint(juce::Graphics& g) override;
    void resized() override;

    widgets::PanelHeadingLabel heading{{}};
    std::unique_ptr<Panel> content;
    int headingHeight = 24;
};
} // namespace linqora::vostrel

namespace linqora::widgets
{
// The tab buttons at the right end of a static tab set's heading line, in
// list order, ending 2 px before the right edge.
class StaticPanelButtons : public juce::Component,
                           public juce::Button::Listener,
                           public foundation::SafeChangeBroadcaster
{
public:
    StaticPanelButtons() = default;
    ~StaticPanelButtons() override = default;

    void addButton(const juce::String& text);
    // Turns the button of the index on and the others off and takes the index,
    // without a change message.
    void select(int index);

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    juce::OwnedArray<CustomTabButton> tabButtons;
    int selectedIndex = 0;
};
} // namespace linqora::widgets

namespace linqora::vostrel
{
// A static panel whose heading carries a small row of tabs, one per page it
// owns. It shows no page until a tab index is first set.
class StaticTabSet : public StaticPanel,
                     public foundation::SafeChangeListener,
                     public foundation::SafeChangeBroadcaster
{
public:
    StaticTabSet();
    ~StaticTabSet() override;

    void addTab(const juce::String& name, std::unique_ptr<juce::Component> page);
    // Clamped into the pages; sends a change message when the page changes.
    void setCurrentTabIndex(int index);
    // The same, the change message sent only for juce::sendNotification.
    void setCurrentTabIndex(int index, juce::NotificationType notification);
    std::optional<int> getCurrentTabIndex() const noexcept { return currentIndex; }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void resized() override;

    std::optional<int> currentIndex;
    std::vector<std::unique_ptr<juce::Component>> pages;
    widgets::StaticPanelButtons buttons;
};

// Keeps tab sets on one page: when one of them changes its page, every other
// set it tracks is moved there without a change message, so that nothing
// echoes back. It does not own the sets; its owner registers it with each.
class StaticTabSetTracker : public foundation::SafeChangeListener
{
public:
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    std::vector<StaticTabSet*> tabSets;
};
} // namespace linqora::vostrel
