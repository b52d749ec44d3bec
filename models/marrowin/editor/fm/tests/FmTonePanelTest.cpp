/*
 * Checks the tone panel against fixed bounds, palette colours and parameter values. A fresh
 * fixture for each test binds the panel to thirty fake handles, sends their defaults through and
 * gives it the track tab's size, so the tests start from the same state. Values then travel both
 * ways: a test sets a handle and reads the control that follows, or clicks an arrow and reads the
 * handle. Clicks are queued, so the message queue has to be emptied before their result is read.
 */
#include "models/marrowin/editor/fm/FmTonePanel.h"

#include "models/marrowin/editor/fm/tests/FmTesting.h"

#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <array>
#include <memory>
#include <vector>

namespace linqora::marrowin::gui_widgets
{
namespace
{
using namespace marrowin::testing;

// The folder comes from a macro that the build must define as a string; without it the tests do
// not compile.
juce::File pictureFolder()
{
    return juce::File(LINQORA_FM_PICTURES);
}

// The SYNTH frame's content on the track tab: 913 wide, 367 less its 24 px
// heading high.
constexpr int kSynthWidth = 913;
// The columns use up the width exactly: 8 + 170 + 6 + 272 + 6 + 263 + 6 + 174 + 8 = 913. With 8 px
// left free above and below, 343 leaves 327 for a full column.
constexpr int kSynthHeight = 343;

// Key scaling has no table row: a plain 0..127 setup value.
std::shared_ptr<FmFake> keyScalingFake()
{
    // A new handle per call, so the three key scalings can hold different values. It has no
    // tooltip, which leaves the panel to supply one.
    auto fake = std::make_shared<FmFake>();
    fake->range = juce::Range<int>(0, 127);
    fake->defaultValue = 0;
    fake->text = [](int v) { return std::to_string(v); };
    return fake;
}

// Members are destroyed in reverse order, so the panel goes before the handles and the
// look-and-feel it was given. Keep it declared last.
struct FmTonePanelTest : ::testing::Test
{
    FmTonePanelTest()
    {
        // Rows of the table in the panel's order; key scaling last.
        constexpr std::array<int, 27> rows{109, 110, 108, 111, 112, 113, 119, 120, 121, 122, 127, 129, 128, 123,
                                           124, 125, 126, 130, 132, 131, 133, 107, 114, 115, 116, 117, 118};
        // The position in this list, not the table row, is what parameter() takes: row 110 sits at
        // index 1, row 133 at 20, row 107 at 21, and the key scalings at 27 to 29.
        for (const int row : rows)
            parameters.push_back(fakeOfRow(row));
        for (int i = 0; i < 3; ++i)
            parameters.push_back(keyScalingFake());
        panel.setLookAndFeel(&lookAndFeel);
        panel.setHue(10);
        const auto& p = parameters;
        panel.setupIds(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12], p[13], p[14],
                       p[15], p[16], p[17], p[18], p[19], p[20], p[21], p[22], p[23], p[24], p[25], p[26], p[27],
                       p[28], p[29]);
        // The defaults are set after setupIds so that they reach the controls as changes of bound
        // parameters. A handle without a default keeps the value it was made with.
        for (size_t i = 0; i < parameters.size(); ++i)
            if (const auto d = parameters[i]->getDefaultValue())
                parameters[i]->setValue(*d, nullptr);
        panel.setSize(kSynthWidth, kSynthHeight);
    }
    ~FmTonePanelTest() override { panel.setLookAndFeel(nullptr); }

    // The index follows the order of setupIds; a table row such as 107 would run past the thirty
    // handles.
    FmFake& parameter(int index) { return *parameters[static_cast<size_t>(index)]; }

