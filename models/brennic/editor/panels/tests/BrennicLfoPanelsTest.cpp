/*
 * Tests the two LFO panels, the CV page's and the track tab's, in many cases by running the same
 * steps over both. The helpers make a panel, give it the ten identifiers of one LFO and tie it to
 * the CV or sound object that holds the words. The tests then go both ways: they move a control
 * and read the word, or send a word through the rig and read the control and the graph. Menus,
 * destination boxes, unbound panels, layout and painting have tests of their own, and the last one
 * renders both panels as pictures.
 */
#include "models/brennic/editor/panels/LfoPanels.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/StockValueTexts.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/CvDataObject.h"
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

constexpr int kTrack = 2;
constexpr int kHue = 12;

// The ten identifiers of an LFO in the binding's order.
struct LfoIds
{
    // The members share one type and are filled by position, so two swapped entries in the lists
    // below would still compile and would bind a control to the wrong word.
    juce::Identifier waveform, depth1, depth2, destination1, destination2, speed, multiplier, startPhase, fade,
        trigger;
};

// The identifiers exist only once the program has started: made at first use.
const LfoIds& cvLfo1()
{
    static const LfoIds ids{CV_Lfo1Waveform, CV_Lfo1Depth1, CV_Lfo1Depth2, CV_Lfo1Dest1, CV_Lfo1Dest2,
                            CV_Lfo1Speed,    CV_Lfo1Mult,   CV_Lfo1Start,  CV_Lfo1Fade,  CV_Lfo1Trig};
    return ids;
}

const LfoIds& cvLfo2()
{
    static const LfoIds ids{CV_Lfo2Waveform, CV_Lfo2Depth1, CV_Lfo2Depth2, CV_Lfo2Dest1, CV_Lfo2Dest2,
                            CV_Lfo2Speed,    CV_Lfo2Mult,   CV_Lfo2Start,  CV_Lfo2Fade,  CV_Lfo2Trig};
    return ids;
}

const LfoIds& soundLfo1()
{
    static const LfoIds ids{Sound_Lfo1Waveform, Sound_Lfo1Depth1, Sound_Lfo1Depth2, Sound_Lfo1Dest1,
                            Sound_Lfo1Dest2,    Sound_Lfo1Speed,  Sound_Lfo1Mult,   Sound_Lfo1Start,
                            Sound_Lfo1Fade,     Sound_Lfo1Trig};
    return ids;
}

const LfoIds& soundLfo2()
{
    static const LfoIds ids{Sound_Lfo2Waveform, Sound_Lfo2Depth1, Sound_Lfo2Depth2, Sound_Lfo2Dest1,
                            Sound_Lfo2Dest2,    Sound_Lfo2Speed,  Sound_Lfo2Mult,   Sound_Lfo2Start,
                            Sound_Lfo2Fade,     Sound_Lfo2Trig};
    return ids;
}

// Hands the identifiers over one by one in the order setParameterIds takes them. A panel that has
// not been through here is what the tests call unbound.
void bind(LfoPanelBase& panel, const LfoIds& ids)
{
    panel.setParameterIds(ids.waveform, ids.depth1, ids.depth2, ids.destination1, ids.destination2, ids.speed,
                          ids.multiplier, ids.startPhase, ids.fade, ids.trigger);
}

// The CV page's LFO n (1 or 2), as that page makes it.
std::unique_ptr<LFOPanel> makeCvLfo(BrennicAudioProcessor& processor, Brennic::Cv& cv, int n, bool bound = true)
{
    // The 6 is the page its popup menu reports, and the 23 is the multiplier knob's top entry.
    auto panel = std::make_unique<LFOPanel>(processor, cv, 6, 0x200, 23);
    for (auto* box : {&panel->destinationA, &panel->destinationB})
    {
        // The boxes' page is one less than the menu's: 5 against 6 here, and kTrack against kTrack
        // + 1 on the track's panel.
        box->setPage(5);
        // The source type tells the two LFOs apart, and the numbers differ by owner: 8 and 9 for
        // the CV track, 0 and 1 for a sound.
        box->setSourceType(n == 1 ? 8 : 9);
    }
    if (bound)
        bind(*panel, n == 1 ? cvLfo1() : cvLfo2());
    panel->setHue(kHue);
    return panel;
}

// The track tab's LFO n of the track's sound.
std::unique_ptr<TrackLFOPanel> makeTrackLfo(BrennicAudioProcessor& processor, Brennic::Sound& sound, int n,
                                            bool bound = true)
{
    // The multiplier goes up to 35 here, twelve entries further than on the CV's panel, and the
    // constructor's fourth argument depends on which LFO it is.
    auto panel = std::make_unique<TrackLFOPanel>(processor, sound, kTrack + 1, n == 1 ? 0xE00 : 0x200, 35);
    for (auto* box : {&panel->destinationA, &panel->destinationB})
    {
        box->setPage(kTrack);
        box->setSourceType(n == 1 ? 0 : 1);
    }
    if (bound)
        bind(*panel, n == 1 ? soundLfo1() : soundLfo2());
    panel->setHue(kHue);
    return panel;
}

