// The sections of a sound's page on the Quillon II's own parameters: the
// filter section's sub-panel per filter type and how it follows the type,
// the base/width, amp (with its track level fader) and effect sections both
// ways, each section's layout and empty size, and a picture of each.

#include "models/quillon2/editor/panels/SoundSectionPanels.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/testsupport/ParameterTesting.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using testing::Quillon2Rig;

// Counted from zero: the amp tests below reach the same track's level as Kit_TrackLevel4, so
// changing this number means changing those names too.
constexpr int kTrack = 3;

// The folder comes from a macro the build has to define as a string. juce::File expects an
// absolute path there.
juce::File pictureFolder() { return juce::File(LINQORA_PANEL_PICTURES); }

// The panels under test are members of the derived fixtures, so they are built after the
// look-and-feel and the rig and destroyed before them. A panel can therefore hold on to the rig's
// sound, kit and processor for its whole life. A test drives the unit's side with fromUnit() and
// reads the user's side back with stored().
struct SoundSectionsTest : ::testing::Test
{
    // Set in the base constructor so that the derived fixture's panel, built right after, already
    // finds this look-and-feel as the default.
    SoundSectionsTest() { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    // By now the derived panel is gone, but lookAndFeel still exists. Passing null puts JUCE's own
    // default back before the member dies, so the desktop keeps no pointer to it for the next
    // test.
    ~SoundSectionsTest() override { juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr); }

    Ferrowane::Sound& sound() { return rig.sound(kTrack); }
    std::shared_ptr<GuiParameterIfc> make(const juce::Identifier& id) { return rig.make(sound(), id); }

    // The function captures the fixture and must not outlive it. The data object is an argument,
    // not fixed to sound(), so the panel that calls it decides which object a parameter is built
    // on.
    ParameterFactory factory()
    {
        return [this](editor_core::MachineDataObject& data, const juce::Identifier& id) {
            return std::shared_ptr<GuiParameterIfc>(rig.make(data, id));
        };
    }

    // Takes the raw stored value, not a count of steps. The tick belongs to the helper because a
    // control shows the value after it; a test that checks a control straight after this call
    // relies on that.
    void fromUnit(editor_core::MachineDataObject& data, const juce::Identifier& id, int value)
    {
        data.setValueFromMachine(id, value, false);
        rig.tick();
    }

