/*
 * Drives the CV output panel and its source selector against a real processor in a test rig.
 * Values travel both ways: a value sent as if from the unit must move the controls without being
 * written back, and a click, a turned knob or a menu's reset must land in the CV object as a word
 * whose high byte carries the setting. The output's type lives in a separate globals object and
 * decides which controls are visible, so most panel tests set it first. Reports reach the panels
 * through the rig's tick, which therefore has to come between a change and the check of what is
 * shown.
 */
#include "models/brennic/editor/panels/CvPanels.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/GlobalsDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using testing::expectNoNegativeSizes;

// The click's effects are read only after the queue has been emptied. A failed ASSERT leaves just
// this helper, so the calling test still runs on.
void clickAndDeliver(juce::Button& button)
{
    widgets::testing::click(button);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
}

// The references come from the kit and rig of the base fixture, which C++ builds before these
// members.
struct BrennicCvPanels : testing::SoundPanelFixture
{
    Brennic::Cv& cv = kit.getCv();
    Brennic::Globals& globals = rig.processor->getBrennicInterface().getGlobals();

    // The default size is the one whose pixel positions LayoutsAtTheirSizes checks. The caller
    // owns the panel, so several outputs can live side by side on one rig.
    std::unique_ptr<CVPanel> make(int output, int width = 365, int height = 300)
    {
        auto panel = std::make_unique<CVPanel>(*rig.processor, output);
        shown(*panel, width, height);
        return panel;
    }

    // Stores a setting in the globals and ticks the rig, so that the panels have taken it up by
    // the time the caller looks at them.
    void fromGlobals(const juce::Identifier& id, int value)
    {
        globals.setOrStoreValue(id, value);
        rig.tick();
    }

    // Every control and graph a type may show, for checking which are.
    static std::vector<juce::Component*> typeDependent(CVPanel& p)
    {
        return {&p.coarseCaption, &p.fineCaption,   &p.bendCaption,  &p.slideCaption,  &p.sourceCaption,
                &p.valueCaption,  &p.clockCaption,  &p.coarseKnob,   &p.fineKnob,      &p.bendKnob,
                &p.slideKnob,     &p.valueKnob,     &p.clockKnob,    &p.sourceSelector, &p.groundedGraph,
                &p.valueGraph,    &p.pitchGraph,    &p.trigGraph,    &p.gateGraph,     &p.clockGraph};
    }

    // Checks both directions: a listed component must be visible and an unlisted one hidden, so a
    // control left over from an earlier type fails too. The type label and the jack belong to the
    // header and must show whatever the type.
    static void expectOnlyShown(CVPanel& panel, const std::set<juce::Component*>& shownOnes)
    {
        for (auto* c : typeDependent(panel))
            EXPECT_EQ(c->isVisible(), shownOnes.count(c) == 1) << c->getName() << " " << c->getBounds().toString();
        EXPECT_TRUE(panel.typeLabel.isVisible());
        EXPECT_TRUE(panel.jack.isVisible());
    }
};

// ---------------------------------------------------------------------------
// The source selector

struct BrennicCvSourceSelector : BrennicCvPanels
{
    // Starts without a parameter; a test that needs one binds it with setParameterId.
    CVSourceSelector selector{*rig.processor, cv};

    BrennicCvSourceSelector()
    {
        selector.setSize(600, 24);
        selector.setVisible(true);
    }
};

TEST_F(BrennicCvSourceSelector, ValuesFromTheUnitSelectTheirTrack)
{
    selector.setParameterId(CV_CvSource2);
    // The index is the value divided by 256, rounding towards zero: 0x0480 gives 4, and -1 gives 0
    // while -256 gives -1. 0x0600 would be index 6, past the last button, so nothing is selected
    // and selectedIndex answers -1. The final 0x0200 shows that a selection comes back after such
    // a value.
    const std::pair<int, int> cases[] = {
        {0x0000, 0}, {0x0100, 1}, {0x0300, 3}, {0x0480, 4}, {0x0500, 5}, {-1, 0}, {-256, -1}, {0x0600, -1},
        {0x0200, 2}};
    for (const auto& [value, index] : cases)
    {
        SCOPED_TRACE(value);
        // Calling the listener method directly leaves the stored parameter and the rig's tick out
        // of it, so only the conversion from value to button is tested.
        selector.valueChanged(&cv, CV_CvSource2, value);
        EXPECT_EQ(selector.selectedIndex(), index);
    }
    EXPECT_EQ(selector.buttons[4]->getButtonText(), "FX");
    EXPECT_EQ(selector.buttons[0]->getButtonText(), "Track 1");
}