// The click's effect may arrive as a message, so the queue is emptied before the caller reads a
// word or the graph. A failed ASSERT leaves only this helper.
void clickAndDeliver(juce::Button& button)
{
    widgets::testing::click(button);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
}

// The cases below run on one panel of each kind: the CV track's LFO 1 and
// the sound's LFO 2.
struct BrennicLfoPanels : testing::SoundPanelFixture
{
    Brennic::Sound& sound = kit.getSound(kTrack);
    Brennic::Cv& cv = kit.getCv();

    // The size is part of the fixture's contract: the layout and backdrop tests count pixels from
    // 480 by 264.
    std::unique_ptr<LFOPanel> cvPanel(int n = 1, bool bound = true)
    {
        auto panel = makeCvLfo(*rig.processor, cv, n, bound);
        shown(*panel, 480, 264);
        return panel;
    }
    // As with the CV's panel, the layout numbers further down assume this size, 900 by 124.
    std::unique_ptr<TrackLFOPanel> trackPanel(int n = 2, bool bound = true)
    {
        auto panel = makeTrackLfo(*rig.processor, sound, n, bound);
        shown(*panel, 900, 124);
        return panel;
    }

    // Ties a panel to the object its words live in and to its identifiers, so that one loop body
    // serves both kinds. It owns nothing.
    struct Bound
    {
        LfoPanelBase* panel;
        BrennicDataObject* object;
        const LfoIds* ids;
    };
    // Both kinds, kept alive by the fixture.
    std::vector<Bound> bothKinds()
    {
        // A further call replaces the kept panels, and with them goes whatever an earlier list
        // pointed to, so a test should use one list at a time.
        cvKept = cvPanel();
        trackKept = trackPanel();
        return {{cvKept.get(), &cv, &cvLfo1()}, {trackKept.get(), &sound, &soundLfo2()}};
    }

    // Members of the derived fixture are destroyed before those of its base, so the panels go
    // while the processor and the kit they refer to still exist.
    std::unique_ptr<LFOPanel> cvKept;
    std::unique_ptr<TrackLFOPanel> trackKept;
};

// Each knob as a user turns it writes its word; a value from the unit moves
// it and writes nothing back (the low bytes, which no knob can write, stay).
TEST_F(BrennicLfoPanels, TheKnobsWriteAndFollowTheirWords)
{
    for (const auto& [panel, object, ids] : bothKinds())
    {
        struct Case
        {
            juce::Slider* knob;
            juce::Identifier id;
            double turned;
            int written;
            int fromUnit;
            double shown;
        };
        // Speed and fade are stored as (value + 64) << 8: -1 gives 63 << 8, and 0x30FF comes back
        // as 48 - 64 = -16. Multiplier and start phase have no offset, so 0x16FF shows 22. The
        // depths use the whole word and drop the fraction: 32766.72 is written as 32766, and 20001
        // shows as 20001.
        const Case cases[] = {
            {&panel->speedKnob, ids->speed, -64, 0, 0x4000, 0},
            {&panel->speedKnob, ids->speed, 63, 0x7F00, 0x40FF, 0},
            {&panel->speedKnob, ids->speed, -1, 63 << 8, 0x00FF, -64},
            {panel->multiplierKnob.get(), ids->multiplier, 20, 20 << 8, 0x16FF, 22},
            {panel->multiplierKnob.get(), ids->multiplier, 0, 0, 0x0C00, 12},
            {&panel->startPhaseKnob, ids->startPhase, 100, 100 << 8, 0x20FF, 32},
            {&panel->fadeSlider, ids->fade, -64, 0, 0x30FF, -16},
            {&panel->fadeSlider, ids->fade, 0, 0x4000, 0x7F00, 63},
            {&panel->depth1Knob, ids->depth1, 32766.72, 32766, 20001, 20001},
            {&panel->depth2Knob, ids->depth2, 12345.67, 12345, 0, 0},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.id.toString() + " " + juce::String(c.turned));
            // The listeners run inside setValue, so the word is there to be read on the next line.
            c.knob->setValue(c.turned, juce::sendNotificationSync);
            EXPECT_EQ(BrennicPanelsRig::read(*object, c.id), c.written);
            rig.fromUnit(*object, c.id, c.fromUnit);
            EXPECT_EQ(c.knob->getValue(), c.shown);
            // 0x40FF would have become 0x4000 if the knob had answered the unit's value with a
            // write of its own.
            EXPECT_EQ(BrennicPanelsRig::read(*object, c.id), c.fromUnit);
        }
        // The start phase moves the graph both ways.
        EXPECT_EQ(panel->visualizer.graph.settings.startPhase, 32);
        panel->startPhaseKnob.setValue(77, juce::sendNotificationSync);
        EXPECT_EQ(panel->visualizer.graph.settings.startPhase, 77);
    }
}

