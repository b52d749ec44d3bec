/*
 * Builds the popup menu for one parameter and turns the chosen item into a write that makes this
 * parameter the destination of a modulation source. The page decides which data object and which
 * slot identifiers are meant, and the source flags decide which submenus appear. showAndHandle
 * builds the menu, shows it, and passes the chosen id to menuItemChosen. The id is the link
 * between the two halves: ten times a group plus a slot, so the numbers given out while building
 * must match those taken apart afterwards.
 */
#include "models/brennic/editor/panels/ModulationPopupMenu.h"

#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/ModulationKeys.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::brennic
{
namespace
{
constexpr int kFxPage = 5;
constexpr int kCvPage = 6;
// The last of the five controller groups, 12 to 16. It has to grow with kControllers, or
// menuItemChosen drops the ids of the added entries.
constexpr int kLastGroup = 16;
constexpr int kFirstPerformanceGroup = 2;
constexpr int kFirstControllerGroup = 12;
// A slot keeps its destination in the upper byte of the word.
constexpr int kDestinationShift = 8;

// Gives the functions that return references something that lives on when there is no slot to
// name.
const juce::Identifier& noIdentifier()
{
    static const juce::Identifier none;
    return none;
}

// Sound pages count from 1, tracks from 0: page 1 is the sound of track 0.
bool isSoundPage(int page) { return page >= 1 && page <= Brennic::kSynthTracks; }

// The controller sources in the menu's order, which is that of their groups.
struct Controller
{
    const char* name;
    ModulationSource source;
};
// The position in this table sets the group for building and decoding alike: velocity is group 12
// with ids from 120, aftertouch group 16 with ids from 160.
constexpr std::array<Controller, 5> kControllers{{{"Velocity", ModulationSource::velocity},
                                                  {"Mod Wheel", ModulationSource::modWheel},
                                                  {"Pitch Bend", ModulationSource::pitchBend},
                                                  {"Breath", ModulationSource::breath},
                                                  {"Aftertouch", ModulationSource::aftertouch}}};

const ModulationKeys* keysOfPage(int page)
{
    if (page == kFxPage)
        return &fxModulationKeys();
    if (page == kCvPage)
        return &cvModulationKeys();
    if (isSoundPage(page))
        return &soundModulationKeys();
    return nullptr;
}

// An unknown page or a slot out of range gives the empty identifier. The range check is needed
// because a slot decoded from an id can be as high as 9.
const juce::Identifier& controllerSlot(int page, ModulationSource source, int slot)
{
    const ModulationKeys* keys = keysOfPage(page);
    if (keys == nullptr || slot < 0 || slot >= Brennic::kDestinationsPerSource)
        return noIdentifier();
    return *keys->of(source).destination[static_cast<size_t>(slot)];
}

// The LFO and envelope slots by page: sound, FX, CV.
const juce::Identifier& byPage(int page, const juce::Identifier& sound, const juce::Identifier& fx,
                               const juce::Identifier& cv)
{
    if (isSoundPage(page))
        return sound;
    if (page == kFxPage)
        return fx;
    if (page == kCvPage)
        return cv;
    // A page with no slots ends up here; getDestinationText then shows an empty text and write
    // does nothing.
    return noIdentifier();
}
} // namespace

ModulationPopupMenu::ModulationPopupMenu(Brennic::Kit& k, TargetPage p, int s) : kit(k), page(p), sources(s) {}

// A page that is neither a sound, FX nor CV page falls back to the kit itself, so there is always
// an object to ask for the title.
BrennicDataObject& ModulationPopupMenu::getTargetObject() const
{
    if (isSoundPage(page))
        return kit.getSound(page - 1);
    if (page == kFxPage)
        return kit.getFx();
    if (page == kCvPage)
        return kit.getCv();
    return kit;
}

const juce::Identifier& ModulationPopupMenu::getLfo1Dest1Identifier() const
{
    return byPage(page, Sound_Lfo1Dest1, FX_Lfo1Dest1, CV_Lfo1Dest1);
}
const juce::Identifier& ModulationPopupMenu::getLfo1Dest2Identifier() const
{
    return byPage(page, Sound_Lfo1Dest2, FX_Lfo1Dest2, CV_Lfo1Dest2);
}
const juce::Identifier& ModulationPopupMenu::getLfo2Dest1Identifier() const
{
    return byPage(page, Sound_Lfo2Dest1, FX_Lfo2Dest1, CV_Lfo2Dest1);
}
const juce::Identifier& ModulationPopupMenu::getLfo2Dest2Identifier() const
{
    return byPage(page, Sound_Lfo2Dest2, FX_Lfo2Dest2, CV_Lfo2Dest2);
}
// The FX track has no envelopes: its slots there are its "none".
const juce::Identifier& ModulationPopupMenu::getEnv1Dest1Identifier() const
{
    return byPage(page, Sound_EnvFilterDest1, FX_None, CV_Env1Dest1);
}
const juce::Identifier& ModulationPopupMenu::getEnv1Dest2Identifier() const
{
    return byPage(page, Sound_EnvFilterDest2, FX_None, CV_Env1Dest2);
}
const juce::Identifier& ModulationPopupMenu::getEnv2Dest1Identifier() const
{
    return byPage(page, Sound_Env2Dest1, FX_None, CV_Env2Dest1);
}
const juce::Identifier& ModulationPopupMenu::getEnv2Dest2Identifier() const
{
    return byPage(page, Sound_Env2Dest2, FX_None, CV_Env2Dest2);
}

juce::String ModulationPopupMenu::getPerformanceName(int performance) const
{
    juce::String name;
    // A kit without a value for this name gives an empty string, and the submenu then has an empty
    // title.
    if (! kit.getStringValue(Brennic::getKitPerformanceNameIdentifier(static_cast<unsigned>(performance)), name))
        return {};
    return name;
}

// Item i gets the id firstId + i and the letter 'A' + i, so for LFO 2, starting at 4, Destination
// B has id 5. The ids must stay consecutive for the table in menuItemChosen.
juce::PopupMenu ModulationPopupMenu::buildSourceSubmenu(int firstId, const juce::StringArray& names)
{
    juce::PopupMenu submenu;
    for (int i = 0; i < names.size(); ++i)
        submenu.addItem(firstId + i,
                        "Destination " + juce::String::charToString(static_cast<juce::juce_wchar>('A' + i)) + " (" +
                            names[i] + ")",
                        true, false);
    return submenu;
}

juce::String ModulationPopupMenu::getDestinationText(const juce::Identifier& slot) const
{
    const BrennicDataObject& target = getTargetObject();
    int value = 0;
    // The null test comes first, so the object is not asked for an empty identifier.
    if (slot.isNull() || ! target.getValue(slot, value))
        return {};
    // The group index is the upper byte: a stored 4608 gives 18, which is looked up in the object
    // of this page.
    return target.getParameterName(target.getIdentifierForGroupIndex(value >> kDestinationShift));
}

// A performance slot can point into any track, so its text needs two values from the kit: the
// track picks the object in which the destination is looked up, and also the suffix. If either
// value is absent or the track is out of range, the result is "None".
juce::String ModulationPopupMenu::getPerformanceSlotText(const juce::Identifier& destinationSlot,
                                                         const juce::Identifier& trackSlot) const
{
    int value = 0;
    int track = 0;
    if (destinationSlot.isNull() || trackSlot.isNull() || ! kit.getValue(destinationSlot, value) ||
        ! kit.getValue(trackSlot, track))
        return "None";
    const BrennicDataObject* target = nullptr;
    juce::String suffix;
    // Tracks are stored from 0 and shown from 1, so track 0 reads ", T1". The two numbers after
    // the synth tracks stand for FX and CV.
    if (track >= 0 && track < Brennic::kSynthTracks)
    {
        target = &kit.getSound(track);
        suffix = ", T" + juce::String(track + 1);
    }
    else if (track == Brennic::kSynthTracks)
    {
        target = &kit.getFx();
        suffix = ", Fx";
    }
    else if (track == Brennic::kSynthTracks + 1)
    {
        target = &kit.getCv();
        suffix = ", Cv";
    }
    else
    {
        return "None";
    }
    return target->getParameterName(target->getIdentifierForGroupIndex(value >> kDestinationShift)) + suffix;
}

void ModulationPopupMenu::buildMenu()
{
    // The menu is a member and is built anew for each showing, so the old items have to go first.
    menu.clear();
    menu.addItem(kTitleItem, getTargetObject().getParameterName(parameter), false, false);
    menu.addSeparator();
    menu.addItem(kResetItem, "Reset to default", true, false);
    menu.addSeparator();

    // Adds a submenu if the source's bit is set in sources; the texts are read now, so they show
    // the destinations as they are when the menu opens.
    const auto addSource = [this](int flag, const char* name, int firstId, const juce::Identifier& first,
                                  const juce::Identifier& second) {
        if ((sources & flag) != 0)
            menu.addSubMenu(name, buildSourceSubmenu(firstId, {getDestinationText(first), getDestinationText(second)}));
    };
    // These first ids are positions in the table of menuItemChosen: 2 to 5 are row 0, columns 2 to
    // 5, and 10 to 13 are row 1, columns 0 to 3. Changing one means changing the other.
    addSource(kLfo1, "LFO 1", 2, getLfo1Dest1Identifier(), getLfo1Dest2Identifier());
    addSource(kLfo2, "LFO 2", 4, getLfo2Dest1Identifier(), getLfo2Dest2Identifier());
    addSource(kFilterEnvelope, "Filter Envelope", 10, getEnv1Dest1Identifier(), getEnv1Dest2Identifier());
    addSource(kUserEnvelope, "User Envelope", 12, getEnv2Dest1Identifier(), getEnv2Dest2Identifier());

    // One flag brings in both the performances and the five controllers.
    if ((sources & kPerformance) != 0)
    {
        buildPerformanceMenu();
        buildMidiSourceMenus();
    }
}

void ModulationPopupMenu::buildPerformanceMenu()
{
    juce::PopupMenu performances;
    for (int p = 0; p < Brennic::kPerformances; ++p)
    {
        juce::StringArray texts;
        for (unsigned slot = 0; slot < static_cast<unsigned>(Brennic::kDestinationsPerSource); ++slot)
            texts.add(
                getPerformanceSlotText(Brennic::getKitPerformanceDestinationIdentifier(static_cast<unsigned>(p), slot),
                                       Brennic::getKitPerformanceTrackIdentifier(static_cast<unsigned>(p), slot)));
        // Performance 0 starts at id 20 and performance 3 at 50. The groups below 12 are free for
        // this; from 12 on they are decoded as controllers.
        performances.addSubMenu(getPerformanceName(p),
                                editor_components::makeDestinationItemTexts(10 * (kFirstPerformanceGroup + p), texts));
    }
    menu.addSubMenu("Performance", performances);
}

void ModulationPopupMenu::buildMidiSourceMenus()
{
    for (size_t c = 0; c < kControllers.size(); ++c)
    {
        juce::StringArray texts;
        for (int slot = 0; slot < Brennic::kDestinationsPerSource; ++slot)
            texts.add(getDestinationText(controllerSlot(page, kControllers[c].source, slot)));
        // Pitch Bend, entry 2, starts at 140; an id of 141 comes back as group 14, slot 1, which
        // is the same entry and its second slot.
        const int firstId = 10 * (kFirstControllerGroup + static_cast<int>(c));
        menu.addSubMenu(kControllers[c].name, editor_components::makeDestinationItemTexts(firstId, texts));
    }
}

// Ignoring an empty identifier here lets the callers pass on whatever the slot lookups return.
void ModulationPopupMenu::write(BrennicDataObject& object, const juce::Identifier& id, int value) const
{
    if (id.isValid())
        object.setValueFromGui(id, value);
}

void ModulationPopupMenu::menuItemChosen(int id)
{
    const int group = id / 10;
    const int slot = id % 10;
    // The unsigned comparison turns away negative groups along with those above 16.
    if (static_cast<unsigned>(group) > static_cast<unsigned>(kLastGroup))
        return;
    if (group == 0 || group == 1)
    {
        // The columns are slots and the rows groups 0 and 1: id 12 is row 1, column 2, the first
        // destination of the second envelope. Null marks ids that name no slot, among them 0 and
        // 1. Pointers work here because the getters return references and not copies.
        const juce::Identifier* slots[2][6] = {{nullptr, nullptr, &getLfo1Dest1Identifier(), &getLfo1Dest2Identifier(),
                                                &getLfo2Dest1Identifier(), &getLfo2Dest2Identifier()},
                                               {&getEnv1Dest1Identifier(), &getEnv1Dest2Identifier(),
                                                &getEnv2Dest1Identifier(), &getEnv2Dest2Identifier(), nullptr,
                                                nullptr}};
        // The test for slots below 0 is needed because a small negative id such as -5 divides to
        // group 0 but leaves slot -5.
        if (slot < 0 || slot >= 6 || slots[group][slot] == nullptr)
            return;
        write(getTargetObject(), *slots[group][slot], destination);
        return;
    }
    if (group < kFirstControllerGroup)
    {
        // Group 2 is performance 0, so id 23 means performance 0, slot 3. Both writes go to the
        // kit and not to the page's object, with the page stored as a track counted from 0.
        const auto performance = static_cast<unsigned>(group - kFirstPerformanceGroup);
        const auto performanceSlot = static_cast<unsigned>(slot);
        // The track first: the slot's destination is checked against it.
        write(kit, Brennic::getKitPerformanceTrackIdentifier(performance, performanceSlot), page - 1);
        write(kit, Brennic::getKitPerformanceDestinationIdentifier(performance, performanceSlot), destination);
        return;
    }
    // The checks above leave groups 12 to 16, so the index is 0 to 4 and fits the table; id 132
    // gives the Mod Wheel, slot 2.
    const auto& controller = kControllers[static_cast<size_t>(group - kFirstControllerGroup)];
    write(getTargetObject(), controllerSlot(page, controller.source, slot), destination);
}

void ModulationPopupMenu::showAndHandle(std::function<void(int)> done)
{
    buildMenu();
    // The choice arrives in a callback that may run after this object is gone. The weak pointer to
    // alive reveals that, and must be tested before anything reached through this is touched.
    editor_components::getMenuRunner().show(menu,
                                            [this, guard = std::weak_ptr<bool>(alive), done = std::move(done)](int id) {
                                                if (guard.expired())
                                                    return;
                                                menuItemChosen(id);
                                                // Runs after the write, so done already finds the
                                                // new destination in place. It gets the id even if
                                                // menuItemChosen had nothing to write for it.
                                                if (done)
                                                    done(id);
                                            });
}
} // namespace linqora::brennic
