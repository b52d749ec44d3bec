// The drive block and its four sections: every child where the layout puts
// it at the block's regular size and squeezed, the separator lines and the
// sections' own plates in a picture, values both ways through one table per
// section, the hues that reach (or do not reach) the sections, the filter's
// bypass, the gate curve's drags and the gate lamp on the components' clock.

#include "models/solvenarfx/editor/EnvelopeFollowerPanel.h"
#include "models/solvenarfx/editor/SolvenarPanel.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/ComponentClock.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using Bounds = juce::Rectangle<int>;

// Counts the changes of the watched values that the update timer reports:
// a value shown from the unit that went back would count twice.
struct CountingListener : editor_core::MachineDataObject::Listener<int>
{
    // The listener watches the rig's own sound, and only for the ids handed over here.
    CountingListener(SolvenarAudioProcessor& processor, std::vector<juce::Identifier> ids)
        : Listener(processor, &processor.getSound(), std::move(ids))
    {
    }
    // The map's operator creates a missing entry with 0, so an id that was never reported reads as
    // 0 changes later on.
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int) override { ++changes[id]; }
    std::map<juce::Identifier, int> changes;
};

// The order of the members matters. The look and feel and the clock exist before any component is
// built, and the rig exists before make() takes its processor. Destruction runs the other way, so
// the block is gone before the processor it refers to.
struct DriveBlockTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    int64_t nowMs = 5000;
    // The clock reads nowMs at every call, so a test moves the components' time by assigning to
    // that field and never has to wait.
    editor_components::ScopedComponentClock clock{{}, [this] { return nowMs; }};
    testing::FxRig rig;
    std::unique_ptr<SolvenarPanel> block = make();

    // Builds the block at its regular size of 1044 by 186 without a window. It runs as the
    // initialiser of a member, so it may only use members declared above that one.
    std::unique_ptr<SolvenarPanel> make()
    {
        auto made = std::make_unique<SolvenarPanel>(*rig.processor);
        made->setBounds(0, 0, 1044, 186);
        made->setVisible(true);
        return made;
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    // Gives -1 when the sound holds no value. No expected word in these tests is negative, so a
    // missing value can't pass for a stored one.
    int stored(const juce::Identifier& id) { return testing::FxRig::stored(sound(), id).value_or(-1); }
    // The dark colour of a hue, which is the one the sections' plates are compared with.
    juce::Colour plate(int hue) { return lookAndFeel.lookAndFeel.getHueColours(hue).dark; }
};

// Bounds are relative to the parent, so a section's children are measured from the section's own
// corner. A failure prints the text of a label as well as the component's name, to tell the
// captions apart.
void expectBounds(const std::vector<std::pair<juce::Component*, Bounds>>& cases, const char* where)
{
    for (const auto& [child, bounds] : cases)
        EXPECT_EQ(child->getBounds(), bounds) << where << ": " << child->getName() << " / "
                                              << (dynamic_cast<juce::Label*>(child) != nullptr
                                                      ? dynamic_cast<juce::Label*>(child)->getText()
                                                      : juce::String())
                                              << " at " << child->getBounds().toString();
}

