/*
 * Checks the amp and filter envelope panels against the sound or CV track they edit, in both
 * directions. Words from the unit go in through fromUnit and must show on boxes, selector and
 * graph, while edits made on the controls must land in the model, where read picks them up. Stage
 * values sit in the high byte of a word, the two depths use the whole word, and the shape word
 * packs a restart bit beside the shape. Edits reach the model once a panel is bound; before that
 * they stay in the panel. Clicks on the shape selector need their queued messages delivered before
 * the result can be read. The last test renders both panels to picture files.
 */
#include "models/brennic/editor/panels/EnvelopePanels.h"

#include "editor/widgets/KnobValueTexts.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/ChangeMessageCounter.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "models/brennic/editor/panels/tests/BrennicSoundPanelTesting.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
namespace
{
using testing::BrennicPanelsRig;
using Stage = EnvelopeStagesPanel::Stage;

// Zero-based, as getSound takes it. The panels and their popup menus use the one-based page, so
// this track is page 2 there.
constexpr int kTrack = 1;

// A click on the button as the user's, its message delivered to the panel.
void clickAndDeliver(juce::Button& button)
{
    // A failed assertion in this helper leaves only the helper; the calling test carries on and
    // then fails on its own expectations.
    widgets::testing::click(button);
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
}

// Builds panels on one sound of the base fixture's kit. Everything a test makes shares that sound,
// so words written through one panel are still there when the next is created.
struct BrennicEnvelopePanels : testing::SoundPanelFixture
{
    // Bound once the base fixture has been constructed, which is what makes kit usable in this
    // initializer.
    Brennic::Sound& sound = kit.getSound(kTrack);

    // Passing false leaves the panel without its parameters, for the checks that an unbound panel
    // writes nothing and opens no menu.
    std::unique_ptr<AmpEnvelopePanel> makeAmp(bool bind = true)
    {
        auto panel = std::make_unique<AmpEnvelopePanel>(*rig.processor, sound, kTrack + 1, kSoundSources);
        if (bind)
            panel->bindParameters();
        shown(*panel, 400, 240);
        return panel;
    }

    // The track's filter envelope as its page binds it.
    std::unique_ptr<FilterEnvelopePanel> makeFilterEnvelope(bool bind = true)
    {
        // The last argument becomes the front of the selectors' names: "T" gives
        // "TFilterEnvDestinationB".
        auto panel = std::make_unique<FilterEnvelopePanel>(*rig.processor, sound, kTrack + 1, 0x1E00, "T");
        for (auto* box : {&panel->destinationA, &panel->destinationB})
        {
            // The selector gets the zero-based track, whereas the panel itself was given kTrack +
            // 1.
            box->setPage(kTrack);
            box->setSourceType(2);
        }
        // The ids go by position: two depths, two destinations, shape, the four stages in attack,
        // decay, sustain, release order, then the gate length. A swapped pair would make a control
        // edit its neighbour's word.
        if (bind)
            panel->setParameterIds(Sound_EnvFilterDepth1, Sound_EnvFilterDepth2, Sound_EnvFilterDest1,
                                   Sound_EnvFilterDest2, Sound_EnvFilterShape, Sound_EnvFilterAttack,
                                   Sound_EnvFilterDecay, Sound_EnvFilterSustain, Sound_EnvFilterRelease,
                                   Sound_EnvFilterGateLength);
        shown(*panel, 200, 300);
        return panel;
    }

