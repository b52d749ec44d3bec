/*
 * Builds a parameter's right-click menu and turns a chosen LFO entry into a write to the track's
 * sound. showAndHandle runs populate before the menu opens and menuItemChosen after the choice.
 * setParameterName has to come before either, because the heading, the choice of LFO entries and
 * the written number all derive from the stored parameter.
 */
#include "models/quillon/editor/panels/ModulationPopupMenu.h"

#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::quillon
{
namespace
{
bool listed(const std::vector<juce::Identifier>& list, const juce::Identifier& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The first parameter of the object whose device number is the number.
juce::Identifier parameterWithNumber(const editor_core::MachineDataObject& data, int number)
{
    // Identifiers without info are skipped; when nothing matches, the result is a null identifier,
    // which the caller must test.
    for (const auto& id : data.getAllParameterIds())
        if (const auto info = data.getParameterInfo(id); info && info->destinationNumber == number)
            return id;
    return {};
}

constexpr int kFirstMachineNumber = 17;
constexpr int kLastMachineNumber = 24;
} // namespace

ModulationPopupMenu::ModulationPopupMenu(Quillon::Kit& kitObject, int trackNumber) : kit(kitObject), track(trackNumber)
{
}

ModulationPopupMenu::~ModulationPopupMenu() = default;

editor_core::MachineDataObject& ModulationPopupMenu::getTrackDataObject() const
{
    // Tested before getSound, which clamps its index: track 16 would otherwise end up as one of
    // the audio sounds.
    if (track == kFxTrack)
        return kit.getFx();
    return kit.getSound(track);
}

void ModulationPopupMenu::populate()
{
    // The same menu object is reused, so without this the items of the previous click would
    // remain.
    menu.clear();
    menu.addItem(kHeaderItem, getTrackDataObject().getParameterName(parameter), false, false);
    menu.addSeparator();
    menu.addItem(kResetItem, juce::translate("Reset to default value"));
    if (track == kFxTrack)
        return;
    // One separator serves both LFO submenus, so a parameter that only LFO 2 can reach still gets
    // its own.
    bool separated = false;
    if (listed(lfo1Destinations(), parameter))
    {
        menu.addSeparator();
        separated = true;
        menu.addSubMenu("LFO1",
                        editor_components::makeDestinationItemTexts(kLfo1Item, {getDestinationName(Sound_LfoDest)}));
    }
    if (listed(lfo2Destinations(), parameter))
    {
        if (! separated)
            menu.addSeparator();
        menu.addSubMenu("LFO2",
                        editor_components::makeDestinationItemTexts(kLfo2Item, {getDestinationName(Sound_Lfo2Dest)}));
    }
}

juce::String ModulationPopupMenu::getDestinationName(const juce::Identifier& destination) const
{
    const auto& data = getTrackDataObject();
    int value = 0;
    if (! data.getValue(destination, value))
        return {};
    // The number sits above the low eight bits: a stored 4608 gives 18, which is in the machine
    // range.
    const int number = value >> 8;
    if (number < kFirstMachineNumber || number > kLastMachineNumber)
    {
        const auto id = parameterWithNumber(data, number);
        return id.isNull() ? juce::String() : data.getParameterName(id);
    }
    int machineType = 0;
    if (track == kFxTrack || ! data.getValue(Sound_MachineType, machineType))
        return {};
    // Only the current machine's destinations are searched, so a number in 17..24 is not resolved
    // to another machine's parameter.
    for (const auto& id : machineDestinations(machineType))
        if (const auto info = data.getParameterInfo(id); info && info->destinationNumber == number)
            return data.getParameterName(id);
    return {};
}

void ModulationPopupMenu::menuItemChosen(int result)
{
    if (track == kFxTrack || (result != kLfo1Item && result != kLfo2Item))
        return;
    auto& sound = kit.getSound(track);
    const auto info = sound.getParameterInfo(parameter);
    // A parameter without info or with a negative number is written as 0; number 18 is written as
    // 4608.
    const int number = info && info->destinationNumber >= 0 ? info->destinationNumber : 0;
    sound.setValueFromGui(result == kLfo1Item ? Sound_LfoDest : Sound_Lfo2Dest, number * 256);
}

void ModulationPopupMenu::showAndHandle(std::function<void(int)> done)
{
    populate();
    // The callback holds a raw this and may run after the menu object is destroyed, so it tests
    // this token before touching any member.
    std::weak_ptr<bool> stillHere = alive;
    editor_components::getMenuRunner().show(menu, [this, stillHere, done = std::move(done)](int id) {
        if (stillHere.expired())
            return;
        menuItemChosen(id);
        if (done)
            done(id);
    });
}

void ModulationPopupMenu::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        showAndHandle();
}
} // namespace linqora::quillon
