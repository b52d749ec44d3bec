#pragma once

// What every model's right-click parameter menu is made of: the runner that
// shows a menu, the items of a modulation source's destination slots, and the
// owner's half of a right click (show the menu of a parameter the data object
// knows; write its default when "Reset to default value" comes back).
//
// Menus open asynchronously through one process-wide runner; a test puts in
// its own, which keeps the menu and answers an item. The owner acts in the
// runner's callback, which it guards against its own destruction. Message
// thread only.

#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
// Shows a pop-up menu and reports the chosen item id (0 when dismissed).
class MenuRunner
{
public:
    virtual ~MenuRunner() = default;
    virtual void show(juce::PopupMenu menu, std::function<void(int)> done) = 0;
    // With the placement a menu asks for (its target, its width); a runner
    // that places nothing shows it as above.
    virtual void showPlaced(juce::PopupMenu menu, const juce::PopupMenu::Options& /*options*/,
                            std::function<void(int)> done)
    {
        show(std::move(menu), std::move(done));
    }
};

// The runner in force: a test's while one is installed, else JUCE's
// asynchronous pop-up.
MenuRunner& getMenuRunner();

// Puts a runner in force for its lifetime (not owned).
class ScopedMenuRunner
{
public:
    explicit ScopedMenuRunner(MenuRunner& runner);
    ~ScopedMenuRunner();
    ScopedMenuRunner(const ScopedMenuRunner&) = delete;
    ScopedMenuRunner& operator=(const ScopedMenuRunner&) = delete;

private:
    MenuRunner* const previous;
};

// The parameter of the first control, in the panel's order, that is visible
// and whose screen bounds hold the event's position; none when the press is
// outside every visible control. A panel's right click picks its parameter so.
juce::Identifier findControlUnder(const juce::MouseEvent& e,
                                  const std::vector<std::pair<juce::Component*, juce::Identifier>>& order);

// A control's double-click (and Alt-click) value from its parameter's stored
// default, in the control's own units; a parameter without a default (or not
// yet bound) leaves the control as it is.
template <typename ToControl>
void setDoubleClickDefault(const editor_core::MachineDataObject& data, juce::Slider& control,
                           const juce::Identifier& id, ToControl&& toControl)
{
    if (int stored = 0; ! id.isNull() && data.getDefaultValue(id, stored))
        control.setDoubleClickReturnValue(true, toControl(stored), juce::ModifierKeys::altModifier);
}

// One item per name: item k has id firstItemId + k and the text
// "Destination <k + 1> (<name k>)"; no names, no items.
juce::PopupMenu makeDestinationItemTexts(int firstItemId, const juce::StringArray& names);

namespace detail
{
// A menu keeps its parameter as text or as an identifier.
inline juce::String parameterText(const juce::String& name) { return name; }
inline juce::String parameterText(const juce::Identifier& id) { return id.toString(); }
} // namespace detail

// The owner's right click. The menu gives its parameter (getParameterName),
// its reset item (Menu::kResetItem) and shows itself through the runner
// (showAndHandle, answering the chosen id once it has acted on it). The menu
// opens only for a parameter the data object registers; "Reset to default
// value" writes the parameter's default through the owner's data object. The
// owner (a component and data-object listener) guards the answer: nothing
// happens after it has gone.
template <typename Menu, typename Owner>
void showParameterPopupMenu(editor_core::MachineDataObject& data, Menu& menu, Owner& owner)
{
    const juce::String name = detail::parameterText(menu.getParameterName());
    if (name.isEmpty())
        return;
    const juce::Identifier id(name);
    if (! data.getParameterInfo(id))
        return;
    juce::Component::SafePointer<juce::Component> guard(&owner);
    menu.showAndHandle([guard, &data, &owner, id](int itemId) {
        if (guard == nullptr || itemId != Menu::kResetItem)
            return;
        int value = 0;
        if (data.getDefaultValue(id, value) && owner.getDataObject() != nullptr)
            owner.getDataObject()->setValueFromGui(id, value);
    });
}
} // namespace linqora::editor_components