    widgets::LookAndFeelVostrel lookAndFeel;
    std::vector<std::shared_ptr<FmFake>> parameters;
    FmTonePanel panel;
};

// Bounds are relative to a control's own parent, so the envelope's graph and level bar are
// measured inside the envelope and the rest inside the panel. The ratio controls must end 6 px
// above the caption at 174, so at 168 at the latest, which is also where their section ends (8 +
// 160). Offset C, for one, ends at 122 + 26 = 148.
TEST_F(FmTonePanelTest, TheColumnsAreLaidOutByTheirFormulas)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        const char* what;
        juce::Component& component;
        R bounds;
    };
    // The arrows show how the numbers hang together: the picture's middle is 52 + 217 / 2, rounded
    // down to 160, and an arrow from 162 with a height of 28 has its centre at 176, which is 16
    // lower. Both arrows stand 6 px inside the picture's sides.
    const Case cases[] = {
        // The algorithm column, 170 wide.
        {"algorithm title", panel.algorithmLabel, R(8, 8, 170, 20)},
        {"selector", panel.algorithmSelector, R(12, 32, 162, 20)},
        {"algorithm picture", panel.algorithmDisplay, R(8, 52, 170, 217)},
        {"next arrow: 16 x 28, its centre 16 px below the picture's", panel.nextAlgorithmButton, R(156, 162, 16, 28)},
        {"previous arrow", panel.previousAlgorithmButton, R(14, 162, 16, 28)},
        {"mix caption", panel.mixLabel, R(53, 277, 80, 14)},
        {"mix bar", panel.mixSlider, R(33, 291, 120, 20)},
        {"mix value", panel.mixValue, R(33, 311, 120, 20)},
        // The ratio column, 272 wide: ratios and offsets inside its upper section.
        {"ratios title", panel.ratiosLabel, R(200, 8, 120, 20)},
        {"ratio A", panel.ratioA, R(202, 50, 48, 20)},
        {"ratio A bar", panel.ratioAModulation, R(214, 68, 24, 8)},
        {"ratio B2", panel.ratioB2, R(270, 50, 48, 20)},
        {"ratio C", panel.ratioC, R(202, 120, 48, 20)},
        {"ratio B1", panel.ratioB1, R(270, 120, 48, 20)},
        {"ratio B1 caption", panel.ratioB1Label, R(268, 106, 52, 10)},
        {"ratio offset title", panel.ratioOffsetLabel, R(328, 12, 120, 16)},
        {"offset A", panel.offsetA, R(338, 52, 48, 26)},
        {"offset A caption", panel.offsetALabel, R(322, 36, 80, 12)},
        {"offset C", panel.offsetC, R(338, 122, 48, 26)},
        {"key tracking title", panel.keyTrackingLabel, R(184, 174, 272, 20)},
        // The envelopes share the weighted column.
        {"envelope A", panel.envelopeA, R(462, 8, 263, 160)},
        {"envelope B", panel.envelopeB, R(462, 174, 263, 160)},
        // The tone column, 174 wide, in three.
        {"waveform, half its cell's width", panel.waveformDisplay, R(782, 24, 72, 33)},
        {"detune picture", panel.detuneDisplay, R(739, 135, 68, 33)},
        {"feedback picture", panel.feedbackDisplay, R(829, 135, 68, 33)},
        {"phase reset title", panel.phaseResetLabel, R(731, 230, 174, 20)},
        {"phase reset", panel.phaseReset, R(731, 268, 174, 40)},
        // Inside an envelope: the graph and its level bar.
        {"envelope graph", panel.envelopeA.graph, R(8, 28, 215, 76)},
        {"envelope level bar", panel.envelopeA.levelBar, R(223, 28, 32, 76)},
    };
    // A mismatch does not stop the loop, so one run reports every control that has moved, by its
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(c.component.getBounds(), c.bounds) << c.what;
    // Every ratio and offset control ends above the key tracking's caption.
    for (auto* control : std::initializer_list<juce::Component*>{
             &panel.ratioC, &panel.ratioB1, &panel.ratioCModulation, &panel.ratioB1Modulation, &panel.offsetC,
             &panel.offsetB1, &panel.offsetCLabel, &panel.offsetB1Label})
        EXPECT_LE(control->getBottom(), panel.keyTrackingLabel.getY() - 6) << control->getBounds().toString();
    EXPECT_EQ(panel.algorithmSelector.buttonBounds, R(0, 0, 21, 20));
    EXPECT_EQ(panel.algorithmSelector.gap, 0);

    // The key scaling bars in a row under the title, their boxes at the bottom.
    const int barTop = panel.keyScalingABar.getY();
    // The limits leave at least 8 px between the bars, which end by 278, and the boxes, which
    // start at 286 or below.
    for (auto* bar : {&panel.keyScalingABar, &panel.keyScalingB1Bar, &panel.keyScalingB2Bar})
    {
        EXPECT_EQ(bar->getY(), barTop);
        EXPECT_GE(bar->getY(), 190);
        EXPECT_LE(bar->getBottom(), 278);
    }
    EXPECT_LT(panel.keyScalingABar.getX(), panel.keyScalingB1Bar.getX());
    EXPECT_LT(panel.keyScalingB1Bar.getX(), panel.keyScalingB2Bar.getX());
    for (auto* box : {&panel.keyScalingA, &panel.keyScalingB1, &panel.keyScalingB2})
    {
        EXPECT_GE(box->getY(), 286);
        EXPECT_LE(box->getBottom(), 330);
    }

    // The vector comparison fixes the order as well as the areas. Three tone sections and two gaps
    // fill the column, 3 x 105 + 2 x 6 = 327, while the halved columns lose a pixel to rounding:
    // 160 + 6 + 160 = 326.
    EXPECT_EQ(panel.sectionAreas,
              (std::vector<R>{R(8, 8, 170, 327), R(184, 8, 272, 160), R(184, 174, 272, 160), R(462, 8, 263, 160),
                              R(462, 174, 263, 160), R(731, 8, 174, 105), R(731, 230, 174, 105),
                              R(731, 119, 84, 105), R(821, 119, 84, 105)}));
}

