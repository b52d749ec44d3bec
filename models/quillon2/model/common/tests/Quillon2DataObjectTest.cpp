/*
 * Tests how a row of the description table becomes a registered parameter, and how such parameters
 * are then named, grouped into pages and offered as modulation destinations. Probe registers
 * hand-made rows and returns whatever groups a test stores in it; Lfos registers rows of the table
 * itself by number. buildParameterGroupList joins the parts: it takes the object's groups and
 * keeps the parameters whose availability mask contains the bits the selector requires. The order
 * of registration matters, because it decides the order within a page, the page's title and which
 * identifier answers for a shared logical number.
 */
#include "models/quillon2/model/common/Quillon2DataObject.h"

#include "editor/core/testing/UnitLink.h"
#include "foundation/testing/ManualClock.h"
#include "models/quillon2/model/data/ValueFormatters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using GroupItems = editor_core::MachineDataObject::GroupItems;
using GroupList = editor_core::MachineDataObject::GroupList;

// Rows made for these tests, so that what they check is the registration,
// whatever the description table holds.
// group, block, min, max, default, hr, CC, CC low, NRPN, Lq id, mask, name, section, short, formatter, help
const ParameterDescription kLevelRow{-1, -1, 0, 32512, 25600, 0, 95, -1, 228, 10, 0,
                                     "Track Level", "", "LEV", formatValue, "Change the volume of the track."};
// The mask 7680 is 4096 + 2048 + 1024 + 512, which covers what each of the three LFO selectors
// requires, so rows with this mask are offered by all three.
const ParameterDescription kDepthRow{18, 25, 0, 32512, 32512, 0, -1, -1, -1, 104, 7680,
                                     "Depth", "Chorus", "DPTH", formatValue, "Sets the chorus depth."};
const ParameterDescription kSpeedRow{18, 26, 0, 32512, 8192, 0, -1, -1, -1, 105, 7680,
                                     "Speed", "Chorus", "SPD", formatValue, "Sets the chorus speed."};
const ParameterDescription kDelayTimeRow{20, 32, 0, 32512, 5888, 0, -1, -1, -1, 112, 7680,
                                         "Delay Time", "Delay", "TIME", formatDelayTime, "Sets the delay time."};
const ParameterDescription kFrequencyRow{7, 36, 0, 32512, 32512, 1, 74, -1, 148, 36, 7680,
                                         "Frequency", "Filter", "FREQ", formatFixedPoint8_8, "Sets the cutoff."};
const ParameterDescription kRoutingRow{15, 47, 0, 256, 0, 0, -1, -1, -1, 250, 7680,
                                       "BW Routing", "Filter", "BW.RT", formatFilterRouting, ""};
const ParameterDescription kBalanceRow{13, 58, 0, 32512, 16384, 0, -1, -1, -1, 69, 7680,
                                       "Balance", "Amp", "BAL", formatPan, "Positions the sound."};
const ParameterDescription kPlayModeRow{0, 26, 0, 768, 768, 0, -1, -1, -1, 202, 7680,
                                        "Play Mode", "Sample", "PLAY", formatPlayMode, "Selects the play mode."};
const ParameterDescription kTuneRow{0, 25, 1024, 31744, 16384, 1, -1, -1, -1, 201, 7680,
                                    "Sample Tune", "", "TUNE", formatBipolarFixed, "Sets the pitch."};
// A mask of 0 holds none of the bits a known selector asks for: the row has its place on page 13
// but stays out of those destination lists.
const ParameterDescription kModeRow{13, 60, 0, 256, 0, 0, -1, -1, -1, 72, 0,
                                    "Mode", "Amp", "MODE", formatAmpMode, "Sets the envelope mode."};
// The three selector rows carry one high bit each, 1 << 18, 1 << 17 and 1 << 16, and none of the
// bits 512 to 4096 that the lists require. This keeps a selector from being offered as a
// destination when its own page is among the groups.
const ParameterDescription kLfo1SelectorRow{28, 4, 0, 32512, 0, 0, -1, -1, -1, 77, 262144,
                                            "Destination", "LFO1", "DEST", formatValue, "Selects the target."};