TEST_F(BrennicCvSourceSelector, TheListenerShowsTheBoundParameterOnly)
{
    selector.setParameterId(CV_CvSource1);
    rig.fromUnit(cv, CV_CvSource1, 0x0400);
    EXPECT_EQ(selector.selectedIndex(), 4);
    // Had the selector listened to this parameter as well, 0x0100 would have moved it to index 1.
    rig.fromUnit(cv, CV_CvSource2, 0x0100);
    EXPECT_EQ(selector.selectedIndex(), 4);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvSource1), 0x0400);
}

TEST_F(BrennicCvSourceSelector, AClickWritesItsIndexOnceBound)
{
    // The stored word starts at index 1, so a stray write from the click on button 5 would be
    // visible.
    rig.fromUnit(cv, CV_CvSource1, 0x0100);
    clickAndDeliver(*selector.buttons[5]);
    EXPECT_EQ(selector.selectedIndex(), 5) << "the buttons still move";
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvSource1), 0x0100) << "unbound: nothing written";

    // With a parameter bound, the same button's click is stored as 5 * 256 = 0x0500.
    selector.setParameterId(CV_CvSource1);
    rig.tick();
    clickAndDeliver(*selector.buttons[5]);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvSource1), 0x0500);
    // The toggle states are checked one by one because selectedIndex alone would not reveal a
    // second button left on.
    for (int i = 0; i < CVSourceSelector::kButtons; ++i)
        EXPECT_EQ(selector.buttons[static_cast<size_t>(i)]->getToggleState(), i == 5);
    clickAndDeliver(*selector.buttons[2]);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvSource1), 0x0200);
    EXPECT_EQ(selector.selectedIndex(), 2);
}

TEST_F(BrennicCvSourceSelector, TheButtonsShareTheWidthInColumns)
{
    selector.setSize(600, 24);
    // Columns start 99 pixels apart and are 97 wide, leaving 2 pixels between neighbours; the
    // sixth runs from 495 to 592 of the 600.
    for (int i = 0; i < CVSourceSelector::kButtons; ++i)
        EXPECT_EQ(selector.buttons[static_cast<size_t>(i)]->getBounds(), juce::Rectangle<int>(i * 99, 0, 97, 24));
    for (const auto& button : selector.buttons)
    {
        // The shared radio group together with click toggling makes JUCE switch the others off
        // when one button goes on.
        EXPECT_EQ(button->getRadioGroupId(), CVSourceSelector::kRadioGroup);
        EXPECT_TRUE(button->getClickingTogglesState());
        EXPECT_TRUE(button->getTooltip().startsWith("Selects the track to use as a source"));
    }
    // The buttons at the ends join a neighbour on one side only, an inner one on both.
    EXPECT_EQ(selector.buttons[0]->getConnectedEdgeFlags(), juce::Button::ConnectedOnBottom);
    EXPECT_EQ(selector.buttons[1]->getConnectedEdgeFlags(),
              juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom);
    EXPECT_EQ(selector.buttons[5]->getConnectedEdgeFlags(), juce::Button::ConnectedOnTop);

    // Narrow, the last columns get what is left; at no width nothing has room.
    selector.setSize(10, 24);
    // Ten pixels do not give the first column even one pixel, and its width has to stop at 0
    // instead of going negative.
    EXPECT_EQ(selector.buttons[0]->getBounds(), juce::Rectangle<int>(0, 0, 0, 24));
    expectNoNegativeSizes(selector, {{0, 0}, {1, 1}, {5, 30}});
}