// Colours are compared exactly, so a sample point must lie where the fill or line covers the whole
// pixel; a point on a smoothed edge would give a blend and fail.
TEST_F(FmTonePanelTest, SectionsAreFilledAndTheRatioBoxesOutlinedInTheSynthHue)
{
    const auto image = snapshotOf(panel);
    const auto& synth = paletteEntry(10);
    struct Case
    {
        const char* what;
        int x, y;
        juce::Colour colour;
    };
    // The outline stands 4 px outside its box: ratio A starts at x 202 and its left edge is read
    // at 198. The line between the B boxes runs near their common centre, 270 + 24 = 294.
    const Case cases[] = {
        {"algorithm column", 10, 280, synth.dark},
        {"ratio column, below the boxes", 450, 160, synth.dark},
        {"key tracking", 450, 300, synth.dark},
        {"tone column", 733, 110, synth.dark},
        {"ratio A outline, left edge", 198, 56, synth.dim},
        {"ratio A outline, top left of the gap", 205, 40, synth.dim},
        {"the gap in A's top edge, beside its caption", 216, 40, synth.dark},
        {"the line from B2 down to B1", 293, 96, synth.dim},
        {"the gap over B1 hides the line's end", 284, 108, synth.dark},
    };
    for (const auto& c : cases)
        EXPECT_EQ(image.getPixelAt(c.x, c.y), c.colour) << c.what;
    // The margin and the gaps between columns stay unfilled.
    for (const auto& at : {juce::Point<int>(4, 100), juce::Point<int>(181, 100), juce::Point<int>(300, 171)})
        EXPECT_NE(image.getPixelAt(at.x, at.y), synth.dark) << at.toString();
    EXPECT_EQ(panel.algorithmLabel.findColour(widgets::smallLabelTextColourId), synth.bright);
    EXPECT_EQ(panel.algorithmLabel.getJustificationType(), juce::Justification::centredBottom);
    EXPECT_EQ(panel.ratioALabel.getJustificationType(), juce::Justification::centredTop);
}

