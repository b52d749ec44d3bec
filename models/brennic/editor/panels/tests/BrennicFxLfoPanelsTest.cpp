/*
 * Drives the pair of FX LFO panels against a rig with a real processor and FX data object, and
 * checks both directions of the binding: a moved control must land as a word in the object, and a
 * word from the unit must move the control without being written back. The fixture builds the
 * double panel on first demand, binds each half to its ten identifiers and hands out panel and
 * identifiers in pairs, so one test body can run on both LFOs. Further tests cover the context
 * menus, the unbound state, texts, lights and layout. The last test stands outside the fixture and
 * writes pictures.
 */
#include "models/brennic/editor/panels/FxLfoPanels.h"

#include "editor/widgets/ActionButton.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/StockValueTexts.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;

constexpr int kHue = 12;

// The ten identifiers of an FX LFO in the binding's order.
struct LfoIds
{
    // The aggregates in fxLfo and the call in bind depend on this order. The ten members share one
    // type, so swapping two of them would still compile and would only show as a control writing
    // the wrong word.
    juce::Identifier waveform, depth1, depth2, destination1, destination2, speed, multiplier, startPhase, fade,
        trigger;
};

// The identifiers exist only once the program has started: made at first use.
const LfoIds& fxLfo(int which)
{
    // A function-local static is built when control first reaches it, and it stays at one address
    // afterwards, so the pointers handed out by both() remain valid for the whole run.
    static const LfoIds first{FX_Lfo1Waveform, FX_Lfo1Depth1, FX_Lfo1Depth2, FX_Lfo1Dest1, FX_Lfo1Dest2,
                              FX_Lfo1Speed,    FX_Lfo1Mult,   FX_Lfo1Start,  FX_Lfo1Fade,  FX_Lfo1Trig};
    static const LfoIds second{FX_Lfo2Waveform, FX_Lfo2Depth1, FX_Lfo2Depth2, FX_Lfo2Dest1, FX_Lfo2Dest2,
                               FX_Lfo2Speed,    FX_Lfo2Mult,   FX_Lfo2Start,  FX_Lfo2Fade,  FX_Lfo2Trig};
    // Only 1 selects the first LFO; another number gives the second.
    return which == 1 ? first : second;
}

void bind(FxLFOPanel& panel, const LfoIds& ids)
{
    // The arguments are matched by position alone, in the order of the members of LfoIds.
    panel.setParameterIds(ids.waveform, ids.depth1, ids.depth2, ids.destination1, ids.destination2, ids.speed,
                          ids.multiplier, ids.startPhase, ids.fade, ids.trigger);
}

void clickAndDeliver(juce::Button& button)
{
    widgets::testing::click(button);
    // A failed ASSERT leaves only this helper, so the calling test goes on with its own checks.
    // The delivery is needed because the effect of a click arrives through the message queue;
    // without it the words would be read too early.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
}

juce::StringArray menuTexts(const juce::PopupMenu& menu)
{
    // Keeps only the item texts, in menu order, so that a test can ask for a source by its label.
    juce::StringArray texts;
    for (const auto& item : editor_components::testing::menuItemsOf(menu, false))
        texts.add(item.text);
    return texts;
}

// The cases run on both LFOs of the double panel as the FX tab binds them.
struct BrennicFxLfoPanels : testing::FxPanelFixture
{
    // Filled by the first call of both(). As a member of the derived fixture it is destroyed
    // before the rig in the base, whose processor and FX object the panels were built from.
    std::unique_ptr<DoubleLfoPanel> panels;

    std::unique_ptr<DoubleLfoPanel> makeDouble(bool bound = true)
    {
        // Passing false leaves out only the binding; hue and size are set either way, so an
        // unbound panel can be compared with a bound one.
        auto made = std::make_unique<DoubleLfoPanel>(*rig.processor, fx);
        if (bound)
        {
            bind(made->lfo1, fxLfo(1));
            bind(made->lfo2, fxLfo(2));
        }
        made->lfo1.setHue(kHue);
        made->lfo2.setHue(kHue);
        // At 1000 by 300 each LFO gets 488 by 284: three margins of 8 leave 976 for two panels,
        // and two margins leave 284 in height.
        shown(*made, 1000, 300);
        return made;
    }

