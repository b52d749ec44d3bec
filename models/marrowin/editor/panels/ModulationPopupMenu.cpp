/*
 * Offers a parameter's context menu, where the LFO and controller slots of a sound can be pointed
 * at that parameter. showAndHandle fills the menu from the current data and opens it; the chosen
 * item id is then split into a source (tens) and a slot (units), which select the destination
 * identifier to write. The same accessors that name the slots in the submenus also resolve the
 * choice, so what is shown and what is written stay matched. When no sound is being edited the
 * slots resolve to null identifiers and no destination is written.
 */
#include "models/marrowin/editor/panels/ModulationPopupMenu.h"

#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/SoundDataObject.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>

namespace linqora::marrowin
{
namespace
{
using SlotIds = std::array<juce::Identifier, ModulationPopupMenu::kSlotsPerSource>;

// Turns an out-of-range slot into a null identifier. This matters because menuItemChosen passes
// result % 10, which can be as high as 9, beyond a source's last slot.
juce::Identifier slotOf(const SlotIds& ids, int slot)
{
    if (slot < 0 || slot >= ModulationPopupMenu::kSlotsPerSource)
        return {};
    return ids[static_cast<size_t>(slot)];
}

// The item ids of a source divided by ten, as menuItemChosen reads them.
constexpr int kLfoDecade = 0;
// The division only works if each block of items starts at a multiple of ten. A block starting at
// 50 would turn item 52 into decade 5, slot 2.
constexpr int kVelocityDecade = ModulationPopupMenu::kVelocityItems / 10;
constexpr int kModWheelDecade = ModulationPopupMenu::kModWheelItems / 10;
constexpr int kPitchBendDecade = ModulationPopupMenu::kPitchBendItems / 10;
constexpr int kBreathDecade = ModulationPopupMenu::kBreathItems / 10;
constexpr int kAftertouchDecade = ModulationPopupMenu::kAftertouchItems / 10;
} // namespace

ModulationPopupMenu::ModulationPopupMenu(Marrowin::Kit& owner, int trackIndex, int menuFlags)
    : track(trackIndex), flags(menuFlags), kit(&owner)
{
}

// Chooses the object that holds the parameter. A track beyond the last sound falls back to the
// last one: track 9 in a kit of 8 sounds gives sound 7. With no sounds at all, the choice falls
// through to the effects or the kit itself.
editor_core::MachineDataObject& ModulationPopupMenu::getDataObject() const
{
    if (editsSound() && kit->getSoundCount() > 0)
        return kit->getSound(std::min(track, kit->getSoundCount() - 1));
    if (track == kFxTrack)
        return kit->getFx();
    return *kit;
}

// Names the parameter a slot currently points at. The stored value keeps the slot number above its
// low 8 bits, so 0x0500 means slot 5, and the first parameter with that destination number wins. A
// destination that cannot be read gives an empty name; a number that nothing matches gives the
// object's name for the null identifier.
juce::String ModulationPopupMenu::getDestinationName(const juce::Identifier& destination) const
{
    const auto& data = getDataObject();
    int value = 0;
    if (! data.getValue(destination, value))
        return {};
    const int slot = value >> 8;
    // Only rows carry a slot: a parameter registered by its range alone has
    // none, so a slot never names a setup value.
    for (const auto& id : data.getAllParameterIds())
        if (const auto info = data.getParameterInfo(id);
            info && info->logicalNumber >= 0 && info->destinationNumber == slot)
            return data.getParameterName(id);
    return data.getParameterName({});
}

juce::Identifier ModulationPopupMenu::getPitchBendDestinationIdentifier(int slot) const
{
    // Built on the first call and kept, so the identifiers are copied once. The array's order is
    // the slot order, A first, and must match the order of the submenu items.
    static const SlotIds ids{Sound_PitchBendADestination, Sound_PitchBendBDestination, Sound_PitchBendCDestination,
                             Sound_PitchBendDDestination};
    return editsSound() ? slotOf(ids, slot) : juce::Identifier();
}

juce::Identifier ModulationPopupMenu::getVelocityDestinationIdentifier(int slot) const
{
    static const SlotIds ids{Sound_VelocityADestination, Sound_VelocityBDestination, Sound_VelocityCDestination,
                             Sound_VelocityDDestination};
    return editsSound() ? slotOf(ids, slot) : juce::Identifier();
}

juce::Identifier ModulationPopupMenu::getModWheelDestinationIdentifier(int slot) const
{
    static const SlotIds ids{Sound_ModWheelADestination, Sound_ModWheelBDestination, Sound_ModWheelCDestination,
                             Sound_ModWheelDDestination};
    return editsSound() ? slotOf(ids, slot) : juce::Identifier();
}

juce::Identifier ModulationPopupMenu::getBreathDestinationIdentifier(int slot) const
{
    static const SlotIds ids{Sound_BreathADestination, Sound_BreathBDestination, Sound_BreathCDestination,
                             Sound_BreathDDestination};
    return editsSound() ? slotOf(ids, slot) : juce::Identifier();
}

juce::Identifier ModulationPopupMenu::getAftertouchDestinationIdentifier(int slot) const
{
    static const SlotIds ids{Sound_AftertouchADestination, Sound_AftertouchBDestination,
                             Sound_AftertouchCDestination, Sound_AftertouchDDestination};
    return editsSound() ? slotOf(ids, slot) : juce::Identifier();
}

void ModulationPopupMenu::populate()
{
    // The menu is filled again for each showing; without clearing, the items would pile up.
    menu.clear();
    auto& data = getDataObject();
    menu.addItem(kHeaderItem, data.getParameterName(parameterId), false);
    menu.addSeparator();
    menu.addItem(kResetItem, juce::translate("Reset to default"), true);
    menu.addSeparator();
    // Outside a sound there is no LFO destination to look up, so the submenu's text stays empty.
    const auto lfoDestination = [this](const juce::Identifier& id) {
        return editsSound() ? getDestinationName(id) : juce::String();
    };
    if ((flags & kLfo1Flag) != 0)
        menu.addSubMenu(juce::translate("LFO 1"), editor_components::makeDestinationItemTexts(
                                                      kLfo1Item, {lfoDestination(Sound_Lfo1Dest)}));
    if ((flags & kLfo2Flag) != 0)
        menu.addSubMenu(juce::translate("LFO 2"), editor_components::makeDestinationItemTexts(
                                                      kLfo2Item, {lfoDestination(Sound_Lfo2Dest)}));
    if ((flags & kSourcesFlag) != 0)
        addSourceSubmenus();
}

// Walks one table row per source. The order of the rows is the order in the menu, and a row's
// first item must belong to the decade that menuItemChosen maps to the same accessor. Titles are
// translated when the menu is built, not in the table.
void ModulationPopupMenu::addSourceSubmenus()
{
    using Accessor = juce::Identifier (ModulationPopupMenu::*)(int) const;
    struct Source
    {
        const char* title;
        int firstItem;
        Accessor slot;
    };
    static constexpr std::array<Source, 5> kSources{{
        {"Pitch Bend", kPitchBendItems, &ModulationPopupMenu::getPitchBendDestinationIdentifier},
        {"Velocity", kVelocityItems, &ModulationPopupMenu::getVelocityDestinationIdentifier},
        {"Mod Wheel", kModWheelItems, &ModulationPopupMenu::getModWheelDestinationIdentifier},
        {"Breath", kBreathItems, &ModulationPopupMenu::getBreathDestinationIdentifier},
        {"Aftertouch", kAftertouchItems, &ModulationPopupMenu::getAftertouchDestinationIdentifier},
    }};
    for (const auto& source : kSources)
    {
        juce::StringArray names;
        for (int slot = 0; slot < kSlotsPerSource; ++slot)
            names.add(getDestinationName((this->*source.slot)(slot)));
        menu.addSubMenu(juce::translate(source.title),
                        editor_components::makeDestinationItemTexts(source.firstItem, names));
    }
}

void ModulationPopupMenu::menuItemChosen(int result)
{
    const int decade = result / 10;
    const int slot = result % 10;
    juce::Identifier destination;
    switch (decade)
    {
        case kLfoDecade:
            // The LFO items are compared by their whole id, since in decade 0 the slot equals the
            // result; both ids must therefore stay below ten.
            if (slot == kLfo1Item)
                destination = editsSound() ? Sound_Lfo1Dest : juce::Identifier();
            else if (slot == kLfo2Item)
                destination = editsSound() ? Sound_Lfo2Dest : juce::Identifier();
            break;
        case kVelocityDecade: destination = getVelocityDestinationIdentifier(slot); break;
        case kModWheelDecade: destination = getModWheelDestinationIdentifier(slot); break;
        case kPitchBendDecade: destination = getPitchBendDestinationIdentifier(slot); break;
        case kBreathDecade: destination = getBreathDestinationIdentifier(slot); break;
        case kAftertouchDecade: destination = getAftertouchDestinationIdentifier(slot); break;
        default: break;
    }
    // Results that name no slot leave the destination null and change nothing. The code is passed
    // on unshifted, while getDestinationName reads the slot number from above the low 8 bits.
    if (destination.isValid())
        getDataObject().setValueFromGui(destination, destinationCode);
}

void ModulationPopupMenu::showAndHandle(std::function<void(int)> done)
{
    populate();
    // The callback may run after this object is gone, so it holds a weak reference to the alive
    // flag and tests it before touching any member.
    std::weak_ptr<bool> stillHere = alive;
    editor_components::getMenuRunner().show(menu, [this, stillHere, done = std::move(done)](int itemId) {
        if (stillHere.expired())
            return;
        // The destination is written first, so done already sees the new value. It receives the
        // raw item id, including ids for which nothing was written here.
        menuItemChosen(itemId);
        if (done)
            done(itemId);
    });
}
} // namespace linqora::marrowin
