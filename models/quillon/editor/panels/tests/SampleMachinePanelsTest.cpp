// The Quillon's four sample machine panels and their host: every control both
// ways, the chooser and the preview, the timer's play position, live ranges
// and fade, the right-click menu, the layout and a picture of each.

#include "models/quillon/editor/panels/SampleMachinePanels.h"

#include "foundation/testing/LogCapture.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"
#include "models/quillon/model/tests/QuillonTestSupport.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <linqora/testing/MessagePump.h>

#include <array>
#include <functional>
#include <memory>

namespace linqora::quillon
{
namespace
{
using Cell = SampleMachinePanel::Cell;

// Drives the sample machine panels against one sound in both directions: a test moves a control
// and reads the sound's value, or reports a value as the unit would and reads the control. The
// tests share the fixture's sound and link, so a value set for one panel is still there for the
// next, and what one step sent stays queued until sentAnything() takes it. Checks that nothing is
// sent therefore empty the queue first. Steps that travel as queued messages are pumped before
// their result is read.
struct SampleMachinePanelsTest : testing::PanelFixture
{
    template <typename Panel>
    std::unique_ptr<Panel> make()
    {
        // The caller owns the panel, while the sound and processor stay the fixture's, so two
        // panels made in one test work on the same values.
        auto panel = std::make_unique<Panel>(*rig.processor, sound, kTrack);
        // The layout test's numbers rest on this size.
        panel->setSize(900, 200);
        panel->setVisible(true);
        tick();
        return panel;
    }

    // Whatever the panel sent the unit since the last call.
    bool sentAnything() { return ! rig.link->take().empty(); }

    // Slot 5 holds a sample whose overview has arrived: a sine of two periods.
    void giveSlot5AnOverview()
    {
        testing::WireImage image = testing::validSettings();
        // Entries are 16 bytes apart from 0x046, so slot 5 begins at 0x046 + 80 = 0x096, and its
        // four 32-bit fields lie at +0, +4, +8 and +12.
        constexpr size_t slot5 = 0x046 + 16 * 5;
        image.u32(slot5, 1).u32(slot5 + 4, kHash).u32(slot5 + 8, 44100).u32(slot5 + 12, 4);
        // A failed ASSERT leaves only this helper, not the test that called it, so callers still
        // check that the preview has its overview.
        ASSERT_TRUE(settings.updateFromDevice(*testing::decodeSettings(image)));
        std::array<int8_t, 360> upper{}, lower{};
        for (size_t k = 0; k < upper.size(); ++k)
        {
            // k runs through 360 points and the angle through 4 pi, which is two periods. With the
            // absolute value taken below, that gives four humps, the first peaking at k = 45,
            // where the angle is pi / 2.
            const double level = std::sin(static_cast<double>(k) / 360.0 * 4.0 * juce::MathConstants<double>::pi);
            // The peaks of 110 and -90 stay inside int8_t, and their different sizes keep the
            // upper and lower halves distinguishable in a picture.
            upper[k] = static_cast<int8_t>(std::abs(level) * 110.0);
            lower[k] = static_cast<int8_t>(-std::abs(level) * 90.0);
        }
        // The key carries the same hash as the slot's settings entry. That hash is what ties the
        // two together, so changing it in one place only would leave slot 5 without a preview.
        settings.getWaveformCache().storeWaveform({0, kHash, 0, 0}, upper.data(), lower.data());
    }

