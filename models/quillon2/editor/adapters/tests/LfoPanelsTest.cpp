// The Quillon II's LFO and modulator panels on its own processor: controls
// both ways, the start phase and slew swap, the live value's timer, the
// layouts as tables, and a picture of each.

#include "models/quillon2/editor/adapters/LfoPanels.h"

#include "models/quillon2/editor/panels/tests/PanelTesting.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "editor/components/binding/GuiParameter.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "editor/widgets/StockValueTexts.h"
#include "editor/widgets/tests/LayoutChecks.h"
#include "editor/widgets/tests/RepaintCounter.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace linqora::quillon2::gui_widgets
{
namespace
{
using linqora::widgets::testing::RepaintCounter;
using quillon2::testing::BoundsRow;
using quillon2::testing::Quillon2Rig;
using quillon2::testing::expectBounds;
using Handle = std::shared_ptr<GuiParameterIfc>;
using R = juce::Rectangle<int>;

// This must lie outside the ids the destination list gives its items, because finding it in a box
// is taken as proof that the list has not been filled again.
constexpr int kMarkerId = 9999;

// The macro must expand to an absolute path, since juce::File does not accept a relative one.
juce::File pictureFolder()
{
    return juce::File(LINQORA_PANEL_PICTURES);
}

// The fixture's panel starts unbound: a test that needs parameters calls bind() first, and those
// that skip it check what construction alone sets up. The live value is a plain member that the
// panel's callback reads, so a test sets it and calls timerCallback() itself.
struct LfoPanelTest : ::testing::Test
{
    // Index of the waveform at which the panel offers slew in place of the start phase. The tables
    // below write it as a plain 6, so they have to change with it.
    static constexpr int kSlewWaveform = 6;

    LfoPanelTest()
    {
        panel.setLookAndFeel(&lookAndFeel);
        waveforms = {make(Sound_Lfo1Waveform), make(Sound_Lfo2Waveform), make(Sound_Lfo3Waveform)};
    }
    ~LfoPanelTest() override { panel.setLookAndFeel(nullptr); }

    Handle make(const juce::Identifier& id) { return rig.make(sound, id); }

    // Binds the first LFO of the sound to the target. waveforms[0] goes in twice, as the LFO's own
    // waveform and as the first of the list that makes the destination box fill itself again.
    // Without slew the argument is an empty optional, not a null handle. The rig is ticked once at
    // the end, so callers need not do it before they look at the panel.
    void bind(LfoPanel& target, bool withSlew)
    {
        target.bindParameters(make(Sound_Lfo1Speed), make(Sound_Lfo1Mult), make(Sound_Lfo1Fade),
                              make(Sound_Lfo1Trig), make(Sound_Lfo1Start),
                              withSlew ? std::optional<Handle>(make(Sound_Lfo1Slew)) : std::nullopt, waveforms[0],
                              make(Sound_Lfo1Destination), make(Sound_Lfo1Depth), make(Sound_MachineType),
                              make(Sound_FilterMachineType), waveforms);
        rig.tick();
    }

    // The distance between two neighbouring values of a parameter as the sound stores them. Tests
    // name a choice by its index and multiply, so waveform 2 is stored as 2 * step.
    int step(const juce::Identifier& id) { return driver.step(id); }
    void fromUnit(const juce::Identifier& id, int value) { driver.fromUnit(id, value); }
    // An empty result compares unequal to any number, so a check against a missing value fails
    // instead of reading nothing.
    std::optional<int> stored(const juce::Identifier& id) const { return driver.stored(id); }

    // A click on a waveform button as the user gives it; the selector tells
    // its adapter through the message loop.
    void clickWaveform(LfoPanel& target, int index)
    {
        // triggerClick() only posts the click. Neither the button nor the parameter has changed
        // when it returns, which is why the helper has to pump messages until the sound holds the
        // new value.
        target.waveformSelector.waveformButtons[static_cast<size_t>(index)]->triggerClick();
        const int wanted = index * step(Sound_Lfo1Waveform);
        // The wait proves something only if the sound held another value before, so callers click
        // a waveform that is not the current one. A failed assertion leaves this helper, not the
        // test that called it.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(Sound_Lfo1Waveform) == wanted; }));
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // panel goes before the live value its callback reads, before the handles and the rig, and the
    // look and feel goes last.
    widgets::LookAndFeelVostrel lookAndFeel;
    Quillon2Rig rig;
    Ferrowane::Sound& sound = rig.sound(0);
    quillon2::testing::DataObjectDriver driver{rig, sound};
    std::vector<Handle> waveforms;
    float live = 0.0f;
    // The callback captures the fixture and reads the member at each call, so a new value in live
    // is seen at the next timer callback without binding again.
    LfoPanel panel{kSlewWaveform, [this] { return live; }};
};

TEST_F(LfoPanelTest, TheSlewWaveformSwapsStartPhaseForSlewAndAnyOtherSwapsBack)
{
    bind(panel, true);
    ASSERT_TRUE(panel.getSlewParameter().has_value());
    const int waveStep = step(Sound_Lfo1Waveform);
    struct Step
    {
        bool byUser;
        int waveform;
        bool slew;
    };
    // The rows run on one panel and each starts from the state the last one left. The unit turns
    // slew on and off, then the user does, and the last pair crosses over: the unit turns it on
    // and the user turns it off. A swap that listened to one side only would fail here.
    const Step steps[] = {{false, 6, true}, {false, 2, false}, {true, 6, true}, {true, 0, false},
                          {false, 6, true}, {true, 3, false}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE(::testing::Message() << (s.byUser ? "user " : "unit ") << s.waveform);
        if (s.byUser)
            clickWaveform(panel, s.waveform);
        else
            fromUnit(Sound_Lfo1Waveform, s.waveform * waveStep);
        EXPECT_EQ(panel.waveformSelector.getSelectedWaveform(), s.waveform);
        // One label serves both knobs, so its text has to change with them. The knobs share the
        // same place in the layout, and exactly one of them may be visible, or they would cover
        // each other.
        EXPECT_EQ(panel.startPhaseLabel.getText(), s.slew ? "Slew" : "Start Phase");
        EXPECT_EQ(panel.slewKnob.isVisible(), s.slew);
        EXPECT_EQ(panel.startPhaseKnob.isVisible(), ! s.slew);
        EXPECT_EQ(panel.waveformDisplay.graph.settings.waveform, s.waveform);
    }
}

TEST_F(LfoPanelTest, WithoutASlewParameterTheSlewKnobNeverShows)
{
    bind(panel, false);
    EXPECT_FALSE(panel.getSlewParameter().has_value());
    // The unit chooses the very waveform that would bring up the slew knob. With no slew parameter
    // bound, the waveform alone must not be enough.
    fromUnit(Sound_Lfo1Waveform, kSlewWaveform * step(Sound_Lfo1Waveform));
    EXPECT_FALSE(panel.slewKnob.isVisible());
    // The click on 1 comes first because the unit has already put the waveform on 6. Without it
    // the wait for the second click would be met before that click had done anything.
    clickWaveform(panel, 1);
    clickWaveform(panel, kSlewWaveform);
    EXPECT_FALSE(panel.slewKnob.isVisible());
    EXPECT_TRUE(panel.startPhaseKnob.isVisible());
    EXPECT_EQ(panel.startPhaseLabel.getText(), "Start Phase");
}

TEST_F(LfoPanelTest, KnobsAndSelectorsFollowTheSoundAndWriteTheUsersChanges)
{
    bind(panel, true);
    struct Row
    {
        juce::Slider* control;
        juce::Identifier id;
    };
    // The start phase and slew knobs are both listed although only one of them shows at a time: a
    // hidden knob has to stay bound, so that it is right when the waveform brings it back.
    const Row rows[] = {{&panel.speedKnob, Sound_Lfo1Speed},    {&panel.multiplierKnob, Sound_Lfo1Mult},
                        {&panel.fadeKnob, Sound_Lfo1Fade},      {&panel.startPhaseKnob, Sound_Lfo1Start},
                        {&panel.slewKnob, Sound_Lfo1Slew},      {&panel.depthKnob, Sound_Lfo1Depth}};
    for (const auto& row : rows)
        driver.expectSliderBothWays(*row.control, row.id);

    const int triggerStep = step(Sound_Lfo1Trig);
    // The unit sets 3 and the user then clicks 1, so the click is a real change and the wait
    // cannot be met by the old value.
    fromUnit(Sound_Lfo1Trig, 3 * triggerStep);
    EXPECT_EQ(panel.triggerModeSelector.getSelectedIndex(), 3);
    panel.triggerModeSelector.buttons[1]->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return stored(Sound_Lfo1Trig) == 1 * triggerStep; }));
}

