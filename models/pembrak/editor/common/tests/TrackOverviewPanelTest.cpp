/*
 * Checks the grid of twelve track keys: their labels and places, track selection, the colours
 * shown while a sound is dragged, loading by drop and saving to the library. Names and the active
 * track enter the model as if the unit had sent them, and the tests tick the update timer before
 * reading labels and outlines. Selections in the pool table arrive as change messages instead, so
 * that test runs the message queue. Loads and saves are read back from the rig's call log, in
 * order.
 */
#include "editor/components/browser/TrackOverviewPanel.h"

#include "editor/components/ComponentClock.h"
#include "editor/components/browser/SoundSlotsTable.h"
#include "models/pembrak/editor/common/tests/BrowserRig.h"
#include "editor/components/testsupport/BrowserTestSupport.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
using testing::Calls;
using testing::itemList;
using testing::tableItem;
using testing::trackKey;

// Fills of a key: green while a dragged sound fits the track, red while it doesn't, and plain at
// rest.
constexpr juce::uint32 kGreen = 0xff32b432u;
constexpr juce::uint32 kRed = 0xffb43232u;
constexpr juce::uint32 kPlain = 0xff285765u;

class Overview : public ::testing::Test
{
protected:
    Overview()
    {
        overview = std::make_unique<TrackOverviewPanel>(*rig.processor);
        // The width is 8 + 4 * 93 + 3 * 4 + 8 = 400 and the height 8 + 3 * 50 + 2 * 4 + 8 = 174,
        // which gives keys of 93 by 50 with gaps of 4 inside a margin of 8.
        overview->setSize(400, 174);
    }

    // What the processor's update timer does while an editor is open.
    void runUpdateTimer() { rig.processor->getMachineDataUpdateTimer().timerCallback(); }

    void nameSound(int track, const std::string& name)
    {
        // Writes the name into the model as a value from the unit. Tests that read the label tick
        // the timer afterwards.
        rig.model().getKit().getSound(track).setStringValueFromMachine(pembrak::Sound_Name, name);
    }

    TrackComponent& row(int track) { return overview->getRow(track); }

    ScopedComponentClock clock{[this] { return wallMs.load(); }, {}};
    std::atomic<int64_t> wallMs{1'000'000};
    pembrak::testing::BrowserRig rig;
    // Declared after the rig, so that it is destroyed before the processor it was built on.
    std::unique_ptr<TrackOverviewPanel> overview;
};

