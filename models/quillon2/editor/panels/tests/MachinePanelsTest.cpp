// The Quillon II's SAMPLE section on its own processor: which machine panel
// shows and which controls each machine gets, the slot both ways through the
// chooser and its slider, the list showing the slot's bank, the overview of
// mono and stereo samples, the overlays of the slice machines and the slice
// total from the sample's length, the play position on the panel's timer,
// the layout as a table, and a picture of each machine's panel.

#include "models/quillon2/editor/panels/MachinePanels.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/ReadRecords.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/tests/FamilyLookAndFeelTest.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using quillon2::testing::Quillon2Rig;
using R = juce::Rectangle<int>;
using Panel = MachinePanel<Ferrowane::Settings, Ferrowane::Sound>;
using SamplePanel = Panel::SamplePanel;

// The zero-based track whose sound the panels under test are built on. The realtime value of the
// same index drives their play position, so a test that stores to another index should see no
// change here.
constexpr int kTrack = 2;
// The base for made-up sample hashes. Tests that need more samples count up from it, and it must
// not be 0, because a slot listed with hash 0 is an empty one.
constexpr int kHash = 0x5A11;

// Runs one machine panel against a real processor. A test builds the panel with makePanel, feeds
// values through fromUnit and sample data through listSamples and storeOverview, then reads the
// controls, or reads with stored what the controls wrote. The panel is given references into the
// rig and a factory that captures this fixture, so it has to be gone before the fixture is; as a
// local of the test body it is.
struct MachinePanelsTest : widgets::testing::FamilyLookAndFeelTest
{
    Ferrowane::Sound& sound() { return rig.sound(kTrack); }
    Ferrowane::Settings& settings() { return rig.processor->getSettings(); }

    // Builds the panel at the size the expected bounds in the tests rest on. The factory sends
    // each request for a parameter handle to the rig, whose tick then brings the values to the
    // controls.
    std::unique_ptr<Panel> makePanel()
    {
        auto panel = std::make_unique<Panel>(
            *rig.processor,
            [this](editor_core::MachineDataObject& data, const juce::Identifier& id) { return rig.make(data, id); },
            settings(), sound(), rig.processor->getRealtimeStates());
        // The first test looks for this 10 on the sub-panels, which are not given a hue of their
        // own here.
        panel->setHue(10);
        panel->setSize(700, 200);
        return panel;
    }

    // A value from the unit, shown after the next data-update tick.
    void fromUnit(const juce::Identifier& id, int value)
    {
        sound().setValueFromMachine(id, value, false);
        // The tick comes after the value, since it is what delivers the change. Expectations that
        // follow a fromUnit call can therefore read the controls without pumping messages, unless
        // a list refresh or a cache is involved.
        rig.tick();
    }

    // Reads the data object and not the control, so it shows whether a control's write arrived. A
    // failed lookup fails the test under the identifier's name but lets the body run on; the -1 it
    // starts from is no value the tests expect.
    int stored(const juce::Identifier& id)
    {
        int value = -1;
        EXPECT_TRUE(sound().getValue(id, value)) << id.toString();
        return value;
    }

    // The size goes into the slot's record as it is. It is not what the slice total is worked out
    // from; that comes from the sample's information.
    struct Listed
    {
        int slot, hash;
        uint32_t size;
    };
    // The unit lists the project's slots: these hold samples, the rest none.
    void listSamples(const std::vector<Listed>& listed)
    {
        // A whole record is sent on each call, so slots that are not named go out empty, including
        // those of an earlier call. A test that needs several samples has to name them all in one
        // call.
        auto record = std::make_unique<Ferrowane::settings_t>();
        *record = {};
        for (const auto& entry : listed)
        {
            // The hash ties a slot to the rest of its data: the overview, the name and the sample
            // information are stored under the same hash, not under the slot number. The slot is
            // used as an index unchecked, so it must lie inside the record's slot array.
            record->sampleSlots[entry.slot].words[1] = static_cast<uint32_t>(entry.hash);
            record->sampleSlots[entry.slot].words[2] = entry.size;
        }
        settings().updateFromDevice(*record);
    }

    // An overview of one or two channels: a ramp, the second one inverted.
    void storeOverview(int hash, bool stereo)
    {
        // The cache is given bare pointers without a length, so these arrays must keep the length
        // it reads. The tests read 360 entries back from each graph.
        std::array<int8_t, 360> upper{}, lower{}, upper2{}, lower2{};
        for (size_t i = 0; i < upper.size(); ++i)
        {
            // A sawtooth from 20 to 109 that starts again after 90 entries: i = 95 gives 20 + 5 =
            // 25. Both the value and its negation stay inside the range of int8_t.
            upper[i] = static_cast<int8_t>(20 + i % 90);
            lower[i] = static_cast<int8_t>(-upper[i]);
            upper2[i] = static_cast<int8_t>(110 - i % 90);
            // Half as deep as the upper edge: -55 under 110 at i = 0, and -10 under 21 at i = 89,
            // where the integer division drops the half. The uneven shape makes the second channel
            // easy to tell from the first.
            lower2[i] = static_cast<int8_t>(-upper2[i] / 2);
        }
        // All four arrays are handed over for a mono sample too; the stereo flag decides whether
        // the second pair gets a graph. The hash stands in the second word of the key, the same
        // place as in the slot's record.
        settings().getWaveformCache().addWaveform({0, static_cast<uint32_t>(hash), 0, 0}, stereo, upper.data(),
                                                  lower.data(), upper2.data(), lower2.data());
    }