// ---------------------------------------------------------------------------
// The output panel

TEST_F(BrennicCvPanels, EachOutputBindsItsOwnParameters)
{
    // Outputs count from 0 while the parameter names count from 1, so output 1 must pick up the
    // identifiers ending in 2 and the globals starting with Cv2.
    auto b = make(1);
    const auto& ids = b->getIds();
    EXPECT_EQ(ids.coarse, CV_CvCoarse2);
    EXPECT_EQ(ids.source, CV_CvSource2);
    EXPECT_EQ(ids.slide, CV_NoteSlidetime2);
    EXPECT_EQ(ids.type, Cv2Type);
    EXPECT_EQ(ids.valueLow, Cv2ValueVoltageMix);
    EXPECT_EQ(ids.noteVoltage2, Cv2NoteVoltage2);
    EXPECT_EQ(b->sourceSelector.getParameterId(), CV_CvSource2);
    EXPECT_FALSE(b->jack.tipSelected) << "output B's jack has its tip off";

    // The tip setting alternates: outputs 0 and 2 have it selected, 1 and 3 do not.
    const bool tips[] = {true, false, true, false};
    const juce::Identifier coarse[] = {CV_CvCoarse1, CV_CvCoarse2, CV_CvCoarse3, CV_CvCoarse4};
    for (int output = 0; output < 4; ++output)
    {
        auto panel = make(output);
        EXPECT_EQ(panel->jack.tipSelected, tips[output]);
        EXPECT_EQ(panel->getIds().coarse, coarse[output]);
    }

    // An output the unit lacks edits nothing and opens no menu.
    auto none = make(4);
    EXPECT_TRUE(none->getIds().coarse.isNull());
    EXPECT_TRUE(none->sourceSelector.getParameterId().isNull());
    // The first output's word is watched because an index out of range could otherwise fall back
    // to it unnoticed.
    const int before = BrennicPanelsRig::read(cv, CV_CvCoarse1);
    none->coarseKnob.setValue(20, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvCoarse1), before);
    // Type 1 gives output 0 its tuning knobs and source selector; the panel without an output must
    // not take that type over and offer their menus.
    fromGlobals(Cv1Type, 1);
    expectNoMenuOn(*none, {&none->coarseKnob, &none->sourceSelector});
}

// The type set on the unit chooses what shows below the header.
TEST_F(BrennicCvPanels, TheTypeChoosesTheLayout)
{
    // Built without make(), and nothing is ticked before the checks, so the panel is seen in the
    // state it has before any report.
    CVPanel unreported(*rig.processor, 0);
    unreported.setSize(365, 300);
    EXPECT_EQ(unreported.getDisplayedType(), CVPanel::grounded);
    EXPECT_EQ(unreported.typeLabel.getText(), "Type") << "until the unit reports a type";
    expectOnlyShown(unreported, {&unreported.groundedGraph});

    auto a = make(0);
    auto c = make(2);

    struct Case
    {
        CVPanel* panel;
        juce::Identifier id;
        int type;
        const char* label;
        std::set<juce::Component*> shownOnes;
    };
    const Case cases[] = {
        {a.get(), Cv1Type, 3, "Value Linear", {&a->valueGraph, &a->valueCaption, &a->valueKnob}},
        {c.get(), Cv3Type, 5, "Gate", {&c->gateGraph, &c->sourceSelector, &c->sourceCaption}},
        {c.get(), Cv3Type, 4, "Note Trig", {&c->trigGraph, &c->sourceSelector, &c->sourceCaption}},
        {a.get(), Cv1Type, 6, "Clock", {&a->clockGraph, &a->clockCaption, &a->clockKnob}},
        {a.get(), Cv1Type, 1, "Pitch V/Oct",
         {&a->pitchGraph, &a->coarseCaption, &a->fineCaption, &a->bendCaption, &a->slideCaption, &a->coarseKnob,
          &a->fineKnob, &a->bendKnob, &a->slideKnob, &a->sourceCaption, &a->sourceSelector}},
        {a.get(), Cv1Type, 2, "Pitch Hz/V",
         {&a->pitchGraph, &a->coarseCaption, &a->fineCaption, &a->bendCaption, &a->slideCaption, &a->coarseKnob,
          &a->fineKnob, &a->bendKnob, &a->slideKnob, &a->sourceCaption, &a->sourceSelector}},
        {a.get(), Cv1Type, 0, "Grounded", {&a->groundedGraph}},
        {a.get(), Cv1Type, -1, "Error", {}},
        {a.get(), Cv1Type, 9, "Error", {}},
    };
    // The cases share two panels and run in order, so each one also checks that the controls of
    // that panel's previous type have gone: output 0 passes from the value knob to the clock knob
    // and then to the tuning knobs.
    for (const auto& k : cases)
    {
        SCOPED_TRACE(juce::String(k.label) + " " + juce::String(k.type));
        fromGlobals(k.id, k.type);
        // The displayed type is the stored one plus 1. Gate, stored as 5, shows as 6, and the
        // unknown values -1 and 9 become 0 and 10, unclamped, with the label "Error" and no graph
        // or control.
        EXPECT_EQ(k.panel->getDisplayedType(), k.type + 1);
        EXPECT_EQ(k.panel->typeLabel.getText(), k.label);
        expectOnlyShown(*k.panel, k.shownOnes);
        EXPECT_EQ(BrennicPanelsRig::read(globals, k.id), k.type) << "the panel never writes the globals";
    }
    // Another output's type leaves this one alone.
    fromGlobals(Cv2Type, 6);
    // The last case left output 0 at type 9, hence 10; taking over the second output's 6 would
    // have made it 7.
    EXPECT_EQ(a->getDisplayedType(), 10);
}

