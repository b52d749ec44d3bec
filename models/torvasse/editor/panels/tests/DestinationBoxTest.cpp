// The Torvasse's modulation destination box: its sections per set, "None",
// the ticks, what the user's choice writes, and how it follows the machine.

#include "models/torvasse/editor/panels/DestinationBox.h"

#include "foundation/testing/LogCapture.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
namespace
{
using testing::readMenu;

// Holds what the tests share: a way to build the box and two setters that play the unit. Item ids
// and destination numbers are different scales here, the id being one higher, and most checks
// depend on not mixing them.
struct TorvasseDestinationBoxTest : testing::ModulationFixture
{
    // A box on the sound's LFO destination (or the FX LFO's), its menu built
    // for the set and the unit's values heard once.
    std::unique_ptr<DestinationBox> make(int set, bool isFx = false)
    {
        // The cast gives both branches of the conditional one type, as the FX and sound objects
        // share only their base.
        auto box = std::make_unique<DestinationBox>(*rig.processor, isFx ? static_cast<editor_core::MachineDataObject&>(fx) : sound,
                                                    isFx ? FX_LfoDest : Sound_LfoDest, isFx);
        // The set must be chosen before refresh() builds the menu from it; tick() then lets the
        // box hear the unit's current values.
        box->sectionSet = set;
        box->refresh();
        box->setSize(120, 28);
        tick();
        return box;
    }

    // The machine number is stored as it is, whereas a destination is stored times 256. Shifting
    // the one or not the other would select something else without any error.
    void setMachine(int machine) { sound.setValueFromMachine(Sound_MachineType, machine, false); }
    void setDestination(int destinationNumber)
    {
        sound.setValueFromMachine(Sound_LfoDest, destinationNumber << 8, false);
    }

