#pragma once

// Machine panels with one selector column, on any model's panel base (a
// MachinePanel subclass that adds the model's menu; its constructor
// arguments come last and are passed on):
//
// - SelectorPanel: a button row. A click's change message sends the selected
//   index x 256, the unit's value selects value / 256 (clamped to the
//   buttons) without sending. The row fills its column's width at a height
//   the panel gives.
// - WaveformSelectorPanel: a bass drum's three-waveform selector, drawn 2
//   pixels above the grid and 70 high; it sends the index x 256 once one is
//   chosen.
//
// A right-click on the selector opens its parameter's menu.

#include "editor/components/panels/ButtonRowSelector.h"
#include "editor/components/panels/MachinePanel.h"
#include "editor/widgets/Selectors.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
template <class PanelBase>
class SelectorPanel : public PanelBase, public foundation::SafeChangeListener
{
public:
    ~SelectorPanel() override { this->stopUpdates(); }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        if (source == &selector && selector.getSelectedIndex() >= 0)
            this->send(*this->getTable().columns[selectorColumn].id, selector.getSelectedIndex() * 256);
    }

    ButtonRowSelector selector;

protected:
    // The column's row names the parameter and the tooltip; the selector's
    // box is (x, y0 + top, w, height) in that column.
    template <class... PanelArguments>
    SelectorPanel(size_t column, std::vector<std::unique_ptr<juce::Button>> buttons, int selectorTop,
                  int selectorHeight, PanelArguments&&... panelArguments)
        : PanelBase(std::forward<PanelArguments>(panelArguments)...), selector(std::move(buttons)),
          selectorColumn(column), top(selectorTop), height(selectorHeight)
    {
        this->addAndShow(selector);
        selector.addChangeListener(this);
        selector.setTooltip(juce::translate(this->getTable().columns[selectorColumn].tooltip));
        this->finishConstruction();
    }

    // A panel whose selector does not fill its column overrides placeCustom.
    void placeCustom(size_t column, juce::Rectangle<int> box) override
    {
        if (column == selectorColumn)
            selector.setBounds(box.getX(), box.getY() + top, box.getWidth(), height);
    }

    void refreshCustom(const juce::Identifier& id, int value) override
    {
        if (id == *this->getTable().columns[selectorColumn].id)
            selector.selectRadioButton(value / 256);
    }

    std::vector<juce::Component*> customComponents(size_t column) override
    {
        if (column == selectorColumn)
            return {&selector};
        return {};
    }

    const size_t selectorColumn;

private:
    int top;
    int height;
};

template <class PanelBase>
class WaveformSelectorPanel : public PanelBase, public foundation::SafeChangeListener
{
public:
    ~WaveformSelectorPanel() override { this->stopUpdates(); }

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override
    {
        if (source == &waveform && waveform.getSelectedIndex() >= 0)
            this->send(*this->getTable().columns[waveformColumn].id, waveform.getSelectedIndex() * 256);
    }

    widgets::BassDrumWaveformSelector waveform;

protected:
    // The column's row names the parameter and the tooltip. A panel with
    // more of its own calls finishConstruction itself (finish false).
    template <class... PanelArguments>
    WaveformSelectorPanel(size_t column, bool finish, PanelArguments&&... panelArguments)
        : PanelBase(std::forward<PanelArguments>(panelArguments)...), waveformColumn(column)
    {
        this->addAndShow(waveform, juce::translate(this->getTable().columns[waveformColumn].tooltip));
        waveform.addChangeListener(this);
        if (finish)
            this->finishConstruction();
    }

    void placeCustom(size_t column, juce::Rectangle<int> box) override
    {
        if (column == waveformColumn)
            waveform.setBounds(box.getX(), box.getY() - 2, box.getWidth(), 70);
    }

    void refreshCustom(const juce::Identifier& id, int value) override
    {
        if (id == *this->getTable().columns[waveformColumn].id)
            waveform.setSelectedIndex(value / 256);
    }

    std::vector<juce::Component*> customComponents(size_t column) override
    {
        if (column == waveformColumn)
            return {&waveform};
        return {};
    }

    const size_t waveformColumn;
};
} // namespace linqora::editor_components
