// The Torvasse's sample panel: its controls both ways, the slot drop-down,
// the loop button, the graph's markers and drawing, the waveform lookup,
// defaults, glow, the right-click menu and the layout at the track tab's
// page size.

#include "models/torvasse/editor/panels/SamplePanel.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/Pictures.h>

#include <array>

namespace linqora::torvasse
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

// Tests the sample panel on a sound and settings held by the fixture, then its loop button and
// waveform graph on their own. User input is written to the sound at once, while values set as if
// by the unit appear on the controls after a tick. Most parameters keep the shown number in the
// high byte; start and end use the full number, with 256 stored steps to one marker unit of the
// graph. The waveform is found in two steps, from the slot to its sample hash and from the hash to
// an overview in the cache. Nothing may be written until bindParameters has run.
constexpr int kTrack = 1;
// The "SAMPLE" set's page on a track tab of 1208 x 712: the set is 676 x 216,
// less its 24 pixel heading.
constexpr int kPageWidth = 676;
constexpr int kPageHeight = 192;

// A pointer event at a point of the target, pressed at another.
juce::MouseEvent pointer(juce::Component& target, juce::Point<float> at, juce::Point<float> pressedAt,
                         juce::ModifierKeys::Flags buttons = juce::ModifierKeys::leftButtonModifier)
{
    // Builds the event by hand, so a test can call the mouse handlers directly without a real
    // pointer. The position and the press position are separate because a drag is measured from
    // where the button went down. The event counts as one click and is not flagged as dragged,
    // even when it is passed to mouseDrag.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys(buttons), 1.0f,
                            0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, pressedAt, now, 1, false);
}

// Fixture for the whole panel. Tests that need sample data call listSlots first, so that slots
// have hashes, and then put names or overviews into the caches under those hashes.
struct TorvasseSamplePanelTest : testing::ModulationFixture
{
    // Makes a panel at the page size that has been through one tick, so values set on the sound
    // beforehand can be on show when the test begins. Passing false leaves out the binding, for
    // the test that nothing is written without it.
    std::unique_ptr<SamplePanel> make(bool bind = true)
    {
        auto panel = std::make_unique<SamplePanel>(*rig.processor, sound, "Sound_SampleSlot", kTrack);
        if (bind)
            panel->bindParameters();
        panel->setSize(kPageWidth, kPageHeight);
        panel->setVisible(true);
        tick();
        return panel;
    }

    // Slots 1..127 play samples of hash 500 + slot.
    void listSlots()
    {
        // Slot 0 stays all zero because it is the drop-down's "OFF" entry; the loop starts at 1.
        // The second word of an entry is the hash, so slot 5 refers to 505, and a name or overview
        // stored under 505 belongs to it.
        Torvasse::SettingsRecord record{};
        for (int s = 1; s < Torvasse::Settings::kSampleSlots; ++s)
        {
            record.sampleSlots[s][0] = 0xFFFFFFFFu;
            record.sampleSlots[s][1] = static_cast<uint32_t>(500 + s);
            record.sampleSlots[s][2] = 1000u;
        }
        ASSERT_TRUE(settings.applySettingsRecord(record));
    }

    // An overview of `columns` columns reaching from -high to high.
    void storeOverview(int hash, size_t columns, int8_t high)
    {
        // Both arrays have the cache's full length because storeWaveform gets bare pointers and no
        // count. Columns from `columns` on stay 0, which the waveform test relies on, so `columns`
        // must not exceed kPoints.
        std::vector<int8_t> upper(Torvasse::SampleWaveformCache::kPoints, 0);
        std::vector<int8_t> lower(upper.size(), 0);
        for (size_t i = 0; i < columns; ++i)
        {
            upper[i] = high;
            lower[i] = static_cast<int8_t>(-high);
        }
        settings.getWaveformCache().storeWaveform({0u, static_cast<uint32_t>(hash), 1000u, 0u}, upper.data(),
                                                  lower.data());
    }

    // The rig belongs to the base class and therefore exists before this reference is bound. The
    // runner is declared ahead of the scoped object that refers to it, so it is also destroyed
    // after it.
    Torvasse::Settings& settings = rig.processor->getSettings();
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
};

// A knob of the panel by its parameter, the user's value and what it sends,
// the unit's value and how the knob shows it.
struct KnobCase
{
    const juce::Identifier* id;
    double user;
    int sent;
    int unit;
    double shown;
};