const ParameterDescription kLfo2SelectorRow{29, 12, 0, 32512, 0, 0, -1, -1, -1, 87, 131072,
                                            "Destination", "LFO2", "DEST", formatValue, "Selects the target."};
const ParameterDescription kLfo3SelectorRow{30, 20, 0, 32512, 0, 0, -1, -1, -1, 97, 65536,
                                            "Destination", "LFO3", "DEST", formatValue, "Selects the target."};
// 3584 is 2048 + 1024 + 512: enough for the selectors of LFO2 and LFO3, but without the 4096 that
// LFO1's own selector requires as well.
const ParameterDescription kLfo1RowOfTest{28, 1, 0, 32766, 28672, 1, -1, -1, -1, 74, 3584,
                                          "Speed", "LFO1", "SPD", formatBipolarFixed, "Sets the speed."};
// The null formatter must lead to a parameter without a text function, not to a function that
// calls through a null pointer.
const ParameterDescription kNoTextRow{31, 3, 0, 256, 0, 0, -1, -1, -1, 23, 0,
                                      "Micro Timing", "", "uTM", nullptr, ""};

// The three Level identifiers share one row and the logical number 10, and differ in track, host
// group and exposure to the host. The lookups by number and by host group rely on these
// differences.
const juce::Identifier kLevel("Probe_Level");
const juce::Identifier kLevelT16("Probe_LevelT16");
const juce::Identifier kLevelT1("Probe_LevelT1");
const juce::Identifier kDepth("Probe_Depth");
const juce::Identifier kSpeed("Probe_Speed");
const juce::Identifier kDelayTime("Probe_DelayTime");
const juce::Identifier kFrequency("Probe_Frequency");
const juce::Identifier kRouting("Probe_Routing");
const juce::Identifier kBalance("Probe_Balance");
const juce::Identifier kPlayMode("Probe_PlayMode");
const juce::Identifier kTune("Probe_Tune");
const juce::Identifier kMode("Probe_Mode");
const juce::Identifier kLfo1Selector("Probe_Lfo1Selector");
const juce::Identifier kLfo2Selector("Probe_Lfo2Selector");
const juce::Identifier kLfo3Selector("Probe_Lfo3Selector");
const juce::Identifier kLfo1Speed("Probe_Lfo1Speed");
const juce::Identifier kNoText("Probe_NoText");
const juce::Identifier kFramework("Probe_Framework");
const juce::Identifier kUnknown("Probe_Unknown");

// Registers the test rows as a model's object registers table rows, with a
// framework parameter beside them. Its destination lists are whatever groups
// the test gives it.
class Probe : public Quillon2DataObject
{
public:
    Probe(editor_core::AsyncIoProcessor& io, foundation::testing::ManualClock& clock)
        : Quillon2DataObject(io, editor_core::testing::manualHooks(clock))
    {
        // After the row come the logical number and whether the host sees the parameter, then the
        // track index and the host group, which are -1 and 0 when left out. kLevel has to come
        // before its two track variants, because the first identifier of number 10 is the fallback
        // for tracks without their own.
        addTableParameter(kLevel, kLevelRow, 10, true);
        addTableParameter(kLevelT16, kLevelRow, 10, true, 15, 2);
        addTableParameter(kLevelT1, kLevelRow, 10, false, 0);
        addTableParameter(kDepth, kDepthRow, 105, true);
        addTableParameter(kSpeed, kSpeedRow, 106, true);
        addTableParameter(kDelayTime, kDelayTimeRow, 113, true);
        addTableParameter(kFrequency, kFrequencyRow, 36, true);
        addTableParameter(kRouting, kRoutingRow, 60, true);
        addTableParameter(kBalance, kBalanceRow, 70, true);
        addTableParameter(kPlayMode, kPlayModeRow, 203, true);
        addTableParameter(kTune, kTuneRow, 202, true);
        addTableParameter(kMode, kModeRow, 73, true);
        addTableParameter(kLfo1Selector, kLfo1SelectorRow, 78, true);
        addTableParameter(kLfo2Selector, kLfo2SelectorRow, 88, true);
        addTableParameter(kLfo3Selector, kLfo3SelectorRow, 98, true);
        addTableParameter(kLfo1Speed, kLfo1RowOfTest, 75, true);
        addTableParameter(kNoText, kNoTextRow, 23, false);
        // Added without a row, so it has a name and a range but no help text, no formatter and the
        // destination number -1.
        addParameter(kFramework, 0, {0, 256}, false, juce::String("Framework"));
    }

