// The binding every +FX panel uses: the first tick shows every value, a
// user's change writes the converted value once, a unit's value leaves a
// dragged knob alone, highlights fade in thirty ticks, a hidden panel shows
// no modulation, and the right press opens a control's menu only.

#include "models/solvenarfx/editor/EffectPanelBinding.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>

namespace linqora::solvenarfx
{
namespace
{
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

// The order is load-bearing: SetUp files each parameter under the numeric value of its Conversion,
// while knobs are bound by position here, so entry i has to be the enumerator with value i. Were
// two entries swapped, a knob would be bound to a parameter of another scaling.
constexpr std::array<Conversion, 5> kConversions{Conversion::coarse, Conversion::coarseBipolar, Conversion::fine,
                                                 Conversion::fineBipolar, Conversion::halfStepBipolar};

// Counts the changes of the watched values that the update timer reports.
struct CountingListener : editor_core::MachineDataObject::Listener<int>
{
    CountingListener(SolvenarAudioProcessor& processor, std::vector<juce::Identifier> ids)
        : Listener(processor, &processor.getSound(), std::move(ids))
    {
    }
    // operator[] starts an unseen id at 0, so a test can read the count of a value that was not
    // reported without checking for the entry first.
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int) override { ++changes[id]; }
    std::map<juce::Identifier, int> changes;
};

// A bare panel that owns one control of each kind next to the binding. The binding is declared
// last, so it is built after the caption, box and display and destroyed before them and the knobs.
struct BoundPanel : juce::Component
{
    explicit BoundPanel(SolvenarAudioProcessor& processor) : binding(processor, *this)
    {
        setBounds(0, 0, 400, 200);
        addAndMakeVisible(caption);
        caption.setBounds(10, 150, 80, 16);
    }
    // Empty until the fixture's SetUp fills them, since a knob takes its parameter's name at
    // construction and the parameters are first picked there.
    std::array<std::unique_ptr<widgets::UnidirectionalKnob>, kConversions.size()> knobs;
    widgets::TextBoxSlider box;
    widgets::ModulationSlider display;
    widgets::SmallLabel caption{"Caption"};
    EffectPanelBinding binding;
};

// Runs the binding against real parameters, found by how they scale instead of by name. Members
// are destroyed in reverse order, so the panel goes before the menu runner and the rig whose
// processor it was built from.
struct EffectPanelBindingTest : ::testing::Test
{
    testing::FxRig rig;
    RecordingRunner runner;
    ScopedMenuRunner scoped{runner};
    std::array<juce::Identifier, kConversions.size()> ids;
    juce::Identifier boxId;
    std::unique_ptr<BoundPanel> panel;

    Solvenar::Sound& sound() { return rig.sound(); }

    // How the data object scales the parameter, as a conversion.
    std::optional<Conversion> kindOf(const juce::Identifier& id)
    {
        int offset = 0;
        int entryStep = 0;
        int low = 0;
        int high = 0;
        // Skips parameters without scaling, device number or range, and those spanning fewer than
        // 100 control steps, as a short range leaves little room for the control values the tests
        // set.
        if (! sound().getEntryScaling(id, offset, entryStep) || sound().deviceNumberOf(id) < 0
            || ! sound().getRange(id, low, high) || sound().unscaleValue(id, high) - sound().unscaleValue(id, low) < 100)
            return std::nullopt;
        // Two steps are measured because a single half step is 0.5 raw and would not show as an
        // integer. Two steps give 512 for a coarse value, 2 for a fine one and 1 for a half step.
        const int twoSteps = sound().scaleDoubleValue(id, 2.0) - offset;
        // 0x4000 is 16384, the raw value that stands for control value 0 in the bipolar
        // conversions.
        const bool bipolar = offset == 0x4000;
        if (twoSteps == 512)
            return bipolar ? Conversion::coarseBipolar : Conversion::coarse;
        if (twoSteps == 2)
            return bipolar ? Conversion::fineBipolar : Conversion::fine;
        // A half step without the bipolar offset has no Conversion in the list, so it falls
        // through to nullopt and SetUp passes over it.
        if (twoSteps == 1 && bipolar)
            return Conversion::halfStepBipolar;
        return std::nullopt;
    }

