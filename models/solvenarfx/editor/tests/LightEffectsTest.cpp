// The chorus, bits and warble panels: every child where the layout puts it
// at the block's width, values both ways through one table per panel (the
// width picture that moves at once, the bit texts, the DJ filter's band and
// drag, the warble band and its clamp), the menus of graph and background,
// and pictures with the hue plates sampled.

#include "models/solvenarfx/editor/ChorusPanel.h"
#include "models/solvenarfx/editor/SRRPanel.h"
#include "models/solvenarfx/editor/WarblePanel.h"
#include "models/solvenarfx/editor/tests/FxEditorTesting.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <functional>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;
using Bounds = juce::Rectangle<int>;
using editor_components::ScopedMenuRunner;
using editor_components::testing::clickAt;
using editor_components::testing::RecordingRunner;

// gtest builds a new fixture for each test, so stored values and the recorded menu start fresh.
// Panels made by a test are locals of its body and therefore go before the rig and look-and-feel
// they were built on.
struct LightEffectsTest : ::testing::Test
{
    testing::ScopedLookAndFeel lookAndFeel;
    testing::FxRig rig;
    RecordingRunner runner;
    // Built from runner, so it has to stay declared after it; members are destroyed in reverse
    // order, which ends the scope while the recorder still exists.
    ScopedMenuRunner scoped{runner};

    // The height stays at 186 because the expected rectangles and sampled pixels below depend on
    // it; only the width differs between panels.
    template <typename Panel>
    std::unique_ptr<Panel> make(int width, int hue = 6)
    {
        auto made = std::make_unique<Panel>(*rig.processor);
        made->setHue(hue);
        made->setBounds(0, 0, width, 186);
        // A JUCE component starts out hidden, so a panel made on its own has to be shown
        // explicitly.
        made->setVisible(true);
        return made;
    }
    Solvenar::Sound& sound() { return rig.sound(); }
    // An absent value becomes -1, which no expectation here uses, so a missing parameter fails the
    // comparison instead of passing as zero.
    int stored(const juce::Identifier& id) { return testing::FxRig::stored(sound(), id).value_or(-1); }
    juce::Colour shade(int hue, int index)
    {
        const auto& row = lookAndFeel.lookAndFeel.getHueColours(hue);
        // The index runs from 0 for bright through 1 and 2 to 3 for dark. It is not range checked,
        // so callers must stay within 0 to 3.
        return std::array{row.bright, row.medium, row.dim, row.dark}[static_cast<size_t>(index)];
    }
};

void expectBounds(const std::vector<std::pair<juce::Component*, Bounds>>& cases)
{
    for (const auto& [child, bounds] : cases)
    {
        // The cast yields null for knobs, graphs and bars; only a label adds its text to the
        // failure message, which tells apart captions that share a name.
        const auto* label = dynamic_cast<juce::Label*>(child);
        EXPECT_EQ(child->getBounds(), bounds)
            << child->getName() << " " << (label != nullptr ? label->getText() : juce::String()) << " at "
            << child->getBounds().toString();
    }
}

// In a holder as the effect block holds it: the picture check looks at the
// holder's children, and a connector line is one colour throughout.
juce::Image pictureInBlock(juce::Component& panel, const juce::String& name)
{
    // The holder does not own the panel. When it goes out of scope it merely detaches its child,
    // so the caller's panel survives. The panel sits at the origin, so picture coordinates equal
    // panel coordinates.
    juce::Component block;
    block.setSize(panel.getWidth(), panel.getHeight());
    block.addAndMakeVisible(panel);
    return testsupport::writeAndCheckPicture(block, testing::pictureFolder(), name);
}

struct Step
{
    const char* what;
    // Both functions must be set, as calling an empty std::function throws; a step with nothing to
    // do passes an empty lambda.
    std::function<void()> act;
    std::function<void()> check;
};

// Steps run in order on the same panel and sound, so each one starts from what the previous one
// left; reordering them can change the results. They finish before this returns, which keeps their
// captures by reference valid.
void run(const std::vector<Step>& steps)
{
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        step.check();
    }
}