TEST_F(DriveBlockTest, AtItsRegularSizeEveryChildSitsWhereTheLayoutPutsIt)
{
    auto& c = block->character;
    auto& f = block->filter;
    auto& e = block->equalizer;
    auto& g = block->gate;
    // The columns have 16 pixels between them and a margin of 8 around them: 8 + 189 + 16 = 213,
    // 213 + 357 + 16 = 586, 586 + 139 + 16 = 741, and 741 + 295 = 1036, which is 8 short of 1044.
    // The height is 186 - 2 * 8 = 170.
    expectBounds({{&c, {8, 8, 189, 170}}, {&f, {213, 8, 357, 170}}, {&e, {586, 8, 139, 170}}, {&g, {741, 8, 295, 170}}},
                 "block");
    // The three knobs are 41 wide and 58 apart (14, 72, 130), each directly below its 16 pixel
    // caption.
    expectBounds({{&c.heading, {0, 0, 189, 16}},
                  {&c.circuitSelector, {22, 20, 145, 24}},
                  {&c.driveCaption, {14, 90, 41, 16}},
                  {&c.driveKnob, {14, 106, 41, 55}},
                  {&c.levelCaption, {72, 90, 41, 16}},
                  {&c.levelKnob, {72, 106, 41, 55}},
                  {&c.mixCaption, {130, 90, 41, 16}},
                  {&c.mixKnob, {130, 106, 41, 55}}},
                 "character");
    // Each bar is 48 wide and centred under its box although the boxes differ in width. The
    // resonance box has its middle at 149 + 28 = 177, and so has its bar at 153 + 24.
    expectBounds({{&f.dirtCaption, {0, 8, 84, 16}},
                  {&f.dirtKnob, {0, 24, 84, 55}},
                  {&f.freqPanCaption, {0, 88, 84, 16}},
                  {&f.freqPanKnob, {0, 104, 84, 55}},
                  {&f.heading, {84, 8, 273, 12}},
                  {&f.bypassButton, {92, 24, 30, 20}},
                  {&f.typeSelector, {122, 24, 219, 20}},
                  {&f.graph, {84, 44, 265, 76}},
                  {&f.frequencyCaption, {84, 120, 50, 16}},
                  {&f.frequencyBox, {84, 136, 50, 16}},
                  {&f.frequencyBar, {85, 152, 48, 8}},
                  {&f.resonanceCaption, {149, 120, 56, 16}},
                  {&f.resonanceBox, {149, 136, 56, 16}},
                  {&f.resonanceBar, {153, 152, 48, 8}},
                  {&f.envDepthCaption, {218, 120, 54, 16}},
                  {&f.envDepthBox, {220, 136, 50, 16}},
                  {&f.envDepthBar, {221, 152, 48, 8}},
                  {&f.lfoDepthCaption, {287, 120, 52, 16}},
                  {&f.lfoDepthBox, {287, 136, 52, 16}},
                  {&f.lfoDepthBar, {289, 152, 48, 8}}},
                 "filter");
    // The knobs here are 53 high and end exactly at the section's lower edge: 117 + 53 = 170.
    expectBounds({{&e.heading, {0, 8, 139, 20}},
                  {&e.graph, {0, 28, 139, 60}},
                  {&e.lowCaption, {16, 101, 41, 16}},
                  {&e.lowKnob, {16, 117, 41, 53}},
                  {&e.highCaption, {82, 101, 41, 16}},
                  {&e.highKnob, {82, 117, 41, 53}}},
                 "equalizer");
    // The lamp lies within the fader's bounds, which reach from 8 to 70 across and from 28 to 162
    // down. The two overlap at the fader's lower right corner.
    expectBounds({{&g.threshold, {8, 28, 62, 134}},
                  {&g.triggerLed, {60, 150, 10, 10}},
                  {&g.heading, {78, 7, 217, 16}},
                  {&g.graph, {78, 23, 217, 97}},
                  {&g.holdCaption, {89, 120, 50, 16}},
                  {&g.holdBox, {89, 136, 50, 16}},
                  {&g.holdBar, {90, 152, 48, 8}},
                  {&g.releaseCaption, {154, 120, 56, 16}},
                  {&g.releaseBox, {154, 136, 56, 16}},
                  {&g.releaseBar, {158, 152, 48, 8}},
                  {&g.rangeCaption, {225, 120, 50, 16}},
                  {&g.rangeBox, {225, 136, 50, 16}},
                  {&g.rangeBar, {226, 152, 48, 8}}},
                 "gate");
    // The threshold's caption is a member like the others but takes no part in the layout: it is
    // hidden and has no area.
    EXPECT_FALSE(g.thresholdCaption.isVisible());
    EXPECT_TRUE(g.thresholdCaption.getBounds().isEmpty());
}