TEST_F(TorvasseSamplePanelTest, KnobsBothWays)
{
    // Tune and fine tune are stored with an offset of 64: -24 gives (-24 + 64) << 8, which is 40
    // << 8, and 52 << 8 comes back as -12. The other high-byte values have no offset, and a low
    // byte is ignored, so 0x0A80 shows 10. Start and end are stored whole, with fractions cut off:
    // 15360.7 becomes 15360.
    const KnobCase cases[] = {
        {&Sound_SampleTune, -24.0, 40 << 8, 0x4000, 0.0},
        {&Sound_SampleTune, 24.0, 88 << 8, 52 << 8, -12.0},
        {&Sound_SampleFineTune, -64.0, 0, 127 << 8, 63.0},
        {&Sound_SampleFineTune, 10.0, 74 << 8, 0x40FF, 0.0},
        {&Sound_SampleBitReduction, 127.0, 127 << 8, 0x0A80, 10.0},
        {&Sound_SampleLevel, 100.0, 100 << 8, 0, 0.0},
        {&Sound_SampleSlot, 3.0, 3 << 8, 0x0500, 5.0},
        {&Sound_SampleStart, 15360.7, 15360, 20000, 20000.0},
        {&Sound_SampleEnd, 30720.0, 30720, 255, 255.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id->toString() + " " + juce::String(c.user));
        // Each row gets a new panel, but the sound belongs to the fixture and still holds the
        // previous row's values.
        auto panel = make();
        const std::pair<const juce::Identifier*, widgets::BaseKnob*> knobs[] = {
            {&Sound_SampleTune, &panel->tuneKnob},
            {&Sound_SampleFineTune, &panel->fineTuneKnob},
            {&Sound_SampleBitReduction, &panel->bitReductionKnob},
            {&Sound_SampleLevel, &panel->levelKnob},
            {&Sound_SampleSlot, &panel->slotKnob},
            {&Sound_SampleStart, &panel->startKnob},
            {&Sound_SampleEnd, &panel->endKnob}};
        const auto found =
            std::find_if(std::begin(knobs), std::end(knobs), [&c](const auto& entry) { return *entry.first == *c.id; });
        ASSERT_NE(found, std::end(knobs));
        auto& knob = *found->second;
        // A slider sends no notification when it is set to the value it already has. Moving it
        // silently somewhere else first makes sure that the next line counts as a change.
        knob.setValue(c.user == 1.0 ? 2.0 : 1.0, juce::dontSendNotification);
        knob.setValue(c.user, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, *c.id), c.sent);
        tick();
        sound.setValueFromMachine(*c.id, c.unit, false);
        tick();
        EXPECT_DOUBLE_EQ(knob.getValue(), c.shown);
        // Writing the shown value back would lose the low byte: 0x0A80 shows as 10 and would
        // return as 0x0A00.
        EXPECT_EQ(value(sound, *c.id), c.unit) << "a shown value is not sent back";
    }
}

