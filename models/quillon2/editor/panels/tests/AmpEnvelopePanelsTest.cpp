// The amp envelope panels bound to a track's sound on the Quillon II's own
// processor: which envelope the mode shows, the switches over the decay,
// release and hold, the reset marker, the layouts, and pictures of both
// envelopes.

#include "models/quillon2/editor/panels/AmpEnvelopePanels.h"

#include "models/quillon2/editor/adapters/tests/AdapterTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/tests/WidgetBoard.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linqora::quillon2
{
namespace
{
using testing::Quillon2Rig;
using widgets::testing::click;

// The tests drive one AmpEnvelopePanel whose two inner panels, ADSR and AHD, sit on the same
// parameter handles of one track's sound. Values enter as the unit's reports through the sound, as
// clicks on the widgets, or straight on a handle. They are read back from the widgets and from the
// sound's stored value. Tests of values call bind() first, while the layout tests need only
// bounds. A unit's report is followed by an update tick, but clicks and handle writes are checked
// without one.
constexpr int kTrack = 3;
// One step of a parameter is 256 in the raw value, so the unit's 127 is held as 32512. Sliders and
// handles carry the raw value, and the tables below count in steps.
constexpr int kStep = 256;

struct AmpEnvelopePanelsTest : ::testing::Test
{
    // The look and feel has to be the default before the panel is built, so that its components
    // find it from construction on. This is why the panel is made here and not by a member
    // initialiser.
    void SetUp() override
    {
        juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel);
        panel = std::make_unique<Adaptable<gui_widgets::AmpEnvelopePanel>>();
        panel->setHue(13);
        panel->setBounds(0, 0, 360, 200);
        panel->setVisible(true);
    }
    void TearDown() override
    {
        // The panel goes while the look and feel it uses is still the default.
        panel.reset();
        // The look and feel is a member and dies after this method, so the desktop has to let go
        // of it first.
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    std::shared_ptr<testing::Parameter> make(const juce::Identifier& id) { return rig.make(rig.sound(kTrack), id); }

    // The fixture keeps the decay, release and mode handles; the others are made for this call
    // only. There is a single decay and a single reset handle for both envelope panels, which is
    // what keeps their switches in step.
    void bind()
    {
        panel->bindParameters(make(Sound_AmpAttack), make(Sound_AmpHold), decay, make(Sound_AmpSustain), release,
                              make(Sound_AmpEnvReset), mode);
    }

    // A value as the unit reports it, shown after the next update tick.
    void fromUnit(const juce::Identifier& id, int steps)
    {
        rig.sound(kTrack).setValueFromMachine(id, steps * kStep, false);
        rig.tick();
    }

    // The division drops the low eight bits, so 126 * 256 + 255 would also read as 126. A failed
    // read fails the test but does not stop it.
    int stored(const juce::Identifier& id)
    {
        int value = -1;
        EXPECT_TRUE(rig.sound(kTrack).getValue(id, value));
        return value / kStep;
    }

    AdsrAmpEnvelopePanel& adsr() { return panel->adsrPanel; }
    AhdAmpEnvelopePanel& ahd() { return panel->ahdPanel; }

    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
    // These initialisers call make(), which uses the rig, so the rig has to stay declared above
    // them.
    std::shared_ptr<testing::Parameter> decay = make(Sound_AmpDecay);
    std::shared_ptr<testing::Parameter> release = make(Sound_AmpRelease);
    std::shared_ptr<testing::Parameter> mode = make(Sound_AmpMode);
    std::unique_ptr<Adaptable<gui_widgets::AmpEnvelopePanel>> panel;
};

TEST_F(AmpEnvelopePanelsTest, ModeOneShowsOnlyTheAdsrPanelAndEveryOtherModeOnlyTheAhdPanel)
{
    EXPECT_FALSE(adsr().isVisible() || ahd().isVisible()) << "neither shows before the mode arrives";
    bind();

    struct Step
    {
        const char* what;
        int mode;
        bool fromTheUnit; // else told to the handle, as only a handle can give a value past the range
        bool adsrShown;
    };
    // The steps run in order on one panel, so the returns to 1 show that the choice is not made
    // once for good. The -1 and the 5 show that the mode is compared with 1 and not capped first:
    // a 5 capped to the highest mode, 1, would show the ADSR panel.
    const Step steps[] = {
        {"the unit's 1", 1, true, true},
        {"the unit's 0", 0, true, false},
        {"the unit's 1 again", 1, true, true},
        {"2", 2, false, false},
        {"1 once more", 1, false, true},
        {"-1", -1, false, false},
        {"5", 5, false, false},
    };
    for (const auto& step : steps)
    {
        if (step.fromTheUnit)
            fromUnit(Sound_AmpMode, step.mode);
        else
            mode->setValue(step.mode * kStep, nullptr);
        // No tick follows a value told to the handle, so the panels must have switched by the time
        // setValue returns.
        EXPECT_EQ(adsr().isVisible(), step.adsrShown) << step.what;
        EXPECT_EQ(ahd().isVisible(), ! step.adsrShown) << step.what;
        // Only the unit's values are compared with the row, as they are the indices 0 and 1 of
        // real buttons; the values told to the handle include some with no button.
        if (step.fromTheUnit)
        {
            EXPECT_EQ(panel->modeSelector.getSelectedIndex(), step.mode) << step.what << ": the row's highlight";
        }
    }
}

TEST_F(AmpEnvelopePanelsTest, AClickOnTheModeRowSwitchesTheEnvelopeAndReachesTheSound)
{
    bind();
    // Starting from 0 makes the first click, on button 1, a real change.
    fromUnit(Sound_AmpMode, 0);
    ASSERT_TRUE(ahd().isVisible());
    auto& buttons = panel->modeSelector.buttons;
    // The loop indexes buttons 0 and 1, so a wrong count has to end the test here.
    ASSERT_EQ(buttons.size(), 2u);

    struct Step
    {
        size_t button;
        int mode;
    };
    for (const auto& step : {Step{1, 1}, Step{0, 0}, Step{1, 1}})
    {
        click(*buttons[step.button]);
        // Queued messages are delivered but no rig.tick() runs, so the checks below see what the
        // click alone brings about.
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(stored(Sound_AmpMode), step.mode);
        EXPECT_EQ(adsr().isVisible(), step.mode == 1) << "at once, before the unit answers";
        EXPECT_EQ(ahd().isVisible(), step.mode != 1);
        EXPECT_EQ(widgets::testing::togglesOf(buttons), (std::vector<bool>{step.mode == 0, step.mode == 1}));
    }
}

TEST_F(AmpEnvelopePanelsTest, ADecayOf127TurnsInfOnInBothPanelsAndOffGivesBackTheKeptValue)
{
    bind();
    struct Step
    {
        const char* what;
        int fromTheUnit; // -1: a click on `clicked` instead
        juce::Button* clicked;
        bool on;
        int decay;
    };
    // Switching on keeps the present decay and writes 127; switching off writes the kept value
    // back. From the unit's 40 the decay goes 40, 127, 40. When the 127 came from the unit with
    // nothing kept, switching off falls to 126, the highest value that is not infinite. The order
    // matters, as each row starts from the decay the row before it left.
    const Step steps[] = {
        {"the unit's 127", 127, nullptr, true, 127},
        {"switched off on the ADSR panel: 126, as nothing was kept", -1, &adsr().infiniteDecaySwitch, false, 126},
        {"the unit's 40", 40, nullptr, false, 40},
        {"switched on on the AHD panel", -1, &ahd().infiniteDecaySwitch, true, 127},
        {"switched off on the AHD panel: the 40 it kept", -1, &ahd().infiniteDecaySwitch, false, 40},
        {"the unit's 90", 90, nullptr, false, 90},
        {"switched on on the ADSR panel", -1, &adsr().infiniteDecaySwitch, true, 127},
        {"switched off on the ADSR panel: 90", -1, &adsr().infiniteDecaySwitch, false, 90},
    };
    for (const auto& step : steps)
    {
        // Zero is a valid decay, so only a negative entry means a click. A row with -1 must name a
        // switch, since the pointer is followed without a check.
        if (step.fromTheUnit >= 0)
            fromUnit(Sound_AmpDecay, step.fromTheUnit);
        else
            click(*step.clicked);
        // Both panels are compared after each step, whichever was clicked: they share the decay,
        // so the one not clicked, hidden or not, must follow.
        EXPECT_EQ(adsr().infiniteDecaySwitch.getToggleState(), step.on) << step.what;
        EXPECT_EQ(ahd().infiniteDecaySwitch.getToggleState(), step.on) << step.what;
        EXPECT_EQ(stored(Sound_AmpDecay), step.decay) << step.what;
        // The sliders hold raw values: a decay of 40 is 10240 on both.
        EXPECT_EQ(adsr().decaySlider.getValue(), step.decay * kStep) << step.what;
        EXPECT_EQ(ahd().decaySlider.getValue(), step.decay * kStep) << step.what;
    }
}

TEST_F(AmpEnvelopePanelsTest, TheReleaseAndTheHoldSwitchesAreOnExactlyAt127)
{
    bind();
    struct Case
    {
        const char* what;
        juce::Identifier id;
        juce::Button& button;
    };
    const Case cases[] = {
        {"infinite release", Sound_AmpRelease, adsr().infiniteReleaseSwitch},
        {"note-length hold", Sound_AmpHold, ahd().noteSwitch},
    };
    for (const auto& c : cases)
    {
        // 126 is the nearest value below the switching point, so it and the 127 after it pin the
        // point from both sides.
        fromUnit(c.id, 126);
        EXPECT_FALSE(c.button.getToggleState()) << c.what;
        fromUnit(c.id, 127);
        EXPECT_TRUE(c.button.getToggleState()) << c.what;
        click(c.button);
        EXPECT_FALSE(c.button.getToggleState()) << c.what;
        EXPECT_EQ(stored(c.id), 126) << c.what << ": nothing was kept";
        // 12 differs from the fallback of 126, so getting 12 back after the two clicks proves that
        // the value was kept when the switch went on.
        fromUnit(c.id, 12);
        click(c.button);
        EXPECT_EQ(stored(c.id), 127) << c.what;
        click(c.button);
        EXPECT_EQ(stored(c.id), 12) << c.what;
    }

    // The loop leaves the hold at 12, so this report is a change that the graph has to follow.
    fromUnit(Sound_AmpHold, 127);
    // The graph's hold is divided by 127 to bring it to the scale of holdOffValue. The comparison
    // is exact, so the two must be the same float and not merely close.
    EXPECT_EQ(ahd().graph.hold / 127.0f, ahd().graph.holdOffValue) << "the graph draws the hold as note length";
    EXPECT_EQ(ahd().graph.modeText, "Note");
}

TEST_F(AmpEnvelopePanelsTest, TheResetSwitchShowsTheGraphsMarkerAtOnce)
{
    bind();
    fromUnit(Sound_AmpMode, 1);
    // Reporting 0 first gives the clicks a known start: the first turns the reset on, the second
    // off.
    fromUnit(Sound_AmpEnvReset, 0);
    ASSERT_FALSE(adsr().graph.markerVisible);

    click(adsr().resetSwitch);
    EXPECT_TRUE(adsr().graph.markerVisible) << "before any tick";
    EXPECT_EQ(stored(Sound_AmpEnvReset), 1);
    // The AHD panel is hidden in mode 1, yet its switch has to follow, or it would be wrong once
    // the mode changes.
    EXPECT_TRUE(ahd().resetSwitch.getToggleState()) << "the other panel's switch shares the parameter";

    click(adsr().resetSwitch);
    EXPECT_FALSE(adsr().graph.markerVisible);
    EXPECT_EQ(stored(Sound_AmpEnvReset), 0);
}

// One row of a layout table. The component is held by reference, so a row is good only while its
// panel lives, and the bounds are relative to the component's parent.
struct Placed
{
    const char* what;
    const juce::Component& component;
    juce::Rectangle<int> bounds;
};

// Mismatches do not stop the loop, so one run names each misplaced part of a size.
void expectPlaced(const char* size, const std::vector<Placed>& placed)
{
    for (const auto& p : placed)
        EXPECT_EQ(p.component.getBounds(), p.bounds) << size << ": " << p.what;
}

TEST_F(AmpEnvelopePanelsTest, TheAdsrPanelPutsFourColumnsOfSeventhsUnderItsGraph)
{
    AdsrAmpEnvelopePanel& p = adsr();
    // 360 wide: 344 inside the margins, a seventh 49; columns of 98, 98, 49
    // and 98 from x 8, each slider and switch in a half of its column.
    p.setBounds(0, 0, 360, 120);
    // Halves are 49 wide. The 24 px attack slider is centred in the half from 8, at 8 + 12 = 20,
    // and the 16 px reset switch in the half from 57, at 57 + 16 = 73; the line joins them from 44
    // to 73. Labels are 100 wide and centred on the same halves, so they overlap and the first
    // starts at -17. Downwards, the row starts at 72, its cell 4 lower, and the slider 16 below
    // that, at 92.
    expectPlaced("360 x 120", {
                                  {"graph", p.graph, {0, 0, 360, 72}},
                                  {"A", p.attackLabel, {-17, 76, 100, 12}},
                                  {"attack", p.attackSlider, {20, 92, 24, 24}},
                                  {"Reset", p.resetLabel, {32, 76, 100, 12}},
                                  {"reset switch", p.resetSwitch, {73, 96, 16, 8}},
                                  {"attack line", p.attackLine, {44, 100, 29, 1}},
                                  {"D", p.decayLabel, {81, 76, 100, 12}},
                                  {"decay", p.decaySlider, {118, 92, 24, 24}},
                                  {"decay Inf", p.infiniteDecayLabel, {130, 76, 100, 12}},
                                  {"decay switch", p.infiniteDecaySwitch, {171, 96, 16, 8}},
                                  {"decay line", p.decayLine, {142, 100, 29, 1}},
                                  {"S", p.sustainLabel, {179, 76, 100, 12}},
                                  {"sustain", p.sustainSlider, {216, 92, 24, 24}},
                                  {"R", p.releaseLabel, {228, 76, 100, 12}},
                                  {"release", p.releaseSlider, {265, 92, 24, 24}},
                                  {"release Inf", p.infiniteReleaseLabel, {277, 76, 100, 12}},
                                  {"release switch", p.infiniteReleaseSwitch, {318, 96, 16, 8}},
                                  {"release line", p.releaseLine, {289, 100, 29, 1}},
                              });

    // Under 48 high the row takes it all and the graph nothing.
    p.setBounds(0, 0, 360, 40);
    // The cells are 36 high and centred in the row less 4 px. In a row of 40 they fill the 36 left
    // and start at 0, so the slider is at 16, where a full row of 48 puts it 4 + 16 = 20 below its
    // top.
    expectPlaced("360 x 40", {
                                 {"graph", p.graph, {0, 0, 360, 0}},
                                 {"attack", p.attackSlider, {20, 16, 24, 24}},
                                 {"reset switch", p.resetSwitch, {73, 20, 16, 8}},
                                 {"release switch", p.infiniteReleaseSwitch, {318, 20, 16, 8}},
                             });

    // Under 17 wide every column is empty, all four at the margin.
    p.setBounds(0, 0, 16, 120);
    // The two margins of 8 use up the 16 px, so each part is centred on x 8: a slider of 24 starts
    // at -4, a label of 100 at -42 and a switch of 16 at 0. Only positions go negative; the parts
    // keep their sizes.
    expectPlaced("16 x 120", {
                                 {"graph", p.graph, {0, 0, 16, 72}},
                                 {"attack", p.attackSlider, {-4, 92, 24, 24}},
                                 {"decay", p.decaySlider, {-4, 92, 24, 24}},
                                 {"sustain", p.sustainSlider, {-4, 92, 24, 24}},
                                 {"release", p.releaseSlider, {-4, 92, 24, 24}},
                                 {"Reset", p.resetLabel, {-42, 76, 100, 12}},
                                 {"release Inf", p.infiniteReleaseLabel, {-42, 76, 100, 12}},
                                 {"release switch", p.infiniteReleaseSwitch, {0, 96, 16, 8}},
                             });
}

TEST_F(AmpEnvelopePanelsTest, TheAhdPanelPutsThreeColumnsOfThirdsUnderItsGraph)
{
    AhdAmpEnvelopePanel& p = ahd();
    // Thirds of (360 / 6) * 2 = 120 from x 0; the boxes are 32 wide.
    p.setBounds(0, 0, 360, 120);
    // Halves are 60 wide: the slider box is at (60 - 32) / 2 = 14 and the switch at 60 + 22 = 82,
    // and the next two columns repeat this 120 and 240 further on.
    expectPlaced("360 x 120", {
                                  {"graph", p.graph, {0, 0, 360, 72}},
                                  {"Attack", p.attackLabel, {-20, 76, 100, 12}},
                                  {"attack", p.attackSlider, {14, 92, 32, 24}},
                                  {"Reset", p.resetLabel, {40, 76, 100, 12}},
                                  {"reset switch", p.resetSwitch, {82, 96, 16, 8}},
                                  {"attack line", p.attackLine, {46, 100, 36, 1}},
                                  {"Hold", p.holdLabel, {100, 76, 100, 12}},
                                  {"hold", p.holdSlider, {134, 92, 32, 24}},
                                  {"Note", p.noteLabel, {160, 76, 100, 12}},
                                  {"note switch", p.noteSwitch, {202, 96, 16, 8}},
                                  {"hold line", p.holdLine, {166, 100, 36, 1}},
                                  {"Decay", p.decayLabel, {220, 76, 100, 12}},
                                  {"decay", p.decaySlider, {254, 92, 32, 24}},
                                  {"Inf", p.infiniteDecayLabel, {280, 76, 100, 12}},
                                  {"decay switch", p.infiniteDecaySwitch, {322, 96, 16, 8}},
                                  {"decay line", p.decayLine, {286, 100, 36, 1}},
                              });

    // 100 wide: thirds of 32, the last 4 pixels in no column; 30 high: the
    // row alone, 26 of it used, the 36 px cells standing out of it by 5.
    p.setBounds(0, 0, 100, 30);
    // Halves are 16 wide, narrower than a slider box, so the attack slider starts at (16 - 32) / 2
    // = -8 and reaches past its half on both sides, while a switch of 16 just fits. The slider's y
    // is -5 + 16 = 11.
    expectPlaced("100 x 30", {
                                 {"graph", p.graph, {0, 0, 100, 0}},
                                 {"attack", p.attackSlider, {-8, 11, 32, 24}},
                                 {"note switch", p.noteSwitch, {48, 15, 16, 8}},
                                 {"decay", p.decaySlider, {56, 11, 32, 24}},
                                 {"decay switch", p.infiniteDecaySwitch, {80, 15, 16, 8}},
                             });
}

TEST_F(AmpEnvelopePanelsTest, TheContainerCentresTheModeRowAndLaysBothEnvelopesOverItsLowerEdge)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> selector, envelopes;
    };
    // The mode row keeps 96 x 20 and is centred in a strip at most 28 high: y is (28 - 20) / 2 =
    // 4, 0 in a strip of 20, and -10 in one of 0. The envelopes start 10 above the strip's lower
    // edge, at 18 for a full strip, and run to the container's bottom. That overlap is why they
    // are still 10 high when the container has no height.
    const Case cases[] = {
        {360, 200, {132, 4, 96, 20}, {0, 18, 360, 182}},
        {360, 20, {132, 0, 96, 20}, {0, 10, 360, 10}},
        {80, 28, {-8, 4, 96, 20}, {0, 18, 80, 10}},
        {0, 0, {-48, -10, 96, 20}, {0, -10, 0, 10}},
    };
    for (const auto& c : cases)
    {
        panel->setBounds(0, 0, c.w, c.h);
        // The string is kept in a local because expectPlaced takes a plain pointer to its text.
        const auto size = std::to_string(c.w) + " x " + std::to_string(c.h);
        expectPlaced(size.c_str(), {{"mode row", panel->modeSelector, c.selector},
                                    {"ADSR panel", adsr(), c.envelopes},
                                    {"AHD panel", ahd(), c.envelopes}});
    }
    // The last case made the container 0 x 0, but the row kept its 96 x 20, so the button box is
    // still 32 x 20.
    EXPECT_EQ(panel->modeSelector.getButtonBounds(), juce::Rectangle<int>(0, 0, 32, 20));
}