TEST_F(BrennicCvPanels, TheGlobalsDrawTheGraphs)
{
    auto a = make(0);
    // Voltages are stored in thousandths of a volt and may be negative: -2500 is drawn as -2.5.
    fromGlobals(Cv1ValueVoltageMix, -2500);
    fromGlobals(Cv1ValueVoltageMax, 5000);
    EXPECT_DOUBLE_EQ(a->valueGraph.firstVoltage, -2.5);
    EXPECT_DOUBLE_EQ(a->valueGraph.secondVoltage, 5.0) << "5000 tops the graph at 5.0 V";
    fromGlobals(Cv1NoteVoltage1, 1000);
    fromGlobals(Cv1NoteVoltage2, 8000);
    EXPECT_DOUBLE_EQ(a->pitchGraph.firstVoltage, 1.0);
    EXPECT_DOUBLE_EQ(a->pitchGraph.secondVoltage, 8.0);
    // One polarity, length and level serve several graphs: the trigger, gate and clock graphs all
    // take the polarity and level, and the trigger and clock graphs the length.
    fromGlobals(Cv1TrigPolarity, 1);
    fromGlobals(Cv1TrigLength, 40);
    fromGlobals(Cv1TrigLevel, 12000);
    for (bool inverted : {a->trigGraph.inverted, a->gateGraph.inverted, a->clockGraph.inverted})
        EXPECT_TRUE(inverted);
    EXPECT_EQ(a->trigGraph.length, 40);
    EXPECT_EQ(a->clockGraph.length, 40);
    for (double voltage : {a->trigGraph.voltage, a->gateGraph.voltage, a->clockGraph.voltage})
        EXPECT_DOUBLE_EQ(voltage, 12.0);
    fromGlobals(Cv1TrigPolarity, 0);
    EXPECT_FALSE(a->gateGraph.inverted);

    // Output D's settings reach only output D.
    fromGlobals(Cv4ValueVoltageMax, 1000);
    EXPECT_DOUBLE_EQ(a->valueGraph.secondVoltage, 5.0);

    // The CV value comes from the kit's CV object, not the globals, and moves two things at once:
    // the knob to 127 and the graph's dot to 1.0.
    rig.fromUnit(cv, CV_CvValue1, 127 << 8);
    EXPECT_EQ(a->valueKnob.getValue(), 127);
    EXPECT_DOUBLE_EQ(a->valueGraph.dotPosition, 1.0);
    EXPECT_TRUE(a->valueGraph.showDot);
}