TEST_F(TorvasseSamplePanelTest, TheMarkersFollowTheirKnobsAndTheUnit)
{
    auto panel = make();
    // Marker units are stored units divided by 256, so 7680 puts the marker at 30 and 25600 at
    // 100. There is no tick between the knob and the check: the marker has to move within the
    // knob's own notification.
    panel->startKnob.setValue(7680.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(panel->graph.start, 30.0f);
    panel->endKnob.setValue(25600.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(panel->graph.end, 100.0f);
    tick();

    sound.setValueFromMachine(Sound_SampleStart, 512, false);
    sound.setValueFromMachine(Sound_SampleEnd, 30720, false);
    tick();
    EXPECT_FLOAT_EQ(panel->graph.start, 2.0f);
    EXPECT_FLOAT_EQ(panel->graph.end, 120.0f);
    // The knob's highResValue holds the full stored number, not the marker's coarser unit: 512
    // here against 2 on the graph.
    EXPECT_DOUBLE_EQ(panel->startKnob.highResValue, 512.0);
    EXPECT_DOUBLE_EQ(panel->endKnob.highResValue, 30720.0);
}

TEST_F(TorvasseSamplePanelTest, TheDropDownShowsTheSlotAndWritesOnlyADifferentOne)
{
    auto panel = make();
    sound.setValueFromMachine(Sound_SampleSlot, 0x0500, false);
    tick();
    // Item ids are the slot plus one, because a combo box uses id 0 for "nothing selected". Slot 5
    // is therefore item 6, and item 128 is slot 127.
    EXPECT_EQ(panel->slotBox.combo.getSelectedId(), 6);
    EXPECT_DOUBLE_EQ(panel->slotKnob.getValue(), 5.0);

    struct Case
    {
        int item;
        int stored;
    };
    for (const Case& c : {Case{6, 0x0500}, Case{7, 0x0600}, Case{1, 0}, Case{128, 127 << 8}})
    {
        SCOPED_TRACE(c.item);
        // The sound is put back to slot 5 for each row. Item 6 is that same slot and must leave
        // the value as it is; the others must replace it, down to item 1, which stores 0.
        sound.setValueFromMachine(Sound_SampleSlot, 0x0500, false);
        // The selection is made silently and the callback then called directly, so the handler
        // runs at a known moment instead of through a message.
        panel->slotBox.combo.setSelectedId(c.item, juce::dontSendNotification);
        panel->comboBoxChanged(&panel->slotBox.combo);
        EXPECT_EQ(value(sound, Sound_SampleSlot), c.stored);
    }
}

TEST_F(TorvasseSamplePanelTest, TheSlotKnobSelectsTheDropDownEntry)
{
    auto panel = make();
    // The knob's notification has to reach both the sound and the drop-down; no tick runs in
    // between that could bring the drop-down up to date from the sound.
    panel->slotKnob.setValue(12.0, juce::sendNotificationSync);
    EXPECT_EQ(panel->slotBox.combo.getSelectedId(), 13);
    EXPECT_EQ(value(sound, Sound_SampleSlot), 12 << 8);
}

TEST_F(TorvasseSamplePanelTest, TheLoopButtonBothWays)
{
    auto panel = make();
    // The switch is stored in the high byte like the other values: on is 256, which is 1 << 8, and
    // off is 0.
    sound.setValueFromMachine(Sound_SampleLoop, 256, false);
    tick();
    EXPECT_TRUE(panel->loopButton.getToggleState());
    panel->loopButton.triggerClick();
    // triggerClick only posts a message, so the dispatch loop has to run before the toggle state
    // and the stored value can be checked.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(0);
    EXPECT_FALSE(panel->loopButton.getToggleState());
    EXPECT_EQ(value(sound, Sound_SampleLoop), 0);
    panel->loopButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(0);
    EXPECT_EQ(value(sound, Sound_SampleLoop), 256);
    sound.setValueFromMachine(Sound_SampleLoop, 0, false);
    tick();
    EXPECT_FALSE(panel->loopButton.getToggleState());
}

TEST(TorvasseLoopButton, OnItIsFilledInItsHueOffInGreyWithABlackIcon)
{
    // The look has to be in place before the button is made and its hue colours are asked for.
    editor_components::testing::ScopedLook look;
    LoopButton button("Loop");
    button.setSize(20, 20);
    const auto& colours = widgets::hueColoursOf(button, button.hue);
    struct Case
    {
        bool on, highlighted, down;
        juce::Colour fill, icon;
    };
    const auto dimmed = colours.bright.withMultipliedBrightness(0.8f);
    // While on, being pressed wins over being highlighted: the row with both expects the medium
    // colour, not the dimmed one. While off, neither flag matters, and both rows expect the same
    // grey.
    const Case cases[] = {{true, false, false, colours.bright, colours.dark},
                          {true, true, true, colours.medium, colours.dark},
                          {true, true, false, dimmed, colours.dark},
                          {false, false, false, juce::Colour(0xFF666666), juce::Colours::black},
                          {false, true, true, juce::Colour(0xFF666666), juce::Colours::black}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(std::array{c.on, c.highlighted, c.down}));
        button.setToggleState(c.on, juce::dontSendNotification);
        juce::Image image(juce::Image::ARGB, 20, 20, true);
        {
            // The inner block ends the graphics context before the pixels are read back.
            juce::Graphics g(image);
            button.paintButton(g, c.highlighted, c.down);
        }
        // This pixel lies in the button's corner, clear of the icon, so it shows the fill alone.
        const auto corner = image.getPixelAt(1, 1);
        EXPECT_NEAR(corner.getBrightness(), c.fill.getBrightness(), 0.01f);
        EXPECT_NEAR(corner.getHue(), c.fill.getHue(), 0.01f);
        // The icon's left post, 1.5 pixels wide, runs down x 4 from y 6 to 14:
        // its pixel lies nearer the icon's colour than the fill's.
        const float post = image.getPixelAt(4, 10).getBrightness();
        EXPECT_LT(std::abs(post - c.icon.getBrightness()),
                  std::abs(c.fill.getBrightness() - c.icon.getBrightness()) * 0.5f);
    }
}

TEST_F(TorvasseSamplePanelTest, NothingIsWrittenBeforeBinding)
{
    // Without binding, each way of giving input is tried in turn: a knob, the drop-down, a graph
    // marker and the loop button. The values set as if by the unit must still be there afterwards,
    // and a right click must not open a menu either.
    auto panel = make(false);
    sound.setValueFromMachine(Sound_SampleSlot, 0x0500, false);
    sound.setValueFromMachine(Sound_SampleStart, 100, false);
    sound.setValueFromMachine(Sound_SampleLoop, 0, false);
    panel->tuneKnob.setValue(12.0, juce::sendNotificationSync);
    panel->slotBox.combo.setSelectedId(9, juce::dontSendNotification);
    panel->comboBoxChanged(&panel->slotBox.combo);
    panel->graph.start = 60.0f;
    // Changing the field alone tells nobody, so the callback a drag would make is called by hand.
    panel->graph.onStartChanged();
    panel->loopButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(0);
    EXPECT_EQ(value(sound, Sound_SampleSlot), 0x0500);
    EXPECT_EQ(value(sound, Sound_SampleStart), 100);
    EXPECT_EQ(value(sound, Sound_SampleLoop), 0);
    testing::rightClickOn(*panel, panel->tuneKnob);
    EXPECT_EQ(runner.shown, 0);
}

// A graph whose markers move one unit per pixel: 120 pixels between its
// 10 pixel margins.
struct TorvasseSampleGraphTest : ::testing::Test
{
    // The callbacks note the marker's value at each notification, so a test can check how often a
    // marker was reported as well as where it ended.
    TorvasseSampleGraphTest()
    {
        graph.setSize(140, 50);
        graph.onStartChanged = [this] { starts.push_back(graph.start); };
        graph.onEndChanged = [this] { ends.push_back(graph.end); };
    }

    void drag(float from, float to)
    {
        // Hovering is what chooses the marker, so the move has to come before the press; without
        // it the drag would have no marker to act on. The drag's event keeps the press position,
        // from which the distance is taken.
        graph.mouseMove(pointer(graph, {from, 0.0f}, {from, 0.0f}));
        graph.mouseDown(pointer(graph, {from, 0.0f}, {from, 0.0f}));
        graph.mouseDrag(pointer(graph, {to, 5.0f}, {from, 0.0f}));
    }

    // Declared before the graph, so the look is there when the graph is constructed and is still
    // there when it is destroyed.
    editor_components::testing::ScopedLook look;
    TorvasseSampleGraph graph;
    std::vector<float> starts, ends;
};

TEST_F(TorvasseSampleGraphTest, TheNearerMarkerIsTakenAndTiesGoToTheEnd)
{
    graph.start = 30.0f; // x 40
    graph.end = 90.0f;   // x 100
    struct Case
    {
        juce::Point<float> at;
        int marker;
    };
    // The markers are at x 40 and 100, so x 70 is equally far from both and goes to the end
    // marker, 2, while 69 still takes the start, 1. Height plays no part, and a pointer in the
    // margins still takes the nearer marker.
    for (const Case& c : {Case{{40.0f, 0.0f}, 1}, Case{{69.0f, 0.0f}, 1}, Case{{70.0f, 0.0f}, 2},
                          Case{{70.0f, 30.0f}, 2}, Case{{130.0f, 10.0f}, 2}, Case{{0.0f, 40.0f}, 1}})
    {
        graph.mouseMove(pointer(graph, c.at, c.at));
        EXPECT_EQ(graph.activeMarker, c.marker) << c.at.toString();
    }
    graph.mouseExit(pointer(graph, {70.0f, 0.0f}, {70.0f, 0.0f}));
    EXPECT_EQ(graph.activeMarker, 0);
}

TEST_F(TorvasseSampleGraphTest, DraggingMovesTheTakenMarkerAndStopsAtTheEdges)
{
    struct Case
    {
        float start, end;
        float from, to;
        float startAfter, endAfter;
    };
    // A marker moves by the distance dragged, not to the pointer: from 110 to 40 is -70, which
    // takes the end from 100 to 30. Results are held within 0 to 120. The last row shows that the
    // markers may cross, with the start ending at 80 beyond the end at 40.
    const Case cases[] = {
        {0.0f, 120.0f, 10.0f, 70.0f, 60.0f, 120.0f},   // start by 60
        {60.0f, 120.0f, 70.0f, -200.0f, 0.0f, 120.0f}, // past the left edge
        {0.0f, 120.0f, 130.0f, 500.0f, 0.0f, 120.0f},  // past the right edge
        {0.0f, 100.0f, 110.0f, 40.0f, 0.0f, 30.0f},    // end by -70
        {20.0f, 40.0f, 30.0f, 90.0f, 80.0f, 40.0f},    // start passes the end
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(std::array{c.start, c.end, c.from, c.to}));
        graph.start = c.start;
        graph.end = c.end;
        drag(c.from, c.to);
        EXPECT_FLOAT_EQ(graph.start, c.startAfter);
        EXPECT_FLOAT_EQ(graph.end, c.endAfter);
    }
    // The lists run over all the rows, with one entry for each drag. The end's first entry is the
    // 120 that was held at the edge: a drag is reported even if the value stays the same.
    EXPECT_EQ(starts, (std::vector<float>{60.0f, 0.0f, 80.0f}));
    EXPECT_EQ(ends, (std::vector<float>{120.0f, 30.0f}));
}

