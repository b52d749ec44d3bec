#pragma once

// The hi-hat lab, ride and impulse columns that the models share, on any
// model's panel base (a MachinePanel subclass; its constructor arguments
// come last and are passed on):
//
// - FrequencyKnob: a lab oscillator's frequency. Its value is the device
//   value itself, its read-out half of it as a whole number (the unit counts
//   in half hertz) and a typed figure is in those shown units.
// - hihatLabRows: the lab's six oscillator columns and its Decay Time, in
//   that order; each model adds its own level column after them.
// - RideTypePanel: the ride's type buttons "A" to "D", 64 high from 22
//   pixels below the column's top.
// - PolarityPanel: an impulse's polarity, two buttons of the icon font's
//   rising ("4") and falling ("5") impulse, 70 x 26 centred in the column 26
//   pixels below its top, wider than a narrow column; the caption above
//   carries the column's tooltip as well.
//
// Both selectors send the index x 256 on a click and show a unit's value /
// 256 clamped to their buttons (SelectorPanel).

#include "editor/components/panels/ButtonRowSelector.h"
#include "editor/components/panels/MachinePanel.h"
#include "editor/components/panels/SelectorPanel.h"
#include "editor/widgets/KnobVariants.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
class FrequencyKnob final : public widgets::UniHighResKnob
{
public:
    explicit FrequencyKnob(const juce::String& name);
    juce::String getTextFromValue(double value) override;
};

// The names a hi-hat lab machine gives its parameters, in the order a lab
// panel keeps them. A panel derives from it ahead of its panel base, so that
// they exist before its table points at them.
struct HihatLabIdentifiers
{
    HihatLabIdentifiers(juce::Identifier level, juce::Identifier decay, std::array<juce::Identifier, 6> oscillators)
        : levelId(std::move(level)), decayId(std::move(decay)), oscillatorIds(std::move(oscillators))
    {
    }

    juce::Identifier levelId;
    juce::Identifier decayId;
    std::array<juce::Identifier, 6> oscillatorIds;
};

// Columns 1 to 7 of a lab panel; the rows point into `ids`.
std::vector<ColumnRow> hihatLabRows(const HihatLabIdentifiers& ids);

std::vector<std::unique_ptr<juce::Button>> makeRideTypeButtons();
std::vector<std::unique_ptr<juce::Button>> makePolarityButtons();

template <class PanelBase>
class RideTypePanel : public SelectorPanel<PanelBase>
{
public:
    using RideTypeComponent = ButtonRowSelector;
    static constexpr int kSelectorTop = 22;
    static constexpr int kSelectorHeight = 64;

    RideTypeComponent& rideType = this->selector;

protected:
    template <class... PanelArguments>
    RideTypePanel(size_t column, PanelArguments&&... panelArguments)
        : SelectorPanel<PanelBase>(column, makeRideTypeButtons(), kSelectorTop, kSelectorHeight,
                                   std::forward<PanelArguments>(panelArguments)...)
    {
    }
};

template <class PanelBase>
class PolarityPanel : public SelectorPanel<PanelBase>
{
public:
    using PolarityComponent = ButtonRowSelector;
    static constexpr int kSelectorWidth = 70;
    static constexpr int kSelectorHeight = 26;
    static constexpr int kSelectorTop = 26;

    PolarityComponent& polarity = this->selector;

protected:
    template <class... PanelArguments>
    PolarityPanel(size_t column, PanelArguments&&... panelArguments)
        : SelectorPanel<PanelBase>(column, makePolarityButtons(), kSelectorTop, kSelectorHeight,
                                   std::forward<PanelArguments>(panelArguments)...)
    {
        if (auto* caption = this->getCaption(column))
            caption->setTooltip(juce::translate(this->getTable().columns[column].tooltip));
    }

    void placeCustom(size_t column, juce::Rectangle<int> box) override
    {
        if (column == this->selectorColumn)
            this->selector.setBounds(box.getX() + (box.getWidth() - kSelectorWidth) / 2, box.getY() + kSelectorTop,
                                     kSelectorWidth, kSelectorHeight);
    }
};
} // namespace linqora::editor_components
