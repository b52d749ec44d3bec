#pragma once

// The right click of a Torvasse sound panel, which listens to its children's
// mouse presses: the first control of the panel's order that contains the
// press opens the parameter menu of that control's identifier; nothing
// opens while the identifier is still empty (before bindParameters), nor on
// another button. Message thread only.

#include "editor/components/panels/ParameterMenu.h"
#include "editor/core/MachineDataObject.h"
#include "models/torvasse/editor/common/ModulationPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::torvasse
{
// order: pairs of a control (a child of owner) and a key that idOf turns
// into the control's identifier; point in the owner's coordinates.
template <typename Owner, typename Order, typename IdOf>
void showMenuOfControlAtPoint(juce::Point<int> point, Owner& owner, const Order& order, IdOf&& idOf,
                              ModulationPopupMenu& menu, editor_core::MachineDataObject& data)
{
    for (const auto& [control, key] : order)
        if (control->getBounds().contains(point))
        {
            const juce::Identifier& id = idOf(key);
            if (id.isNull())
                return;
            menu.setParameterName(id);
            editor_components::showParameterPopupMenu(data, menu, owner);
            return;
        }
}

template <typename Owner, typename Order, typename IdOf>
void showMenuOfControlIn(const juce::MouseEvent& event, Owner& owner, const Order& order, IdOf&& idOf,
                         ModulationPopupMenu& menu, editor_core::MachineDataObject& data)
{
    if (event.mods.isRightButtonDown())
        showMenuOfControlAtPoint(event.getEventRelativeTo(&owner).getPosition(), owner, order, idOf, menu, data);
}

// A control's identifier where the order holds pointers to them.
inline const juce::Identifier& pointedIdentifier(const juce::Identifier* id) { return *id; }

// order: pairs of a control (a child of owner) and an index into ids.
template <typename Owner, typename Order, typename Ids>
void showMenuOfControlAt(const juce::MouseEvent& event, Owner& owner, const Order& order, const Ids& ids,
                         ModulationPopupMenu& menu, editor_core::MachineDataObject& data)
{
    showMenuOfControlIn(
        event, owner, order, [&](auto index) -> const juce::Identifier& { return ids[index]; }, menu, data);
}
} // namespace linqora::torvasse