    // Returns the types in the order of the panel's list. isVisible reads a component's own flag,
    // so this works without a window. Returning a list lets a test catch no panel showing as well
    // as two showing at once.
    static std::vector<int> visibleTypes(const Panel& panel)
    {
        std::vector<int> shown;
        for (const auto& [type, sub] : panel.getPanels())
            if (sub->isVisible())
                shown.push_back(type);
        return shown;
    }

    Quillon2Rig rig;
};

// No machine type is reported or watched in this test, so type 0 is what the panel shows as built.
TEST_F(MachinePanelsTest, TheSampleMachineShowsFirstAndTheMidiMachineIsListedLast)
{
    auto panel = makePanel();
    // Type 5 stands behind type 6, so the order is the list's own and must not be rebuilt by
    // sorting the type numbers.
    EXPECT_EQ(panel->getMachineTypes(), (std::vector<int>{0, 1, 2, 3, 4, 6, 5}));
    EXPECT_EQ(panel->getCurrentMachine(), 0);
    EXPECT_EQ(visibleTypes(*panel), std::vector<int>{0});
    EXPECT_NE(dynamic_cast<editor_components::MidiMachinePanel*>(panel->getPanel(5)), nullptr);
    // Type 5 is left out because its panel is a MidiMachinePanel and not one of the sample panels.
    for (int type : {0, 1, 2, 3, 4, 6})
        EXPECT_NE(panel->getSamplePanel(type), nullptr) << type;
    // Every sub-panel fills the host inside its margin and has the section's hue.
    for (const auto& [type, sub] : panel->getPanels())
    {
        // The margin is 8 on each side of the 700 x 200 host, which leaves 700 - 16 = 684 by 200 -
        // 16 = 184. Hidden sub-panels are checked as well, so a switch of machine needs no new
        // layout.
        EXPECT_EQ(sub->getBounds(), R(8, 8, 684, 184)) << type;
        // The list holds the sub-panels by a common type, so the hue is reached by a cast. A
        // sub-panel without one is passed over and does not fail the test.
        if (auto* hued = dynamic_cast<widgets::HasHue*>(sub.get()); hued != nullptr)
        {
            EXPECT_EQ(hued->hue, 10) << type;
        }
    }
}

TEST_F(MachinePanelsTest, TheWatchedMachineTypeSwitchesThePanelAndAnUnknownOneKeepsIt)
{
    // Reported before the panel exists, so the check after setWatchedParameter shows that binding
    // takes over the present value at once, without a further tick.
    fromUnit(Sound_MachineType, 4);
    auto panel = makePanel();
    panel->setWatchedParameter(Sound_MachineType.toString());
    EXPECT_EQ(visibleTypes(*panel), std::vector<int>{4});

    struct Step
    {
        int value, shown;
    };
    // 9 is not a known type and has to leave the 6 before it showing. The 0 at the end shows that
    // an ignored value does not hold up the next valid one.
    for (const auto& step : {Step{5, 5}, Step{6, 6}, Step{9, 6}, Step{0, 0}})
    {
        SCOPED_TRACE(step.value);
        fromUnit(Sound_MachineType, step.value);
        EXPECT_EQ(panel->getCurrentMachine(), step.shown);
        EXPECT_EQ(visibleTypes(*panel), std::vector<int>{step.shown});
    }
    // An unknown type builds nothing.
    panel->addPanelToList(9);
    EXPECT_EQ(panel->getPanel(9), nullptr);
    EXPECT_EQ(panel->getMachineTypes(), (std::vector<int>{0, 1, 2, 3, 4, 6, 5}));
    // Built once: the type's panel object stays the same.
    auto* first = panel->getPanel(1);
    fromUnit(Sound_MachineType, 1);
    // Switching machines changes which panel shows, not the panel objects. The other tests depend
    // on this when they keep a sub-panel's pointer across value changes.
    EXPECT_EQ(panel->getPanel(1), first);
}