TEST_F(TorvasseSampleGraphTest, AReleaseOutsideTheMarkerAreaDropsTheMarker)
{
    struct Case
    {
        juce::Point<float> at;
        bool kept;
    };
    // The marker area runs from x 10 up to but not including 130. Vertically both 0 and the
    // height, 50, still count as inside, so 51 and -1 are the first rows out.
    for (const Case& c : {Case{{10.0f, 0.0f}, true}, Case{{129.0f, 50.0f}, true}, Case{{130.0f, 20.0f}, false},
                          Case{{9.0f, 20.0f}, false}, Case{{60.0f, 51.0f}, false}, Case{{60.0f, -1.0f}, false}})
    {
        // Set by hand for each row, because a release outside clears it.
        graph.activeMarker = 1;
        graph.mouseUp(pointer(graph, c.at, c.at));
        EXPECT_EQ(graph.activeMarker, c.kept ? 1 : 0) << c.at.toString();
    }
}

TEST_F(TorvasseSamplePanelTest, DraggingTheStartMarkerWritesItInStoredUnits)
{
    auto panel = make();
    auto& graph = panel->graph;
    // At this width one pixel is one marker unit, or 256 stored units, so a drag of 60 pixels must
    // store 60 * 256 = 15360.
    graph.setSize(140, 50);
    graph.start = 0.0f;
    graph.mouseMove(pointer(graph, {10.0f, 0.0f}, {10.0f, 0.0f}));
    graph.mouseDown(pointer(graph, {10.0f, 0.0f}, {10.0f, 0.0f}));
    graph.mouseDrag(pointer(graph, {70.0f, 0.0f}, {10.0f, 0.0f}));
    EXPECT_EQ(value(sound, Sound_SampleStart), 15360);
    // This continues the same drag: the distance is again taken from the press at x 10 and not
    // from the last position, and the result stops at 0.
    graph.mouseDrag(pointer(graph, {-300.0f, 0.0f}, {10.0f, 0.0f}));
    EXPECT_EQ(value(sound, Sound_SampleStart), 0);
    graph.mouseMove(pointer(graph, {130.0f, 0.0f}, {130.0f, 0.0f}));
    graph.mouseDown(pointer(graph, {130.0f, 0.0f}, {130.0f, 0.0f}));
    graph.mouseDrag(pointer(graph, {100.0f, 0.0f}, {130.0f, 0.0f}));
    // The end marker starts at 120, under the pointer at x 130. Going back 30 pixels leaves it at
    // 90; the next drag, far to the right, stops at 120 * 256 = 30720.
    EXPECT_EQ(value(sound, Sound_SampleEnd), 90 * 256);
    graph.mouseDrag(pointer(graph, {900.0f, 0.0f}, {130.0f, 0.0f}));
    EXPECT_EQ(value(sound, Sound_SampleEnd), 30720);
}

