/*
 * Links a row of radio buttons to the parameter of one table column. A parameter value is the
 * button index times 256, in both directions: a click sends it, and a refresh divides it back to
 * select the button. The other columns stay with the base panel.
 */
#include "models/pembrak/editor/machines/SelectorPanel.h"

#include <utility>

namespace linqora::pembrak
{
SelectorPanel::SelectorPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track, PanelTable panelTable,
                             size_t column, std::vector<std::unique_ptr<juce::Button>> buttons, int selectorTop,
                             int selectorHeight)
    : MachinePanel(owner, track, std::move(panelTable)), selector(std::move(buttons)), selectorColumn(column),
      top(selectorTop), height(selectorHeight)
{
    addAndShow(selector);
    selector.addChangeListener(this);
    selector.setTooltip(juce::translate(getTable().columns[selectorColumn].tooltip));
    finishConstruction();
}

// Stops updates while selector still exists, since refreshCustom uses it.
SelectorPanel::~SelectorPanel() { stopUpdates(); }

void SelectorPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // A negative index means no button is selected, and nothing is sent. The third button, index
    // 2, sends 512.
    if (source == &selector && selector.getSelectedIndex() >= 0)
        send(*getTable().columns[selectorColumn].id, selector.getSelectedIndex() * 256);
}

void SelectorPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    if (column == selectorColumn)
        selector.setBounds(box.getX(), box.getY() + top, box.getWidth(), height);
}

void SelectorPanel::refreshCustom(const juce::Identifier& id, int value)
{
    // Integer division drops the low part, so 512 and 600 both select index 2.
    if (id == *getTable().columns[selectorColumn].id)
        selector.selectRadioButton(value / 256);
}

std::vector<juce::Component*> SelectorPanel::customComponents(size_t column)
{
    if (column == selectorColumn)
        return {&selector};
    return {};
}
} // namespace linqora::pembrak
