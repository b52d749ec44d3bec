/*
 * Drives the performance panel and its modulation content against a live kit, in both directions.
 * A value set as if from the unit lies in the kit until the test ticks the update timer, and only
 * then do the widgets follow. A change made on a knob, chooser, switch or name editor is read back
 * from the kit straight away, with no tick between. Stored words carry their number in the high
 * byte, so the expectations are mostly shifts by eight with an offset for the bipolar ranges.
 * Clicks and key presses go through the message queue, which the helpers empty before a test looks
 * at the result.
 */
#include "models/brennic/editor/panels/PerformancePanels.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/KitDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using editor_components::testing::clickAt;

// As the kit tab sets it for the macros.
constexpr int kHue = 12;
constexpr int kSlots = ModulationPerformanceContent::kSlots;

// Keeps the loops and case tables in int while the arrays and identifier getters take unsigned. A
// negative index would wrap to a huge one, so pass only valid macros and slots.
unsigned u(int index) { return static_cast<unsigned>(index); }

// Macros count from zero: macro 3 is the one whose button reads D while it has its default name.
const juce::Identifier& valueOf(int macro) { return Brennic::getKitPerformanceValueIdentifier(u(macro)); }
const juce::Identifier& bipolarOf(int macro) { return Brennic::getKitPerformanceBipolarIdentifier(u(macro)); }
const juce::Identifier& nameOf(int macro) { return Brennic::getKitPerformanceNameIdentifier(u(macro)); }
// Depth, track and destination belong to one slot of one macro, unlike the value, flag and name
// above, which the macro has once.
const juce::Identifier& depthOf(int macro, int slot)
{
    return Brennic::getKitPerformanceDepthIdentifier(u(macro), u(slot));
}
const juce::Identifier& trackOf(int macro, int slot)
{
    return Brennic::getKitPerformanceTrackIdentifier(u(macro), u(slot));
}
const juce::Identifier& destinationOf(int macro, int slot)
{
    return Brennic::getKitPerformanceDestinationIdentifier(u(macro), u(slot));
}

// Tests that need a panel start from make(); the kit they read and the rig that ticks it come from
// the base fixture.
struct BrennicPerformancePanel : testing::SoundPanelFixture
{
    // The 700 x 300 size matters to the layout test, whose pixel numbers are worked out from it.
    std::unique_ptr<PerformancePanel> make()
    {
        auto panel = std::make_unique<PerformancePanel>(*rig.processor);
        panel->setHue(kHue);
        shown(*panel, 700, 300);
        return panel;
    }

    // Reads the name the kit holds, not the button's text. The two differ between a write and the
    // next tick.
    juce::String nameIn(int macro)
    {
        juce::String text;
        EXPECT_TRUE(kit.getStringValue(nameOf(macro), text));
        return text;
    }

    // Calls the panel's own handler with an event that originates from the given control, as when
    // the panel listens to its children. The panel decides from that control whether a name is to
    // be edited.
    void doubleClick(PerformancePanel& panel, juce::Component& control)
    {
        panel.mouseDoubleClick(clickAt(control, control.getLocalBounds().getCentre(),
                                       juce::ModifierKeys::leftButtonModifier));
    }

    // JUCE's text editor posts return and escape as messages instead of acting inside keyPressed,
    // so the queue has to be emptied before the effect can be checked. ASSERT_TRUE needs a void
    // function, and its failure leaves only this helper, not the calling test.
    static void press(juce::TextEditor& editor, int key)
    {
        editor.keyPressed(juce::KeyPress(key));
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }

    // On return the selection has taken effect: heading, toggle states and bound identifiers are
    // new. The values of the newly bound parameters still wait for a tick.
    static void select(PerformancePanel& panel, int macro)
    {
        widgets::testing::click(*panel.buttons[u(macro)]);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }
};

// The knob shows the high byte, less 64 when the macro is bipolar: 0x2000 is 32, shown as -32, and
// 0x40FF still shows 64 because the low byte is dropped. Reading the kit back guards against a
// loop in which showing a value would write a rounded one, here 0x4000 over 0x40FF.
TEST_F(BrennicPerformancePanel, AMacrosStoredValueShowsByItsMode)
{
    auto panel = make();
    struct Case
    {
        // The word stored for the bipolar parameter, tried with both 256 and 1.
        int flag;
        int stored;
        int shown;
    };
    // Any non-zero flag makes the macro bipolar.
    const Case cases[] = {{0, 0, 0},        {0, 0x7F00, 127}, {0, 0x4000, 64}, {0, 0x40FF, 64},
                          {256, 0x4000, 0}, {256, 0, -64},    {256, 0x7F00, 63}, {1, 0x2000, -32}};
    // The cases share one macro, so the knob also has to change its range from one mode to the
    // other on the way. Each fromUnit ticks, so the mode is in place before the value arrives.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.flag) + " " + juce::String(c.stored));
        rig.fromUnit(kit, bipolarOf(3), c.flag);
        rig.fromUnit(kit, valueOf(3), c.stored);
        auto& knob = *panel->knobs[3];
        EXPECT_EQ(knob.bipolar, c.flag != 0);
        EXPECT_EQ(knob.getMinimum(), c.flag != 0 ? -64 : 0);
        EXPECT_EQ(knob.getValue(), c.shown);
        EXPECT_EQ(BrennicPanelsRig::read(kit, valueOf(3)), c.stored) << "a value from the unit writes nothing";
        EXPECT_EQ(BrennicPanelsRig::read(kit, bipolarOf(3)), c.flag);
    }
}

