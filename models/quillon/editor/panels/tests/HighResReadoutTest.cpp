// The high-resolution knobs of the Quillon's panels while the user drags
// them: the unit's values that arrive between the drag's steps change
// neither the knob nor its read-out, which follows the drag alone; once the
// knob is let go the unit's values show again. The graphs beside the LFO's
// start phase and the delay's and the reverb's knobs follow a drag alone too.

#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/tests/MouseEvents.h"
#include "models/quillon/editor/panels/DelayPanel.h"
#include "models/quillon/editor/panels/LfoPanel.h"
#include "models/quillon/editor/panels/ReverbPanel.h"
#include "models/quillon/editor/panels/tests/PanelTesting.h"

#include <functional>
#include <string>
#include <vector>

namespace linqora::quillon
{
namespace
{
template <typename Knob>
struct Row
{
    const char* name;
    Knob* knob;
    editor_core::MachineDataObject* data;
    const juce::Identifier* id;
    int start;            // stored, before the drag
    int duringDrag[2];    // stored, one after each of the drag's steps
    int afterDrag;        // stored, once the knob is let go
    double afterShown;    // the knob's value for it
    const char* afterText;
};

// The read-out after the press and after each step of a drag up from the
// knob's centre, by 20 and then by 70 pixels; `between` runs after each step
// while the knob is still held.
template <typename Knob, typename Between>
std::vector<juce::String> dragUp(Knob& knob, Between&& between)
{
    std::vector<juce::String> shown;
    widgets::testing::Drag drag(knob, knob, knob.getLocalBounds().getCentre().toFloat());
    drag.press();
    shown.push_back(knob.highResLabel.getText());
    int step = 0;
    for (const float dy : {-20.0f, -70.0f})
    {
        drag.by(0.0f, dy);
        shown.push_back(knob.highResLabel.getText());
        between(step++);
    }
    drag.release();
    shown.push_back(knob.highResLabel.getText());
    return shown;
}

struct HighResReadoutTest : testing::PanelFixture
{
    HighResReadoutTest()
    {
        // As the track tab sets the LFO panels up.
        lfo1.setParameterIds({Sound_LfoSpeed, Sound_LfoMult, Sound_LfoFade, Sound_LfoTrig, Sound_LfoStart,
                              Sound_LfoWaveform, Sound_LfoDest, Sound_LfoDepth});
        lfo2.setParameterIds({Sound_Lfo2Speed, Sound_Lfo2Mult, Sound_Lfo2Fade, Sound_Lfo2Trig, Sound_Lfo2Start,
                              Sound_Lfo2Waveform, Sound_Lfo2Dest, Sound_Lfo2Depth});
        lfo1.setSize(600, 122);
        lfo2.setSize(600, 122);
        delay.setSize(518, 218);
        delay.listenToParameters();
        reverb.setSize(676, 218);
        reverb.listenToParameters();
        tick();
    }

    // One row: the drag alone, the same drag with the unit's values between
    // its steps, then the unit's value once it is let go.
    template <typename Knob>
    void checkTheReadOutFollowsTheDrag(const Row<Knob>& row)
    {
        SCOPED_TRACE(row.name);
        auto& knob = *row.knob;
        fromUnit(*row.data, *row.id, row.start);
        const juce::String startText = knob.highResLabel.getText();

        // The same drag without the unit's values in between.
        const auto alone = dragUp(knob, [](int) {});
        ASSERT_EQ(alone.size(), 4u);
        EXPECT_EQ(alone[0], startText);
        EXPECT_NE(alone[1], alone[0]) << "the first step moves the knob";
        EXPECT_NE(alone[2], alone[1]) << "the second step moves it on";
        const double draggedTo = knob.getValue();

        fromUnit(*row.data, *row.id, row.start);
        ASSERT_EQ(knob.highResLabel.getText(), startText);
        const auto interrupted = dragUp(knob, [&](int step) {
            const auto before = knob.highResLabel.getText();
            fromUnit(*row.data, *row.id, row.duringDrag[step]);
            EXPECT_EQ(knob.highResLabel.getText(), before) << "the unit's " << row.duringDrag[step] << " mid-drag";
        });
        EXPECT_EQ(interrupted, alone);
        EXPECT_DOUBLE_EQ(knob.getValue(), draggedTo);

        fromUnit(*row.data, *row.id, row.afterDrag);
        EXPECT_DOUBLE_EQ(knob.getValue(), row.afterShown);
        EXPECT_DOUBLE_EQ(knob.highResValue, row.afterShown);
        EXPECT_EQ(knob.highResLabel.getText(), row.afterText);
    }

    // A graph beside the knob: its state after each of the same two steps,
    // first without the unit's values between them, then with them; the
    // unit's values leave it as the drag left it.
    template <typename Knob>
    void checkTheGraphFollowsTheDrag(const char* name, Knob& knob, editor_core::MachineDataObject& data,
                                     const juce::Identifier& id, int start, const int (&duringDrag)[2],
                                     const std::function<std::string()>& graph)
    {
        SCOPED_TRACE(name);
        const auto drag = [&](auto&& between) {
            std::vector<std::string> states;
            fromUnit(data, id, start);
            widgets::testing::Drag mouse(knob, knob, knob.getLocalBounds().getCentre().toFloat());
            mouse.press();
            int step = 0;
            for (const float dy : {-20.0f, -70.0f})
            {
                mouse.by(0.0f, dy);
                between(step++);
                states.push_back(graph());
            }
            mouse.release();
            return states;
        };
        const auto alone = drag([](int) {});
        EXPECT_NE(alone[0], alone[1]) << "the drag moves the graph";
        const auto interrupted = drag([&](int step) {
            const auto before = graph();
            fromUnit(data, id, duringDrag[step]);
            EXPECT_EQ(graph(), before) << "the unit's " << duringDrag[step] << " mid-drag";
        });
        EXPECT_EQ(interrupted, alone);
    }

