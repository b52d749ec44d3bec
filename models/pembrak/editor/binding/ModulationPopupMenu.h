#pragma once

// The right-click menu of a modulatable control: the parameter's name, "Reset
// to default value", and one sub-menu per modulation source of the track whose
// items point a destination slot of that source at the parameter.
//
// Menus open asynchronously through one process-wide runner (tests put in
// their own, which records the menu and answers an item); the owner acts in
// the runner's callback, which it guards against its own destruction.
// Message thread only.

#include "editor/core/MachineDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace linqora::pembrak
{
class WembelAudioProcessor;
namespace Wembel
{
class Kit;
}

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

private:
    MenuRunner* const previous;
};

class ModulationPopupMenu : public juce::MouseListener
{
public:
    static constexpr int kHeaderItem = 99998;
    static constexpr int kResetItem = 99999;
    static constexpr int kFxTrack = 12;

    ModulationPopupMenu(WembelAudioProcessor& processor, int track, bool offerLfo1 = true, bool offerLfo2 = true);

    void setParameterName(const juce::String& name) { parameterName = name; }
    const juce::String& getParameterName() const noexcept { return parameterName; }

    // The FX track for 12, else the track's sound (clamped to the sounds).
    editor_core::MachineDataObject& getDataObject() const;

    // Rebuilds the items; shows nothing.
    void showMenu();
    const juce::PopupMenu& getMenu() const noexcept { return menu; }

    // The display name of what the slot targets now; empty for none.
    juce::String getDestinationName(const juce::Identifier& slot) const;
    static juce::PopupMenu makeDestinationItemTexts(int firstItemId, const juce::StringArray& names);

    // Points the chosen slot at the parameter; other ids do nothing.
    void handleMenuResult(int itemId);

    // Rebuilds the menu and shows it through the runner; once chosen, the
    // slot is written and `done` hears the id (not after the menu has gone).
    void showAndHandle(std::function<void(int)> done = {});

private:
    Wembel::Kit* const kit;
    const int track;
    const bool offerLfo1;
    const bool offerLfo2;
    juce::String parameterName;
    juce::PopupMenu menu;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

// What a panel shows of a parameter's live modulation: the range (low,
// max(low, high)) of the unit's modulation slot for it on the track, (0, 0)
// for a parameter no slot modulates; none for a parameter without a number
// (nothing to show). Marks the slot shown.
std::optional<std::pair<float, float>> getModulationDisplay(WembelAudioProcessor& processor, int track,
                                                            const editor_core::MachineDataObject& data,
                                                            const juce::Identifier& id);

// The owner's right-click: shows the menu of a parameter the data object
// registers, and writes the parameter's default when "Reset to default value"
// is chosen. The owner (a component and data-object listener) guards the
// answer: nothing happens after it has gone.
template <typename Owner>
void showParameterPopupMenu(editor_core::MachineDataObject& data, ModulationPopupMenu& menu, Owner& owner)
{
    const juce::Identifier id(menu.getParameterName().isEmpty() ? juce::String("-") : menu.getParameterName());
    if (menu.getParameterName().isEmpty() || ! data.getParameterInfo(id))
        return;
    juce::Component::SafePointer<juce::Component> guard(&owner);
    menu.showAndHandle([guard, &data, &owner, id](int itemId) {
        if (guard == nullptr || itemId != ModulationPopupMenu::kResetItem)
            return;
        int value = 0;
        if (data.getDefaultValue(id, value) && owner.getDataObject() != nullptr)
            owner.getDataObject()->setValueFromGui(id, value);
    });
}
} // namespace linqora::pembrak