// An entry holds two things: entry / 12 picks the mark and entry % 12 the power of two. Entry 9 is
// 2^9 = 512 with the first mark, 23 is 2^11 = 2048, shown as 2k, with the second, and 24 starts
// again at 1 with the third.
TEST_F(BrennicLfoPanels, TheMultiplierShowsThePowerAndTheSyncMark)
{
    auto cvLfo = cvPanel();
    auto trackLfo = trackPanel();
    EXPECT_EQ(cvLfo->multiplierKnob->getMaximum(), 23.0);
    EXPECT_EQ(trackLfo->multiplierKnob->getMaximum(), 35.0);

    const auto cross = widgets::valueGroupIcon(0).toString();
    const auto dot = widgets::valueGroupIcon(12).toString();
    const auto fork = widgets::valueGroupIcon(24).toString();
    // The marks are compared as strings below, which tells something only if the three differ.
    ASSERT_NE(cross, dot);
    ASSERT_NE(dot, fork);
    struct Case
    {
        int entry;
        const char* text;
        juce::String mark;
    };
    const Case cases[] = {{0, "1", cross}, {9, "512", cross}, {10, "1k", cross}, {12, "1", dot},
                          {23, "2k", dot}, {24, "1", fork},  {35, "2k", fork}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        auto& knob = *trackLfo->multiplierKnob;
        rig.fromUnit(sound, Sound_Lfo2Mult, c.entry << 8);
        // Stops here if the knob did not follow, because the text and the mark are asked for at
        // the knob's own value.
        ASSERT_EQ(knob.getValue(), c.entry);
        EXPECT_EQ(knob.textFunction(knob.getValue()), c.text);
        EXPECT_EQ(knob.iconFunction(knob.getValue()).toString(), c.mark);
    }

    // The CV's LFOs end at 23, "2k" running free.
    cvLfo->multiplierKnob->setValue(30, juce::sendNotificationSync);
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_Lfo1Mult), 23 << 8);
    rig.fromUnit(cv, CV_Lfo1Mult, 0x1700);
    EXPECT_EQ(cvLfo->multiplierKnob->getValue(), 23.0);
    EXPECT_EQ(cvLfo->multiplierKnob->textFunction(23), "2k");
    EXPECT_EQ(cvLfo->multiplierKnob->iconFunction(23).toString(), dot);
}

// The waveform row redraws the graph at once; the trigger row's choice
// reaches the graph only when the unit's value comes back.
TEST_F(BrennicLfoPanels, WaveformAndTriggerModeWriteTheirIndexAndMoveTheGraph)
{
    for (const auto& [panel, object, ids] : bothKinds())
    {
        SCOPED_TRACE(ids->waveform.toString());
        auto& graph = panel->visualizer.graph;
        // The click both writes the word, 3 << 8, and redraws the graph, with no value sent by the
        // unit in between.
        clickAndDeliver(*panel->waveformSelector.waveformButtons[3]);
        EXPECT_EQ(BrennicPanelsRig::read(*object, ids->waveform), 3 << 8);
        EXPECT_EQ(graph.settings.waveform, 3);
        EXPECT_FALSE(graph.waveformPath.isEmpty());

        // The low byte is there to catch a write-back: selecting button 5 in answer to the unit
        // would store 0x0500.
        rig.fromUnit(*object, ids->waveform, 0x05FF);
        EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 5);
        EXPECT_EQ(graph.settings.waveform, 5);
        EXPECT_EQ(BrennicPanelsRig::read(*object, ids->waveform), 0x05FF);

        // The data objects keep the waveform within 0..6; a word beyond it
        // leaves the row as it is and draws no curve.
        panel->valueChanged(object, ids->waveform, 9 << 8);
        EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 5);
        EXPECT_EQ(graph.settings.waveform, 9);
        EXPECT_TRUE(graph.waveformPath.isEmpty());

        EXPECT_FALSE(graph.showPhaseMarker);
        clickAndDeliver(*panel->triggerSelector.buttons[2]);
        // The choice is stored at once, yet the marker stays hidden; only the value arriving from
        // the object, two lines down, turns it on.
        EXPECT_EQ(BrennicPanelsRig::read(*object, ids->trigger), 2 << 8);
        EXPECT_FALSE(graph.showPhaseMarker) << "before the value comes back";
        rig.fromUnit(*object, ids->trigger, 2 << 8);
        EXPECT_TRUE(graph.showPhaseMarker);
        rig.fromUnit(*object, ids->trigger, 0x04FF);
        EXPECT_EQ(panel->triggerSelector.getSelectedIndex(), 4);
        // Index 0 is the free-running mode, in which the start phase has no marker on the graph.
        rig.fromUnit(*object, ids->trigger, 0);
        EXPECT_EQ(panel->triggerSelector.getSelectedIndex(), 0);
        EXPECT_FALSE(graph.showPhaseMarker) << "a free-running LFO";
    }
}