TEST_F(Overview, KeysShowTheShortNameAboveAndTheSoundsNameBelow)
{
    nameSound(2, "BD HARD");
    nameSound(4, "A-B-C");
    // An empty name leaves just the label's leading space, while track 1, which is not named here,
    // shows NEW SOUND.
    nameSound(0, "");
    runUpdateTimer();
    const struct
    {
        int track;
        const char* upper;
        const char* lower;
    } cases[] = {{2, "TRK 3 ", " BD HARD"}, {4, "TRK 5 ", " A-B-C"}, {0, "TRK 1 ", " "}, {1, "TRK 2 ", " NEW SOUND"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        EXPECT_EQ(row(c.track).getTrackLabel().getText(), c.upper);
        EXPECT_EQ(row(c.track).getNameLabel().getText(), c.lower);
    }
}

TEST_F(Overview, KeysSitInThreeRowsOfFourWithTheirLabelsSplitHalfAndHalf)
{
    EXPECT_EQ(row(0).getBounds(), juce::Rectangle<int>(8, 8, 93, 50));
    // Key 5 is column 1 of row 1, at x = 8 + 93 + 4 = 105 and y = 8 + 50 + 4 = 62.
    EXPECT_EQ(row(5).getBounds(), juce::Rectangle<int>(105, 62, 93, 50));
    EXPECT_EQ(row(11).getBounds(), juce::Rectangle<int>(299, 116, 93, 50));
    EXPECT_EQ(row(0).getKey().getBounds(), juce::Rectangle<int>(0, 0, 93, 50));
    // Inside a 3-pixel border the upper label takes half the key's height, 25, and the lower one
    // the 50 - 6 - 25 = 19 that remain.
    EXPECT_EQ(row(0).getTrackLabel().getBounds(), juce::Rectangle<int>(3, 3, 87, 25));
    EXPECT_EQ(row(0).getNameLabel().getBounds(), juce::Rectangle<int>(3, 28, 87, 19));
    EXPECT_FALSE(row(0).getSaveButton().isVisible());
}

TEST_F(Overview, APressSelectsTheTrackAndTheUnitsAnswerMovesTheOutline)
{
    runUpdateTimer();
    row(4).mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0, 0, 0, 0,
                                      &row(4), &row(4), juce::Time(), {}, juce::Time(), 1, false));
    int active = -1;
    // The press has already written the setting, before any further tick. The outlines are checked
    // only after the next one.
    ASSERT_TRUE(rig.model().getSettings().getValue(pembrak::Settings_ActiveEditTrack, active));
    EXPECT_EQ(active, 4);
    runUpdateTimer();
    for (int t = 0; t < 12; ++t)
        EXPECT_EQ(row(t).isActiveEditTrackShown(), t == 4) << t;

    juce::Image image(juce::Image::RGB, 93, 50, true);
    {
        // The Graphics has to end before the pixels are read, since some kinds of image finish
        // their drawing only then.
        juce::Graphics g(image);
        row(4).paintEntireComponent(g, true);
    }
    EXPECT_EQ(image.getPixelAt(0, 25), juce::Colour(0xffeb9f6au));
    EXPECT_EQ(image.getPixelAt(46, 10), juce::Colour(kPlain));

    rig.model().getSettings().setValueFromMachine(pembrak::Settings_ActiveEditTrack, 7, false);
    runUpdateTimer();
    EXPECT_FALSE(row(4).isActiveEditTrackShown());
    EXPECT_TRUE(row(7).isActiveEditTrackShown());
}

TEST_F(Overview, ADraggedSoundTurnsTheKeyGreenWhereItsMachineRunsAndRedElsewhere)
{
    const struct
    {
        int machineType;
        int track;
        juce::uint32 fill;
    } cases[] = {
        {0, 0, kGreen}, {0, 8, kRed}, {35, 0, kGreen}, {35, 11, kGreen}, {21, 0, kRed}, {21, 9, kRed}, {8, 9, kGreen},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.machineType) + " on " + juce::String(c.track));
        const juce::DragAndDropTarget::SourceDetails over{
            itemList({tableItem("SoundPool", 3, "X", true, c.machineType)}), nullptr, {}};
        // A key takes interest even in a sound its track can't run. JUCE sends itemDragEnter only
        // to interested targets, so otherwise the key could not turn red.
        ASSERT_TRUE(row(c.track).isInterestedInDragSource(over));
        row(c.track).itemDragEnter(over);
        // Type 8 has mask 0x007, so track 9, which is bit 1, turns green. Type 21 has no bits set
        // and is red on both tracks tried.
        EXPECT_EQ(row(c.track).getKey().fillColour(), juce::Colour(c.fill));
        row(c.track).itemDragExit(over);
        EXPECT_EQ(row(c.track).getKey().fillColour(), juce::Colour(kPlain));
    }
    // one key on another: not taken
    EXPECT_FALSE(row(2).isInterestedInDragSource({trackKey(5), nullptr, {}}));
}

TEST_F(Overview, DroppedRowsLoadIntoTheTrackInOrder)
{
    const juce::DragAndDropTarget::SourceDetails library{itemList({tableItem("Orvalt", 5000, "X", true, 0)}), nullptr,
                                                         {}};
    row(3).itemDropped(library);
    const juce::DragAndDropTarget::SourceDetails pool{
        itemList({tableItem("SoundPool", 7, "A", true, 0), tableItem("soundpool", 9, "B", true, 0),
                  juce::Array<juce::var>{"Orvalt"}}),
        nullptr,
        {}};
    row(1).itemDropped(pool);
    // Position 5000 is limited to 4095, the source name matches in lower case too, and the item
    // that holds nothing but a source sends no call. The two pool rows load in list order.
    EXPECT_EQ(rig.calls.take(), (Calls{"library load 3 4095", "pool load 1 7", "pool load 1 9"}));
    EXPECT_EQ(row(1).getKey().dropState, 0);
}