    int read(const juce::Identifier& id) { return BrennicPanelsRig::read(sound, id); }
    void fromUnit(const juce::Identifier& id, int value) { rig.fromUnit(sound, id, value); }
};

// Infinite is not a parameter of its own but release value 127. Switching it on writes 127 and
// keeps the former release in the panel; switching it off writes that release back, or 126 when
// the panel has none to return to.
TEST_F(BrennicEnvelopePanels, InfiniteReplacesTheReleaseAndBringsItBack)
{
    struct Case
    {
        const char* name;
        int unitRelease;
        // INFINITE's state after each click, and the release written then.
        std::vector<std::pair<bool, int>> clicks;
    };
    // In the first case 40 << 8 arrives, the first click writes 127 << 8 and the second brings
    // back 40 << 8. That word is still in the sound when the second case starts, yet switching off
    // there gives 126, so the panel does not fall back on what the word held before.
    const Case cases[] = {
        {"on and off again", 40, {{true, 127}, {false, 40}}},
        {"infinite from the unit, nothing to bring back", 127, {{false, 126}}},
        {"twice", 60, {{true, 127}, {false, 60}, {true, 127}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new panel for each case keeps a release remembered in one case from being brought back
        // in the next.
        auto panel = makeAmp();
        fromUnit(Sound_EnvAmpRelease, c.unitRelease << 8);
        EXPECT_EQ(panel->shapeSelector.isInfinite(), c.unitRelease == 127);
        EXPECT_EQ(panel->releaseBox.isEnabled(), c.unitRelease != 127);
        EXPECT_EQ(read(Sound_EnvAmpRelease), c.unitRelease << 8) << "a value from the unit writes nothing back";
        for (const auto& [on, written] : c.clicks)
        {
            clickAndDeliver(panel->shapeSelector.infiniteButton);
            // Fatal, because the expected release and enabled state below make sense only with the
            // button in the expected state.
            ASSERT_EQ(panel->shapeSelector.isInfinite(), on);
            EXPECT_EQ(read(Sound_EnvAmpRelease), written << 8);
            EXPECT_EQ(panel->releaseBox.isEnabled(), ! on);
            EXPECT_EQ(panel->graph->envelope.release, written);
            // The box tops out at 126, so with infinite on it shows 126 while the graph and the
            // word hold 127.
            EXPECT_EQ(panel->releaseBox.getValue(), std::min(written, 126));
            rig.tick();
        }
    }
}

// The index in the word's high byte is twice the shape plus the restart bit. So 7 is shape 3 with
// restart, 4 is shape 2 without it, and 5 is shape 2 with it.
TEST_F(BrennicEnvelopePanels, TheShapeWordHoldsTheShapeAndTheRestartBit)
{
    auto panel = makeAmp();
    fromUnit(Sound_EnvAmpShape, 7 << 8);
    auto& selector = panel->shapeSelector;
    EXPECT_EQ(selector.getSelectedIndex(), 7);
    // One button per shape, without regard to restart: index 7 lights button 3 of the six, not a
    // button of its own.
    EXPECT_EQ(widgets::testing::togglesOf(selector.shapeButtons),
              (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_TRUE(selector.restartButton.getToggleState());
    EXPECT_EQ(panel->graph->envelope.shape, 3);
    EXPECT_TRUE(panel->graph->restart);

    fromUnit(Sound_EnvAmpShape, 4 << 8);
    EXPECT_EQ(panel->graph->envelope.shape, 2);
    EXPECT_FALSE(panel->graph->restart);
    EXPECT_FALSE(selector.restartButton.getToggleState());

    // RESTART, then shape 3: 7 written, and the panel's release again (the
    // word below holds something else meanwhile).
    fromUnit(Sound_EnvAmpRelease, 50 << 8);
    // Puts 12 in the word while the panel still stands at 50. Reading 50 << 8 at the end therefore
    // shows that the panel wrote its own release along with the clicks.
    sound.setValueFromMachine(Sound_EnvAmpRelease, 12 << 8, false);
    clickAndDeliver(selector.restartButton);
    // Shape 2 was showing, so setting the restart bit turns 4 into 5.
    EXPECT_EQ(read(Sound_EnvAmpShape), 5 << 8);
    // Choosing a shape must keep the restart bit: 3 * 2 + 1 gives 7, where losing the bit would
    // give 6.
    clickAndDeliver(*selector.shapeButtons[3]);
    EXPECT_EQ(read(Sound_EnvAmpShape), 7 << 8);
    EXPECT_EQ(read(Sound_EnvAmpRelease), 50 << 8);
    EXPECT_EQ(panel->graph->envelope.shape, 3);
    EXPECT_TRUE(panel->graph->restart);
}

TEST_F(BrennicEnvelopePanels, BoxesAndGraphFollowEachOtherAndTheUnit)
{
    auto panel = makeAmp();
    // Listed in the order of the Stage values, since the loops below use one index for the ids,
    // the boxes and the displays.
    const juce::Identifier ids[] = {Sound_EnvAmpAttack, Sound_EnvAmpDecay, Sound_EnvAmpSustain,
                                    Sound_EnvAmpRelease};

    // From the unit: box, graph and bar, nothing written.
    const int unit[] = {20, 35, 90, 64};
    for (int stage = 0; stage < 4; ++stage)
        fromUnit(ids[stage], unit[stage] << 8);
    // A reference, so the comparison after the edits reads the graph's new values without fetching
    // the envelope again.
    const auto& envelope = panel->graph->envelope;
    EXPECT_EQ((std::vector<int>{envelope.attack, envelope.decay, envelope.sustain, envelope.release}),
              (std::vector<int>{20, 35, 90, 64}));
    for (int stage = 0; stage < 4; ++stage)
    {
        EXPECT_EQ(panel->boxOf(static_cast<Stage>(stage)).getValue(), unit[stage]) << stage;
        EXPECT_EQ(panel->displays[static_cast<size_t>(stage)].value, unit[stage]) << stage;
    }

    // A box edited: graph and bar follow, the word takes value << 8.
    const int edited[] = {30, 45, 100, 70};
    for (int stage = 0; stage < 4; ++stage)
    {
        // The synchronous notification runs the panel's handler inside setValue, so the word can
        // be read on the next line without delivering messages.
        panel->boxOf(static_cast<Stage>(stage)).setValue(edited[stage], juce::sendNotificationSync);
        EXPECT_EQ(read(ids[stage]), edited[stage] << 8) << stage;
        EXPECT_EQ(panel->displays[static_cast<size_t>(stage)].value, edited[stage]) << stage;
    }
    EXPECT_EQ((std::vector<int>{envelope.attack, envelope.decay, envelope.sustain, envelope.release}),
              (std::vector<int>{30, 45, 100, 70}));

    // A box edited to what the graph holds writes nothing.
    panel->graph->envelope.attack = 55;
    panel->attackBox.setValue(55, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_EnvAmpAttack), 30 << 8);

    // The release point dragged far right stops short of infinite.
    auto& graph = *panel->graph;
    // Handle 4 is the release point. The drag starts from its present position, which depends on
    // the values set above.
    const auto& handle = graph.handles[4];
    widgets::testing::Drag drag(graph, graph, {handle.x, handle.y});
    // Moving over the point selects it. The assertion after it makes sure the press takes hold of
    // the release and not of a neighbouring handle.
    drag.move();
    ASSERT_EQ(graph.selectedHandle(), 4);
    drag.press();
    // Far wider than the 400 pixel panel, so the drag runs into the upper limit. That limit is
    // 126, as 127 would turn infinite on.
    drag.by(3000, 0);
    drag.release();
    EXPECT_EQ(read(Sound_EnvAmpRelease), 126 << 8);
    EXPECT_EQ(panel->releaseBox.getValue(), 126);
    EXPECT_EQ(panel->getReleaseValue(), 126);
    EXPECT_FALSE(panel->shapeSelector.isInfinite());
}

// Binding is what gives the controls their menus and lets edits through. The unbound panel still
// keeps its box and graph in step, but the attack word stays as it was.
TEST_F(BrennicEnvelopePanels, TheAmpPanelsRightClicksOpenItsParametersMenus)
{
    auto unbound = makeAmp(false);
    expectNoMenuOn(*unbound, {&unbound->attackBox, &unbound->shapeSelector});
    const int attack = read(Sound_EnvAmpAttack);
    unbound->attackBox.setValue(12, juce::sendNotificationSync);
    EXPECT_EQ(unbound->graph->envelope.attack, 12);
    EXPECT_EQ(read(Sound_EnvAmpAttack), attack) << "nothing written before the binding";

    auto panel = makeAmp();
    // Each control is paired with the parameter whose menu it must open. The graph and the
    // captions are checked separately below, as they open none.
    expectMenusAndResets(*panel, sound,
                         {{&panel->attackBox, Sound_EnvAmpAttack},
                          {&panel->decayBox, Sound_EnvAmpDecay},
                          {&panel->sustainBox, Sound_EnvAmpSustain},
                          {&panel->releaseBox, Sound_EnvAmpRelease},
                          {&panel->shapeSelector, Sound_EnvAmpShape}});
    EXPECT_EQ(panel->getPopupMenu().getPage(), kTrack + 1);
    expectNoMenuOn(*panel, {panel->graph.get(), &panel->attackCaption, &panel->releaseCaption});

    // A double click returns a box to its parameter's default.
    int stored = 0;
    // The stored default is a whole word and the box counts in its high byte, so a stored 25600
    // would return the box to 100.
    ASSERT_TRUE(sound.getDefaultValue(Sound_EnvAmpSustain, stored));
    EXPECT_EQ(panel->sustainBox.getDoubleClickReturnValue(), stored / 256);
}

// The margin is 8 on each side. The strip starts at 8 + 224 - 44 = 188, with a 12 high caption
// above the box at 200, and the fourth column starts at 8 + 3 * 96 = 296. The graph fills what
// lies between selector and strip with 8 to spare all round: from 8 + 20 + 8 = 36 down to 180,
// hence 144 high.
TEST_F(BrennicEnvelopePanels, TheAmpPanelLaysOutItsStripAndGraph)
{
    auto panel = makeAmp();
    panel->setSize(400, 240);
    // 384 x 224 inside the margin: a 44 strip at y 188 in columns of 96.
    EXPECT_EQ(panel->attackCaption.getBounds(), juce::Rectangle<int>(8, 188, 96, 12));
    EXPECT_EQ(panel->releaseBox.getBounds(), juce::Rectangle<int>(296, 200, 96, 20));
    // Centred in the second column, which starts at 8 + 96 = 104: (96 - 24) / 2 = 36.
    EXPECT_EQ(panel->displays[1].getBounds(), juce::Rectangle<int>(104 + 36, 216, 24, 8));
    EXPECT_EQ(panel->shapeSelector.getBounds(), juce::Rectangle<int>(8, 8, 384, 20));
    EXPECT_EQ(panel->graph->getBounds(), juce::Rectangle<int>(16, 36, 368, 144));
    // Sizes smaller than the margins and the strip together, where plain subtraction would go
    // below zero: a width of 0 less 16 is -16.
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {10, 30}, {40, 60}});
}

// Covers the words the amp envelope lacks, the depths and the gate length, and repeats the stage,
// infinite and shape rules on the filter's parameters.
TEST_F(BrennicEnvelopePanels, AFilterEnvelopeWritesItsDepthsGateAndStages)
{
    auto panel = makeFilterEnvelope();
    EXPECT_EQ(panel->destinationA.getDestination(), Sound_EnvFilterDest1);
    EXPECT_EQ(panel->destinationB.getDestination(), Sound_EnvFilterDest2);
    EXPECT_EQ(panel->destinationB.getName(), "TFilterEnvDestinationB");
    EXPECT_EQ(panel->destinationB.getComponentID(), "DestinationSelector");

    // A depth is written as a whole word with its fraction cut off, not rounded: 16383.99 gives
    // 16383 and 32766.72 gives 32766.
    panel->depth1Knob.setValue(16383.99, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_EnvFilterDepth1), 16383);
    panel->depth2Knob.setValue(32766.72, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_EnvFilterDepth2), 32766);
    panel->gateLengthBox.setValue(15, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_EnvFilterGateLength), 15 << 8);
    // The text is a scaled reading of the value and not the number written to the word.
    EXPECT_EQ(panel->gateLengthBox.getTextFromValue(15), "1.00");
    panel->decayBox.setValue(77, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_EnvFilterDecay), 77 << 8);

    // From the unit: the depths whole, the gate length in 256ths (a fraction
    // rounds by the box's step, not down).
    fromUnit(Sound_EnvFilterDepth1, 20000);
    EXPECT_EQ(panel->depth1Knob.highResValue, 20000.0);
    // 0x12C0 is 18 * 256 + 192, or 18.75 in the box's units, which the step of the box takes up to
    // 19.
    fromUnit(Sound_EnvFilterGateLength, 0x12C0);
    EXPECT_EQ(panel->gateLengthBox.getValue(), 19.0);
    fromUnit(Sound_EnvFilterRelease, 127 << 8);
    EXPECT_TRUE(panel->shapeSelector.isInfinite());
    EXPECT_FALSE(panel->releaseBox.isEnabled());
    // Infinite came from the unit here, so there is no release to bring back and the click writes
    // 126.
    clickAndDeliver(panel->shapeSelector.infiniteButton);
    EXPECT_EQ(read(Sound_EnvFilterRelease), 126 << 8);
    fromUnit(Sound_EnvFilterShape, 5 << 8);
    EXPECT_EQ(panel->shapeSelector.getSelectedIndex(), 5);
    EXPECT_EQ(panel->graph->envelope.shape, 2);
    EXPECT_TRUE(panel->graph->restart);

    // Unbound, edits write nothing.
    auto unbound = makeFilterEnvelope(false);
    // Taken from the sound instead of fixed numbers, because the bound panel above has already
    // changed these words.
    const int depth = read(Sound_EnvFilterDepth1);
    const int gate = read(Sound_EnvFilterGateLength);
    unbound->depth1Knob.setValue(100.0, juce::sendNotificationSync);
    unbound->gateLengthBox.setValue(3, juce::sendNotificationSync);
    EXPECT_EQ(read(Sound_EnvFilterDepth1), depth);
    EXPECT_EQ(read(Sound_EnvFilterGateLength), gate);
    expectNoMenuOn(*unbound, {&unbound->attackBox, &unbound->depth1Knob});
}