    // Claims success without sending anything, so these tests need no answer from the unit.
    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }

    // Ignores both arguments: the test alone decides the candidates, so whatever is missing from a
    // finished list was left out by buildParameterGroupList.
    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier&, int) const override { return groups; }

    std::vector<ParameterGroup> groups;
};

class Quillon2DataObjectTest : public ::testing::Test
{
protected:
    // The clock and the unit are declared before probe because its initializer uses both; members
    // are built in this order and destroyed in reverse, so probe never outlives them.
    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    Probe probe{unit.processor(), clock};
};

TEST_F(Quillon2DataObjectTest, DisplayNamesTakeTrackThenSectionThenName)
{
    struct Case
    {
        juce::Identifier id;
        const char* expected;
    };
    // The track index counts from 0 and the displayed number from 1, so index 15 reads T16 and
    // index 0 reads T1. Track -1 adds no prefix.
    const Case cases[] = {
        {kLevelT16, "T16 Track Level"}, // two digits of the track, then a blank
        {kLevelT1, "T1 Track Level"},
        {kLevel, "Track Level"}, // no section: no leading blank
        {kDepth, "Chorus Depth"},
        {kTune, "Sample Tune"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(probe.getParameterName(c.id), juce::String(c.expected)) << c.id.toString();
}

TEST_F(Quillon2DataObjectTest, RegistrationRecordsTheRowAndTheCallersArguments)
{
    const auto info = probe.getParameterInfo(kLevelT16);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->name, "Probe_LevelT16");
    EXPECT_EQ(info->logicalNumber, 10);
    EXPECT_EQ(info->destinationNumber, -1);
    EXPECT_EQ(info->deviceParameterId, 10);
    EXPECT_EQ(info->trackIndex, 15);
    EXPECT_TRUE(info->exposedToHost);
    EXPECT_EQ(info->hostGroup, 2);
    EXPECT_EQ(info->availabilityMask, 0);

    const auto depth = probe.getParameterInfo(kDepth);
    ASSERT_TRUE(depth.has_value());
    // The logical number comes from the caller and the device parameter id from the row. They
    // differ by one here, so exchanging them would show.
    EXPECT_EQ(depth->logicalNumber, 105);
    EXPECT_EQ(depth->destinationNumber, 25) << "the block index is the destination number";
    EXPECT_EQ(depth->deviceParameterId, 104) << "the Lq id is the device parameter id";
    EXPECT_EQ(depth->trackIndex, -1);
    EXPECT_EQ(depth->hostGroup, 0) << "the host group is always given";
    EXPECT_EQ(depth->availabilityMask, 7680);

    // -1 is none of the expected results, so a getter that returned true without writing its
    // output would be caught.
    int min = -1, max = -1, value = -1, initial = -1;
    ASSERT_TRUE(probe.getRange(kTune, min, max));
    EXPECT_EQ(min, 1024);
    EXPECT_EQ(max, 31744);
    ASSERT_TRUE(probe.getValue(kTune, value));
    ASSERT_TRUE(probe.getDefaultValue(kTune, initial));
    EXPECT_EQ(value, 16384);
    EXPECT_EQ(initial, 16384);
    EXPECT_EQ(probe.getHighResolutionFlag(kFrequency), std::optional<bool>(true));
    EXPECT_EQ(probe.getHighResolutionFlag(kDepth), std::optional<bool>(false));

    // Only host-automatable parameters are listed for the host, by group.
    EXPECT_EQ(probe.getParameterIds(2), std::vector<juce::Identifier>{kLevelT16});
    // kLevelT1 has host group 0 too but was registered as not exposed, so it must be missing,
    // while kLevel is listed exactly once.
    const auto group0 = probe.getParameterIds(0);
    EXPECT_EQ(std::count(group0.begin(), group0.end(), kLevelT1), 0);
    EXPECT_EQ(std::count(group0.begin(), group0.end(), kLevel), 1);
}

TEST_F(Quillon2DataObjectTest, TheFirstIdentifierOfALogicalIdStaysUnlessTheTrackMatches)
{
    // All three identifiers carry number 10. Tracks 15 and 0 find their own; track 7 has none and
    // falls back to kLevel, the first one registered, although two others came after it.
    EXPECT_EQ(probe.getIdentifierForParamId(10, 15), kLevelT16);
    EXPECT_EQ(probe.getIdentifierForParamId(10, 0), kLevelT1);
    EXPECT_EQ(probe.getIdentifierForParamId(10, 7), kLevel);
    EXPECT_EQ(probe.getIdentifierForParamId(10, -1), kLevel);
}

TEST_F(Quillon2DataObjectTest, HelpTextIsTheRowsEvenWhenEmptyAndNoneWithoutARow)
{
    const auto level = probe.getParameterInfo(kLevel);
    // The pointer-like test of level comes first, so a failed lookup ends the condition before
    // helpText is touched; the assertion also guards the dereference below.
    ASSERT_TRUE(level && level->helpText.has_value());
    EXPECT_EQ(*level->helpText, "Change the volume of the track.");

    const auto routing = probe.getParameterInfo(kRouting);
    ASSERT_TRUE(routing.has_value());
    ASSERT_TRUE(routing->helpText.has_value()) << "an empty help text is still the row's";
    EXPECT_TRUE(routing->helpText->isEmpty());

    const auto framework = probe.getParameterInfo(kFramework);
    ASSERT_TRUE(framework.has_value());
    EXPECT_FALSE(framework->helpText.has_value());
    EXPECT_FALSE(probe.getParameterInfo(kUnknown).has_value());
}

TEST_F(Quillon2DataObjectTest, TextFunctionIsTheRowsFormatter)
{
    struct Case
    {
        juce::Identifier id;
        int value;
        const char* expected;
    };
    // The text function takes a raw value, so nothing has to be set on the object first. For the
    // frequency the raw value is in 1/256 steps: -384 / 256 is -1.50. For the balance 16384 is the
    // centre, and one step below it already counts as left. The play mode 1024 lies above its
    // row's maximum of 768.
    const Case cases[] = {
        {kBalance, 16383, "L0"},
        {kBalance, 16384, "CEN"},
        {kFrequency, -384, "-1.50"},
        {kRouting, 256, "Post Filter"},
        // A formatter that writes nothing gives an empty text, not a stale one.
        {kPlayMode, 1024, ""},
    };
    for (const auto& c : cases)
    {
        const auto text = probe.getStringFunction(c.id);
        ASSERT_TRUE(text.has_value()) << c.id.toString();
        EXPECT_EQ((*text)(c.value), c.expected) << c.id.toString() << " " << c.value;
    }
    EXPECT_FALSE(probe.getStringFunction(kNoText).has_value()) << "a row without formatter has no text function";
    EXPECT_FALSE(probe.getStringFunction(kFramework).has_value());
}

TEST_F(Quillon2DataObjectTest, SelectorsRequireTheBitsOfTheirSource)
{
    struct Case
    {
        juce::Identifier id;
        int expected;
    };
    // The lower the LFO's number, the more bits its selector requires: 1536 is 1024 + 512, 3584
    // adds 2048 and 7680 adds 4096. Other registered parameters, with a row or without, require
    // 512, and an unregistered one requires nothing.
    const Case cases[] = {
        {kLfo3Selector, 1536}, {kLfo2Selector, 3584}, {kLfo1Selector, 7680},
        {kDepth, 512},         {kMode, 512},          {kFramework, 512},
        {kUnknown, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(probe.getParameterGroupMask(c.id), c.expected) << c.id.toString();
}

TEST_F(Quillon2DataObjectTest, GroupsArePagesInRegistrationOrderTitledByTheirFirstWord)
{
    // The title is the display name of the page's first parameter, cut at its first blank: Chorus
    // Depth gives Chorus.
    const auto chorus = probe.getParameterGroup(18);
    EXPECT_EQ(chorus.title, "Chorus");
    EXPECT_EQ(chorus.ids, (std::vector<juce::Identifier>{kDepth, kSpeed}));
    EXPECT_FALSE(chorus.prefixTitle);

    // Cut at the first blank only.
    EXPECT_EQ(probe.getParameterName(kDelayTime), "Delay Delay Time");
    EXPECT_EQ(probe.getParameterGroup(20).title, "Delay");
    // kLevel was registered first, so its name Track Level gives the title; had kLevelT16 come
    // first, the title would be T16.
    EXPECT_EQ(probe.getParameterGroup(-1).title, "Track");
    EXPECT_EQ(probe.getParameterGroup(-1).ids, (std::vector<juce::Identifier>{kLevel, kLevelT16, kLevelT1}));
    EXPECT_EQ(probe.getParameterGroup(31).title, "Micro");

    // A page without parameters gives an empty group rather than an error, so callers may ask for
    // a page the object does not fill.
    const auto empty = probe.getParameterGroup(27);
    EXPECT_TRUE(empty.title.isEmpty());
    EXPECT_TRUE(empty.ids.empty());
    EXPECT_TRUE(probe.findParameterGroup(27).empty());
    EXPECT_EQ(probe.findParameterGroup(13), (std::vector<juce::Identifier>{kBalance, kMode}));
}

TEST_F(Quillon2DataObjectTest, DestinationListsKeepRowsWithTheSelectorsBitsAndDropEmptyGroups)
{
    const auto amp = probe.getParameterGroup(13); // Balance offered, Mode never
    probe.groups = {
        probe.getParameterGroup(18),
        {"Ghosts", {kUnknown}, false}, // nothing registered: left out
        amp,
        probe.getParameterGroup(28), // LFO1's own rows: not for LFO1's selector
    };

    // The selector requires 7680. Depth, Speed and Balance have all four bits; Mode has none, and
    // LFO1 Speed with 3584 lacks 4096. Page 28 is left with nothing and disappears together with
    // its title. Each item pairs the destination number, the row's block index, with the display
    // name.
    EXPECT_EQ(probe.buildParameterGroupList(kLfo1Selector, 0),
              (GroupList{{"Chorus", GroupItems{{25, "Chorus Depth"}, {26, "Chorus Speed"}}},
                         {"Amp", GroupItems{{58, "Amp Balance"}}}}));
    // With 3584 required, LFO1 Speed now matches exactly and its page returns, while LFO1's
    // selector on the same page still fails.
    EXPECT_EQ(probe.buildParameterGroupList(kLfo2Selector, 0),
              (GroupList{{"Chorus", GroupItems{{25, "Chorus Depth"}, {26, "Chorus Speed"}}},
                         {"Amp", GroupItems{{58, "Amp Balance"}}},
                         {"LFO1", GroupItems{{1, "LFO1 Speed"}}}}));
    // With no bit required the mask excludes nothing, yet Ghosts is still dropped because its
    // identifier is not registered. That leaves Chorus, Amp and LFO1.
    EXPECT_TRUE(probe.buildParameterGroupList(kUnknown, 0).size() == 3u)
        << "an unknown selector requires nothing";
}

TEST_F(Quillon2DataObjectTest, PrefixedTitlesReplaceTheNamesFirstWord)
{
    probe.groups = {
        {"Oneshot", {kTune}, true},
        {"Chorus", {kDepth}, false},
        {"X", {kLevel}, true},
    };
    // With prefixTitle set, Sample Tune loses its first word and gets the title instead, giving
    // Oneshot Tune; without it, Chorus Depth stays as it is. kDepth as the selector requires 512,
    // which both rows have.
    EXPECT_EQ(probe.buildParameterGroupList(kDepth, 0),
              (GroupList{{"Oneshot", GroupItems{{25, "Oneshot Tune"}}},
                         {"Chorus", GroupItems{{25, "Chorus Depth"}}}}))
        << "the track row's mask of 0 keeps it out";

    // A name with one word is kept whole behind the title.
    probe.groups = {{"Sample", {kFramework}, true}};
    // The unknown selector requires no bits, which lets a parameter without a row into the list.
    // Its name has no blank to cut at, so the title is joined to it directly, without a space, and
    // its number is -1.
    EXPECT_EQ(probe.buildParameterGroupList(kUnknown, 0),
              (GroupList{{"Sample", GroupItems{{-1, "SampleFramework"}}}}));
}

// The LFOs' rows of the description table itself: each selector offers the
// rows of the LFOs below it in the chain and none of its own.
class Lfos : public Quillon2DataObject
{
public:
    Lfos(editor_core::AsyncIoProcessor& io, foundation::testing::ManualClock& clock)
        : Quillon2DataObject(io, editor_core::testing::manualHooks(clock))
    {
        addTableParameter(kNone, 19, false);
        // The rows of the three LFOs follow one another in steps of ten, with the selectors at 78,
        // 88 and 98.
        for (int row = 75; row <= 103; ++row)
            if (row != 84 && row != 94) // the audio tracks' multipliers only
                addTableParameter(juce::Identifier("Lfo_" + juce::String(row)), row, true);
        addTableParameter(kChorusDepth, 105, true);
    }

    bool transmitValueToMachine(const juce::Identifier&, int) override { return true; }
    bool transmitToMachine(const juce::Identifier&) override { return true; }

    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier&, int) const override
    {
        std::vector<ParameterGroup> groups;
        // This order is the order of the titles in the finished lists: None from page 32, then the
        // three LFOs, then Chorus.
        for (const int page : {32, 28, 29, 30, 18})
            groups.push_back(getParameterGroup(page));
        return groups;
    }

    // Counts LFOs from 1: 68 + 10 * 1 is row 78, and LFO3 gives 98. The name must match the one
    // the constructor makes from the row number.
    static juce::Identifier selectorOf(int lfo) { return juce::Identifier("Lfo_" + juce::String(68 + 10 * lfo)); }

    inline static const juce::Identifier kNone{"Lfo_None"};
    inline static const juce::Identifier kChorusDepth{"Lfo_ChorusDepth"};
};

std::vector<std::string> titlesOf(const GroupList& list)
{
    std::vector<std::string> titles;
    for (const auto& [title, items] : list)
        titles.push_back(title.toStdString());
    return titles;
}

TEST(Quillon2DestinationLists, EachLfoSelectorOffersOnlyTheLfosBelowIt)
{
    foundation::testing::ManualClock clock;
    editor_core::testing::UnitLink unit;
    Lfos lfos(unit.processor(), clock);

    struct Case
    {
        juce::Identifier selector;
        std::vector<std::string> titles;
    };
    // Pages left without a match vanish, so the titles alone show which LFOs are allowed. An LFO
    // modulating itself or one above it would show as an extra title. Chorus Depth is no LFO
    // selector and requires just 512, so it lists all three.
    const Case cases[] = {
        {Lfos::selectorOf(1), {"None", "Chorus"}},
        {Lfos::selectorOf(2), {"None", "LFO1", "Chorus"}},
        {Lfos::selectorOf(3), {"None", "LFO1", "LFO2", "Chorus"}},
        {Lfos::kChorusDepth, {"None", "LFO1", "LFO2", "LFO3", "Chorus"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titlesOf(lfos.buildParameterGroupList(c.selector, 0)), c.titles) << c.selector.toString();

    // LFO1's rows as LFO2's selector lists them: by block index, without the
    // selector itself or the slew that no selector offers.
    const auto list = lfos.buildParameterGroupList(Lfos::selectorOf(2), 0);
    // The size is asserted first because the checks below index into the list; position 1 is LFO1,
    // behind None.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].second, (GroupItems{{1, "LFO1 Speed"},
                                          {2, "LFO1 Multiplier"},
                                          {3, "LFO1 Fade In/Out"},
                                          {5, "LFO1 Waveform"},
                                          {6, "LFO1 Start Phase"},
                                          {7, "LFO1 Trig Mode"},
                                          {8, "LFO1 Depth"}}));
    EXPECT_EQ(list[0].second, (GroupItems{{0, "None"}}));
}
} // namespace
} // namespace linqora::quillon2