// A graph 382 pixels wide: one waveform column per pixel from x 11 and
// three columns per marker unit.
struct GraphPicture
{
    // Resizes the caller's graph and paints it once, so the markers and the overview must be set
    // before the picture is made; later changes do not show in it.
    explicit GraphPicture(TorvasseSampleGraph& graph) : image(juce::Image::ARGB, 382, 42, true)
    {
        graph.setSize(382, 42);
        juce::Graphics g(image);
        graph.paint(g);
    }
    juce::Colour atMarkerValue(float value, int y = 5) const
    {
        // Marker value 50 is read at x 11 + 150 = 161. The default row is near the top edge, away
        // from the middle line.
        return image.getPixelAt(11 + static_cast<int>(value * 3.0f), y);
    }
    juce::Image image;
};

TEST_F(TorvasseSampleGraphTest, WhatIsNotPlayedIsShadedWhicheverMarkerLeads)
{
    const auto background = widgets::hueColoursOf(graph, graph.hue).dark;
    // Half-transparent black over the background: 0x80 of 255 is just over half way to black.
    const auto shaded = background.interpolatedWith(juce::Colours::black, 0x80 / 255.0f);
    struct Case
    {
        float start, end, at;
        bool isShaded;
    };
    // Whatever lies between the markers is played, in whichever order they stand, so the rows with
    // start 100 and end 10 expect the same as those with 10 and 100. With the markers at both ends
    // nothing is shaded.
    const Case cases[] = {{10.0f, 100.0f, 5.0f, true}, {10.0f, 100.0f, 50.0f, false}, {10.0f, 100.0f, 110.0f, true},
                          {100.0f, 10.0f, 5.0f, true}, {100.0f, 10.0f, 50.0f, false}, {100.0f, 10.0f, 110.0f, true},
                          {0.0f, 120.0f, 1.0f, false}, {0.0f, 120.0f, 119.0f, false}};
    for (const auto& c : cases)
    {
        graph.start = c.start;
        graph.end = c.end;
        GraphPicture picture(graph);
        const auto pixel = picture.atMarkerValue(c.at);
        const auto expected = c.isShaded ? shaded : background;
        EXPECT_NEAR(pixel.getBrightness(), expected.getBrightness(), 0.02f)
            << c.start << " " << c.end << " at " << c.at;
    }
}