// Release comes before sustain in this list, unlike the order in which setParameterIds takes them.
TEST_F(BrennicEnvelopePanels, AFilterEnvelopesRightClicksFollowItsOrder)
{
    auto panel = makeFilterEnvelope();
    expectMenusAndResets(*panel, sound,
                         {{&panel->attackBox, Sound_EnvFilterAttack},
                          {&panel->decayBox, Sound_EnvFilterDecay},
                          {&panel->releaseBox, Sound_EnvFilterRelease},
                          {&panel->sustainBox, Sound_EnvFilterSustain},
                          {&panel->shapeSelector, Sound_EnvFilterShape},
                          {&panel->gateLengthBox, Sound_EnvFilterGateLength},
                          {&panel->depth1Knob, Sound_EnvFilterDepth1},
                          {&panel->depth2Knob, Sound_EnvFilterDepth2}});
    expectNoMenuOn(*panel, {panel->graph.get(), &panel->gateLengthCaption, &panel->destinationA});

    int stored = 0;
    ASSERT_TRUE(sound.getDefaultValue(Sound_EnvFilterDepth1, stored));
    // Not divided by 256, since a depth uses the whole word.
    EXPECT_EQ(panel->depth1Knob.getDoubleClickReturnValue(), stored);
}

// The same panel class serves the CV track. Only the model object, page, name prefix and parameter
// ids differ, and stage values are again held in the high byte.
TEST_F(BrennicEnvelopePanels, TheCvEnvelopeEditsTheCvTrack)
{
    Brennic::Cv& cv = kit.getCv();
    FilterEnvelopePanel panel(*rig.processor, cv, 6, 0x600, "CV");
    panel.setParameterIds(CV_Env2Depth1, CV_Env2Depth2, CV_Env2Dest1, CV_Env2Dest2, CV_Env2Shape, CV_Env2Attack,
                          CV_Env2Decay, CV_Env2Sustain, CV_Env2Release, CV_Env2GateLength);
    shown(panel, 200, 300);
    EXPECT_EQ(panel.destinationB.getName(), "CVFilterEnvDestinationB");
    panel.sustainBox.setValue(33, juce::sendNotificationSync);
    // The fixture's own read looks at the sound, so the CV track has to be passed to the rig's
    // version.
    EXPECT_EQ(BrennicPanelsRig::read(cv, CV_Env2Sustain), 33 << 8);
    rig.fromUnit(cv, CV_Env2Attack, 9 << 8);
    EXPECT_EQ(panel.attackBox.getValue(), 9);
    expectMenusAndResets(panel, cv, {{&panel.releaseBox, CV_Env2Release}});
    EXPECT_EQ(panel.getPopupMenu().getPage(), 6);
}

