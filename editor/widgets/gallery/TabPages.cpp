/*
 * Builds a page of tabbed components, bare tab bars and static panels, filled with SamplePage
 * bodies that show a caption on a plain colour. tabsPage() creates the page and passes it to two
 * helpers, which place everything at fixed coordinates. In both, tabs are added before one is
 * selected by index, since the index refers to tabs that must already exist.
 */
#include "editor/widgets/gallery/TabPages.h"
#include "editor/widgets/gallery/PageContent.h"

#include "editor/widgets/Labels.h"
#include "editor/widgets/MyTabbedComponent.h"
#include "editor/widgets/SeparatedTabs.h"
#include "editor/widgets/StaticPanel.h"
#include "editor/widgets/TabButtons.h"

namespace linqora::widgets::gallery
{
namespace
{
// A page body: a caption in the middle of a dark panel.
class SamplePage : public vostrel::Panel
{
public:
    SamplePage(const juce::String& text, juce::Colour colour) : colour(colour)
    {
        label.setText(text, juce::dontSendNotification);
        addAndMakeVisible(label);
    }
    // With a transparent colour this paints nothing, so whatever lies behind the page shows
    // through; the static panels below use it that way.
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
    void resized() override { label.setBounds(getLocalBounds().reduced(8)); }

private:
    SmallLabel label{{}};
    juce::Colour colour;
};

// A small round marker, as a tab's extra component.
class Dot : public juce::Component
{
public:
    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(0xff2dbc95));
        // The ellipse fills the bounds, so it is a circle just when they are square, as with the
        // 20 by 20 px used below.
        g.fillEllipse(getLocalBounds().toFloat());
    }
};

void addTabbedComponents(PageContent& page)
{
    page.caption({10, 34, 360, 16}, "tabbed component, tabs at top (trigger dots)");
    auto& top = page.add<MyTabbedComponent>({10, 52, 360, 130});
    int i = 0;
    for (const char* name : {"KIT", "SOUND", "FX"})
    {
        top.addTab(name, juce::Colour(0xff2b2b2b),
                   new SamplePage(juce::String("page ") + name, juce::Colour(0xff2b2b2b)));
        // The page owns the dot and the tab button receives a pointer to it. i counts along with
        // the tabs, so it is the index of the one just added.
        auto& dot = page.add<Dot>({0, 0, 20, 20});
        top.getTabbedButtonBar().getTabButton(i++)->setExtraComponent(&dot);
    }
    top.setCurrentTabIndex(1);

    page.caption({390, 34, 360, 16}, "tabs at bottom, too many: extras button");
    auto& bottom = page.add<MyTabbedComponent>({390, 52, 360, 130}, MyTabbedButtonBar::TabsAtBottom);
    for (const char* name :
         {"OSC 1", "OSC 2", "FILTER", "AMP", "LFO 1", "LFO 2", "LFO 3", "FX 1", "FX 2", "MOD", "ARP"})
        bottom.addTab(name, juce::Colour(0xff2b2b2b), new SamplePage(name, juce::Colour(0xff2b2b2b)));

    page.caption({10, 194, 360, 16}, "JUCE tabbed component in the family's look");
    auto& juceTabs = page.add<juce::TabbedComponent>({10, 212, 360, 110}, juce::TabbedButtonBar::TabsAtTop);
    // The final true makes the tabbed component delete the page when it is no longer needed, which
    // is why a plain new is enough here.
    juceTabs.addTab("ONE", juce::Colour(0xff2b2b2b), new SamplePage("page one", juce::Colour(0xff2b2b2b)), true);
    juceTabs.addTab("TWO", juce::Colour(0xff2b2b2b), new SamplePage("page two", juce::Colour(0xff2b2b2b)), true);

    page.caption({390, 194, 170, 16}, "bar at left");
    auto& left = page.add<MyTabbedButtonBar>({390, 212, 30, 110}, MyTabbedButtonBar::TabsAtLeft);
    left.addTab("EDIT", juce::Colours::transparentBlack);
    page.caption({570, 194, 170, 16}, "bar at right");
    auto& right = page.add<MyTabbedButtonBar>({570, 212, 30, 110}, MyTabbedButtonBar::TabsAtRight);
    right.addTab("EDIT", juce::Colours::transparentBlack);
}

void addStaticPanels(PageContent& page)
{
    page.caption({10, 334, 230, 16}, "static panel");
    auto& panel = page.add<vostrel::StaticPanel>({10, 352, 230, 110});
    panel.setTitle("ENVELOPE");
    panel.setContent(std::make_unique<SamplePage>("content", juce::Colours::transparentBlack));

    page.caption({260, 334, 230, 16}, "static tab set, second page");
    auto& set = page.add<vostrel::StaticTabSet>({260, 352, 230, 110});
    set.setTitle("MODULATION");
    for (const char* name : {"ENV", "LFO", "MOD"})
        set.addTab(name, std::make_unique<SamplePage>(juce::String("page ") + name, juce::Colours::transparentBlack));
    set.setCurrentTabIndex(1);

    page.caption({510, 334, 240, 16}, "separated section tabs and their pages");
    auto& bar = page.add<SeparatedTabButtonBar>({510, 352, 240, 30});
    for (const char* caption : {"Kit", "Sound", "FX"})
    {
        auto* button = new CustomSectionTabButton(caption);
        button->setName("SectionBtn");
        button->setClickingTogglesState(true);
        // Buttons with the same parent and group id exclude each other: switching one on switches
        // the others off. This works with the toggling set above, so a click selects one section.
        button->setRadioGroupId(3);
        bar.addTabButton(button);
    }
    // The buttons arrived after add() had set the bounds, so the bar is laid out again before a
    // tab is selected.
    bar.resized();
    bar.setCurrentTabIndex(1);
    auto& stack = page.add<SeparatedTabbedComponent>({510, 382, 240, 80});
    for (const char* name : {"kit page", "sound page", "fx page"})
        stack.addPage(new SamplePage(name, juce::Colour(0xff2b2b2b)));
    stack.resized();
    // The bar and this stack are separate components and this function doesn't connect them, so
    // index 1 is set on both to make "Sound" match "sound page".
    stack.setCurrentTabIndex(1);
}
} // namespace

std::unique_ptr<juce::Component> tabsPage()
{
    auto page = std::make_unique<PageContent>();
    page->add<PanelHeadingLabel>({10, 8, 300, 20}, "TABS AND PANELS");
    addTabbedComponents(*page);
    addStaticPanels(*page);
    return page;
}
} // namespace linqora::widgets::gallery