// The inverse of the conversion above: bipolar adds 64 before the shift, so -1 becomes 63 and is
// stored as 0x3F00, while unipolar 64 is stored as 0x4000 directly.
TEST_F(BrennicPerformancePanel, EachKnobWritesItsOwnMacroByItsMode)
{
    auto panel = make();
    struct Case
    {
        bool bipolar;
        int shown;
        int stored;
    };
    // The order of the last case counts: it leaves each macro at 0x4000, which the neighbour check
    // below relies on.
    const Case cases[] = {{true, -64, 0},  {true, 63, 0x7F00}, {true, 0, 0x4000}, {true, -1, 0x3F00},
                          {false, 127, 0x7F00}, {false, 0, 0}, {false, 64, 0x4000}};
    // The neighbour is the next macro, wrapping round. It still holds 0 because its turn has not
    // come, except for the last macro, whose neighbour is macro 0, already left at 0x4000.
    for (int macro = 0; macro < PerformancePanel::kPerformances; ++macro)
    {
        SCOPED_TRACE(macro);
        auto& knob = *panel->knobs[u(macro)];
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.shown);
            rig.fromUnit(kit, bipolarOf(macro), c.bipolar ? 256 : 0);
            knob.setValue(c.shown, juce::sendNotificationSync);
            EXPECT_EQ(BrennicPanelsRig::read(kit, valueOf(macro)), c.stored);
            // The user's own change lights the knob too, before any tick.
            EXPECT_EQ(knob.changeHighlight, 1.0f);
            rig.tick();
        }
        // Its neighbours are untouched.
        EXPECT_EQ(BrennicPanelsRig::read(kit, valueOf((macro + 1) % PerformancePanel::kPerformances)),
                  macro == PerformancePanel::kPerformances - 1 ? 0x4000 : 0);
    }
}

// The stored word has no mode of its own: 0x4000 is 64 unipolar and 0 bipolar. Changing the flag
// therefore has to move the knob without notifying, or the new reading would be written back over
// the word.
TEST_F(BrennicPerformancePanel, SwitchingTheModeMovesTheKnobAndWritesNothing)
{
    auto panel = make();
    rig.fromUnit(kit, valueOf(5), 0x4000);
    auto& knob = *panel->knobs[5];
    EXPECT_EQ(knob.getValue(), 64);
    rig.fromUnit(kit, bipolarOf(5), 256);
    EXPECT_EQ(knob.getValue(), 0);
    rig.fromUnit(kit, bipolarOf(5), 0);
    EXPECT_EQ(knob.getValue(), 64);
    EXPECT_EQ(BrennicPanelsRig::read(kit, valueOf(5)), 0x4000);

    // Both at one tick land where they belong, whichever comes first.
    kit.setValueFromMachine(valueOf(5), 0x5000, false);
    // Both changes are pending before the single tick. 0x50 is 80, so the right end is 16;
    // converting the value by the old flag alone would leave the knob at 80 or at the top of its
    // new range.
    kit.setValueFromMachine(bipolarOf(5), 256, false);
    rig.tick();
    EXPECT_EQ(knob.getValue(), 0x50 - 64);
}

// The kit is filled first and never ticked, so what the knobs show can only come from the panel's
// constructor reading it.
TEST_F(BrennicPerformancePanel, TheKnobsShowWhatTheKitHoldsAtOnceAndReturnToTheDefault)
{
    kit.setValueFromMachine(bipolarOf(2), 256, false);
    kit.setValueFromMachine(valueOf(2), 0x6000, false);
    kit.setValueFromMachine(valueOf(8), 0x1200, false);
    PerformancePanel panel(*rig.processor);
    EXPECT_EQ(panel.knobs[2]->getValue(), 0x60 - 64);
    EXPECT_TRUE(panel.knobs[2]->bipolar);
    EXPECT_EQ(panel.knobs[8]->getValue(), 0x12);
    EXPECT_FALSE(panel.knobs[8]->bipolar);
    // A double click returns to 0 in either mode, which is the middle of a bipolar knob and the
    // bottom of a unipolar one.
    for (auto& knob : panel.knobs)
    {
        EXPECT_TRUE(knob->isDoubleClickReturnEnabled());
        EXPECT_EQ(knob->getDoubleClickReturnValue(), 0.0);
        EXPECT_EQ(knob->getTooltip(), "Change the value of the performance parameter.");
    }
}

