/*
 * Turns a click into a menu of modulation targets and the answer into a parameter write. mouseDown
 * marks the box busy and posts showDestinationMenu, which builds the menu and passes a callback
 * along with it; the callback ends in menuReturned, which clears the busy state and applies the
 * choice. Values come back through valueChanged in the derived boxes, which relabel the button
 * through showTarget. Names and item numbers come from getNamingObject, while reads and writes go
 * to data; in the performance box these are different objects.
 */
#include "models/brennic/editor/panels/DestinationBox.h"

#include "editor/components/panels/ParameterMenu.h"
#include "models/brennic/editor/panels/ControlFactories.h"
#include "models/brennic/editor/panels/DestinationCategories.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

namespace linqora::brennic
{
namespace
{
// A stored value holds the group index above its low byte: index 37 is written as 37 << 8 = 9472
// and read back as 9472 >> 8 = 37. Writes leave the low byte zero and reads drop it.
constexpr int kDestinationShift = 8;
constexpr int kFxPage = 4;
constexpr int kCvPage = 5;
constexpr int kLastCategory = kCategoryEmpty;
} // namespace

DestinationMenuBox::DestinationMenuBox(editor_core::MachineDataUpdateTimer::Provider& processor,
                                       editor_core::MachineDataObject& dataObject, const juce::Identifier& id)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &dataObject, {}), data(dataObject),
      destination(id)
{
    button.setButtonText("None");
    // A click lands on the box, which opens the menu as a combo box does.
    button.setInterceptsMouseClicks(false, false);
    addAndMakeVisible(button);
    addParameterIds({destination});
}

void DestinationMenuBox::setDestination(const juce::Identifier& id)
{
    destination = id;
    addParameterIds({destination});
    // A parameter watched before reports nothing new: show its value now.
    int value = 0;
    if (destination.isValid() && data.getValue(destination, value))
        showTarget(value >> kDestinationShift);
}

void DestinationMenuBox::resized() { button.setBounds(getLocalBounds()); }

void DestinationMenuBox::mouseDown(const juce::MouseEvent& event)
{
    juce::Desktop::getInstance().beginDragAutoRepeat(kAutoRepeatMs);
    if (! isEnabled() || event.mods.isPopupMenu() || event.eventComponent != this || menuActive)
        return;
    // Set before the post, so a second press while the menu is pending or open returns above. Only
    // menuReturned clears it.
    menuActive = true;
    button.isOpen = true;
    button.repaint();
    postPopup(*this, &DestinationMenuBox::showDestinationMenu);
}

bool DestinationMenuBox::showTarget(int groupIndex)
{
    const BrennicDataObject& names = getNamingObject();
    const juce::Identifier target = names.getIdentifierForGroupIndex(groupIndex);
    if (target.isNull())
        return false;
    button.setButtonText(names.getParameterName(target));
    return true;
}

void DestinationMenuBox::addCategorySubmenu(juce::PopupMenu& menu, const juce::String& title,
                                            const std::vector<juce::Identifier>& ids, int current) const
{
    const BrennicDataObject& names = getNamingObject();
    juce::PopupMenu submenu;
    bool anyTicked = false;
    for (const auto& id : ids)
    {
        const auto info = names.getParameterInfo(id);
        // An identifier the object lacks could only answer "nothing chosen"
        // (id 0), which a menu item may not carry: it is left out.
        if (! info)
            continue;
        const bool ticked = info->destinationNumber == current;
        anyTicked = anyTicked || ticked;
        // Item ids are the group index plus one because a popup menu answers 0 when dismissed:
        // index 0 becomes item 1, and menuReturned subtracts the one again.
        submenu.addItem(info->destinationNumber + 1, names.getParameterName(id), true, ticked);
    }
    // Counted before the call, since the submenu is moved from in the same argument list and
    // arguments have no fixed order. A submenu without items leaves its title disabled, and a
    // ticked item also ticks the title.
    const bool hasItems = submenu.getNumItems() > 0;
    menu.addSubMenu(title, std::move(submenu), hasItems, juce::Image(), anyTicked);
}