TEST_F(DriveBlockTest, SqueezedTheColumnsTakeWhatIsLeft)
{
    auto& c = block->character;
    // With both margins gone, 180 leaves 164, less than the 189 the first column would like. It
    // takes all of that and the columns after it get nothing.
    block->setSize(180, 186);
    expectBounds({{&c, {8, 8, 164, 170}}}, "narrow");
    for (juce::Component* other : {static_cast<juce::Component*>(&block->filter),
                                   static_cast<juce::Component*>(&block->equalizer),
                                   static_cast<juce::Component*>(&block->gate)})
        EXPECT_EQ(other->getWidth(), 0) << other->getBounds().toString();
    // Between the columns' full widths: the equalizer gets part of its own.
    block->setSize(650, 186);
    // The right margin leaves space up to 642, so the equalizer, which starts at 586, gets 56 of
    // its 139 pixels. The gate would start beyond that edge and has no width.
    expectBounds({{&block->filter, {213, 8, 357, 170}}, {&block->equalizer, {586, 8, 56, 170}}}, "middling");
    EXPECT_EQ(block->gate.getWidth(), 0);

    // A height of 16 is used up by the two margins, so the sections end at 0 and not at a negative
    // height.
    block->setSize(1044, 16);
    for (juce::Component* section : block->getChildren())
        EXPECT_EQ(section->getHeight(), 0);
    // The knobs of the character keep their height however low the row is.
    c.setSize(189, 120);
    // With 50 pixels less than its usual 170, the section moves the caption up by only 5, from 90
    // to 85, and the knob below it isn't made smaller.
    EXPECT_EQ(c.driveKnob.getHeight(), 55);
    EXPECT_EQ(c.driveCaption.getBounds(), Bounds(14, 85, 41, 16));
}

TEST_F(DriveBlockTest, APictureShowsTheLinesAndEverySectionsOwnPlate)
{
    // The rig runs once before the picture is taken, so that values waiting in the processor can
    // reach the sections first.
    rig.tick();
    // A hue that none of the plates checked below is expected to take, so a plate that followed
    // the block would show up.
    block->setHue(3);
    const auto picture = testsupport::writeAndCheckPicture(*block, testing::pictureFolder(), "drive-block.png");
    const juce::Colour line(SolvenarPanel::kSeparatorColour);
    // One pixel per line is enough, taken at a height of 100, well inside the sections' rows.
    for (const int x : SolvenarPanel::kSeparators)
        EXPECT_EQ(picture.getPixelAt(x, 100), line) << x;
    // The equalizer's and the gate's plates keep their own hues; the filter
    // runs (hue 11) whatever the block's hue.
    EXPECT_EQ(picture.getPixelAt(586 + 2, 8 + 2), plate(EqualizerPanel::kSectionHue));
    // Two pixels in from a section's corner no child covers the plate. In the gate the fader
    // starts at 28 down and the heading at 78 across.
    EXPECT_EQ(picture.getPixelAt(741 + 2, 8 + 2), plate(GatePanel::kSectionHue));
    EXPECT_EQ(picture.getPixelAt(213 + 2, 8 + 2), plate(FilterPanel::kActiveHue));
}

TEST_F(DriveBlockTest, TheBlocksHueReachesTheSectionsControlsButNotTheFilter)
{
    block->setHue(5);
    auto& c = block->character;
    auto& e = block->equalizer;
    auto& g = block->gate;
    // The element type is written out because the list mixes components of different classes and
    // only their common HasHue part is of interest.
    for (widgets::HasHue* part : std::initializer_list<widgets::HasHue*>{
             &c, &c.driveKnob, &c.levelKnob, &c.mixKnob, &e, &e.lowKnob, &e.highKnob, &e.graph, &g, &g.threshold,
             &g.holdBox, &g.holdBar, &g.releaseBox, &g.rangeBar, &g.graph})
        EXPECT_EQ(part->hue, 5);
    auto& f = block->filter;
    // The filter's hue tells whether it runs or is bypassed, so a hue given to the block must not
    // replace it.
    EXPECT_EQ(f.hue, FilterPanel::kActiveHue);
    EXPECT_EQ(f.dirtKnob.hue, FilterPanel::kActiveHue);
    EXPECT_EQ(f.bypassButton.hue, FilterPanel::kActiveHue);
}