TEST_F(LfoPanelTest, TheMultiplierShowsTheIconOfItsValuesGroup)
{
    ASSERT_TRUE(panel.multiplierKnob.iconFunction.has_value());
    const auto& icon = *panel.multiplierKnob.iconFunction;
    // Apart from 0, the values are pairs on either side of 12, 24 and 36, where a group border
    // that is off by one would show. The function takes the knob's own value, so 12 is asked for
    // as 12 * 256 = 3072. No binding is needed, since construction has already set the function.
    for (const int value : {0, 11, 12, 23, 24, 35, 36})
    {
        SCOPED_TRACE(value);
        EXPECT_EQ(icon(value * 256.0).getBounds(), widgets::valueGroupIcon(value).getBounds());
    }
    EXPECT_FALSE(icon(12 * 256.0).isEmpty());
    EXPECT_TRUE(icon(36 * 256.0).isEmpty());
}

TEST_F(LfoPanelTest, TheTimerRepaintsTheDisplayOnlyWhenTheLiveValueMoved)
{
    bind(panel, true);
    EXPECT_TRUE(panel.isTimerRunning());
    EXPECT_EQ(panel.getTimerInterval(), LfoPanel::kLiveValueIntervalMs);
    EXPECT_TRUE(panel.waveformDisplay.showCurrentValue);
    // The size is set before the counter goes in, so the repaints of the layout stay out of the
    // count.
    panel.setSize(700, 150);
    auto* counter = new RepaintCounter;
    panel.waveformDisplay.setCachedComponentImage(counter); // the display owns it
    // Attaching the cached image can itself cause a repaint, so counting starts from zero only
    // here. From this point no messages are pumped, and the panel's own timer cannot add calls
    // between the rows.
    counter->count = 0;

    struct Step
    {
        float live;
        int repaints; // in total
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The counts add up over the rows. The first 0.0 is what the display already holds and
    // repaints nothing, 0.25 repaints once and its repeat does not. NaN differs from everything,
    // itself included, so each NaN row repaints: 3, then 4.
    const Step steps[] = {{0.0f, 0}, {0.25f, 1}, {0.25f, 1}, {0.5f, 2}, {0.5f, 2}, {nan, 3}, {nan, 4}};
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.live);
        live = s.live;
        panel.timerCallback();
        EXPECT_EQ(counter->count, s.repaints);
        // NaN never compares equal to itself, so EXPECT_EQ would fail on a display that holds the
        // right value.
        if (std::isnan(s.live))
            EXPECT_TRUE(std::isnan(panel.waveformDisplay.currentValue));
        else
            EXPECT_EQ(panel.waveformDisplay.currentValue, s.live);
    }

    // With an empty feed there is nothing to poll, so the timer must stay off, and a callback that
    // comes anyway has to return without calling the feed.
    LfoPanel withoutFeed(kSlewWaveform, {});
    EXPECT_FALSE(withoutFeed.isTimerRunning());
    withoutFeed.timerCallback(); // nothing to call
}