// Each knob as a user turns it writes its word; a value from the unit moves
// it and writes nothing back (the low byte, which no knob writes, stays).
TEST_F(BrennicCvPanels, TheKnobsWriteAndFollowTheirWords)
{
    auto a = make(0);
    struct Case
    {
        juce::Slider* knob;
        juce::Identifier id;
        int fromUnit;
        double shown;
        double turned;
        int written;
    };
    // The tuning and bend knobs are centred on 64: 0x3400 has the high byte 52 and shows 52 - 64 =
    // -12, and turning to 12 writes 76 * 256 = 0x4C00. The slide, value and clock knobs show the
    // high byte as it is, so 0x20FF shows 32. The low byte FF in two cases must not affect what is
    // shown.
    const Case cases[] = {
        {&a->coarseKnob, CV_CvCoarse1, 0x3400, -12, 12, 0x4C00},
        {&a->coarseKnob, CV_CvCoarse1, 0x0000, -64, 63, 0x7F00},
        {&a->fineKnob, CV_CvFine1, 0x40FF, 0, -1, 0x3F00},
        {&a->bendKnob, CV_BendDepth1, 0x7F00, 63, -64, 0},
        {&a->slideKnob, CV_NoteSlidetime1, 0x20FF, 32, 100, 100 << 8},
        {&a->valueKnob, CV_CvValue1, 0x1000, 16, 127, 0x7F00},
        {&a->clockKnob, CV_CvClock1, 0x0500, 5, 11, 0x0B00},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.toString() + " " + juce::String(c.fromUnit));
        rig.fromUnit(cv, c.id, c.fromUnit);
        EXPECT_EQ(c.knob->getValue(), c.shown);
        EXPECT_EQ(BrennicPanelsRig::read(cv, c.id), c.fromUnit);
        // A turn replaces the whole word and leaves its low byte at zero: the fine knob takes
        // 0x40FF to 0x3F00.
        c.knob->setValue(c.turned, juce::sendNotificationSync);
        EXPECT_EQ(BrennicPanelsRig::read(cv, c.id), c.written);
        // The written word may come back as a report, which must leave the knob where the user put
        // it.
        rig.tick();
        EXPECT_EQ(c.knob->getValue(), c.turned);
    }
    // The knob's twelve positions index a list of divisions, so the text is not the position
    // itself: 6 reads "12" and 11 reads "64".
    EXPECT_EQ(a->clockKnob.textFunction(11), "64");
    EXPECT_EQ(a->clockKnob.textFunction(0), "1");
    EXPECT_EQ(a->clockKnob.textFunction(6), "12");
    EXPECT_EQ(a->clockKnob.getMaximum(), 11);
    EXPECT_EQ(a->coarseKnob.getTooltip(), "Sets the CV coarse tuning in semitones.");
    EXPECT_EQ(a->clockKnob.getTooltip(), "Sets the clock division of the sequencer BPM.");

    // The knobs a value from the unit moved light up and fade on the timer.
    rig.fromUnit(cv, CV_CvFine1, 0x5000);
    EXPECT_GT(a->fineKnob.changeHighlight, 0.9f);
    // Calling the timer callback by hand makes the fade independent of real time; forty steps must
    // be enough to bring the highlight down to zero.
    for (int i = 0; i < 40; ++i)
        a->timerCallback();
    EXPECT_LE(a->fineKnob.changeHighlight, 0.0f);
}

TEST_F(BrennicCvPanels, TheSourceSelectorWritesTheOutputsSource)
{
    auto c = make(2);
    const int source1 = BrennicPanelsRig::read(cv, CV_CvSource1);
    // The gate type is one of those that show the selector, so the click lands on a visible
    // button.
    fromGlobals(Cv3Type, 5);
    rig.fromUnit(cv, CV_CvSource3, 0x0300);
    EXPECT_EQ(c->sourceSelector.selectedIndex(), 3);
    clickAndDeliver(*c->sourceSelector.buttons[4]);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvSource3), 0x0400);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvSource1), source1) << "another output's source stays";
}