TEST_F(DriveBlockTest, BeforeAnyHueTheSectionsShowTheirOwn)
{
    auto& c = block->character;
    auto& e = block->equalizer;
    auto& g = block->gate;
    // The block has a hue of its own from the start, but it reaches the sections only through
    // setHue(). Until then they keep the ones checked below.
    EXPECT_EQ(block->hue, 9);
    EXPECT_EQ(c.driveKnob.hue, CharacterPanel::kKnobHue);
    EXPECT_EQ(e.lowKnob.hue, EqualizerPanel::kSectionHue);
    EXPECT_EQ(e.graph.hue, EqualizerPanel::kSectionHue);
    EXPECT_EQ(g.holdBox.hue, GatePanel::kSectionHue);
    EXPECT_EQ(g.graph.hue, GatePanel::kSectionHue);
    EXPECT_TRUE(g.graph.flipped);
    EXPECT_EQ(g.holdBox.boxSize, 2);
}

// One row: a value arriving from the unit and what it shows, or a user's
// change and the word it writes.
struct ValueCase
{
    const char* what;
    // Runs first and changes something, from the unit's side or the user's.
    std::function<void(DriveBlockTest&)> act;
    // Runs right after it and looks at the other side: the controls for a value from the unit, the
    // stored word for a user's change.
    std::function<void(DriveBlockTest&)> check;
};