TEST_F(LfoPanelTest, ConstructionSetsUpTheDisplayTheTriggerRowAndTheCaptions)
{
    EXPECT_FALSE(panel.waveformDisplay.graph.showGrid);
    EXPECT_EQ(panel.waveformDisplay.getTooltip(), "Click and drag to change the start phase of the LFO.");
    EXPECT_EQ(panel.triggerModeSelector.labelPlacement, 4);
    EXPECT_EQ(panel.triggerModeSelector.buttonBounds, R(0, 0, 33, 12));
    EXPECT_EQ(panel.triggerModeSelector.gap, 0);
    // The slew knob is a child from the start and merely hidden, so the swap has to change its
    // visibility and nothing about who its parent is.
    EXPECT_FALSE(panel.slewKnob.isVisible());
    EXPECT_EQ(panel.slewKnob.getParentComponent(), &panel);
    // The knob has a signed range before any parameter is bound: -64 to 63 is 128 values with 0 as
    // the resting one.
    EXPECT_EQ(panel.fadeKnob.getMinimum(), -64.0);
    EXPECT_EQ(panel.fadeKnob.getMaximum(), 63.0);
    EXPECT_EQ(panel.fadeKnob.getValue(), 0.0);
    // Six captions for seven controls: slew has none of its own and borrows the start phase's.
    for (auto* label : {&panel.speedLabel, &panel.multiplierLabel, &panel.startPhaseLabel, &panel.fadeLabel,
                        &panel.destinationLabel, &panel.depthLabel})
    {
        EXPECT_TRUE(label->isVisible()) << label->getText();
        EXPECT_EQ(label->getJustificationType(), juce::Justification::centredTop) << label->getText();
    }
}

