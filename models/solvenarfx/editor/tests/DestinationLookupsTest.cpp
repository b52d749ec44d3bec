// Which destination slots may target a parameter, which parameters a source
// may target and how its menu lists them, and the chain position of an
// effect-slot parameter.

#include "models/solvenarfx/editor/SolvenarFxPresetModel.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"
#include "models/solvenarfx/model/data/ParameterTable.h"

#include "models/solvenar/editor/shared/DestinationTrack.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using Model = SolvenarFxPresetModel;
using Ids = std::vector<juce::Identifier>;

// Checks the preset model's destination lookups against the flags of the parameter table, so that
// the expectations come from the table and not from a list of parameters kept here. The fixture
// holds a rig with a live sound and the shared model; firstParameter() searches the sound for a
// parameter with the wanted flags. The tests then follow the same rule in several directions: from
// a parameter to its slots, from a source to its parameters, and from a source to the entries of
// its menu. The last test needs no fixture, because a slot position depends on the identifier
// alone.
struct DestinationLookups : ::testing::Test
{
    testing::FxRig rig;
    const Model& model = Model::instance();

    Solvenar::Sound& sound() { return rig.sound(); }

    // The first registered parameter whose table entry passes the test.
    juce::Identifier firstParameter(const std::function<bool(const Solvenar::Parameter&)>& test)
    {
        // The order of getAllParameterIds() decides which match is found. The number is tested
        // before it is used for the table, so a parameter without information or with a negative
        // logical number is passed over.
        for (const auto& id : sound().getAllParameterIds())
            if (const auto info = sound().getParameterInfo(id); info.has_value() && info->logicalNumber >= 0)
                if (test(Solvenar::getParameter(info->logicalNumber)))
                    return id;
        // Without a match the identifier is invalid; withFlags() below turns that into a test
        // failure.
        return {};
    }
};

