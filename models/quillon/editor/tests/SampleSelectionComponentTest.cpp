// The sound editor's sample assignment page: the active track's sound and
// its slot both ways through machine changes, the active track in the
// heading and in every preview, the layout and its picture.

#include "models/quillon/editor/SampleSelectionComponent.h"
#include "models/quillon/editor/common/SampleAssignmentFrame.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "editor/core/testing/WireReader.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/quillon/editor/common/testsupport/QuillonProcessorRig.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"
#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::quillon
{
namespace
{
#ifndef LINQORA_EDITOR_PICTURES
#define LINQORA_EDITOR_PICTURES "gallery/quillon-editor"
#endif

using widgets::testing::ChangeMessageCounter;
using Rect = juce::Rectangle<int>;

// Both figures fix the pixel positions read in the picture test and the first layout case there,
// where 1200 x 500 gives two lists of 595 x 468. Change them together with those numbers.
constexpr int kWidth = 1200;
constexpr int kHeight = 500;
// previewTracks() picks its messages by this command number, so that other traffic on the same
// channel is not counted.
constexpr uint8_t kPreviewCommand = 52;

// The members are destroyed in reverse order, so the look outlives the rig, and the pages, which
// are locals of the tests, go before both. kit and settings are references into the rig's
// processor and therefore have to be declared after the rig.
struct QuillonSampleSelectionTest : ::testing::Test
{
    // Calls the update timer's callback by hand, so that a value set as from the unit is passed on
    // at a known point in the test and not whenever the timer would next run.
    void tick() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    // With firstPass false the page is returned before the first tick, which lets the preview test
    // begin with a page that has not yet been told a track.
    std::unique_ptr<SampleSelectionComponent> make(bool firstPass = true)
    {
        auto page = std::make_unique<SampleSelectionComponent>(*rig.processor);
        page->setSize(kWidth, kHeight);
        // Both lists ask the fixture's flag for the space key, so a test can hold and release it
        // without a real keyboard. The lambdas keep a pointer to the fixture, so a page must not
        // outlive it.
        page->sampleTable.spaceKeyDown = [this] { return spaceHeld; };
        page->orvaltTable.spaceKeyDown = [this] { return spaceHeld; };
        if (firstPass)
        {
            tick();
            // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and
            // this function has to return the page.
            EXPECT_TRUE(ChangeMessageCounter::deliverPending());
        }
        return page;
    }

    // The unit makes `track` its active track.
    void activeTrack(int track)
    {
        settings.setValueFromMachine(Settings_ActiveEditTrack, track, false);
        tick();
        // A failed ASSERT in a helper leaves the helper, not the test that called it; the test
        // goes on with its next line.
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    }

    // Takes the same way as activeTrack() for a value of another data object: stored as the
    // unit's, passed on by a tick, then the queued messages delivered. After it the page's
    // selection can be checked at once.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int value)
    {
        data.setValueFromMachine(id, value, false);
        tick();
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    }

    // A row chosen as the user chooses it, its change message delivered.
    static void choose(SampleSelectionComponent& page, int row)
    {
        page.sampleTable.selectRow(row);
        // The page writes the slot when it hears the table's change message, which is queued.
        // Without this delivery a check straight after the selection would still see the old slot.
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    }

    static int value(const editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        // Starts at -1, which no test expects as a stored value, so a failed read cannot pass as a
        // slot.
        int out = -1;
        EXPECT_TRUE(data.getValue(id, out)) << id.toString();
        return out;
    }

    // The value the unit holds after the object has sent what it queued:
    // the unit's own value unless the editor wrote another.
    static std::optional<int> sent(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        data.processPendingUpdates();
        return data.getLastKnownValue(id);
    }

    // The second payload byte (the track) of every preview start sent since
    // the last call.
    std::vector<int> previewTracks()
    {
        editor_core::testing::WireReader reader;
        reader.readAll(rig.link->take());
        std::vector<int> tracks;
        for (const auto& t : reader.onChannel(1))
        {
            const auto payload = t.expanded();
            // The size is tested before the bytes are read, so a shorter payload is never indexed.
            // Asking for a first byte of 1 makes one press and release count as one start: the
            // preview test's four presses give four entries.
            if (t.header.cmd == kPreviewCommand && payload.size() == 10 && payload[0] == 1)
                tracks.push_back(payload[1]);
        }
        return tracks;
    }

    // Slots 1 to 6 hold named samples, the rest are empty; the storage lists
    // a folder and three files.
    void fillSlotsAndStorage(SampleSelectionComponent& page)
    {
        Quillon::SettingsRecord record{};
        // The record is zeroed, so without this line it would name track 0 and could move the page
        // away from the track a test has chosen, such as track 5 in the picture.
        record.activeTrack = page.getCurrentTrack();
        const char* names[] = {"KICK DEEP.WAV", "SNARE 808.WAV", "HAT CLOSED.WAV",
                               "LOOP 120.WAV",  "VOX CHOP.WAV",  "PAD WIDE.WAV"};
        auto& cache = settings.getSampleInfoCache();
        // Slots the loop below does not fill keep 0 in words[1], the word that holds a sample's
        // key, so this name stands for an empty slot.
        cache.storeName(0, "---");
        for (int s = 1; s <= 6; ++s)
        {
            // Slot 3, for example, gets the words 1, 0x703 and 144000, and the cache stores "HAT
            // CLOSED.WAV" (names[2]) under the same key 0x703. The key in the record and the key
            // in the cache have to agree for the slot to find its name.
            record.sampleSlots[s].words[0] = 1;
            record.sampleSlots[s].words[1] = static_cast<uint32_t>(kFirstHash + s);
            record.sampleSlots[s].words[2] = 48000u * static_cast<uint32_t>(s);
            cache.storeName(kFirstHash + s, names[s - 1]);
        }
        ASSERT_TRUE(settings.updateFromDevice(record));
        auto& files = rig.processor->getQuillonInterface().getSampleFileSystem();
        // Cleared first, so the listing holds just the entries added here and the row numbers used
        // by the tests stay put.
        files.clearEntries();
        files.addEntry(2, 1, 0, 0, 0, true, true);
        files.addEntry(2, 3, 0, 0, 0, true, false);
        files.setFileName(3, "DRUMS");
        const char* storage[] = {"BASS 1.WAV", "BASS 2.WAV", "CHORD.WAV"};
        for (int node = 4; node < 7; ++node)
        {
            // Nodes 4 to 6 take storage[0] to storage[2]; node 4 gets the key 0x5004 and the name
            // "BASS 1.WAV".
            files.addEntry(2, node, kStorageHash + node, node * 1000, 0, false, false);
            files.setFileName(node, storage[node - 4]);
        }
        files.notifyListeners();
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
        // Refreshed after the messages are through, so that the rows the tests go on to use or
        // draw are built from the new names and files.
        page.sampleTable.refreshRows();
        page.orvaltTable.refreshRows();
    }

    // The two bases keep the keys apart: slots use 0x701 to 0x706 and files 0x5004 to 0x5006, so a
    // file is never taken for the sample of a slot.
    static constexpr int kFirstHash = 0x700;
    static constexpr int kStorageHash = 0x5000;

    editor_components::testing::ScopedLook look;
    testing::QuillonRig rig;
    Quillon::Kit& kit = rig.processor->getKit();
    Quillon::Settings& settings = rig.processor->getSettings();
    bool spaceHeld = false;
};

// The row is the high byte of the stored slot: 0x6400 gives 0x64, row 100, and 0x7F00 gives row
// 127, the last one. The low byte does not count, which is why 0x0C00 and 0x0C40 share row 12.
TEST_F(QuillonSampleSelectionTest, TheActiveTracksSlotSelectsItsRowAndNothingIsWrittenBack)
{
    auto& sound = kit.getSound(5);
    sound.setValueFromMachine(Sound_MachineType, kMachineSlice, false);
    auto page = make();
    EXPECT_EQ(page->getCurrentTrack(), 0);
    struct Case
    {
        int stored;
        int row;
    };
    // 0x0C40 would go back as 0x0C00 if the shown row were written.
    for (const Case& c : {Case{0x0C00, 12}, Case{0x0C40, 12}, Case{0x6400, 100}, Case{0, 0}, Case{0x7F00, 127}})
    {
        SCOPED_TRACE(c.stored);
        sound.setValueFromMachine(Sound_SliceSampleSlot, c.stored, false);
        // Leaving for track 0 and coming back makes the page take up track 5 afresh for each
        // stored value, so the selection is tested as the result of a track change.
        activeTrack(0);
        activeTrack(5);
        EXPECT_EQ(page->getCurrentTrack(), 5);
        // Compared by address: the wrapper has to refer to the kit's own sound, not to one with
        // equal values.
        EXPECT_EQ(&page->getWrapper().getSound(), &sound);
        EXPECT_EQ(page->getWrapper().getSampleSlotIdentifier(), Sound_SliceSampleSlot);
        EXPECT_EQ(page->sampleTable.getNumSelectedRows(), 1);
        EXPECT_EQ(page->sampleTable.getSelectedRow(), c.row);
        // Rows 100 and 127 lie far down the list. A selection that is made without writing the
        // slot must still scroll, or the user would not see which sample is in use.
        const auto viewport = page->sampleTable.getViewport()->getBounds();
        const auto shown = page->sampleTable.getRowPosition(c.row, true);
        EXPECT_TRUE(shown.getY() >= viewport.getY() && shown.getBottom() <= viewport.getBottom())
            << "row " << c.row << " scrolled into view";
        // Two separate checks: the value the object holds now, and the value left as last known
        // after its queue has been sent. 0x0C40 has to survive in both.
        EXPECT_EQ(value(sound, Sound_SliceSampleSlot), c.stored) << "a shown slot is not written back";
        EXPECT_EQ(sent(sound, Sound_SliceSampleSlot), c.stored);
    }
}

// Here the way is reversed: the row becomes the high byte and the low byte is 0, so row 3 is
// stored as 0x0300 and row 9 as 0x0900.
TEST_F(QuillonSampleSelectionTest, ARowTheUserSelectsBecomesTheSlotOfTheActiveTracksSound)
{
    auto& sound = kit.getSound(5);
    sound.setValueFromMachine(Sound_MachineType, kMachineSlice, false);
    // The starting slots 0x0C00, 0x0500 and 0x0100 differ from each other and from the rows chosen
    // later, so a write to the wrong parameter or the wrong track shows up.
    sound.setValueFromMachine(Sound_SliceSampleSlot, 0x0C00, false);
    sound.setValueFromMachine(Sound_SampleSlot, 0x0500, false);
    kit.getSound(0).setValueFromMachine(Sound_SliceSampleSlot, 0x0100, false);
    auto page = make();
    activeTrack(5);

    choose(*page, 3);
    EXPECT_EQ(value(sound, Sound_SliceSampleSlot), 0x0300);
    EXPECT_EQ(sent(sound, Sound_SliceSampleSlot), 0x0300) << "the chosen slot goes to the unit";
    EXPECT_EQ(value(kit.getSound(0), Sound_SliceSampleSlot), 0x0100) << "only the active track's sound";
    EXPECT_EQ(value(sound, Sound_SampleSlot), 0x0500) << "only the current machine's slot";

    // The unit's next value selects quietly, and the user's next choice
    // still counts.
    fromUnit(sound, Sound_SliceSampleSlot, 0x0200);
    EXPECT_EQ(page->sampleTable.getSelectedRow(), 2);
    choose(*page, 9);
    EXPECT_EQ(value(sound, Sound_SliceSampleSlot), 0x0900);

    // A change that leaves no row selected writes nothing, nor does another
    // broadcaster's message.
    EXPECT_EQ(sent(sound, Sound_SliceSampleSlot), 0x0900);
    // With no row selected there is no slot to write. Treating the missing row as a number would
    // replace 0x0900.
    page->sampleTable.deselectAllRows();
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    juce::SparseSet<int> row4;
    // The range is half open, so {4, 5} holds row 4 alone. Selected without notification, it
    // leaves the table on row 4 while the slot is still 9. If the page did not check who sent the
    // message below, it would now write 0x0400.
    row4.addRange({4, 5});
    page->sampleTable.setSelectedRows(row4, juce::dontSendNotification);
    foundation::SafeChangeBroadcaster other;
    page->changeListenerCallback(&other);
    EXPECT_EQ(value(sound, Sound_SliceSampleSlot), 0x0900);
    EXPECT_EQ(sent(sound, Sound_SliceSampleSlot), 0x0900);
}

// The two slots are set before the machine changes, so the move from row 2 to row 7 comes from the
// machine type alone and no slot value has to arrive with it.
TEST_F(QuillonSampleSelectionTest, AMachineChangeFollowsTheNewMachinesSlot)
{
    auto& sound = kit.getSound(2);
    sound.setValueFromMachine(Sound_MachineType, kMachineSamplePlayer, false);
    sound.setValueFromMachine(Sound_SampleSlot, 0x0200, false);
    sound.setValueFromMachine(Sound_WarpSampleSlot, 0x0700, false);
    auto page = make();
    activeTrack(2);
    EXPECT_EQ(page->sampleTable.getSelectedRow(), 2);

    fromUnit(sound, Sound_MachineType, kMachineWarp);
    EXPECT_EQ(page->sampleTable.getSelectedRow(), 7) << "the warp slot's row";
    // The one-shot slot still takes the unit's value, 0x0400, but the page now follows the warp
    // slot and has to ignore it. The later check of 0x0400 shows that choosing row 9 left it alone
    // too.
    fromUnit(sound, Sound_SampleSlot, 0x0400);
    EXPECT_EQ(page->sampleTable.getSelectedRow(), 7) << "the one-shot slot no longer moves the selection";
    fromUnit(sound, Sound_WarpSampleSlot, 0x0500);
    EXPECT_EQ(page->sampleTable.getSelectedRow(), 5);

    choose(*page, 9);
    EXPECT_EQ(value(sound, Sound_WarpSampleSlot), 0x0900);
    EXPECT_EQ(value(sound, Sound_SampleSlot), 0x0400);

    // Each machine's own slot parameter; none outside the four.
    const juce::Identifier expected[] = {Sound_SampleSlot, Sound_WarpSampleSlot, Sound_RepitchSampleSlot,
                                         Sound_SliceSampleSlot};
    // The array's order is the machine numbering: machine 0 uses Sound_SampleSlot and machine 3
    // Sound_SliceSampleSlot.
    for (int machine = 0; machine < 4; ++machine)
        EXPECT_EQ(page->getSampleSlotIdentifier(machine), expected[machine]) << machine;
    // -1 and 4 lie just outside the range, and 256 would turn into 0 if the number were cut to a
    // byte.
    for (const int machine : {-1, 4, 256})
        EXPECT_TRUE(page->getSampleSlotIdentifier(machine).isNull()) << machine;
}

// Tracks 0 to 7 have sounds to assign samples to. On 8 to 15, tried here at both ends and once
// between, the page keeps the last sound track with its wrapper, its selected row (0x0600 is row
// 6) and its preview track.
TEST_F(QuillonSampleSelectionTest, AMidiTrackLeavesThePageOnItsTrack)
{
    auto& sound = kit.getSound(3);
    sound.setValueFromMachine(Sound_SampleSlot, 0x0600, false);
    auto page = make();
    activeTrack(3);
    const auto* wrapper = &page->getWrapper();
    for (const int midiTrack : {8, 10, 15})
    {
        activeTrack(midiTrack);
        EXPECT_EQ(page->getCurrentTrack(), 3) << midiTrack;
        EXPECT_EQ(&page->getWrapper(), wrapper) << midiTrack;
        EXPECT_EQ(page->sampleTable.getSelectedRow(), 6) << midiTrack;
        EXPECT_EQ(page->sampleTable.getPreviewTrack(), 3);
    }
}

TEST_F(QuillonSampleSelectionTest, PreviewsFromBothListsGoWithTheActiveTrack)
{
    auto page = make(false);
    fillSlotsAndStorage(*page);
    // Called with no component to reuse, the table makes a new one and hands it to the caller, so
    // the test has to own it.
    std::unique_ptr<juce::Component> slotCell(
        page->sampleTable.refreshComponentForCell(2, torvasse::SampleTable::previewColumn, false, nullptr));
    std::unique_ptr<juce::Component> fileCell(
        page->orvaltTable.refreshComponentForCell(3, torvasse::OrvaltTable::previewColumn, false, nullptr));
    auto* slotButton = dynamic_cast<juce::Button*>(slotCell.get());
    auto* fileButton = dynamic_cast<juce::Button*>(fileCell.get());
    ASSERT_NE(slotButton, nullptr);
    ASSERT_NE(fileButton, nullptr);
    // Drops what the set-up has sent, so the first count below holds nothing but the previews.
    rig.link->take();

    // Both buttons, then space on each list.
    auto previewFromBoth = [&] {
        // The same two buttons serve every round although they were made before the track changes,
        // so the track must be looked up at the press and not fixed when the cell is built.
        for (auto* button : {slotButton, fileButton})
        {
            button->setState(juce::Button::buttonDown);
            button->setState(juce::Button::buttonNormal);
        }
        // Space plays the selected row, so each list needs a selection first. Row 1 of the slots
        // is one of those filled above.
        page->sampleTable.selectRow(1, true, true);
        page->orvaltTable.getTable().selectRow(2, true, true);
        for (juce::Component* list : {static_cast<juce::Component*>(&page->sampleTable),
                                      static_cast<juce::Component*>(&page->orvaltTable)})
        {
            // The flag has to change before each call, because the list learns from it whether the
            // key went down or up. The release ends the press before the next list is tried.
            spaceHeld = true;
            list->keyStateChanged(true);
            spaceHeld = false;
            list->keyStateChanged(false);
        }
        return previewTracks();
    };
    EXPECT_EQ(previewFromBoth(), (std::vector<int>{0, 0, 0, 0})) << "before the unit reports its track";
    for (const int track : {5, 2, 7})
    {
        activeTrack(track);
        // The round brackets matter: they make four copies of the track, while braces would make
        // the two numbers 4 and track.
        EXPECT_EQ(previewFromBoth(), (std::vector<int>(4, track))) << track;
    }
    activeTrack(12);
    EXPECT_EQ(previewFromBoth(), (std::vector<int>(4, 7))) << "a MIDI track leaves the previews on track 7";
}

// The slot list always has its 128 rows; a wider slot parameter than the
// Quillon's own (up to 0x7F00) could still name a row past them.
TEST_F(QuillonSampleSelectionTest, ASlotPastTheListsRowsOrNoSlotSelectsNoRow)
{
    auto page = make();
    ASSERT_EQ(page->sampleTable.getNumRows(), 128);
    struct Case
    {
        std::optional<int> slot;
        int selected; // -1: none
    };
    // 0x8000 gives row 128, one past the last, and 0x12345 gives 0x123, row 291. Both must select
    // nothing and not be clamped to row 127.
    for (const Case& c : {Case{0x3000, 48}, Case{0x8000, -1}, Case{0x7F00, 127}, Case{0x12345, -1},
                          Case{std::nullopt, -1}})
    {
        SCOPED_TRACE(c.slot.value_or(-1));
        // Row 5 is selected before each case, so the cases that expect no row prove that the old
        // selection is removed.
        page->sampleTable.selectRow(5, true, true);
        page->sampleSlotChanged(c.slot);
        EXPECT_EQ(page->sampleTable.getNumSelectedRows(), c.selected < 0 ? 0 : 1);
        EXPECT_EQ(page->sampleTable.getSelectedRow(), c.selected);
    }
}

TEST_F(QuillonSampleSelectionTest, TheListsShareTheWidthBelowTheirHeadings)
{
    auto page = make();
    struct Case
    {
        int w, h;
        Rect storage, slots;
    };
    // Ten pixels of the width go to 2 px margins and a 6 px gap, and the right list takes the odd
    // pixel: 1201 leaves 1191, split into 595 and 596. The height loses 30 px above and 2 below,
    // so 500 gives 468. A page too small for that gives sizes of 0, never negative ones.
    for (const Case& c : {Case{kWidth, kHeight, {2, 30, 595, 468}, {603, 30, 595, 468}},
                          Case{1201, 501, {2, 30, 595, 469}, {603, 30, 596, 469}},
                          Case{10, 100, {2, 30, 0, 68}, {8, 30, 0, 68}},
                          Case{11, 40, {2, 30, 0, 8}, {8, 30, 1, 8}},
                          Case{0, 0, {2, 30, 0, 0}, {4, 30, 0, 0}}})
    {
        page->setSize(c.w, c.h);
        EXPECT_EQ(page->orvaltTable.getBounds(), c.storage) << c.w << " x " << c.h;
        EXPECT_EQ(page->sampleTable.getBounds(), c.slots) << c.w << " x " << c.h;
    }
}

TEST_F(QuillonSampleSelectionTest, Picture)
{
    auto& sound = kit.getSound(5);
    sound.setValueFromMachine(Sound_MachineType, kMachineSlice, false);
    sound.setValueFromMachine(Sound_SliceSampleSlot, 0x0300, false);
    auto page = make();
    activeTrack(5);
    fillSlotsAndStorage(*page);
    page->orvaltTable.getTable().selectRow(3, true, true);
    const auto image = linqora::testsupport::writeAndCheckPicture(*page, juce::File(LINQORA_EDITOR_PICTURES),
                                                                  "sample-assign.png");
    // The positions below belong to this width, so with another one the test stops here and does
    // not report a row of misleading pixels.
    ASSERT_EQ(image.getWidth(), kWidth);
    // The heading boxes, clear of their texts, and the outlines.
    const juce::Colour heading(SampleAssignmentFrame::kHeadingColour);
    const juce::Colour line(SampleAssignmentFrame::kTextColour);
    for (const auto& [x, y] : {std::pair{3, 5}, std::pair{596, 24}, std::pair{603, 5}, std::pair{1196, 24}})
        EXPECT_EQ(image.getPixelAt(x, y), heading) << x << ", " << y;
    // The outlines run just outside the lists: x 1 and 597 enclose the storage list's columns 2 to
    // 596, x 602 and 1198 the slot list's 603 to 1197, and y 498 is the first row below both (30 +
    // 468).
    for (const auto& [x, y] : {std::pair{1, 250}, std::pair{597, 250}, std::pair{602, 250}, std::pair{1198, 250},
                               std::pair{300, 3}, std::pair{900, 498}})
        EXPECT_EQ(image.getPixelAt(x, y), line) << x << ", " << y;
    EXPECT_NE(image.getPixelAt(2, 2), line) << "nothing outside the outline";
}
} // namespace
} // namespace linqora::quillon