TEST_F(LfoPanelTest, TheDestinationBoxListsWhatTheSoundOffersAndWritesTheChoice)
{
    bind(panel, true);
    auto& box = panel.destinationBox;
    EXPECT_EQ(box.getTextWhenNothingSelected(), "None");
    // Items 1 and 2 are used below, so the list needs at least three. Their ids are read from the
    // box, which keeps the test free of what the destinations are and how they are sorted.
    ASSERT_GT(box.getNumItems(), 2);
    const int id = box.getItemId(1);
    box.setSelectedId(id, juce::sendNotificationSync);
    // An item's id is the destination's index plus kItemIdOffset, as a JUCE combo box reserves id
    // 0 for no selection. Taking the offset off and multiplying by the step gives the stored
    // value.
    EXPECT_EQ(stored(Sound_Lfo1Destination), (id - DestinationBoxAdapter::kItemIdOffset) * step(Sound_Lfo1Destination));
    rig.tick();
    const int other = box.getItemId(2);
    fromUnit(Sound_Lfo1Destination, (other - DestinationBoxAdapter::kItemIdOffset) * step(Sound_Lfo1Destination));
    EXPECT_EQ(box.getSelectedId(), other);
}

// A box lists its destinations again when a parameter it hears changes:
// a marker item the list never holds is gone after the rebuild.
bool rebuiltSinceMarked(juce::ComboBox& box)
{
    // indexOfItemId() gives -1 for an id the box does not hold.
    return box.indexOfItemId(kMarkerId) < 0;
}

// The marker may be added only when the last one is gone, because a combo box wants each id once.
// In a loop the rebuild of one round is therefore what makes the next mark possible. The assertion
// shows that the marker can be found at all, without which its absence later would prove nothing.
void mark(juce::ComboBox& box)
{
    box.addItem("marker", kMarkerId);
    ASSERT_FALSE(rebuiltSinceMarked(box));
}

TEST_F(LfoPanelTest, TheDestinationBoxListsAgainWhenAnotherLfosWaveformOrAMachineTypeChanges)
{
    bind(panel, true);
    for (const auto& id : {Sound_Lfo2Waveform, Sound_Lfo3Waveform, Sound_MachineType, Sound_FilterMachineType})
    {
        SCOPED_TRACE(id.toString());
        mark(panel.destinationBox);
        const auto range = make(id)->getRange();
        ASSERT_TRUE(range.has_value());
        // The value goes to whichever end of the range it is not at, so it changes whatever the
        // sound started with. Setting the value it already has might tell nobody, and the box
        // would rightly keep its marker.
        fromUnit(id, stored(id) == range->getStart() ? range->getEnd() : range->getStart());
        EXPECT_TRUE(rebuiltSinceMarked(panel.destinationBox));
    }
}

