// The Quillon's two LFO panels of a track: every control both ways, the
// selectors, the double-click defaults and the right-click menu, the timer's
// live output, modulation ranges and fade, the layout and a picture of each.

#include "models/quillon/editor/panels/LfoPanel.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

#include <linqora/testing/MessagePump.h>

#include <functional>
#include <vector>

namespace linqora::quillon
{
namespace
{
using editor_components::testing::DefaultCase;
using editor_components::testing::expectBounds;
using editor_components::testing::expectDoubleClickDefaults;
using editor_components::testing::expectNoNegativeSizes;
using R = juce::Rectangle<int>;

// The size of the first case in the layout test and the size at which the picture test probes its
// pixels, so changing either number means recalculating both sets of coordinates.
constexpr int kWidth = 600;
constexpr int kHeight = 122;
// An index into makeHuePalette(). The picture test looks up the same entry to know which dark fill
// to expect.
constexpr int kHue = 12;

// The order has to match the LfoPanel::Parameter enumerators, because the tests index the result
// with them, as in ids[LfoPanel::depth]. Swapping two ids would tie a control to the wrong
// parameter.
LfoPanel::ParameterIds lfo1Ids()
{
    return {Sound_LfoSpeed, Sound_LfoMult,     Sound_LfoFade, Sound_LfoTrig,
            Sound_LfoStart, Sound_LfoWaveform, Sound_LfoDest, Sound_LfoDepth};
}

// The same slots in the same order for the second LFO, which lets one test body run over both
// panels.
LfoPanel::ParameterIds lfo2Ids()
{
    return {Sound_Lfo2Speed, Sound_Lfo2Mult,     Sound_Lfo2Fade, Sound_Lfo2Trig,
            Sound_Lfo2Start, Sound_Lfo2Waveform, Sound_Lfo2Dest, Sound_Lfo2Depth};
}

// GoogleTest builds a new fixture for each test, so sizes, display entries and stored values set
// by one test do not reach the next. Both panels live on the same processor and the same sound
// object, which is what lets a test see whether a change to one LFO disturbs the other.
struct QuillonLfoPanelTest : testing::PanelFixture
{
    QuillonLfoPanelTest()
    {
        // As the track tab sets them up.
        lfo1.setParameterIds(lfo1Ids());
        lfo2.setParameterIds(lfo2Ids());
        // The second panel alone is given its entries here. The first keeps the ones it was built
        // with, and the test of the ranges checks that those are kLfo1DisplayEntries.
        lfo2.setModulationDisplayEntries(LfoPanel::kLfo2DisplayEntries);
        for (auto* panel : {&lfo1, &lfo2})
        {
            panel->setHue(kHue);
            panel->setSize(kWidth, kHeight);
        }
        // Run after the ids and sizes are in place, so that anything the setup has left to send
        // goes out now. The next call then takes it off the link, and a test's first look at the
        // link does not find the setup's messages.
        tick();
        sentAnything();
    }

    // Asking also empties the link, so a second call in a row reports only what was sent since the
    // first. Calls that ignore the result are there to discard earlier messages.
    bool sentAnything() { return ! rig.link->take().empty(); }