// A sample panel has the controls of all the sample machines as members and hides those its own
// machine lacks, so the differences between machines are read from visibility.
TEST_F(MachinePanelsTest, EachMachineShowsTheControlsItHasParametersFor)
{
    auto panel = makePanel();
    struct Case
    {
        int type;
        bool tune;
        std::vector<juce::String> cellLabels; // the first three cells'
        bool grid, slices;
    };
    // Type 5 has no row, as it has no sample panel. Type 3 is the one without tuning, 4 the one
    // with the grid overlay, and 6 the one with the slice overlay and two cells instead of three.
    const Case cases[] = {
        {0, true, {"Start", "Length", "Loop"}, false, false},
        {1, true, {"Segment Size", "Segment Mode", "Bars"}, false, false},
        {2, true, {"Start", "Length", "Bars"}, false, false},
        {3, false, {"Start", "Length", "Bars"}, false, false},
        {4, true, {"Slice", "Length", "Grid"}, true, false},
        {6, true, {"Slice", "Length"}, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        auto* sub = panel->getSamplePanel(c.type);
        // Has to stop the test, as the pointer is dereferenced from the next line on.
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->tuneLabel.isVisible(), c.tune);
        EXPECT_EQ(sub->tuneKnob.isVisible(), c.tune);
        EXPECT_TRUE(sub->levelKnob.isVisible());
        EXPECT_TRUE(sub->playModeBox.isVisible());
        EXPECT_TRUE(sub->slotSlider.isVisible());
        EXPECT_TRUE(sub->sampleSelector.isVisible());
        EXPECT_EQ(sub->gridOverlay.isVisible(), c.grid);
        EXPECT_EQ(sub->sliceOverlay.isVisible(), c.slices);
        EXPECT_TRUE(sub->startLoopOverlay.isVisible());
        EXPECT_TRUE(sub->firstGraph.isVisible());
        // With no sample loaded the second graph stays hidden for each machine; a stereo sample
        // brings it up, not the machine type.
        EXPECT_FALSE(sub->secondGraph.isVisible());

        std::vector<juce::String> shownCells;
        // The order of this list matters, because the result is compared entry by entry with the
        // expected cells. Candidates for the first cell come first, then those for the second and
        // the third: for type 1 the list leaves Segment Size, Segment Mode and Bars.
        for (auto* label : {&sub->startLabel, &sub->segmentSizeLabel, &sub->sliceLabel, &sub->lengthLabel,
                            &sub->segmentModeLabel, &sub->loopLabel, &sub->barsLabel, &sub->gridLabel})
            if (label->isVisible())
                shownCells.push_back(label->getText());
        EXPECT_EQ(shownCells, c.cellLabels);
        EXPECT_EQ(sub->firstGraph.getTooltip(), "Sample waveform preview. Highlights the section that will be played.");
        EXPECT_EQ(sub->slotSlider.style.boxSize, 2);
    }
    // The warp machine's cells are its two combo boxes; the slice-length
    // slider is its own control beside the length one.
    auto* warp = panel->getSamplePanel(1);
    EXPECT_TRUE(warp->segmentSizeBox.isVisible());
    EXPECT_TRUE(warp->segmentModeBox.isVisible());
    EXPECT_TRUE(warp->barsSlider.isVisible());
    auto* slice = panel->getSamplePanel(4);
    EXPECT_TRUE(slice->sliceLengthSlider.isVisible());
    EXPECT_FALSE(slice->lengthSlider.isVisible());
}

TEST_F(MachinePanelsTest, ParametersReachTheControlsAndTheControlsWriteBack)
{
    auto panel = makePanel();
    auto* warp = panel->getSamplePanel(1);
    // Knobs and sliders carry the parameter's raw value, so the level knob shows 25600 here and
    // not 100.
    fromUnit(Sound_WarpLevel, 100 * 256);
    fromUnit(Sound_WarpBars, 2 * 256);
    fromUnit(Sound_WarpSegSize, 512);
    EXPECT_EQ(warp->levelKnob.getValue(), 100 * 256);
    EXPECT_EQ(warp->barsSlider.getValue(), 2 * 256);
    // The bars value is a step and not a count: step 2 stands for 4 bars on the overlay.
    EXPECT_EQ(warp->startLoopOverlay.getBarCount(), std::optional<int>(4));
    // JUCE combo boxes use id 0 for no selection, so an id above 0 means that the reported value
    // matched one of the items.
    EXPECT_GT(warp->segmentSizeBox.getSelectedId(), 0);
    const int sizeShown = warp->segmentSizeBox.getSelectedId();

    // A synchronous notification runs the listeners inside the call, so the write is already in
    // the data object when the next line reads it.
    warp->barsSlider.setValue(256, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_WarpBars), 256);
    warp->levelKnob.setValue(40 * 256, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_WarpLevel), 40 * 256);
    // The id has to differ from the one shown, as a combo box set to the id it already has sends
    // no notification and nothing would be written.
    const int otherId = sizeShown == 1 ? 2 : 1;
    warp->segmentSizeBox.setSelectedId(otherId, juce::sendNotificationSync);
    EXPECT_NE(stored(Sound_WarpSegSize), 512);

    auto* sample = panel->getSamplePanel(0);
    fromUnit(Sound_SamplePitch, 20000);
    EXPECT_EQ(sample->tuneKnob.getValue(), 20000);
    fromUnit(Sound_SampleStart, 15360);
    EXPECT_EQ(sample->startSlider.getValue(), 15360);
    // The overlay works in whole steps while the slider keeps the raw value: 15360 / 256 = 60.
    EXPECT_FLOAT_EQ(sample->startLoopOverlay.getStart(), 60.0f);
    sample->startSlider.setValue(7680, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_SampleStart), 7680);
}

