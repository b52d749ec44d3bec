/*
 * Checks how a sound's machine type decides which tracks can take it, in the list filter, the load
 * menu and the drop verdict, and how the voice buttons keep a single selection. The type tests
 * rest on the track masks the model gives for a type, in which tracks 8 to 11 hold the four lowest
 * bits. The voice tests click buttons and count the change messages that reach a listener.
 */
#include "editor/components/browser/TrackFilters.h"
#include "editor/components/browser/VoiceButtons.h"

#include "editor/components/testsupport/BrowserTestSupport.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
// The Pembrak's tracks and machines as the shared components see them.
class PembrakTracks : public ::testing::Test
{
protected:
    // The rig must come first, because model is a reference taken from its processor.
    pembrak::testing::PembrakRig rig;
    editor_core::ComponentsModelInterface& model = *rig.processor->getComponentsModel();
};

editor_core::SoundLibraryEntry entryOfKind(int position, int kind)
{
    editor_core::SoundLibraryEntry entry;
    entry.position = position;
    entry.kind = kind;
    // Only 255 makes an entry unoccupied. Type -1 still counts as occupied, so this flag alone
    // can't tell a filter to drop it.
    entry.occupied = kind != 255;
    return entry;
}

// Types with masks 0xFF0 (0), 0x007 (8), 0x000 (21), 0x008 (22), 0x00F (32),
// 0xFFF (35), an empty position and one never listed.
std::vector<editor_core::SoundLibraryEntry> mixedEntries()
{
    std::vector<editor_core::SoundLibraryEntry> entries;
    int position = 0;
    for (int kind : {0, 8, 21, 22, 32, 35, 255, -1})
        entries.push_back(entryOfKind(position++, kind));
    return entries;
}

std::vector<int> kindsOf(const std::vector<editor_core::SoundLibraryEntry>& entries)
{
    std::vector<int> kinds;
    for (const auto& e : entries)
        kinds.push_back(e.kind);
    return kinds;
}

TEST_F(PembrakTracks, KeepsTheSoundsWhoseMachineRunsOnTheTrack)
{
    const struct
    {
        int track;
        std::vector<int> kept;
    } cases[] = {
        {-1, {0, 8, 21, 22, 32, 35, 255, -1}},
        {0, {0, 35}},
        {8, {8, 32, 35}},   // the ninth track is bit 0
        {11, {22, 32, 35}}, // the twelfth track is bit 3
        {12, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        // A new list for each case, because the filter removes entries in place. Track -1 leaves
        // the list whole, while 12 is past the last track and drops even type 35, which runs on
        // all twelve.
        auto entries = mixedEntries();
        filterSoundsForTrack(model, c.track, entries);
        EXPECT_EQ(kindsOf(entries), c.kept);
    }
}

std::vector<std::pair<int, juce::String>> itemsOf(const juce::PopupMenu& menu)
{
    std::vector<std::pair<int, juce::String>> items;
    // The iterator starts before the first item, so next() has to run before getItem().
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.emplace_back(it.getItem().itemID, it.getItem().text);
    return items;
}

TEST_F(PembrakTracks, LoadMenuOffersOnlyTheTracksThatRunTheMachine)
{
    juce::PopupMenu drum, none, any;
    addLoadSoundToTrackItems(model, drum, entryOfKind(3, 8));
    addLoadSoundToTrackItems(model, none, entryOfKind(3, 21));
    addLoadSoundToTrackItems(model, any, entryOfKind(3, 35));
    // Item ids are the track plus one, which leaves 0 free for the result a JUCE menu gives when
    // it is dismissed. Type 8 has mask 0x007; bits 0 to 2 are tracks 8 to 10, so T9 to T11.
    EXPECT_EQ(itemsOf(drum), (std::vector<std::pair<int, juce::String>>{
                                 {9, "Load sound into T9"}, {10, "Load sound into T10"}, {11, "Load sound into T11"}}));
    EXPECT_TRUE(itemsOf(none).empty());
    const auto all = itemsOf(any);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all.front(), (std::pair<int, juce::String>{1, "Load sound into T1"}));
    EXPECT_EQ(all.back(), (std::pair<int, juce::String>{12, "Load sound into T12"}));
}

juce::var item(const char* source, int index, const juce::var& machineType)
{
    // The machine type is the sixth element. An item with only five carries no type and is
    // refused.
    return juce::Array<juce::var>{source, index, index, "name", true, machineType};
}

TEST_F(PembrakTracks, DropVerdictComesFromTheItemsMachineType)
{
    const struct
    {
        juce::var item;
        int track;
        DropState expected;
    } cases[] = {
        {item("SoundPool", 1, 0), 0, dropFits},
        {item("SoundPool", 1, 0), 8, dropRefused},
        {item("Orvalt", 1, 35), 5, dropFits},
        {item("Orvalt", 1, 35), 11, dropFits},
        {item("Orvalt", 1, 21), 0, dropRefused},
        {item("Orvalt", 1, "8"), 9, dropFits},     // a type written as text
        {item("Orvalt", 1, "none"), 0, dropFits},  // no number reads as type 0
        {juce::Array<juce::var>{"Orvalt"}, 0, dropRefused},
        {juce::Array<juce::var>{"SoundPool", 1, 1, "n", true}, 0, dropRefused},
        {juce::var("FromTrack"), 0, dropRefused},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(i);
        // Type 0 has mask 0xFF0, so track 0 fits, while track 8 is bit 0 and is refused. The text
        // "8" converts to 8, whose mask 0x007 includes bit 1 for track 9. The text "none" converts
        // to 0 and so fits track 0 just as type 0 does.
        EXPECT_EQ(dropStateForItem(model, cases[i].item, cases[i].track), cases[i].expected);
    }
}

TEST_F(PembrakTracks, OneVoiceAtATimeAndEveryClickIsAnnounced)
{
    VoiceButtons voices(model);
    testing::SenderLog log;
    voices.addChangeListener(&log);
    EXPECT_EQ(voices.buttons[2]->getButtonText(), "TRK 3");
    EXPECT_EQ(voices.selectedVoice, -1);

    voices.buttons[4]->triggerClick();
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(voices.selectedVoice, 4);
    voices.buttons[7]->triggerClick();
    // Button 4 going off adds no message of its own to the one for button 7.
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(voices.selectedVoice, 7);
    EXPECT_FALSE(voices.buttons[4]->getToggleState());
    // the selected one again: no voice, still a message
    voices.buttons[7]->triggerClick();
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(voices.selectedVoice, -1);
    EXPECT_FALSE(voices.buttons[7]->getToggleState());

    voices.buttons[1]->triggerClick();
    // Empties the log, so that the next count covers clearSelection alone.
    log.take();
    voices.clearSelection();
    EXPECT_EQ(log.take().size(), 1u);
    EXPECT_EQ(voices.selectedVoice, -1);
    for (auto& b : voices.buttons)
        EXPECT_FALSE(b->getToggleState());
    voices.removeChangeListener(&log);
}

TEST_F(PembrakTracks, CellsShareTheWidthWithAPixelAround)
{
    VoiceButtons voices(model);
    // 242 over 12 buttons gives cells of 20 with 2 pixels left over. A pixel off each side leaves
    // 18 by 22, and the last button starts at 11 * 20 + 1 = 221.
    voices.setSize(242, 24);
    EXPECT_EQ(voices.buttons[0]->getBounds(), juce::Rectangle<int>(1, 1, 18, 22));
    EXPECT_EQ(voices.buttons[11]->getBounds(), juce::Rectangle<int>(221, 1, 18, 22));
}
} // namespace
} // namespace linqora::editor_components