// A right click opens the menu of the visible control under it, in the
// panel's order, its slots pointing at the parameter's group index; "Reset
// to default" returns a knob to its centre or bottom and the source to the
// first track (whatever default the parameter was declared with).
TEST_F(BrennicCvPanels, RightClicksOpenTheVisibleControlsMenus)
{
    auto a = make(0);
    // Takes each control with its parameter and the word a reset must write. A left press must
    // open nothing and a right press exactly one menu, counted by the runner, which then answers
    // in the user's place.
    const auto expectMenus = [&](const std::vector<std::pair<juce::Component*, std::pair<juce::Identifier, int>>>&
                                     order) {
        for (const auto& [control, expected] : order)
        {
            const auto& [id, reset] = expected;
            SCOPED_TRACE(id.toString());
            const int before = runner.shown;
            press(*a, *control, juce::ModifierKeys::leftButtonModifier);
            ASSERT_EQ(runner.shown, before);
            press(*a, *control, juce::ModifierKeys::rightButtonModifier);
            ASSERT_EQ(runner.shown, before + 1);
            EXPECT_EQ(a->getPopupMenu().getParameterName(), id);
            // The destination holds the parameter's group index in its high byte, so index 5 would
            // appear as 0x0500.
            EXPECT_EQ(a->getPopupMenu().getDestination(), BrennicPanelsRig::groupIndexOf(cv, id) << 8);
            const auto items = editor_components::testing::menuItemsOf(runner.last, false);
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items.front().id, ModulationPopupMenu::kTitleItem);
            // 0x0300 differs from both possible reset words, 0 and 0x4000, so the check below
            // passes only if the reset really wrote.
            cv.setValueFromMachine(id, 0x0300, false);
            runner.answer(ModulationPopupMenu::kResetItem);
            EXPECT_EQ(BrennicPanelsRig::read(cv, id), reset);
            rig.tick();
        }
    };

    fromGlobals(Cv1Type, 1);
    expectMenus({{&a->coarseKnob, {CV_CvCoarse1, 0x4000}},
                 {&a->fineKnob, {CV_CvFine1, 0x4000}},
                 {&a->bendKnob, {CV_BendDepth1, 0x4000}},
                 {&a->slideKnob, {CV_NoteSlidetime1, 0}},
                 {&a->sourceSelector, {CV_CvSource1, 0}}});
    EXPECT_EQ(a->getPopupMenu().getPage(), 6);
    // Controls the type hides open nothing.
    expectNoMenuOn(*a, {&a->valueKnob, &a->clockKnob, &a->pitchGraph, &a->typeLabel, &a->jack});

    fromGlobals(Cv1Type, 3);
    expectMenus({{&a->valueKnob, {CV_CvValue1, 0}}});
    expectNoMenuOn(*a, {&a->sourceSelector, &a->valueGraph});
    // A hidden knob under the visible one leaves the press to it.
    press(*a, a->coarseKnob, juce::ModifierKeys::rightButtonModifier);
    // The pitch layout put the coarse knob at (8, 171, 87, 52), which lies wholly inside the value
    // knob's (8, 171, 349, 52), so a press on the hidden knob also falls on the visible one.
    EXPECT_EQ(a->getPopupMenu().getParameterName(), CV_CvValue1);
    // 0 is the result of a menu closed without a choice.
    runner.answer(0);

    fromGlobals(Cv1Type, 6);
    expectMenus({{&a->clockKnob, {CV_CvClock1, 0}}});
    // A right click between the controls opens nothing.
    const int before = runner.shown;
    // The point (4, 4) is in the 8-pixel margin around the contents, where the panel itself takes
    // the press but no control lies.
    a->mouseDown(editor_components::testing::clickAt(*a, {4, 4}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_EQ(runner.shown, before);
}

TEST_F(BrennicCvPanels, ResetWritesTheCentreOrZero)
{
    auto a = make(0);
    fromGlobals(Cv1Type, 1);
    const std::pair<juce::Component*, std::pair<juce::Identifier, int>> cases[] = {
        {&a->fineKnob, {CV_CvFine1, 0x4000}},
        {&a->coarseKnob, {CV_CvCoarse1, 0x4000}},
        {&a->slideKnob, {CV_NoteSlidetime1, 0}},
        {&a->sourceSelector, {CV_CvSource1, 0}}};
    for (const auto& [control, expected] : cases)
    {
        SCOPED_TRACE(expected.first.toString());
        // Unlike the silent write in the menu test, this moves the control first: 0x0500 puts the
        // fine knob at 5 - 64 = -59 and the selector on index 5, so the reset has something to
        // move back.
        rig.fromUnit(cv, expected.first, 0x0500);
        press(*a, *control, juce::ModifierKeys::rightButtonModifier);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(BrennicPanelsRig::read(cv, expected.first), expected.second);
    }
    // No tick comes between the answer and this check, so the selector cannot have waited for the
    // next report.
    EXPECT_EQ(a->sourceSelector.selectedIndex(), 0) << "the first track selected at once";
    EXPECT_EQ(a->fineKnob.getValue(), 0);

    // Reset on a knob already at its reset value still writes it.
    rig.fromUnit(cv, CV_CvFine1, 0x4000);
    // Changes the stored word without a tick, so the knob stays at 0 while the kit holds 0x4100. A
    // reset that only moved the knob to 0 would cause no change, send no notification and leave
    // 0x4100 in place.
    cv.setValueFromMachine(CV_CvFine1, 0x4100, false);
    press(*a, a->fineKnob, juce::ModifierKeys::rightButtonModifier);
    runner.answer(ModulationPopupMenu::kResetItem);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_CvFine1), 0x4000);
}