    // The last argument picks the LFO's slot in the track's live values: 0 here and 1 for the
    // second panel, as the timer test relies on. The members need rig and sound, which the base
    // class has already built by then.
    LfoPanel lfo1{*rig.processor, sound, DestinationBox::lfo1, kTrack, 0};
    LfoPanel lfo2{*rig.processor, sound, DestinationBox::lfo2, kTrack, 1};
};

// The control arrives as a plain juce::Slider, so it is recognised by its address. The two
// high-resolution knobs show their text in a label of their own and the multiplier goes through
// its text function; the start phase and the fade fall through to the bare number.
juce::String shownText(LfoPanel& panel, juce::Slider& control)
{
    if (&control == &panel.speedKnob)
        return panel.speedKnob.highResLabel.getText();
    if (&control == &panel.depthKnob)
        return panel.depthKnob.highResLabel.getText();
    if (&control == &panel.multiplierKnob)
        return panel.multiplierKnob.textFunction(control.getValue());
    return juce::String(control.getValue());
}

// Each row holds two independent halves. The control is first turned to turnedTo and the stored
// value compared with sent; then unit arrives from the device and the knob's value and text are
// compared with shown and text. The text therefore belongs to unit, not to turnedTo.
TEST_F(QuillonLfoPanelTest, KnobsGoBothWays)
{
    struct Case
    {
        // A plain function pointer is enough because the lambdas below capture nothing. It takes
        // the panel as an argument, so one table serves both LFOs.
        juce::Slider& (*control)(LfoPanel&);
        LfoPanel::Parameter parameter;
        double turnedTo;
        int sent;
        int unit;
        double shown;
        const char* text;
    };
    // The return type has to be spelled out: a deduced one would drop the reference and try to
    // return the knob by value.
    const auto speed = [](LfoPanel& p) -> juce::Slider& { return p.speedKnob; };
    const auto multiplier = [](LfoPanel& p) -> juce::Slider& { return p.multiplierKnob; };
    const auto start = [](LfoPanel& p) -> juce::Slider& { return p.startPhaseKnob; };
    const auto fade = [](LfoPanel& p) -> juce::Slider& { return p.fadeSlider; };
    const auto depth = [](LfoPanel& p) -> juce::Slider& { return p.depthKnob; };
    // Speed is stored with its centre at 16384 and read in 256ths: 32766 gives 16382, and 16382 /
    // 256 shows as 63.99. A single step, 1 / 256, still reads 0.01 rather than 0.00, and a turn to
    // -0.5 lands on 16383. Depth keeps the stored number as its value and only its text is
    // centred: (32766 - 16384) / 128 is 127.98. The others use the high byte, the fade with an
    // offset of 64: (0 + 64) * 256 is 16384.
    const Case cases[] = {
        {speed, LfoPanel::speed, 0.0, 16384, 16384, 0.0, "0.00"},
        {speed, LfoPanel::speed, 1.0, 16385, 16385, 1.0, "0.01"},
        {speed, LfoPanel::speed, -0.5, 16383, 16383, -1.0, "-0.01"},
        {speed, LfoPanel::speed, 640.0, 17024, 0, -16384.0, "-64.00"},
        {speed, LfoPanel::speed, -16384.0, 0, 32766, 16382.0, "63.99"},
        {multiplier, LfoPanel::multiplier, 23.0, 5888, 11 * 256, 11.0, "2k"},
        {multiplier, LfoPanel::multiplier, 0.0, 0, 12 * 256, 12.0, "1"},
        {start, LfoPanel::startPhase, 40.0, 40 * 256, 127 * 256, 127.0, "127"},
        {fade, LfoPanel::fade, -64.0, 0, 32512, 63.0, "63"},
        {fade, LfoPanel::fade, 0.0, 16384, 0, -64.0, "-64"},
        {depth, LfoPanel::depth, 0.0, 0, 0, 0.0, "-128.00"},
        {depth, LfoPanel::depth, 20000.0, 20000, 16384, 16384.0, "0.00"},
        {depth, LfoPanel::depth, 32766.0, 32766, 32766, 32766.0, "127.98"},
    };
    for (auto* panel : {&lfo1, &lfo2})
    {
        const auto ids = panel->getParameterIds();
        for (const auto& c : cases)
        {
            const auto& id = ids[c.parameter];
            SCOPED_TRACE(id.toString() + " " + juce::String(c.turnedTo) + " / " + juce::String(c.unit));
            auto& control = c.control(*panel);
            testing::PanelFixture::turn(control, c.turnedTo);
            EXPECT_EQ(value(sound, id), c.sent);
            // What the turn has to send must go out and be discarded before the unit's value
            // arrives. Otherwise the last check of the loop could not tell a late message of the
            // turn from an echo of the shown value.
            tick();
            sentAnything();
            fromUnit(sound, id, c.unit);
            EXPECT_DOUBLE_EQ(control.getValue(), c.shown);
            EXPECT_EQ(shownText(*panel, control), c.text);
            // The stored value must still be exactly what the unit sent: showing it must not write
            // back a rounded or clamped version.
            EXPECT_EQ(value(sound, id), c.unit);
            EXPECT_FALSE(sentAnything()) << "a shown value is not sent back";
        }
    }
}

TEST_F(QuillonLfoPanelTest, TheMultiplierMarksSyncedEntriesWithTheCrossAndFreeOnesWithTheDot)
{
    const auto cross = widgets::valueGroupIcon(0.0).toString();
    const auto dot = widgets::valueGroupIcon(12.0).toString();
    // Without this the table below would prove nothing, since two equal icons would match in every
    // row.
    ASSERT_NE(cross, dot);
    struct Case
    {
        int entry;
        const char* text;
        // A reference to one of the two strings above, which outlive the table.
        const juce::String& icon;
    };
    // The 24 entries are two runs of twelve with the same texts, so 11 and 23 both read 2k and the
    // icon alone tells them apart. The rows 11 and 12 pin the border between the runs.
    const Case cases[] = {{0, "1", cross}, {10, "1k", cross}, {11, "2k", cross},
                          {12, "1", dot},  {13, "2", dot},    {23, "2k", dot}};
    auto& knob = lfo1.multiplierKnob;
    EXPECT_EQ(knob.getMaximum(), 23.0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        fromUnit(sound, Sound_LfoMult, c.entry * 256);
        EXPECT_EQ(knob.getValue(), c.entry);
        EXPECT_EQ(knob.textFunction(knob.getValue()), c.text);
        EXPECT_EQ(knob.iconFunction(knob.getValue()).toString(), c.icon);
    }
}

TEST_F(QuillonLfoPanelTest, TheSelectorsGoBothWaysAndDriveTheGraph)
{
    for (auto* panel : {&lfo1, &lfo2})
    {
        const auto ids = panel->getParameterIds();
        SCOPED_TRACE(ids[LfoPanel::speed].toString());
        // "HALF", the fifth trigger mode.
        panel->triggerModeSelector.buttons[4]->triggerClick();
        // triggerClick() posts the click as a message, so the value changes only once the message
        // loop has run. The fifth button has index 4, stored in the high byte as 4 * 256 = 1024.
        ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil(
            [&] { return value(sound, ids[LfoPanel::triggerMode]) == 1024; }));
        tick();
        fromUnit(sound, ids[LfoPanel::triggerMode], 2 * 256);
        EXPECT_EQ(panel->triggerModeSelector.getSelectedIndex(), 2);
        // A selector that answered the unit's value with a queued change of its own would
        // overwrite it here, so the queue is emptied before the stored value is checked again.
        linqora::testsupport::deliverQueuedMessages();
        EXPECT_EQ(value(sound, ids[LfoPanel::triggerMode]), 2 * 256);

        panel->waveformSelector.waveformButtons[3]->triggerClick();
        ASSERT_TRUE(linqora::testsupport::pumpMessagesUntil(
            [&] { return value(sound, ids[LfoPanel::waveform]) == 3 * 256; }));
        tick();
        EXPECT_EQ(panel->visualizer.graph.settings.waveform, 3);
        fromUnit(sound, ids[LfoPanel::waveform], 1 * 256);
        EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 1);
        // The graph has to follow the waveform from both sides: 3 came from the click above, 1
        // comes from the unit.
        EXPECT_EQ(panel->visualizer.graph.settings.waveform, 1);
        linqora::testsupport::deliverQueuedMessages();
        EXPECT_EQ(value(sound, ids[LfoPanel::waveform]), 1 * 256);