TEST_F(BrennicLfoPanels, RightClicksOpenTheMenusInThePanelsOrder)
{
    for (const auto& [panel, object, ids] : bothKinds())
    {
        SCOPED_TRACE(ids->waveform.toString());
        // The list pairs each control with the identifier its menu must name, in the order the
        // panel is expected to keep.
        expectMenusAndResets(*panel, *object,
                             {{panel->multiplierKnob.get(), ids->multiplier},
                              {&panel->speedKnob, ids->speed},
                              {&panel->startPhaseKnob, ids->startPhase},
                              {&panel->depth1Knob, ids->depth1},
                              {&panel->depth2Knob, ids->depth2},
                              {&panel->fadeSlider, ids->fade},
                              {&panel->triggerSelector, ids->trigger}});

        // The graph: its top 20 pixels are the waveform's, below the start phase's.
        auto& graph = panel->visualizer;
        const int middle = graph.getWidth() / 2;
        // Checks both sides of the boundary: row 19 is the last of the waveform's strip and row 20
        // the first of the start phase's.
        const std::pair<int, juce::Identifier> presses[] = {
            {0, ids->waveform}, {19, ids->waveform}, {20, ids->startPhase}, {graph.getHeight() - 1, ids->startPhase}};
        for (const auto& [y, id] : presses)
        {
            SCOPED_TRACE(y);
            // The runner counts the menus shown, so the difference across the press tells whether
            // this one opened a menu.
            const int before = runner.shown;
            panel->mouseDown(editor_components::testing::clickAt(graph, {middle, y},
                                                                 juce::ModifierKeys::rightButtonModifier));
            ASSERT_EQ(runner.shown, before + 1);
            EXPECT_EQ(panel->getPopupMenu().getParameterName(), id);
            // A menu refers to its parameter by the index within the object's group, held in the
            // high byte like the other words.
            EXPECT_EQ(panel->getPopupMenu().getDestination(), BrennicPanelsRig::groupIndexOf(*object, id) << 8);
        }
        // The reset writes the stored default itself.
        int stored = 0;
        ASSERT_TRUE(object->getDefaultValue(ids->startPhase, stored));
        // The last press opened the start phase's menu, so that is the parameter the reset below
        // acts on. Moving the word to 0x1234 first makes the reset visible.
        rig.fromUnit(*object, ids->startPhase, 0x1234);
        runner.answer(ModulationPopupMenu::kResetItem);
        EXPECT_EQ(BrennicPanelsRig::read(*object, ids->startPhase), stored);
        // A dismissed menu changes nothing.
        press(*panel, panel->speedKnob, juce::ModifierKeys::rightButtonModifier);
        // The word changes while the menu is open; answering 0 must leave this newer value alone.
        rig.fromUnit(*object, ids->speed, 0x4321);
        runner.answer(0);
        EXPECT_EQ(BrennicPanelsRig::read(*object, ids->speed), 0x4321);

        const int before = runner.shown;
        // A left click on the graph, even in the waveform's rows, must not open a menu.
        panel->mouseDown(editor_components::testing::clickAt(graph, {middle, 5},
                                                             juce::ModifierKeys::leftButtonModifier));
        EXPECT_EQ(runner.shown, before);
        expectNoMenuOn(*panel, {&panel->waveformSelector, &panel->destinationA, &panel->destinationB,
                                &panel->speedCaption, &panel->destinationBCaption});
    }
}

TEST_F(BrennicLfoPanels, TheMenusOfferTheOwnersPageAndSources)
{
    // Opens the speed knob's menu, collects the texts of its items and then answers 0, which
    // dismisses it without a choice. The texts are returned by value, so they outlast the panel.
    const auto topTexts = [this](LfoPanelBase& panel) {
        press(panel, panel.speedKnob, juce::ModifierKeys::rightButtonModifier);
        juce::StringArray texts;
        for (const auto& item : editor_components::testing::menuItemsOf(runner.last, false))
            texts.add(item.text);
        runner.answer(0);
        return texts;
    };
    auto cvLfo = cvPanel(2);
    EXPECT_EQ(cvLfo->getPopupMenu().getPage(), 6);
    EXPECT_EQ(&cvLfo->getPopupMenu().getTargetObject(), &cv);
    auto texts = topTexts(*cvLfo);
    EXPECT_TRUE(texts.contains("Performance"));
    // The CV's menu offers neither LFO and no user envelope, while a sound's LFO 1 offers the
    // other LFO but not itself.
    EXPECT_FALSE(texts.contains("LFO 1") || texts.contains("LFO 2") || texts.contains("User Envelope"));

    auto lfo1 = trackPanel(1);
    EXPECT_EQ(lfo1->getPopupMenu().getPage(), kTrack + 1);
    EXPECT_EQ(&lfo1->getPopupMenu().getTargetObject(), &sound);
    texts = topTexts(*lfo1);
    EXPECT_TRUE(texts.contains("LFO 2") && texts.contains("Performance"));
    EXPECT_FALSE(texts.contains("LFO 1"));
    // The temporary panel lives until the end of this statement, long enough for its menu to be
    // opened and answered.
    texts = topTexts(*trackPanel(2));
    EXPECT_FALSE(texts.contains("LFO 2"));
}