    static constexpr uint32_t kHash = 0x5EED0005u;
};

// A control the user moves to `user`, which sends `sent`; then the unit's
// `unit` arrives and the control shows `shown` (and `text`, when given),
// sending nothing back.
template <typename Panel>
struct BothWays
{
    const char* name;
    // A function of the panel rather than a pointer to the control, because each case builds its
    // own panel and the control does not exist before that.
    std::function<juce::Slider&(Panel&)> control;
    Cell cell;
    // On the control's own scale, whereas `sent` and `unit` are on the parameter's: a bit
    // reduction of 10 is sent as 10 x 256 = 2560.
    double user;
    int sent;
    // Best chosen different from `sent`, since an equal value cannot show that the control moved;
    // "tune centre" is equal on purpose of its text only at 0.00.
    int unit;
    double shown;
    // Left null, the text is not checked, only the number.
    const char* text = nullptr;
};

// What the control shows as its value: a list knob draws its entry's text.
juce::String shownText(juce::Slider& control)
{
    // A ListKnob has to be asked through its textFunction; the slider's own conversion below
    // serves the other knobs.
    if (auto* list = dynamic_cast<widgets::ListKnob*>(&control))
        return list->textFunction(control.getValue());
    return control.getTextFromValue(control.getValue());
}

// Runs each case on a new panel but on the same sound, so a case starts from the value the
// previous one left in that parameter. Order matters: the user's move comes first, then the tick
// that brings its report, then the unit's own value.
template <typename Panel>
void expectBothWays(SampleMachinePanelsTest& t, const std::vector<BothWays<Panel>>& cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto panel = t.template make<Panel>();
        const juce::Identifier id = panel->getIdentifier(c.cell);
        auto& control = c.control(*panel);
        // The cell must lead to the very control the case moves; otherwise the identifier taken
        // from the cell and the control would belong to different parameters.
        EXPECT_EQ(panel->getControl(c.cell), &control);
        t.turn(control, c.user);
        EXPECT_EQ(t.value(t.sound, id), c.sent);
        t.tick();
        EXPECT_EQ(t.value(t.sound, id), c.sent) << "the write is not undone by its report";
        // Called only to empty the queue. Without it the user's own write would still be there and
        // the last check would fail.
        t.sentAnything();
        t.fromUnit(t.sound, id, c.unit);
        EXPECT_DOUBLE_EQ(control.getValue(), c.shown);
        if (c.text != nullptr)
        {
            EXPECT_EQ(shownText(control), c.text);
        }
        EXPECT_FALSE(t.sentAnything()) << "a shown value is not sent back";
    }
}

// These four are templates so that one name serves every panel type having the knob, and so that
// an instance such as tuneOf<SamplePanel> fits the case's function, which takes the concrete
// panel.
template <typename Panel>
juce::Slider& tuneOf(Panel& p)
{
    return p.tuneKnob;
}
template <typename Panel>
juce::Slider& bitReductionOf(Panel& p)
{
    return p.bitReductionKnob;
}
template <typename Panel>
juce::Slider& slotOf(Panel& p)
{
    return p.sampleSlotKnob;
}
template <typename Panel>
juce::Slider& levelOf(Panel& p)
{
    return p.levelKnob;
}

TEST_F(SampleMachinePanelsTest, TheOneShotsControlsBothWays)
{
    using P = SamplePanel;
    // Three scales meet here. Tune is centred on 16384, so -15360 is sent as 1024 and 16640 shows
    // as 256, read as 256 / 256 = "1.00". Bit reduction and slot are sent times 256. Start,
    // length, loop and level go unscaled. The loop's text takes one off first, (30721 - 1) / 256 =
    // "120.00", because 0 is kept for OFF; a report of 30722 is held at the knob's top, 30721.
    expectBothWays<P>(*this, {
                                 {"tune centre", tuneOf<P>, Cell::tuneCell, 0.0, 16384, 16384, 0.0, "0.00"},
                                 {"tune down", tuneOf<P>, Cell::tuneCell, -15360.0, 1024, 16640, 256.0, "1.00"},
                                 {"bit reduction", bitReductionOf<P>, Cell::bitReductionCell, 10, 2560, 5120, 20},
                                 {"slot", slotOf<P>, Cell::sampleSlotCell, 3, 768, 1280, 5},
                                 {"start", [](P& p) -> juce::Slider& { return p.startKnob; }, Cell::firstOwnCell,
                                  1000.0, 1000, 2560, 2560.0, "10.00"},
                                 {"length", [](P& p) -> juce::Slider& { return p.lengthKnob; },
                                  Cell::secondOwnCell, 30720.0, 30720, 15360, 15360.0, "60.00"},
                                 {"loop at the end", [](P& p) -> juce::Slider& { return p.loopKnob; },
                                  Cell::thirdOwnCell, 512.0, 512, 30722, 30721.0, "120.00"},
                                 {"loop off", [](P& p) -> juce::Slider& { return p.loopKnob; }, Cell::thirdOwnCell,
                                  257.0, 257, 0, 0.0, "OFF"},
                                 {"level", levelOf<P>, Cell::levelCell, 20000.0, 20000, 25600, 25600.0},
                             });
}

TEST_F(SampleMachinePanelsTest, TheSliceWarpAndRepitchControlsBothWays)
{
    using S = SlicePanel;
    // The length knob counts from one while the parameter counts from zero: 64 is sent as 63 x 256
    // = 16128, and 512 shows as 512 / 256 + 1 = 3. The slice and grid knobs are lists whose value
    // is an index, so slice 0 reads "Note" and grid index 2 reads "16".
    expectBothWays<S>(*this, {
                                 {"slice note", [](S& p) -> juce::Slider& { return p.sliceKnob; },
                                  Cell::firstOwnCell, 7, 1792, 0, 0, "Note"},
                                 {"slice", [](S& p) -> juce::Slider& { return p.sliceKnob; }, Cell::firstOwnCell, 0,
                                  0, 1280, 5, "5"},
                                 {"length one", [](S& p) -> juce::Slider& { return p.lengthKnob; },
                                  Cell::secondOwnCell, 1, 0, 512, 3},
                                 {"length shows one more", [](S& p) -> juce::Slider& { return p.lengthKnob; },
                                  Cell::secondOwnCell, 64, 16128, 0, 1},
                                 {"grid", [](S& p) -> juce::Slider& { return p.gridKnob; }, Cell::thirdOwnCell, 4,
                                  1024, 512, 2, "16"},
                                 {"slice tune", tuneOf<S>, Cell::tuneCell, 256.0, 16640, 16384, 0.0, "0.00"},
                             });
    using W = WarpPanel;
    // 127 x 256 = 32512 is the slot sent from the user's side; the report of 0 then brings the
    // knob back to the first slot.
    expectBothWays<W>(*this, {{"warp level", levelOf<W>, Cell::levelCell, 100.0, 100, 25600, 25600.0},
                              {"warp slot", slotOf<W>, Cell::sampleSlotCell, 127, 32512, 0, 0}});
    using R = RepitchPanel;
    expectBothWays<R>(*this, {{"repitch start", [](R& p) -> juce::Slider& { return p.startKnob; },
                               Cell::firstOwnCell, 256.0, 256, 0, 0.0, "0.00"},
                              {"repitch bit reduction", bitReductionOf<R>, Cell::bitReductionCell, 127, 32512, 0, 0}});
}

TEST_F(SampleMachinePanelsTest, EachMachineWatchesItsOwnEightInDisplayOrder)
{
    const auto expect = [&](SampleMachinePanel& panel, const std::vector<juce::Identifier>& ids) {
        // The cast relies on the cells being numbered from 0 in display order, the order in which
        // machineDestinations() lists the parameters. Reordering either one alone breaks this.
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(panel.getIdentifier(static_cast<Cell>(i)), ids[i]) << i;
    };
    expect(*make<SamplePanel>(), machineDestinations(kMachineSamplePlayer));
    expect(*make<SlicePanel>(), machineDestinations(kMachineSlice));
    expect(*make<RepitchPanel>(), machineDestinations(kMachineRepitch));
    auto warp = make<WarpPanel>();
    expect(*warp, machineDestinations(kMachineWarp));
    // Named outright, so that these two places are held even if the table and the panel were
    // reordered together.
    EXPECT_EQ(warp->getIdentifier(Cell::firstOwnCell), Sound_WarpAlgorithm);
    EXPECT_EQ(warp->getIdentifier(Cell::secondOwnCell), Sound_WarpSegSize);
}

TEST_F(SampleMachinePanelsTest, ComboBoxesAndTheSegmentSizeSelectorBothWays)
{
    auto warp = make<WarpPanel>();
    struct Box
    {
        juce::ComboBox* box;
        const juce::Identifier* id;
    };
    // Both panels stay alive through the loop, which keeps plain pointers to their boxes.
    auto repitch = make<RepitchPanel>();
    for (const Box& b : {Box{&warp->playModeBox, &Sound_WarpPlayMode}, Box{&warp->segmentModeBox, &Sound_WarpAlgorithm},
                         Box{&warp->barsBox, &Sound_WarpBars}, Box{&repitch->barsBox, &Sound_RepitchBars}})
    {
        SCOPED_TRACE(b.id->toString());
        // Item ids start at 1 because JUCE keeps 0 for no selection, so id 2 is the value 1 x 256
        // and the report 768 selects id 768 / 256 + 1 = 4. The synchronous notification makes the
        // write happen before the next line reads it.
        b.box->setSelectedId(2, juce::sendNotificationSync);
        EXPECT_EQ(value(sound, *b.id), 256);
        tick();
        fromUnit(sound, *b.id, 768);
        EXPECT_EQ(b.box->getSelectedId(), 4);
        EXPECT_EQ(value(sound, *b.id), 768);
    }
    // getItemText() takes a zero-based index, not an id: index 3 is the item with id 4.
    EXPECT_EQ(warp->barsBox.getItemText(3), "8 Bars");
    EXPECT_EQ(warp->segmentModeBox.getItemText(1), "REV.L");

    // The selector writes its index x 256; the unit's value selects silently.
    auto& selector = warp->segmentSizeSelector;
    // Starting from option 0 makes the click on option 2 a real change.
    fromUnit(sound, Sound_WarpSegSize, 0);
    sentAnything();
    selector.getOption(2)->triggerClick();
    // triggerClick() only posts the click, so the value arrives once messages have run.
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return value(sound, Sound_WarpSegSize) == 512; }));
    fromUnit(sound, Sound_WarpSegSize, 256);
    EXPECT_EQ(selector.getSelectedIndex(), 1);
    EXPECT_TRUE(selector.getOption(1)->getToggleState());
    // A mistaken write could still be waiting in the message queue; delivering it first lets the
    // check below see it.
    linqora::testsupport::deliverQueuedMessages();
    EXPECT_EQ(value(sound, Sound_WarpSegSize), 256) << "a value from the unit is not sent back";
}