TEST_F(DestinationLookups, SlotsFollowTheSourcesThatMayTargetTheParameter)
{
    // The table's kinds of target: LFO 1..3, envelope follower, control
    // inputs ("123EI"), all but the follower, LFO 3 and the control inputs,
    // none.
    const auto withFlags = [this](bool lfo1, bool lfo2, bool lfo3, bool envelope, bool controlInput) {
        // All five flags are compared for equality, not just the wanted ones. Asking for LFO 3 and
        // the control inputs therefore passes over a parameter that LFO 1 may target as well,
        // which would have more slots than the case expects.
        const auto id = firstParameter([=](const Solvenar::Parameter& p) {
            return p.isLfo1Target() == lfo1 && p.isLfo2Target() == lfo2 && p.isLfo3Target() == lfo3
                   && p.isEnvelopeTarget() == envelope && p.isControlInputTarget() == controlInput;
        });
        // This is an EXPECT because an ASSERT can't be used in a lambda that returns a value. The
        // flags are printed as digits, for example 11101 for everything but the follower.
        EXPECT_TRUE(id.isValid()) << lfo1 << lfo2 << lfo3 << envelope << controlInput;
        return id;
    };
    // The order inside these lists counts: the vectors are compared element by element, so the
    // model has to return the slots in this sequence too.
    const Ids lfos{Preset_LfoDest1, Preset_LfoDest2, Preset_Lfo2Dest1, Preset_Lfo2Dest2, Preset_Lfo3Dest1,
                   Preset_Lfo3Dest2};
    const Ids envelope{Preset_EnvDest1, Preset_EnvDest2};
    const Ids controlInputs{Preset_ControlVoltageDestA, Preset_ControlVoltageDestB, Preset_ExpressionDestA,
                            Preset_ExpressionDestB};
    // Keeps the order of the parts, so the expected sequence is LFO slots, then envelope slots,
    // then control inputs.
    const auto joined = [](std::initializer_list<Ids> parts) {
        Ids all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    struct Case
    {
        juce::Identifier parameter;
        Ids slots;
    };
    // The full set is 6 + 2 + 4 = 12 slots, and 10 without the follower; LFO 3 with the control
    // inputs gives 2 + 4 = 6. A parameter without flags and a name the sound doesn't know both
    // give an empty list.
    const Case cases[] = {
        {withFlags(true, true, true, true, true), joined({lfos, envelope, controlInputs})},
        {withFlags(true, true, true, false, true), joined({lfos, controlInputs})},
        {withFlags(false, false, true, false, true), joined({{Preset_Lfo3Dest1, Preset_Lfo3Dest2}, controlInputs})},
        {withFlags(false, false, false, false, false), {}},
        {juce::Identifier("Preset_NothingOfThatName"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(model.getAssignableSlots(sound(), c.parameter), c.slots) << c.parameter.toString();
}

TEST_F(DestinationLookups, ASourceListsOnlyWhatItsOwnFlagAllows)
{
    struct Case
    {
        int source;
        // The table flag that has to be set for every parameter this source lists.
        std::function<bool(const Solvenar::Parameter&)> flag;
    };
    const Case cases[] = {
        {Model::kLfo1Source, [](const Solvenar::Parameter& p) { return p.isLfo1Target(); }},
        {Model::kLfo2Source, [](const Solvenar::Parameter& p) { return p.isLfo2Target(); }},
        {Model::kLfo3Source, [](const Solvenar::Parameter& p) { return p.isLfo3Target(); }},
        {Model::kEnvelopeSource, [](const Solvenar::Parameter& p) { return p.isEnvelopeTarget(); }},
        {Model::kControlInputSource, [](const Solvenar::Parameter& p) { return p.isControlInputTarget(); }},
    };
    for (const auto& c : cases)
    {
        const solvenar::DestinationData destinations(sound(), model, c.source);
        // Counts the ids the loops visit. With an empty list the checks inside would never run and
        // the case would pass without testing anything.
        int listed = 0;
        for (const auto& [group, ids] : destinations.getGroups())
            for (const auto& id : ids)
            {
                ++listed;
                const auto info = sound().getParameterInfo(id);
                // An ASSERT, because the next line reads the logical number out of the optional.
                ASSERT_TRUE(info.has_value());
                EXPECT_TRUE(c.flag(Solvenar::getParameter(info->logicalNumber))) << c.source << " " << id.toString();
                // The key a parameter is filed under has to be the group name the sound itself
                // gives for it.
                EXPECT_EQ(sound().getGroupName(id), group);
            }
        EXPECT_GT(listed, 0) << "source " << c.source;
    }
    // The LFOs' lists differ: the table's flags are per LFO.
    const solvenar::DestinationData lfo1(sound(), model, Model::kLfo1Source);
    const solvenar::DestinationData lfo3(sound(), model, Model::kLfo3Source);
    // Groups and their ids are compared together, so one parameter more or less is enough to make
    // a difference.
    EXPECT_NE(lfo1.getGroups(), lfo3.getGroups());

    // A number that stands for no source, a negative one included, gives no groups at all.
    for (const int unknown : {5, 17, -1})
        EXPECT_TRUE(solvenar::DestinationData(sound(), model, unknown).getGroups().empty()) << unknown;
}

TEST_F(DestinationLookups, TheMenuListsGroupsByNameWithTheGroupBeforeEachName)
{
    // The slot gets its value before the track is built on the same sound.
    rig.fromUnit(sound(), Preset_Lfo2Dest1, 0);
    solvenar::DestinationTrack track(*rig.processor, "Destination 1", sound(), model, Model::kLfo2Source, {}, true,
                                     0.3f);
    // The track is told its depth and destination parameters first; then the list is rebuilt, and
    // only after that is the menu read.
    track.setDestination(Preset_Lfo2Depth1, Preset_Lfo2Dest1);
    track.updateDestinationList();
    const auto entries = editor_components::testing::flatten(*track.destinationBox.getRootMenu());

    std::vector<juce::String> groups;
    std::vector<juce::String> tableOrder;
    int items = 0;
    for (const auto& entry : entries)
    {
        // In a JUCE menu the id 0 means that nothing was chosen, so a selectable item can't carry
        // it. Here it marks the entries that open a sub-menu.
        if (entry.id == 0)
        {
            groups.push_back(entry.text);
            EXPECT_EQ(entry.subMenu, entry.text) << "a sub-menu is titled with its group";
            continue;
        }
        // The entry for no destination belongs to no group and has no parameter behind it, so the
        // checks below don't apply to it.
        if (entry.id == solvenar::DestinationTrack::kNoneItem)
            continue;
        ++items;
        EXPECT_TRUE(entry.text.startsWith(entry.subMenu + " ")) << entry.text;
        // An item's id is the parameter's device number, and the way back through the sound has to
        // find a parameter. An ASSERT stops the test before an invalid identifier is used to look
        // up a name.
        const auto id = sound().getIdentifierForDeviceNumber(entry.id);
        ASSERT_TRUE(id.isValid()) << entry.id;
        EXPECT_EQ(entry.text, entry.subMenu + " " + sound().getParameterName(id));
    }
    // Collects the groups in the order in which the sound's parameters first mention them, each
    // group once. Parameters with a negative device number are left out, since the menu uses that
    // number as the item's id.
    for (const auto& id : sound().getAllParameterIds())
        if (model.isTargetOf(sound(), Model::kLfo2Source, id) && sound().deviceNumberOf(id) >= 0)
            if (const auto group = sound().getGroupName(id);
                std::find(tableOrder.begin(), tableOrder.end(), group) == tableOrder.end())
                tableOrder.push_back(group);
    EXPECT_GT(items, 0);
    // A single group would count as sorted whatever the menu did, so at least two are needed for
    // the next check to mean anything.
    ASSERT_GT(groups.size(), 1u);
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end())) << "groups by their names' order";
    // If the table happened to be in name order already, the sorted check would pass without any
    // sorting; this line rules that out.
    EXPECT_NE(groups, tableOrder) << "the table's own order is another one";
}

TEST(EffectSlotIndex, OnlyTheTenSlotParametersHaveAPosition)
{
    struct Case
    {
        juce::Identifier id;
        std::optional<int> slot;
    };
    // Positions count from zero, so slot 1 is 0 and slot 10 is 9. An identifier made from the same
    // text equals the constant. "Preset_EffectSlot11" has the right form but lies past the last
    // slot, so it has no position, just like the invalid identifier.
    const Case cases[] = {
        {Preset_EffectSlot1, 0},
        {Preset_EffectSlot5, 4},
        {Preset_EffectSlot10, 9},
        {juce::Identifier("Preset_EffectSlot10"), 9},
        {Preset_EffectMuteMask, std::nullopt},
        {juce::Identifier("Preset_EffectSlot11"), std::nullopt},
        {Preset_LfoDest1, std::nullopt},
        {juce::Identifier(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(effectSlotIndex(c.id), c.slot) << c.id.toString();
}
} // namespace
} // namespace linqora::solvenarfx
