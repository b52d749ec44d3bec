/*
 * Drives the FM drum panel on a processor rig, with no window: pixel layout, the algorithm
 * selector with its picture and arrows, operator A's envelope graph and the colours of a hue. The
 * fixture binds the panel to one sound, sizes it and ticks once before a test body runs. Values
 * travel both ways: rig.fromUnit plays the unit and the controls must follow, while a click needs
 * its queued messages delivered and a tick before the stored value and the picture are compared.
 */
#include "models/marrowin2/editor/FmDrumPanel.h"

#include "models/marrowin2/editor/MachinePanel.h"
#include "models/marrowin2/editor/tests/MachinePanelRig.h"
#include "models/marrowin2/editor/tests/Marrowin2Testing.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/MachinePanelTesting.h"
#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace linqora::marrowin2
{
namespace
{
using marrowin::gui_widgets::ImageVisualizer;

// The FM drum panel of track 2's sound at its own size, bound as the host
// binds it.
struct FmDrumPanelTest : ::testing::Test
{
    // The handles come in the order of machinePanelIdentifiers, which is the order the panel binds
    // by. make reads kParameters entries from that list without checking its length, so the two
    // must agree.
    FmDrumPanelTest()
    {
        panel.bindParameters(rig.make<FmDrumPanel::kParameters>(sound, machinePanelIdentifiers(kFmDrumMachine)));
        panel.setSize(FmDrumPanel::kWidth, FmDrumPanel::kHeight);
        // A handle of the test's own, separate from the one bound to the panel, used to turn
        // algorithm numbers into stored values.
        algorithm = rig.make(sound, Sound_DrumAlgo);
        rig.tick();
    }

    // Zero-based, so algorithm 5 shows picture 4. The cast to a reference throws when the display
    // holds some other content, which fails the test instead of returning a meaningless index.
    int shownPicture() { return dynamic_cast<ImageVisualizer&>(panel.algorithmDisplay.getContent()).shownIndex(); }
    // The value of algorithm number `number` (1 for the lowest).
    int algorithmValue(int number) const
    {
        // Number 1 gives the start of the range itself, number 5 the start plus four steps. The
        // parameter must have a range, as it is dereferenced here unchecked.
        return algorithm->getRange()->getStart() + (number - 1) * editor_components::getValueStep(*algorithm);
    }

    // The order of these members matters: the rig must exist before the sound reference and the
    // panel bound to it, and destruction in reverse lets the handles and the panel go before the
    // rig.
    editor_components::testing::ScopedLook lookAndFeel;
    testing::Marrowin2Rig rig;
    Ferrowane::Sound& sound = rig.sound(2);
    FmDrumPanel panel;
    std::shared_ptr<editor_components::GuiParameterIfc> algorithm;
};

TEST_F(FmDrumPanelTest, TheColumnsAndSectionsAddUpToThePanelAndASecondLayoutRebuildsTheSameLists)
{
    // Headings span whole columns with 6 px between them: 8 + 562 = 570 and the next starts at
    // 576, 576 + 254 = 830 and the next starts at 836. The first covers three columns, 148 + 6 +
    // 164 + 6 + 238 = 562.
    const std::vector<juce::Rectangle<int>> headings{{8, 8, 562, 20}, {576, 8, 254, 20}, {836, 8, 70, 20}};
    EXPECT_EQ(panel.headingAreas, headings);
    // Algorithm, waves; tune row, sweep row, body envelope; operators;
    // transient and grain; noise filter, noise envelope; mix.
    const std::vector<juce::Rectangle<int>> sections{
        {8, 34, 148, 116},   {8, 156, 148, 182},  {162, 34, 164, 100}, {162, 140, 164, 56},
        {162, 202, 164, 136}, {332, 34, 238, 304}, {576, 34, 84, 304},  {666, 34, 164, 162},
        {666, 202, 164, 136}, {836, 34, 70, 304}};
    // Each column fills y 34 to 338 with 6 px gaps, for example 100 + 6 + 56 + 6 + 136 = 304 in
    // the second one. A changed section height therefore has to be made up elsewhere in its
    // column.
    EXPECT_EQ(panel.sectionAreas, sections);
    for (const auto& area : sections)
        EXPECT_TRUE(panel.getLocalBounds().contains(area)) << area.toString();

    const auto tuneBounds = panel.tune.getBounds();
    const auto faderBounds = panel.noiseFader.getBounds();
    // Called directly, since setting the size the panel already has would not lay it out again.
    panel.resized();
    EXPECT_EQ(panel.headingAreas, headings) << "cleared, not appended to";
    EXPECT_EQ(panel.sectionAreas, sections);
    EXPECT_EQ(panel.tune.getBounds(), tuneBounds);
    EXPECT_EQ(panel.noiseFader.getBounds(), faderBounds);
}

TEST_F(FmDrumPanelTest, TheAlgorithmSectionPlacesSelectorPictureAndArrows)
{
    EXPECT_EQ(panel.algorithmSelector.getBounds(), juce::Rectangle<int>(12, 58, 140, 16));
    // Integer division: 146 / 7 gives 20, and seven buttons of 20 px fill the selector's 140 px
    // exactly.
    EXPECT_EQ(panel.algorithmSelector.buttonBounds.getWidth(), (148 - 2) / 7);
    EXPECT_EQ(panel.algorithmDisplay.getBounds(), juce::Rectangle<int>(8, 74, 148, 72));
    // Both arrows sit 10 px inside the section, this one ending at 146 of 156 and the other
    // starting at 18 after 8. The offset 29 centres 14 px in the picture's height: (72 - 14) / 2.
    EXPECT_EQ(panel.nextAlgorithm.getBounds(), juce::Rectangle<int>(8 + 148 - 18, 74 + 29, 8, 14));
    EXPECT_EQ(panel.previousAlgorithm.getBounds(), juce::Rectangle<int>(18, 74 + 29, 8, 14));
    // The mix faders: 4 px lower than their strip's label, 24 px above the
    // level box.
    EXPECT_EQ(panel.bodyLevelLabel.getBounds(), juce::Rectangle<int>(836, 42, 70, 12));
    EXPECT_EQ(panel.bodyFader.getBounds().getY(), 42 + 12 + 4);
    EXPECT_EQ(panel.bodyLevel.getBottom(), panel.transientLevelLabel.getY() - 17);
}

TEST_F(FmDrumPanelTest, ANumberButtonSelectsTheAlgorithmOnTheUnitAndTheUnitsChangeMovesBoth)
{
    // Both checks are ASSERTs because the lines below dereference the range and index the buttons.
    ASSERT_TRUE(algorithm->getRange().has_value());
    ASSERT_EQ(panel.algorithmSelector.buttons.size(), 7u);

    // triggerClick only posts a message, so nothing has happened until the queue is delivered.
    // Button index 4 is algorithm 5.
    panel.algorithmSelector.buttons[4]->triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    rig.tick();
    EXPECT_EQ(testing::Marrowin2Rig::stored(sound, Sound_DrumAlgo), algorithmValue(5));
    EXPECT_EQ(panel.algorithmSelector.getSelectedIndex(), 4);
    EXPECT_EQ(shownPicture(), 4);

    // The opposite direction: a value from the unit has to move the selector and the picture
    // together, without a click.
    rig.fromUnit(sound, Sound_DrumAlgo, algorithmValue(2));
    EXPECT_EQ(panel.algorithmSelector.getSelectedIndex(), 1);
    EXPECT_EQ(shownPicture(), 1);
}

TEST_F(FmDrumPanelTest, TheArrowsStepTheAlgorithmAndStopAtTheEnds)
{
    struct Case
    {
        int from;
        bool next;
        int to;
    };
    // The two steps from 3 show the direction of each arrow; 7 and 1 are the ends, where a click
    // must leave the value as it is and not wrap round.
    for (const auto& c : {Case{3, true, 4}, Case{3, false, 2}, Case{7, true, 7}, Case{1, false, 1}})
    {
        SCOPED_TRACE(juce::String(c.from) + (c.next ? " next" : " previous"));
        rig.fromUnit(sound, Sound_DrumAlgo, algorithmValue(c.from));
        (c.next ? panel.nextAlgorithm : panel.previousAlgorithm).triggerClick();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        rig.tick();
        EXPECT_EQ(testing::Marrowin2Rig::stored(sound, Sound_DrumAlgo), algorithmValue(c.to));
        EXPECT_EQ(shownPicture(), c.to - 1);
    }
}

TEST_F(FmDrumPanelTest, TheOperatorEnvelopesFollowOnlyTheirDecayAndEnd)
{
    const auto decayRange = *rig.make(sound, Sound_DrumDecay1)->getRange();
    const auto endRange = *rig.make(sound, Sound_DrumEnd1)->getRange();
    // Decay at its top and end at its bottom leave room for the opposite move further down, so the
    // direction of each change can be checked.
    rig.fromUnit(sound, Sound_DrumDecay1, decayRange.getEnd());
    rig.fromUnit(sound, Sound_DrumEnd1, endRange.getStart());
    // A copy, not a reference: the later comparisons need the graph as it was at this point.
    const auto a = panel.envelopeA.envelope;
    EXPECT_EQ(a.attack, 0);
    EXPECT_EQ(a.attackRange.max, 0) << "no attack stage";
    EXPECT_EQ(a.release, 127);

    // The ratio and modulation of A and everything of B leave A's graph alone.
    for (const auto* id : {&Sound_DrumRatio1, &Sound_DrumMod1, &Sound_DrumDecay2, &Sound_DrumEnd2})
        rig.fromUnit(sound, *id, rig.make(sound, *id)->getRange()->getEnd());
    EXPECT_EQ(panel.envelopeA.envelope.decay, a.decay);
    EXPECT_EQ(panel.envelopeA.envelope.sustain, a.sustain);

    // Both values now go to the other end of their ranges, so decay must fall and sustain must
    // rise.
    rig.fromUnit(sound, Sound_DrumDecay1, decayRange.getStart());
    rig.fromUnit(sound, Sound_DrumEnd1, endRange.getEnd());
    EXPECT_LT(panel.envelopeA.envelope.decay, a.decay);
    EXPECT_GT(panel.envelopeA.envelope.sustain, a.sustain);
    EXPECT_EQ(panel.envelopeA.envelope.attack, 0);
    // The loop above left B's decay at the end of its range while A's is now at the start, so
    // equal values would mean that both graphs follow one parameter.
    EXPECT_NE(panel.envelopeB.envelope.decay, panel.envelopeA.envelope.decay) << "B follows its own decay";
}

TEST_F(FmDrumPanelTest, TheHeadingsAndSectionsTakeTheHuesColours)
{
    panel.setHue(12);
    const auto& colours = testing::paletteEntry(12);
    // A sample from both kinds of title, column headings and section titles, which share the
    // medium colour. The parameter label checked next must not take it.
    for (auto* heading : {&panel.bodyHeading, &panel.mixHeading, &panel.algorithmTitle, &panel.noiseEnvelopeTitle})
        EXPECT_EQ(heading->findColour(widgets::smallLabelTextColourId), colours.medium);
    EXPECT_NE(panel.tuneLabel.findColour(widgets::smallLabelTextColourId), colours.medium);
    EXPECT_EQ(panel.transient.findColour(widgets::BaseKnob::backgroundColourId), colours.dark);
    EXPECT_EQ(panel.bodyHeading.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ(panel.algorithmTitle.getJustificationType(), juce::Justification::centredBottom);
    EXPECT_EQ(panel.tuneLabel.getJustificationType(), juce::Justification::centredTop);
}
} // namespace
} // namespace linqora::marrowin2