// Margins of 8 leave 184 by 284. The bottom strip starts at 8 + 284 - 64 = 228 and holds two rows
// of 32; a 21 high selector is centred in its row, 5 below the row's top. The graph runs from 36
// to 8 above the box row at 184, so it is 140 high.
TEST_F(BrennicEnvelopePanels, AFilterEnvelopeLaysOutAtTwoHundredByThreeHundred)
{
    auto panel = makeFilterEnvelope();
    // W 184, H 284: the 64 strip at y 228, the row of 44 above it at y 184.
    EXPECT_EQ(panel->depth1Knob.getBounds(), juce::Rectangle<int>(106, 228, 86, 32));
    EXPECT_EQ(panel->depth2Knob.getBounds(), juce::Rectangle<int>(106, 260, 86, 32));
    EXPECT_EQ(panel->destinationA.getBounds(), juce::Rectangle<int>(8, 233, 94, 21));
    EXPECT_EQ(panel->destinationB.getBounds(), juce::Rectangle<int>(8, 265, 94, 21));
    const juce::Component* boxes[] = {&panel->attackBox, &panel->decayBox, &panel->sustainBox, &panel->releaseBox,
                                      &panel->gateLengthBox};
    // Five columns share 184, and the whole-number division gives 36 each, with 4 pixels left over
    // on the right.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(boxes[i]->getBounds(), juce::Rectangle<int>(8 + 36 * i, 196, 36, 20)) << i;
    EXPECT_EQ(panel->attackCaption.getBounds(), juce::Rectangle<int>(8, 184, 36, 12));
    // The caption is wider than its column by 8 on both sides: the fifth column starts at 8 + 144,
    // and 36 + 16 gives 52.
    EXPECT_EQ(panel->gateLengthCaption.getBounds(), juce::Rectangle<int>(8 + 144 - 8, 184, 52, 12));
    EXPECT_EQ(panel->shapeSelector.getBounds(), juce::Rectangle<int>(8, 8, 184, 20));
    EXPECT_EQ(panel->graph->getBounds(), juce::Rectangle<int>(16, 36, 168, 140));
    testing::expectNoNegativeSizes(*panel, {{0, 0}, {30, 50}, {100, 90}});
}