    std::vector<std::pair<FxLFOPanel*, const LfoIds*>> both()
    {
        // Later calls within one test reuse the same panels, so values left by an earlier step are
        // still there. The pairs hold plain pointers; callers may copy a pair out of the temporary
        // vector and keep using it.
        if (panels == nullptr)
            panels = makeDouble();
        return {{&panels->lfo1, &fxLfo(1)}, {&panels->lfo2, &fxLfo(2)}};
    }

    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(fx, id, value); }
};

// Each control as the user moves it writes its word; a value from the unit
// moves it back (the low byte dropped, the depths whole) and is not written
// again.
TEST_F(BrennicFxLfoPanels, TheControlsWriteTheirWordsAndFollowTheUnit)
{
    for (const auto& [panel, ids] : both())
    {
        SCOPED_TRACE(ids->waveform.toString());
        struct Case
        {
            // One round trip: the control is set to turned and must store the word written, then
            // the word fromUnit arrives and the control must show the value shown.
            juce::Slider* control;
            juce::Identifier id;
            double turned;
            int written;
            int fromUnit;
            double shown;
        };
        // Speed and fade are bipolar: the word is the value plus 64 in the high byte, so -10 gives
        // 54 << 8, and 0x4680 has the high byte 70 and shows 6. Multiplier and start phase use the
        // high byte as it stands, so 0x20FF shows 32. The depths use the whole word and lose only
        // their fraction, so 100.7 is stored as 100.
        const Case cases[] = {
            {&panel->speedSlider, ids->speed, -10, 54 << 8, 0x4680, 6},
            {&panel->speedSlider, ids->speed, 63, 0x7F00, 0, -64},
            {&panel->multiplierSlider, ids->multiplier, 11, 11 << 8, 0x1680, 22},
            {&panel->fadeSlider, ids->fade, -64, 0, 0x7F00, 63},
            {&panel->fadeSlider, ids->fade, 5, 69 << 8, 0x4000, 0},
            {&panel->startPhaseSlider, ids->startPhase, 100, 100 << 8, 0x20FF, 32},
            {&panel->depth1Knob, ids->depth1, 100.7, 100, 0x7F00, 32512},
            {&panel->depth2Knob, ids->depth2, 32766.72, 32766, 12345, 12345},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.id.toString() + " " + juce::String(c.turned));
            // A synchronous notification runs the listeners before setValue returns, so the word
            // can be read on the next line without delivering messages.
            c.control->setValue(c.turned, juce::sendNotificationSync);
            EXPECT_EQ(read(c.id), c.written);
            fromUnit(c.id, c.fromUnit);
            EXPECT_EQ(c.control->getValue(), c.shown);
            rig.tick();
            // The low byte gives an echo away: a panel that wrote back the 6 it shows for 0x4680
            // would leave 0x4600 here. The tick comes first so that a delayed write would be
            // caught too.
            EXPECT_EQ(read(c.id), c.fromUnit);
        }
        // The last word sent to the first depth was 0x7F00, which is 32512 as a whole number; the
        // knob's separate high-resolution value has to follow along with its ordinary one.
        EXPECT_EQ(panel->depth1Knob.highResValue, 32512);
        // The start phase moves the graph both ways.
        EXPECT_EQ(panel->visualizer.graph.settings.startPhase, 32);
        // This time the move comes from the user, and the graph must have it as soon as the
        // synchronous call returns.
        panel->startPhaseSlider.setValue(77, juce::sendNotificationSync);
        EXPECT_EQ(panel->visualizer.graph.settings.startPhase, 77);
    }
    // Each LFO has its own words.
    const auto [first, ids1] = both()[0];
    // Both panels have been through the table by now, so a word shared by mistake would show: 1
    // plus 64 gives 65 << 8 for the first LFO, while the second must still show -64 from its last
    // speed word, 0.
    first->speedSlider.setValue(1, juce::sendNotificationSync);
    EXPECT_EQ(read(ids1->speed), 65 << 8);
    EXPECT_EQ(panels->lfo2.speedSlider.getValue(), -64) << "the second LFO's speed as the unit left it";
}