TEST_F(BrennicLfoPanels, TheDestinationBoxesEditTheirSlots)
{
    auto cvLfo = cvPanel(2);
    // The boxes take their slots from the bound identifiers: the fourth goes to A and the fifth to
    // B.
    EXPECT_EQ(cvLfo->destinationA.getDestination(), CV_Lfo2Dest1);
    EXPECT_EQ(cvLfo->destinationB.getDestination(), CV_Lfo2Dest2);
    EXPECT_EQ(cvLfo->destinationB.getPage(), 5);
    EXPECT_EQ(cvLfo->destinationB.getSourceType(), 9);

    auto lfo1 = trackPanel(1);
    EXPECT_EQ(lfo1->destinationA.getDestination(), Sound_Lfo1Dest1);
    EXPECT_EQ(lfo1->destinationB.getDestination(), Sound_Lfo1Dest2);

    // A slot pointed at the filter's frequency names it on the box.
    const int target = BrennicPanelsRig::groupIndexOf(sound, Sound_Filter1Frequency);
    const auto before = lfo1->destinationB.button.getButtonText();
    rig.fromUnit(sound, Sound_Lfo1Dest2, target << 8);
    const auto name = lfo1->destinationB.button.getButtonText();
    EXPECT_NE(name, "None");
    // Compared with the text from before the change as well, so a name that had been there all
    // along would not pass.
    EXPECT_NE(name, before);
}

TEST_F(BrennicLfoPanels, UnboundPanelsWriteNothingAndOpenNoMenu)
{
    auto cvLfo = cvPanel(1, false);
    auto trackLfo = trackPanel(1, false);
    for (LfoPanelBase* panel : {static_cast<LfoPanelBase*>(cvLfo.get()), static_cast<LfoPanelBase*>(trackLfo.get())})
    {
        // Both objects' words are read before anything is moved, since either panel could only
        // betray itself by changing one of them.
        const int speed = BrennicPanelsRig::read(cv, CV_Lfo1Speed);
        const int soundSpeed = BrennicPanelsRig::read(sound, Sound_Lfo1Speed);
        panel->speedKnob.setValue(-10, juce::sendNotificationSync);
        panel->depth1Knob.setValue(100, juce::sendNotificationSync);
        clickAndDeliver(*panel->waveformSelector.waveformButtons[2]);
        EXPECT_EQ(panel->visualizer.graph.settings.waveform, 2) << "the control still moves";
        EXPECT_EQ(BrennicPanelsRig::read(cv, CV_Lfo1Speed), speed);
        EXPECT_EQ(BrennicPanelsRig::read(sound, Sound_Lfo1Speed), soundSpeed);
        // Without identifiers a menu would have no parameter to name, so right clicks on the knob,
        // the graph and the trigger row show nothing.
        expectNoMenuOn(*panel, {&panel->speedKnob, &panel->visualizer, &panel->triggerSelector});
        // With no parameter there is no stored default to ask for, and the return value stays at
        // 0.
        EXPECT_EQ(panel->speedKnob.getDoubleClickReturnValue(), 0.0);
    }
}

TEST_F(BrennicLfoPanels, DoubleClicksReturnToTheDefaults)
{
    for (const auto& [panel, object, ids] : bothKinds())
    {
        SCOPED_TRACE(ids->waveform.toString());
        // A plain lambda capture cannot name a structured binding in C++17, so the object's
        // pointer is copied into a capture of its own.
        const auto defaultOf = [object = object](const juce::Identifier& id) {
            int stored = 0;
            EXPECT_TRUE(object->getDefaultValue(id, stored)) << id.toString();
            return stored;
        };
        // The stored word is turned into the knob's scale as for display: a default of 0x4000, for
        // example, would be 16384 / 256 - 64 = 0. The multiplier has no offset and the depths are
        // used as they are.
        EXPECT_EQ(panel->fadeSlider.getDoubleClickReturnValue(), defaultOf(ids->fade) / 256 - 64);
        EXPECT_EQ(panel->speedKnob.getDoubleClickReturnValue(), defaultOf(ids->speed) / 256 - 64);
        EXPECT_EQ(panel->multiplierKnob->getDoubleClickReturnValue(), defaultOf(ids->multiplier) / 256);
        EXPECT_EQ(panel->depth1Knob.getDoubleClickReturnValue(), defaultOf(ids->depth1));
        EXPECT_EQ(panel->depth2Knob.getDoubleClickReturnValue(), defaultOf(ids->depth2));
        // The start phase does not take its return value from the object; it stays at the 0 the
        // knob has by itself.
        EXPECT_EQ(panel->startPhaseKnob.getDoubleClickReturnValue(), 0.0) << "the knob's own";
    }
}