TEST_F(SampleMachinePanelsTest, TheRepitchTuneIsWatchedButChangesNothing)
{
    auto panel = make<RepitchPanel>();
    EXPECT_EQ(panel->getControl(Cell::tuneCell), nullptr);
    EXPECT_FALSE(panel->tuneKnob.isVisible());
    const double before = panel->tuneKnob.getValue();
    // On the centred scale this would show as 20000 - 16384 = 3616, so a knob that followed it
    // would be noticed.
    fromUnit(sound, Sound_RepitchTune, 20000);
    EXPECT_DOUBLE_EQ(panel->tuneKnob.getValue(), before);
    EXPECT_FALSE(sentAnything());
}

TEST_F(SampleMachinePanelsTest, TheChooserWritesOnlyAnotherSlotAndThePreviewFollowsTheSlot)
{
    giveSlot5AnOverview();
    auto panel = make<SamplePanel>();
    EXPECT_FALSE(panel->graph.overview) << "slot 0 plays nothing";
    fromUnit(sound, Sound_SampleSlot, 5 * 256);
    // The chooser's ids are the slot plus one, so slot 5 is id 6, and id 8 further down writes 7 x
    // 256.
    EXPECT_EQ(panel->chooser.combo.getSelectedId(), 6);
    ASSERT_TRUE(panel->graph.overview);
    EXPECT_EQ(panel->graph.overview->size(), 360u);
    sentAnything();

    panel->chooser.combo.setSelectedId(6, juce::sendNotificationSync);
    EXPECT_FALSE(sentAnything()) << "the current slot";
    panel->chooser.combo.setSelectedId(8, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_SampleSlot), 7 * 256);
    tick();
    EXPECT_DOUBLE_EQ(panel->sampleSlotKnob.getValue(), 7.0);
    EXPECT_FALSE(panel->graph.overview) << "slot 7 holds nothing";

    // Turning the knob moves the chooser and the preview at once.
    turn(panel->sampleSlotKnob, 5);
    EXPECT_EQ(panel->chooser.combo.getSelectedId(), 6);
    EXPECT_TRUE(panel->graph.overview);
}