    // A failed read is reported with the parameter's name but does not end the test. The -1 it
    // starts from is a value none of these tests expects, so a read that leaves it alone fails the
    // comparison as well.
    static int stored(editor_core::MachineDataObject& data, const juce::Identifier& id)
    {
        int out = -1;
        EXPECT_TRUE(data.getValue(id, out)) << id.toString();
        return out;
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
};

// A slider both ways: a value the unit sends shows after the tick, a drag
// of the user's reaches the data object. Two values a few steps into the
// bound range, whatever its step.
void expectBothWays(SoundSectionsTest& t, editor_core::MachineDataObject& data, const juce::Identifier& id,
                    juce::Slider& slider)
{
    // The helper runs for many parameters in a row, so a failure inside it has to carry the
    // identifier to be of use.
    SCOPED_TRACE(id.toString().toStdString());
    // JUCE gives an interval of 0 for a slider without steps, and whole units are used then. With
    // a minimum of 0 and an interval of 256, the unit sends 5 * 256 = 1280 and the user drags to 3
    // * 256 = 768.
    const double step = slider.getInterval() > 0 ? slider.getInterval() : 1.0;
    const int fromUnit = static_cast<int>(slider.getMinimum() + 5 * step);
    // It has to differ from the unit's value: a JUCE slider set to the value it already shows
    // tells nobody, and the data object would keep what the unit sent.
    const int fromUser = static_cast<int>(slider.getMinimum() + 3 * step);
    // Beyond the maximum the slider would clamp and the comparison would mislead. The user's value
    // is lower, so this one check covers both. A failed ASSERT leaves this helper, not the test
    // that called it.
    ASSERT_LE(fromUnit, slider.getMaximum());
    t.fromUnit(data, id, fromUnit);
    EXPECT_EQ(static_cast<int>(slider.getValue()), fromUnit);
    // The synchronous notification runs the listeners before setValue() returns, so the stored
    // value can be read on the next line without a tick or a message pass.
    slider.setValue(fromUser, juce::sendNotificationSync);
    EXPECT_EQ(SoundSectionsTest::stored(data, id), fromUser);
}

void expectBothWays(SoundSectionsTest& t, editor_core::MachineDataObject& data, const juce::Identifier& id,
                    widgets::DottedRadioButtonGroupSelector& selector)
{
    SCOPED_TRACE(id.toString().toStdString());
    // Option 1 is clicked below, so a selector with fewer than two options has to stop here.
    ASSERT_GE(selector.getNumOptions(), 2);
    t.fromUnit(data, id, 0);
    EXPECT_EQ(selector.getSelectedIndex(), 0);
    // The click and then the selector's change message both come through
    // the message loop.
    selector.getOption(1)->triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    // The stored value for option 1 is taken as found, since a parameter may store something other
    // than the index. It needs to differ from 0, the value of option 0, and is sent back from the
    // unit further down.
    const int clicked = SoundSectionsTest::stored(data, id);
    EXPECT_NE(clicked, 0);
    t.rig.tick();
    // Going back to 0 first makes the last step a real move: the selector has to travel from 0 to
    // 1 on the unit's word and cannot pass by staying where the click left it.
    t.fromUnit(data, id, 0);
    EXPECT_EQ(selector.getSelectedIndex(), 0);
    t.fromUnit(data, id, clicked);
    EXPECT_EQ(selector.getSelectedIndex(), 1);
}

// ---------------------------------------------------------------------------
// Filter section

struct FilterSectionTest : SoundSectionsTest
{
    // The sub-panels have to be created before visibleTypes() asks for them, since it uses all six
    // without a null check. The constructor does not call listenToFilterType(), so a test starts
    // with a panel that does not follow the sound and must ask for that itself.
    FilterSectionTest()
    {
        panel.createFilterPanels();
        panel.setHue(11);
        panel.setBounds(0, 0, 400, 300);
    }

    // Comparing the whole list proves two things at once: the expected sub-panel is shown and the
    // other five are hidden. isVisible() reads the component's own flag, so the panel need not be
    // on a desktop.
    std::vector<int> visibleTypes()
    {
        std::vector<int> out;
        for (int type = 0; type < 6; ++type)
            if (panel.getFilterPanel(type)->isVisible())
                out.push_back(type);
        return out;
    }

