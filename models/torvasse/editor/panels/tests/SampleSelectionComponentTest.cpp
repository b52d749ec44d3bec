// The track's sample assignment page: the slot table and the sound's sample
// slot both ways, what is not the user's selection, the layout at the track
// tab's page size, and its picture.

#include "models/torvasse/editor/panels/SampleSelectionComponent.h"

#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
using widgets::testing::ChangeMessageCounter;

// The "SAMPLE" set's page on a track tab of 1208 x 712.
constexpr int kPageWidth = 676;
constexpr int kPageHeight = 192;

// Both helpers deliver change messages by hand, because a table selection reaches the page as a
// message and not within the selecting call.
struct TorvasseSampleSelectionTest : testing::ModulationFixture
{
    std::unique_ptr<SampleSelectionComponent> make(const juce::String& identifier = "Sound_SampleSlot")
    {
        auto page = std::make_unique<SampleSelectionComponent>(*rig.processor, sound, identifier);
        page->setSize(kPageWidth, kPageHeight);
        tick();
        // Building and ticking the page must leave a message pending. Delivering it here means a
        // later delivery belongs to the test's own selection.
        EXPECT_TRUE(ChangeMessageCounter::deliverPending());
        return page;
    }

    // A row chosen as the user chooses it, its change message delivered.
    void choose(SampleSelectionComponent& page, int row)
    {
        page.sampleTable.selectRow(row);
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
    }
};

TEST_F(TorvasseSampleSelectionTest, TheSoundsSlotSelectsItsRowAndNothingIsWrittenBack)
{
    auto page = make();
    struct Case
    {
        int stored;
        int row;
    };
    // The row is the stored value's high byte: 0x7F00 gives 127, and 0x05FF gives 5 with its low
    // byte dropped. Neighbouring cases name different rows, so the selection moves and leaves a
    // message for the ASSERT below.
    for (const Case& c : {Case{0x0500, 5}, Case{0, 0}, Case{0x7F00, 127}, Case{0x05FF, 5}})
    {
        SCOPED_TRACE(c.stored);
        sound.setValueFromMachine(Sound_SampleSlot, c.stored, false);
        tick();
        // Without this delivery the echo check would prove nothing, as the page would not yet have
        // heard of the selection.
        ASSERT_TRUE(ChangeMessageCounter::deliverPending());
        EXPECT_EQ(page->sampleTable.getSelectedRow(), c.row);
        EXPECT_EQ(page->sampleTable.getNumSelectedRows(), 1);
        // An echo would write the row's slot, 0x0500 for 0x05FF.
        EXPECT_EQ(value(sound, Sound_SampleSlot), c.stored) << "a shown slot is not written back";
    }
}

TEST_F(TorvasseSampleSelectionTest, ARowTheUserSelectsIsWrittenAsTheSlot)
{
    sound.setValueFromMachine(Sound_SampleSlot, 0x0300, false);
    auto page = make();
    for (const auto& [row, written] : {std::pair{7, 0x0700}, std::pair{0, 0}, std::pair{127, 0x7F00}})
    {
        choose(*page, row);
        EXPECT_EQ(value(sound, Sound_SampleSlot), written) << row;
    }
    // The unit's value selects quietly, and the user's next choice still counts.
    sound.setValueFromMachine(Sound_SampleSlot, 0x0200, false);
    tick();
    // Nothing is delivered between the tick and this choice, so the unit's row 2 must not make the
    // page ignore the message that stands for row 9.
    choose(*page, 9);
    EXPECT_EQ(value(sound, Sound_SampleSlot), 0x0900);
}

TEST_F(TorvasseSampleSelectionTest, WithoutAnIdentifierOrFromAnotherBroadcasterNothingIsWritten)
{
    sound.setValueFromMachine(Sound_SampleSlot, 0x0300, false);
    auto page = make("");
    choose(*page, 7);
    EXPECT_EQ(value(sound, Sound_SampleSlot), 0x0300);
    EXPECT_EQ(page->sampleTable.getSelectedRow(), 7) << "the table alone follows";

    auto bound = make();
    bound->sampleTable.selectRow(4, true, true);
    // The message of row 4 stays undelivered, so the call by hand is the page's only notice. Its
    // source is not the table, and 0x0400 must not be written.
    foundation::SafeChangeBroadcaster other;
    bound->changeListenerCallback(&other);
    EXPECT_EQ(value(sound, Sound_SampleSlot), 0x0300);
}

TEST_F(TorvasseSampleSelectionTest, TheTablesShareTheWidthTheLibraryTakingHalf)
{
    auto page = make();
    using R = juce::Rectangle<int>;
    struct Case
    {
        int w, h;
        R slots, library;
    };
    // The tables lie inside a 1 pixel border. The library takes half of the full width and the
    // slots the rest: at 676 that is 338 and 674 - 338 = 336, at 40 it is 20 and 18. From 2 x 2
    // down nothing is left inside the border, and both sizes stop at 0 instead of going negative.
    for (const Case& c : {Case{kPageWidth, kPageHeight, {1, 1, 336, 190}, {337, 1, 338, 190}},
                          Case{0, 0, {1, 1, 0, 0}, {1, 1, 0, 0}}, Case{2, 2, {1, 1, 0, 0}, {1, 1, 0, 0}},
                          Case{1, 1, {1, 1, 0, 0}, {1, 1, 0, 0}}, Case{40, 10, {1, 1, 18, 8}, {19, 1, 20, 8}}})
    {
        page->setSize(c.w, c.h);
        EXPECT_EQ(page->sampleTable.getBounds(), c.slots) << c.w << " x " << c.h;
        EXPECT_EQ(page->orvaltTable.getBounds(), c.library) << c.w << " x " << c.h;
    }
}

TEST_F(TorvasseSampleSelectionTest, Picture)
{
    Torvasse::SettingsRecord record{};
    const char* names[] = {"KICK DEEP.WAV", "SNARE 808.WAV", "HAT CLOSED.WAV"};
    for (int s = 1; s <= 3; ++s)
    {
        record.sampleSlots[s][0] = 0xFFFFFFFFu;
        record.sampleSlots[s][1] = static_cast<uint32_t>(700 + s);
        record.sampleSlots[s][2] = 48000u;
        // The number must equal the one in the slot's second word, which ties the name to the row:
        // slot 1 holds 701 and shows names[0].
        rig.processor->getSettings().getSampleInfoCache().storeName(700 + s, names[s - 1]);
    }
    ASSERT_TRUE(rig.processor->getSettings().applySettingsRecord(record));
    sound.setValueFromMachine(Sound_SampleSlot, 2 << 8, false);
    auto page = make();
    page->sampleTable.refreshRows();
    linqora::testsupport::writeAndCheckPicture(*page, testing::pictureFolder(), "sample-assign.png");
}
} // namespace
} // namespace linqora::torvasse