TEST_F(BrennicLfoPanels, TheControlsAreSetUpAsTheirPanelShowsThem)
{
    auto cvLfo = cvPanel();
    auto trackLfo = trackPanel();
    // The two kinds differ in a few texts, so these are checked apart; what they share is checked
    // in the loop below.
    EXPECT_EQ(cvLfo->visualizer.getTooltip(),
              "The LFO waveform. Drag horizontally to change start phase position.");
    EXPECT_EQ(trackLfo->visualizer.getTooltip(), "The LFO waveform.");
    EXPECT_EQ(cvLfo->startPhaseKnob.getTooltip(), "Sets the wave phase where the LFO will start when trigged.");
    EXPECT_EQ(trackLfo->startPhaseKnob.getTooltip(), "Sets the wave phase where the LFO will start when triggered.");
    // The casts give the two panel types a common pointer type, which the braced list needs.
    for (LfoPanelBase* panel : {static_cast<LfoPanelBase*>(cvLfo.get()), static_cast<LfoPanelBase*>(trackLfo.get())})
    {
        EXPECT_FALSE(panel->visualizer.graph.showGrid);
        for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&panel->startPhaseKnob),
                                        static_cast<widgets::BaseKnob*>(panel->multiplierKnob.get()),
                                        static_cast<widgets::BaseKnob*>(&panel->speedKnob)})
        {
            EXPECT_EQ(knob->getComponentID(), "ParameterKnob") << knob->getName();
            EXPECT_TRUE(knob->compact);
            EXPECT_TRUE(knob->isVisible());
        }
        EXPECT_EQ(panel->multiplierKnob->getName(), "Multiplier");
        // The fade control is not marked as a parameter knob, unlike the three knobs above, so its
        // component ID is empty.
        EXPECT_TRUE(panel->fadeSlider.getComponentID().isEmpty());
        EXPECT_TRUE(panel->fadeSlider.getTooltip().startsWith("Fades the LFO modulation in or out."));
        EXPECT_TRUE(panel->depth1Knob.getTooltip().isEmpty());
        EXPECT_EQ(panel->depth2Knob.getMaximum(), LfoPanelBase::kDepthTop);
        // The depths move in hundredths although the word keeps whole numbers, which is why the
        // writing cases expect 12345.67 to become 12345.
        EXPECT_EQ(panel->depth2Knob.getInterval(), 0.01);
        EXPECT_EQ(panel->destinationA.getTooltip(), "Selects the first of the two available destinations for the LFO.");
        EXPECT_EQ(panel->waveformSelector.getSelectedWaveform(), 0);
        EXPECT_EQ(panel->hue, kHue);
        EXPECT_EQ(panel->speedCaption.getJustificationType(), juce::Justification::centredTop);
    }
    // The CV's trigger row: wider buttons, no caption; its captions of the
    // destinations read from the left, its depth read-outs right of the knob.
    EXPECT_EQ(cvLfo->triggerSelector.buttonBounds, juce::Rectangle<int>(0, 0, 46, 24));
    EXPECT_EQ(cvLfo->triggerSelector.labelPlacement, 4);
    EXPECT_EQ(cvLfo->destinationACaption.getJustificationType(), juce::Justification::centredLeft);
    EXPECT_EQ(cvLfo->depth1Knob.valueLabelPosition, juce::Justification::centredRight);
    EXPECT_EQ(trackLfo->triggerSelector.buttonBounds, juce::Rectangle<int>(0, 0, 34, 24));
    EXPECT_EQ(trackLfo->destinationACaption.getJustificationType(), juce::Justification::centredTop);
    EXPECT_EQ(trackLfo->depthBCaption.getText(), "Depth B");
}

// A value from the unit sets the highlight to 1, and each timer callback takes some of it away.
// The callback is called by hand, so no time has to pass; 31 calls must bring it to zero or below,
// about 1/31 a call.
TEST_F(BrennicLfoPanels, AValueFromTheUnitLightsTheKnobUpAndTheTimerFadesIt)
{
    for (const auto& [panel, object, ids] : bothKinds())
    {
        rig.fromUnit(*object, ids->fade, 20 << 8);
        rig.fromUnit(*object, ids->depth2, 1000);
        EXPECT_EQ(panel->fadeSlider.changeHighlight, 1.0f);
        EXPECT_EQ(panel->depth2Knob.changeHighlight, 1.0f);
        for (int tick = 0; tick < 31; ++tick)
            panel->timerCallback();
        EXPECT_LE(panel->fadeSlider.changeHighlight, 0.0f);
        EXPECT_LE(panel->depth2Knob.changeHighlight, 0.0f);
    }
}