// Handles are changed directly and the controls read straight afterwards; only the arrow clicks
// need the queue. One value of the B handle sets two boxes, so both are checked after a single
// change.
TEST_F(FmTonePanelTest, TheBoxesFollowTheirParametersAndTheArrowsStepTheAlgorithm)
{
    // The shared B ratio: B2 before the slash, B1 after it.
    parameter(1).setValue(114, nullptr);
    EXPECT_EQ(panel.ratioB2.shownText(), "0.25");
    EXPECT_EQ(panel.ratioB1.shownText(), "1.00");
    EXPECT_EQ(panel.ratioA.shownText(), "1.00");

    // Harmonics at the default shows the sine: the display stands mid-list.
    EXPECT_FLOAT_EQ(dynamic_cast<WaveformComponent&>(panel.waveformDisplay.getContent()).position, 0.5f);

    auto& algorithm = parameter(21);
    // The list index is in the high byte: 0x300 is entry 3, and one step forward gives 0x400,
    // entry 4, in the handle, the selector and the picture alike.
    algorithm.setValue(0x300, nullptr);
    panel.nextAlgorithmButton.triggerClick();
    // triggerClick only posts the click, so without this the handle would still hold the old
    // value.
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(algorithm.value, 0x400);
    EXPECT_EQ(panel.algorithmSelector.getSelectedIndex(), 4);
    EXPECT_EQ(dynamic_cast<ImageVisualizer&>(panel.algorithmDisplay.getContent()).shownIndex(), 4);
    // At entry 7 the next arrow leaves the value as it is and does not wrap round to the first.
    algorithm.setValue(0x700, nullptr);
    panel.nextAlgorithmButton.triggerClick();
    ASSERT_TRUE(testsupport::deliverQueuedMessages());
    EXPECT_EQ(algorithm.value, 0x700);

    auto& phase = parameter(20);
    // 0x200 >> 8 = 2, which is the index of the button that has to light.
    phase.setValue(0x200, nullptr);
    EXPECT_TRUE(panel.phaseReset.buttons[2]->getToggleState());

    // The envelopes drive their graphs: the end level is the sustain.
    parameter(8).setValue(0x4000, nullptr);
    // 0x4000 is 64 in the high byte; the check allows one step either way.
    EXPECT_NEAR(panel.envelopeA.graph.envelope.sustain, 64, 1);
    EXPECT_TRUE(panel.envelopeA.graph.envelope.releaseInfinite());
    EXPECT_TRUE(panel.envelopeA.graph.shape.handles[0].visible);

    // The key scaling handles carry no description, so this text comes from the panel, while ratio
    // C shows the description of its table row.
    EXPECT_TRUE(panel.keyScalingA.getTooltip().startsWith("Key scaling sets the level"));
    EXPECT_EQ(panel.ratioC.getTooltip(), "Ratio of the Carry signal.");
    EXPECT_EQ(panel.offsetC.style.boxSize, 2);
    EXPECT_EQ(panel.feedbackValue.style.boxSize, 0);
}

// The values move several pictures off their defaults, so that the image shows more than the
// starting state. Most are in the high byte, 0x4800 being 72, but the key scaling at index 27
// takes its 40 unshifted.
TEST_F(FmTonePanelTest, APictureOfThePanelForAPersonToLookAt)
{
    parameter(1).setValue(114, nullptr);
    parameter(3).setValue(0x4800, nullptr);
    parameter(4).setValue(0x3000, nullptr);
    parameter(5).setValue(0x5000, nullptr);
    parameter(21).setValue(0x200, nullptr);
    parameter(22).setValue(0x5000, nullptr);
    parameter(27).setValue(40, nullptr);
    testsupport::writeAndCheckPicture(panel, pictureFolder(), "fm-tone-panel.png");
}
} // namespace
} // namespace linqora::marrowin::gui_widgets