    std::vector<int> itemIdsOf(editor_core::MachineDataObject& data, const std::vector<juce::Identifier>& ids)
    {
        // The menu id is the destination number plus 1. JUCE reserves id 0 in a combo box for no
        // selection, so a number of 0 could not serve as an id.
        std::vector<int> out;
        for (const auto& id : ids)
            out.push_back(number(data, id) + 1);
        return out;
    }
};

TEST_F(TorvasseDestinationBoxTest, EachSetOffersItsSectionsInOrderAfterNone)
{
    // The first section is named after the current machine, so the machine has to be fixed for the
    // titles to be predictable.
    setMachine(0);
    struct Case
    {
        int set;
        bool isFx;
        std::vector<juce::String> titles;
    };
    // Sets 0 and 2 leave out the LFO's own section, which sets 1 and 3 add at the end. Unknown
    // sets, tried on both sides of the range with 4 and -1, give no sections at all.
    const Case cases[] = {
        {0, false, {"BD Hard", "Sample", "Filter", "Amp"}},
        {1, false, {"BD Hard", "Sample", "Filter", "Amp", "Lfo"}},
        {2, true, {"Delay", "Reverb", "Dist", "Compressor"}},
        {3, true, {"Delay", "Reverb", "Dist", "Compressor", "Lfo"}},
        {4, false, {}},
        {-1, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.set);
        auto box = make(c.set, c.isFx);
        const auto menu = readMenu(*box->comboBox.getRootMenu());
        // On the top level there is one plain item, "None"; all the others have to be inside the
        // sections.
        EXPECT_EQ(menu.itemIds, std::vector<int>{DestinationBox::kNoneItem});
        EXPECT_EQ(menu.titles(), c.titles);
    }
}

TEST_F(TorvasseDestinationBoxTest, SectionsListTheirParametersByDestinationNumber)
{
    setMachine(9); // CH Classic
    struct Case
    {
        int set;
        bool isFx;
        size_t section;
        std::vector<juce::Identifier> ids;
    };
    // Only sets 1 and 3 are used, as they contain the sections of 0 and 2 plus the LFO. The order
    // of the ids is part of the expectation. Grouping does not always follow the names:
    // FX_DelayOverdrive and the two DistComp parameters belong to the third FX section. The FX
    // LFO's section lists its own destination, the sound LFO's does not.
    const Case cases[] = {
        {1, false, 0, {Sound_ChClassicLevel, Sound_ChClassicTune, Sound_ChClassicDecayTime, Sound_ChClassicNoiseColor}},
        {1, false, 1,
         {Sound_SampleTune, Sound_SampleFineTune, Sound_SampleSlot, Sound_SampleBitReduction, Sound_SampleStart,
          Sound_SampleEnd, Sound_SampleLoop, Sound_SampleLevel}},
        {1, false, 2,
         {Sound_FilterEnvDepth, Sound_FilterAttack, Sound_FilterDecay, Sound_FilterSustain, Sound_FilterType,
          Sound_FilterRelease, Sound_FilterFrequency, Sound_FilterResonance}},
        {1, false, 3,
         {Sound_AmpAttack, Sound_AmpHold, Sound_AmpDecay, Sound_AmpOverdrive, Sound_AmpVolume, Sound_AmpPan,
          Sound_AccentLevel, Sound_AmpDelaySend, Sound_AmpReverbSend}},
        {1, false, 4,
         {Sound_LfoMult, Sound_LfoWaveform, Sound_LfoTrig, Sound_LfoSpeed, Sound_LfoFade, Sound_LfoStart,
          Sound_LfoDepth}},
        {3, true, 0,
         {FX_DelayTime, FX_DelayPingPong, FX_DelayWidth, FX_DelayFeedback, FX_DelayLpFilter, FX_DelayHpFilter,
          FX_DelayReverbSend, FX_DelayVolume}},
        {3, true, 1,
         {FX_ReverbPreDelay, FX_ReverbDecayTime, FX_ReverbShelvingFrequency, FX_ReverbShelvingGain, FX_ReverbLpFilter,
          FX_ReverbHpFilter, FX_ReverbVolume}},
        {3, true, 2, {FX_DistAmount, FX_DistSymmetry, FX_DelayOverdrive, FX_DelayDistComp, FX_ReverbDistComp}},
        {3, true, 3,
         {FX_CompressorThreshold, FX_CompressorAttack, FX_CompressorRelease, FX_CompressorMakeupGain,
          FX_CompressorRatio, FX_CompressorSidechainEq, FX_CompressorMix, FX_CompressorVolume}},
        {3, true, 4,
         {FX_LfoSpeed, FX_LfoMult, FX_LfoFade, FX_LfoStart, FX_LfoTrig, FX_LfoWaveform, FX_LfoDest, FX_LfoDepth}},
    };
    for (const auto& c : cases)
    {
        auto& data = c.isFx ? static_cast<editor_core::MachineDataObject&>(fx) : sound;
        SCOPED_TRACE(c.ids.front().toString());
        auto box = make(c.set, c.isFx);
        const auto menu = readMenu(*box->comboBox.getRootMenu());
        // An ASSERT, because the next line indexes with this number and a missing section would
        // read past the end.
        ASSERT_LT(c.section, menu.sections.size());
        const auto& section = menu.sections[c.section];
        EXPECT_TRUE(section.enabled);
        EXPECT_EQ(section.itemIds, itemIdsOf(data, c.ids));
        std::vector<juce::String> names;
        for (const auto& id : c.ids)
            names.push_back(data.getParameterName(id));
        // The texts come from the data object's parameter names, so they are compared with that
        // source and not with literals.
        EXPECT_EQ(section.texts, names);
    }
}

TEST_F(TorvasseDestinationBoxTest, AMachineWithoutParametersGivesADisabledSection)
{
    // The machine's section stays in its place, greyed out and empty, instead of vanishing, so the
    // sections after it keep their positions.
    setMachine(kDisabledMachine);
    auto box = make(0);
    const auto menu = readMenu(*box->comboBox.getRootMenu());
    ASSERT_FALSE(menu.sections.empty());
    EXPECT_EQ(menu.sections[0].title, "Disable");
    EXPECT_FALSE(menu.sections[0].enabled);
    EXPECT_TRUE(menu.sections[0].itemIds.empty());
}

TEST_F(TorvasseDestinationBoxTest, TheCurrentDestinationIsShownAndTickedWithItsSection)
{
    setMachine(0);
    auto box = make(1);
    struct Case
    {
        juce::Identifier target;
        size_t section;
    };
    // The cases run one after another on the same box, so the section ticked for the previous
    // target must lose its tick when the next one arrives.
    const Case cases[] = {{Sound_FilterFrequency, 2}, {Sound_BdHardTune, 0}, {Sound_LfoFade, 4}, {Sound_AmpPan, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target.toString());
        const int n = number(sound, c.target);
        setDestination(n);
        tick();
        EXPECT_EQ(box->comboBox.getSelectedId(), n + 1);
        EXPECT_EQ(box->comboBox.getText(), sound.getParameterName(c.target));
        const auto menu = readMenu(*box->comboBox.getRootMenu());
        // The tick has to appear at two levels, on the section and on the item in it, and nowhere
        // else. The top-level list must be empty, since "None" is the one item there.
        EXPECT_TRUE(menu.tickedIds.empty()) << "None is not ticked";
        for (size_t s = 0; s < menu.sections.size(); ++s)
        {
            EXPECT_EQ(menu.sections[s].ticked, s == c.section) << s;
            EXPECT_EQ(menu.sections[s].tickedIds, s == c.section ? std::vector<int>{n + 1} : std::vector<int>{})
                << s;
        }
    }
}

TEST_F(TorvasseDestinationBoxTest, NoneIsShownForAnEmptyDestinationAndTickedWhenCurrent)
{
    auto box = make(0);
    // A real destination is set first, so that the following 0 is a change the box has to react
    // to.
    setDestination(number(sound, Sound_FilterType));
    tick();
    // A stored 0 is shown as "None" here, and so is the number of Sound_None further down. For the
    // latter the tick in the menu is checked too.
    sound.setValueFromMachine(Sound_LfoDest, 0, false);
    tick();
    EXPECT_EQ(box->comboBox.getSelectedId(), DestinationBox::kNoneItem);
    EXPECT_EQ(box->comboBox.getText(), "None");

    setDestination(number(sound, Sound_None));
    tick();
    EXPECT_EQ(box->comboBox.getText(), "None");
    EXPECT_EQ(readMenu(*box->comboBox.getRootMenu()).tickedIds, std::vector<int>{DestinationBox::kNoneItem});
}

TEST_F(TorvasseDestinationBoxTest, ChoosingWritesTheDestinationNumberTimes256)
{
    // The object to write to, the set to build and the target to choose. Both objects have a
    // "None" parameter of their own, with its number looked up in the object concerned.
    struct Case
    {
        bool isFx;
        int set;
        juce::Identifier target; // "None" by the object's own
    };
    const Case cases[] = {{false, 0, Sound_SampleLevel}, {false, 1, Sound_LfoStart}, {false, 0, Sound_None},
                          {true, 2, FX_ReverbVolume},    {true, 3, FX_LfoDepth},     {true, 2, FX_None}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target.toString());
        auto& data = c.isFx ? static_cast<editor_core::MachineDataObject&>(fx) : sound;
        const auto& id = c.isFx ? FX_LfoDest : Sound_LfoDest;
        auto box = make(c.set, c.isFx);
        // The unit sets destination 3 first, so that the box starts each case from the same stored
        // value.
        data.setValueFromMachine(id, 3 << 8, false);
        tick();
        const bool none = c.target == Sound_None || c.target == FX_None;
        const int n = number(data, c.target);
        // The synchronous notification makes the box write before this call returns, so the value
        // can be checked at once. For "None" the id is kNoneItem, yet what is stored is the number
        // of the None parameter times 256.
        box->comboBox.setSelectedId(none ? DestinationBox::kNoneItem : n + 1, juce::sendNotificationSync);
        EXPECT_EQ(value(data, id), n << 8);
        tick();
        // The unit's echo ticks the choice, "None" on the FX track too.
        const auto menu = readMenu(*box->comboBox.getRootMenu());
        const auto expected = none ? std::vector<int>{DestinationBox::kNoneItem} : std::vector<int>{};
        EXPECT_EQ(menu.tickedIds, expected);
    }
}