TEST_F(TorvasseSampleGraphTest, AShortOverviewFillsOnlyTheLeftOfTheWaveformArea)
{
    // A hundred equal columns take up a hundred pixels, x 11 to 110, and are not stretched over
    // the area. Column 99 is therefore still drawn, while x 211 must not have the waveform's
    // colour.
    graph.overview = Torvasse::SampleWaveformCache::Points(100, {-100, 100});
    GraphPicture picture(graph);
    // The middle is y 21; a value of 100 reaches about 15 pixels from it.
    const int above = 21 - 11;
    EXPECT_EQ(picture.image.getPixelAt(11 + 50, above), juce::Colour(0xFFF0F0F0));
    EXPECT_EQ(picture.image.getPixelAt(11 + 50, 21 + 11), juce::Colour(0xFFF0F0F0));
    EXPECT_EQ(picture.image.getPixelAt(11 + 99, above), juce::Colour(0xFFF0F0F0)) << "the last column";
    EXPECT_NE(picture.image.getPixelAt(11 + 200, above), juce::Colour(0xFFF0F0F0));
    // Row 1 is 20 pixels above the middle, beyond the 15 or so that a value of 100 reaches.
    EXPECT_NE(picture.image.getPixelAt(11 + 50, 1), juce::Colour(0xFFF0F0F0)) << "below full scale";
}

TEST_F(TorvasseSamplePanelTest, TheWaveformIsTheSlotsOverviewOnceTheCacheHasIt)
{
    auto panel = make();
    listSlots();
    // Slot 3 refers to hash 503, so this is the overview that the panel has to find once the slot
    // is chosen.
    storeOverview(503, 360, 90);
    sound.setValueFromMachine(Sound_SampleSlot, 3 << 8, false);
    tick();
    ASSERT_TRUE(panel->graph.overview.has_value());
    ASSERT_EQ(panel->graph.overview->size(), 360u);
    EXPECT_EQ((*panel->graph.overview)[0], (Torvasse::SampleWaveformCache::Point{-90, 90}));

    // Slot 4's overview is not there yet; it comes with the cache's message.
    sound.setValueFromMachine(Sound_SampleSlot, 4 << 8, false);
    tick();
    EXPECT_FALSE(panel->graph.overview.has_value());
    storeOverview(504, 10, 20);
    // The callback is called directly in place of the cache's message, with the cache as its
    // source; that alone must make the panel look the waveform up again.
    panel->changeListenerCallback(&settings.getWaveformCache());
    ASSERT_TRUE(panel->graph.overview.has_value());
    EXPECT_EQ((*panel->graph.overview)[5], (Torvasse::SampleWaveformCache::Point{-20, 20}));
    // Column 10 is the first one that storeOverview left at zero.
    EXPECT_EQ((*panel->graph.overview)[10], (Torvasse::SampleWaveformCache::Point{0, 0}));

    // A copy: the cache's later change leaves the graph's alone until looked up.
    storeOverview(504, 10, 40);
    EXPECT_EQ((*panel->graph.overview)[5], (Torvasse::SampleWaveformCache::Point{-20, 20}));
    // The cast passes the settings as their slot interface, the source the panel knows for changes
    // to the slot list. That change, too, must renew the waveform.
    panel->changeListenerCallback(static_cast<SampleSlotIfc*>(&settings));
    EXPECT_EQ((*panel->graph.overview)[5], (Torvasse::SampleWaveformCache::Point{-40, 40}));
}

TEST_F(TorvasseSamplePanelTest, AnUnlistedSlotShowsNoWaveform)
{
    auto panel = make();
    // A waveform is put in beforehand so that the test proves its removal; an empty graph would
    // pass without the panel doing anything. The slots are not listed here, so slot 7 has no
    // sample to look up.
    panel->graph.overview = Torvasse::SampleWaveformCache::Points(3);
    sound.setValueFromMachine(Sound_SampleSlot, 7 << 8, false);
    tick();
    EXPECT_FALSE(panel->graph.overview.has_value());
}

TEST_F(TorvasseSamplePanelTest, TheDropDownIsRefreshedFromTheSlotsAndTheNameCacheOnly)
{
    auto panel = make();
    panel->slotBox.handleUpdateNowIfNeeded(); // the first refresh, asked for at
                                              // construction
    listSlots();
    settings.getSampleInfoCache().storeName(505, "Clap 5");
    struct Case
    {
        foundation::SafeChangeBroadcaster* source;
        bool refreshes;
    };
    const Case cases[] = {{static_cast<SampleSlotIfc*>(&settings), true},
                          {&settings.getSampleInfoCache(), true},
                          {&settings.getWaveformCache(), false}};
    for (const auto& c : cases)
    {
        // With the timer stopped and the list emptied, rows start alike, and entries found later
        // can only come from an update that the callback asked for. If it asked for none,
        // handleUpdateNowIfNeeded does nothing and the list stays empty.
        panel->slotBox.stopTimer();
        panel->slotBox.combo.clear(juce::dontSendNotification);
        panel->changeListenerCallback(c.source);
        panel->slotBox.handleUpdateNowIfNeeded();
        EXPECT_EQ(panel->slotBox.combo.getNumItems(), c.refreshes ? 128 : 0);
        if (c.refreshes)
        {
            // Item texts are counted from 0, so index 5 is slot 5, whose hash 505 leads to the
            // stored name. The 128 entries are "OFF" and slots 1 to 127.
            EXPECT_EQ(panel->slotBox.combo.getItemText(5), "005: Clap 5");
            EXPECT_EQ(panel->slotBox.combo.getItemText(0), "000: OFF");
        }
    }
}