// Writes pictures to look at and compares nothing itself. It is a plain test without the fixture,
// so that the look-and-feel is the desktop's default before the rig and panels are made.
TEST(BrennicPanelPictures, TheEnvelopePanels)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
    {
        // The inner scope destroys the panels and the rig while the look-and-feel they draw with
        // still exists.
        BrennicPanelsRig rig;
        Brennic::Sound& sound = rig.kit().getSound(0);
        // Whole words as the sound stores them. Shape 3 << 8 means shape 1 with restart, and the
        // filter's release of 127 << 8 shows the infinite state.
        const std::pair<juce::Identifier, int> values[] = {
            {Sound_EnvAmpAttack, 20 << 8},     {Sound_EnvAmpDecay, 50 << 8},
            {Sound_EnvAmpSustain, 90 << 8},    {Sound_EnvAmpRelease, 60 << 8},
            {Sound_EnvAmpShape, 3 << 8},       {Sound_EnvFilterAttack, 5 << 8},
            {Sound_EnvFilterDecay, 70 << 8},   {Sound_EnvFilterSustain, 30 << 8},
            {Sound_EnvFilterRelease, 127 << 8}, {Sound_EnvFilterGateLength, 31 << 8},
            {Sound_EnvFilterDepth1, 24000},    {Sound_EnvFilterDest1, BrennicPanelsRig::groupIndexOf(sound, Sound_Filter1Frequency) << 8}};
        for (const auto& [id, value] : values)
            sound.setValueFromMachine(id, value, false);

        AmpEnvelopePanel amp(*rig.processor, sound, 1, testing::SoundPanelFixture::kSoundSources);
        amp.bindParameters();
        amp.setHue(11);
        amp.setSize(400, 240);
        FilterEnvelopePanel filter(*rig.processor, sound, 1, 0x1E00, "T");
        filter.destinationA.setSourceType(2);
        filter.destinationB.setSourceType(2);
        filter.setParameterIds(Sound_EnvFilterDepth1, Sound_EnvFilterDepth2, Sound_EnvFilterDest1,
                               Sound_EnvFilterDest2, Sound_EnvFilterShape, Sound_EnvFilterAttack,
                               Sound_EnvFilterDecay, Sound_EnvFilterSustain, Sound_EnvFilterRelease,
                               Sound_EnvFilterGateLength);
        filter.setHue(11);
        filter.setSize(200, 300);
        rig.tick();
        widgets::testing::writePicture(amp, "amp-envelope.png");
        widgets::testing::writePicture(filter, "filter-envelope.png");
    }
    // Messages still queued are delivered before the default look-and-feel is taken away.
    widgets::testing::ChangeMessageCounter::deliverPending();
    // The look-and-feel is a local, so the desktop must let go of it before it is destroyed;
    // nullptr puts JUCE's own default back.
    juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::brennic