TEST_F(DriveBlockTest, ValuesTravelBothWays)
{
    rig.tick();
    auto& c = block->character;
    auto& f = block->filter;
    auto& e = block->equalizer;
    auto& g = block->gate;
    // The id and the word are captured by value, because the action runs long after this call has
    // returned.
    const auto fromUnit = [](const juce::Identifier& id, int raw) {
        return [id, raw](DriveBlockTest& t) { t.rig.fromUnit(t.sound(), id, raw); };
    };
    // The rows share one block and run from top to bottom, and some rely on what an earlier one
    // left behind. Switching "OFF" back needs the bypassed type 4 of the row before it, and the
    // circuit row expects the knob to be still at the 1000 set above it. Moving or removing a row
    // can break later ones.
    const ValueCase cases[] = {
        {"circuit 1792 is High Gain", fromUnit(Preset_DistCircuitSelect, 1792),
         [&](DriveBlockTest&) { EXPECT_EQ(c.circuitSelector.getText(), "High Gain"); }},
        {"Clean Boost writes 0", [&](DriveBlockTest&) { c.circuitSelector.setSelectedId(1, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) { EXPECT_EQ(t.stored(Preset_DistCircuitSelect), 0); }},
        {"drive word shown as it is", fromUnit(Preset_DistDrive, 12345),
         [&](DriveBlockTest&) {
             // 12345 is 48 * 256 + 57. Both values keep the 57, so the knob works on the whole
             // word and not on steps of 256.
             EXPECT_EQ(c.driveKnob.getValue(), 12345.0);
             EXPECT_EQ(c.driveKnob.highResValue, 12345.0);
         }},
        {"mode 256: low-pass 12 dB, running", fromUnit(Preset_FilterMode, 256),
         [&](DriveBlockTest&) {
             // The mode's upper byte is twice the type plus 1 while the filter runs. 256 is 1 *
             // 256, so type 0 and running; 3328 is 13 * 256, so type 6 and running; 8 * 256 is
             // type 4, bypassed.
             EXPECT_EQ(f.typeSelector.getSelectedFilterType(), 0);
             EXPECT_FALSE(f.getFilterState().bypassed);
             EXPECT_TRUE(f.graph.isEnabled());
         }},
        {"mode 0: the same type, bypassed", fromUnit(Preset_FilterMode, 0),
         [&](DriveBlockTest&) {
             // Clearing the run bit must not change the type on display, or switching the filter
             // on again would bring back another one.
             EXPECT_EQ(f.typeSelector.getSelectedFilterType(), 0);
             EXPECT_TRUE(f.getFilterState().bypassed);
             EXPECT_TRUE(f.bypassButton.getToggleState());
             // A bypassed filter also disables its graph and takes another hue.
             EXPECT_FALSE(f.graph.isEnabled());
             EXPECT_EQ(f.hue, FilterPanel::kBypassedHue);
         }},
        {"mode 3328: peak, running", fromUnit(Preset_FilterMode, 3328),
         [&](DriveBlockTest&) {
             EXPECT_EQ(f.typeSelector.getSelectedFilterType(), 6);
             EXPECT_FALSE(f.getFilterState().bypassed);
             EXPECT_EQ(f.hue, FilterPanel::kActiveHue);
         }},
        {"OFF at type 4 writes 8 x 256 and greys",
         [&](DriveBlockTest& t) {
             // Puts the filter into a known running state first, so that the toggle has a run bit
             // to clear: 9 * 256 = 2304 becomes 8 * 256 = 2048.
             t.rig.fromUnit(t.sound(), Preset_FilterMode, 9 * 256);
             f.bypassButton.setToggleState(true, juce::sendNotificationSync);
         },
         [&](DriveBlockTest& t) {
             EXPECT_EQ(t.stored(Preset_FilterMode), 8 * 256);
             EXPECT_EQ(f.hue, FilterPanel::kBypassedHue);
             // The button has a bypassed hue of its own, separate from the section's.
             EXPECT_EQ(f.bypassButton.hue, FilterPanel::kBypassedButtonHue);
             EXPECT_EQ(f.dirtKnob.findColour(FilterPanel::kKnobBackgroundColourId), t.plate(FilterPanel::kBypassedHue));
         }},
        {"OFF again writes 9 x 256", [&](DriveBlockTest&) { f.bypassButton.setToggleState(false, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) {
             // The type survived the bypass, so setting the run bit again gives back exactly the
             // word from before.
             EXPECT_EQ(t.stored(Preset_FilterMode), 9 * 256);
             EXPECT_EQ(f.hue, FilterPanel::kActiveHue);
         }},
        {"Env Depth 16384 shows 0", fromUnit(Preset_EnvFilterDepth, 16384),
         [&](DriveBlockTest&) { EXPECT_EQ(f.envDepthBox.getValue(), 0.0); }},
        {"Env Depth 32640 shows 32512", fromUnit(Preset_EnvFilterDepth, 32640),
         [&](DriveBlockTest&) {
             // The depth has its zero at 16384 and is shown at twice its distance from there:
             // (32640 - 16384) * 2 = 32512. Typing goes the other way, so 100 is stored as 16384 +
             // 100 / 2 = 16434.
             EXPECT_EQ(f.envDepthBox.getValue(), 32512.0);
             EXPECT_EQ(f.envDepthBar.value, 32512.0);
         }},
        {"Env Depth 100 typed writes 16434", [&](DriveBlockTest&) { f.envDepthBox.setValue(100, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) { EXPECT_EQ(t.stored(Preset_EnvFilterDepth), 16434); }},
        {"frequency from its box moves the graph", [&](DriveBlockTest&) { f.frequencyBox.setValue(20000, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) {
             // The graph counts in steps of 256, so 20000 is 78.125 there. A float holds that
             // number exactly, which is why a plain comparison works.
             EXPECT_EQ(f.graph.getFrequency() * 256.0f, 20000.0f);
             EXPECT_EQ(f.frequencyBar.value, 20000.0);
             EXPECT_EQ(t.stored(Preset_FilterFrequency), 20000);
         }},
        {"dirt is coarse", [&](DriveBlockTest&) { f.dirtKnob.setValue(40, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) { EXPECT_EQ(t.stored(Preset_FilterDirt), 40 * 256); }},
        {"EQ Low 0 shows -16384", fromUnit(Preset_EqualizerLow, 0),
         [&](DriveBlockTest&) { EXPECT_EQ(e.lowKnob.highResValue, -16384.0); }},
        {"EQ Low from the knob moves the curve at once",
         [&](DriveBlockTest&) { e.lowKnob.setValue(1000, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) {
             // The knob counts from the middle of the range, so 1000 is stored as 1000 + 16384 =
             // 17384 and a word of 0 shows as -16384. The curve is given the stored word, not the
             // knob's number.
             EXPECT_EQ(e.graph.getCircuitModel().lowValue, 17384.0);
             EXPECT_EQ(t.stored(Preset_EqualizerLow), 17384);
         }},
        {"a circuit change redraws the curve, not the knobs", fromUnit(Preset_DistCircuitSelect, 5 * 256),
         [&](DriveBlockTest&) {
             // The curve takes the circuit from the upper byte, 5 out of 5 * 256 = 1280.
             EXPECT_EQ(e.graph.getCircuitModel().circuitType, 5);
             EXPECT_EQ(e.lowKnob.getValue(), 1000.0);
         }},
        {"hold from the unit reaches box, bar and curve", fromUnit(Preset_GateHold, 50 * 256),
         [&](DriveBlockTest&) {
             // The gate's hold counts in whole steps, so the word 50 * 256 = 12800 reads as 50 in
             // all three places.
             EXPECT_EQ(g.holdBox.getValue(), 50.0);
             EXPECT_EQ(g.holdBar.value, 50.0);
             EXPECT_EQ(g.graph.envelope.hold, 50);
         }},
        {"range from its box reaches the curve", [&](DriveBlockTest&) { g.rangeBox.setValue(127, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) {
             // The change is made at the box, yet the curve has to follow without a value coming
             // back from the unit.
             EXPECT_EQ(g.graph.envelope.range, 127);
             EXPECT_EQ(t.stored(Preset_GateRange), 127 * 256);
         }},
        {"threshold from the unit moves the slider", fromUnit(Preset_GateThreshold, 70 * 256),
         [&](DriveBlockTest&) { EXPECT_EQ(g.threshold.slider->getValue(), 70.0); }},
        {"threshold from the slider", [&](DriveBlockTest&) { g.threshold.slider->setValue(30, juce::sendNotificationSync); },
         [&](DriveBlockTest& t) { EXPECT_EQ(t.stored(Preset_GateThreshold), 30 * 256); }},
    };
    for (const auto& row : cases)
    {
        // Adds the row's description to every failure inside the loop, since the checks themselves
        // don't say which row they belong to.
        SCOPED_TRACE(row.what);
        row.act(*this);
        row.check(*this);
    }
}

TEST_F(DriveBlockTest, AUnitsValueIsNeverWrittenBack)
{
    rig.tick();
    // Several words are no multiple of 256 on purpose of the check: a drive of 2000 cut to whole
    // steps would come back as 7 * 256 = 1792 and be noticed.
    const std::vector<std::pair<juce::Identifier, int>> values{
        {Preset_DistCircuitSelect, 3 * 256}, {Preset_DistDrive, 2000},      {Preset_DistDryWetMix, 9000},
        {Preset_FilterMode, 7 * 256},        {Preset_FilterFrequency, 9000}, {Preset_FilterResonance, 5000},
        {Preset_EnvFilterDepth, 20000},      {Preset_FilterFrequencyPan, 17000}, {Preset_FilterDirt, 30 * 256},
        {Preset_EqualizerLow, 10000},        {Preset_EqualizerHigh, 20000}, {Preset_GateThreshold, 60 * 256},
        {Preset_GateHold, 10 * 256},         {Preset_GateRelease, 20 * 256}, {Preset_GateRange, 90 * 256}};
    std::vector<juce::Identifier> ids;
    for (const auto& [id, raw] : values)
        ids.push_back(id);
    // The listener is added and the timer run once before the counts are cleared, so reports that
    // belong to the start aren't counted as changes.
    CountingListener counter(*rig.processor, ids);
    rig.tick();
    counter.changes.clear();
    // The whole set arrives before the timer runs, with every section's values in play at once.
    for (const auto& [id, raw] : values)
        rig.fromUnit(sound(), id, raw);
    rig.tick();
    for (const auto& [id, raw] : values)
    {
        // Exactly one report per value: 0 would mean that it never arrived, 2 that a control
        // changed it again.
        EXPECT_EQ(counter.changes[id], 1) << id.toString();
        // The count alone isn't enough, as the word that is left has to be the unit's own to the
        // last bit.
        EXPECT_EQ(stored(id), raw) << id.toString();
    }
}

TEST_F(DriveBlockTest, DraggingTheFiltersPointWritesFrequencyAndResonance)
{
    rig.tick();
    auto& f = block->filter;
    // The two setters use different units. The frequency is given as the whole word, 12800, the
    // resonance in steps, so 40 is stored as 40 * 256 = 10240.
    f.graph.setFrequency(12800.0f);
    f.graph.setResonance(40.0f);
    // Called directly in place of the graph's change message, which JUCE would deliver later
    // through the message loop.
    f.changeListenerCallback(&f.graph);
    EXPECT_EQ(stored(Preset_FilterFrequency), 12800);
    EXPECT_EQ(stored(Preset_FilterResonance), 40 * 256);
    // Both boxes show whole words, so the resonance reads 10240 here and not 40.
    EXPECT_EQ(f.frequencyBox.getValue(), 12800.0);
    EXPECT_EQ(f.resonanceBox.getValue(), 40.0 * 256);
}

// A number typed into a high-resolution fader's read-out is read in the
// units the read-out shows and held within the fader's own range: the gate
// threshold shows its steps 0..127, the follower's trigger level 8.8 numbers
// of its raw word 0..0x7F00.
TEST_F(DriveBlockTest, TypedValuesLandWhereTyped)
{
    // The follower isn't part of the block, so the test builds one on the same processor and
    // sound. Its parameters are assigned before anything is typed.
    EnvelopeFollowerPanel follower(*rig.processor, rig.sound());
    follower.setParameterIds();
    follower.setBounds(0, 0, 560, 280);
    struct Case
    {
        const char* what;
        // A reference to a fader of the block or of the follower above, both of which outlive the
        // cases.
        solvenar::VerticalHighResSlider& fader;
        juce::Identifier id;
        const char* typed;
        int stored;
    };
    // The trigger level keeps fractions: 12.345 * 256 = 3160.32, stored as 3160. Both faders end
    // at 127 * 256 = 32512, which is 0x7F00, so 500 lands there; -3 lands at 0.
    const Case cases[] = {
        {"gate threshold, a step", block->gate.threshold, Preset_GateThreshold, "60", 60 * 256},
        {"gate threshold, the top", block->gate.threshold, Preset_GateThreshold, "127", 127 * 256},
        {"gate threshold, above the top", block->gate.threshold, Preset_GateThreshold, "500", 127 * 256},
        {"gate threshold, below the bottom", block->gate.threshold, Preset_GateThreshold, "-3", 0},
        {"trigger level, 8.8", follower.triggerLevel, Preset_EnvThreshold, "12.345", 3160},
        {"trigger level, a whole number", follower.triggerLevel, Preset_EnvThreshold, "60", 60 * 256},
        {"trigger level, above the top", follower.triggerLevel, Preset_EnvThreshold, "500", 0x7F00},
        {"trigger level, below the bottom", follower.triggerLevel, Preset_EnvThreshold, "-3", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // From elsewhere first, so that every typed value is a change.
        rig.fromUnit(sound(), c.id, 0x2000);
        // The text is set with a notification, as if the user had finished editing the label;
        // without one the fader would not be told of it.
        c.fader.valueLabel.setText(c.typed, juce::sendNotificationSync);
        // Lets messages still in the queue run before the stored word is read.
        testsupport::deliverQueuedMessages();
        EXPECT_EQ(stored(c.id), c.stored);
    }
}

TEST_F(DriveBlockTest, TheGateCurvesDragReachesBoxBarAndUnitTwiceWithOneValue)
{
    rig.tick();
    auto& g = block->gate;
    // Stands in for the drag: the curve's envelope already has its new release when the callback
    // tells the panel about it.
    g.graph.envelope.release = 77;
    g.graph.onDecayChanged();
    EXPECT_EQ(stored(Preset_GateRelease), 77 * 256);
    EXPECT_EQ(g.releaseBox.getValue(), 77.0);
    EXPECT_EQ(g.releaseBar.value, 77.0);
    // The box's own handler, which the asynchronous notification runs.
    g.releaseBox.onValueChange();
    // Storing the release a second time changes nothing. The box's 77 gives the same word, 77 *
    // 256 = 19712, and the curve keeps its value, so the two handlers can't push each other along.
    EXPECT_EQ(stored(Preset_GateRelease), 77 * 256);
    EXPECT_EQ(g.graph.envelope.release, 77);
}

TEST_F(DriveBlockTest, OneTriggerSampleLightsTheGateLampAboutAHundredMilliseconds)
{
    auto& g = block->gate;
    auto& subscriber = g.getTriggerSubscriber();
    const float silent[] = {0.0f, 0.0f, 0.0f};
    // Samples are only handed over here; the lamp changes when the panel's timer callback runs,
    // which the test calls itself.
    subscriber.receiveSamples(silent, 3);
    g.timerCallback();
    EXPECT_EQ(g.triggerLed.state, 0) << "zeros light nothing";
    // Only the last sample differs from zero, so the whole buffer has to be looked at and not just
    // its start.
    const float hit[] = {0.0f, 0.0f, 0.25f};
    subscriber.receiveSamples(hit, 3);
    const int64_t lit = nowMs;
    // The limit is exact: after 99 ms the lamp is still in state 4, after 100 ms it is off, and it
    // stays off. No new samples arrive in between, so time alone puts it out.
    for (const auto& [after, state] : std::vector<std::pair<int64_t, int>>{{0, 4}, {66, 4}, {99, 4}, {100, 0}, {400, 0}})
    {
        // Counted from the moment of the hit and not from the previous step, so each row stands
        // for itself.
        nowMs = lit + after;
        g.timerCallback();
        EXPECT_EQ(g.triggerLed.state, state) << after << " ms after";
    }
}

TEST_F(DriveBlockTest, ModulationReachesTheSectionsWhileShown)
{
    // Drive (67), the filter frequency bar (74) and the gate threshold (80).
    rig.feedModulation({{67, 9830}, {74, 9830}, {80, 9830}});
    // The callbacks are run by hand. The character and the filter fetch modulation through their
    // bindings, the gate through its own timer.
    block->character.getBinding().timerCallback();
    block->filter.getBinding().timerCallback();
    block->gate.timerCallback();
    // 9830 is about 0.3 of the 15-bit full scale (9830 / 32768 = 0.29999), hence the small
    // tolerance.
    EXPECT_NEAR(block->character.driveKnob.modulationValues[1], 0.3f, 1e-3f);
    EXPECT_NEAR(block->filter.frequencyBar.modulationValues[1], 0.3f, 1e-3f);
    // The fader holds its slider through a more general type, so the metering one has to be cast
    // out of it, and the ASSERT ends the test before a null pointer is used.
    auto* fader = dynamic_cast<VerticalHighResMeterSlider::MeterSlider*>(block->gate.threshold.slider.get());
    ASSERT_NE(fader, nullptr);
    // Here it is enough that the meter's range has moved away from zero; its exact size isn't
    // checked.
    EXPECT_NE(fader->meterRangeHigh, 0.0f);
}
} // namespace
} // namespace linqora::solvenarfx