TEST_F(SampleMachinePanelsTest, AnOverviewArrivingLaterFillsThePreview)
{
    auto panel = make<SamplePanel>();
    fromUnit(sound, Sound_SampleSlot, 5 * 256);
    EXPECT_FALSE(panel->graph.overview);
    giveSlot5AnOverview();
    // Here the panel exists before the overview does, and no parameter changes afterwards. The
    // arrival itself has to refresh the preview, by way of a message that must be pumped.
    ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil([&] { return panel->graph.overview.has_value(); }));
}

TEST_F(SampleMachinePanelsTest, StartLengthAndLoopMoveTheMarkersAndTheirDragsWrite)
{
    auto panel = make<SamplePanel>();
    fromUnit(sound, Sound_SampleStart, 2560);
    fromUnit(sound, Sound_SampleLength, 15360);
    fromUnit(sound, Sound_SampleLoopPos, 7680);
    // A marker unit is 256 parameter steps: 2560 / 256 = 10.
    EXPECT_FLOAT_EQ(panel->overlay.getStart(), 10.0f);
    EXPECT_FLOAT_EQ(panel->overlay.getLength(), 60.0f);
    // The loop marker is 7680 / 256 = 30, without the one the knob's text takes off.
    EXPECT_FLOAT_EQ(panel->overlay.getLoop(), 30.0f);
    // The half step is dropped before the division: 2560 / 256 = 10.
    turn(panel->loopKnob, 2560.5);
    EXPECT_FLOAT_EQ(panel->overlay.getLoop(), 10.0f);

    // The setter only stores the position; the callback, called by hand here as a drag would, does
    // the writing: 20.5 x 256 = 5248.
    panel->overlay.setStart(20.5f);
    panel->overlay.onStartChanged();
    EXPECT_EQ(value(sound, Sound_SampleStart), 5248);
    panel->overlay.setLength(30.0f);
    panel->overlay.onLengthChanged();
    EXPECT_EQ(value(sound, Sound_SampleLength), 7680);
    panel->overlay.setLoop(1.0f);
    panel->overlay.onLoopChanged();
    EXPECT_EQ(value(sound, Sound_SampleLoopPos), 256);

    // The warp and the slice machine leave the markers to nobody.
    auto warp = make<WarpPanel>();
    EXPECT_FALSE(warp->overlay.onStartChanged);
    EXPECT_FALSE(warp->overlay.onLoopChanged);
    auto repitch = make<RepitchPanel>();
    EXPECT_TRUE(repitch->overlay.onLengthChanged);
    EXPECT_FALSE(repitch->overlay.onLoopChanged);
}