TEST_F(BrennicCvPanels, LayoutsAtTheirSizes)
{
    // Taking 8 pixels off each side of 365 by 300 leaves 349 by 284 from (8, 8). The header uses
    // 24, so the contents start at y 32 with 260 left; a graph of 115 and a gap of 8 bring the
    // next row to 155.
    auto a = make(0, 365, 300);
    fromGlobals(Cv1Type, 1);
    // Header: label 126 wide, the jack centred in the last 70 pixels.
    EXPECT_EQ(a->typeLabel.getBounds(), juce::Rectangle<int>(12, 8, 126, 24));
    // A jack 58 wide in the 70 pixels leaves 6 on each side, and 16 high in the 24 of the header
    // leaves 4 above, hence y 12.
    EXPECT_EQ(a->jack.getBounds(), juce::Rectangle<int>(8 + 349 - 70 + 6, 12, 58, 16));
    EXPECT_EQ(a->pitchGraph.getBounds(), juce::Rectangle<int>(8, 32, 349, 115));
    // The knob row at 155, four columns of 87.
    EXPECT_EQ(a->coarseCaption.getBounds(), juce::Rectangle<int>(8, 155, 87, 16));
    EXPECT_EQ(a->coarseKnob.getBounds(), juce::Rectangle<int>(8, 171, 87, 52));
    // 349 / 4 rounds down to 87, so the fourth column starts at 8 + 261 = 269 and one pixel stays
    // unused at the right.
    EXPECT_EQ(a->slideKnob.getBounds(), juce::Rectangle<int>(8 + 3 * 87, 171, 87, 52));
    // The source area from 215: its last 24 pixels, the caption above.
    EXPECT_EQ(a->sourceSelector.getBounds(), juce::Rectangle<int>(8, 251, 349, 22));
    EXPECT_EQ(a->sourceCaption.getBounds(), juce::Rectangle<int>(8, 235, 349, 16));

    fromGlobals(Cv1Type, 5);
    // Below the graph and an 8-pixel gap: r = 260 - 115 - 8 = 137 from y 155.
    EXPECT_EQ(a->gateGraph.getBounds(), juce::Rectangle<int>(8, 32, 349, 115));
    // Those 137 pixels end at 292. The selector's strip is the last 24 of them, from 268, of which
    // it fills 22; the caption's 16 sit directly above, from 252.
    EXPECT_EQ(a->sourceSelector.getBounds(), juce::Rectangle<int>(8, 268, 349, 22));
    EXPECT_EQ(a->sourceCaption.getBounds(), juce::Rectangle<int>(8, 252, 349, 16));

    fromGlobals(Cv1Type, 3);
    EXPECT_EQ(a->valueCaption.getBounds(), juce::Rectangle<int>(8, 155, 349, 16));
    EXPECT_EQ(a->valueKnob.getBounds(), juce::Rectangle<int>(8, 171, 349, 52));

    fromGlobals(Cv1Type, 6);
    EXPECT_EQ(a->clockCaption.getBounds(), juce::Rectangle<int>(8, 153, 349, 16));
    EXPECT_EQ(a->clockKnob.getBounds(), juce::Rectangle<int>(8, 169, 349, 52));

    // Type 2 is left out because it shows the same controls as type 1; 9 stands in for the unknown
    // types. At 10 by 10 the panel is smaller than its two 8-pixel margins together, so each
    // subtraction in the layout has to stop at zero.
    for (int type : {0, 1, 3, 4, 5, 6, 9})
    {
        SCOPED_TRACE(type);
        fromGlobals(Cv1Type, type);
        expectNoNegativeSizes(*a, {{0, 0}, {10, 10}, {16, 40}, {100, 60}, {365, 130}, {816, 200}});
    }
}