TEST_F(MachinePanelsTest, ASlotValueSelectsItsBankItemAndRow)
{
    auto panel = makePanel();
    auto* sub = panel->getSamplePanel(0);
    auto& chooser = sub->sampleSelector;
    fromUnit(Sound_SampleSlot, 300);
    // Slot 300 is 2 * 128 + 44, so it belongs to bank 2, row 44. The combo box shows id 45, one
    // above the row, because id 0 means no selection; the slider shows the row itself, and
    // selectedSlot puts bank and row together again.
    EXPECT_EQ(chooser.bankSelector.getSelectedIndex(), 2);
    EXPECT_EQ(chooser.bankSelector.buttons[2]->getButtonText(), "C");
    EXPECT_TRUE(chooser.bankSelector.buttons[2]->getToggleState());
    EXPECT_FALSE(chooser.bankSelector.buttons[0]->getToggleState());
    EXPECT_EQ(chooser.sampleComboBox.combo.getSelectedId(), 45);
    EXPECT_EQ(sub->slotSlider.getValue(), 44.0);
    EXPECT_EQ(sub->selectedSlot(), 300);
    // Shown without anything going back.
    EXPECT_EQ(stored(Sound_SampleSlot), 300);

    // A value beyond the eight banks keeps the bank buttons as they were.
    fromUnit(Sound_SampleSlot, 1023);
    // 1023 is 7 * 128 + 127, the last row of the bank with index 7, so the bank and the row both
    // stand at their upper ends.
    EXPECT_EQ(chooser.bankSelector.getSelectedIndex(), 7);
    EXPECT_EQ(chooser.sampleComboBox.combo.getSelectedId(), 128);
}

TEST_F(MachinePanelsTest, TheListShowsTheSlotsOfTheBankTheSlotIsIn)
{
    auto panel = makePanel();
    auto* sub = panel->getSamplePanel(0);
    auto& list = sub->sampleSelector.sampleComboBox;
    // Every other slot is listed empty.
    listSamples({{1, 0x101, 2000}, {127, 0x17F, 2000}, {128, 0x180, 2000}, {340, 0x254, 2000}, {1023, 0x3FF, 2000}});
    // Names are stored by hash, so the list has to go from the slot to its hash and from there to
    // the name. Slot 340 holds 0x254 and therefore reads CHORD C in row 340 - 256 = 84 of bank 2.
    for (const auto& [hash, name] : {std::pair{0x101, "ONE A"}, std::pair{0x17F, "LAST A"}, std::pair{0x180, "FIRST B"},
                                     std::pair{0x254, "CHORD C"}, std::pair{0x3FF, "LAST H"}})
        settings().getSampleInfoCache().storeName(hash, name);
    // The list's refreshes, without waiting out their interval.
    const auto settle = [&list] {
        // Runs a pending update at once, then the work of the interval, then any update that this
        // work queued. Without the second flush the checks could read the list before its last
        // refresh.
        list.handleUpdateNowIfNeeded();
        list.timerCallback();
        list.handleUpdateNowIfNeeded();
    };

    struct Case
    {
        int slot, bank, id;
        const char* shown;
        // Another row of the same page and its text.
        int otherId;
        const char* other;
    };
    // Each slot is bank * 128 + id - 1, for example 2 * 128 + 45 - 1 = 300. The number in the text
    // is the row within the bank, so it starts again at 000 in each bank. Slots 127 and 128 lie on
    // either side of a page border, where an error of one would show.
    const Case cases[] = {
        {0, 0, 1, "000: OFF", 2, "001: ONE A"},           // the first page
        {127, 0, 128, "127: LAST A", 1, "000: OFF"},      // its last row
        {128, 1, 1, "000: FIRST B", 2, "001: ---"},       // the next bank's first row is no "OFF"
        {300, 2, 45, "044: ---", 85, "084: CHORD C"},     // an empty slot
        {1023, 7, 128, "127: LAST H", 1, "000: ---"},     // the last page
        {1, 0, 2, "001: ONE A", 128, "127: LAST A"},      // back to the first
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.slot);
        fromUnit(Sound_SampleSlot, c.slot);
        settle();
        EXPECT_EQ(sub->sampleSelector.bankSelector.getSelectedIndex(), c.bank);
        // Stops the case when the page is incomplete, since the item texts below are read by index
        // up to the last row.
        ASSERT_EQ(list.combo.getNumItems(), kSlotsPerBank);
        EXPECT_EQ(list.combo.getSelectedId(), c.id);
        EXPECT_EQ(list.combo.getText(), c.shown);
        // Ids count from 1 and indexes from 0, so the row with id 85 is read at index 84.
        EXPECT_EQ(list.combo.getItemText(c.otherId - 1), c.other);
        EXPECT_EQ(sub->selectedSlot(), c.slot);
    }

    // A bank picked on the buttons: the slot written goes round and the list
    // turns to that bank's page.
    sub->sampleSelector.bankSelector.buttons[2]->triggerClick();
    // The last case left slot 1, so the click keeps row 1 and moves to bank 2: slot 257.
    // triggerClick goes through the message queue, which is why the write is waited for.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(Sound_SampleSlot) == 2 * 128 + 1; }));
    rig.tick();
    settle();
    EXPECT_EQ(list.combo.getItemText(84), "084: CHORD C");
    EXPECT_EQ(list.combo.getText(), "001: ---");
}

