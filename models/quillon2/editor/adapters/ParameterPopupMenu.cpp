/*
 * Builds a parameter's right-click menu and carries out the answer. A right press, on the menu
 * component itself or on a control watched by the adapter, leads to showAndHandle, which rebuilds
 * the items, hands them to the shared runner and later passes the chosen id to handleMenuResult.
 * Items and `destinations` are rebuilt together, because a slot item's id is its position in that
 * list plus one.
 */
#include "models/quillon2/editor/adapters/ParameterPopupMenu.h"

#include "editor/components/panels/ParameterMenu.h"

#include <utility>

namespace linqora::quillon2
{
ParameterPopupMenu::ParameterPopupMenu(editor_components::GuiParameterIfc& owner) : parameter(&owner) {}

void ParameterPopupMenu::showMenu()
{
    menu.clear();
    menu.addItem(kHeaderItem, juce::String(parameter->getName().value_or(std::string{})), false, false);
    menu.addSeparator();
    menu.addItem(kResetItem, juce::translate("Reset to default value"), true, false);
    const auto sources = parameter->getModulationSlotGroups();
    if (! sources.empty())
        menu.addSeparator();
    destinations.clear();
    // With sources of 3 and 2 slots, the first submenu gets ids 1 to 3 and the second starts at 4.
    for (const auto& source : sources)
    {
        juce::StringArray targets;
        for (const auto& [slot, target] : source.slots)
            targets.add(juce::String(target));
        // Each source numbers its slots from 1; the ids run on across sources.
        const int firstItemId = static_cast<int>(destinations.size()) + 1;
        // Appended only after firstItemId was taken from the size, and in the order of the
        // targets, so ids and slots match.
        for (const auto& slot : source.slots)
            destinations.push_back(slot.first);
        menu.addSubMenu(juce::String(source.sourceName),
                        editor_components::makeDestinationItemTexts(firstItemId, targets), true);
    }
}

void ParameterPopupMenu::handleMenuResult(int itemId)
{
    if (itemId == kResetItem)
    {
        if (const auto value = parameter->getDefaultValue())
            parameter->setValue(*value, nullptr);
        return;
    }
    if (itemId >= 1 && itemId <= static_cast<int>(destinations.size()))
        parameter->assignToModulationSlot(destinations[static_cast<size_t>(itemId - 1)]);
}

void ParameterPopupMenu::showAndHandle(std::function<void(int)> done)
{
    showMenu();
    // The answer arrives after this call has returned, when the component may be gone, so the
    // callback holds a guard and not `this`.
    SafePointer<ParameterPopupMenu> guard(this);
    editor_components::getMenuRunner().show(menu, [guard, done = std::move(done)](int itemId) {
        if (guard == nullptr)
            return;
        guard->handleMenuResult(itemId);
        if (done)
            done(itemId);
    });
}

void ParameterPopupMenu::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        showAndHandle();
}

ParameterPopupMenuAdapter::ParameterPopupMenuAdapter(juce::Component& control,
                                                     editor_components::GuiParameterIfc& parameter)
    : target(&control), popupMenu(parameter)
{
    control.addMouseListener(this, true);
}

ParameterPopupMenuAdapter::~ParameterPopupMenuAdapter()
{
    // The control may have been destroyed first; the safe pointer is then null.
    if (target != nullptr)
        target->removeMouseListener(this);
}

void ParameterPopupMenuAdapter::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown() || target == nullptr)
        return;
    // Compared in screen coordinates, since an event from a child has its position relative to
    // that child.
    if (! target->getScreenBounds().contains(event.getScreenPosition()))
        return;
    popupMenu.showAndHandle();
}
} // namespace linqora::quillon2
