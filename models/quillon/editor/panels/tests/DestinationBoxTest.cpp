// The Quillon's LFO destination box: its sections per LFO and machine, the
// unit's destination shown and ticked, the user's choice written as the
// target's number x 256, and the machine parameters renamed when the sound's
// machine changes while the number stays.

#include "models/quillon/editor/panels/DestinationBox.h"

#include "editor/widgets/SmallIndicators.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"

#include <linqora/testing/MessagePump.h>

#include <vector>

namespace linqora::quillon
{
namespace
{
using editor_components::testing::flatten;
using Entry = editor_components::testing::MenuEntry;

// Its item id in the box is 27, one above the number, and its stored form is 26 x 256 = 6656, the
// value the picking test expects.
constexpr int kFilterFrequencyNumber = 26;
// Above every number the sound registers (0..45), inside the parameter's range.
constexpr int kUnknownNumber = 100;

// Keeps a live box on the base fixture's processor and sound. The base is built before the box and
// destroyed after it, so the references handed to the box stay valid for the box's whole life.
struct QuillonDestinationBoxTest : testing::PanelFixture
{
    // Brings the box to rest before a test body runs: it gets a size, pending updates run in
    // tick(), and whatever the link holds by then is dropped.
    QuillonDestinationBoxTest()
    {
        box.setSize(122, 21);
        tick();
        // Called for its side effect, with the result ignored: start-up traffic left in the link
        // would make a later "nothing was sent" check fail.
        sentAnything();
    }

    // Takes what the link holds, so a second call reports only what was sent after the first.
    bool sentAnything() { return ! rig.link->take().empty(); }

    // The sections' titles in order, and whether each is ticked.
    std::vector<std::pair<juce::String, bool>> sections() const
    {
        std::vector<std::pair<juce::String, bool>> out;
        // Without the recursive flag the iterator stays on the top level, where a section is an
        // item with a submenu; "None" has no submenu and is left out.
        for (juce::PopupMenu::MenuItemIterator it(*box.comboBox.getRootMenu()); it.next();)
            if (it.getItem().subMenu != nullptr)
                out.emplace_back(it.getItem().text, it.getItem().isTicked);
        return out;
    }

    // The ids of the ticked items, the sections' own entries not among them.
    std::vector<int> tickedItems() const
    {
        std::vector<int> out;
        // The true flag makes the iterator enter the submenus, where the parameters' own items
        // are.
        for (juce::PopupMenu::MenuItemIterator it(*box.comboBox.getRootMenu(), true); it.next();)
        {
            const auto& item = it.getItem();
            // A section's entry is ticked along with the target inside it, so counting it would
            // report one choice twice.
            if (item.subMenu != nullptr)
                continue;
            // The cast gives null for an item without an ItalicComponent. An item that has one
            // also counts as ticked when that component's isCurrent is set, since its mark need
            // not be in isTicked.
            const auto* none = dynamic_cast<const widgets::ItalicComponent*>(item.customComponent.get());
            if (item.isTicked || (none != nullptr && none->isCurrent))
                out.push_back(item.itemID);
        }
        return out;
    }

    // The items of one section, its own entry first.
    std::vector<Entry> section(const juce::String& title) const
    {
        std::vector<Entry> out;
        // Matches on the submenu's title, which the section's own entry carries too. The sizes
        // checked below are therefore one more than the number of parameters in the section.
        for (const auto& entry : flatten(*box.comboBox.getRootMenu()))
            if (entry.subMenu == title)
                out.push_back(entry);
        return out;
    }