void DestinationMenuBox::showDestinationMenu()
{
    const BrennicDataObject& names = getNamingObject();
    int none = -1;
    const auto noneIds = getDestinationCategoryList(kCategoryEmpty, page);
    if (! noneIds.empty())
        if (const auto info = names.getParameterInfo(noneIds.front()))
            none = info->destinationNumber;
    int value = 0;
    const int current = destination.isValid() && data.getValue(destination, value) ? value >> kDestinationShift : 0;

    juce::PopupMenu menu;
    menu.addItem(none + 1, "None", true, none == current);
    const int mask = getSourceCategoryMask(sourceType);
    // Doubling the flag tests one category bit per pass, so submenus appear in ascending bit
    // order. The empty category is skipped because the None item already stands for it.
    for (int flag = 1; flag <= kLastCategory; flag <<= 1)
    {
        if ((mask & flag) == 0 || flag == kCategoryEmpty)
            continue;
        if (flag == kCategoryCv)
        {
            // One submenu per output replaces the table's combined CV list; the page plays no part
            // here.
            for (int output = 0; output < kCvOutputs; ++output)
                addCategorySubmenu(menu, getCvOutputTitle(output), getCvOutputList(output), current);
            continue;
        }
        addCategorySubmenu(menu, getDestinationCategoryName(flag), getDestinationCategoryList(flag, page), current);
    }

    const auto options = juce::PopupMenu::Options()
                             .withTargetScreenArea(button.getScreenBounds())
                             .withMinimumWidth(button.getWidth())
                             .withItemThatMustBeVisible(current + 1)
                             .withStandardItemHeight(button.getHeight())
                             .withMaximumNumColumns(1)
                             .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards);
    // The box may be deleted while the menu is open, so the callback holds a SafePointer and does
    // nothing once it is null. It carries none along so that the answer is compared with the id
    // this menu was built with.
    editor_components::getMenuRunner().showPlaced(
        std::move(menu), options, [safe = juce::Component::SafePointer<DestinationMenuBox>(this), none](int result) {
            if (DestinationMenuBox* box = safe.getComponent())
                box->menuReturned(result, none);
        });
}

void DestinationMenuBox::menuReturned(int result, int none)
{
    if (menuActive)
    {
        menuActive = false;
        if (button.isOpen)
        {
            button.isOpen = false;
            button.repaint();
        }
        juce::PopupMenu::dismissAllActiveMenus();
    }
    menuClosed();
    if (result == 0)
        return;
    if (result == none + 1)
    {
        if (destination.isValid())
            data.setValueFromGui(destination, none << kDestinationShift);
        return;
    }
    targetChosen(result - 1);
    // For result 38 the index is 37: showTarget must find it in the naming object before 9472 is
    // stored, so an index that object lacks changes neither label nor parameter.
    if (showTarget(result - 1) && destination.isValid())
        data.setValueFromGui(destination, (result - 1) << kDestinationShift);
}

DestinationBox::DestinationBox(editor_core::MachineDataUpdateTimer::Provider& processor, BrennicDataObject& dataObject,
                               const juce::Identifier& destination)
    : DestinationMenuBox(processor, dataObject, destination), object(dataObject)
{
}

void DestinationBox::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Earlier destinations stay watched; only the current one names.
    if (id == getDestination())
        showTarget(value >> kDestinationShift);
}

PerformanceDestinationBox::PerformanceDestinationBox(editor_core::MachineDataUpdateTimer::Provider& processor,
                                                     Brennic::Kit& kitObject)
    : DestinationMenuBox(processor, kitObject, Sound_Lfo1Dest1), kit(kitObject)
{
    setSourceType(4);
}

BrennicDataObject& PerformanceDestinationBox::getTargetObject() const
{
    if (getPage() == kFxPage)
        return kit.getFx();
    if (getPage() == kCvPage)
        return kit.getCv();
    return kit.getSound(getPage());
}

void PerformanceDestinationBox::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != getDestination())
        return;
    chosenGroupIndex = value >> kDestinationShift;
    updateButtonText();
}

// setPage only stores the number, so this must be called after a page change for the label to
// follow; the remembered index is then looked up in the new page's object.
void PerformanceDestinationBox::updateButtonText() { showTarget(chosenGroupIndex); }
} // namespace linqora::brennic