TEST_F(SampleMachinePanelsTest, TheSliceControlsDriveTheGrid)
{
    auto panel = make<SlicePanel>();
    // The knob's index is turned into a number of slices for the grid: index 3 gives 32, and index
    // 0 below gives 4.
    fromUnit(sound, Sound_SliceGrid, 3 * 256);
    EXPECT_EQ(panel->grid.sliceCount, 32);
    fromUnit(sound, Sound_SliceSelect, 0);
    // 0 is the "Note" entry, for which no slice is highlighted.
    EXPECT_EQ(panel->grid.selectedSlice, 0);
    turn(panel->sliceKnob, 9);
    EXPECT_EQ(panel->grid.selectedSlice, 9);
    fromUnit(sound, Sound_SliceAmount, 3 * 256);
    EXPECT_EQ(panel->grid.sliceLength, 4);
    turn(panel->lengthKnob, 2);
    EXPECT_EQ(panel->grid.sliceLength, 2);
    turn(panel->gridKnob, 0);
    EXPECT_EQ(panel->grid.sliceCount, 4);
    // The grid lies over the markers and takes the mouse there.
    EXPECT_EQ(panel->getComponentAt(panel->overlay.getBounds().getCentre()), &panel->grid);
}

TEST_F(SampleMachinePanelsTest, DoubleClickValuesShowTheDeclaredDefaults)
{
    auto sample = make<SamplePanel>();
    using editor_components::testing::expectDoubleClickDefaults;
    // Each function turns a declared default into the knob's scale: the tune takes off its centre,
    // and values kept times 256 are shifted down by 8.
    expectDoubleClickDefaults(sound, {{&sample->tuneKnob, &Sound_SampleTune, [](int v) { return v - 16384.0; }},
                                      {&sample->bitReductionKnob, &Sound_SampleBitReduction, [](int v) { return v >> 8; }},
                                      {&sample->sampleSlotKnob, &Sound_SampleSlot, [](int v) { return v >> 8; }},
                                      {&sample->startKnob, &Sound_SampleStart, [](int v) { return v; }},
                                      {&sample->lengthKnob, &Sound_SampleLength, [](int v) { return v; }},
                                      {&sample->levelKnob, &Sound_SampleLevel, [](int v) { return v; }}});
    EXPECT_FALSE(sample->loopKnob.isDoubleClickReturnEnabled()) << "the loop knob has none";
    auto slice = make<SlicePanel>();
    EXPECT_DOUBLE_EQ(slice->lengthKnob.getDoubleClickReturnValue(), 1.0) << "the default 0 shows as one slice";
    EXPECT_DOUBLE_EQ(slice->gridKnob.getDoubleClickReturnValue(), 0.0);
}