// Two timers are at work: the rig's tick brings the value and sets the highlight to 1, the panel's
// own callback takes 1/30 off it. The test calls both by hand, so no real time passes.
TEST_F(BrennicPerformancePanel, AValueFromTheUnitLightsItsKnobAndTheTimerFadesIt)
{
    auto panel = make();
    rig.fromUnit(kit, valueOf(1), 0x3000);
    auto& knob = *panel->knobs[1];
    EXPECT_EQ(knob.changeHighlight, 1.0f);
    EXPECT_LE(panel->knobs[0]->changeHighlight, 0.0f);
    panel->timerCallback();
    EXPECT_FLOAT_EQ(knob.changeHighlight, 1.0f - 1.0f / 30.0f);
    // Thirty steps take the highlight to about zero, so forty more are sure to pass it. It ends
    // below zero, which is why an unlit knob is tested as at most zero, not as equal to it.
    for (int i = 0; i < 40; ++i)
        panel->timerCallback();
    EXPECT_LT(knob.changeHighlight, 0.0f);
}

// The buttons follow the stored names at each tick, but the heading is set by a selection. Until
// the first one it reads MACRO A, even after macro 0 has been renamed.
TEST_F(BrennicPerformancePanel, ButtonsCarryTheNamesTheHeadingOnlyASelectedOne)
{
    auto panel = make();
    for (int macro = 0; macro < PerformancePanel::kPerformances; ++macro)
    {
        EXPECT_EQ(panel->buttons[u(macro)]->getButtonText(), juce::String::charToString(static_cast<juce::juce_wchar>('A' + macro)));
        EXPECT_EQ(panel->buttons[u(macro)]->getToggleState(), macro == 0);
        EXPECT_TRUE(panel->buttons[u(macro)]->getTooltip().startsWith("Click to select which performance knob"));
    }
    EXPECT_EQ(panel->heading.getText(), "MACRO A");
    kit.setStringValueFromMachine(nameOf(0), "FILTER");
    rig.tick();
    EXPECT_EQ(panel->buttons[0]->getButtonText(), "FILTER");
    EXPECT_EQ(panel->heading.getText(), "MACRO A");
    // Macro 0 is already the selected one; clicking it again still refreshes the heading.
    select(*panel, 0);
    EXPECT_EQ(panel->heading.getText(), "FILTER");
}

// Selecting swaps the identifiers of the content at once, while its controls keep the old macro's
// values until the next tick.
TEST_F(BrennicPerformancePanel, SelectingAMacroLightsItsButtonAndRebindsTheContent)
{
    auto panel = make();
    auto& content = panel->modulation;
    EXPECT_EQ(content.getBipolarId(), bipolarOf(0));
    EXPECT_EQ(content.depthIdOf(4), depthOf(0, 4));

    // Set without a tick and before the selection, so the content has to fetch these values
    // through its new binding. The flag is 1 and not 256 because the switch, unlike the knob,
    // lights only at one.
    kit.setValueFromMachine(depthOf(3, 0), 100 << 8, false);
    kit.setValueFromMachine(trackOf(3, 2), 4, false);
    kit.setValueFromMachine(bipolarOf(3), 1, false);
    select(*panel, 3);
    EXPECT_EQ(panel->getSelectedPerformance(), 3);
    for (int macro = 0; macro < PerformancePanel::kPerformances; ++macro)
        EXPECT_EQ(panel->buttons[u(macro)]->getToggleState(), macro == 3) << macro;
    EXPECT_EQ(panel->heading.getText(), "D");
    EXPECT_EQ(content.getBipolarId(), bipolarOf(3));
    for (int slot = 0; slot < kSlots; ++slot)
    {
        EXPECT_EQ(content.depthIdOf(slot), depthOf(3, slot));
        EXPECT_EQ(content.trackIdOf(slot), trackOf(3, slot));
        EXPECT_EQ(content.destinationOf(slot).getDestination(), destinationOf(3, slot));
    }
    // The values follow at the next tick.
    EXPECT_EQ(content.depthOf(0).getValue(), -64);
    rig.tick();
    // The depth is the high byte less 128, so 100 shows as -28. Track 4 is chooser id 5, as the
    // ids start at one.
    EXPECT_EQ(content.depthOf(0).getValue(), 100 - 128);
    EXPECT_EQ(content.trackChooserOf(2).getSelectedId(), 5);
    EXPECT_TRUE(content.bipolarSwitch.getToggleState());

    // The macro left is no longer heard nor written.
    rig.fromUnit(kit, depthOf(0, 0), 20 << 8);
    EXPECT_EQ(content.depthOf(0).getValue(), 100 - 128);
    // The depth 10 is stored as 138 in the high byte, under macro 3. Macro 0 keeps the 20 that has
    // just come from the unit.
    content.depthOf(0).setValue(10, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(kit, depthOf(3, 0)), 138 << 8);
    EXPECT_EQ(BrennicPanelsRig::read(kit, depthOf(0, 0)), 20 << 8);
}