        // The start phase moves the graph's marker both ways.
        fromUnit(sound, ids[LfoPanel::startPhase], 64 * 256);
        // The marker takes the high byte, so 64 * 256 arrives as 64. The turn below reaches it
        // without a tick in between.
        EXPECT_EQ(panel->visualizer.graph.settings.startPhase, 64);
        testing::PanelFixture::turn(panel->startPhaseKnob, 30.0);
        EXPECT_EQ(panel->visualizer.graph.settings.startPhase, 30);
    }
}

TEST_F(QuillonLfoPanelTest, TheDestinationBoxIsTheLfosOwn)
{
    EXPECT_EQ(lfo1.destinationBox.getDestination(), Sound_LfoDest);
    EXPECT_EQ(lfo2.destinationBox.getDestination(), Sound_Lfo2Dest);
    EXPECT_EQ(lfo1.destinationBox.getModulator(), DestinationBox::lfo1);
    EXPECT_EQ(lfo2.destinationBox.getModulator(), DestinationBox::lfo2);
    EXPECT_EQ(lfo1.destinationBox.comboBox.getTooltip(), "Selects LFO destination.");

    // Only the second LFO's destination changes, so the first box must go on showing None.
    fromUnit(sound, Sound_Lfo2Dest, 26 * 256);
    EXPECT_EQ(lfo2.destinationBox.comboBox.getText(), "Filter Frequency");
    EXPECT_EQ(lfo1.destinationBox.comboBox.getText(), "None");
    // Item ids are the destination plus one, as JUCE keeps id 0 for no selection: id 39 stores 38
    // * 256. The synchronous notification makes the write happen before the call returns, so no
    // messages need pumping.
    lfo1.destinationBox.comboBox.setSelectedId(39, juce::sendNotificationSync);
    EXPECT_EQ(value(sound, Sound_LfoDest), 38 * 256);
    EXPECT_EQ(value(sound, Sound_Lfo2Dest), 26 * 256);
}