TEST_F(LightEffectsTest, ChildrenSitWhereTheLayoutsPutThemAtTheBlocksWidths)
{
    auto chorus = make<ChorusPanel>(205);
    // The lower columns start at 8, 72 and 136. The last is 61 wide rather than 64, so it ends at
    // 197 and leaves a margin of 8. The connector runs from 60 to 85, where the graph's caption
    // begins.
    expectBounds({{&chorus->graphCaption, {85, 20, 112, 14}},
                  {&chorus->graph, {93, 38, 96, 40}},
                  {&chorus->widthCaption, {8, 16, 64, 14}},
                  {&chorus->widthKnob, {8, 30, 64, 56}},
                  {&chorus->depthCaption, {8, 104, 64, 14}},
                  {&chorus->depthKnob, {8, 118, 64, 56}},
                  {&chorus->speedCaption, {72, 104, 64, 14}},
                  {&chorus->speedKnob, {72, 118, 64, 56}},
                  {&chorus->mixCaption, {136, 104, 61, 14}},
                  {&chorus->mixKnob, {136, 118, 61, 56}},
                  {&chorus->connector, {60, 51, 25, 1}}});
    auto bits = make<SRRPanel>(229);
    // Three columns of 71 fill 229 less two margins of 8. The graph spans two of them, 142 in all,
    // and the connector ends at 79, on its left edge.
    expectBounds({{&bits->filterCaption, {8, 16, 71, 16}},
                  {&bits->filterKnob, {8, 32, 71, 56}},
                  {&bits->graph, {79, 8, 142, 88}},
                  {&bits->graphCaption, {79, 16, 142, 20}},
                  {&bits->srrCaption, {8, 104, 71, 16}},
                  {&bits->srrKnob, {8, 120, 71, 56}},
                  {&bits->brCaption, {79, 104, 71, 16}},
                  {&bits->brKnob, {79, 120, 71, 59}},
                  {&bits->mixCaption, {150, 104, 71, 16}},
                  {&bits->mixKnob, {150, 120, 71, 56}},
                  {&bits->connector, {63, 53, 16, 1}}});
    auto warble = make<WarblePanel>(408);
    expectBounds({{&warble->noiseLevelCaption, {326, 16, 78, 14}},
                  {&warble->noiseLevelKnob, {326, 30, 78, 59}},
                  {&warble->noiseFilterCaption, {326, 104, 78, 14}},
                  {&warble->noiseHpKnob, {326, 118, 78, 59}},
                  {&warble->depthCaption, {4, 16, 75, 14}},
                  {&warble->depthKnob, {4, 30, 75, 59}},
                  {&warble->speedCaption, {4, 104, 75, 14}},
                  {&warble->speedKnob, {4, 118, 75, 59}},
                  {&warble->graph, {83, 8, 160, 105}},
                  {&warble->filterCaption, {83, 16, 160, 20}},
                  {&warble->baseCaption, {105, 128, 49, 12}},
                  {&warble->baseBox, {105, 140, 49, 16}},
                  {&warble->baseBar, {105, 156, 48, 8}},
                  {&warble->widthCaption, {175, 128, 49, 12}},
                  {&warble->widthBox, {175, 140, 49, 16}},
                  {&warble->widthBar, {175, 156, 48, 8}},
                  {&warble->stereoCaption, {247, 16, 71, 14}},
                  {&warble->stereoKnob, {247, 30, 71, 59}},
                  {&warble->mixCaption, {247, 104, 71, 14}},
                  {&warble->mixKnob, {247, 118, 71, 59}}});
    // Squeezed to nothing, nothing is laid out with a negative size.
    for (juce::Component* panel : {static_cast<juce::Component*>(chorus.get()), static_cast<juce::Component*>(bits.get()),
                                   static_cast<juce::Component*>(warble.get())})
    {
        // Ten pixels is less than the two side margins of 8 seen above, so a plain subtraction in
        // the layout would give a width of -6.
        panel->setSize(10, 12);
        for (auto* child : panel->getChildren())
            EXPECT_GE(child->getWidth() * child->getHeight(), 0);
    }
}