    LfoPanel lfo1{*rig.processor, sound, DestinationBox::lfo1, kTrack, 0};
    LfoPanel lfo2{*rig.processor, sound, DestinationBox::lfo2, kTrack, 1};
    DelayPanel delay{*rig.processor, fx, kFxTrack};
    ReverbPanel reverb{*rig.processor, fx, kFxTrack};
};

TEST_F(HighResReadoutTest, WhileTheUserDragsTheReadOutFollowsTheDragAloneAndTheUnitsValuesShowOnceItEnds)
{
    const Row<widgets::UniHighResKnob> rows[] = {
        {"LFO1 speed", &lfo1.speedKnob, &sound, &Sound_LfoSpeed, 16384, {20000, 4000}, 16384 + 384, 384, "1.50"},
        {"LFO2 speed", &lfo2.speedKnob, &sound, &Sound_Lfo2Speed, 8192, {30000, 100}, 16384 - 512, -512, "-2.00"},
        {"delay time", &delay.timeKnob, &fx, &FX_DelayTime, 5888, {0, 32512}, 2560, 2816, "11.00"},
        {"delay width", &delay.widthKnob, &fx, &FX_DelayWidth, 16384, {0, 32512}, 16384 + 1280, 1280, "5.00"},
        {"reverb pre-delay", &reverb.preDelayKnob, &fx, &FX_ReverbPreDelay, 2048, {30000, 0}, 4096, 4096, "16.00"},
        {"reverb volume", &reverb.volumeKnob, &fx, &FX_ReverbVolume, 0, {32512, 16000}, 25600, 25600, "100.00"},
    };
    for (const auto& row : rows)
        checkTheReadOutFollowsTheDrag(row);

    // The LFOs' depths, centred at 16384, 128 steps to a unit.
    const Row<widgets::HighResKnob> depths[] = {
        {"LFO1 depth", &lfo1.depthKnob, &sound, &Sound_LfoDepth, 16384, {32512, 0}, 16512, 16512, "1.00"},
        {"LFO2 depth", &lfo2.depthKnob, &sound, &Sound_Lfo2Depth, 8192, {0, 30000}, 8191, 8191, "-64.00"},
    };
    for (const auto& row : depths)
        checkTheReadOutFollowsTheDrag(row);
}
TEST_F(HighResReadoutTest, WhileTheUserDragsAKnobItsGraphFollowsTheDragAlone)
{
    const auto rings = [this] {
        std::string text = delay.ringGraph.labelText().toStdString();
        for (const auto& ring : delay.ringGraph.layoutRings())
            text += " " + std::to_string(ring.x) + "," + std::to_string(ring.y) + "," + std::to_string(ring.size);
        return text;
    };
    const auto point = [](const widgets::FilterGraph& graph) {
        return [&graph] {
            std::string text;
            for (const auto& p : graph.points)
                text += std::to_string(p.position) + "," + std::to_string(p.level) + " ";
            return text;
        };
    };
    const auto lfoGraph = [this] { return std::to_string(lfo1.visualizer.graph.settings.startPhase); };
    checkTheGraphFollowsTheDrag("LFO1 start phase", lfo1.startPhaseKnob, sound, Sound_LfoStart, 32 * 256,
                                {0, 127 * 256}, lfoGraph);
    checkTheGraphFollowsTheDrag("delay time", delay.timeKnob, fx, FX_DelayTime, 5888, {0, 32512}, rings);
    checkTheGraphFollowsTheDrag("delay feedback", delay.feedbackKnob, fx, FX_DelayFeedback, 8192, {0, 32512}, rings);
    checkTheGraphFollowsTheDrag("delay width", delay.widthKnob, fx, FX_DelayWidth, 16384, {0, 32512}, rings);
    checkTheGraphFollowsTheDrag("delay HP", delay.hpKnob, fx, FX_DelayHpFilter, 4096, {0, 32512}, point(delay.hpGraph));
    checkTheGraphFollowsTheDrag("delay LP", delay.lpKnob, fx, FX_DelayLpFilter, 4096, {0, 32512}, point(delay.lpGraph));
    checkTheGraphFollowsTheDrag("reverb frequency", reverb.frequencyKnob, fx, FX_ReverbShelvingFrequency, 4096,
                                {0, 32512}, point(reverb.shelvingGraph));
    checkTheGraphFollowsTheDrag("reverb gain", reverb.gainKnob, fx, FX_ReverbShelvingGain, 4096, {0, 32512},
                                point(reverb.shelvingGraph));
    checkTheGraphFollowsTheDrag("reverb LP", reverb.lpKnob, fx, FX_ReverbLpFilter, 4096, {0, 32512},
                                point(reverb.inputGraph));
    checkTheGraphFollowsTheDrag("reverb HP", reverb.hpKnob, fx, FX_ReverbHpFilter, 4096, {0, 32512},
                                point(reverb.inputGraph));
}
} // namespace
} // namespace linqora::quillon