TEST_F(TorvasseDestinationBoxTest, AChoiceOfNothingComesBackAsNone)
{
    auto box = make(0);
    // A real choice comes first, so the empty selection has something to replace. Id 0 is JUCE's
    // way of selecting nothing, and the box answers it by selecting "None".
    box->comboBox.setSelectedId(number(sound, Sound_AmpDecay) + 1, juce::sendNotificationSync);
    box->comboBox.setSelectedId(0, juce::sendNotificationSync);
    EXPECT_EQ(box->comboBox.getSelectedId(), DestinationBox::kNoneItem);
    // The re-selection's notice, which the message loop would bring.
    box->comboBoxChanged(&box->comboBox);
    EXPECT_EQ(value(sound, Sound_LfoDest), number(sound, Sound_None) << 8);
}

// A machine destination names the parameter the unit modulates in that slot
// of the new machine: the one whose own record carries that number, which is
// not always the one at that place of the machine's list.
TEST_F(TorvasseDestinationBoxTest, AMachineChangeRenamesAMachineDestinationByTheUnitsSlot)
{
    // Counts the parameters whose place in the list is not their slot. Without at least one of
    // them, looking up by place would pass as well and the loop would prove nothing.
    int differing = 0;
    for (const int machine : {0, 7, 15, 16, 28, 29, 30, 31, 32})
    {
        const auto ids = Torvasse::getMachineParameterIds(machine);
        for (size_t place = 0; place < ids.size(); ++place)
        {
            const int n = number(sound, ids[place]);
            // The number must lie in the machine block, from the first machine destination up to
            // the block's size; outside it a machine change would not rename the box.
            ASSERT_GE(n, DestinationBox::kFirstMachineDestination) << ids[place].toString();
            ASSERT_LT(n, DestinationBox::kFirstMachineDestination + DestinationBox::kMachineDestinations);
            SCOPED_TRACE(juce::String(machine) + " " + ids[place].toString());
            // The slot is the parameter's number less the first machine destination, and that is
            // what the name must be found by.
            if (static_cast<int>(place) != n - DestinationBox::kFirstMachineDestination)
                ++differing;
            // Starts from a different machine, 1 when 0 is under test and 0 otherwise, so that the
            // switch below is always a change.
            setMachine(machine == 0 ? 1 : 0);
            setDestination(n);
            auto box = make(1);
            setMachine(machine);
            tick();
            EXPECT_EQ(box->comboBox.getText(), sound.getParameterName(ids[place]));
            // Renaming concerns the display alone. The stored destination keeps its number, which
            // now stands for another parameter.
            EXPECT_EQ(value(sound, Sound_LfoDest), n << 8) << "nothing is written";
            EXPECT_EQ(readMenu(*box->comboBox.getRootMenu()).sections.front().title,
                      Torvasse::getMachineCodeAndName(machine).first);
        }
    }
    EXPECT_GT(differing, 0) << "some machine's list is out of slot order";
}