// The editor is laid over the button it renames, and its empty bounds mean that it is closed.
// Return writes to the kit at once; the button takes its text from the kit at the next tick.
TEST_F(BrennicPerformancePanel, ADoubleClickEditsTheNameWhichEnterWrites)
{
    auto panel = make();
    auto& editor = panel->nameEditor;
    EXPECT_TRUE(editor.getBounds().isEmpty());
    doubleClick(*panel, *panel->buttons[6]);
    EXPECT_EQ(editor.getBounds(), panel->buttons[6]->getBounds());
    EXPECT_EQ(editor.getText(), "G");
    EXPECT_EQ(panel->getEditingNameId(), nameOf(6));

    editor.setText("LEAD", true);
    press(editor, juce::KeyPress::returnKey);
    EXPECT_EQ(nameIn(6), "LEAD");
    EXPECT_TRUE(editor.getBounds().isEmpty());
    EXPECT_EQ(panel->buttons[6]->getButtonText(), "G");
    rig.tick();
    EXPECT_EQ(panel->buttons[6]->getButtonText(), "LEAD");
    EXPECT_EQ(panel->heading.getText(), "MACRO A");

    // Hidden, a return writes nothing; the identifier stays set.
    kit.setStringValueFromMachine(nameOf(6), "BASS");
    // The kit's name was changed to BASS just before, so a write from the closed editor would be
    // seen. What blocks the write is that the editor is closed, as the identifier is still that of
    // macro 6.
    editor.setText("OTHER", false);
    press(editor, juce::KeyPress::returnKey);
    EXPECT_EQ(nameIn(6), "BASS");
    EXPECT_EQ(panel->getEditingNameId(), nameOf(6));
}

// The name reaches the kit only through return. The other two ways out close the editor, empty it
// and leave the stored name as it was.
TEST_F(BrennicPerformancePanel, EscapeOrLeavingTheEditorWritesNothing)
{
    auto panel = make();
    auto& editor = panel->nameEditor;
    // Both ways run on the same panel, so the first also has to leave the editor fit to be opened
    // again.
    for (const bool escape : {true, false})
    {
        SCOPED_TRACE(escape ? "escape" : "focus lost");
        doubleClick(*panel, *panel->buttons[1]);
        editor.setText("CHANGED", true);
        if (escape)
        {
            press(editor, juce::KeyPress::escapeKey);
        }
        else
        {
            // Called directly, as no real focus moves in the test. JUCE's editor reports the loss
            // through a posted message, hence the delivery that follows.
            editor.focusLost(juce::Component::focusChangedByMouseClick);
            ASSERT_TRUE(testsupport::deliverQueuedMessages());
        }
        EXPECT_TRUE(editor.getBounds().isEmpty());
        EXPECT_TRUE(editor.isEmpty());
        EXPECT_EQ(nameIn(1), "B");
    }
}

// The name being edited and the selected macro are separate state. The double click fixes the
// identifier to write, so return still names macro 2 although macro 4 has been selected meanwhile.
TEST_F(BrennicPerformancePanel, SelectingAnotherMacroWhileEditingKeepsTheEditedName)
{
    auto panel = make();
    auto& editor = panel->nameEditor;
    doubleClick(*panel, *panel->buttons[2]);
    select(*panel, 4);
    EXPECT_EQ(panel->getEditingNameId(), nameOf(2));
    EXPECT_EQ(panel->getSelectedPerformance(), 4);
    editor.setText("PAD", true);
    press(editor, juce::KeyPress::returnKey);
    EXPECT_EQ(nameIn(2), "PAD");
    EXPECT_EQ(nameIn(4), "E");

    // An empty name is written too.
    doubleClick(*panel, *panel->buttons[2]);
    editor.setText({}, true);
    press(editor, juce::KeyPress::returnKey);
    EXPECT_EQ(nameIn(2), "");
}

// A double click is also how one picks a word in a text editor. Here the event comes from the
// editor lying over the button, and treating it as a click on the button would load the stored G
// over the typed LEA.
TEST_F(BrennicPerformancePanel, ADoubleClickInTheOpenEditorKeepsWhatWasTyped)
{
    auto panel = make();
    auto& editor = panel->nameEditor;
    doubleClick(*panel, *panel->buttons[6]);
    editor.setText("LEA", true);
    doubleClick(*panel, editor);
    EXPECT_EQ(editor.getText(), "LEA");
    EXPECT_EQ(editor.getBounds(), panel->buttons[6]->getBounds());
    press(editor, juce::KeyPress::returnKey);
    EXPECT_EQ(nameIn(6), "LEA");
}

// Only a macro's button opens the editor. The null identifier shows that no edit was even begun,
// since one that had been begun would have left its identifier behind.
TEST_F(BrennicPerformancePanel, ADoubleClickAwayFromTheButtonsOpensNothing)
{
    auto panel = make();
    doubleClick(*panel, *panel->knobs[0]);
    doubleClick(*panel, panel->heading);
    doubleClick(*panel, panel->modulation);
    EXPECT_TRUE(panel->nameEditor.getBounds().isEmpty());
    EXPECT_TRUE(panel->getEditingNameId().isNull());
}

// Covers a knob from each row, a button, the heading, two controls inside the content and the bare
// panel.
TEST_F(BrennicPerformancePanel, RightClicksOpenNoMenu)
{
    auto panel = make();
    expectNoMenuOn(*panel, {panel->knobs[0].get(), panel->knobs[9].get(), panel->buttons[3].get(), &panel->heading,
                            &panel->modulation.depthOf(0), &panel->modulation.bipolarSwitch, panel.get()});
}