    // The base fixture is complete when this member is initialised, so factory(), the rig's
    // processor and sound() can be used here.
    FilterPanel panel{factory(), *rig.processor, sound()};
};

TEST_F(FilterSectionTest, MultimodeShowsBeforeTheTypeIsFollowedThenTheTypeChoosesTheSubPanel)
{
    // The sound already holds type 3 while the panel is told to show type 0. The panel staying on
    // 0 shows that it does not follow the sound until listenToFilterType() is called.
    fromUnit(sound(), Sound_FilterMachineType, 3);
    panel.showFilterType(0);
    EXPECT_EQ(visibleTypes(), std::vector<int>{0});
    EXPECT_EQ(panel.getCurrentFilterType(), 0);

    // The sound's current type at once, without a tick.
    panel.listenToFilterType(Sound_FilterMachineType);
    EXPECT_EQ(visibleTypes(), std::vector<int>{3});

    // From here on the type arrives through the tick, unlike the first one, which was taken over
    // inside listenToFilterType().
    fromUnit(sound(), Sound_FilterMachineType, 2);
    EXPECT_EQ(visibleTypes(), std::vector<int>{2});
    // A type without a sub-panel leaves the shown one (the sound keeps its
    // type in range, so it is asked for directly).
    panel.showFilterType(9);
    EXPECT_EQ(visibleTypes(), std::vector<int>{2});
    EXPECT_EQ(panel.getCurrentFilterType(), 2);
    // The refused type 9 must not have ended the following: the next type from the unit still
    // switches the sub-panel.
    fromUnit(sound(), Sound_FilterMachineType, 5);
    EXPECT_EQ(visibleTypes(), std::vector<int>{5});
    // The envelope is shared by the filter types, so it has to stay visible through the switches.
    EXPECT_TRUE(panel.envelopePanel.isVisible());
}

TEST_F(FilterSectionTest, EachTypeHasItsOwnControls)
{
    // The four flags state what is hidden as well as what is shown, since they are compared with
    // isVisible() for equality. A curve of -1 means the graph's curve is not checked for that
    // type.
    struct Case
    {
        int type;
        bool resonance;
        bool typeSwitch;
        bool gain;
        bool feedback;
        int curve;
        juce::Identifier frequency;
    };
    const std::vector<Case> cases{
        {0, true, false, false, false, filter_curve::kMultimode, Sound_MultiModeFilterFrequency},
        {1, true, false, false, false, filter_curve::kFourPole, Sound_Lp4FilterFrequency},
        {2, false, false, true, false, filter_curve::kEqualiser, Sound_EqFilterFrequency},
        {3, false, false, false, true, filter_curve::kComb, Sound_CombFilterFrequency},
        {4, true, true, false, false, -1, Sound_LegacyFilterFrequency},
        // Only the comb plus gets the flag, which picks its own curve.
        {5, false, false, false, true, filter_curve::kCombPlus, Sound_CombPlusFilterFrequency},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // No type is selected in this test. The sub-panels exist side by side, and their controls'
        // own flags and bindings can be checked while the sub-panel itself is hidden.
        auto* sub = panel.getFilterPanel(c.type);
        // A missing sub-panel ends the test here, because the lines below dereference it.
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->resonanceSlider.isVisible(), c.resonance);
        EXPECT_EQ(sub->filterTypeSelector.isVisible(), c.typeSwitch);
        EXPECT_EQ(sub->gainSlider.isVisible(), c.gain);
        EXPECT_EQ(sub->feedbackSlider.isVisible(), c.feedback);
        if (c.curve >= 0)
        {
            EXPECT_EQ(sub->graph.graph.type, c.curve);
        }
        // Each sub-panel's frequency is its own type's.
        expectBothWays(*this, sound(), c.frequency, sub->frequencySlider);
    }
    // Types 0 to 5 have sub-panels. One past the end and one below the start both give null, so
    // callers with an unchecked type have to test the result.
    EXPECT_EQ(panel.getFilterPanel(6), nullptr);
    EXPECT_EQ(panel.getFilterPanel(-1), nullptr);
}

TEST_F(FilterSectionTest, TheEnvelopeIsBoundToTheFilterEnvelope)
{
    // Attack and delay are each sent and read under their own identifier, so two envelope
    // parameters bound the wrong way round would fail here.
    expectBothWays(*this, sound(), Sound_FilterAttack, panel.envelopePanel.attackSlider);
    expectBothWays(*this, sound(), Sound_FilterEnvDelay, panel.envelopePanel.delaySlider);
}