TEST_F(LfoPanelTest, TheDestinationAdapterSaysNoneFillsTheBoxAndHearsItsList)
{
    juce::ComboBox box;
    const auto destination = make(Sound_Lfo1Destination);
    const auto machineType = make(Sound_MachineType);
    // The adapter is made without a panel and is given the machine type as the only parameter to
    // hear, which lets the test tell a listed parameter from an unlisted one.
    const auto adapter = makeDestinationBoxAdapter(box, destination, {machineType});
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(box.getTextWhenNothingSelected(), "None");
    EXPECT_GT(box.getNumItems(), 1);

    // The user's choice goes to the destination.
    const int id = box.getItemId(1);
    box.setSelectedId(id, juce::sendNotificationSync);
    EXPECT_EQ(stored(Sound_Lfo1Destination), (id - DestinationBoxAdapter::kItemIdOffset) * step(Sound_Lfo1Destination));

    // A listed parameter's change lists again; one it was not given does not.
    mark(box);
    // The second LFO's waveform does rebuild the panel's box in the test above, because the panel
    // lists it. Here it was left out, so the marker has to survive.
    make(Sound_Lfo2Waveform)->setValue(2 * step(Sound_Lfo2Waveform), nullptr);
    EXPECT_FALSE(rebuiltSinceMarked(box));
    const auto range = machineType->getRange();
    ASSERT_TRUE(range.has_value());
    machineType->setValue(stored(Sound_MachineType) == range->getStart() ? range->getEnd() : range->getStart(),
                          nullptr);
    // Nothing is ticked or pumped after setValue(), so the box must have been filled again by the
    // time that call returns.
    EXPECT_TRUE(rebuiltSinceMarked(box));
    machineType->removeListener(adapter);
}

TEST_F(LfoPanelTest, TheLayoutOfAWorkedSize)
{
    bind(panel, true);
    // The shares are rounded down: 514 * 2 / 5 = 205 for the destination, from x 178 to 383, and
    // 514 * 3 / 5 = 308 for the knobs, which leaves 1 px unused at the right. A 56 px knob sits 2
    // px into its 61 px cell, hence x 385, 446, 507, 568 and 629. The captions are 100 px wide and
    // centred on the cells, so neighbouring ones overlap and their texts must stay short.
    panel.setSize(700, 150);
    // Area (8, 8, 684, 134): the 170 px column, then 514 px shared 2 : 3.
    EXPECT_EQ(panel.getLeftColumn(), R(8, 8, 170, 134));
    // Five knob cells of 61 px in (383, 8, 308, 134), 75 px high from y 37.
    expectBounds({
        {"waveform selector", &panel.waveformSelector, {10, 8, 168, 20}},
        {"display", &panel.waveformDisplay, {16, 36, 154, 78}},
        {"trigger mode", &panel.triggerModeSelector, {8, 122, 168, 20}},
        {"destination box", &panel.destinationBox, {186, 63, 197, 24}},
        {"destination label", &panel.destinationLabel, {186, 20, 197, 20}},
        {"depth knob", &panel.depthKnob, {385, 55, 56, 57}},
        {"depth label", &panel.depthLabel, {364, 37, 100, 12}},
        {"start phase knob", &panel.startPhaseKnob, {446, 55, 56, 57}},
        {"start phase label", &panel.startPhaseLabel, {425, 37, 100, 12}},
        {"slew knob", &panel.slewKnob, {446, 55, 56, 57}},
        {"fade knob", &panel.fadeKnob, {507, 55, 56, 57}},
        {"fade label", &panel.fadeLabel, {486, 37, 100, 12}},
        {"speed knob", &panel.speedKnob, {568, 55, 56, 57}},
        {"speed label", &panel.speedLabel, {547, 37, 100, 12}},
        {"multiplier knob", &panel.multiplierKnob, {629, 55, 56, 57}},
        {"multiplier label", &panel.multiplierLabel, {608, 37, 100, 12}},
    });

    // A middle column lower than 32 px pulls the caption up with it.
    panel.setSize(700, 40);
    // At height 40 the area is 24 px high. Below the 12 px gap at its top only 12 px are left for
    // a caption of 20, which is centred in them and so starts 4 px higher, at y 16 instead of 20.
    EXPECT_EQ(panel.destinationLabel.getBounds(), R(186, 8 + 12 + (12 - 20) / 2, 197, 20));
}