TEST_F(LightEffectsTest, ChorusValuesTravelBothWaysAndTheWidthMovesThePictureAtOnce)
{
    auto chorus = make<ChorusPanel>(205);
    rig.tick();
    run({
        {"speed 18432 from the unit is shown as it is",
         [&] { rig.fromUnit(sound(), Preset_ChorusSpeed, 18432); },
         [&] {
             // Speed keeps the full raw word, 18432, where the coarse controls divide by 256 and
             // would show 72.
             EXPECT_EQ(chorus->speedKnob.getValue(), 18432.0);
             EXPECT_EQ(chorus->speedKnob.highResValue, 18432.0);
         }},
        {"width 12288 from the unit sets knob and picture to 48",
         [&] { rig.fromUnit(sound(), Preset_ChorusWidth, 12288); },
         [&] {
             // 12288 / 256 = 48, and the picture takes the converted value, not the raw word.
             EXPECT_EQ(chorus->widthKnob.getValue(), 48.0);
             EXPECT_EQ(chorus->graph.value, 48.0);
         }},
        {"the width knob moves the picture before the value returns",
         [&] { chorus->widthKnob.setValue(100, juce::sendNotificationSync); },
         [&] {
             // The synchronous notification runs the panel's handler inside setValue, so picture
             // and stored word can be checked without a tick.
             EXPECT_EQ(chorus->graph.value, 100.0);
             EXPECT_EQ(stored(Preset_ChorusWidth), 100 * 256);
             EXPECT_EQ(chorus->widthKnob.changeHighlight, 1.0f);
         }},
        {"depth is written as it is", [&] { chorus->depthKnob.setValue(7000, juce::sendNotificationSync); },
         [&] { EXPECT_EQ(stored(Preset_ChorusDepth), 7000); }},
        {"mix is coarse", [&] { chorus->mixKnob.setValue(20, juce::sendNotificationSync); },
         [&] { EXPECT_EQ(stored(Preset_ChorusMixVolume), 20 * 256); }},
    });
    // A right click on the picture opens no menu.
    chorus->getBinding().mouseDown(clickAt(chorus->graph, {10, 10}, juce::ModifierKeys::rightButtonModifier));
    // The recorder belongs to this test alone and no earlier step opened a menu, so an empty last
    // menu means none was opened.
    EXPECT_TRUE(runner.last.getNumItems() == 0);
}

TEST_F(LightEffectsTest, BitsShowsItsBandAndTextsAndItsDragIsClamped)
{
    auto bits = make<SRRPanel>(229);
    rig.tick();
    // Returns a check to be run later. The numbers are captured by value because they are gone by
    // then, while the panel outlives the steps.
    const auto band = [&](int position, int width) {
        return [&bits, position, width] {
            EXPECT_EQ(bits->graph.points[0].position, position);
            EXPECT_EQ(bits->graph.bandWidth, width);
        };
    };
    run({
        {"BR 34 x 256 reads 8.00", [&] { rig.fromUnit(sound(), Preset_BRR, 34 * 256); },
         [&] { EXPECT_EQ(bits->brKnob.textFunction(bits->brKnob.getValue()), "8.00"); }},
        {"the texts end at 2.00", [] {},
         [] {
             // Input beyond either end is held there: 400 reads like 127, and -3 gives the highest
             // text. Each text is four characters long, hence one decimal in 16.0 and two in 2.00.
             EXPECT_EQ(bitReductionToText(127), "2.00");
             EXPECT_EQ(bitReductionToText(400), "2.00");
             EXPECT_EQ(bitReductionToText(-3), "16.0");
         }},
        {"filter 16384: the full band", [&] { rig.fromUnit(sound(), Preset_SRBR_Filter, 16384); }, band(0, 127)},
        {"filter 8192: low-pass", [&] { rig.fromUnit(sound(), Preset_SRBR_Filter, 8192); }, band(0, 63)},
        {"filter 24576: high-pass", [&] { rig.fromUnit(sound(), Preset_SRBR_Filter, 24576); }, band(64, 127)},
        {"the knob redraws the band first", [&] { bits->filterKnob.setValue(-32, juce::sendNotificationSync); },
         [&] {
             // Knob and word differ by an offset of 64: (-32 + 64) * 256 = 8192. The band must
             // therefore match the low-pass step above.
             band(0, 63)();
             EXPECT_EQ(stored(Preset_SRBR_Filter), 8192);
         }},
        {"SRR is coarse, and the user's change lights nothing",
         [&] {
             // 0.25 is neither dark nor fully lit, so a handler that set the highlight either way
             // would be noticed. The chorus width knob, by contrast, goes to 1.0 on a user's
             // change.
             bits->srrKnob.changeHighlight = 0.25f;
             bits->srrKnob.setValue(12, juce::sendNotificationSync);
         },
         [&] {
             EXPECT_EQ(stored(Preset_SRR), 12 * 256);
             EXPECT_EQ(bits->srrKnob.changeHighlight, 0.25f);
         }},
    });

    // Puts the knob at 50, the starting point for both drags on the graph.
    rig.fromUnit(sound(), Preset_SRBR_Filter, (50 + 64) * 256);
    auto& drag = bits->drag;
    const auto dragBy = [&](juce::Component& on, juce::Point<float> from, float dx) {
        widgets::testing::Drag d(drag, on, from);
        d.press();
        d.by(dx, 0);
        d.release();
    };
    dragBy(bits->graph, {20, 20}, 200);
    // One pixel is one knob step, so 50 + 200 is held at 63, and (63 + 64) * 256 = 32512.
    EXPECT_EQ(stored(Preset_SRBR_Filter), 32512) << "63 at most";
    dragBy(bits->graph, {20, 20}, -5);
    // The result is 45, stored as 27904. Starting from the 63 just written would have given 58,
    // stored as 31232.
    EXPECT_EQ(stored(Preset_SRBR_Filter), (50 - 5 + 64) * 256) << "from the knob's value, which the unit has not moved";
    rig.fromUnit(sound(), Preset_SRBR_Filter, (10 + 64) * 256);
    dragBy(bits->srrKnob, {5, 5}, 30);
    // Had this press counted, 10 + 30 would have been stored as (40 + 64) * 256 = 26624.
    EXPECT_EQ(stored(Preset_SRBR_Filter), (10 + 64) * 256) << "a press outside the graph drags nothing";
    // A right click on the graph opens the filter's menu.
    bits->getBinding().mouseDown(clickAt(bits->graph, {10, 10}, juce::ModifierKeys::rightButtonModifier));
    const auto entries = editor_components::testing::flatten(runner.last);
    // Stops the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().text, sound().getParameterName(Preset_SRBR_Filter));
}

