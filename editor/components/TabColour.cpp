/*
 * Looks up one colour by a dynamic cast of the look-and-feel; the page fill and the tab
 * recolouring both go through that lookup, so they agree and do nothing when the cast fails.
 */
#include "editor/components/TabColour.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::editor_components
{
namespace
{
constexpr int kTabColourId = 0x2000100;
} // namespace

std::optional<juce::Colour> familyTabColour(juce::LookAndFeel& look)
{
    if (auto* vostrel = dynamic_cast<widgets::LookAndFeelVostrel*>(&look))
        return vostrel->findColour(kTabColourId);
    return std::nullopt;
}

void fillWithFamilyTabColour(juce::Component& page, juce::Graphics& g)
{
    if (const auto colour = familyTabColour(page.getLookAndFeel()))
        g.fillAll(*colour);
}

void reapplyTabColour(widgets::MyTabbedComponent& tabs, juce::LookAndFeel& look)
{
    const auto colour = familyTabColour(look);
    if (! colour.has_value())
        return;
    auto& bar = tabs.getTabbedButtonBar();
    for (int i = 0; i < bar.getNumTabs(); ++i)
        if (bar.getTabBackgroundColour(i) != *colour)
            bar.setTabBackgroundColour(i, *colour);
    bar.repaint();
    // A negative index means no tab is current, and then only the bar is repainted.
    if (tabs.getCurrentTabIndex() >= 0)
        tabs.repaint();
}
} // namespace linqora::editor_components