TEST_F(TorvasseSamplePanelTest, DoubleClickGivesTheDefaultsInKnobUnits)
{
    auto panel = make();
    // Convert a stored default to the knob's scale, matching the three forms of storage: 0x4000 is
    // 0 on a bipolar knob and 64 on a unipolar one, and stays 16384 where the number is used
    // whole.
    const auto bipolar = [](int d) { return (d >> 8) - 64.0; };
    const auto unipolar = [](int d) { return static_cast<double>(d >> 8); };
    const auto plain = [](int d) { return static_cast<double>(d); };
    testing::expectDoubleClickDefaults(sound, {
                                                  {&panel->tuneKnob, &Sound_SampleTune, bipolar},
                                                  {&panel->fineTuneKnob, &Sound_SampleFineTune, bipolar},
                                                  {&panel->bitReductionKnob, &Sound_SampleBitReduction, unipolar},
                                                  {&panel->levelKnob, &Sound_SampleLevel, unipolar},
                                                  {&panel->slotKnob, &Sound_SampleSlot, unipolar},
                                                  {&panel->startKnob, &Sound_SampleStart, plain},
                                                  {&panel->endKnob, &Sound_SampleEnd, plain},
                                              });
}

TEST_F(TorvasseSamplePanelTest, AChangeFromTheUnitGlowsForThirtyTicks)
{
    auto panel = make();
    const std::pair<widgets::BaseKnob*, const juce::Identifier*> knobs[] = {
        {&panel->tuneKnob, &Sound_SampleTune},
        {&panel->fineTuneKnob, &Sound_SampleFineTune},
        {&panel->bitReductionKnob, &Sound_SampleBitReduction},
        {&panel->startKnob, &Sound_SampleStart},
        {&panel->endKnob, &Sound_SampleEnd},
        {&panel->levelKnob, &Sound_SampleLevel},
        {&panel->slotKnob, &Sound_SampleSlot}};
    for (const auto& [knob, id] : knobs)
    {
        SCOPED_TRACE(id->toString());
        // Below zero marks a knob as untouched, so lighting up any knob but the one under test is
        // noticed.
        for (const auto& [other, otherId] : knobs)
            other->changeHighlight = -1.0f;
        // Chooses a value other than the current one, so that there really is a change to show: 9
        // << 8, or 10 << 8 if it already holds that.
        sound.setValueFromMachine(*id, value(sound, *id) == (9 << 8) ? 10 << 8 : 9 << 8, false);
        tick();
        EXPECT_FLOAT_EQ(knob->changeHighlight, 1.0f);
        for (const auto& [other, otherId] : knobs)
        {
            if (other != knob)
            {
                EXPECT_LT(other->changeHighlight, 0.0f) << otherId->toString() << " lit up too";
            }
        }
        // The tick above leaves the glow at exactly 1, so it fades by about a thirtieth per tick:
        // still above zero after 29 and gone after the thirtieth. The small tolerance allows for
        // rounding in the repeated subtraction.
        for (int t = 0; t < 29; ++t)
            panel->timerCallback();
        EXPECT_GT(knob->changeHighlight, 0.0f);
        panel->timerCallback();
        EXPECT_LE(knob->changeHighlight, 1e-5f);
    }
}

TEST_F(TorvasseSamplePanelTest, ARightClickOpensTheMenuOfTheControlAndResetWritesTheStoredDefault)
{
    auto panel = make();
    // The loop button has a menu like the knobs do. For the slot it belongs to the knob; the next
    // test checks that the drop-down beside it opens none.
    testing::expectMenusAndResets(*panel, sound, runner,
                                  {{&panel->tuneKnob, &Sound_SampleTune},
                                   {&panel->fineTuneKnob, &Sound_SampleFineTune},
                                   {&panel->bitReductionKnob, &Sound_SampleBitReduction},
                                   {&panel->startKnob, &Sound_SampleStart},
                                   {&panel->endKnob, &Sound_SampleEnd},
                                   {&panel->loopButton, &Sound_SampleLoop},
                                   {&panel->slotKnob, &Sound_SampleSlot},
                                   {&panel->levelKnob, &Sound_SampleLevel}},
                                  true);
}

