/*
 * Checks the combo box that picks a modulation destination for a slot parameter, for sounds as
 * well as for the FX track. The section type decides which sub-menus the box offers, and the
 * current machine decides the names and number of entries under "Syn". A destination is stored as
 * its number times 256, while the box uses the number plus one as item id, because id 0 means no
 * selection in a JUCE ComboBox. Tests build a box with makeBox(), change the slot, machine or
 * waveform through fromUnit(), and then compare text, id and stored value.
 */
#include "models/pembrak/editor/panels/DestinationBox.h"

#include "foundation/testing/LogCapture.h"
#include "models/pembrak/editor/panels/TrackGroup.h"
// The support header names the filter panels' value displays.
#include "editor/widgets/TextBoxSliders.h"
#include "models/pembrak/editor/panels/tests/FilterPanelTestSupport.h"
#include "models/pembrak/model/KitDataObject.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterLists.h"
#include "models/pembrak/model/data/ParameterMaps.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::pembrak
{
namespace
{
const juce::Identifier velocitySlot("Sound_VelocityADestination"), machineTypeId("Sound_MachineType"),
    fxLfo2Slot("FX_Lfo2Dest"), filterBase("Sound_FilterBase");
constexpr int kBdHard = 8;

// The sub-menu headings of a box, in menu order, and whether each has items.
std::vector<std::pair<juce::String, bool>> sectionsOf(const DestinationBox& box)
{
    std::vector<std::pair<juce::String, bool>> sections;
    // The iterator does not descend into sub-menus, so this visits the top level alone, and plain
    // items such as "None" are skipped for having no sub-menu. JUCE marks a sub-menu entry without
    // items as disabled, which is why isEnabled can answer whether a section has any.
    for (juce::PopupMenu::MenuItemIterator it(*box.comboBox.getRootMenu(), false); it.next();)
        if (it.getItem().subMenu != nullptr)
            sections.emplace_back(it.getItem().text, it.getItem().isEnabled);
    return sections;
}

// Returns an empty list both when the heading is missing and when its sub-menu has no items, so
// callers that care about the difference also look at sectionsOf().
juce::StringArray itemTextsOf(const DestinationBox& box, const juce::String& heading)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator it(*box.comboBox.getRootMenu(), false); it.next();)
        if (it.getItem().subMenu != nullptr && it.getItem().text == heading)
            for (juce::PopupMenu::MenuItemIterator sub(*it.getItem().subMenu, false); sub.next();)
                texts.add(sub.getItem().text);
    return texts;
}

struct DestinationBoxTest : testing::FilterPanelFixture
{
    DestinationBoxTest() { tick(); }
    void fromUnit(editor_core::MachineDataObject& object, const juce::Identifier& id, int value)
    {
        object.setValueFromMachine(id, value, false);
        tick();
    }
    std::unique_ptr<DestinationBox> makeBox(editor_core::MachineDataObject& object, const juce::Identifier& slot,
                                            bool fx, int type)
    {
        auto box = std::make_unique<DestinationBox>(*rig.processor, object, slot, fx);
        box->sectionType = type;
        // The section type is set after construction, so the items have to be rebuilt before the
        // box offers the right sections.
        box->rebuildItems();
        box->setBounds(0, 0, 122, 21);
        tick();
        return box;
    }
    // The name a machine's parameter in a slot gets in the box, "" for none.
    juce::String machineName(int slot, int machineType)
    {
        // Looks the name up in the sound independently of the box: slot and machine type give a
        // parameter number, and the first id with that number gives the name. The part before the
        // first space is then replaced by "SYN", as the box does for its machine entries.
        const auto ids = sound.getIdsForNumber(getLogicalParamIdForSlot(slot, machineType));
        if (ids.empty())
            return {};
        const auto name = sound.getParameterName(ids.front());
        return "SYN" + name.substring(name.indexOfChar(' '));
    }

    Wembel::Sound& sound = kit.getSound(1);
};

TEST(TrackGroupTest, AnalogTracksFormTheirOwnGroups)
{
    // Tracks 8 to 10 share group 0 and track 11 is alone in group 1. All the other numbers tried,
    // including 99, fall into group 2.
    const std::pair<unsigned, int> cases[] = {{0, 2}, {7, 2}, {8, 0}, {9, 0}, {10, 0}, {11, 1}, {12, 2}, {99, 2}};
    for (const auto& [track, group] : cases)
        EXPECT_EQ(getTrackGroup(track), group) << track;
}