TEST_F(TorvasseDestinationBoxTest, AMachineWithoutTheSlotLogsAndKeepsTheTextOneWithoutParametersIsDisabled)
{
    setMachine(0);
    // With machine 0 this number names the snap amount, which the ASSERT confirms before the
    // machine is changed.
    setDestination(14);
    auto box = make(1);
    const auto before = box->comboBox.getText();
    ASSERT_EQ(before, sound.getParameterName(Sound_BdHardSnapAmount));
    {
        // The capture has to exist before the machine changes, since the error is logged while the
        // box handles that change. The logged index 5 is past CH Classic's four parameters, so
        // there is no name to show and the old text stays.
        foundation::testing::LogCapture log;
        setMachine(9); // CH Classic: four parameters
        tick();
        EXPECT_EQ(box->comboBox.getText(), before);
        const auto lines = log.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "error Index out of range. Index 5\n"), lines.end())
            << ::testing::PrintToString(lines);
    }
    // A machine without parameters takes another path: the box reads "Disabled", unlike the
    // section title "Disable". The destination is still stored as 14 * 256, so it survives both
    // changes.
    setMachine(kDisabledMachine);
    tick();
    EXPECT_EQ(box->comboBox.getText(), "Disabled");
    EXPECT_EQ(value(sound, Sound_LfoDest), 14 << 8);
}

TEST_F(TorvasseDestinationBoxTest, ADestinationOutsideTheMachineBlockKeepsItsTextOnAMachineChange)
{
    setMachine(0);
    // The amplifier's volume does not belong to the machine, so not even the disabled machine may
    // replace its name.
    setDestination(number(sound, Sound_AmpVolume));
    auto box = make(1);
    setMachine(kDisabledMachine);
    tick();
    EXPECT_EQ(box->comboBox.getText(), sound.getParameterName(Sound_AmpVolume));
}

} // namespace
} // namespace linqora::torvasse