TEST_F(AmpEnvelopePanelsTest, EveryPanelLaysOutAndPaintsAtZeroByZero)
{
    bind();
    fromUnit(Sound_AmpMode, 1);
    // The container comes first, as resizing it lays out its children: it leaves them 10 high, and
    // their own turn then takes them to 0 x 0. The AHD panel is hidden in mode 1 but is painted
    // here by a direct call.
    for (juce::Component* each : std::initializer_list<juce::Component*>{panel.get(), &adsr(), &ahd()})
    {
        each->setBounds(0, 0, 0, 0);
        // Only the components are empty; the image to paint into needs at least one pixel.
        juce::Image image(juce::Image::ARGB, 1, 1, true);
        juce::Graphics g(image);
        each->paintEntireComponent(g, false);
    }
    // There is no result to compare: the test passes if layout and painting get through.
    SUCCEED();
}

TEST_F(AmpEnvelopePanelsTest, PicturesOfBothEnvelopes)
{
    bind();
    fromUnit(Sound_AmpAttack, 20);
    fromUnit(Sound_AmpHold, 50);
    fromUnit(Sound_AmpDecay, 70);
    fromUnit(Sound_AmpSustain, 90);
    // A release of 127 puts the infinite switch on in the ADSR picture, while the decay of 70
    // leaves its own switch off.
    fromUnit(Sound_AmpRelease, 127);
    const auto folder = widgets::testing::pictureFolder();
    panel->setBounds(0, 0, 320, 180);

    fromUnit(Sound_AmpMode, 1);
    click(adsr().resetSwitch);
    testsupport::writeAndCheckPicture(*panel, folder, "amp-envelope-adsr.png");

    // The reset was clicked on the ADSR panel, but the parameter is shared, so the second picture
    // shows it in the same state.
    fromUnit(Sound_AmpMode, 0);
    testsupport::writeAndCheckPicture(*panel, folder, "amp-envelope-ahd.png");
}
} // namespace
} // namespace linqora::quillon2