TEST_F(LfoPanelTest, ZeroByZeroAndSmallSizesLeaveNoNegativeSize)
{
    bind(panel, true);
    // The list ends at 0 x 0 again, which checks shrinking from a real size and leaves the panel
    // empty for the painting and the left column check below.
    widgets::testing::expectNoNegativeSizes(panel, {{0, 0}, {10, 10}, {170, 20}, {200, 40}, {700, 150}, {0, 0}});
    // Painting at 0 x 0 draws nothing and does not fault.
    juce::Image image(juce::Image::ARGB, 1, 1, true);
    juce::Graphics g(image);
    panel.paintEntireComponent(g, false);
    EXPECT_TRUE(panel.getLeftColumn().isEmpty());
}

TEST_F(LfoPanelTest, PictureOfABoundPanel)
{
    bind(panel, true);
    fromUnit(Sound_Lfo1Waveform, 1 * step(Sound_Lfo1Waveform));
    fromUnit(Sound_Lfo1Trig, 1 * step(Sound_Lfo1Trig));
    fromUnit(Sound_Lfo1Mult, 12 * step(Sound_Lfo1Mult));
    live = 0.3f;
    // The picture is drawn without waiting for the timer, so the live value is pushed to the
    // display by hand.
    panel.timerCallback();
    panel.setHue(3); // as a track's tab gives it
    panel.setSize(700, 150);
    const auto image = testsupport::writeAndCheckPicture(panel, pictureFolder(), "lfo-panel.png");
    const auto columnFill = widgets::LookAndFeelVostrel::makeHuePalette()[LfoPanel::kLeftColumnHue].dark;
    // The point (9, 30) lies in the left column, which starts at x 8, but below the waveform
    // selector, which ends at y 28, and left of the display, which starts at x 16. Nothing covers
    // the column's fill there. The fill has a hue of its own, whatever setHue() was given, while
    // (4, 30) lies in the 8 px margin.
    EXPECT_EQ(image.getPixelAt(9, 30).getARGB(), columnFill.getARGB());
    EXPECT_NE(image.getPixelAt(4, 30).getARGB(), columnFill.getARGB()) << "the margin keeps the panel's fill";
}

// The modulator panels: a source with its four destination pairs.
struct GenericModulatorPanelTest : ::testing::Test
{
    GenericModulatorPanelTest() { lfoWaveforms = {make(Sound_Lfo1Waveform), make(Sound_Lfo2Waveform)}; }

    Handle make(const juce::Identifier& id) { return rig.make(sound, id); }

    // Gives the first count pairs in the order A to D, so pair 0 is A and pair 3 is D. The table
    // has four rows, and count must not exceed that.
    std::vector<GenericModulatorPanel::DestinationPair> velocityPairs(size_t count)
    {
        const juce::Identifier ids[][2] = {{"Sound_VelocityADestination", "Sound_VelocityADepth"},
                                           {"Sound_VelocityBDestination", "Sound_VelocityBDepth"},
                                           {"Sound_VelocityCDestination", "Sound_VelocityCDepth"},
                                           {"Sound_VelocityDDestination", "Sound_VelocityDDepth"}};
        std::vector<GenericModulatorPanel::DestinationPair> pairs;
        for (size_t i = 0; i < count; ++i)
            pairs.push_back({make(ids[i][0]), make(ids[i][1])});
        return pairs;
    }

    // This panel takes its parameters at construction and has no separate bind step. The rig is
    // ticked before the panel is handed out, and the caller's pointer goes before the fixture's
    // rig does.
    std::unique_ptr<GenericModulatorPanel> makePanel(size_t pairs)
    {
        auto panel = std::make_unique<GenericModulatorPanel>(velocityPairs(pairs), make(Sound_MachineType),
                                                             make(Sound_FilterMachineType), lfoWaveforms);
        rig.tick();
        return panel;
    }

    Quillon2Rig rig;
    Ferrowane::Sound& sound = rig.sound(1);
    std::vector<Handle> lfoWaveforms;
};