// A margin of 8 leaves 684 across, and a fifth of that is cut to 136, so 4 pixels stay free at the
// right. The button of 100 is centred in its column: 8 + 18 = 26. The knob starts 8 above the
// button's lower edge, so their bounds overlap.
TEST_F(BrennicPerformancePanel, LaysOutTwoRowsOfMacrosTheHeadingAndTheContent)
{
    auto panel = make();
    for (int i = 0; i < PerformancePanel::kPerRow; ++i)
    {
        SCOPED_TRACE(i);
        const auto& top = panel->buttons[u(i)];
        const auto& bottom = panel->buttons[u(i + PerformancePanel::kPerRow)];
        EXPECT_EQ(top->getBounds(), juce::Rectangle<int>(26 + 136 * i, 11, 100, 28));
        EXPECT_EQ(panel->knobs[u(i)]->getBounds(), juce::Rectangle<int>(8 + 136 * i, 31, 136, 52));
        EXPECT_EQ(bottom->getBounds(), juce::Rectangle<int>(26 + 136 * i, 86, 100, 28));
        EXPECT_EQ(panel->knobs[u(i + PerformancePanel::kPerRow)]->getBounds(),
                  juce::Rectangle<int>(8 + 136 * i, 106, 136, 52));
    }
    EXPECT_EQ(panel->heading.getBounds(), juce::Rectangle<int>(8, 159, 684, 24));
    EXPECT_EQ(panel->modulation.getBounds(), juce::Rectangle<int>(8, 183, 684, 109));
    EXPECT_TRUE(panel->nameEditor.getBounds().isEmpty());

    // Too short for everything: the content shrinks first.
    shown(*panel, 700, 200);
    // Of the 100 pixels lost, the content gives up 60, from 109 to 49, and the macro rows give up
    // 40, which moves the heading from 159 to 119. The heading keeps its 24.
    EXPECT_EQ(panel->buttons[5]->getY(), 8 + 40 + 15 + 2 + 1);
    EXPECT_EQ(panel->heading.getBounds(), juce::Rectangle<int>(8, 8 + 40 + 15 + 40 + 16, 684, 24));
    EXPECT_EQ(panel->modulation.getBounds(), juce::Rectangle<int>(8, 143, 684, 49));
    // Sizes smaller than the margins would turn a plain subtraction negative, so the layout is
    // tried down to nothing.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {20, 10}, {100, 60}, {300, 700}});
    testing::expectNoNegativeSizes(panel->modulation, {{0, 0}, {20, 10}, {100, 60}});
}

// Runs the modulation content alone, without the panel, at a height that gives its rows 40 pixels
// each.
struct BrennicPerformanceContent : testing::SoundPanelFixture
{
    // With bind false the slots keep null identifiers, which lets a test see the content before a
    // macro is attached. Otherwise it is bound to macro 0.
    std::unique_ptr<ModulationPerformanceContent> make(bool bind = true)
    {
        auto content = std::make_unique<ModulationPerformanceContent>(*rig.processor, juce::String(), kSlots);
        if (bind)
            content->bindPerformance(0);
        content->setHue(kHue);
        shown(*content, 684, 240);
        return content;
    }

    // The queue is emptied so that the switch has written to the kit before the test reads it.
    static void clickSwitch(ModulationPerformanceContent& content)
    {
        widgets::testing::click(content.bipolarSwitch);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
    }
};

// Unbound, the content already shows a usable state. Chooser ids are the track number plus one
// because JUCE's combo box keeps 0 for no selection.
TEST_F(BrennicPerformanceContent, EachSlotStartsOnTrackOneWithASoundBox)
{
    auto content = make(false);
    ASSERT_EQ(content->getSlotCount(), kSlots);
    for (int slot = 0; slot < kSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        auto& chooser = content->trackChooserOf(slot);
        ASSERT_EQ(chooser.getNumItems(), 6);
        const char* const texts[] = {"TRK 1", "TRK 2", "TRK 3", "TRK 4", "FX", "CV"};
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(chooser.getItemText(i), texts[i]);
            EXPECT_EQ(chooser.getItemId(i), i + 1);
        }
        EXPECT_EQ(chooser.getSelectedId(), 1);
        EXPECT_EQ(content->destinationOf(slot).getDestination(), Sound_Lfo1Dest1);
        EXPECT_EQ(content->destinationOf(slot).getPage(), 0);
        EXPECT_EQ(content->destinationOf(slot).getSourceType(), 4);
    }
    EXPECT_EQ(content->bipolarSwitch.getButtonText(), "Bipolar");
    EXPECT_EQ(content->bipolarSwitch.getTooltip(),
              "Activate to use the range (-64,63) instead of (0,127) for the performance knob.");
}