TEST_F(SampleMachinePanelsTest, TheTimerShowsThePlayPositionTheLiveRangesAndFades)
{
    auto panel = make<SamplePanel>();
    auto& states = rig.processor->getRealtimeStates();
    // Positions run to 32767, which is the end of the sample, so 16384 lies just past the middle.
    states.samplePositions[kTrack].store(16384);
    modulate(kTrack, 17, -0.25f, 0.5f);
    // Both ends lie above zero, and the knob shows 0 to 0.3: the range is stretched to include the
    // unmodulated value, whichever end comes first.
    modulate(kTrack, 23, 0.3f, 0.1f);
    fromUnit(sound, Sound_SampleLevel, 100);
    EXPECT_FLOAT_EQ(panel->levelKnob.changeHighlight, 1.0f);
    panel->setVisible(false); // a hidden panel keeps following
    panel->timerCallback();
    EXPECT_FLOAT_EQ(panel->overlay.getPlayPosition(), 16384.0f / 32767.0f);
    EXPECT_FLOAT_EQ(panel->tuneKnob.modulationValues[0], -0.25f);
    EXPECT_FLOAT_EQ(panel->tuneKnob.modulationValues[1], 0.5f);
    EXPECT_FLOAT_EQ(panel->loopKnob.modulationValues[0], 0.0f);
    EXPECT_FLOAT_EQ(panel->loopKnob.modulationValues[1], 0.3f);
    EXPECT_TRUE(rig.processor->getModulationStates(kTrack).isShown(17));
    EXPECT_FALSE(rig.processor->getModulationStates(kTrack).isShown(19)) << "an idle entry";
    // Each callback takes off 1/30, so this one and the 29 below bring the highlight from 1 to 0,
    // within rounding.
    EXPECT_FLOAT_EQ(panel->levelKnob.changeHighlight, 1.0f - 1.0f / 30.0f);
    for (int i = 0; i < 29; ++i)
        panel->timerCallback();
    EXPECT_NEAR(panel->levelKnob.changeHighlight, 0.0f, 1e-5f);

    // Another track's entries are not this panel's.
    auto other = std::make_unique<SamplePanel>(*rig.processor, kit.getSound(5), 5);
    other->timerCallback();
    EXPECT_FLOAT_EQ(other->tuneKnob.modulationValues[1], 0.0f);
    EXPECT_FLOAT_EQ(other->overlay.getPlayPosition(), 0.0f);
}

