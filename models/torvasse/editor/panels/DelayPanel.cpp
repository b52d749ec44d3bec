/*
 * Connects the delay's knobs, sliders, switch and two graphs to the FX object in both directions.
 * A control moved by the user writes its number, shifted left by kShift, and updates the graph
 * that pictures it; valueChanged undoes the shift and sets control and graph without notifying, so
 * a change from the object is not written back. Handles dragged on the filter graph arrive through
 * changeListenerCallback. The constructor wires everything while ids is still empty, and
 * bindParameters then fills ids, sets the defaults and registers for changes, so it has to follow
 * construction.
 */
#include "models/torvasse/editor/panels/DelayPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace linqora::torvasse
{
namespace
{
constexpr int kLastFeedback = 127;
constexpr int kLongestTime = 128;
constexpr const char* kPingPongTip = "Sets the delay signal to alternate, \"ping pong\", across the stereo field.";
} // namespace

DelayPanel::DelayPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track)
    : BoundPanel(processor, fx, track, true), feedbackKnob("Feedback", kLastFeedback, widgets::percentOf64Text),
      reverbSlider("Reverb", std::make_unique<widgets::VerticalSlider::ExtendedSlider>()),
      volumeSlider("Volume", std::make_unique<widgets::VerticalSlider::ExtendedSlider>())
{
    addCaptions({&timeCaption, &hpCaption, &lpCaption, &overdriveCaption, &feedbackCaption, &widthCaption});
    // The lowest position is 1, not 0, so this knob needs its own offset of one wherever it meets
    // the stored number: in its callback, in its default and in valueChanged.
    timeKnob.setRange(1.0, kLongestTime, 1.0);
    hpKnob.setCompact(true);
    lpKnob.setCompact(true);
    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&timeKnob, "Sets the delay time relative to the current BPM. Measured in 128th notes. A setting of 32 equals "
                    "a one beat delay (four 1/16th notes)."},
        {&feedbackKnob, "Sets the amount of delay output that will be fed back into the input of the delay. High "
                        "values may result in rapidly increasing, even infinite delays. Note that high feedback can "
                        "lead to a very loud signal, and the Overdrive parameter can further increase the feedback."},
        {&hpKnob, "Sets the highpass filtering of the delay."},
        {&lpKnob, "Sets the lowpass filtering of the delay."},
        {&widthKnob, "Sets the location in the stereo field of the delay signal."},
        {&overdriveKnob,
         "Sets the amount of delay signal overdrive. High settings will affect the feedback of the delay."}};
    for (const auto& [knob, tooltip] : knobs)
        addKnob(*knob, tooltip);
    addSlider(reverbSlider, "Sets the amount of delay signal to send through to the reverb.");
    addSlider(volumeSlider, "Adjusts the volume of the delay signal.");

    // The time runs 1..128 on the knob and 0..127 in the FX object.
    timeKnob.onValueChange = [this] {
        timeKnob.updateChangeHighlight(-1.0f);
        ringGraph.setDelayTime(timeKnob.getValue());
        // The subtraction comes before the shift: knob position 32 is stored as 31 << kShift, and
        // position 1 as 0. ids[time] is looked up at each call, so the lambda picks up the
        // identifier that bindParameters puts there later.
        write(ids[time], (static_cast<int>(timeKnob.getValue()) - 1) << kShift);
    };
    editor_components::setOnValueChanged(feedbackKnob, this, ids[feedback], [this](double x) { showFeedback(x); });
    editor_components::setOnValueChanged(hpKnob, this, ids[hpFilter],
                                         [this](double x) { placeLowerEdge(filterGraph, static_cast<int>(x)); });
    // The graph describes its band by a lower edge and a width, so the high-pass knob moves the
    // edge while this one changes the width.
    editor_components::setOnValueChanged(lpKnob, this, ids[lpFilter],
                                         [this](double x) { setBandWidth(filterGraph, static_cast<int>(x)); });
    editor_components::setOnValueChangedBipolar(widthKnob, this, ids[width],
                                                [this](double x) { ringGraph.setWidth(x); });
    editor_components::setOnValueChanged(overdriveKnob, this, ids[overdrive], [this](double x) {
        ringGraph.send = x;
        ringGraph.repaint();
    });
    reverbSlider.slider->onValueChange = [this] { writeFromUser(reverbSlider, ids[reverbSend]); };
    volumeSlider.slider->onValueChange = [this] { writeFromUser(volumeSlider, ids[volume]); };

    addAndMakeVisible(ringGraph);
    ringGraph.setTooltip("Spacing is determined by the Time parameter, gradual decrease or increase depends on the "
                         "Feedback, and clarity or distortion is set using the Overdrive parameter.");
    addAndMakeVisible(filterGraph);
    // The graph reports drags to the panel through this registration, which the destructor has to
    // undo.
    filterGraph.addChangeListener(this);

    addChildComponent(pingPongTip);
    pingPongTip.setTooltip(kPingPongTip);
    addAndMakeVisible(pingPongButton);
    pingPongButton.setTooltip(kPingPongTip);
    // The button flips its own state before onClick runs, so the handler below reads the new state
    // and must not invert it.
    pingPongButton.setClickingTogglesState(true);
    // Its box is taller than wide: the caption over a standing switch.
    pingPongButton.vertical = true;
    pingPongButton.onClick = [this] {
        const bool on = pingPongButton.getToggleState();
        // The switch is stored in the same shifted form as the knobs: on is 1 << kShift and off is
        // 0.
        write(ids[pingPong], (on ? 1 : 0) << kShift);
        ringGraph.pingPong = on;
        ringGraph.repaint();
    };

    // The order holds pointers into ids because the identifiers are still null here.
    // bindParameters assigns the array's elements in place, so the pointers stay valid and see the
    // real identifiers afterwards. Replacing ids with a container that reallocates would break
    // them.
    setMenuOrder({{&timeKnob, &ids[time]},
                  {&feedbackKnob, &ids[feedback]},
                  {&hpKnob, &ids[hpFilter]},
                  {&lpKnob, &ids[lpFilter]},
                  {&widthKnob, &ids[width]},
                  {&reverbSlider, &ids[reverbSend]},
                  {&pingPongButton, &ids[pingPong]},
                  {&pingPongTip, &ids[pingPong]},
                  {&overdriveKnob, &ids[overdrive]},
                  {&volumeSlider, &ids[volume]}});
    setGlowing({&timeKnob, &hpKnob, &lpKnob, &overdriveKnob, &feedbackKnob, &widthKnob},
               {&reverbSlider, &volumeSlider});
    startListening();
}