TEST_F(BrennicLfoPanels, TheCvLfoLaysOutItsColumnsAndDestinationRows)
{
    auto panel = cvPanel();
    // 464 x 248 inside the margin: the rows of destinations at the bottom,
    // the graph's column on the left half, two cells a row on the right.
    EXPECT_EQ(panel->destinationB.getBounds(), juce::Rectangle<int>(8, 225, 356, 21));
    EXPECT_EQ(panel->depth2Knob.getBounds(), juce::Rectangle<int>(374, 220, 88, 32));
    EXPECT_EQ(panel->destinationBCaption.getBounds(), juce::Rectangle<int>(8, 204, 464, 12));
    EXPECT_EQ(panel->destinationA.getBounds(), juce::Rectangle<int>(8, 173, 356, 21));
    EXPECT_EQ(panel->depth1Knob.getBounds(), juce::Rectangle<int>(374, 168, 88, 32));
    EXPECT_EQ(panel->destinationACaption.getBounds(), juce::Rectangle<int>(8, 152, 464, 12));
    // The rows leave 144 of the 248 pixels. The waveform row and the trigger row take 20 each, and
    // the graph gets the 88 between them with a gap of 8 on either side.
    EXPECT_EQ(panel->waveformSelector.getBounds(), juce::Rectangle<int>(8, 8, 240, 20));
    EXPECT_EQ(panel->visualizer.getBounds(), juce::Rectangle<int>(16, 36, 224, 88));
    EXPECT_EQ(panel->triggerSelector.getBounds(), juce::Rectangle<int>(12, 132, 236, 20));
    // A caption is a quarter of the panel's width, 120 of 480, and the knob below it is centred on
    // it: 244 + 60 = 282 + 22. The cells come in two rows of 72, half of the 144.
    EXPECT_EQ(panel->speedCaption.getBounds(), juce::Rectangle<int>(244, 8, 120, 16));
    EXPECT_EQ(panel->speedKnob.getBounds(), juce::Rectangle<int>(282, 24, 44, 54));
    EXPECT_EQ(panel->multiplierCaption.getBounds(), juce::Rectangle<int>(352, 8, 120, 16));
    EXPECT_EQ(panel->multiplierKnob->getBounds(), juce::Rectangle<int>(352, 24, 120, 54));
    EXPECT_EQ(panel->startPhaseCaption.getBounds(), juce::Rectangle<int>(244, 80, 120, 16));
    EXPECT_EQ(panel->startPhaseKnob.getBounds(), juce::Rectangle<int>(282, 96, 44, 54));
    EXPECT_EQ(panel->fadeCaption.getBounds(), juce::Rectangle<int>(352, 80, 120, 16));
    EXPECT_EQ(panel->fadeSlider.getBounds(), juce::Rectangle<int>(352, 96, 120, 54));

    // Half and quarter widths round to the nearest, a half to the even one.
    panel->setSize(486, 264);
    // 486 / 2 is exactly 243, while 481 / 2 = 240.5 goes to the even 240. The multiplier ends at
    // the right margin, 357 + 121 = 486 - 8.
    EXPECT_EQ(panel->waveformSelector.getWidth(), 243);
    EXPECT_EQ(panel->multiplierKnob->getBounds(), juce::Rectangle<int>(357, 24, 121, 54));
    panel->setSize(481, 264);
    EXPECT_EQ(panel->waveformSelector.getWidth(), 240);
    EXPECT_EQ(panel->speedCaption.getBounds(), juce::Rectangle<int>(245, 8, 120, 16));

    // Too low, the graph's column gives way first, then the destinations'.
    panel->setSize(480, 180);
    // The rows stay tied to the bottom, 84 pixels higher than before. Above them 60 pixels remain,
    // and after two rows of 20 and two gaps of 8 the graph has 4.
    EXPECT_EQ(panel->destinationB.getBounds(), juce::Rectangle<int>(8, 141, 356, 21));
    EXPECT_EQ(panel->visualizer.getBounds(), juce::Rectangle<int>(16, 36, 224, 4));
    panel->setSize(480, 80);
    EXPECT_EQ(panel->visualizer.getHeight(), 0);
    // Only 64 pixels are left inside the margin. The lower destination row uses 52, so the upper
    // one has 12: no caption, and 3 of the box's 21 pixels.
    EXPECT_EQ(panel->destinationACaption.getBounds(), juce::Rectangle<int>(8, 8, 464, 0));
    EXPECT_EQ(panel->destinationA.getBounds(), juce::Rectangle<int>(8, 17, 356, 3));

    testing::expectNoNegativeSizes(*panel, {{0, 0}, {20, 40}, {100, 90}, {300, 120}});
}

TEST_F(BrennicLfoPanels, TheTrackLfoLaysOutItsColumnsFromTheLeft)
{
    auto panel = trackPanel();
    // 884 x 108 inside the margin.
    EXPECT_EQ(panel->waveformSelector.getBounds(), juce::Rectangle<int>(8, 8, 178, 20));
    EXPECT_EQ(panel->triggerSelector.getBounds(), juce::Rectangle<int>(8, 96, 174, 20));
    EXPECT_EQ(panel->visualizer.getBounds(), juce::Rectangle<int>(16, 38, 162, 48));
    struct Column
    {
        juce::Label* caption;
        juce::Component* control;
        juce::Rectangle<int> captionBounds, controlBounds;
    };
    // The columns follow each other from x = 190, each starting where the last one ends: 190 + 154
    // = 344, 344 + 60 = 404, and so on to 816. Boxes stand 4 pixels inside their column on both
    // sides. The multiplier's caption, 120 wide, is centred on its 66 pixels: 816 + 33 - 60 = 789.
    const Column columns[] = {
        {&panel->destinationACaption, &panel->destinationA, {190, 23, 154, 20}, {194, 50, 146, 21}},
        {&panel->depthACaption, &panel->depth1Knob, {344, 23, 60, 20}, {344, 43, 60, 56}},
        {&panel->destinationBCaption, &panel->destinationB, {404, 23, 154, 20}, {408, 50, 146, 21}},
        {&panel->depthBCaption, &panel->depth2Knob, {558, 23, 60, 20}, {558, 43, 60, 56}},
        {&panel->startPhaseCaption, &panel->startPhaseKnob, {618, 23, 66, 20}, {618, 43, 66, 56}},
        {&panel->fadeCaption, &panel->fadeSlider, {684, 23, 66, 20}, {684, 43, 66, 56}},
        {&panel->speedCaption, &panel->speedKnob, {750, 23, 66, 20}, {750, 43, 66, 56}},
        // The multiplier's caption overhangs its column.
        {&panel->multiplierCaption, panel->multiplierKnob.get(), {789, 23, 120, 20}, {816, 43, 66, 56}},
    };
    for (const auto& c : columns)
    {
        SCOPED_TRACE(c.caption->getText());
        EXPECT_EQ(c.caption->getBounds(), c.captionBounds);
        EXPECT_EQ(c.control->getBounds(), c.controlBounds);
    }

    // Narrower, the last columns get what is left, then nothing.
    panel->setSize(500, 124);
    // The margin now ends at 492, which leaves 88 of this column's 154 pixels. The box uses them
    // all and starts at 404 instead of 408.
    EXPECT_EQ(panel->destinationB.getBounds(), juce::Rectangle<int>(404, 50, 88, 21));
    EXPECT_EQ(panel->depth2Knob.getWidth(), 0);
    EXPECT_EQ(panel->multiplierCaption.getWidth(), 0);

    // At no width (or no size) nothing takes room.
    for (auto [w, h] : {std::pair{0, 0}, std::pair{0, 124}, std::pair{10, 0}})
    {
        panel->setSize(w, h);
        for (auto* child : panel->getChildren())
            EXPECT_TRUE(child->getBounds().isEmpty()) << w << " x " << h << " " << child->getName();
    }
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {20, 40}, {200, 60}, {400, 20}});
}

