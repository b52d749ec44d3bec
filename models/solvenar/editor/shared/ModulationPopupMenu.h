#pragma once

// The right-click menu of the preset panels' controls: a title with the
// parameter's name, "Reset to default value", then, per group of destination
// slots that may target the parameter, a sub-menu of those slots, each with
// the name of what it targets now. Choosing a slot makes the parameter its
// target; reset writes the parameter's default.
//
// The menu opens through the process's menu runner and acts in its answer,
// which is dropped once the menu has gone. Message thread only.

#include "models/solvenar/editor/shared/SolvenarEditorModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <utility>
#include <vector>

namespace linqora::solvenar
{
class ModulationPopupMenu : public juce::Component
{
public:
    static constexpr int kResetItem = 1;
    static constexpr int kTitleItem = 99998;

    ModulationPopupMenu(SolvenarDataObject& data, const SolvenarEditorModel& model);

    // Builds the parameter's menu and shows it; an empty identifier opens none.
    void showForParameter(const juce::Identifier& parameter);
    // Acts on an item of the menu built last (0: nothing).
    void handleChoice(const juce::Identifier& parameter, int itemId);

    void buildMenu(const juce::Identifier& parameter);
    std::vector<juce::Identifier> getAssignableSlots(const juce::Identifier& parameter) const;

    const juce::PopupMenu& getMenu() const noexcept { return menu; }
    const std::map<int, juce::Identifier>& getItemTargets() const noexcept { return itemTargets; }

private:
    juce::String targetNameOf(const juce::Identifier& slot) const;

    SolvenarDataObject& data;
    const SolvenarEditorModel& model;
    juce::PopupMenu menu;
    std::map<int, juce::Identifier> itemTargets;
};

// A right press over one of the controls, in the panel's order, opens the
// menu of its parameter; any other press, or an unbound control, opens none.
void openMenuForPress(const juce::MouseEvent& e, ModulationPopupMenu& menu,
                      const std::vector<std::pair<juce::Component*, juce::Identifier>>& order);
} // namespace linqora::solvenar
