// The sample assignment page on the Quillon II's own processor: the sound's
// slot shown as bank and row, out-of-range slots and tracks ignored, banks
// picked over the slot, machines without a slot, the active track followed,
// a picked row written in the slot parameter's own units, the layout and
// the picture.

#include "models/quillon2/editor/panels/SampleSelection.h"

#include "models/quillon/editor/common/SampleAssignmentFrame.h"
#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace linqora::quillon2
{
namespace
{
#ifndef LINQORA_PAGE_PICTURES
// A fallback for builds that do not define the folder themselves; being relative, it depends on
// the directory the test runs in.
#define LINQORA_PAGE_PICTURES "gallery/quillon2-pages"
#endif

using testing::DataObjectDriver;
using testing::Quillon2Rig;
using widgets::testing::ChangeMessageCounter;
using R = juce::Rectangle<int>;

// The expected bounds, the height of the heading images and the pixel positions of the picture
// test are worked out for this page size and have to change with it.
constexpr int kWidth = 1200;
constexpr int kHeight = 500;
// These two machine types have no entry in slotIds(), which ends at index 4, so they must not be
// used to index it.
constexpr int kMidiMachine = 5;
constexpr int kManualSliceMachine = 6;

// The slot parameter of machine types 0..4.
const std::vector<juce::Identifier>& slotIds()
{
    // Built on the first call and not at program start, so the identifiers defined elsewhere are
    // already initialised when they are copied. The position in the list is the machine type.
    static const std::vector<juce::Identifier> ids{Sound_SampleSlot, Sound_WarpSlot, Sound_StretchSlot,
                                                   Sound_RepitchSlot, Sound_SliceSlot};
    return ids;
}

struct SampleSelectionTest : ::testing::Test
{
    // The look comes first because the page creates its child components when constructed, and the
    // size is set before the tick so that the page is laid out when a test begins.
    SampleSelectionTest()
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
        page = std::make_unique<SampleSelectionComponent>(sampleSelectionSources(*rig.processor));
        page->setSize(kWidth, kHeight);
        rig.tick();
    }
    ~SampleSelectionTest() override
    {
        // The page has to go while its look and the rig are still there; only then is the
        // desktop's pointer to the look cleared.
        page.reset();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    // Makes a new driver on each call. Nothing is stored in it between calls; the state lives in
    // the rig's sound.
    DataObjectDriver sound(int track) { return {rig, rig.sound(track)}; }

    // The bank buttons that are on.
    std::vector<int> banksOn() const
    {
        // Returns all buttons that are on, so a comparison with a single bank also fails when two
        // are lit or none is.
        std::vector<int> on;
        for (int b = 0; b < SampleSelectionComponent::kBanks; ++b)
            if (page->bankButtons.bankButtons[static_cast<size_t>(b)]->getToggleState())
                on.push_back(b);
        return on;
    }

    // The selected rows, none as empty.
    std::vector<int> selectedRows() const
    {
        // A list for the same reason as the banks: an extra selected row would show up in the
        // comparison.
        std::vector<int> rows;
        const auto selection = page->sampleTable.getSelectedRows();
        for (int i = 0; i < selection.size(); ++i)
            rows.push_back(selection[i]);
        return rows;
    }

    // A bank clicked as the user clicks it, its change message handled.
    void pickBank(int bank)
    {
        // The events go straight to the button, pressed and released at its centre, so no window
        // or real mouse is needed.
        juce::Component& button = *page->bankButtons.bankButtons[static_cast<size_t>(bank)];
        const auto centre = button.getLocalBounds().getCentre().toFloat();
        button.mouseDown(widgets::testing::mouseAt(button, centre, centre));
        button.mouseUp(widgets::testing::mouseAt(button, centre, centre));
        // Change messages are asynchronous, so without this delivery the page would still show the
        // old bank when the test looks. A failed ASSERT leaves this helper and not the calling
        // test.
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    }

    // A row chosen as the user chooses it, its change message delivered.
    void pickRow(int row)
    {
        // The selection changes at once; what the page does with it follows with the change
        // message.
        page->sampleTable.selectRow(row);
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    }

    // The heading band as the page paints it.
    juce::Image heading()
    {
        // The same 28 pixel height and scale 1 as in frameHeading, so the two images can be
        // compared pixel by pixel.
        return page->createComponentSnapshot({0, 0, kWidth, 28}, false, 1.0f);
    }

    // The heading band of a bare frame naming `track`.
    static juce::Image frameHeading(int track)
    {
        // Starts out cleared, so what is compared is what the frame paints and no leftover memory.
        juce::Image image(juce::Image::ARGB, kWidth, 28, true);
        juce::Graphics g(image);
        quillon::SampleAssignmentFrame(kWidth, kHeight).paint(g, track);
        return image;
    }

    static bool samePixels(const juce::Image& a, const juce::Image& b)
    {
        // The loop covers the size of the first image, so both must have the same size, as the two
        // heading helpers give.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    }

    // Member order matters: members are destroyed from the last to the first, so the look outlives
    // everything, and the settings driver can be built from the rig declared above it.
    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
    DataObjectDriver settings{rig, rig.processor->getSettings()};
    std::unique_ptr<SampleSelectionComponent> page;
};

// Checks the split of a slot number into bank and row, with 128 rows to a bank, and then the
// values that must leave the page alone.
TEST_F(SampleSelectionTest, TheSlotFromTheUnitShowsItsBankAndRowAndASlotPastTheBanksNothing)
{
    // The slot parameters hold the plain slot number: the unit's 300 is 300.
    EXPECT_EQ(sound(0).step(Sound_SampleSlot), 1);
    struct Case
    {
        int slot;
        int bank;
        int row;
    };
    // 300 is 2 * 128 + 44, and 1023 is 7 * 128 + 127, the last row of the last bank. The case of
    // 128 stands last on purpose for what follows: bank 1, row 0 is the state the next loops
    // expect to find unchanged.
    for (const Case& c : {Case{300, 2, 44}, Case{0, 0, 0}, Case{1023, 7, 127}, Case{128, 1, 0}})
    {
        SCOPED_TRACE(c.slot);
        sound(0).fromUnit(Sound_SampleSlot, c.slot);
        EXPECT_EQ(banksOn(), std::vector<int>{c.bank});
        EXPECT_EQ(page->getCurrentBank(), c.bank);
        EXPECT_EQ(page->bankButtons.selectedBank, c.bank);
        EXPECT_EQ(selectedRows(), std::vector<int>{c.row});
    }
    // The sound clamps what the unit sends to 0..1023; a wider value that
    // still reached the page leaves the bank and the row as they are.
    for (const int slot : {1024, 40000, -1})
    {
        SCOPED_TRACE(slot);
        page->sampleSlotChanged(slot);
        EXPECT_EQ(banksOn(), std::vector<int>{1});
        EXPECT_EQ(page->getCurrentBank(), 1);
        EXPECT_EQ(selectedRows(), std::vector<int>{0});
    }
    // No slot differs from a slot out of range: the row selection is cleared, while the bank stays
    // where it was.
    page->sampleSlotChanged(std::nullopt);
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(banksOn(), std::vector<int>{1});
}

// The slot 140 is bank 1, row 12. Browsing to another bank is a change of view and must not touch
// the stored slot.
TEST_F(SampleSelectionTest, AnotherBankThanTheSlotsShowsNoSelectionUntilTheSlotsBankComesBack)
{
    sound(0).fromUnit(Sound_SampleSlot, 128 + 12);
    ASSERT_EQ(selectedRows(), std::vector<int>{12});
    // Scrolled to the end first, so that position 0 after the bank change shows a real jump to the
    // top.
    page->sampleTable.scrollToEnsureRowIsOnscreen(127);

    pickBank(3);
    EXPECT_EQ(banksOn(), std::vector<int>{3});
    EXPECT_TRUE(selectedRows().empty());
    // The rows now start at slot 384, so the table itself has moved to the new bank and not just
    // the button.
    EXPECT_EQ(page->sampleTable.getRows()[0].slot, 3 * 128);
    EXPECT_EQ(page->sampleTable.getViewport()->getViewPositionY(), 0) << "scrolled to the top";
    EXPECT_EQ(sound(0).stored(Sound_SampleSlot), 140) << "a bank alone writes nothing";

    pickBank(1);
    // The row comes back from the slot still stored in the sound, without the user picking it
    // again.
    EXPECT_EQ(selectedRows(), std::vector<int>{12});
    EXPECT_EQ(sound(0).stored(Sound_SampleSlot), 140);
}

// Goes through the machine types 0 to 4 and checks that a picked row lands in that machine's slot
// parameter and in none of the other four.
TEST_F(SampleSelectionTest, APickedRowBecomesTheSlotOfTheSoundsMachineInItsBank)
{
    struct Case
    {
        int machine;
        int bank;
        int row;
    };
    for (const Case& c : {Case{0, 2, 44}, Case{1, 0, 5}, Case{2, 7, 127}, Case{3, 1, 0}, Case{4, 5, 9}})
    {
        SCOPED_TRACE(c.machine);
        const auto& id = slotIds()[static_cast<size_t>(c.machine)];
        // The machine has to be set before the row is picked, because it decides which parameter
        // the page writes.
        sound(0).fromUnit(Sound_MachineType, c.machine);
        EXPECT_EQ(page->getWrapper().getSampleSlotIdentifier(), id);
        // Holds one entry per slot parameter, with an empty one in the place of the current
        // machine, so the indices match slotIds() when compared below.
        std::vector<std::optional<int>> others;
        for (const auto& other : slotIds())
            others.push_back(other == id ? std::nullopt : sound(0).stored(other));

        pickBank(c.bank);
        pickRow(c.row);
        // For the first case this is 2 * 128 + 44 = 300; the third gives 1023, the highest slot.
        EXPECT_EQ(sound(0).stored(id), c.bank * 128 + c.row);
        for (size_t i = 0; i < slotIds().size(); ++i)
        {
            if (slotIds()[i] != id)
            {
                EXPECT_EQ(sound(0).stored(slotIds()[i]), others[i]) << slotIds()[i].toString();
            }
        }
        // The unit's echo keeps the row.
        rig.tick();
        EXPECT_EQ(selectedRows(), std::vector<int>{c.row});
    }
}

TEST_F(SampleSelectionTest, AMachineWithoutASlotShowsNoSelectionAndTakesNoRow)
{
    for (const int machine : {kMidiMachine, kManualSliceMachine})
    {
        SCOPED_TRACE(machine);
        // Each round goes back to a machine with a slot and a visible row, so that the selection
        // seen to vanish below was really there, also in the second round.
        sound(0).fromUnit(Sound_MachineType, 0);
        sound(0).fromUnit(Sound_SampleSlot, 300);
        ASSERT_EQ(selectedRows(), std::vector<int>{44});

        sound(0).fromUnit(Sound_MachineType, machine);
        EXPECT_TRUE(page->getWrapper().getSampleSlotIdentifier().isNull());
        EXPECT_TRUE(selectedRows().empty());

        // All five slot parameters are recorded, the old machine's among them, since a picked row
        // could wrongly land in any one.
        std::vector<std::optional<int>> before;
        for (const auto& id : slotIds())
            before.push_back(sound(0).stored(id));
        // The selection message is delivered as usual, so the unchanged values below mean that the
        // page received the row and wrote nothing.
        pickRow(7);
        for (size_t i = 0; i < slotIds().size(); ++i)
            EXPECT_EQ(sound(0).stored(slotIds()[i]), before[i]) << slotIds()[i].toString();
        // Nor does the old machine's slot come back to the page.
        sound(0).fromUnit(Sound_SampleSlot, 5);
        // Slot 5 would have selected row 5 had the page still followed the old parameter.
        EXPECT_EQ(selectedRows(), std::vector<int>{7}) << "the user's row stays as the list has it";
    }
}

// Starts with tracks 0 and 3 on different banks and rows, so bank, row and heading each tell which
// sound is shown.
TEST_F(SampleSelectionTest, TheUnitsActiveTrackChoosesTheSoundAndTheHeading)
{
    sound(0).fromUnit(Sound_SampleSlot, 300);
    sound(3).fromUnit(Sound_SampleSlot, 7 * 128 + 3);
    const auto before = heading();
    EXPECT_TRUE(samePixels(before, frameHeading(0)));

    for (const int outside : {16, -1})
    {
        SCOPED_TRACE(outside);
        // The settings clamp the unit's track; a value past the tracks
        // that still reached the page changes nothing.
        page->valueChanged(&rig.processor->getSettings(), Settings_ActiveEditTrack, outside);
        EXPECT_EQ(page->getShownTrack(), 0);
        // Compares addresses: the page has to hold the very same sound object, not one with equal
        // values.
        EXPECT_EQ(&page->getWrapper().getSound(), &rig.sound(0));
        EXPECT_EQ(banksOn(), std::vector<int>{2});
        EXPECT_EQ(selectedRows(), std::vector<int>{44});
        EXPECT_EQ(page->sampleTable.getPreviewTrack(), 0);
        EXPECT_TRUE(samePixels(heading(), before));
    }

    // The value 3 would be a valid track, so it is the identifier that makes the page ignore it.
    page->valueChanged(&rig.processor->getSettings(), Settings_ActiveSynthParamPage, 3);
    EXPECT_EQ(page->getShownTrack(), 0) << "only the active track counts";

    settings.fromUnit(Settings_ActiveEditTrack, 3);
    EXPECT_EQ(page->getShownTrack(), 3);
    EXPECT_EQ(&page->getWrapper().getSound(), &rig.sound(3));
    EXPECT_EQ(banksOn(), std::vector<int>{7});
    EXPECT_EQ(selectedRows(), std::vector<int>{3});
    EXPECT_EQ(page->sampleTable.getPreviewTrack(), 3);
    EXPECT_EQ(page->orvaltTable.getPreviewTrack(), 3);
    EXPECT_TRUE(samePixels(heading(), frameHeading(3))) << "\"TRACK 4\"";
    // Needed beside the line above: if the heading looked the same for every track, the equal
    // pixels there would prove nothing.
    EXPECT_FALSE(samePixels(heading(), before));

    // Track 0's sound is no longer followed; track 3's is.
    sound(0).fromUnit(Sound_SampleSlot, 10);
    // Following track 0 would have shown row 10 here.
    EXPECT_EQ(selectedRows(), std::vector<int>{3});
    sound(3).fromUnit(Sound_SampleSlot, 20);
    EXPECT_EQ(banksOn(), std::vector<int>{0});
    EXPECT_EQ(selectedRows(), std::vector<int>{20});
    pickRow(21);
    // Row 21 of bank 0 goes to track 3, and track 0 keeps its 10, so writing has moved to the new
    // sound as well as reading.
    EXPECT_EQ(sound(3).stored(Sound_SampleSlot), 21);
    EXPECT_EQ(sound(0).stored(Sound_SampleSlot), 10);
}

TEST_F(SampleSelectionTest, TheStorageOnTheLeftAndTheBanksOverTheSlotsOnTheRight)
{
    // Both tables are 595 wide with 2 px left free at the outer edges (603 + 595 = 1198) and both
    // end at y 498. The bank row has its centre at 636 + 264.5 = 900.5, the same as the slot table
    // below it.
    testing::expectBounds({
        {"storage", &page->orvaltTable, R(2, 30, 595, 468)},
        {"banks", &page->bankButtons, R(636, 32, 529, 24)},
        {"slots", &page->sampleTable, R(603, 58, 595, 440)},
    });
    // Sizes smaller than the margins are tried because subtracting them could otherwise give a
    // child a negative width or height.
    widgets::testing::expectNoNegativeSizes(*page, {{0, 0}, {1, 1}, {10, 40}, {40, 10}, {300, 60}});
}

TEST_F(SampleSelectionTest, Picture)
{
    auto record = std::make_unique<Ferrowane::settings_t>();
    *record = {};
    const char* names[] = {"KICK DEEP.WAV", "SNARE 808.WAV", "HAT CLOSED.WAV", "LOOP 120.WAV", "VOX CHOP.WAV"};
    auto& settingsObject = rig.processor->getSettings();
    for (int i = 0; i < 5; ++i)
    {
        // Slots 296 to 300, which are rows 40 to 44 of bank 2.
        const int slot = 2 * 128 + 40 + i;
        // The number in words[1] is the key under which the name is stored two lines below; the
        // two must match for a row to show its name.
        record->sampleSlots[slot].words[1] = static_cast<uint32_t>(0xA000 + i);
        record->sampleSlots[slot].words[2] = 48000u * static_cast<uint32_t>(i + 1);
        settingsObject.getSampleInfoCache().storeName(0xA000 + i, names[i]);
    }
    // The names are already in the cache when the slot table arrives, so the rows need not wait
    // for them.
    settingsObject.updateFromDevice(*record);
    auto& files = rig.processor->getQuillon2Interface().getSampleFileSystem();
    files.clearEntries();
    files.addEntry(2, 1, 0, 0, 0, true, true);
    files.addEntry(2, 3, 0, 0, 0, true, false);
    files.setFileName(3, "DRUMS");
    const char* storage[] = {"BASS 1.WAV", "BASS 2.WAV", "CHORD.WAV"};
    // Nodes 4, 5 and 6 take the three names in order, which is where the index node - 4 comes
    // from.
    for (int node = 4; node < 7; ++node)
    {
        files.addEntry(2, node, 0x100 + node, node * 1000, 0, false, false);
        files.setFileName(node, storage[node - 4]);
    }
    files.notifyListeners();
    // The file system announces its new entries by a change message, which has to be delivered
    // before the table is painted.
    ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    page->orvaltTable.refreshRows();
    page->sampleTable.refreshRows();

    settings.fromUnit(Settings_ActiveEditTrack, 3);
    // Slot 299 is row 43 of bank 2, the fourth of the filled slots, so the picture shows a
    // selected row with a name in it.
    sound(3).fromUnit(Sound_SampleSlot, 2 * 128 + 43);
    const auto image = testsupport::writeAndCheckPicture(*page, juce::File(LINQORA_PAGE_PICTURES),
                                                         "assign-samples.png");
    // An ASSERT, because the pixel positions below mean something only at this size.
    ASSERT_EQ(image.getWidth(), kWidth);
    // The rules above and below the bank buttons.
    const juce::Colour line(quillon::SampleAssignmentFrame::kTextColour);
    // Two points near the ends of each rule: y 31 lies just above the bank row, which starts at
    // 32, and y 57 just above the slot table, which starts at 58.
    for (const auto& [x, y] : {std::pair{606, 31}, std::pair{1190, 31}, std::pair{606, 57}, std::pair{1190, 57}})
        EXPECT_EQ(image.getPixelAt(x, y), line) << x << ", " << y;
}
} // namespace
} // namespace linqora::quillon2