TEST_F(BrennicLfoPanels, TheBackdropLiesBehindTheWaveformColumn)
{
    auto cvLfo = cvPanel();
    auto trackLfo = trackPanel();
    // The expected colour is looked up from the hue the panels were given, not written out, so it
    // follows the look and feel in use.
    const auto backdrop = widgets::hueColoursOf(*cvLfo, kHue).dark;
    const auto painted = [](juce::Component& panel) { return widgets::testing::paintOnly(panel); };
    // The CV's: the graph's bounds widened by 8 and 28, (8, 8, 240, 144).
    const auto cvImage = painted(*cvLfo);
    // The first and the last pixel inside the backdrop, followed by one just past its right edge
    // and one just below it: 8 + 240 = 248 and 8 + 144 = 152.
    EXPECT_EQ(cvImage.getPixelAt(8, 8), backdrop);
    EXPECT_EQ(cvImage.getPixelAt(247, 151), backdrop);
    EXPECT_EQ(cvImage.getPixelAt(248, 100).getAlpha(), 0);
    EXPECT_EQ(cvImage.getPixelAt(100, 152).getAlpha(), 0);
    // The track's: (8, 8, 178, 108).
    const auto trackImage = painted(*trackLfo);
    // The same check here: 8 + 178 = 186 is the first column outside, 7 the last one before the
    // left edge, and row 115 the last inside.
    EXPECT_EQ(trackImage.getPixelAt(185, 115), backdrop);
    EXPECT_EQ(trackImage.getPixelAt(186, 50).getAlpha(), 0);
    EXPECT_EQ(trackImage.getPixelAt(7, 50).getAlpha(), 0);
}

// The rig and both panels live in an inner scope, so they are gone before the default look and
// feel they were drawn with is removed.
TEST(BrennicPanelPictures, TheLfoPanels)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        BrennicPanelsRig rig;
        Brennic::Cv& cv = rig.kit().getCv();
        Brennic::Sound& sound = rig.kit().getSound(kTrack);
        const std::pair<juce::Identifier, int> cvValues[] = {
            {CV_Lfo1Waveform, 1 << 8}, {CV_Lfo1Speed, 80 << 8}, {CV_Lfo1Mult, 14 << 8},
            {CV_Lfo1Start, 32 << 8},   {CV_Lfo1Fade, 40 << 8},  {CV_Lfo1Trig, 1 << 8},
            {CV_Lfo1Depth1, 24000},    {CV_Lfo1Depth2, 8000}};
        // Stored before the panels are made, so that they start out with these values.
        for (const auto& [id, value] : cvValues)
            cv.setValueFromMachine(id, value, false);
        const std::pair<juce::Identifier, int> soundValues[] = {
            {Sound_Lfo2Waveform, 0},   {Sound_Lfo2Speed, 50 << 8}, {Sound_Lfo2Mult, 26 << 8},
            {Sound_Lfo2Start, 64 << 8}, {Sound_Lfo2Fade, 90 << 8},  {Sound_Lfo2Trig, 3 << 8},
            {Sound_Lfo2Depth1, 16384},  {Sound_Lfo2Depth2, 30000},
            {Sound_Lfo2Dest1, BrennicPanelsRig::groupIndexOf(sound, Sound_Filter1Frequency) << 8}};
        for (const auto& [id, value] : soundValues)
            sound.setValueFromMachine(id, value, false);

        auto cvLfo = makeCvLfo(*rig.processor, cv, 1);
        cvLfo->setSize(480, 264);
        auto trackLfo = makeTrackLfo(*rig.processor, sound, 2);
        trackLfo->setSize(900, 124);
        // Runs before the pictures are taken, once both panels have their size.
        rig.tick();
        widgets::testing::writePicture(*cvLfo, "cv-lfo.png");
        widgets::testing::writePicture(*trackLfo, "track-lfo.png");
    }
    widgets::testing::ChangeMessageCounter::deliverPending();
    // The look and feel is local to this test, so the desktop has to let go of it before the
    // function returns.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
