#pragma once

// A machine panel whose one selector column is a button row: a click's change
// message sends the selected index x 256, the unit's value selects
// value / 256 (clamped to the buttons) without sending, and a right-click on
// the row opens its parameter's menu. The selector fills its column's width
// at a height the panel gives.

#include "foundation/SafeChangeBroadcaster.h"
#include "models/pembrak/editor/machines/ButtonRowSelector.h"
#include "models/pembrak/editor/machines/MachinePanel.h"

namespace linqora::pembrak
{
class SelectorPanel : public MachinePanel, public foundation::SafeChangeListener
{
public:
    ~SelectorPanel() override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    ButtonRowSelector selector;

protected:
    // The column's row names the parameter and the tooltip; the selector's
    // box is (x, y0 + top, w, height) in that column.
    SelectorPanel(WembelAudioProcessor& processor, Wembel::trackID_enum track, PanelTable table, size_t column,
                  std::vector<std::unique_ptr<juce::Button>> buttons, int top, int height);

    // A panel whose selector does not fill its column overrides placeCustom.
    void placeCustom(size_t column, juce::Rectangle<int> box) override;
    void refreshCustom(const juce::Identifier& id, int value) override;
    std::vector<juce::Component*> customComponents(size_t column) override;

    const size_t selectorColumn;

private:
    int top;
    int height;
};
} // namespace linqora::pembrak