TEST_F(DestinationBoxTest, EachSectionTypeOffersItsSectionsInOrder)
{
    // The "Syn" section needs a machine that has parameters; with kMachineTypeDisable it would be
    // empty and the check for items would fail.
    sound.setValueFromMachine(machineTypeId, kBdHard, false);
    struct Case
    {
        int type;
        bool fx;
        std::vector<juce::String> headings;
    };
    const Case cases[] = {
        {0, false, {"Syn", "Filter", "Amp"}},
        {1, false, {"Lfo1", "Syn", "Filter", "Amp"}},
        {2, false, {"Syn", "Filter", "Amp"}},
        {3, false, {"Lfo1", "Syn", "Filter", "Amp"}},
        {4, false, {"Lfo1", "Lfo2", "Syn", "Filter", "Amp"}},
        {5, false, {"Lfo1", "Lfo2", "Syn", "Filter", "Amp"}},
        {6, true, {"Delay", "Reverb", "Ext-In", "Filter", "Amp"}},
        {7, true, {"Lfo1", "Delay", "Reverb", "Ext-In", "Filter", "Amp"}},
        {42, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // The cast gives both branches a common base type, since the FX object and the sound are
        // different classes.
        auto& object = c.fx ? static_cast<editor_core::MachineDataObject&>(kit.getFx()) : sound;
        const auto box = makeBox(object, c.fx ? fxLfo2Slot : velocitySlot, c.fx, c.type);
        const auto sections = sectionsOf(*box);
        ASSERT_EQ(sections.size(), c.headings.size());
        for (size_t n = 0; n < sections.size(); ++n)
        {
            EXPECT_EQ(sections[n].first, c.headings[n]);
            EXPECT_TRUE(sections[n].second) << c.headings[n] << " has no items";
        }
        // The filter of a digital track reaches base and width, an analog one's not.
        if (! c.fx && c.type != 42)
        {
            const auto filters = itemTextsOf(*box, "Filter");
            // Types 0 to 5 all use the same sound, so it is the section type, not the track, that
            // decides whether the base appears in the filter list.
            EXPECT_EQ(filters.contains(sound.getParameterName(filterBase)), c.type == 0 || c.type == 1 || c.type == 4)
                << filters.joinIntoString(", ");
        }
        // FX boxes have no "Syn" heading, so for them this loop has nothing to visit.
        for (const auto& text : itemTextsOf(*box, "Syn"))
            EXPECT_TRUE(text.startsWith("SYN")) << text;
    }
}

TEST_F(DestinationBoxTest, NoneHasItsOwnItemAndIsWrittenAsTheNoneCode)
{
    const auto box = makeBox(sound, velocitySlot, false, 4);
    const int none = box->getNoneDestinationIndex();
    const auto noneInfo = sound.getParameterInfo("Sound_None");
    ASSERT_TRUE(noneInfo);
    EXPECT_EQ(none, noneInfo->destinationNumber);

    const auto baseInfo = sound.getParameterInfo(filterBase);
    ASSERT_TRUE(baseInfo);
    fromUnit(sound, velocitySlot, baseInfo->destinationNumber * 256);
    EXPECT_EQ(box->comboBox.getSelectedId(), baseInfo->destinationNumber + 1);
    EXPECT_EQ(box->comboBox.getText(), sound.getParameterName(filterBase));

    // A stored 0 is shown as "None" as well. Choosing "None" in the box writes the number of the
    // none parameter times 256 instead, so reading and writing are checked separately.
    fromUnit(sound, velocitySlot, 0);
    EXPECT_EQ(box->comboBox.getSelectedId(), none + 1);
    EXPECT_EQ(box->comboBox.getText(), "None");

    box->comboBox.setSelectedId(baseInfo->destinationNumber + 1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, velocitySlot), baseInfo->destinationNumber * 256);
    box->comboBox.setSelectedId(none + 1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, velocitySlot), none * 256);

    // The FX track has its own none target.
    const auto fxBox = makeBox(kit.getFx(), fxLfo2Slot, true, 7);
    const auto fxNone = kit.getFx().getParameterInfo("FX_None");
    ASSERT_TRUE(fxNone);
    EXPECT_EQ(fxBox->getNoneDestinationIndex(), fxNone->destinationNumber);
}