TEST_F(TorvasseSamplePanelTest, NoMenuOnTheGraphTheDropDownCaptionsOrWithTheLeftButton)
{
    auto panel = make();
    testing::rightClickOn(*panel, panel->graph);
    testing::rightClickOn(*panel, panel->slotBox);
    testing::rightClickOn(*panel, panel->tuneCaption);
    // The event goes straight to the panel's handler, over a knob that does have a menu, so the
    // left button is the one thing that can keep it shut.
    panel->mouseDown(clickAt(panel->tuneKnob, {10, 10}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(runner.shown, 0);
}

TEST_F(TorvasseSamplePanelTest, LayoutAtTheTrackTabsPageSize)
{
    auto panel = make();
    // The controls stand in columns 83 pixels wide from x 8, ending at 340, with each knob
    // directly below its 20 pixel caption. The loop button is centred across its column: (83 - 20)
    // / 2 is rounded down to 31, giving x 205.
    testing::expectBounds({
        {&panel->slotBox, {358, 16, 300, 20}},
        {&panel->graph, {348, 40, 320, 136}},
        {&panel->tuneCaption, {8, 8, 83, 20}},
        {&panel->tuneKnob, {8, 28, 83, 54}},
        {&panel->fineTuneCaption, {91, 8, 83, 20}},
        {&panel->fineTuneKnob, {91, 28, 83, 54}},
        {&panel->bitReductionCaption, {174, 8, 83, 20}},
        {&panel->bitReductionKnob, {174, 28, 83, 54}},
        {&panel->slotCaption, {257, 8, 83, 20}},
        {&panel->slotKnob, {257, 28, 83, 54}},
        {&panel->startCaption, {8, 96, 83, 20}},
        {&panel->startKnob, {8, 116, 83, 54}},
        {&panel->endCaption, {91, 96, 83, 20}},
        {&panel->endKnob, {91, 116, 83, 54}},
        {&panel->loopCaption, {174, 96, 83, 20}},
        {&panel->loopButton, {205, 128, 20, 20}},
        {&panel->levelCaption, {257, 96, 83, 20}},
        {&panel->levelKnob, {257, 116, 83, 54}},
    });
}

TEST_F(TorvasseSamplePanelTest, NoNegativeSizesWhenSmall)
{
    auto panel = make();
    // The knob columns alone reach x 340 on the full page, so at a width of 330 no room is left
    // for the graph, and at 0 none for anything; sizes worked out by subtraction must not fall
    // below zero.
    for (const auto& size : {std::pair{0, 0}, std::pair{10, 10}, std::pair{330, 30}, std::pair{400, 60}})
    {
        testing::expectNoNegativeSizes(*panel, {size});
        // and it draws at that size
        juce::Image image(juce::Image::ARGB, std::max(size.first, 1), std::max(size.second, 1), true);
        juce::Graphics g(image);
        // Paints the child components too, so the graph and the buttons also have to cope with the
        // tiny sizes. The image is at least one pixel each way because an image cannot be empty.
        panel->paintEntireComponent(g, true);
    }
}

TEST_F(TorvasseSamplePanelTest, Picture)
{
    listSlots();
    settings.getSampleInfoCache().storeName(501, "Kick Deep");
    Torvasse::SampleWaveformCache::Points points(Torvasse::SampleWaveformCache::kPoints);
    std::vector<int8_t> upper(points.size()), lower(points.size());
    for (size_t i = 0; i < points.size(); ++i)
    {
        // A decaying, rippled shape: the envelope falls to about 37 percent by column 90. The
        // peaks of 120 and -110 stay within int8_t, and the two sides differ so that a flipped
        // waveform would show.
        const double envelope = std::exp(-static_cast<double>(i) / 90.0);
        const double wave = std::sin(static_cast<double>(i) * 0.35);
        upper[i] = static_cast<int8_t>(120.0 * envelope * (0.6 + 0.4 * std::abs(wave)));
        lower[i] = static_cast<int8_t>(-110.0 * envelope * (0.5 + 0.5 * std::abs(wave)));
    }
    // Stored under 501, the hash that listSlots gives to slot 1, which is chosen on the next line.
    settings.getWaveformCache().storeWaveform({0u, 501u, 1000u, 0u}, upper.data(), lower.data());
    sound.setValueFromMachine(Sound_SampleSlot, 1 << 8, false);
    // Markers at 12 and 96 of 120, so the picture has a shaded part on both sides.
    sound.setValueFromMachine(Sound_SampleStart, 12 * 256, false);
    sound.setValueFromMachine(Sound_SampleEnd, 96 * 256, false);
    sound.setValueFromMachine(Sound_SampleLoop, 256, false);
    auto panel = make();
    // No message loop runs here, so the drop-down's pending refresh is carried out by hand; the
    // picture then has the slot's name in it.
    panel->slotBox.handleAsyncUpdate();
    panel->setHue(10);
    linqora::testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "sample.png");
}
} // namespace
} // namespace linqora::torvasse
