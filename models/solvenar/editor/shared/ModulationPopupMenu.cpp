/*
 * Carries a right press on a control to a menu and then to a write in the data object.
 * openMenuForPress finds the control's parameter, buildMenu fills the menu and a map from item id
 * to slot, and handleChoice reads that map once the menu answers. Menu and map are members that
 * describe the last build, so an id means nothing against an earlier one. In a slot's value the
 * target's device number sits above the low byte: targetNameOf shifts it down, handleChoice shifts
 * it up.
 */
#include "models/solvenar/editor/shared/ModulationPopupMenu.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/panels/ParameterMenu.h"

namespace linqora::solvenar
{
namespace
{
// A slot's value keeps its target's device number in the high byte.
constexpr int kTargetShift = 8;
} // namespace

// Item ids are the device numbers themselves, so the menu's result is the chosen target. They must
// not be 0, which JUCE returns for a dismissed menu.
void addGroupSubMenu(const SolvenarDataObject& data, juce::PopupMenu& menu, const juce::String& group,
                     const juce::Array<juce::Identifier>& parameters, int currentTarget)
{
    juce::PopupMenu subMenu;
    bool holdsTarget = false;
    for (const auto& parameter : parameters)
    {
        const int number = data.deviceNumberOf(parameter);
        const bool ticked = number == currentTarget;
        holdsTarget = holdsTarget || ticked;
        subMenu.addItem(number, data.getParameterName(parameter), true, ticked);
    }
    // The entry for the sub-menu is ticked too, so the current target's group can be found without
    // opening it.
    menu.addSubMenu(group, subMenu, true, nullptr, holdsTarget);
}

void appendFollowerAndControlSlots(const SolvenarEditorModel& model, const SolvenarDataObject& data,
                                   const juce::Identifier& parameter, int envelopeSource, int controlInputSource,
                                   std::vector<juce::Identifier>& slots)
{
    // The two tests are independent: a parameter that both sources can target gains six slots, and
    // one that neither can leaves the list as it came.
    if (model.isTargetOf(data, envelopeSource, parameter))
        slots.insert(slots.end(), {Preset_EnvDest1, Preset_EnvDest2});
    if (model.isTargetOf(data, controlInputSource, parameter))
        slots.insert(slots.end(), {Preset_ControlVoltageDestA, Preset_ControlVoltageDestB, Preset_ExpressionDestA,
                                   Preset_ExpressionDestB});
}

ModulationPopupMenu::ModulationPopupMenu(SolvenarDataObject& dataObject, const SolvenarEditorModel& editorModel)
    : data(dataObject), model(editorModel)
{
}

std::vector<juce::Identifier> ModulationPopupMenu::getAssignableSlots(const juce::Identifier& parameter) const
{
    return model.getAssignableSlots(data, parameter);
}

juce::String ModulationPopupMenu::targetNameOf(const juce::Identifier& slot) const
{
    int value = 0;
    if (! data.getValue(slot, value))
        return {};
    // The shift drops the low byte, so 0x0503 gives device number 5.
    const auto target = data.getIdentifierForDeviceNumber(value >> kTargetShift);
    return target.isValid() ? data.getParameterName(target) : juce::String();
}

void ModulationPopupMenu::buildMenu(const juce::Identifier& parameter)
{
    itemTargets.clear();
    int nextId = kResetItem + 1;
    // Keyed by group name, so the sub-menus come out in name order, while slots inside one keep
    // the model's order.
    std::map<juce::String, juce::PopupMenu> groups;
    for (const auto& slot : getAssignableSlots(parameter))
    {
        const auto text = data.getParameterName(slot) + " (" + targetNameOf(slot) + ")";
        groups[data.getGroupName(slot)].addItem(nextId, text, true, false);
        // Ids run on across groups, the first slot getting 2, so one flat map serves the sub-menus
        // together.
        itemTargets[nextId++] = slot;
    }

    menu.clear();
    menu.addItem(kTitleItem, data.getParameterName(parameter), false, false);
    menu.addSeparator();
    menu.addItem(kResetItem, "Reset to default value", true, false);
    menu.addSeparator();
    for (auto& [group, subMenu] : groups)
        menu.addSubMenu(group, subMenu);
}

void ModulationPopupMenu::showForParameter(const juce::Identifier& parameter)
{
    if (parameter.isNull())
        return;
    buildMenu(parameter);
    // The answer can come after this component is deleted, hence the guarded pointer and the
    // parameter captured by value.
    juce::Component::SafePointer<ModulationPopupMenu> guard(this);
    editor_components::getMenuRunner().show(menu, [guard, parameter](int itemId) {
        if (guard != nullptr)
            guard->handleChoice(parameter, itemId);
    });
}

void ModulationPopupMenu::handleChoice(const juce::Identifier& parameter, int itemId)
{
    if (itemId == 0)
        return;
    if (itemId == kResetItem)
    {
        if (int value = 0; data.getDefaultValue(parameter, value))
            data.setValueFromGui(parameter, value);
        return;
    }
    const auto slot = itemTargets.find(itemId);
    // A negative number cannot be encoded and writes nothing, nor does an id missing from the map.
    // Number 5 is stored as 1280, with the low byte zero.
    const int number = data.deviceNumberOf(parameter);
    if (slot != itemTargets.end() && number >= 0)
        data.setValueFromGui(slot->second, number << kTargetShift);
}

void openMenuForPress(const juce::MouseEvent& e, ModulationPopupMenu& menu,
                      const std::vector<std::pair<juce::Component*, juce::Identifier>>& order)
{
    if (! e.mods.isRightButtonDown())
        return;
    // Screen coordinates let controls with different parents be tested against one point.
    const auto at = e.getScreenPosition();
    for (const auto& [control, id] : order)
        if (control->getScreenBounds().contains(at))
        {
            // The first control under the point ends the search even when unbound, so it hides
            // later ones that overlap it.
            if (id.isValid())
                menu.showForParameter(id);
            return;
        }
}
} // namespace linqora::solvenar