TEST_F(DestinationBoxTest, AMachineChangeRenamesOrDisablesAMachineDestination)
{
    // Created before the box so that it captures whatever the box logs from the start.
    foundation::testing::LogCapture log;
    constexpr int kSlot = 19;
    const int other = 0;
    sound.setValueFromMachine(machineTypeId, other, false);
    const auto box = makeBox(sound, velocitySlot, false, 4);
    fromUnit(sound, velocitySlot, kSlot * 256);
    ASSERT_NE(machineName(kSlot, other), "");
    EXPECT_EQ(box->comboBox.getText(), machineName(kSlot, other));

    // The slot still holds 19; only the machine changes. The text has to follow the new machine
    // while the item id stays at 20.
    fromUnit(sound, machineTypeId, kBdHard);
    ASSERT_NE(machineName(kSlot, kBdHard), machineName(kSlot, other));
    EXPECT_EQ(box->comboBox.getText(), machineName(kSlot, kBdHard));
    EXPECT_EQ(box->comboBox.getSelectedId(), kSlot + 1);
    EXPECT_EQ(log.count("Index out of range"), 0);

    // BD Hard leaves its last two machine slots empty.
    for (const int code : {25, 26})
    {
        SCOPED_TRACE(code);
        ASSERT_EQ(machineName(code, kBdHard), "");
        // The order matters: the slot is pointed at the code while the first machine is active, so
        // it is the switch to BD Hard that takes the destination away.
        fromUnit(sound, machineTypeId, other);
        fromUnit(sound, velocitySlot, code * 256);
        fromUnit(sound, machineTypeId, kBdHard);
        EXPECT_EQ(box->comboBox.getText(), "Disabled");
        EXPECT_EQ(box->comboBox.getSelectedId(), 0);
        // The logged index counts from the first machine slot, number 17, so codes 25 and 26 give
        // 8 and 9. One message per code is expected, not one per refresh.
        EXPECT_EQ(log.count("error Index out of range. Index " + std::to_string(code - 17)), 1);
        // An LFO waveform change rebuilds the items and keeps the text.
        fromUnit(sound, "Sound_Lfo1Waveform", 3 * 256);
        fromUnit(sound, "Sound_Lfo1Waveform", 0);
        EXPECT_EQ(box->comboBox.getText(), "Disabled");
    }

    // A machine without parameters disables any machine destination, silently.
    const int before = log.count("Index out of range");
    fromUnit(sound, machineTypeId, kMachineTypeDisable);
    EXPECT_EQ(box->comboBox.getText(), "Disabled");
    EXPECT_EQ(log.count("Index out of range"), before);
    EXPECT_TRUE(itemTextsOf(*box, "Syn").isEmpty());
    // Section type 4 lists "Lfo1", "Lfo2", "Syn", so index 2 is the machine section. Its heading
    // stays in the menu but is disabled.
    EXPECT_FALSE(sectionsOf(*box)[2].second);

    // Back to a machine that fills the slot: its name again.
    fromUnit(sound, machineTypeId, other);
    fromUnit(sound, velocitySlot, kSlot * 256);
    EXPECT_EQ(box->comboBox.getText(), machineName(kSlot, other));
}

TEST_F(DestinationBoxTest, TheRandomWaveformRenamesTheStartPhaseTarget)
{
    const auto box = makeBox(sound, velocitySlot, false, 4);
    const juce::Identifier start("Sound_Lfo1Start");
    const auto startInfo = sound.getParameterInfo(start);
    ASSERT_TRUE(startInfo);
    fromUnit(sound, velocitySlot, startInfo->destinationNumber * 256);
    const auto before = box->comboBox.getText();
    // The waveform alone renames the target. The slot is not touched, so the selected id has to
    // stay the same while the menu entry and the shown text both change.
    fromUnit(sound, "Sound_Lfo1Waveform", 6 * 256);
    EXPECT_TRUE(box->comboBox.getText().endsWith("Slew")) << box->comboBox.getText();
    EXPECT_NE(box->comboBox.getText(), before);
    EXPECT_TRUE(itemTextsOf(*box, "Lfo1").contains(box->comboBox.getText()));
    EXPECT_EQ(box->comboBox.getSelectedId(), startInfo->destinationNumber + 1);
}

TEST_F(DestinationBoxTest, WritesNeedTheSlotAndFollowOnlyTheCurrentOne)
{
    // A box without a slot parameter still lists its items, but choosing one must not write
    // anywhere.
    const auto box = makeBox(sound, juce::Identifier(), false, 4);
    const auto baseInfo = sound.getParameterInfo(filterBase);
    ASSERT_TRUE(baseInfo);
    const int before = value(sound, velocitySlot);
    box->comboBox.setSelectedId(baseInfo->destinationNumber + 1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, velocitySlot), before);

    box->setDestinationParameter(velocitySlot);
    tick();
    box->setDestinationParameter("Sound_VelocityBDestination");
    tick();
    // The box has moved on to the second slot, so a change of the first one must not select
    // anything in it.
    fromUnit(sound, velocitySlot, baseInfo->destinationNumber * 256);
    EXPECT_NE(box->comboBox.getSelectedId(), baseInfo->destinationNumber + 1);
    // The check above also makes this a real change: a ComboBox sends no notification when the
    // given id is already selected.
    box->comboBox.setSelectedId(baseInfo->destinationNumber + 1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, "Sound_VelocityBDestination"), baseInfo->destinationNumber * 256);
    EXPECT_TRUE(box->getTooltip().isEmpty());
}
} // namespace
} // namespace linqora::pembrak