TEST_F(SampleMachinePanelsTest, ARightClickOnAControlOpensItsParametersMenu)
{
    auto panel = make<SlicePanel>();
    // Moves the grid off its default, so that the reset below has something to change.
    fromUnit(sound, Sound_SliceGrid, 4 * 256);
    clickOn(*panel, panel->gridKnob, juce::ModifierKeys::leftButtonModifier);
    clickOn(*panel, panel->chooser, juce::ModifierKeys::rightButtonModifier);
    clickOn(*panel, panel->grid, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(runner.shown, 0) << "a left click, the chooser and the preview open nothing";
    clickOn(*panel, panel->gridKnob, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(runner.shown, 1);
    EXPECT_EQ(panel->getPopupMenu().getParameterName(), Sound_SliceGrid);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(value(sound, Sound_SliceGrid), 0) << "the declared default";

    auto warp = make<WarpPanel>();
    for (auto* control : std::initializer_list<juce::Component*>{&warp->segmentSizeSelector, &warp->segmentModeBox})
    {
        const int shown = runner.shown;
        clickOn(*warp, *control, juce::ModifierKeys::rightButtonModifier);
        ASSERT_EQ(runner.shown, shown + 1);
        // 0 is JUCE's result for a menu closed without a choice; it ends this menu before the next
        // one opens.
        runner.answer(0);
    }
    EXPECT_EQ(warp->getPopupMenu().getParameterName(), Sound_WarpAlgorithm);
}

TEST_F(SampleMachinePanelsTest, TheHostShowsThePanelOfTheSoundsMachine)
{
    foundation::testing::LogCapture log;
    MachinePanel host(*rig.processor, sound, kTrack);
    host.setSize(916, 216);
    ASSERT_EQ(host.getMachineTypes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(host.getCurrentMachine(), 0);
    EXPECT_NE(dynamic_cast<SamplePanel*>(host.getPanel(0)), nullptr);
    EXPECT_NE(dynamic_cast<WarpPanel*>(host.getPanel(1)), nullptr);
    EXPECT_NE(dynamic_cast<RepitchPanel*>(host.getPanel(2)), nullptr);
    EXPECT_NE(dynamic_cast<SlicePanel*>(host.getPanel(3)), nullptr);

    sound.setValueFromMachine(Sound_MachineType, kMachineSlice, false);
    // Tells the host directly that the type changed, so the panel switches without a tick.
    host.setWatchedParameter("Sound_MachineType");
    EXPECT_EQ(host.getCurrentMachine(), 3) << "at once";
    EXPECT_TRUE(host.getPanel(3)->isVisible());
    EXPECT_FALSE(host.getPanel(0)->isVisible());

    // A type without a panel keeps the shown one; a known one shows at once.
    fromUnit(sound, Sound_MachineType, 9);
    EXPECT_EQ(host.getCurrentMachine(), 3);
    fromUnit(sound, Sound_MachineType, kMachineWarp);
    EXPECT_EQ(host.getCurrentMachine(), 1);
    EXPECT_TRUE(host.getPanel(1)->isVisible());

    host.createPanel(9);
    EXPECT_TRUE(log.has("error No such panel: 9"));
    // The refused type was logged and added no panel.
    EXPECT_EQ(host.getPanels().size(), 4u);
}

TEST_F(SampleMachinePanelsTest, TheLayoutFollowsItsFormulas)
{
    auto sample = make<SamplePanel>();
    using editor_components::testing::expectBounds;
    // 900 wide: the preview column 360 at x 540, four columns of 135.
    expectBounds({{&sample->chooser, {550, 8, 340, 21}},
                  {&sample->graph, {540, 33, 360, 167}},
                  {&sample->overlay, {540, 33, 360, 167}},
                  {&sample->getCaption(Cell::tuneCell), {0, 0, 135, 20}},
                  {&sample->tuneKnob, {0, 20, 135, 58}},
                  {&sample->playModeBox, {137, 29, 131, 21}},
                  {&sample->bitReductionKnob, {270, 20, 135, 56}},
                  {&sample->sampleSlotKnob, {405, 20, 135, 56}},
                  {&sample->getCaption(Cell::firstOwnCell), {0, 106, 135, 20}},
                  {&sample->startKnob, {0, 126, 135, 58}},
                  {&sample->getCaption(Cell::secondOwnCell), {135, 106, 135, 21}},
                  {&sample->lengthKnob, {135, 127, 135, 61}},
                  {&sample->loopKnob, {270, 127, 135, 59}},
                  {&sample->levelKnob, {405, 127, 135, 57}}});
    auto warp = make<WarpPanel>();
    expectBounds({{&warp->segmentModeBox, {2, 134, 131, 21}},
                  {&warp->segmentSizeSelector, {180, 127, 44, 61}},
                  {&warp->getCaption(Cell::thirdOwnCell), {270, 106, 135, 20}},
                  {&warp->barsBox, {272, 129, 131, 21}}});
    auto slice = make<SlicePanel>();
    expectBounds({{&slice->sliceKnob, {0, 126, 135, 58}},
                  {&slice->lengthKnob, {135, 127, 135, 61}},
                  {&slice->gridKnob, {270, 127, 135, 59}},
                  {&slice->grid, {540, 33, 360, 167}}});
    // A short panel clamps each height to what its row leaves.
    sample->setSize(900, 150);
    // The row begins at y 127, which leaves 150 - 127 = 23 of the knob's usual 61.
    EXPECT_EQ(sample->lengthKnob.getBounds(), juce::Rectangle<int>(135, 127, 135, 23));
    using editor_components::testing::expectNoNegativeSizes;
    // Sizes down to nothing make the subtractions in the layout run short, where a width or height
    // could turn negative.
    for (SampleMachinePanel* panel :
         std::initializer_list<SampleMachinePanel*>{sample.get(), warp.get(), slice.get()})
        expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {300, 30}, {900, 200}});
}

TEST_F(SampleMachinePanelsTest, PicturesOfTheFourPanels)
{
    giveSlot5AnOverview();
    // Each machine keeps its sample slot in a parameter of its own, so all four must be set for
    // every picture to have a waveform.
    for (const auto& id : {Sound_SampleSlot, Sound_SliceSampleSlot, Sound_WarpSampleSlot, Sound_RepitchSampleSlot})
        sound.setValueFromMachine(id, 5 * 256, false);
    sound.setValueFromMachine(Sound_SampleStart, 2560, false);
    sound.setValueFromMachine(Sound_SampleLength, 20480, false);
    sound.setValueFromMachine(Sound_SampleLoopPos, 7680, false);
    sound.setValueFromMachine(Sound_SliceGrid, 2 * 256, false);
    sound.setValueFromMachine(Sound_SliceSelect, 3 * 256, false);
    sound.setValueFromMachine(Sound_SliceAmount, 2 * 256, false);
    rig.processor->getRealtimeStates().samplePositions[kTrack].store(9000);
    MachinePanel host(*rig.processor, sound, kTrack);
    host.setHue(10);
    host.setSize(916, 216);
    tick();
    for (int type = 0; type < kMachineTypeCount; ++type)
    {
        host.switchToMachineType(type);
        // Casting to a reference throws if the panel is of another kind, rather than giving a null
        // pointer to call through.
        auto& panel = dynamic_cast<SampleMachinePanel&>(*host.getPanel(type));
        // Called by hand so that the play position is in the picture without waiting for the
        // timer.
        panel.timerCallback();
        EXPECT_EQ(panel.hue, 10);
        const juce::String name = juce::String("sample-machine-") + juce::String(type) + ".png";
        testsupport::writeAndCheckPicture(host, testing::pictureFolder(), name);
    }
}
} // namespace
} // namespace linqora::quillon