TEST(BrennicPanelPictures, TheCvOutputPanels)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // The desktop keeps only a pointer to this local object, so the default must be taken back
    // before the function returns.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Cv& cv = rig.kit().getCv();
        Brennic::Globals& globals = rig.processor->getBrennicInterface().getGlobals();
        // One type for each output: pitch, value, gate and clock, with the voltages and lengths
        // that their graphs draw.
        const std::pair<juce::Identifier, int> settings[] = {
            {Cv1Type, 1},           {Cv1NoteVoltage1, 0},       {Cv1NoteVoltage2, 8000},
            {Cv2Type, 3},           {Cv2ValueVoltageMix, 0},    {Cv2ValueVoltageMax, 5000},
            {Cv3Type, 5},           {Cv3TrigLevel, 5000},       {Cv4Type, 6},
            {Cv4TrigLength, 40},    {Cv4TrigLevel, 5000}};
        for (const auto& [id, value] : settings)
            globals.setOrStoreValue(id, value);
        // Output 0's coarse knob shows -12, output 1's value knob 90, output 2's selector the FX
        // button and output 3's clock knob position 7.
        cv.setValueFromMachine(CV_CvCoarse1, 0x3400, false);
        cv.setValueFromMachine(CV_CvValue2, 90 << 8, false);
        cv.setValueFromMachine(CV_CvSource3, 0x0400, false);
        cv.setValueFromMachine(CV_CvClock4, 7 << 8, false);

        std::vector<std::unique_ptr<CVPanel>> panels;
        for (int output = 0; output < 4; ++output)
        {
            panels.push_back(std::make_unique<CVPanel>(*rig.processor, output));
            panels.back()->setHue(output < 2 ? 13 : 14);
            panels.back()->setSize(365, 300);
        }
        // Without this tick the panels would be drawn as before any report, with the label "Type"
        // and the grounded graph.
        rig.tick();
        const char* const names[] = {"cv-output-a-pitch.png", "cv-output-b-value.png", "cv-output-c-gate.png",
                                     "cv-output-d-clock.png"};
        // Nothing is compared here; the pictures are written out to be looked at.
        for (size_t i = 0; i < panels.size(); ++i)
            widgets::testing::writePicture(*panels[i], names[i]);
        CVSourceSelector selector(*rig.processor, cv);
        selector.setParameterId(CV_CvSource3);
        selector.setSize(600, 24);
        rig.tick();
        widgets::testing::writePicture(selector, "cv-source-selector.png");
    }
    // The inner block has destroyed the panels, the selector and the rig by now, so messages still
    // pending are delivered while the look and feel exists and before the default is withdrawn.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