    // Picks the parameters first and builds the panel afterwards, because the knobs need the ids
    // for their names and their binding.
    void SetUp() override
    {
        for (const auto& id : sound().getAllParameterIds())
            if (const auto kind = kindOf(id))
            {
                // The first parameter of a kind takes its slot. The second coarse one goes to the
                // text box, so box and coarse knob never share a value; further matches are
                // dropped.
                auto& slot = ids[static_cast<size_t>(*kind)];
                if (slot.isNull())
                    slot = id;
                else if (boxId.isNull() && *kind == Conversion::coarse)
                    boxId = id;
            }
        // Stops here if a kind found no parameter, before a null identifier is bound to a control.
        for (size_t i = 0; i < ids.size(); ++i)
            ASSERT_TRUE(ids[i].isValid()) << "a parameter of conversion " << i;
        ASSERT_TRUE(boxId.isValid());

        panel = std::make_unique<BoundPanel>(*rig.processor);
        panel->setVisible(true);
        for (size_t i = 0; i < kConversions.size(); ++i)
        {
            panel->knobs[i] = std::make_unique<widgets::UnidirectionalKnob>(ids[i].toString());
            // The last argument is the modulation ring: 1 to 5 for the knobs, 7 for the box below.
            // The modulation test asks the processor for the same i + 1.
            panel->binding.bindKnob(*panel->knobs[i], ids[i], kConversions[i], "Knob " + juce::String(i),
                                    static_cast<int>(i) + 1);
            panel->knobs[i]->setBounds(10 + 60 * static_cast<int>(i), 10, 50, 60);
        }
        panel->binding.bindTextBox(panel->box, &panel->display, boxId, Conversion::coarse, "A box", 7);
        panel->box.setBounds(10, 100, 49, 16);
        panel->display.setBounds(10, 116, 48, 8);
    }