TEST_F(QuillonLfoPanelTest, DoubleClicksAndTheMenuGiveTheDeclaredDefaults)
{
    for (auto* panel : {&lfo1, &lfo2})
    {
        const auto& ids = panel->getParameterIds();
        // Each lambda turns a stored default into the value the control should show after the
        // double-click. A stored 16384, for example, is 0 on the speed knob, (16384 >> 8) - 64 = 0
        // on the fade and 16384 on the depth, whose value is the stored number itself.
        expectDoubleClickDefaults(sound, {{&panel->speedKnob, &ids[LfoPanel::speed], [](int s) { return s - 16384; }},
                                          {&panel->multiplierKnob, &ids[LfoPanel::multiplier],
                                           [](int s) { return s >> 8; }},
                                          {&panel->fadeSlider, &ids[LfoPanel::fade],
                                           [](int s) { return (s >> 8) - 64; }},
                                          {&panel->startPhaseKnob, &ids[LfoPanel::startPhase],
                                           [](int s) { return s >> 8; }},
                                          {&panel->depthKnob, &ids[LfoPanel::depth], [](int s) { return s; }}});

        // "Reset to default value" on the depth writes its declared default.
        int declared = 0;
        ASSERT_TRUE(sound.getDefaultValue(ids[LfoPanel::depth], declared));
        // Moves the depth to a known value first, so that the check below rests on what the menu
        // writes and not on a value that was there from the start.
        fromUnit(sound, ids[LfoPanel::depth], 1000);
        clickOn(*panel, panel->depthKnob, juce::ModifierKeys::rightButtonModifier);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(value(sound, ids[LfoPanel::depth]), declared);
    }
}