TEST_F(MachinePanelsTest, TheSliceTotalIsTheSamplesLengthInFrames)
{
    auto panel = makePanel();
    auto* manual = panel->getSamplePanel(6);
    struct Case
    {
        const char* name;
        int slot, hash;
        uint32_t slotSize;                // the slot's second word
        std::optional<uint32_t> bytes;    // the sample's data as its information gives it, none before it came
        bool stereo;
        int total;
    };
    // A frame takes two bytes per channel: 96000 / 2 = 48000 in mono, 400000 / 4 = 100000 and 12 /
    // 4 = 3 in stereo. The slot's own 5000 counts for nothing beside the 1000000 bytes of the
    // information. Before the information is in, the total is 0 even though the slot gives a size.
    const Case cases[] = {
        {"mono", 7, 0x7001, 96000, 96000, false, 48000},
        {"stereo", 8, 0x7002, 400000, 400000, true, 100000},
        {"short stereo", 9, 0x7003, 12, 12, true, 3},
        {"slot size not the data's", 10, 0x7004, 5000, 1000000, false, 500000},
        {"information not in yet", 11, 0x7005, 96000, std::nullopt, false, 0},
        {"empty slot", 12, 0, 0, std::nullopt, false, 0},
    };
    // Collected first and listed in one call, because listing them one at a time would empty the
    // slots named before.
    std::vector<Listed> slots;
    for (const auto& c : cases)
        slots.push_back({c.slot, c.hash, c.slotSize});
    listSamples(slots);
    for (const auto& c : cases)
    {
        if (! c.bytes)
            continue;
        LqAsyncSampleFsFileInfo info;
        info.words = {0, static_cast<uint32_t>(c.hash), 0, 0};
        info.stereo = c.stereo ? 1 : 0;
        info.size = *c.bytes;
        // Goes in by the device interface so that the step from bytes to frames is part of the
        // test. storeSampleInfo, used by other tests, takes a length that reaches the overlay
        // unchanged.
        rig.processor->getQuillon2Interface().applySampleInfo(info);
    }
    // A loop of its own, run after all the information is in. Moving from a known sample to one
    // without information also shows that the previous total, 500000, is not carried over.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fromUnit(Sound_ManualSliceSlot, c.slot);
        EXPECT_EQ(manual->sliceOverlay.getTotalLength(), c.total);
    }
}

TEST_F(MachinePanelsTest, TheSlotSliderAndTheChooserWriteTheSlot)
{
    auto panel = makePanel();
    auto* sub = panel->getSamplePanel(2);
    auto& chooser = sub->sampleSelector;
    fromUnit(Sound_StretchSlot, 300);

    // The slider keeps the bank and picks the row.
    sub->slotSlider.setValue(10, juce::sendNotificationSync);
    // Slot 300 is row 44 of bank 2. Moving the slider to 10 replaces the row alone, 256 + 10 =
    // 266, and the combo box follows with id 11.
    EXPECT_EQ(stored(Sound_StretchSlot), 2 * 128 + 10);
    EXPECT_EQ(chooser.sampleComboBox.combo.getSelectedId(), 11);

    // A bank button with the list's row.
    chooser.bankSelector.buttons[5]->triggerClick();
    // The row comes from what the list shows, 10, and the bank from the button: 5 * 128 + 10 =
    // 650.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(Sound_StretchSlot) == 5 * 128 + 10; }));
    EXPECT_EQ(sub->slotSlider.getValue(), 10.0);

    // A row from the list.
    chooser.sampleComboBox.combo.setSelectedId(21, juce::sendNotificationSync);
    // Id 21 is row 20, so the slot becomes 660. The write is waited for here as well, although the
    // combo box notifies synchronously.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(Sound_StretchSlot) == 5 * 128 + 20; }));
    EXPECT_EQ(sub->slotSlider.getValue(), 20.0);
    // Only this machine's slot moved.
    int other = -1;
    // Each machine has a slot parameter of its own. A write through the wrong identifier would
    // turn up here as 660.
    sound().getValue(Sound_SampleSlot, other);
    EXPECT_NE(other, 5 * 128 + 20);
}

TEST_F(MachinePanelsTest, MonoAndStereoSamplesFillTheWaveformArea)
{
    auto panel = makePanel();
    auto* sub = panel->getSamplePanel(0);
    // The expected area is worked out from the sub-panel's actual size, so the checks follow the
    // layout function and hold no numbers of their own.
    const auto area = layOutMachinePanel(sub->getWidth(), sub->getHeight(), false).waveform;
    // With no height the bounds comparisons below would hold for empty rectangles and prove
    // nothing.
    ASSERT_GT(area.getHeight(), 0);

    // An empty slot: an empty graph over the whole area.
    fromUnit(Sound_SampleSlot, 5);
    EXPECT_TRUE(sub->firstGraph.getOverview().empty());
    EXPECT_FALSE(sub->secondGraph.isVisible());
    EXPECT_EQ(sub->firstGraph.getBounds(), area);

    listSamples({{5, kHash, 48000}, {6, kHash + 1, 48000}});
    storeOverview(kHash, false);
    // No new slot value is sent: slot 5 is already selected, and the panel has to take the
    // overview up by itself when it comes in.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return sub->firstGraph.getOverview().size() == 360; }));
    EXPECT_FALSE(sub->secondGraph.isVisible());
    EXPECT_EQ(sub->firstGraph.getBounds(), area);

    storeOverview(kHash + 1, true);
    // The condition stays false, so this waits the whole 50 ms and its result is dropped on
    // purpose. It lets the stored overview arrive before slot 6 is selected, so the graphs can be
    // checked right after the tick.
    testsupport::pumpMessagesUntil([] { return false; }, std::chrono::milliseconds(50));
    fromUnit(Sound_SampleSlot, 6);
    ASSERT_TRUE(sub->secondGraph.isVisible());
    EXPECT_EQ(sub->secondGraph.getOverview().size(), 360u);
    EXPECT_NE(sub->secondGraph.getOverview(), sub->firstGraph.getOverview());
    // Rounded up, while the second graph starts at the height halved and rounded down. For a
    // height of 91 both graphs are 46 high and the second starts at 45, so they share one row of
    // pixels and leave no gap.
    const int half = area.getHeight() - area.getHeight() / 2;
    EXPECT_EQ(sub->firstGraph.getBounds(), area.withHeight(half));
    EXPECT_EQ(sub->secondGraph.getBounds(),
              R(area.getX(), area.getY() + area.getHeight() / 2, area.getWidth(), half));
    // The overlays are not split with the graphs; each lies across both channels.
    for (auto* overlay : std::initializer_list<juce::Component*>{&sub->startLoopOverlay, &sub->gridOverlay,
                                                                   &sub->sliceOverlay})
        EXPECT_EQ(overlay->getBounds(), area);

    // Back to the mono sample.
    fromUnit(Sound_SampleSlot, 5);
    EXPECT_FALSE(sub->secondGraph.isVisible());
    EXPECT_EQ(sub->firstGraph.getBounds(), area);
}