    // Starts on the first LFO's destination; setDestination can move it to another parameter
    // later.
    DestinationBox box{*rig.processor, sound, Sound_LfoDest};
};

TEST_F(QuillonDestinationBoxTest, EachLfoListsItsSectionsAfterNone)
{
    const int none = box.getNoneDestinationIndex();
    // The index is a parameter number, not an item id. JUCE reserves id 0 for "nothing selected",
    // so each item uses its number + 1 and "None", number 0, has id 1.
    EXPECT_EQ(none, number(sound, Sound_None));
    const auto first = flatten(*box.comboBox.getRootMenu()).front();
    EXPECT_EQ(first, (Entry{{}, none + 1, "None", true}));

    using Sections = std::vector<std::pair<juce::String, bool>>;
    EXPECT_EQ(box.getModulator(), DestinationBox::lfo1);
    EXPECT_EQ(sections(), (Sections{{"One-shot", false}, {"Filter", false}, {"Amp", false}}));
    // The second LFO gains a section with the first LFO's parameters, placed before the machine's.
    // The first LFO is not offered a section for either LFO.
    box.setModulator(DestinationBox::lfo2);
    EXPECT_EQ(sections(), (Sections{{"LFO 1", false}, {"One-shot", false}, {"Filter", false}, {"Amp", false}}));

    // Each item is its parameter's number + 1 under its display name, in the
    // section's own order.
    EXPECT_EQ(section("LFO 1"), (std::vector<Entry>{{"LFO 1", 0, "LFO 1", true},
                                                    {"LFO 1", 3, "LFO1 Multiplier", true},
                                                    {"LFO 1", 6, "LFO1 Waveform", true},
                                                    {"LFO 1", 8, "LFO1 Trig Mode", true},
                                                    {"LFO 1", 2, "LFO1 Speed", true},
                                                    {"LFO 1", 4, "LFO1 Fade In/Out", true},
                                                    {"LFO 1", 7, "LFO1 Start Phase", true},
                                                    {"LFO 1", 5, "LFO1 Destination", true},
                                                    {"LFO 1", 9, "LFO1 Depth", true}}));
    const auto amp = section("Amp");
    // The section's entry plus eight parameters. Index 5 is thus the fifth parameter, whose id 46
    // stands for number 45, the highest one registered.
    ASSERT_EQ(amp.size(), 9u);
    EXPECT_EQ(amp[5], (Entry{"Amp", 46, "Amp Volume", true}));
    const auto filter = section("Filter");
    ASSERT_EQ(filter.size(), 14u);
    EXPECT_EQ(filter[7], (Entry{"Filter", kFilterFrequencyNumber + 1, "Filter Frequency", true}));
}

TEST_F(QuillonDestinationBoxTest, TheMachineSectionNamesTheSoundsMachine)
{
    // The ids run over the same 18..25 (numbers 17..24) for all four machines. The names differ,
    // and for one machine the order as well.
    struct Case
    {
        // Passed to the unit as it is, 0..3, not multiplied by 256 as a destination is.
        int machineType;
        const char* title;
        std::vector<std::pair<int, const char*>> items;
    };
    const Case cases[] = {
        {0,
         "One-shot",
         {{18, "One-shot Tune"},
          {19, "One-shot Play Mode"},
          {20, "One-shot Bit Reduction"},
          {21, "One-shot Sample Slot"},
          {22, "One-shot Start"},
          {23, "One-shot Length"},
          {24, "One-shot Loop Pos"},
          {25, "One-shot Sample Level"}}},
        // The warp lists its segment mode (22) before its segment size (21).
        {1,
         "Werp",
         {{18, "Werp Tune"},
          {19, "Werp Play Mode"},
          {20, "Werp Bit Reduction"},
          {21, "Werp Sample Slot"},
          {23, "Werp Segment Mode"},
          {22, "Werp Segment Size"},
          {24, "Werp Bars"},
          {25, "Werp Level"}}},
        {2,
         "Repitch",
         {{18, "Repitch Tune"},
          {19, "Repitch Play Mode"},
          {20, "Repitch Bit Reduction"},
          {21, "Repitch Sample Slot"},
          {22, "Repitch Start"},
          {23, "Repitch Length"},
          {24, "Repitch Bars"},
          {25, "Repitch Level"}}},
        {3,
         "Slice",
         {{18, "Slice Tune"},
          {19, "Slice Play Mode"},
          {20, "Slice Bit Reduction"},
          {21, "Slice Sample Slot"},
          {22, "Slice Slice Select"},
          {23, "Slice Slice Length"},
          {24, "Slice Slice Grid"},
          {25, "Slice Level"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        fromUnit(sound, Sound_MachineType, c.machineType);
        // The box is still on the first LFO, which has no LFO section, so the machine's section
        // comes first. The assertion stops the test here, because the items below are looked up by
        // this title.
        ASSERT_EQ(sections().front().first, c.title);
        std::vector<Entry> expected{{c.title, 0, c.title, true}};
        for (const auto& [id, text] : c.items)
            expected.push_back({c.title, id, text, true});
        EXPECT_EQ(section(c.title), expected);
    }
}

TEST_F(QuillonDestinationBoxTest, TheUnitsDestinationIsShownAndTickedAndNeverSentBack)
{
    // Ties a stored value to what the box shows: 44 x 256 is number 44, so id 45, "Amp Pan",
    // ticked inside "Amp". For 0 the item "None" is marked and no section is.
    struct Case
    {
        int stored;
        int selected;
        const char* text;
        std::vector<int> ticked;
        const char* tickedSection; // null: none
    };
    const Case cases[] = {
        {kFilterFrequencyNumber * 256, kFilterFrequencyNumber + 1, "Filter Frequency", {kFilterFrequencyNumber + 1},
         "Filter"},
        {0, 1, "None", {1}, nullptr},
        {44 * 256, 45, "Amp Pan", {45}, "Amp"},
        {21 * 256, 22, "One-shot Start", {22}, "One-shot"},
    };
    // The order matters at the end: the last case leaves the box on id 22, which the check with
    // the unknown number relies on.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        fromUnit(sound, Sound_LfoDest, c.stored);
        EXPECT_EQ(box.comboBox.getSelectedId(), c.selected);
        EXPECT_EQ(box.comboBox.getText(), c.text);
        EXPECT_EQ(tickedItems(), c.ticked);
        for (const auto& [title, ticked] : sections())
            EXPECT_EQ(ticked, c.tickedSection != nullptr && title == c.tickedSection) << title;
        EXPECT_EQ(value(sound, Sound_LfoDest), c.stored);
        EXPECT_FALSE(sentAnything()) << "a shown value is not sent back";
    }

    // A number no parameter has leaves the box as it was.
    fromUnit(sound, Sound_LfoDest, kUnknownNumber * 256);
    // The parameter now holds 100 x 256 = 25600 while the box still shows the last case's choice,
    // so here the display and the stored value differ.
    EXPECT_EQ(box.comboBox.getSelectedId(), 22);
    EXPECT_EQ(box.comboBox.getText(), "One-shot Start");
    EXPECT_EQ(value(sound, Sound_LfoDest), kUnknownNumber * 256);
}

TEST_F(QuillonDestinationBoxTest, PickingAnItemWritesItsNumberTimes256)
{
    // The synchronous notification runs the box's change handling before the call returns, so the
    // stored value can be read on the next line.
    box.comboBox.setSelectedId(kFilterFrequencyNumber + 1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_LfoDest), 6656);
    EXPECT_EQ(tickedItems(), std::vector<int>{kFilterFrequencyNumber + 1}) << "the list is rebuilt at once";

    box.comboBox.setSelectedId(1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_LfoDest), 0);
    EXPECT_EQ(tickedItems(), std::vector<int>{1});

    // Nothing selected falls back to "None", which comes back and is written.
    fromUnit(sound, Sound_LfoDest, 38 * 256);
    box.comboBox.setSelectedId(0, juce::sendNotificationSync);
    // The fallback to "None" is not checked straight after the call; messages are pumped until the
    // write arrives. The 38 x 256 set beforehand makes the 0 a real change rather than a leftover.
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return value(sound, Sound_LfoDest) == 0; }));
    EXPECT_EQ(box.comboBox.getSelectedId(), 1);

    // An id whose number no parameter has writes nothing.
    fromUnit(sound, Sound_LfoDest, 38 * 256);
    // Id 101 means number 100, which is not registered, so the value set just before must survive.
    box.comboBox.setSelectedId(kUnknownNumber + 1, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_LfoDest), 38 * 256);
}