TEST_F(QuillonLfoPanelTest, ARightClickOpensTheMenuOfTheControlUnderIt)
{
    for (auto* panel : {&lfo1, &lfo2})
    {
        const auto& ids = panel->getParameterIds();
        // The visualizer stands for the waveform parameter, so a right click on the graph opens
        // the waveform's menu.
        const std::pair<juce::Component*, LfoPanel::Parameter> order[] = {
            {&panel->speedKnob, LfoPanel::speed},
            {&panel->multiplierKnob, LfoPanel::multiplier},
            {&panel->startPhaseKnob, LfoPanel::startPhase},
            {&panel->fadeSlider, LfoPanel::fade},
            {&panel->destinationBox, LfoPanel::destination},
            {&panel->visualizer, LfoPanel::waveform},
            {&panel->triggerModeSelector, LfoPanel::triggerMode},
            {&panel->depthKnob, LfoPanel::depth}};
        for (const auto& [control, parameter] : order)
        {
            SCOPED_TRACE(ids[parameter].toString());
            const int before = runner.shown;
            clickOn(*panel, *control, juce::ModifierKeys::rightButtonModifier);
            // An assertion and not an expectation, because the steps below read and answer the
            // menu that this click should have opened.
            ASSERT_EQ(runner.shown, before + 1);
            EXPECT_EQ(panel->getPopupMenu().getParameterName(), ids[parameter]);
            // JUCE reports 0 for a menu closed without a choice, so the loop goes on with nothing
            // written.
            runner.answer(0);
        }
        // The left button and the empty margin open nothing.
        const int before = runner.shown;
        clickOn(*panel, panel->speedKnob, juce::ModifierKeys::leftButtonModifier);
        clickOn(*panel, *panel, juce::ModifierKeys::rightButtonModifier, {2, 2});
        EXPECT_EQ(runner.shown, before);
    }

    // The first LFO's own parameters may be modulated only by the second.
    clickOn(lfo1, lfo1.speedKnob, juce::ModifierKeys::rightButtonModifier);
    // The iterator stays on the top level of the menu unless told to recurse, so this gathers the
    // titles of the direct submenus. An entry for LFO1 among them would let the LFO modulate
    // itself.
    juce::StringArray lfoMenus;
    for (juce::PopupMenu::MenuItemIterator it(runner.last); it.next();)
        if (it.getItem().subMenu != nullptr)
            lfoMenus.add(it.getItem().text);
    EXPECT_EQ(lfoMenus, juce::StringArray("LFO2"));
    runner.answer(ModulationPopupMenu::kLfo2Item);
    // Choosing the item in the first LFO's menu writes to the second LFO: its destination becomes
    // the number of the parameter that was clicked, in the high byte.
    EXPECT_EQ(value(sound, Sound_Lfo2Dest), number(sound, Sound_LfoSpeed) * 256);
}

TEST_F(QuillonLfoPanelTest, TheTimerShowsTheLiveOutputOfItsLfo)
{
    // The reference covers the track's slots for both LFOs. Full scale is 127, so 64 should show
    // as 64 / 127 and -127 as exactly -1.
    auto& values = rig.processor->getRealtimeStates().lfoValues[kTrack];
    values[0].store(64);
    values[1].store(-127);
    // The callbacks are called directly, so the result depends on neither a running timer nor
    // elapsed time.
    lfo1.timerCallback();
    lfo2.timerCallback();
    EXPECT_FLOAT_EQ(lfo1.visualizer.currentValue, 64.0f / 127.0f);
    EXPECT_FLOAT_EQ(lfo2.visualizer.currentValue, -1.0f);
    values[0].store(-127);
    lfo1.timerCallback();
    EXPECT_FLOAT_EQ(lfo1.visualizer.currentValue, -1.0f);

    // Past the eight audio tracks there is no live output to follow.
    LfoPanel past(*rig.processor, sound, DestinationBox::lfo1, QuillonAudioProcessor::kTracks, 0);
    past.timerCallback();
    EXPECT_FLOAT_EQ(past.visualizer.currentValue, 0.0f);
}