TEST_F(GenericModulatorPanelTest, EachPairGetsItsCaptionsKnobAndChooserBoundBothWays)
{
    auto panel = makePanel(4);
    ASSERT_EQ(panel->depthKnobs.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // Captions count from 1 while the vectors count from 0, so pair 0 reads "Destination 1".
        const auto n = juce::String(static_cast<int>(i) + 1);
        EXPECT_EQ(panel->destinationLabels[i]->getText(), "Destination " + n);
        EXPECT_EQ(panel->depthLabels[i]->getText(), "Depth " + n);
        EXPECT_EQ(panel->depthLabels[i]->getJustificationType(), juce::Justification::centredTop);
        EXPECT_EQ(panel->depthKnobs[i]->valueLabelPosition, juce::Justification::centredRight);
        EXPECT_EQ(panel->destinationBoxes[i]->getTextWhenNothingSelected(), "None");
    }

    const juce::Identifier depth("Sound_VelocityCDepth");
    const auto range = make(depth)->getRange();
    ASSERT_TRUE(range.has_value());
    const int s = editor_components::getValueStep(*make(depth));
    // C is the third pair and so belongs to knob 2. The unit sets five steps above the start of
    // the range and the user nine, so the second check cannot pass on the value left by the first.
    sound.setValueFromMachine(depth, range->getStart() + 5 * s, false);
    rig.tick();
    EXPECT_EQ(panel->depthKnobs[2]->getValue(), range->getStart() + 5 * s);
    panel->depthKnobs[2]->setValue(range->getStart() + 9 * s, juce::sendNotificationSync);
    int value = 0;
    ASSERT_TRUE(sound.getValue(depth, value));
    EXPECT_EQ(value, range->getStart() + 9 * s);

    const juce::Identifier destination("Sound_VelocityBDestination");
    auto& box = *panel->destinationBoxes[1];
    ASSERT_GT(box.getNumItems(), 1);
    const int id = box.getItemId(1);
    box.setSelectedId(id, juce::sendNotificationSync);
    ASSERT_TRUE(sound.getValue(destination, value));
    EXPECT_EQ(value, (id - DestinationBoxAdapter::kItemIdOffset) * editor_components::getValueStep(*make(destination)));
}

// One pair's row at (x, y) of column width e and row height r: depth
// caption and knob at the right, destination caption and box at the left.
struct RowBounds
{
    // The tables below fill these by position, so the order of the fields must stay.
    R depthLabel, depthKnob, destinationLabel, destinationBox;
};