TEST_F(BrennicFxLfoPanels, TheMultiplierReadsAPowerOfTwoWithItsSyncMark)
{
    for (const auto& [panel, ids] : both())
    {
        // The 24 entries are two runs of twelve powers of two. The text depends on the entry
        // modulo 12: entry 9 is 512, entry 10 is 1024 and reads 1k, and entry 22 is again the
        // tenth step of its run and also reads 1k.
        auto& multiplier = panel->multiplierSlider;
        EXPECT_EQ(multiplier.getMinimum(), 0.0);
        EXPECT_EQ(multiplier.getMaximum(), 23.0);
        const std::pair<int, const char*> texts[] = {{0, "1"}, {1, "2"}, {9, "512"}, {10, "1k"},
                                                     {11, "2k"}, {12, "1"}, {22, "1k"}, {23, "2k"}};
        for (const auto& [entry, text] : texts)
        {
            // The entry sits in the high byte, so the text is checked for a value that came in
            // from the unit and not for one typed into the slider.
            fromUnit(ids->multiplier, entry << 8);
            EXPECT_EQ(multiplier.getTextFromValue(multiplier.getValue()), text) << entry;
            // The mark in front: a cross below 12, a dot from 12 on.
            ASSERT_TRUE(multiplier.style.icon);
            // The icon is a callable that may be unset, hence the check before the call. Entries
            // 11 and 12 are the two sides of the switch: 11 must match the icon of group 0, 12
            // that of group 12.
            EXPECT_EQ(multiplier.style.icon().toString(), widgets::valueGroupIcon(entry < 12 ? 0 : 12).toString());
        }
        // If both groups had the same icon, the comparisons in the loop would pass without proving
        // anything.
        EXPECT_NE(widgets::valueGroupIcon(0).toString(), widgets::valueGroupIcon(12).toString());
        // A drag past the top stops at the last free-running entry.
        multiplier.setValue(40, juce::sendNotificationSync);
        EXPECT_EQ(read(ids->multiplier), 23 << 8);
    }
}

// The waveform row redraws the graph at once, before the unit answers; the
// trigger row's choice reaches the graph only when its value comes back.
TEST_F(BrennicFxLfoPanels, WaveformAndTriggerModeWriteTheirIndexAndMoveTheGraph)
{
    for (const auto& [panel, ids] : both())
    {
        SCOPED_TRACE(ids->waveform.toString());
        auto& graph = panel->visualizer.graph;
        // Emptying the curve first makes a non-empty path after the click proof that the graph was
        // redrawn.
        graph.waveformPath.clear();
        clickAndDeliver(*panel->waveformSelector.waveformButtons[3]);
        // The button's index goes into the high byte, so the fourth button, index 3, stores
        // 0x0300.
        EXPECT_EQ(read(ids->waveform), 3 << 8);
        EXPECT_EQ(graph.settings.waveform, 3);
        EXPECT_FALSE(graph.waveformPath.isEmpty());

        fromUnit(ids->waveform, 0x05FF);
        EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 5);
        EXPECT_EQ(graph.settings.waveform, 5);
        // The row shows 5, but the word must keep its low byte; an echo of the selection would
        // have turned 0x05FF into 0x0500.
        EXPECT_EQ(read(ids->waveform), 0x05FF);

        // A word beyond the seven shapes leaves the row and draws no curve.
        panel->valueChanged(&fx, ids->waveform, 9 << 8);
        // The word 9 << 8 went straight to the listener method and not into the data object, so
        // only the panel's reaction is tested. The row keeps its last valid choice, 5, while the
        // path becomes empty.
        EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 5);
        EXPECT_TRUE(graph.waveformPath.isEmpty());

        // The starting state matters: the later checks show the marker turning on with mode 2 and
        // off again with mode 0.
        EXPECT_FALSE(graph.showPhaseMarker);
        clickAndDeliver(*panel->triggerSelector.buttons[2]);
        EXPECT_EQ(read(ids->trigger), 2 << 8);
        EXPECT_FALSE(graph.showPhaseMarker) << "before the value comes back";
        // The object already holds this word from the click. It is the report from the unit that
        // switches the marker on, so it has to be handled even though the stored word does not
        // change.
        fromUnit(ids->trigger, 2 << 8);
        EXPECT_TRUE(graph.showPhaseMarker);
        fromUnit(ids->trigger, 0x04FF);
        EXPECT_EQ(panel->triggerSelector.getSelectedIndex(), 4);
        fromUnit(ids->trigger, 0);
        EXPECT_EQ(panel->triggerSelector.getSelectedIndex(), 0);
        EXPECT_FALSE(graph.showPhaseMarker) << "a free-running LFO";
    }
}