TEST_F(QuillonLfoPanelTest, EachKnobShowsTheRangeOfItsTableEntry)
{
    // Entries 52..59 are the first LFO's parameters (entries 1..8), 61..68
    // the second's (9..16): start phase, speed, multiplier and fade are
    // table entries 57, 52, 53, 54 and 66, 61, 62, 63.
    struct Case
    {
        LfoPanel& panel;
        widgets::BaseKnob& knob;
        int entry;
    };
    // The last column is the modulation entry, not the table row. The two differ by 51 for the
    // first LFO, where row 57 is entry 6, and by 52 for the second, where row 66 is entry 14.
    const Case cases[] = {
        {lfo1, lfo1.startPhaseKnob, 6},  {lfo1, lfo1.speedKnob, 1},  {lfo1, lfo1.multiplierKnob, 2},
        {lfo1, lfo1.fadeSlider, 3},      {lfo2, lfo2.startPhaseKnob, 14}, {lfo2, lfo2.speedKnob, 9},
        {lfo2, lfo2.multiplierKnob, 10}, {lfo2, lfo2.fadeSlider, 11},
    };
    EXPECT_EQ(lfo1.getModulationDisplayEntries(), LfoPanel::kLfo1DisplayEntries);
    auto& states = rig.processor->getModulationStates(kTrack);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.knob.getName() + " of entry " + juce::String(c.entry));
        modulate(kTrack, c.entry, 0.25f, -0.5f);
        c.panel.timerCallback();
        // The knob holds the pair in the reverse order of modulate()'s arguments: the second,
        // -0.5, lands in slot 0 and the first, 0.25, in slot 1.
        EXPECT_EQ(c.knob.modulationValues[0], -0.5f);
        EXPECT_EQ(c.knob.modulationValues[1], 0.25f);
        EXPECT_TRUE(states.isShown(c.entry));
        // Every other knob of both panels shows nothing.
        for (const auto& other : cases)
            if (&other.knob != &c.knob)
            {
                other.panel.timerCallback();
                EXPECT_EQ(other.knob.modulationValues[1], 0.0f) << other.knob.getName();
            }
        // Clears the entry before the next row. Left at 0.25, it would make this knob fail the
        // check on the other knobs in the next round.
        modulate(kTrack, c.entry, 0.0f, 0.0f);
    }
    // The depth shows no range.
    modulate(kTrack, 8, 0.5f, 0.5f);
    lfo1.timerCallback();
    EXPECT_EQ(lfo1.depthKnob.modulationValues[1], 0.0f);

    // An entry outside the table, or one that cannot be modulated, shows none.
    modulate(kTrack, 0, 0.5f, 0.75f);
    // Entries 0 and 1 carry a range on purpose: a lookup that fell back to either of them, or a
    // speed knob still tied to its old entry 1, would show 0.5 instead of 0.
    modulate(kTrack, 1, 0.5f, 0.75f);
    // The four rows go to start phase, speed, multiplier and fade in that order: one too high, one
    // below zero, one that cannot be modulated, and a valid one for the fade.
    lfo1.setModulationDisplayEntries({164, -1, 0, 40});
    lfo1.timerCallback();
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&lfo1.startPhaseKnob, &lfo1.speedKnob,
                                                                 &lfo1.multiplierKnob})
        EXPECT_EQ(knob->modulationValues[1], 0.0f) << knob->getName();
    // Entry 40 is the filter's base (entry 33).
    modulate(kTrack, 33, 0.125f, 0.0f);
    lfo1.timerCallback();
    EXPECT_EQ(lfo1.fadeSlider.modulationValues[1], 0.125f);
}

TEST_F(QuillonLfoPanelTest, ChangesLightUpAndFadeOverThirtyTicks)
{
    fromUnit(sound, Sound_LfoSpeed, 20000);
    fromUnit(sound, Sound_LfoMult, 5 * 256);
    fromUnit(sound, Sound_LfoFade, 10 * 256);
    fromUnit(sound, Sound_LfoStart, 10 * 256);
    fromUnit(sound, Sound_LfoDepth, 100);
    const std::vector<widgets::BaseKnob*> knobs{&lfo1.speedKnob, &lfo1.multiplierKnob, &lfo1.fadeSlider,
                                                &lfo1.startPhaseKnob, &lfo1.depthKnob};
    for (auto* knob : knobs)
        EXPECT_EQ(knob->changeHighlight, 1.0f) << knob->getName();
    // Nothing has counted the highlights down since the values arrived, so after 29 calls they
    // must still be above zero.
    for (int n = 0; n < 29; ++n)
        lfo1.timerCallback();
    for (auto* knob : knobs)
        EXPECT_GT(knob->changeHighlight, 0.0f) << knob->getName();
    // Two calls bring the count to 31. Going one past the thirtieth leaves room for the small
    // remainder a float may keep when it is counted down in fractions.
    lfo1.timerCallback();
    lfo1.timerCallback();
    for (auto* knob : knobs)
        EXPECT_LE(knob->changeHighlight, 0.0f) << knob->getName();

    // The user's speed turn lights it up too.
    testing::PanelFixture::turn(lfo1.speedKnob, 100.0);
    EXPECT_EQ(lfo1.speedKnob.changeHighlight, 1.0f);
}