TEST_F(GenericModulatorPanelTest, FourDestinationsLayOutAsTwoColumnsOfTwoRows)
{
    auto panel = makePanel(4);
    struct Case
    {
        int w, h;
        std::vector<RowBounds> rows;
    };
    // Pairs fill the left column from top to bottom, then the right one. In the first case a row's
    // 4 px gap and 12 px caption leave 36 of 52 px: the 32 px knob is centred at 8 + 16 + 2 = 26
    // and the 24 px box at 8 + 16 + 6 = 30. With 76 px left the knob moves down to 46, but the
    // box's gap stops at 8, which gives y 32. At width 116 the 90 px knob is centred in a 50 px
    // column: 8 + (50 - 90) / 2 = -12.
    const Case cases[] = {
        // e 192, r 52: l 90, t 4, lh 12, m 36, dl 100, q 6.
        {400, 120,
         {{{110, 12, 90, 12}, {110, 26, 90, 32}, {8, 12, 100, 12}, {12, 30, 92, 24}},
          {{110, 64, 90, 12}, {110, 78, 90, 32}, {8, 64, 100, 12}, {12, 82, 92, 24}},
          {{302, 12, 90, 12}, {302, 26, 90, 32}, {200, 12, 100, 12}, {204, 30, 92, 24}},
          {{302, 64, 90, 12}, {302, 78, 90, 32}, {200, 64, 100, 12}, {204, 82, 92, 24}}}},
        // r 92: m 76 keeps the box 8 px below the caption.
        {400, 200,
         {{{110, 12, 90, 12}, {110, 46, 90, 32}, {8, 12, 100, 12}, {12, 32, 92, 24}},
          {{110, 104, 90, 12}, {110, 138, 90, 32}, {8, 104, 100, 12}, {12, 124, 92, 24}},
          {{302, 12, 90, 12}, {302, 46, 90, 32}, {200, 12, 100, 12}, {204, 32, 92, 24}},
          {{302, 104, 90, 12}, {302, 138, 90, 32}, {200, 104, 100, 12}, {204, 124, 92, 24}}}},
        // Columns narrower than the knob: it overhangs to the left by half
        // the lack; the destination side gets nothing.
        {116, 120,
         {{{8, 12, 50, 12}, {-12, 26, 90, 32}, {8, 12, 0, 12}, {12, 30, 0, 24}},
          {{8, 64, 50, 12}, {-12, 78, 90, 32}, {8, 64, 0, 12}, {12, 82, 0, 24}},
          {{58, 12, 50, 12}, {38, 26, 90, 32}, {58, 12, 0, 12}, {62, 30, 0, 24}},
          {{58, 64, 50, 12}, {38, 78, 90, 32}, {58, 64, 0, 12}, {62, 82, 0, 24}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        // One panel goes through all the sizes, so a layout may depend on the present size alone
        // and not on the bounds left by the case before.
        panel->setSize(c.w, c.h);
        for (size_t i = 0; i < c.rows.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(panel->depthLabels[i]->getBounds(), c.rows[i].depthLabel);
            EXPECT_EQ(panel->depthKnobs[i]->getBounds(), c.rows[i].depthKnob);
            EXPECT_EQ(panel->destinationLabels[i]->getBounds(), c.rows[i].destinationLabel);
            EXPECT_EQ(panel->destinationBoxes[i]->getBounds(), c.rows[i].destinationBox);
        }
    }
}

TEST_F(GenericModulatorPanelTest, FewerThanTwoPairsUseOneRow)
{
    // The width is still halved for a single pair: the depth caption starts at 8 + 192 - 90 = 110,
    // as it does with four. Only the split into two rows is dropped.
    auto single = makePanel(1);
    single->setSize(400, 60);
    // ch 44 is the one row: m 28 centres the knob 2 px above the band and
    // the box 2 px below the caption.
    EXPECT_EQ(single->depthLabels[0]->getBounds(), R(110, 12, 90, 12));
    EXPECT_EQ(single->depthKnobs[0]->getBounds(), R(110, 22, 90, 32));
    EXPECT_EQ(single->destinationLabels[0]->getBounds(), R(8, 12, 100, 12));
    EXPECT_EQ(single->destinationBoxes[0]->getBounds(), R(12, 26, 92, 24));

    auto none = makePanel(0);
    none->setSize(400, 60);
    EXPECT_EQ(none->getNumChildComponents(), 0);
}

TEST_F(GenericModulatorPanelTest, ZeroByZeroLeavesNoNegativeSize)
{
    auto panel = makePanel(4);
    // At 16 x 16 the 8 px margins use up the whole panel, and at 1 x 1 they are larger than it, so
    // each width and height has to be held at zero.
    widgets::testing::expectNoNegativeSizes(*panel, {{0, 0}, {1, 1}, {16, 16}, {20, 30}, {400, 120}, {0, 0}});
}

TEST_F(GenericModulatorPanelTest, PictureOfABoundPanel)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    auto panel = makePanel(4);
    panel->setLookAndFeel(&lookAndFeel);
    // The panel paints nothing itself; on a section's fill as the track page
    // shows it.
    struct Backdrop : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(widgets::LookAndFeelVostrel::makeHuePalette()[12].dark); }
    } backdrop;
    backdrop.setLookAndFeel(&lookAndFeel);
    backdrop.addAndMakeVisible(*panel);
    backdrop.setSize(420, 130);
    panel->setBounds(0, 0, 420, 130);
    // The same palette index as the backdrop's fill, so the picture shows the panel on the hue it
    // is set to.
    panel->setHue(12);
    const juce::Identifier depth("Sound_VelocityADepth");
    sound.setValueFromMachine(depth, 64 * editor_components::getValueStep(*make(depth)), false);
    rig.tick();
    testsupport::writeAndCheckPicture(backdrop, pictureFolder(), "modulator-panel.png");
    // The panel is taken off the backdrop first, then both let go of the look and feel. JUCE
    // asserts if a look and feel is destroyed while a component still refers to it.
    backdrop.removeChildComponent(panel.get());
    panel->setLookAndFeel(nullptr);
    backdrop.setLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::quillon2::gui_widgets