TEST_F(QuillonDestinationBoxTest, AMachineChangeRenamesTheMachineTargetAndKeepsItsNumber)
{
    struct Case
    {
        int machineType;
        int number;
        const char* text;
        const char* section;
    };
    // The sample player's start (21) becomes the slice machine's select; the
    // warp's 21 and 22 are its segment size and mode, listed the other way.
    const Case cases[] = {
        {0, 21, "One-shot Start", "One-shot"},   {3, 21, "Slice Slice Select", "Slice"},
        {1, 21, "Werp Segment Size", "Werp"},    {1, 22, "Werp Segment Mode", "Werp"},
        {2, 24, "Repitch Level", "Repitch"},     {3, 24, "Slice Level", "Slice"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The destination goes in first, so the machine change has to rename a target the box
        // already shows. In the other order the box could simply look up the right name when the
        // destination arrives.
        fromUnit(sound, Sound_LfoDest, c.number * 256);
        fromUnit(sound, Sound_MachineType, c.machineType);
        EXPECT_EQ(box.comboBox.getText(), c.text);
        EXPECT_EQ(box.comboBox.getSelectedId(), c.number + 1);
        EXPECT_EQ(tickedItems(), std::vector<int>{c.number + 1});
        EXPECT_EQ(sections().front(), std::make_pair(juce::String(c.section), true));
        EXPECT_EQ(value(sound, Sound_LfoDest), c.number * 256);
        EXPECT_FALSE(sentAnything());
    }

    // A target outside the machine keeps its name.
    fromUnit(sound, Sound_LfoDest, kFilterFrequencyNumber * 256);
    // Number 26 lies outside the machine's 17..24, and the last case left machine 3, so this is a
    // real change of machine that must not touch the text.
    fromUnit(sound, Sound_MachineType, 0);
    EXPECT_EQ(box.comboBox.getText(), "Filter Frequency");
}

TEST_F(QuillonDestinationBoxTest, ARetargetedBoxFollowsAndWritesOnlyTheNewDestination)
{
    fromUnit(sound, Sound_Lfo2Dest, 40 * 256);
    box.setDestination(Sound_Lfo2Dest);
    EXPECT_EQ(box.getDestination(), Sound_Lfo2Dest);
    // The new parameter already held 40 x 256 before the box was moved to it, so the box has to
    // fetch the value itself; the text is checked after the tick.
    tick();
    EXPECT_EQ(box.comboBox.getText(), "Amp Decay Time");

    fromUnit(sound, Sound_LfoDest, kFilterFrequencyNumber * 256);
    EXPECT_EQ(box.comboBox.getText(), "Amp Decay Time") << "the old destination is no longer shown";
    // Id 39 writes 38 x 256 = 9728 to the second LFO's destination, while the first keeps the 6656
    // the unit gave it.
    box.comboBox.setSelectedId(39, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_Lfo2Dest), 38 * 256);
    EXPECT_EQ(value(sound, Sound_LfoDest), kFilterFrequencyNumber * 256);

    // The combo box covers the box and carries its tip.
    box.setTooltip("Selects LFO destination.");
    EXPECT_EQ(box.comboBox.getTooltip(), "Selects LFO destination.");
    box.setSize(90, 30);
    EXPECT_EQ(box.comboBox.getBounds(), juce::Rectangle<int>(0, 0, 90, 30));
}
} // namespace
} // namespace linqora::quillon
