/*
 * Turns a right click on a parameter into a menu and the chosen id into a change of the kit.
 * buildMenu fills the menu from the kit's current data, and apply decodes the id by range, so both
 * must agree on the id constants. LFO, velocity and aftertouch choices write a destination into
 * the data object, while scene and performance choices add an assignment and transmit that setup.
 * The parameter name has to be set before the menu is built or an id applied, since both look it
 * up.
 */
#include "models/torvasse/editor/common/ModulationPopupMenu.h"

#include "foundation/VostrelLogger.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace linqora::torvasse
{
namespace
{
// The destination number sits above the low eight bits of the stored value, which stay zero:
// number 5 is written as 5 << 8 = 1280.
constexpr int kDestinationShift = 8;

// "Add to Scene 3 (2)": one enabled item per scene or performance with the
// number of assignments it holds over all tracks; none once the kit holds
// the most the unit keeps.
juce::PopupMenu makeAddItems(const std::vector<Torvasse::Assignment>& assignments, int firstId,
                             const juce::String& text)
{
    juce::PopupMenu items;
    // The limit counts assignments of all twelve setups together, not per setup. The empty menu
    // returned here makes JUCE show its submenu entry disabled, although buildMenu adds it as
    // active.
    if (static_cast<int>(assignments.size()) >= ModulationPopupMenu::kMaxAssignments)
        return items;
    for (int index = 0; index < ModulationPopupMenu::kSetups; ++index)
    {
        const auto count = std::count_if(assignments.begin(), assignments.end(),
                                         [index](const Torvasse::Assignment& a) { return a.index == index; });
        // Ids count from zero and labels from one: with firstId 13, index 2 gives id 15 and a
        // label ending in 3 before the count.
        items.addItem(firstId + index, text + juce::String(index + 1) + " (" + juce::String(count) + ")", true, false);
    }
    return items;
}
} // namespace

// The kit is kept as a pointer and not owned, so it must outlive this menu.
ModulationPopupMenu::ModulationPopupMenu(Torvasse::Kit& k, int trackIndex, bool lfo)
    : kit(&k), track(trackIndex), offersLfo(lfo)
{
}

ModulationPopupMenu::~ModulationPopupMenu() = default;

editor_core::MachineDataObject& ModulationPopupMenu::getDataObject() const
{
    if (track == kFxTrack)
        return kit->getFx();
    return kit->getSound(track);
}

int ModulationPopupMenu::trackOfDataObject() const
{
    // Clamps to the valid sounds so that an assignment names the same track whose data object is
    // edited; a track of -1 becomes 0.
    return track == kFxTrack ? kFxTrack : std::clamp(track, 0, Torvasse::Kit::kTracks - 1);
}

int ModulationPopupMenu::destinationNumber() const
{
    const auto info = getDataObject().getParameterInfo(parameter);
    // An unknown parameter and a negative destination number both yield 0, so the shift in apply
    // never sees a negative value.
    return info ? std::max(0, info->destinationNumber) : 0;
}

void ModulationPopupMenu::buildMenu()
{
    const auto scenes = makeAddItems(kit->getSceneSetup().getAssignments(), kFirstSceneItem, "Add to Scene ");
    const auto performances =
        makeAddItems(kit->getPerformanceSetup().getAssignments(), kFirstPerformanceItem, "Add to Performance ");
    menu.clear();
    auto& data = getDataObject();
    menu.addItem(kHeaderItem, data.getParameterName(parameter), false, false);
    menu.addSeparator();
    menu.addItem(kResetItem, "Reset to default value", true, false);
    menu.addSeparator();
    menu.addSubMenu("Scene", scenes, true);
    menu.addSubMenu("Performance", performances, true);
    if (offersLfo)
    {
        juce::StringArray name;
        name.add(getDestinationName(track == kFxTrack ? FX_LfoDest : Sound_LfoDest));
        menu.addSubMenu("LFO", editor_components::makeDestinationItemTexts(kLfoItem, name), true);
    }
    // The FX object has no velocity or aftertouch slots here; apply likewise ignores their ids for
    // the FX track.
    if (track != kFxTrack)
        addModulationSourceMenus();
}

void ModulationPopupMenu::addModulationSourceMenus()
{
    juce::StringArray velocity, aftertouch;
    for (int slot = 0; slot < modulationSlotCount; ++slot)
    {
        velocity.add(getDestinationName(Torvasse::getSoundVelocityDestinationIdentifier(static_cast<unsigned>(slot))));
        aftertouch.add(
            getDestinationName(Torvasse::getSoundAftertouchDestinationIdentifier(static_cast<unsigned>(slot))));
    }
    menu.addSubMenu("Velocity", editor_components::makeDestinationItemTexts(kFirstVelocityItem, velocity), true);
    menu.addSubMenu("Aftertouch", editor_components::makeDestinationItemTexts(kFirstAftertouchItem, aftertouch), true);
}

juce::String ModulationPopupMenu::getDestinationName(const juce::Identifier& destination) const
{
    // The lookup takes two steps: the destination parameter gives the target's identifier, and
    // that identifier gives the display name.
    auto& data = getDataObject();
    // The object names the target: a sound resolves its machine's positions
    // through the machine it plays now.
    const juce::String target = data.getDestinationName(destination);
    // A juce::Identifier must not be made from an empty string, so a destination without a target
    // returns early.
    if (target.isEmpty())
        return {};
    return data.getParameterName(juce::Identifier(target));
}

void ModulationPopupMenu::menuItemChosen(int id) { apply(id); }

// Ids 1 to 12 are scenes, 13 to 24 performances, 25 the LFO, 200 to 203 velocity slots and 300 to
// 303 aftertouch slots. Id 15, for example, gives performance index 15 - 13 = 2. The ranges must
// not overlap, because the first match wins. Only scene and performance choices report a send
// result.
ModulationPopupMenu::Send ModulationPopupMenu::apply(int id)
{
    auto& data = getDataObject();
    const int number = destinationNumber();
    const int destinationValue = number << kDestinationShift;
    if (id == kLfoItem)
    {
        if (track == kFxTrack)
            kit->getFx().setValueFromGui(FX_LfoDest, destinationValue);
        else
            data.setValueFromGui(Sound_LfoDest, destinationValue);
        return Send::none;
    }
    if (id >= kFirstSceneItem && id < kFirstSceneItem + kSetups)
    {
        int value = 0;
        // A scene assignment stores the parameter's present value, or 0 if it cannot be read.
        if (! data.getValue(parameter, value))
            value = 0;
        kit->getSceneSetup().addAssignment({id - kFirstSceneItem, trackOfDataObject(), number, value});
        return kit->transmitSceneSetup() ? Send::sent : Send::sceneFailed;
    }
    if (id >= kFirstPerformanceItem && id < kFirstPerformanceItem + kSetups)
    {
        // Unlike a scene, a performance assignment starts with the fixed value 1, not the
        // parameter's own.
        kit->getPerformanceSetup().addAssignment({id - kFirstPerformanceItem, trackOfDataObject(), number, 1});
        return kit->transmitPerformanceSetup() ? Send::sent : Send::performanceFailed;
    }
    if (track == kFxTrack)
        return Send::none;
    if (id >= kFirstVelocityItem && id < kFirstVelocityItem + modulationSlotCount)
        data.setValueFromGui(
            Torvasse::getSoundVelocityDestinationIdentifier(static_cast<unsigned>(id - kFirstVelocityItem)),
            destinationValue);
    else if (id >= kFirstAftertouchItem && id < kFirstAftertouchItem + modulationSlotCount)
        data.setValueFromGui(
            Torvasse::getSoundAftertouchDestinationIdentifier(static_cast<unsigned>(id - kFirstAftertouchItem)),
            destinationValue);
    return Send::none;
}

void ModulationPopupMenu::showAndHandle(std::function<void(int)> done)
{
    buildMenu();
    // The menu is asynchronous and its callback holds a raw this. The weak pointer expires when
    // this object is destroyed, so the callback must test it before touching any member.
    std::weak_ptr<bool> stillHere = alive;
    editor_components::getMenuRunner().show(menu, [this, stillHere, done = std::move(done)](int id) {
        if (stillHere.expired())
            return;
        switch (apply(id))
        {
        case Send::sceneFailed:
            foundation::getGlobalLogger()->error("Could not transmit scene setup to machine");
            break;
        case Send::performanceFailed:
            foundation::getGlobalLogger()->error("Could not transmit performance setup to machine");
            break;
        case Send::none:
        case Send::sent:
            break;
        }
        // Runs after apply, so the callback sees the changed data, and also after a failed send.
        // It gets the id even when apply did nothing with it, which is how an owner can carry out
        // the reset item.
        if (done)
            done(id);
    });
}

void ModulationPopupMenu::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        showAndHandle();
}
} // namespace linqora::torvasse