TEST_F(MachinePanelsTest, TheSliceMachinesOverlaysFollowTheirParametersAndTheSlices)
{
    auto panel = makePanel();
    auto* grid = panel->getSamplePanel(4);
    fromUnit(Sound_SliceGrid, 2 * 256);
    fromUnit(Sound_SliceSelect, 3 * 256);
    // The grid value is a step and not a count: step 2 gives 16 cells.
    EXPECT_EQ(grid->gridOverlay.getCellCount(), 16);

    auto* manual = panel->getSamplePanel(6);
    listSamples({{7, kHash, 96000}});
    fromUnit(Sound_ManualSliceSlot, 7);
    // The total comes once the sample's information is in.
    EXPECT_EQ(manual->sliceOverlay.getTotalLength(), 0);
    settings().storeSampleInfo(kHash, "LOOP 120", {false, 96000});
    // The slot is not sent again. The panel has to notice by itself that the information for its
    // sample's hash has come in.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return manual->sliceOverlay.getTotalLength() == 96000; }));

    const Ferrowane::slice_t slices[] = {{0, 30000, 0}, {30000, 70000, 0}};
    sound().getSlicesCache().setSlices(slices);
    // A change in the slice list reaches the overlay through the message queue, so it is waited
    // for; the entries are read only once both are there.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return manual->sliceOverlay.getSlices().size() == 2; }));
    EXPECT_EQ(manual->sliceOverlay.getSlices()[1].start, 30000u);
    EXPECT_EQ(manual->sliceOverlay.getSlices()[1].end, 70000u);
    // The grid machine does not follow the slice list.
    EXPECT_TRUE(grid->sliceOverlay.getSlices().empty());

    // An empty slot has no total.
    fromUnit(Sound_ManualSliceSlot, 8);
    // The slot now differs from the listed one, so the total has to fall from 96000 to 0 and not
    // stay at the last sample's length.
    EXPECT_EQ(manual->sliceOverlay.getTotalLength(), 0);
}

TEST_F(MachinePanelsTest, ThePlayPositionIsTheTracksValueAtTheTimer)
{
    auto panel = makePanel();
    auto* sub = panel->getSamplePanel(0);
    EXPECT_TRUE(sub->isTimerRunning());
    // Integer division makes this 33 ms, about thirty readings a second.
    EXPECT_EQ(sub->getTimerInterval(), 1000 / 30);
    auto& states = rig.processor->getRealtimeStates();

    struct Case
    {
        // Stored as unsigned 16 bits but read as signed: -32767 is stored as 32769 and has to come
        // out as -1.0, not as a position above 1.
        uint16_t raw;
        float position;
    };
    for (const auto& c : {Case{16384, 16384.0f / 32767.0f}, Case{32767, 1.0f}, Case{0, 0.0f},
                          Case{static_cast<uint16_t>(-32767), -1.0f}})
    {
        SCOPED_TRACE(c.raw);
        states.trackValues[kTrack].store(c.raw);
        // Another track's value is not this panel's.
        states.trackValues[kTrack + 1].store(1234);
        // Nothing moves before the timer reads it.
        const float before = sub->startLoopOverlay.getPlayPosition();
        // The position still holds the previous case's value at this point. In the second case it
        // is about 0.5, so a tick that took the new value over would show as 1.0.
        rig.tick();
        EXPECT_EQ(sub->startLoopOverlay.getPlayPosition(), before);
        // Called by hand so that the result does not depend on how much time has passed.
        sub->timerCallback();
        EXPECT_FLOAT_EQ(sub->startLoopOverlay.getPlayPosition(), c.position);
    }
}