    int stored(const juce::Identifier& id) { return testing::FxRig::stored(sound(), id).value_or(-1); }
};

// Values set without a tick must not show yet; a single tick then has to bring all of them to the
// controls, converted.
TEST_F(EffectPanelBindingTest, TheFirstTickShowsEveryValueConverted)
{
    // Values from the unit, each one step above its minimum, not yet ticked.
    for (const auto& id : ids)
    {
        int low = 0;
        int high = 0;
        ASSERT_TRUE(sound().getRange(id, low, high));
        // One step above the minimum, so that the stored value differs from a knob resting at its
        // lowest position. For a coarse range from 0 that is control value 1, raw 256.
        sound().setValueFromMachine(id, sound().scaleValue(id, sound().unscaleValue(id, low) + 1), false);
    }
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_NE(panel->knobs[i]->getValue(), sound().unscaleValue(ids[i], stored(ids[i]))) << "before the tick";
    rig.tick();
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(panel->knobs[i]->getValue(), sound().unscaleValue(ids[i], stored(ids[i]))) << ids[i].toString();
    EXPECT_EQ(panel->box.getValue(), sound().unscaleValue(boxId, stored(boxId)));
    // The box and its modulation display were bound as a pair, so the display has to carry the
    // same converted value.
    EXPECT_EQ(panel->display.value, panel->box.getValue());
}

// Binds a second control to a parameter that already has a knob, and checks both directions: raw
// 16685 shows as 301, and -12 set by the user is stored as 16372.
TEST_F(EffectPanelBindingTest, AHighResolutionKnobShowsTheValueInItsReadOut)
{
    const auto& id = ids[static_cast<size_t>(Conversion::fineBipolar)];
    widgets::HighResKnob knob;
    panel->binding.bindKnob(knob, id, Conversion::fineBipolar, "Fine", 9);
    const int raw = 16384 + 301;
    sound().setValueFromMachine(id, raw, false);
    rig.tick();
    EXPECT_EQ(knob.highResValue, 301.0);
    EXPECT_EQ(knob.getValue(), 301.0);

    knob.setValue(-12.0, juce::sendNotificationSync);
    EXPECT_EQ(stored(id), 16384 - 12);
}

TEST_F(EffectPanelBindingTest, AUserChangeWritesTheConvertedValueOnce)
{
    rig.tick();
    CountingListener counter(*rig.processor, {ids.begin(), ids.end()});
    // This tick lets reports still pending from the set-up reach the counter, and the clear after
    // it drops them, so the counts below come from the user's changes alone.
    rig.tick();
    counter.changes.clear();
    struct Case
    {
        Conversion conversion;
        double control;
        int raw;
    };
    // Coarse is 37 * 256 = 9472, coarse bipolar 16384 - 13 * 256 = 13056, fine bipolar 16384 - 100
    // = 16284, and half step 16384 + 300 / 2 = 16534.
    const Case cases[] = {
        {Conversion::coarse, 37.0, 9472},         {Conversion::coarseBipolar, -13.0, 13056},
        {Conversion::fine, 1234.0, 1234},         {Conversion::fineBipolar, -100.0, 16284},
        {Conversion::halfStepBipolar, 300.0, 16534},
    };
    for (const auto& c : cases)
    {
        const auto index = static_cast<size_t>(c.conversion);
        auto& knob = *panel->knobs[index];
        const auto& id = ids[index];
        // Inside the parameter's own range.
        const double control = std::clamp(c.control, knob.getMinimum(), knob.getMaximum());
        // A slider set to the value it already has sends no notification, so the write would not
        // happen and the checks below would fail for the wrong reason.
        ASSERT_NE(knob.getValue(), control) << id.toString() << ": a change";
        knob.setValue(control, juce::sendNotificationSync);
        // The table's raw value holds for the unclamped control value only. After clamping, the
        // expectation comes from rawFromControl, which the data object's own scaling then has to
        // confirm.
        const int raw = control == c.control ? c.raw : rawFromControl(c.conversion, control);
        EXPECT_EQ(stored(id), raw) << id.toString();
        EXPECT_EQ(raw, sound().scaleDoubleValue(id, control)) << "the data object's own scaling";
        EXPECT_EQ(controlFromRaw(c.conversion, raw), sound().unscaleValue(id, raw));
        EXPECT_EQ(knob.changeHighlight, 1.0f);
        // Two ticks give the stored value time to come back to the panel. Were the knob to write
        // it again with a different result, the counter would show a second change.
        rig.tick();
        rig.tick();
        EXPECT_EQ(counter.changes[id], 1) << id.toString() << ": one write, none on the way back";
        EXPECT_EQ(knob.getValue(), control);
    }
    // Truncation toward zero.
    EXPECT_EQ(rawFromControl(Conversion::halfStepBipolar, -32767.0), 0);
    // 1.999 * 256 is 511.744, which rounding would turn into 512. In the half step case -16383.5 +
    // 16384 leaves 0.5 and so 0; cutting before adding the offset would give 1.
    EXPECT_EQ(rawFromControl(Conversion::coarse, 1.999), 511);
}

TEST_F(EffectPanelBindingTest, AUnitValueLeavesADraggedKnobAndFadesAfterThirtyTicks)
{
    rig.tick();
    auto& knob = *panel->knobs[0];
    const double before = knob.getValue();
    // The press marks the knob as held, without moving it. Until the release, values from the unit
    // must not pull it from under the user's hand.
    knob.mouseDown(clickAt(knob, {25, 30}, juce::ModifierKeys::leftButtonModifier));
    rig.fromUnit(sound(), ids[0], 90 * 256);
    EXPECT_EQ(knob.getValue(), before) << "the user holds it";
    knob.mouseUp(clickAt(knob, {25, 30}, juce::ModifierKeys::leftButtonModifier));
    // A new value, 91 after the ignored 90, so the knob's move can come from this report alone.
    rig.fromUnit(sound(), ids[0], 91 * 256);
    EXPECT_EQ(knob.getValue(), 91.0);
    EXPECT_EQ(knob.changeHighlight, 1.0f) << "a value from the unit lights it too";

    for (int tick = 1; tick <= 30; ++tick)
    {
        // Calls the binding's timer directly, so that one pass of the loop is exactly one fade
        // step of 1/30.
        panel->binding.timerCallback();
        if (tick < 29)
        {
            EXPECT_GT(knob.changeHighlight, 0.0f) << tick;
        }
    }
    // Thirty float steps of 1/30 land a hair off 0; there it stops.
    EXPECT_NEAR(knob.changeHighlight, 0.0f, 1e-5f);
    const float faded = knob.changeHighlight;
    panel->binding.timerCallback();
    // A remainder a hair above 0 may still take one more step, so the standstill is checked only
    // when the sum ended below 0.
    if (faded < 0.0f)
    {
        EXPECT_EQ(knob.changeHighlight, faded);
    }
}

TEST_F(EffectPanelBindingTest, OnlyAShownPanelPassesTheModulationRanges)
{
    // Report a modulation of the first knob's table entry (ring 1) and
    // the box's (ring 7).
    panel->setVisible(false);
    // Marker values: if they are still there after the timer has run, the hidden panel passed
    // nothing on.
    for (auto& knob : panel->knobs)
        knob->setModulationValues(0.25f, 0.5f);
    panel->binding.timerCallback();
    for (auto& knob : panel->knobs)
    {
        EXPECT_EQ(knob->modulationValues[0], 0.25f) << "hidden: untouched";
        EXPECT_EQ(knob->modulationValues[1], 0.5f);
    }
    panel->setVisible(true);
    panel->binding.timerCallback();
    for (size_t i = 0; i < ids.size(); ++i)
    {
        // Compares with what the processor reports for the ring instead of fixed numbers, so the
        // test does not depend on the state of the modulation.
        const auto [low, high] = rig.processor->getModulationRange(static_cast<int>(i) + 1);
        EXPECT_EQ(panel->knobs[i]->modulationValues[0], low) << i;
        EXPECT_EQ(panel->knobs[i]->modulationValues[1], high) << i;
    }
}

TEST_F(EffectPanelBindingTest, ARightPressOpensTheMenuOfTheControlUnderIt)
{
    // Positions are local to the component pressed. The last case, at 350, 180 in the panel, lies
    // right of the knobs, which end at x = 300, and below the caption, so no control is under it.
    struct Case
    {
        juce::Component* on;
        juce::Point<int> at;
        juce::ModifierKeys::Flags button;
        juce::Identifier parameter; // null: no menu
    };
    const Case cases[] = {
        {panel->knobs[2].get(), {25, 30}, juce::ModifierKeys::rightButtonModifier, ids[2]},
        {&panel->box, {20, 8}, juce::ModifierKeys::rightButtonModifier, boxId},
        {panel->knobs[2].get(), {25, 30}, juce::ModifierKeys::leftButtonModifier, {}},
        {&panel->caption, {10, 8}, juce::ModifierKeys::rightButtonModifier, {}},
        {panel.get(), {350, 180}, juce::ModifierKeys::rightButtonModifier, {}},
    };
    for (const auto& c : cases)
    {
        runner.shown = 0;
        const auto event = clickAt(*c.on, c.at, c.button);
        // The event goes straight to the binding's own handler, with the pressed component as its
        // origin, so the choice of menu rests on that component.
        panel->binding.mouseDown(event);
        if (c.parameter.isNull())
        {
            EXPECT_EQ(runner.shown, 0) << c.on->getName();
            continue;
        }
        ASSERT_EQ(runner.shown, 1) << c.parameter.toString();
        const auto entries = editor_components::testing::flatten(runner.last);
        ASSERT_FALSE(entries.empty());
        // The menu's first entry is the parameter's name, which shows that the menu belongs to the
        // right control and not merely that one opened.
        EXPECT_EQ(entries.front().text, sound().getParameterName(c.parameter));
    }
}

TEST_F(EffectPanelBindingTest, BindingShowsTheControlWithItsTooltipAndRange)
{
    for (size_t i = 0; i < ids.size(); ++i)
    {
        auto& knob = *panel->knobs[i];
        EXPECT_TRUE(knob.isVisible());
        EXPECT_EQ(knob.getParentComponent(), panel.get());
        EXPECT_EQ(knob.getTooltip(), "Knob " + juce::String(static_cast<int>(i)));
        int low = 0;
        int high = 0;
        ASSERT_TRUE(sound().getRange(ids[i], low, high));
        // The slider's limits are in control units, so the raw limits of the parameter are
        // unscaled before comparing.
        EXPECT_EQ(knob.getMinimum(), sound().unscaleValue(ids[i], low)) << ids[i].toString();
        EXPECT_EQ(knob.getMaximum(), sound().unscaleValue(ids[i], high)) << ids[i].toString();
    }
    EXPECT_EQ(panel->display.getTooltip(), "A box");
    EXPECT_TRUE(panel->display.isVisible());
}
} // namespace
} // namespace linqora::solvenarfx