TEST_F(FilterSectionTest, SubPanelsTakeTheUpperHalfAndTheEnvelopeTheLower)
{
    struct Case
    {
        int width;
        int height;
        juce::Rectangle<int> upper;
        juce::Rectangle<int> lower;
    };
    // 300 high: 284 inside, 6 apart, 139 each; an odd pixel stays free at
    // the bottom.
    for (const auto& c : std::vector<Case>{{400, 300, {8, 8, 384, 139}, {8, 153, 384, 139}},
                                           {200, 101, {8, 8, 184, 39}, {8, 53, 184, 39}}})
    {
        // For the second case, 101 less two margins of 8 is 85, less the gap of 6 is 79, and half
        // of that is 39. The lower part starts at 8 + 39 + 6 = 53 and ends at 92, one pixel short
        // of the inner edge at 93.
        panel.setBounds(0, 0, c.width, c.height);
        // All six sub-panels get the same bounds, hidden ones included, so a change of type needs
        // no new layout.
        for (int type = 0; type < 6; ++type)
            EXPECT_EQ(panel.getFilterPanel(type)->getBounds(), c.upper) << type;
        EXPECT_EQ(panel.envelopePanel.getBounds(), c.lower);
    }
    // With no room for the margins the halves must come out empty, not negative. isEmpty() looks
    // at the size alone, so their position is left open.
    panel.setBounds(0, 0, 0, 0);
    EXPECT_TRUE(panel.envelopePanel.getBounds().isEmpty());
    EXPECT_TRUE(panel.getFilterPanel(0)->getBounds().isEmpty());
}

TEST_F(FilterSectionTest, PictureOfTheFilterSection)
{
    panel.showFilterType(0);
    // The value sits in the high byte: 90 * 256 is 23040, or 0x5A00. A plain 90 would be less than
    // one coarse step.
    fromUnit(sound(), Sound_MultiModeFilterFrequency, 90 * 256);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "sound-filter-section.png");
    // The type is asked for directly and the sound's own type is not touched. That works because
    // this test never made the panel follow the sound.
    panel.showFilterType(4);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "sound-filter-section-legacy.png");
}

// ---------------------------------------------------------------------------
// Base / width

struct BaseWidthTest : SoundSectionsTest
{
    BaseWidthTest()
    {
        // The three parameters have the same C++ type, so the compiler cannot tell a wrong order.
        // The both-ways test below does.
        panel.bindParameters(make(Sound_FilterBase), make(Sound_FilterWidth), make(Sound_FilterBaseWidthRouting));
        panel.setHue(11);
        panel.setBounds(0, 0, 300, 200);
    }
    BaseWidthFilterPanel panel;
};

TEST_F(BaseWidthTest, BoxesAndRoutingBothWaysAndTheBandFollowsTheBase)
{
    expectBothWays(*this, sound(), Sound_FilterBase, panel.baseSlider);
    expectBothWays(*this, sound(), Sound_FilterWidth, panel.widthSlider);
    expectBothWays(*this, sound(), Sound_FilterBaseWidthRouting, panel.routingSelector);
    // auto takes a copy of the position, so the later redraw of the band cannot change it too.
    const auto before = panel.graph.points[0].position;
    const int step = static_cast<int>(panel.baseSlider.getInterval());
    // The two-way check left the base 3 steps above its minimum, so 40 steps is a clear move. The
    // max() keeps the value from becoming 0 when the slider has no interval or one below 1.
    fromUnit(sound(), Sound_FilterBase, 40 * std::max(step, 1));
    EXPECT_NE(panel.graph.points[0].position, before);
}

TEST_F(BaseWidthTest, GraphAboveARowOfThree)
{
    // Inside (8, 8, 284, 180): the graph 8 in around the upper 136, the row
    // the lower 44 from y 144 in three cells of 94, each 36 high from y 148.
    EXPECT_EQ(panel.graph.getBounds(), juce::Rectangle<int>(16, 16, 268, 120));
    // The caption is 100 wide, wider than its cell of 94, so centring gives (94 - 100) / 2 = -3
    // and it starts at x 5, reaching 3 pixels into either side.
    EXPECT_EQ(panel.baseLabel.getBounds(), juce::Rectangle<int>(8 + (94 - 100) / 2, 148, 100, 12));
    EXPECT_EQ(panel.baseSlider.getBounds(), juce::Rectangle<int>(8 + (94 - 32) / 2, 148 + 12 + 4, 32, 24));
    EXPECT_EQ(panel.widthSlider.getBounds(), juce::Rectangle<int>(102 + (94 - 32) / 2, 164, 32, 24));
    // The selector sits 2 below the caption where the boxes sit 4 below it, so its top is 162
    // against their 164. Its x is 196 + 17 = 213.
    EXPECT_EQ(panel.routingSelector.getBounds(), juce::Rectangle<int>(196 + (94 - 60) / 2, 148 + 12 + 2, 60, 24));
    panel.setBounds(0, 0, 0, 0);
    EXPECT_TRUE(panel.graph.getBounds().isEmpty());
}