// The box follows its slot's chooser at once: its page is the track number, and its source type is
// 4 for the four tracks, 7 for FX and 12 for CV.
TEST_F(BrennicPerformanceContent, ChoosingATrackWritesItAndTurnsTheBox)
{
    auto content = make();
    struct Case
    {
        const char* text;
        int written;
        int sourceType;
    };
    const Case cases[] = {{"FX", 4, 7}, {"CV", 5, 12}, {"TRK 3", 2, 4}, {"TRK 1", 0, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        auto& chooser = content->trackChooserOf(1);
        // Each case picks another track than the one before, so the chooser has a change to report
        // every time.
        chooser.setSelectedId(c.written + 1, juce::sendNotificationSync);
        EXPECT_EQ(chooser.getText(), c.text);
        EXPECT_EQ(BrennicPanelsRig::read(kit, trackOf(0, 1)), c.written);
        EXPECT_EQ(content->destinationOf(1).getPage(), c.written);
        EXPECT_EQ(content->destinationOf(1).getSourceType(), c.sourceType);
        EXPECT_EQ(BrennicPanelsRig::read(kit, trackOf(0, 0)), 0) << "only its own slot";
        EXPECT_EQ(content->destinationOf(0).getPage(), 0);
        rig.tick();
    }
}

// A change from the unit has to turn both chooser and box, yet the stored track must stay as it
// came.
TEST_F(BrennicPerformanceContent, ATrackFromTheUnitTurnsTheChooserAndTheBoxAndWritesNothing)
{
    auto content = make();
    // A destination is stored as the parameter's number within its group, in the high byte. The
    // track decides which group that is, so the box can name the FX parameter only once the track
    // is 4.
    const int fxTarget = BrennicPanelsRig::groupIndexOf(kit.getFx(), FX_ChorusDepth);
    kit.setValueFromMachine(destinationOf(0, 2), fxTarget << 8, false);
    rig.fromUnit(kit, trackOf(0, 2), 4);
    EXPECT_EQ(content->trackChooserOf(2).getSelectedId(), 5);
    EXPECT_EQ(content->destinationOf(2).getPage(), 4);
    EXPECT_EQ(content->destinationOf(2).getSourceType(), 7);
    EXPECT_EQ(content->destinationOf(2).button.getButtonText(), kit.getFx().getParameterName(FX_ChorusDepth));
    EXPECT_EQ(BrennicPanelsRig::read(kit, trackOf(0, 2)), 4);
    rig.fromUnit(kit, trackOf(0, 2), 5);
    EXPECT_EQ(content->trackChooserOf(2).getSelectedId(), 6);
    EXPECT_EQ(content->destinationOf(2).getSourceType(), 12);
}

// Depths use the whole high byte less 128: 0 shows -128, 65280 (255 in the high byte) shows 127,
// and the default 16384 shows -64. The low byte is dropped for display but stays in the kit, as
// 0x80FF shows.
TEST_F(BrennicPerformanceContent, DepthsShowTheHighByteAboutTheMiddleAndWriteItBack)
{
    auto content = make();
    auto& knob = content->depthOf(3);
    // Stored word, knob; the kit's default first.
    const std::pair<int, int> fromUnit[] = {{16384, -64}, {32768, 0}, {0x80FF, 0}, {0, -128}, {65280, 127}};
    for (const auto& [stored, shown] : fromUnit)
    {
        SCOPED_TRACE(stored);
        rig.fromUnit(kit, depthOf(0, 3), stored);
        EXPECT_EQ(knob.getValue(), shown);
        EXPECT_EQ(BrennicPanelsRig::read(kit, depthOf(0, 3)), stored);
    }
    // The way back adds 128 and shifts. Each value differs from the one before it, because JUCE's
    // slider reports only a change.
    const std::pair<int, int> fromUser[] = {{0, 32768}, {-128, 0}, {127, 65280}, {-64, 16384}};
    for (const auto& [shown, stored] : fromUser)
    {
        SCOPED_TRACE(shown);
        knob.setValue(shown, juce::sendNotificationSync);
        EXPECT_EQ(BrennicPanelsRig::read(kit, depthOf(0, 3)), stored);
        EXPECT_EQ(knob.changeHighlight, 1.0f);
        rig.tick();
    }
    EXPECT_EQ(BrennicPanelsRig::read(kit, depthOf(0, 2)), 16384) << "only its own slot";
    EXPECT_TRUE(knob.isDoubleClickReturnEnabled());
    EXPECT_EQ(knob.getDoubleClickReturnValue(), 0.0);
    // The content fades its own knobs by the same 1/30 a step, from its own timer.
    content->timerCallback();
    EXPECT_FLOAT_EQ(knob.changeHighlight, 1.0f - 1.0f / 30.0f);
}

// The switch reads the flag more strictly than the macro's knob: 256 or 2 makes the knob bipolar
// but leaves the switch off. The 1 that a click writes is read as bipolar by both.
TEST_F(BrennicPerformanceContent, TheBipolarSwitchIsOnOnlyAtOneAndWritesOneOrZero)
{
    auto content = make();
    auto& bipolar = content->bipolarSwitch;
    const std::pair<int, bool> fromUnit[] = {{256, false}, {1, true}, {0, false}, {2, false}};
    for (const auto& [stored, on] : fromUnit)
    {
        SCOPED_TRACE(stored);
        rig.fromUnit(kit, bipolarOf(0), stored);
        EXPECT_EQ(bipolar.getToggleState(), on);
        EXPECT_EQ(BrennicPanelsRig::read(kit, bipolarOf(0)), stored);
    }
    // Starts the click from a stored 0, as the last case left 2 in the kit.
    rig.fromUnit(kit, bipolarOf(0), 0);
    clickSwitch(*content);
    EXPECT_EQ(BrennicPanelsRig::read(kit, bipolarOf(0)), 1);
    // Lets the switch take up the written value, so the second click starts from on and writes 0.
    rig.tick();
    EXPECT_TRUE(bipolar.getToggleState());
    clickSwitch(*content);
    EXPECT_EQ(BrennicPanelsRig::read(kit, bipolarOf(0)), 0);
}

// Without bindings the controls still move, but nothing passes between them and the kit in either
// direction. A content that was never bound and one that was bound and then released must behave
// alike.
TEST_F(BrennicPerformanceContent, UnboundOrDroppedNothingIsWrittenNorHeard)
{
    for (const bool dropped : {false, true})
    {
        SCOPED_TRACE(dropped ? "dropped" : "unbound");
        // Only the dropped run is bound first; the other one stays as constructed.
        auto content = make(dropped);
        if (dropped)
            content->dropBindings();
        content->depthOf(0).setValue(50, juce::sendNotificationSync);
        content->trackChooserOf(0).setSelectedId(3, juce::sendNotificationSync);
        clickSwitch(*content);
        EXPECT_EQ(BrennicPanelsRig::read(kit, depthOf(0, 0)), 16384);
        EXPECT_EQ(BrennicPanelsRig::read(kit, trackOf(0, 0)), 0);
        EXPECT_EQ(BrennicPanelsRig::read(kit, bipolarOf(0)), 0);
        // The box still follows the chooser.
        EXPECT_EQ(content->destinationOf(0).getPage(), 2);
        const double before = content->depthOf(1).getValue();
        // The kit is shared by both runs, so each sends a different word to be a real change. If
        // it were heard, the knob would move to -96 in the first run and to -112 in the second.
        rig.fromUnit(kit, depthOf(0, 1), dropped ? 0x1000 : 0x2000);
        EXPECT_EQ(content->depthOf(1).getValue(), before);
    }
}

// Valid slots are 0 to 4. One past the end and one before the start must be ignored without
// touching a neighbour, while the last valid slot still binds.
TEST_F(BrennicPerformanceContent, ASlotOutOfRangeBindsNothing)
{
    auto content = make(false);
    content->setSlotParameterIds(5, depthOf(1, 0), destinationOf(1, 0), trackOf(1, 0));
    content->setSlotParameterIds(-1, depthOf(1, 0), destinationOf(1, 0), trackOf(1, 0));
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_TRUE(content->depthIdOf(slot).isNull()) << slot;
    content->setSlotParameterIds(4, depthOf(1, 4), destinationOf(1, 4), trackOf(1, 4));
    EXPECT_EQ(content->depthIdOf(4), depthOf(1, 4));
    EXPECT_EQ(content->trackIdOf(4), trackOf(1, 4));
}

// The track is set to FX first because it decides which group's parameters the box offers and how
// the chosen number is read.
TEST_F(BrennicPerformanceContent, ASlotsBoxWritesADestinationOfItsTrack)
{
    auto content = make();
    content->trackChooserOf(0).setSelectedId(5, juce::sendNotificationSync);
    auto& box = content->destinationOf(0);
    box.mouseDown(clickAt(box, {5, 5}, juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    ASSERT_EQ(runner.shown, 1);
    const int target = BrennicPanelsRig::groupIndexOf(kit.getFx(), FX_DelayFeedback);
    // Menu items are numbered from one, as JUCE's popup menu returns 0 when it is dismissed, so
    // the answer is the target plus one and the stored number is the target itself.
    runner.answer(target + 1);
    EXPECT_EQ(BrennicPanelsRig::read(kit, destinationOf(0, 0)), target << 8);
    EXPECT_EQ(box.button.getButtonText(), kit.getFx().getParameterName(FX_DelayFeedback));
}

// A row is a sixth of the full height, and controls are centred in it even when they are taller:
// 28 in a row of 40 starts 6 down, 28 in a row of 18 starts 5 up.
TEST_F(BrennicPerformanceContent, LaysOutFiveRowsAndTheSwitch)
{
    auto content = make();
    // 684 x 240: rows of 40 from y 8.
    for (int slot = 0; slot < kSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        const int top = 8 + 40 * slot;
        EXPECT_EQ(content->trackChooserOf(slot).getBounds(), juce::Rectangle<int>(18, top + 6, 80, 28));
        EXPECT_EQ(content->destinationOf(slot).getBounds(), juce::Rectangle<int>(106, top + 6, 258, 28));
        EXPECT_EQ(content->depthOf(slot).getBounds(), juce::Rectangle<int>(389, top + 4, 92, 32));
    }
    // The sixth row has 24 of its 40: it moves up by 8.
    EXPECT_EQ(content->bipolarSwitch.getBounds(), juce::Rectangle<int>(18, 208 - 8 + 2, 80, 40));

    // As the panel places it at 700 x 300: rows of 18 (109 / 6 is nearer 18).
    shown(*content, 684, 109);
    EXPECT_EQ(content->trackChooserOf(0).getBounds(), juce::Rectangle<int>(18, 8 - 5, 80, 28));
    EXPECT_EQ(content->depthOf(4).getBounds(), juce::Rectangle<int>(389, 8 + 72 - 7, 92, 32));
    // The sixth row starts at 8 + 5 * 18 = 98 but the lower margin begins at 101. Centring 18 in
    // the 3 left gives -7.5, cut to -7.
    EXPECT_EQ(content->bipolarSwitch.getBounds(), juce::Rectangle<int>(18, 98 - 7 + 2, 80, 18));
    // A tie rounds to the even row: 27 / 6 = 4.5 gives 4, 33 / 6 = 5.5 gives 6.
    shown(*content, 684, 27);
    EXPECT_EQ(content->bipolarSwitch.getHeight(), 4);
    shown(*content, 684, 33);
    EXPECT_EQ(content->bipolarSwitch.getHeight(), 6);

    // Narrower than the columns, the controls centre in what is left.
    shown(*content, 200, 240);
    EXPECT_EQ(content->trackChooserOf(0).getX(), 18);
    // Between its neighbours the box has 76 left for its 258, so it starts 91 further left, at 15.
    // Nothing at all is left for the depth knob, which starts 46 to the left of the right edge, at
    // 136.
    EXPECT_EQ(content->destinationOf(0).getX(), 18 + 88 + (76 - 258) / 2);
    EXPECT_EQ(content->depthOf(0).getX(), 18 + 88 + 76 + (0 - 92) / 2);
    testing::expectNoNegativeSizes(*content, {{0, 0}, {10, 10}, {40, 30}, {120, 500}});
}

// Writes two pictures to be looked at, from a kit filled with a varied set of names, modes and
// modulations.
TEST(BrennicPanelPictures, ThePerformancePanelAndItsModulationContent)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    // The default look and feel is a local of this test, so it has to be taken back before the
    // function ends. The inner block destroys the rig and the components first, while it is still
    // alive.
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Kit& kit = rig.kit();
        const char* const names[] = {"CUTOFF", "DRIVE", "SPACE", "WOBBLE", "", "", "TONE", "", "", "SWEEP"};
        for (int macro = 0; macro < PerformancePanel::kPerformances; ++macro)
        {
            // Macros with an empty entry here keep their letter as name, so the picture shows both
            // kinds.
            if (names[macro][0] != 0)
                kit.setStringValueFromMachine(nameOf(macro), names[macro]);
            // Steps of 13 reach 117 at the last macro, within the 127 a knob can show.
            kit.setValueFromMachine(valueOf(macro), (macro * 13) << 8, false);
        }
        // Both flags make their knobs bipolar, but only the 1 of macro 3 also lights the switch.
        kit.setValueFromMachine(bipolarOf(1), 256, false);
        kit.setValueFromMachine(bipolarOf(3), 1, false);
        // Slot 0 stays on the first track, so its number is taken from a sound; slot 1 is put on
        // FX below, so its number comes from that group. The depths 90 and 200 show as -38 and 72.
        const int cutoff = BrennicPanelsRig::groupIndexOf(kit.getSound(0), Sound_Filter1Frequency);
        const int reverb = BrennicPanelsRig::groupIndexOf(kit.getFx(), FX_ReverbDecayTime);
        kit.setValueFromMachine(destinationOf(3, 0), cutoff << 8, false);
        kit.setValueFromMachine(depthOf(3, 0), 90 << 8, false);
        kit.setValueFromMachine(trackOf(3, 1), 4, false);
        kit.setValueFromMachine(destinationOf(3, 1), reverb << 8, false);
        kit.setValueFromMachine(depthOf(3, 1), 200 << 8, false);

        PerformancePanel panel(*rig.processor);
        panel.setHue(kHue);
        panel.setSize(700, 300);
        // The first tick brings names and values to the macros, the one after the selection fills
        // the newly bound content.
        rig.tick();
        panel.selectPerformance(3);
        rig.tick();
        // The name editor open over the last macro.
        panel.mouseDoubleClick(clickAt(*panel.buttons[9], {50, 14}, juce::ModifierKeys::leftButtonModifier));
        panel.nameEditor.setText("SWEEP 2", false);
        // Thirty steps fade the highlights the ticks have lit, so the picture shows the knobs at
        // rest.
        for (int i = 0; i < 30; ++i)
            panel.timerCallback();
        widgets::testing::writePicture(panel, "performance-panel.png");

        // The same macro again in a content of its own, at a height where the rows are 40 and the
        // controls do not crowd each other as they do inside the panel.
        ModulationPerformanceContent content(*rig.processor, {}, kSlots);
        content.bindPerformance(3);
        content.setHue(kHue);
        content.setSize(684, 240);
        rig.tick();
        for (int i = 0; i < 30; ++i)
            content.timerCallback();
        widgets::testing::writePicture(content, "performance-modulation.png");
    }
    // Messages still queued from the destroyed components are delivered while the look and feel
    // exists.
    widgets::testing::ChangeMessageCounter::deliverPending();
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