TEST_F(LightEffectsTest, WarbleBandFollowsBoxesUnitAndDragWithinItsRange)
{
    auto warble = make<WarblePanel>(408, 9);
    EXPECT_EQ(warble->baseBox.boxSize, 2) << "the bracketed boxes come with the hue";
    rig.tick();
    run({
        {"a base from the unit moves box, bar and band together",
         [&] { rig.fromUnit(sound(), Preset_WarbleBase, 40 * 256); },
         [&] {
             EXPECT_EQ(warble->baseBox.getValue(), 40.0);
             EXPECT_EQ(warble->baseBar.value, 40.0);
             EXPECT_EQ(warble->graph.points[0].position, 40);
         }},
        {"a base typed moves the band at once, the bar on its return",
         [&] { warble->baseBox.setValue(55, juce::sendNotificationSync); },
         [&] {
             // The typed value reaches the band and the stored word (55 * 256 = 14080) within the
             // call. The bar still shows the earlier 40 until the tick below, so the order of
             // these checks matters.
             EXPECT_EQ(warble->graph.points[0].position, 55);
             EXPECT_EQ(warble->baseBar.value, 40.0);
             EXPECT_EQ(stored(Preset_WarbleBase), 55 * 256);
             rig.tick();
             EXPECT_EQ(warble->baseBar.value, 55.0);
         }},
        {"a width from the unit", [&] { rig.fromUnit(sound(), Preset_WarbleWidth, 30 * 256); },
         [&] {
             EXPECT_EQ(warble->widthBox.getValue(), 30.0);
             EXPECT_EQ(warble->graph.bandWidth, 30);
         }},
        {"the band dragged beyond the top writes 127 at most",
         [&] {
             // Sets an impossible width and calls the listener directly, because a JUCE change
             // broadcaster would normally deliver its message later. The handler then has to clamp
             // the width and update box and bar without a tick.
             warble->graph.bandWidth = 400;
             warble->changeListenerCallback(&warble->graph);
         },
         [&] {
             EXPECT_EQ(stored(Preset_WarbleWidth), 127 * 256);
             EXPECT_EQ(warble->widthBox.getValue(), 127.0);
             EXPECT_EQ(warble->widthBar.value, 127.0);
             // The expected base is read from the band itself, so word and picture must agree
             // wherever the band ends up.
             EXPECT_EQ(stored(Preset_WarbleBase), warble->graph.points[0].position * 256);
         }},
        {"the knobs are coarse", [&] { warble->noiseHpKnob.setValue(90, juce::sendNotificationSync); },
         [&] { EXPECT_EQ(stored(Preset_WarbleNoiseHP), 90 * 256); }},
    });
}