DelayPanel::~DelayPanel()
{
    // The timer is stopped while the whole panel still exists, and the graph drops its listener
    // before the members are destroyed.
    stopTimer();
    filterGraph.removeChangeListener(this);
}

// Both the knob's callback and valueChanged come through here, so the graph gets the same figure
// from either side. getIntValue reads the whole number at the start of the text and ignores what
// follows it.
void DelayPanel::showFeedback(double value)
{
    // The graph is given the number the knob shows.
    ringGraph.setFeedback(widgets::percentOf64Text(value).getIntValue());
}

void DelayPanel::bindParameters()
{
    // The list has to follow the order of Parameter, since position alone decides which identifier
    // a control gets. Two swapped entries would still compile, but would send one control's value
    // to another parameter.
    ids = {FX_DelayTime,     FX_DelayFeedback,   FX_DelayHpFilter, FX_DelayLpFilter, FX_DelayWidth,
           FX_DelayPingPong, FX_DelayReverbSend, FX_DelayVolume,   FX_DelayOverdrive};
    // The default needs the same offset as the live value: a stored default that unipolar turns
    // into 31 is position 32 on the knob.
    setDefault(timeKnob, ids[time], [](int stored) { return unipolar(stored) + 1; });
    setDefault(widthKnob, ids[width], bipolar);
    const std::pair<juce::Slider*, Parameter> plain[] = {{&feedbackKnob, feedback},
                                                         {&hpKnob, hpFilter},
                                                         {&lpKnob, lpFilter},
                                                         {reverbSlider.slider.get(), reverbSend},
                                                         {volumeSlider.slider.get(), volume},
                                                         {&overdriveKnob, overdrive}};
    for (const auto& [control, parameter] : plain)
        setDefault(*control, ids[parameter], unipolar);
    // The switch has no default to set, so its first state is read straight from the object.
    // Testing for non-zero needs no shift, and if the read fails the button keeps the state it
    // had.
    if (int stored = 0; data.getValue(ids[pingPong], stored))
        pingPongButton.setToggleState(stored != 0, juce::dontSendNotification);
    // Registration comes last because it copies the identifiers out of ids, which must be filled
    // by then.
    addParameterIds({ids.begin(), ids.end()});
}

void DelayPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Before bindParameters every slot of ids is null, and a null id would equal ids[time] and be
    // taken for a delay time.
    if (id.isNull())
        return;
    // Drops the low kShift bits, so the controls show whole steps.
    const int v = value >> kShift;
    if (id == ids[time])
    {
        ringGraph.setDelayTime(v + 1);
        // Brings back the 1 that the knob's callback took off: a stored step of 31 shows as 32 on
        // knob and graph alike.
        timeKnob.setValueFromModel(v + 1, juce::dontSendNotification);
    }
    else if (id == ids[feedback])
    {
        feedbackKnob.setValueFromModel(v, juce::dontSendNotification);
        // The knob was set without notification, so its callback does not run and the graph has to
        // be updated here. The other branches that feed a graph do so for the same reason.
        showFeedback(v);
    }
    else if (id == ids[hpFilter])
    {
        hpKnob.setValueFromModel(v, juce::dontSendNotification);
        placeLowerEdge(filterGraph, v);
    }
    else if (id == ids[lpFilter])
    {
        lpKnob.setValueFromModel(v, juce::dontSendNotification);
        setBandWidth(filterGraph, v);
    }
    else if (id == ids[width])
    {
        // The stored number is unsigned around an offset: a step equal to kBipolarOffset is the
        // centre, 0, and lower steps are negative.
        ringGraph.setWidth(v - kBipolarOffset);
        widthKnob.setValueFromModel(v - kBipolarOffset, juce::dontSendNotification);
    }
    else if (id == ids[pingPong])
    {
        ringGraph.pingPong = v != 0;
        ringGraph.repaint();
        pingPongButton.setToggleState(v != 0, juce::dontSendNotification);
    }
    else if (id == ids[reverbSend])
        showFromModel(reverbSlider, v);
    else if (id == ids[volume])
        showFromModel(volumeSlider, v);
    else if (id == ids[overdrive])
    {
        ringGraph.send = v;
        ringGraph.repaint();
        overdriveKnob.setValueFromModel(v, juce::dontSendNotification);
    }
}

void DelayPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &filterGraph)
        return;
    // One drag can move both edges of the band, so both knobs and both identifiers are handed over
    // together.
    takeBandDrag(filterGraph, hpKnob, ids[hpFilter], lpKnob, ids[lpFilter]);
}

void DelayPanel::paint(juce::Graphics& g) { fillAround(g, {&ringGraph, &filterGraph}, 8, 8); }

void DelayPanel::resized()
{
    // The fixed widths add up to 800 pixels: 16 of margin, 124 for the two sliders and 660 for the
    // columns and gaps. The sliders are cut off first, so on a narrower panel they keep their
    // width and the rightmost columns shrink, since removeFromLeft gives no more than is left.
    auto area = getLocalBounds().reduced(8, 4);
    volumeSlider.setBounds(area.removeFromRight(62));
    reverbSlider.setBounds(area.removeFromRight(62));

    stackKnobs(area.removeFromLeft(64), {{&timeCaption, &timeKnob}});
    area.removeFromLeft(31);
    stackKnobs(area.removeFromLeft(64), {{&feedbackCaption, &feedbackKnob}, {&hpCaption, &hpKnob}});

    area.removeFromLeft(28);
    auto graphs = area.removeFromLeft(293);
    auto ringRow = graphs.removeFromTop(80);
    // With the full 293 by 80 row this leaves 277 by 60 pixels, 12 below the row's top and 8 above
    // its bottom. The max calls keep the size from going negative when the row was cut short.
    ringGraph.setBounds(ringRow.getX() + 8, ringRow.getY() + 12, std::max(ringRow.getWidth() - 16, 0),
                        std::max(ringRow.getHeight() - 20, 0));
    graphs.removeFromTop(7);
    filterGraph.setBounds(graphIn(graphs));

    area.removeFromLeft(28);
    stackKnobs(area.removeFromLeft(64), {{&widthCaption, &widthKnob, 4}, {&lpCaption, &lpKnob}});

    area.removeFromLeft(24);
    auto column5 = area.removeFromLeft(64);
    stackKnobs(column5, {{&overdriveCaption, &overdriveKnob}});
    // Skips 88 pixels from the column's top, so that the switch sits below the Overdrive knob.
    column5.removeFromTop(20 + 54 + 14);
    pingPongButton.setBounds(column5.removeFromTop(52));

    pingPongTip.setBounds({});
}
} // namespace linqora::torvasse