TEST_F(QuillonLfoPanelTest, NothingIsWrittenBeforeTheParametersAreGiven)
{
    // A panel that never gets setParameterIds(), next to the fixture's two that did.
    LfoPanel bare(*rig.processor, sound, DestinationBox::lfo1, kTrack, 0);
    // The controls need real bounds, or the right click below would not land on the speed knob.
    bare.setSize(kWidth, kHeight);
    tick();
    sentAnything();
    for (auto* knob : std::initializer_list<juce::Slider*>{&bare.speedKnob, &bare.multiplierKnob,
                                                            &bare.startPhaseKnob, &bare.fadeSlider, &bare.depthKnob})
        testing::PanelFixture::turn(*knob, 10.0);
    bare.triggerModeSelector.buttons[1]->triggerClick();
    // The button's click is still queued at this point. Without delivering it, the check that
    // nothing was sent would pass before the click had any effect.
    linqora::testsupport::deliverQueuedMessages();
    EXPECT_FALSE(sentAnything());
    const int before = runner.shown;
    clickOn(bare, bare.speedKnob, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(runner.shown, before);
}

TEST_F(QuillonLfoPanelTest, TheLayoutFollowsTheFormulas)
{
    struct Case
    {
        int width, height;
        R waveform, visualizer, trigger, destinationCaption, depthCaption, box, depth;
        // Both arrays run in the order of the columns on screen, which differs from the order of
        // the parameter ids.
        std::array<R, 4> captions, controls; // start phase, fade, speed, multiplier
    };
    // The four right columns share the width from x 370 to ten pixels before the edge: (600 - 380)
    // / 4 = 55 and (900 - 380) / 4 = 130. The graph gets the height less 72, so 50 and 128, and at
    // a height of 60 the -12 is held at 0. The trigger row starts 28 pixels above the bottom: 94,
    // 172 and 32.
    const Case cases[] = {
        {600, 122,
         {10, 8, 166, 20}, {16, 36, 146, 50}, {8, 94, 166, 20},
         {186, 22, 118, 16}, {304, 22, 66, 16}, {182, 52, 122, 21}, {317, 42, 40, 61},
         {{{370, 22, 55, 20}, {425, 22, 55, 20}, {480, 22, 55, 20}, {535, 22, 55, 20}}},
         {{{370, 42, 55, 59}, {425, 42, 55, 60}, {480, 42, 55, 61}, {535, 42, 55, 61}}}},
        {900, 200,
         {10, 8, 166, 20}, {16, 36, 146, 128}, {8, 172, 166, 20},
         {186, 22, 118, 16}, {304, 22, 66, 16}, {182, 91, 122, 21}, {317, 81, 40, 61},
         {{{370, 22, 130, 20}, {500, 22, 130, 20}, {630, 22, 130, 20}, {760, 22, 130, 20}}},
         {{{370, 42, 130, 59}, {500, 42, 130, 60}, {630, 42, 130, 61}, {760, 42, 130, 61}}}},
        // Too narrow for the columns, too low for the graph.
        {300, 60,
         {10, 8, 166, 20}, {16, 36, 146, 0}, {8, 32, 166, 20},
         {186, 22, 106, 16}, {292, 22, 0, 16}, {176, 22, 122, 21}, {272, 12, 40, 61},
         {{{292, 22, 0, 20}, {292, 22, 0, 20}, {292, 22, 0, 20}, {292, 22, 0, 20}}},
         {{{292, 42, 0, 10}, {292, 42, 0, 10}, {292, 42, 0, 10}, {292, 42, 0, 10}}}},
        {0, 0,
         {10, 8, 4, 0}, {16, 16, 0, 0}, {8, 8, 4, 0},
         {16, 8, 0, 0}, {12, 8, 0, 0}, {-49, -15, 122, 21}, {-8, -25, 40, 61},
         {{{8, 8, 0, 0}, {8, 8, 0, 0}, {8, 8, 0, 0}, {8, 8, 0, 0}}},
         {{{8, 8, 0, 0}, {8, 8, 0, 0}, {8, 8, 0, 0}, {8, 8, 0, 0}}}},
    };
    for (auto* panel : {&lfo1, &lfo2})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(juce::String(c.width) + " x " + juce::String(c.height));
            // setSize() lays out again only when the size changes. The first case therefore checks
            // the layout made in the fixture's constructor, the later ones a layout after a
            // resize.
            panel->setSize(c.width, c.height);
            // The destination box and the depth knob keep their size and are centred on their
            // column, so they may stick out of it. At zero width the box is centred on x 12 and
            // starts at 12 - 61 = -49. Negative positions are thus expected; negative sizes are
            // not, which the call after the loops checks.
            expectBounds({{&panel->waveformSelector, c.waveform},
                          {&panel->visualizer, c.visualizer},
                          {&panel->triggerModeSelector, c.trigger},
                          {&panel->destinationCaption, c.destinationCaption},
                          {&panel->depthCaption, c.depthCaption},
                          {&panel->destinationBox, c.box},
                          {&panel->depthKnob, c.depth},
                          {&panel->startPhaseCaption, c.captions[0]},
                          {&panel->fadeCaption, c.captions[1]},
                          {&panel->speedCaption, c.captions[2]},
                          {&panel->multiplierCaption, c.captions[3]},
                          {&panel->startPhaseKnob, c.controls[0]},
                          {&panel->fadeSlider, c.controls[1]},
                          {&panel->speedKnob, c.controls[2]},
                          {&panel->multiplierKnob, c.controls[3]}});
        }
    expectNoNegativeSizes(lfo1, {{0, 0}, {1, 1}, {17, 17}, {185, 130}, {187, 23}, {420, 40}, {kWidth, kHeight}});

    // The trigger row: 33 x 12 buttons without gaps, no caption.
    EXPECT_EQ(lfo1.triggerModeSelector.buttonBounds, R(0, 0, 33, 12));
    EXPECT_EQ(lfo1.triggerModeSelector.gap, 0);
    EXPECT_EQ(lfo1.triggerModeSelector.labelPlacement, 4);
}