// Each value stays as the unit sent it: no control writes back what it
// shows, converted or otherwise.
TEST_F(LightEffectsTest, AUnitsValueIsNeverWrittenBack)
{
    // All three panels live on one processor at once, so a write from any of their controls would
    // show up in the shared sound.
    auto chorus = make<ChorusPanel>(205);
    auto bits = make<SRRPanel>(229);
    auto warble = make<WarblePanel>(408);
    rig.tick();
    // 9000 is not a multiple of 256, so a speed control that went through coarse steps would store
    // 35 * 256 = 8960 and be caught. The filter word 70 * 256 also tests the offset of 64.
    const std::pair<juce::Identifier, int> values[] = {
        {Preset_ChorusSpeed, 9000},       {Preset_ChorusWidth, 30 * 256},   {Preset_ChorusMixVolume, 90 * 256},
        {Preset_SRR, 20 * 256},           {Preset_BRR, 60 * 256},           {Preset_SRBR_Filter, 70 * 256},
        {Preset_WarbleBase, 12 * 256},    {Preset_WarbleWidth, 100 * 256},  {Preset_WarbleNoiseHP, 33 * 256}};
    for (const auto& [id, raw] : values)
        rig.fromUnit(sound(), id, raw);
    rig.tick();
    // Compared only after every value has arrived and a further tick has passed, so a late write,
    // or one caused by another parameter, is caught too.
    for (const auto& [id, raw] : values)
        EXPECT_EQ(stored(id), raw) << id.toString();
    // Shows that the values did reach the controls; otherwise the loop above would also pass with
    // panels that ignore the unit. The filter reads 70 - 64 = 6.
    EXPECT_EQ(warble->widthBox.getValue(), 100.0);
    EXPECT_EQ(bits->filterKnob.getValue(), 6.0);
    EXPECT_EQ(chorus->mixKnob.getValue(), 90.0);
}

TEST_F(LightEffectsTest, TheWarbleBoxesStayNarrowUntilTheBlockGivesAHue)
{
    // Built without make(), which would set a hue at once and hide the state before it.
    auto warble = std::make_unique<WarblePanel>(*rig.processor);
    EXPECT_EQ(warble->baseBox.boxSize, 0);
    EXPECT_EQ(warble->widthBox.boxSize, 0);
    warble->setHue(4);
    EXPECT_EQ(warble->widthBox.boxSize, 2);
    EXPECT_EQ(warble->widthBar.hue, 4);
}

TEST_F(LightEffectsTest, PicturesShowThePlatesInTheirOwnHues)
{
    rig.tick();
    auto chorus = make<ChorusPanel>(205, 3);
    const auto chorusPicture = pictureInBlock(*chorus, "chorus.png");
    // The box around the width picture, (85, 14, 112, 72), in hue 12.
    EXPECT_EQ(chorusPicture.getPixelAt(87, 16), shade(ChorusPanel::kPlateHue, 3));
    // The connector covers x from 60 to 85 at y 51, so x 80 lies on it. It takes the plate's hue
    // in the dim shade, one step lighter than the plate's dark fill.
    EXPECT_EQ(chorusPicture.getPixelAt(80, 51), shade(ChorusPanel::kPlateHue, 2)) << "the connector";
    // The knobs keep the hue given to the panel; only the plate and its connector use the fixed
    // one.
    EXPECT_EQ(chorus->speedKnob.hue, 3);

    auto bits = make<SRRPanel>(229, 4);
    const auto bitsPicture = pictureInBlock(*bits, "bits.png");
    // This connector, from x 63 to 79, uses the panel's own hue in its dark shade, unlike the
    // chorus one.
    EXPECT_EQ(bitsPicture.getPixelAt(70, 53), shade(4, 3)) << "the connector";

    auto warble = make<WarblePanel>(408, 5);
    const auto warblePicture = pictureInBlock(*warble, "warble.png");
    // Behind the filter column, in hue 11, below the graph and beside the boxes.
    EXPECT_EQ(warblePicture.getPixelAt(86, 170), shade(WarblePanel::kFilterHue, 3));
}
} // namespace
} // namespace linqora::solvenarfx