TEST_F(BaseWidthTest, PictureOfTheBaseWidthSection)
{
    // Both values are in the high byte, as the base and width parameters keep them, so the band in
    // the picture has a visible position and width.
    fromUnit(sound(), Sound_FilterBase, 30 * 256);
    fromUnit(sound(), Sound_FilterWidth, 50 * 256);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "sound-base-width-section.png");
}

// ---------------------------------------------------------------------------
// Amp

struct AmpSectionTest : SoundSectionsTest
{
    AmpSectionTest()
    {
        // Nine of the parameters belong to the sound. The last, the track's level, belongs to the
        // kit and is picked by the track's number, so the panel mixes two data objects.
        panel.bindParameters(make(Sound_AmpAttack), make(Sound_AmpHold), make(Sound_AmpDecay), make(Sound_AmpSustain),
                             make(Sound_AmpRelease), make(Sound_AmpEnvReset), make(Sound_AmpMode), make(Sound_AmpPan),
                             make(Sound_AmpVolume), rig.make(rig.kit(), getTrackLevelIdentifier(kTrack)));
        panel.setHue(13);
        panel.setBounds(0, 0, 300, 300);
    }
    AmpPanel panel;
};

TEST_F(AmpSectionTest, KnobsAndTheFaderBothWaysTheFaderOnTheKitsLevelOfTheTrack)
{
    expectBothWays(*this, sound(), Sound_AmpPan, panel.panKnob);
    expectBothWays(*this, sound(), Sound_AmpVolume, panel.volumeKnob);
    // The identifier is written out instead of asked from getTrackLevelIdentifier(), which the
    // fixture used for binding. That way the step from index 3 to the fourth track's level is
    // itself checked.
    expectBothWays(*this, rig.kit(), Kit_TrackLevel4, panel.trackLevelSlider);
    // Its read-out is below it and takes no typing.
    EXPECT_EQ(panel.trackLevelSlider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_FALSE(panel.trackLevelSlider.isTextBoxEditable());
    EXPECT_EQ(panel.trackLevelSlider.getTextBoxWidth(), 40);
    EXPECT_EQ(panel.trackLevelSlider.getTextBoxHeight(), 16);
}

TEST_F(AmpSectionTest, EnvelopeAboveThreeColumns)
{
    // Labels and controls are listed in column order: pan, volume, track level. In the tall case
    // 284 less the row of 84 and a gap of 8 leaves 192 for the envelope. The knobs are 54 high and
    // the fader 56; in the low case the three share the same 38.
    struct Case
    {
        int width;
        int height;
        juce::Rectangle<int> envelope;
        std::vector<juce::Rectangle<int>> labels;
        std::vector<juce::Rectangle<int>> controls;
    };
    // 300 x 300: inside (8, 8, 284, 284), the envelope the 192 above the
    // 84 px row at y 208, columns of 94.
    const std::vector<Case> cases{
        {300, 300, {8, 8, 284, 192},
         {{8, 208, 94, 18}, {102, 208, 94, 18}, {196, 208, 94, 18}},
         {{8, 226, 94, 54}, {102, 226, 94, 54}, {196, 226, 94, 56}}},
        // Too low for the row: the envelope gets nothing, the gap stays and
        // the row the 56 below it; the label keeps its 18, the controls the
        // rest.
        {150, 80, {8, 8, 134, 0}, {{8, 16, 44, 18}, {52, 16, 44, 18}, {96, 16, 44, 18}},
         {{8, 34, 44, 38}, {52, 34, 44, 38}, {96, 34, 44, 38}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        // The one panel is resized from case to case, so a low layout that left something behind
        // from the tall one would show up.
        panel.setBounds(0, 0, c.width, c.height);
        EXPECT_EQ(panel.envelopePanel.getBounds(), c.envelope);
        // The index pairs a label with its control and with the expected rectangles, so these two
        // lists and the ones in the cases must keep the same order.
        const std::vector<juce::Component*> labels{&panel.panLabel, &panel.volumeLabel, &panel.trackLevelLabel};
        const std::vector<juce::Component*> controls{&panel.panKnob, &panel.volumeKnob, &panel.trackLevelSlider};
        for (size_t i = 0; i < 3; ++i)
        {
            EXPECT_EQ(labels[i]->getBounds(), c.labels[i]) << i;
            EXPECT_EQ(controls[i]->getBounds(), c.controls[i]) << i;
        }
    }
    panel.setBounds(0, 0, 0, 0);
    EXPECT_TRUE(panel.envelopePanel.getBounds().isEmpty());
    EXPECT_TRUE(panel.trackLevelSlider.getBounds().isEmpty());
}

TEST_F(AmpSectionTest, PictureOfTheAmpSection)
{
    // 256 is 1 in the high byte. The pan and the level below are written the same way, and the
    // level goes to the kit, not to the sound.
    fromUnit(sound(), Sound_AmpMode, 256);
    fromUnit(sound(), Sound_AmpPan, 90 * 256);
    fromUnit(rig.kit(), Kit_TrackLevel4, 100 * 256);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "sound-amp-section.png");
}

// ---------------------------------------------------------------------------
// Effects

struct FxSectionTest : SoundSectionsTest
{
    FxSectionTest()
    {
        // This order is not the order on screen: the delay, reverb and chorus sends come between
        // the sample rate reduction and the distortion. The arguments share one type, so a swap
        // compiles and is caught by the both-ways test.
        panel.bindParameters(make(Sound_DistBitReduction), make(Sound_DistSampleRateReduction),
                             make(Sound_DistSampleRateReductionRouting), make(Sound_AmpDelaySend),
                             make(Sound_AmpReverbSend), make(Sound_AmpChorusSend), make(Sound_DistDistortion),
                             make(Sound_DistDistortionRouting));
        panel.setHue(14);
        panel.setBounds(0, 0, 400, 200);
    }
    FxPanel panel;
};

TEST_F(FxSectionTest, EveryControlBothWays)
{
    // Knobs and plain sliders go through the same juce::Slider pointer, so one loop covers them.
    // The routings need the other overload, which clicks an option, and are checked after it.
    const std::vector<std::pair<juce::Identifier, juce::Slider*>> sliders{
        {Sound_DistBitReduction, &panel.bitReductionKnob},
        {Sound_DistSampleRateReduction, &panel.sampleRateReductionKnob},
        {Sound_DistDistortion, &panel.overdriveSlider},
        {Sound_AmpDelaySend, &panel.delaySendSlider},
        {Sound_AmpReverbSend, &panel.reverbSendSlider},
        {Sound_AmpChorusSend, &panel.chorusSendSlider}};
    for (const auto& [id, slider] : sliders)
        expectBothWays(*this, sound(), id, *slider);
    expectBothWays(*this, sound(), Sound_DistSampleRateReductionRouting, panel.sampleRateReductionRouting);
    expectBothWays(*this, sound(), Sound_DistDistortionRouting, panel.overdriveRouting);
}

TEST_F(FxSectionTest, TheHueDarkensEveryBackground)
{
    // The 14 has to match the hue given to setHue() in the fixture.
    const auto dark = paletteColour(panel, 14, 3);
    EXPECT_EQ(panel.bitReductionKnob.findColour(widgets::BaseKnob::backgroundColourId), dark);
    EXPECT_EQ(panel.sampleRateReductionKnob.findColour(widgets::BaseKnob::backgroundColourId), dark);
    // The plain sliders take their background from JUCE's slider colour, while the knobs above
    // have a colour id of their own. Setting one of the two would leave the other kind unchanged.
    for (juce::Slider* slider : std::vector<juce::Slider*>{&panel.overdriveSlider, &panel.delaySendSlider,
                                                           &panel.reverbSendSlider, &panel.chorusSendSlider})
        EXPECT_EQ(slider->findColour(juce::Slider::backgroundColourId), dark);
    EXPECT_TRUE(panel.chorusSendSlider.isOpaque());
}

TEST_F(FxSectionTest, TwoRowsOfFourTallCells)
{
    // Inside (8, 12, 384, 178): rows of 87 at y 12 and 103, cells of 96 from
    // x 8 with their 75 px band 6 px down; knob-likes 56 x 57 below the
    // caption and the gap, the routings 60 x 24.
    struct Placed
    {
        juce::Component* label;
        juce::Component* control;
        juce::Rectangle<int> labelBounds;
        juce::Rectangle<int> controlBounds;
    };
    // The first cell worked out: the caption is centred at 8 + (96 - 100) / 2 = 6, the knob at 8 +
    // (96 - 56) / 2 = 28. Vertically 12 + 6 = 18 for the caption, then 36 for the knob, which ends
    // at 93, the end of the 75 px band.
    const std::vector<Placed> placed{
        {&panel.sampleRateReductionLabel, &panel.sampleRateReductionKnob, {6, 18, 100, 12}, {28, 36, 56, 57}},
        {&panel.sampleRateReductionRoutingLabel, &panel.sampleRateReductionRouting, {102, 18, 100, 12},
         {122, 51, 60, 24}},
        {&panel.overdriveLabel, &panel.overdriveSlider, {198, 18, 100, 12}, {220, 36, 56, 57}},
        {&panel.overdriveRoutingLabel, &panel.overdriveRouting, {294, 18, 100, 12}, {314, 51, 60, 24}},
        {&panel.bitReductionLabel, &panel.bitReductionKnob, {6, 109, 100, 12}, {28, 127, 56, 57}},
        {&panel.delaySendLabel, &panel.delaySendSlider, {102, 109, 100, 12}, {124, 127, 56, 57}},
        {&panel.reverbSendLabel, &panel.reverbSendSlider, {198, 109, 100, 12}, {220, 127, 56, 57}},
        {&panel.chorusSendLabel, &panel.chorusSendSlider, {294, 109, 100, 12}, {316, 127, 56, 57}},
    };
    for (const auto& p : placed)
    {
        // The caption names the failing cell, so the first component of an entry has to be a
        // juce::Label.
        SCOPED_TRACE(dynamic_cast<juce::Label*>(p.label)->getText().toStdString());
        EXPECT_EQ(p.label->getBounds(), p.labelBounds);
        EXPECT_EQ(p.control->getBounds(), p.controlBounds);
    }
    // Empty: every cell is empty, and the controls keep only their fixed
    // sizes, out of sight at the panel's origin.
    panel.setBounds(0, 0, 0, 0);
    // 60 is the width of the widest controls, the two routings, so they pass only if they start at
    // x 0 or to the left of it.
    for (const auto& p : placed)
        EXPECT_LE(p.control->getRight(), 60) << p.control->getBounds().toString();
}

TEST_F(FxSectionTest, PictureOfTheFxSection)
{
    // Two of the sliders get different values, in the high byte again, so the picture shows filled
    // and empty ones side by side.
    fromUnit(sound(), Sound_DistDistortion, 90 * 256);
    fromUnit(sound(), Sound_AmpReverbSend, 60 * 256);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "sound-fx-section.png");
}
} // namespace
} // namespace linqora::quillon2