TEST_F(Overview, ASelectedPoolSoundLightsTheTracksThatCanTakeIt)
{
    rig.reportPool({{0, 20, "HH"}, {1, 35, "ANY"}});
    SoundSlotsTable pool(*rig.processor, 128, "Sound");
    ASSERT_TRUE(testing::deliverQueuedMessages());
    pool.addChangeListener(overview.get());
    // Gives the lit tracks counted from 1, so 9 stands for row(8).
    const auto lit = [&] {
        std::vector<int> tracks;
        for (int t = 0; t < 12; ++t)
            if (row(t).getKey().highlighted)
                tracks.push_back(t + 1);
        return tracks;
    };
    pool.selectRow(0);
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(lit(), (std::vector<int>{9, 10, 11}));
    // The lit fill is compared with the key's own colour lookup, so the check doesn't depend on a
    // fixed value.
    EXPECT_EQ(row(8).getKey().fillColour(), row(8).getKey().findColour(0x2001033));
    pool.selectRow(1);
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_EQ(lit().size(), 12u);
    pool.selectRow(5); // empty
    ASSERT_TRUE(testing::deliverQueuedMessages());
    EXPECT_TRUE(lit().empty());
    pool.removeChangeListener(overview.get());
}

TEST_F(Overview, SaveStoresTheSoundInTheFirstFreeLibraryPositionAndSaysSoForThreeSeconds)
{
    for (int bank = 0; bank < 8; ++bank)
    {
        std::vector<testing::StoredSound> sounds;
        for (int i = 0; i < 256; ++i)
            sounds.push_back({bank * 256 + i, 1, "FULL"});
        // Cuts bank 1 down to positions 256 to 261. The other banks are full, so the search has to
        // pass bank 0 and stop inside bank 1, where 262 - 256 = 6 is shown as 007.
        if (bank == 1)
            sounds.resize(6); // 262 is the first free one
        rig.reportBank(bank, sounds);
    }
    nameSound(6, "SNARE");
    // The Save button is not visible on the key, so the test calls the click handler itself.
    row(6).buttonClicked(&row(6).getSaveButton());
    EXPECT_EQ(rig.calls.take(), (Calls{"library save 6 262", "library refresh 1"}));
    auto info = rig.findNotification("Sound saved to library: B:007 - SNARE");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getLevel(), foundation::Notification::Info);
    auto& manager = rig.processor->getNotificationManager();
    // 2.9 seconds is still within the three, and another 0.2 makes 3.1, which is past them. Each
    // step of the clock is followed by a tick of the manager, which is where the notification gets
    // ended.
    wallMs += 2900;
    manager.timerCallback();
    EXPECT_TRUE(info->isActive());
    wallMs += 200;
    manager.timerCallback();
    EXPECT_FALSE(info->isActive());
}

TEST_F(Overview, SaveWithAFullLibraryOnlyWarns)
{
    // Eight banks of 256 make 2048 used positions. With no gap among them the save sends neither a
    // store nor a refresh.
    for (int bank = 0; bank < 8; ++bank)
    {
        std::vector<testing::StoredSound> sounds;
        for (int i = 0; i < 256; ++i)
            sounds.push_back({bank * 256 + i, 1, "FULL"});
        rig.reportBank(bank, sounds);
    }
    row(0).buttonClicked(&row(0).getSaveButton());
    EXPECT_TRUE(rig.calls.take().empty());
    auto warning = rig.findNotification("There is no space in the Orvalt to save your sound!");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->getLevel(), foundation::Notification::Warning);
}
} // namespace
} // namespace linqora::editor_components