TEST_F(QuillonLfoPanelTest, PicturesShowBothPanelsOnTheirFill)
{
    fromUnit(sound, Sound_LfoWaveform, 1 * 256);
    // Entry 11 is the last one with the cross and entry 12, given to the second LFO below, the
    // first one with the dot, so the two pictures show both icons.
    fromUnit(sound, Sound_LfoMult, 11 * 256);
    fromUnit(sound, Sound_LfoDest, 26 * 256);
    fromUnit(sound, Sound_LfoDepth, 24000);
    fromUnit(sound, Sound_Lfo2Waveform, 3 * 256);
    fromUnit(sound, Sound_Lfo2Mult, 12 * 256);
    fromUnit(sound, Sound_Lfo2Trig, 4 * 256);
    fromUnit(sound, Sound_Lfo2Fade, 100 * 256);
    const auto fill = widgets::LookAndFeelVostrel::makeHuePalette()[kHue].dark;
    for (const auto& [panel, name] : {std::pair{&lfo1, "lfo1-panel.png"}, std::pair{&lfo2, "lfo2-panel.png"}})
    {
        SCOPED_TRACE(name);
        const auto image = testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), name);
        // At y 60 the graph covers x 16 to 161, so 9 and 175 are spots beside it where the bare
        // fill shows.
        EXPECT_EQ(image.getPixelAt(9, 60).getARGB(), fill.getARGB());
        EXPECT_EQ(image.getPixelAt(175, 60).getARGB(), fill.getARGB());
        EXPECT_NE(image.getPixelAt(176, 60).getARGB(), fill.getARGB()) << "the fill ends with the left column";
        // The trigger row covers y 94 to 113, which makes 114 the first row of pixels below the
        // left column.
        EXPECT_NE(image.getPixelAt(9, 114).getARGB(), fill.getARGB()) << "nor does it reach the bottom margin";
    }
}
} // namespace
} // namespace linqora::quillon