TEST_F(MachinePanelsTest, TheLayoutAtWorkedSizes)
{
    struct Case
    {
        int w, h;
        R tuneLabel, tuneKnob, levelLabel, levelKnob, right, selector, waveform;
        R firstLabel, firstSlider, playModeCombo;
    };
    // Across, at width 700: the right area starts at 70 + 8 = 78 and is 622 wide, which gives five
    // cells of 622 / 5 = 124. The play mode box is 74 wide and centred in cell 3: 78 + 3 * 124 +
    // 25 = 475. Down the left, each knob ends 8 px or less above the end of its half. At 0 x 0 the
    // box keeps its size, so its position goes negative, 8 - 37 = -29, while no size does.
    const Case cases[] = {
        {700, 200, {0, 12, 70, 20}, {0, 32, 70, 60}, {0, 112, 70, 20}, {0, 132, 70, 60}, {78, 0, 622, 200},
         {94, 6, 590, 24}, {94, 42, 590, 106}, {78, 152, 124, 12}, {78, 170, 124, 30}, {475, 169, 74, 24}},
        // The waveform has no height from 94 down; the row keeps its 52 px.
        {500, 94, {0, 12, 70, 20}, {0, 32, 70, 15}, {0, 59, 70, 20}, {0, 79, 70, 15}, {78, 0, 422, 94},
         {94, 6, 390, 24}, {94, 42, 390, 0}, {78, 46, 84, 12}, {78, 64, 84, 30}, {335, 63, 74, 24}},
        {500, 82, {0, 12, 70, 20}, {0, 32, 70, 9}, {0, 53, 70, 20}, {0, 73, 70, 9}, {78, 0, 422, 82},
         {94, 6, 390, 24}, {94, 42, 390, 0}, {78, 34, 84, 12}, {78, 52, 84, 30}, {335, 51, 74, 24}},
        // Below 82 the row gives way.
        {500, 60, {0, 12, 70, 18}, {0, 30, 70, 0}, {0, 42, 70, 18}, {0, 60, 70, 0}, {78, 0, 422, 60},
         {94, 6, 390, 24}, {94, 42, 390, 0}, {78, 34, 84, 12}, {78, 52, 84, 8}, {335, 40, 74, 24}},
        {0, 0, {0, 12, 0, 0}, {0, 0, 0, 0}, {0, 12, 0, 0}, {0, 0, 0, 0}, {8, 0, 0, 0}, {24, 6, 0, 0},
         {24, 18, 0, 0}, {8, 4, 0, 0}, {8, 4, 0, 0}, {-29, -11, 74, 24}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        const auto layout = layOutMachinePanel(c.w, c.h, false);
        EXPECT_EQ(layout.tuneLabel, c.tuneLabel);
        EXPECT_EQ(layout.tuneKnob, c.tuneKnob);
        EXPECT_EQ(layout.levelLabel, c.levelLabel);
        EXPECT_EQ(layout.levelKnob, c.levelKnob);
        EXPECT_EQ(layout.rightArea, c.right);
        EXPECT_EQ(layout.selector, c.selector);
        EXPECT_EQ(layout.waveform, c.waveform);
        EXPECT_EQ(layout.cellLabels[0], c.firstLabel);
        EXPECT_EQ(layout.cellSliders[0], c.firstSlider);
        EXPECT_EQ(layout.cellCombos[3], c.playModeCombo);
        // With the last argument false the first graph is given the whole waveform area, so it is
        // held against the same rectangle.
        EXPECT_EQ(layout.firstGraph, c.waveform);
    }

    // On the panel: the cells from left to right, each combo box in its cell.
    auto panel = makePanel();
    auto* warp = panel->getSamplePanel(1);
    // The host made the sub-panel 684 x 184. It is sized by hand so that its bounds can be
    // compared with a layout for 700 x 200.
    warp->setSize(700, 200);
    const auto layout = layOutMachinePanel(700, 200, false);
    EXPECT_EQ(warp->segmentSizeBox.getBounds(), layout.cellCombos[0]);
    EXPECT_EQ(warp->segmentModeBox.getBounds(), layout.cellCombos[1]);
    EXPECT_EQ(warp->barsSlider.getBounds(), layout.cellSliders[2]);
    EXPECT_EQ(warp->playModeBox.getBounds(), layout.cellCombos[3]);
    EXPECT_EQ(warp->slotSlider.getBounds(), layout.cellSliders[4]);
    EXPECT_EQ(warp->slotLabel.getBounds(), layout.cellLabels[4]);
    // The sizes go down to nothing, and 60 x 40 is narrower than the 70 px column of the knobs.
    widgets::testing::expectNoNegativeSizes(*warp, {{0, 0}, {1, 1}, {60, 40}, {700, 200}});
}

TEST_F(MachinePanelsTest, APictureOfEachMachinesPanel)
{
    auto panel = makePanel();
    panel->setSize(760, 220);
    // Slot 3 holds the mono sample and slot 4 the stereo one, so the pictures below show both one
    // and two graphs.
    listSamples({{3, kHash, 48000}, {4, kHash + 1, 48000}});
    storeOverview(kHash, false);
    storeOverview(kHash + 1, true);
    settings().storeSampleInfo(kHash, "KICK 01", {false, 48000});
    settings().storeSampleInfo(kHash + 1, "BREAK 02", {true, 48000});
    const Ferrowane::slice_t slices[] = {{0, 12000, 0}, {12000, 30000, 0}, {30000, 48000, 0}};
    sound().getSlicesCache().setSlices(slices);
    // Gives the overviews, the sample information and the slices time to arrive, as a picture
    // shows whatever is there when it is drawn.
    testsupport::pumpMessagesUntil([] { return false; }, std::chrono::milliseconds(200));

    struct Shot
    {
        int type;
        const juce::Identifier& slot;
        int slotValue;
        const char* file;
    };
    // Each machine reads a slot parameter of its own, so the table names it beside the type. Type
    // 5 has no slot and is drawn after the loop.
    const Shot shots[] = {
        {0, Sound_SampleSlot, 3, "machine-sample.png"},
        {1, Sound_WarpSlot, 4, "machine-warp.png"},
        {2, Sound_StretchSlot, 4, "machine-stretch.png"},
        {3, Sound_RepitchSlot, 3, "machine-repitch.png"},
        {4, Sound_SliceSlot, 3, "machine-slice.png"},
        {6, Sound_ManualSliceSlot, 4, "machine-manual-slice.png"},
    };
    fromUnit(Sound_SampleStart, 3000);
    fromUnit(Sound_SampleLength, 20000);
    fromUnit(Sound_SampleLoopPos, 9000);
    fromUnit(Sound_SliceGrid, 256);
    fromUnit(Sound_SliceSelect, 2 * 256);
    fromUnit(Sound_ManualSliceSelect, 256);
    rig.processor->getRealtimeStates().trackValues[kTrack].store(9000);
    for (const auto& shot : shots)
    {
        SCOPED_TRACE(shot.file);
        fromUnit(shot.slot, shot.slotValue);
        auto* sub = panel->getSamplePanel(shot.type);
        // No messages are pumped after the track value was stored, so the timer cannot bring the
        // play position in by itself. This call does, at 9000 / 32767, about 0.27.
        sub->timerCallback();
        testsupport::writeAndCheckPicture(*sub, juce::File(LINQORA_PANEL_PICTURES), shot.file);
    }
    auto* midi = panel->getPanel(5);
    testsupport::writeAndCheckPicture(*midi, juce::File(LINQORA_PANEL_PICTURES), "machine-midi.png");
}

// The panel over the rows its list opens with, drawn as the look draws a
// menu's rows (a test has no display for the real menu): four columns of 32.
TEST_F(MachinePanelsTest, APictureOfThePanelOverItsBanksList)
{
    auto panel = makePanel();
    panel->setSize(760, 220);
    // Slots 256, 300 and 383 are rows 0, 44 and 127 of bank 2. Slot 44 is the same row 44 in bank
    // 0, so its name in the picture would give away a list that shows the wrong page.
    listSamples({{256, kHash, 48000}, {300, kHash + 1, 96000}, {383, kHash + 2, 48000}, {44, kHash + 3, 48000}});
    storeOverview(kHash + 1, false);
    settings().storeSampleInfo(kHash, "PAD C1", {false, 24000});
    settings().storeSampleInfo(kHash + 1, "CHORD C45", {false, 48000});
    settings().storeSampleInfo(kHash + 2, "LAST C", {false, 24000});
    settings().storeSampleInfo(kHash + 3, "KICK A45", {false, 24000});
    testsupport::pumpMessagesUntil([] { return false; }, std::chrono::milliseconds(50));
    fromUnit(Sound_SampleSlot, 300);
    auto* sub = panel->getSamplePanel(0);
    auto& list = sub->sampleSelector.sampleComboBox;
    // Here the list is left to refresh in its own time while messages are pumped. On a timeout the
    // text it had reached is printed.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return list.combo.getText() == "044: CHORD C45"; }))
        << list.combo.getText();

    const auto shot =
        testsupport::writeAndCheckPicture(*sub, juce::File(LINQORA_PANEL_PICTURES), "machine-sample-bank-c.png");
    auto& look = sub->getLookAndFeel();
    constexpr int kColumns = 4, kRowsPerColumn = 32, kColumnWidth = 190, kRowHeight = 20;
    // The panel stands on top and the rows below it. For a shot of 760 x 220 the picture is 760
    // wide, the same as 4 * 190, and 220 + 32 * 20 = 860 high.
    juce::Image picture(juce::Image::ARGB, std::max(shot.getWidth(), kColumns * kColumnWidth),
                        shot.getHeight() + kRowsPerColumn * kRowHeight, true);
    {
        juce::Graphics g(picture);
        g.drawImageAt(shot, 0, 0);
        g.saveState();
        // Moves the origin below the panel so that the rows can be placed from y = 0; restoring
        // the state undoes it.
        g.setOrigin(0, shot.getHeight());
        look.drawPopupMenuBackground(g, picture.getWidth(), kRowsPerColumn * kRowHeight);
        int index = 0;
        for (juce::PopupMenu::MenuItemIterator it(*list.combo.getRootMenu()); it.next(); ++index)
        {
            const auto& item = it.getItem();
            // Fills the columns from top to bottom: index 44 falls in column 1, row 12, so it is
            // drawn at x 190 and y 240.
            const juce::Rectangle<int> area((index / kRowsPerColumn) * kColumnWidth,
                                            (index % kRowsPerColumn) * kRowHeight, kColumnWidth, kRowHeight);
            look.drawPopupMenuItem(g, area, false, true, false, item.itemID == list.combo.getSelectedId(), false,
                                   item.text, {}, nullptr, nullptr);
        }
        g.restoreState();
        // 4 * 32 = 128, the rows of one bank, so the list fills the drawn area exactly.
        EXPECT_EQ(index, kColumns * kRowsPerColumn);
    }
    EXPECT_TRUE(testsupport::writePicture(picture, juce::File(LINQORA_PANEL_PICTURES), "machine-sample-list.png"));
}
} // namespace
} // namespace linqora::quillon2