// A drag on the graph is only a look: nothing is written, nothing moves.
TEST_F(BrennicFxLfoPanels, DraggingOnTheGraphChangesNothing)
{
    const auto [panel, ids] = both()[0];
    // A start phase of 40 gives all three places checked at the end, the word, the slider and the
    // graph, a known value that a drag could disturb.
    fromUnit(ids->startPhase, 40 << 8);
    auto& graph = panel->visualizer;
    const auto start = graph.getLocalBounds().getCentre();
    graph.mouseDown(editor_components::testing::clickAt(graph, start, juce::ModifierKeys::leftButtonModifier));
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> to(static_cast<float>(start.x + 60), static_cast<float>(start.y));
    // Built by hand to set the current position and the press position apart: the pointer is 60
    // pixels to the right of where the button went down, with the left button still held.
    const juce::MouseEvent drag(juce::Desktop::getInstance().getMainMouseSource(), to,
                                juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                0.0f, &graph, &graph, now, start.toFloat(), now, 1, false);
    graph.mouseDrag(drag);
    // The panel gets the same drag as well, translated into its own coordinates, so neither
    // receiver may turn the movement into a new start phase.
    panel->mouseDrag(drag.getEventRelativeTo(panel));
    graph.mouseUp(editor_components::testing::clickAt(graph, start, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(read(ids->startPhase), 40 << 8);
    EXPECT_EQ(panel->startPhaseSlider.getValue(), 40);
    EXPECT_EQ(graph.graph.settings.startPhase, 40);
}

TEST_F(BrennicFxLfoPanels, RightClicksOpenTheMenusInThePanelsOrder)
{
    for (const auto& [panel, ids] : both())
    {
        SCOPED_TRACE(ids->waveform.toString());
        // Opening a menu does not depend on this page number being right, so it is checked once
        // per panel before the menus are tried.
        EXPECT_EQ(panel->getPopupMenu().getPage(), 5);
        // The graph's middle lies below its waveform strip.
        expectMenusAndResets(*panel, fx,
                             {{&panel->multiplierSlider, ids->multiplier},
                              {&panel->speedSlider, ids->speed},
                              {&panel->startPhaseSlider, ids->startPhase},
                              {&panel->depth1Knob, ids->depth1},
                              {&panel->depth2Knob, ids->depth2},
                              {&panel->visualizer, ids->startPhase},
                              {&panel->fadeSlider, ids->fade},
                              {&panel->triggerSelector, ids->trigger}});

        // The graph: its top 20 pixels are the waveform's, below the start phase's.
        auto& graph = panel->visualizer;
        // The x position plays no part in the choice between the two parameters; the middle only
        // keeps the press well inside the graph.
        const int middle = graph.getWidth() / 2;
        // The boundary is tried on both sides: y 19 is the last row that belongs to the waveform
        // and y 20 the first that belongs to the start phase.
        const std::pair<int, juce::Identifier> presses[] = {
            {0, ids->waveform}, {19, ids->waveform}, {20, ids->startPhase}, {30, ids->startPhase}};
        for (const auto& [y, id] : presses)
        {
            SCOPED_TRACE(y);
            // The runner's count rises with each menu shown. Comparing with the count before the
            // press proves that exactly one menu opened and that the name read below is not left
            // over from an earlier press.
            const int before = runner.shown;
            // The press is handed to the panel's own mouseDown with the graph as the event's
            // component, so the panel has to find the parameter from the component and the y
            // position.
            panel->mouseDown(editor_components::testing::clickAt(graph, {middle, y},
                                                                 juce::ModifierKeys::rightButtonModifier));
            ASSERT_EQ(runner.shown, before + 1);
            EXPECT_EQ(panel->getPopupMenu().getParameterName(), id);
            // The destination is the parameter's index within its group, placed in the high byte.
            EXPECT_EQ(panel->getPopupMenu().getDestination(), BrennicPanelsRig::groupIndexOf(fx, id) << 8);
        }
        // The waveform's reset writes its default.
        panel->mouseDown(editor_components::testing::clickAt(graph, {middle, 0},
                                                             juce::ModifierKeys::rightButtonModifier));
        int stored = 0;
        ASSERT_TRUE(fx.getDefaultValue(ids->waveform, stored));
        // The word must differ from the default before the reset, or the reset could not be seen.
        // It becomes 0x100, or 0x200 when 0x100 is itself the default.
        fromUnit(ids->waveform, stored == 0x100 ? 0x200 : 0x100);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(read(ids->waveform), stored);

        // The selector row has no menu of its own, although its parameter can be reached through
        // the strip at the top of the graph.
        expectNoMenuOn(*panel, {&panel->waveformSelector, &panel->title, &panel->speedCaption,
                                &panel->destinationCaption});
    }
}

// The first LFO can be modulated by the second and by the macros; the second
// only by the macros.
TEST_F(BrennicFxLfoPanels, EachLfoOffersItsOwnSources)
{
    // Index into both() and whether that LFO's menu must list the second LFO as a source.
    const std::pair<int, bool> expected[] = {{0, true}, {1, false}};
    for (const auto& [which, offersLfo2] : expected)
    {
        auto* panel = both()[static_cast<size_t>(which)].first;
        press(*panel, panel->speedSlider, juce::ModifierKeys::rightButtonModifier);
        // The runner keeps the menu shown last, here the one opened by the press on the speed
        // slider.
        const auto texts = menuTexts(runner.last);
        EXPECT_EQ(texts.contains("LFO 2"), offersLfo2) << texts.joinIntoString("|");
        EXPECT_TRUE(texts.contains("Performance")) << texts.joinIntoString("|");
        // The first LFO is missing from both menus, so this holds in either pass.
        EXPECT_FALSE(texts.contains("LFO 1")) << texts.joinIntoString("|");
    }
}

TEST_F(BrennicFxLfoPanels, TheDoublePanelSetsUpItsTwoLfos)
{
    // Kept in a local and not in the fixture's member, because the checks before the binding need
    // a pair of panels that both() has not bound.
    auto made = makeDouble(false);
    EXPECT_EQ(made->lfo1.title.getText(), "FX LFO 1");
    EXPECT_EQ(made->lfo2.title.getText(), "FX LFO 2");
    // The source type tells the destination boxes which LFO they serve: 5 for both boxes of the
    // first and 6 for both of the second.
    const std::pair<DestinationBox*, int> boxes[] = {{&made->lfo1.destinationA, 5},
                                                     {&made->lfo1.destinationB, 5},
                                                     {&made->lfo2.destinationA, 6},
                                                     {&made->lfo2.destinationB, 6}};
    for (const auto& [box, type] : boxes)
    {
        EXPECT_EQ(box->getSourceType(), type);
        EXPECT_EQ(box->getPage(), 4);
        EXPECT_EQ(box->getDestination(), Sound_Lfo1Dest1) << "until bound";
    }
    bind(made->lfo1, fxLfo(1));
    bind(made->lfo2, fxLfo(2));
    // Binding replaces the placeholder destination: box A takes the first destination identifier
    // and box B the second, separately for each LFO.
    EXPECT_EQ(made->lfo1.destinationA.getDestination(), FX_Lfo1Dest1);
    EXPECT_EQ(made->lfo1.destinationB.getDestination(), FX_Lfo1Dest2);
    EXPECT_EQ(made->lfo2.destinationA.getDestination(), FX_Lfo2Dest1);
    EXPECT_EQ(made->lfo2.destinationB.getDestination(), FX_Lfo2Dest2);

    // Unbound, nothing is written.
    auto lone = std::make_unique<FxLFOPanel>(*rig.processor, fx, DoubleLfoPanel::kFirstSources);
    shown(*lone, 500, 200);
    const int before = read(FX_Lfo1Speed);
    // Picks a value the stored word does not already show, so that a write could not go unnoticed.
    // A word of 74 << 8 shows 10 and leads to 11; another word leads to 10.
    lone->speedSlider.setValue(before / 256 - 64 == 10 ? 11 : 10, juce::sendNotificationSync);
    clickAndDeliver(*lone->waveformSelector.waveformButtons[2]);
    EXPECT_EQ(read(FX_Lfo1Speed), before);
}

TEST_F(BrennicFxLfoPanels, TextsDefaultsAndLights)
{
    const auto [panel, ids] = both()[0];
    // The controls are of different classes; the tooltip interface is the base through which one
    // loop can read them.
    const std::pair<juce::SettableTooltipClient*, const char*> tooltips[] = {
        {&panel->visualizer, "The LFO waveform. Drag horizontally to change start phase position."},
        {&panel->startPhaseSlider, "Sets the wave phase where the LFO will start when trigged."},
        {&panel->fadeSlider, "Fades the LFO modulation in or out. Positive values for fade-out, negative values for "
                             "fade-in. Mid position results in no fade in/out."},
        {&panel->multiplierSlider, "Sets LFO sync mode, and multiplies the speed by an integer factor. Prefix (x) "
                                   "syncs the LFO to the tempo and (.) lets the LFO run free."},
        {&panel->speedSlider, "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards "
                              "by using negative values."},
        {&panel->destinationA, "Selects the first of the two available destinations for the LFO."},
        {&panel->destinationB, "Selects the second of the two available destinations for the LFO."}};
    for (const auto& [control, text] : tooltips)
        EXPECT_EQ(control->getTooltip(), text);
    EXPECT_FALSE(panel->visualizer.graph.showGrid);
    EXPECT_EQ(panel->triggerSelector.label.getText(), "");
    EXPECT_EQ(panel->triggerSelector.labelPlacement, 4);
    EXPECT_EQ(panel->triggerSelector.buttonBounds, juce::Rectangle<int>(0, 0, 36, 24));
    EXPECT_EQ(panel->speedCaption.getJustificationType(), juce::Justification::centredTop);
    EXPECT_EQ(panel->destinationCaption.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ(panel->depthCaption.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ(panel->title.getJustificationType(), juce::Justification::topLeft);
    for (auto* box : {&panel->startPhaseSlider, &panel->fadeSlider, &panel->multiplierSlider, &panel->speedSlider})
    {
        // The four text boxes ignore the mouse wheel whatever the preference says; only the depth
        // knobs are tested against it below.
        EXPECT_EQ(box->boxSize, 1);
        EXPECT_FALSE(box->isScrollWheelEnabled());
    }
    auto& wheel = rig.processor->getPreferences()->getSliderMouseWheelValue();
    for (const bool on : {true, false})
    {
        wheel = on;
        // The preference reaches the knobs through queued messages, so they must be delivered
        // before the knobs are asked. Trying both settings shows that the knobs follow and do not
        // merely start out right.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(panel->depth1Knob.isScrollWheelEnabled(), on);
        EXPECT_EQ(panel->depth2Knob.isScrollWheelEnabled(), on);
    }

    // The depth knobs and the destination buttons sit on the panel's backdrop.
    panel->setHue(3);
    // Hue 3 differs from the fixture's 12, so a colour left over from the construction would be
    // noticed.
    const auto backdrop = widgets::hueColoursOf(*panel, 3).dark;
    EXPECT_EQ(panel->depth1Knob.findColour(widgets::BaseKnob::backgroundColourId), backdrop);
    EXPECT_EQ(panel->depth2Knob.findColour(widgets::BaseKnob::backgroundColourId), backdrop);
    EXPECT_EQ(panel->destinationB.button.findColour(widgets::actionButtonOnColourId), backdrop);
    // The title is the exception: it is expected in the bright colour of hue 12 even while the
    // panel is set to hue 3.
    EXPECT_EQ(panel->title.findColour(juce::Label::textColourId), widgets::hueColoursOf(*panel, kHue).bright);
    panel->setHue(kHue);

    // A double click returns a control to its parameter's default.
    const std::pair<juce::Slider*, std::pair<juce::Identifier, int (*)(int)>> defaults[] = {
        {&panel->speedSlider, {ids->speed, [](int s) { return s / 256 - 64; }}},
        {&panel->fadeSlider, {ids->fade, [](int s) { return s / 256 - 64; }}},
        {&panel->multiplierSlider, {ids->multiplier, [](int s) { return s / 256; }}},
        {&panel->depth1Knob, {ids->depth1, [](int s) { return s; }}},
        {&panel->depth2Knob, {ids->depth2, [](int s) { return s; }}}};
    for (const auto& [control, what] : defaults)
    {
        int stored = 0;
        ASSERT_TRUE(fx.getDefaultValue(what.first, stored));
        EXPECT_TRUE(control->isDoubleClickReturnEnabled()) << what.first.toString();
        EXPECT_EQ(control->getDoubleClickReturnValue(), what.second(stored)) << what.first.toString();
    }

    // Only the depth knobs light up, and fade by 1/30 a tick.
    for (int i = 0; i < 40; ++i)
        panel->timerCallback();
    // The forty ticks before this used up lights left from the binding, since a full light lasts
    // thirty. The highlight seen next can therefore come only from this word.
    fromUnit(ids->depth2, 0x1000);
    EXPECT_EQ(panel->depth2Knob.changeHighlight, 1.0f);
    panel->timerCallback();
    EXPECT_FLOAT_EQ(panel->depth2Knob.changeHighlight, 1.0f - 1.0f / 30.0f);
}

TEST_F(BrennicFxLfoPanels, TheLayoutAtItsSizes)
{
    const auto [panel, ids] = both()[0];
    // The second panel starts at 8 + 488 + 8 = 504, one margin to the right of the first.
    EXPECT_EQ(panels->lfo1.getBounds(), juce::Rectangle<int>(8, 8, 488, 284));
    EXPECT_EQ(panels->lfo2.getBounds(), juce::Rectangle<int>(504, 8, 488, 284));

    // Sizing one LFO directly fixes the numbers below without the double panel's division. The
    // bottom row has four columns 67 wide, starting at 230, 297, 364 and 431, with captions of 12
    // above sliders of 20 that end at the panel's lower edge, 200.
    panel->setSize(500, 200);
    const std::pair<juce::Component*, juce::Rectangle<int>> places[] = {
        {&panel->title, {4, 4, 214, 12}},
        {&panel->waveformSelector, {4, 20, 214, 20}},
        {&panel->triggerSelector, {4, 180, 218, 20}},
        {&panel->visualizer, {8, 48, 206, 124}},
        {&panel->destinationCaption, {230, 0, 182, 20}},
        {&panel->depthCaption, {416, 0, 84, 20}},
        {&panel->destinationA, {230, 35, 182, 21}},
        {&panel->depth1Knob, {416, 32, 80, 28}},
        {&panel->destinationB, {230, 79, 182, 21}},
        {&panel->depth2Knob, {416, 76, 80, 28}},
        {&panel->speedCaption, {230, 168, 67, 12}},
        {&panel->speedSlider, {230, 180, 67, 20}},
        {&panel->multiplierCaption, {297, 168, 67, 12}},
        {&panel->multiplierSlider, {297, 180, 67, 20}},
        {&panel->startPhaseCaption, {364, 168, 67, 12}},
        {&panel->startPhaseSlider, {364, 180, 67, 20}},
        {&panel->fadeCaption, {431, 168, 67, 12}},
        {&panel->fadeSlider, {431, 180, 67, 20}}};
    for (const auto& [child, bounds] : places)
        EXPECT_EQ(child->getBounds(), bounds) << child->getName();

    // With no room the margins still place the panels, but their sizes stop at zero instead of
    // going negative.
    panels->setSize(0, 0);
    EXPECT_EQ(panels->lfo1.getBounds(), juce::Rectangle<int>(8, 8, 0, 0));
    EXPECT_EQ(panels->lfo2.getBounds(), juce::Rectangle<int>(12, 8, 0, 0));
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 10}, {30, 15}, {40, 60}, {500, 30}, {100, 200}});
    testing::expectNoNegativeSizes(*panels, {{0, 0}, {10, 10}, {60, 30}, {1000, 300}});
    // Nothing lands left of the panel's edge.
    panel->setSize(30, 100);
    for (auto* child : panel->getChildren())
        EXPECT_GE(child->getX(), 0) << child->getName();
}

TEST(BrennicPanelPictures, TheFxLfoPanels)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // The pictures need the program's own look. The inner block makes rig and panels go away while
    // this object still exists.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Fx& fx = rig.kit().getFx();
        // The words are chosen to show different states: multiplier 11 lies in the synced half and
        // 14 in the free-running one, speed 80 shows 16 and speed 50 shows -14. The second LFO's
        // second depth is not set here.
        const std::pair<juce::Identifier, int> values[] = {
            {FX_Lfo1Waveform, 1 << 8}, {FX_Lfo1Speed, 80 << 8}, {FX_Lfo1Mult, 11 << 8},
            {FX_Lfo1Start, 32 << 8},   {FX_Lfo1Fade, 40 << 8},  {FX_Lfo1Trig, 1 << 8},
            {FX_Lfo1Depth1, 24000},    {FX_Lfo1Depth2, 8000},   {FX_Lfo2Waveform, 4 << 8},
            {FX_Lfo2Speed, 50 << 8},   {FX_Lfo2Mult, 14 << 8},  {FX_Lfo2Start, 64 << 8},
            {FX_Lfo2Fade, 90 << 8},    {FX_Lfo2Trig, 3 << 8},   {FX_Lfo2Depth1, 16384}};
        for (const auto& [id, value] : values)
            fx.setValueFromMachine(id, value, false);
        DoubleLfoPanel panels(*rig.processor, fx);
        bind(panels.lfo1, fxLfo(1));
        bind(panels.lfo2, fxLfo(2));
        panels.lfo1.setHue(kHue);
        panels.lfo2.setHue(kHue);
        panels.setSize(1000, 300);
        // The words were stored before the panels existed; this tick comes after the binding so
        // that the controls show them in the picture.
        rig.tick();
        // Thirty steps of 1/30 use up a full light, so the knobs are drawn at rest and not
        // highlighted.
        for (int i = 0; i < 30; ++i)
        {
            panels.lfo1.timerCallback();
            panels.lfo2.timerCallback();
        }
        widgets::testing::writePicture(panels, "fx-lfos.png");

        // One LFO alone at its own size.
        FxLFOPanel single(*rig.processor, fx, DoubleLfoPanel::kFirstSources);
        bind(single, fxLfo(1));
        single.setHue(kHue);
        single.setSize(500, 200);
        rig.tick();
        widgets::testing::writePicture(single, "fx-lfo.png");
    }
    // Messages still queued are delivered before the default look is withdrawn, and that happens
    // before the local object it points to is destroyed.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
