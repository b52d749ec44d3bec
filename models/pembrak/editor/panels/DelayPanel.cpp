/*
 * Ties a set of knobs, a slider, a button and three graphs to the delay parameters of one data
 * object. listenToParameters assigns an id to each slot; from then on valueChanged carries model
 * values to controls and graphs without notification, while the knob, slider, button and filter
 * graph callbacks update the matching picture and store the edit through write. Each control has
 * its own offset or scale, and the conversion in valueChanged, its inverse in the edit callback
 * and the one in applyDefaults have to agree. A timer refreshes live modulation and highlights.
 */
#include "models/pembrak/editor/panels/DelayPanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "editor/widgets/StockValueTexts.h"
#include "models/pembrak/editor/binding/ControlBinders.h"
#include "models/pembrak/editor/binding/PanelSupport.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

#include <algorithm>

namespace linqora::pembrak
{
// Position 64 reads as 100 percent and 32 as 50. The ring graph gets its feedback by parsing this
// same text back to a number, so the picture and the knob's text cannot disagree.
juce::String DelayPanel::feedbackText(double position)
{
    return widgets::percentOf64Text(position);
}

DelayPanel::DelayPanel(WembelAudioProcessor& owner, editor_core::MachineDataObject& fxObject,
                       Wembel::trackID_enum track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &fxObject, {}), processor(owner),
      fx(fxObject), modulationMenu(owner, track, true, true), timeLabel(juce::translate("Delay Time")),
      timeKnob(juce::translate("Time")), pingPongLabel(juce::translate("Pingpong")),
      widthLabel(juce::translate("Stereo Width")), widthKnob(juce::translate("Stereo Width")),
      feedbackLabel(juce::translate("Feedback")),
      feedbackKnob(juce::translate("Feedback"), 127, [](double x) { return feedbackText(x); }),
      highPassLabel(juce::translate("HP Filter")), highPassKnob(juce::translate("HP Filter")),
      lowPassLabel(juce::translate("LP Filter")), lowPassKnob(juce::translate("LP Filter")),
      reverbLabel(juce::translate("Reverb")), reverbSlider(1), volumeLabel(juce::translate("Mix Volume")),
      volumeKnob(juce::translate("Volume")),
      settings(owner, [this](int mask) { settingsValueChanged(maskId, mask); })
{
    lowPassGraph.setPointLevel(0, 64);
    lowPassGraph.setPointLevel(1, -60);
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();

    const std::pair<widgets::BaseKnob*, const char*> knobs[] = {
        {&timeKnob, "Sets the delay time relative to the current BPM. Measured in 128th notes. A setting of 32 "
                    "equals a one beat delay (four 1/16th notes)."},
        {&feedbackKnob, "Sets the amount of delay output that will be fed back into the input of the delay. High "
                        "values may result in rapidly increasing, even infinite delays. Note that high feedback can "
                        "lead to a very loud signal."},
        {&highPassKnob, "Sets the highpass filtering of the delay."},
        {&lowPassKnob, "Sets the lowpass filtering of the delay."},
        {&widthKnob, "Sets the location in the stereo field of the delay signal."}};
    for (const auto& [knob, tooltip] : knobs)
    {
        addAndMakeVisible(knob);
        knob->referToValue(wheel);
        // The panel is both a Slider::Listener and a BaseKnob::Listener. The cast picks the
        // second, so knobs report to knobValueChanged, while reverbSlider is registered below with
        // the other cast and reports to sliderValueChanged.
        knob->addListener(static_cast<widgets::BaseKnob::Listener*>(this));
        knob->setTooltip(juce::translate(tooltip));
    }
    // The knob runs 256 above the stored value, so stored 0 to 32512 becomes 256 to 32768, or 1 to
    // 128 in steps of 256. The one-beat setting of 32 is 8192 on the knob and 7936 in the model.
    timeKnob.setRange(256.0, 32768.0, 0.01);
    lowPassKnob.setCompact(true);
    lowPassKnob.setRange(0.0, 32512.0, 0.01);
    highPassKnob.setCompact(true);
    highPassKnob.setRange(0.0, 32512.0, 0.01);
    // Stored 0 to 32512 shifted down by 16384, so that the centre reads 0. Divided by 256 this is
    // the -64 to 63 that the ring graph is given.
    widthKnob.setRange(-16384.0, 16128.0, 0.01);

    addAndMakeVisible(pingPongButton);
    pingPongButton.setTooltip(
        juce::translate("Sets the delay signal to alternate, \"ping pong\", across the stereo field."));
    pingPongButton.vertical = true;
    pingPongButton.addListener(this);

    addAndMakeVisible(reverbSlider);
    reverbSlider.setTooltip(juce::translate("Sets the amount of delay signal to send through to the reverb."));
    reverbSlider.referToValue(wheel);
    reverbSlider.addListener(static_cast<juce::Slider::Listener*>(this));
    reverbSlider.setRange(0.0, 32512.0, 0.01);

    addAndMakeVisible(volumeKnob);
    volumeKnob.setTooltip(juce::translate("Adjusts the volume of the delay signal."));
    volumeKnob.referToValue(wheel);
    volumeKnob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    volumeKnob.setRange(0.0, 32512.0, 0.01);

    addAndMakeVisible(highPassGraph);
    highPassGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the high pass filter."));
    highPassGraph.addChangeListener(this);
    addAndMakeVisible(lowPassGraph);
    lowPassGraph.setTooltip(
        juce::translate("Click and drag to change the filter cutoff frequency of the low pass filter."));
    lowPassGraph.addChangeListener(this);
    addAndMakeVisible(delayGraph);
    delayGraph.addChangeListener(this);
    delayGraph.setTooltip(juce::translate("Spacing is determined by the Time parameter, gradual decrease or increase "
                                          "depends on the Feedback, and clarity or distortion is set using the "
                                          "Overdrive parameter."));

    for (auto* caption : captions())
    {
        addAndMakeVisible(caption);
        // The unchecked cast relies on captions() returning nothing but labels; another kind of
        // component in that list would make this undefined behaviour.
        static_cast<juce::Label*>(caption)->setJustificationType(juce::Justification::centredTop);
    }
    // Right clicks on the controls reach mouseDown only because the panel listens to its nested
    // children too.
    addMouseListener(this, true);
    startTimer(33);
}

DelayPanel::~DelayPanel()
{
    // The timer stops and the registrations are taken back while the controls still exist, since
    // members are destroyed after this body. The casts have to name the same listener type as in
    // the constructor.
    stopTimer();
    removeMouseListener(this);
    delayGraph.removeChangeListener(this);
    lowPassGraph.removeChangeListener(this);
    highPassGraph.removeChangeListener(this);
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&timeKnob, &feedbackKnob, &highPassKnob,
                                                                &lowPassKnob, &widthKnob, &volumeKnob})
        knob->removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
    reverbSlider.removeListener(static_cast<juce::Slider::Listener*>(this));
    pingPongButton.removeListener(this);
}

std::vector<juce::Component*> DelayPanel::captions()
{
    return {&timeLabel, &highPassLabel, &lowPassLabel, &feedbackLabel, &widthLabel, &volumeLabel, &reverbLabel,
            &pingPongLabel};
}

void DelayPanel::listenToParameters(const juce::Identifier& timeId, const juce::Identifier& feedbackId,
                                    const juce::Identifier& highPassId, const juce::Identifier& lowPassId,
                                    const juce::Identifier& widthId, const juce::Identifier& pingPongId,
                                    const juce::Identifier& reverbSendId, const juce::Identifier& volumeId,
                                    const juce::Identifier& unusedId)
{
    // The order has to be that of the Slot enum, as getId indexes this array by slot. An invalid
    // id keeps its place here, so the later slots do not shift, but it is left out of the watched
    // list.
    ids = {timeId, feedbackId, highPassId, lowPassId, widthId, pingPongId, reverbSendId, volumeId, unusedId};
    std::vector<juce::Identifier> watched;
    for (const auto& id : ids)
        if (id.isValid())
            watched.push_back(id);
    addParameterIds(watched);
    settings.watch();
    // Comes after ids is filled, because the defaults are looked up through getId.
    applyDefaults();
    int current = 0;
    // The button takes the current state at once instead of waiting for a valueChanged call.
    if (pingPongId.isValid() && fx.getValue(pingPongId, current))
        pingPongButton.setToggleState(current != 0, juce::dontSendNotification);
}

void DelayPanel::applyDefaults()
{
    // Gives each control the value a double click or an Alt-click returns to, converted from model
    // to control scale. A width default of 16384 becomes 0 and a feedback default of 16384 becomes
    // 64. A slot without a valid id or a default is skipped.
    const auto set = [this](juce::Slider& control, Slot slot, auto convert) {
        int d = 0;
        if (getId(slot).isValid() && fx.getDefaultValue(getId(slot), d))
            control.setDoubleClickReturnValue(true, convert(d), juce::ModifierKeys::altModifier);
    };
    set(timeKnob, time, [](int d) { return d + 256; });
    set(feedbackKnob, feedback, [](int d) { return d >> 8; });
    set(highPassKnob, highPass, [](int d) { return d; });
    set(lowPassKnob, lowPass, [](int d) { return d; });
    set(widthKnob, width, [](int d) { return d - 16384; });
    set(reverbSlider, reverbSend, [](int d) { return d; });
    set(volumeKnob, volume, [](int d) { return d; });
}

// The one way from this panel's controls to the model. Values passed in are already on the stored
// scale, so callers undo their control's offset first.
void DelayPanel::write(Slot slot, int value)
{
    const auto& id = getId(slot);
    setValueFromGui(id, value);
}

void DelayPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int v)
{
    // Slots hold null ids until they are assigned, so a null id would match the first unassigned
    // slot and move the wrong control.
    if (! id.isValid())
        return;
    if (id == getId(time))
    {
        // Adds the knob's offset of 256 as 1 after the division: 7936 / 256 + 1 is 32, the same
        // number knobValueChanged gets from 8192 / 256.
        delayGraph.setDelayTime(v / 256.0 + 1.0);
        showOnHighResKnob(timeKnob, v + 256);
    }
    else if (id == getId(feedback))
    {
        // The feedback knob counts whole positions from the high byte, unlike its neighbours,
        // which keep the full resolution: 16384 is position 64.
        feedbackKnob.setValueFromModel(v >> 8, juce::dontSendNotification);
        delayGraph.setFeedback(feedbackText(v >> 8).getIntValue());
    }
    else if (id == getId(highPass))
    {
        // The graph works in steps of the high byte while the knob gets the whole value, so 16500
        // puts the point at 64 and the knob at 16500.
        highPassGraph.setPointPosition(0u, v >> 8);
        showOnHighResKnob(highPassKnob, v);
    }
    else if (id == getId(lowPass))
    {
        lowPassGraph.setPointPosition(0u, v >> 8);
        showOnHighResKnob(lowPassKnob, v);
    }
    else if (id == getId(width))
    {
        delayGraph.setWidth((v >> 8) - 64);
        showOnHighResKnob(widthKnob, v - 16384);
    }
    else if (id == getId(pingPong))
    {
        // 255 is still off and 256 is on, which is the value buttonClicked writes for a pressed
        // button.
        const bool on = static_cast<unsigned>(v) > 255u;
        delayGraph.pingPong = on;
        pingPongButton.setToggleState(on, juce::dontSendNotification);
        // pingPong is assigned directly as a field, so the redraw has to be asked for here and in
        // buttonClicked.
        delayGraph.repaint();
    }
    else if (id == getId(reverbSend))
    {
        reverbSlider.setValueFromModel(v);
    }
    else if (id == getId(volume))
    {
        showOnHighResKnob(volumeKnob, v);
    }
}

void DelayPanel::settingsValueChanged(const juce::Identifier& id, int value)
{
    if (id != maskId)
        return;
    // Tests a single bit of the mask: bit 6 is worth 64, so 80 (64 + 16) turns the mode on and 63
    // leaves it off.
    globalMode = (value & (1 << kGlobalModeBit)) != 0;
    setColourScheme(globalMode, captions());
}

// Handles a knob turned by the user, with the inverse of the conversions in valueChanged. The
// graph is updated directly from the knob's value, and then the stored value is written.
void DelayPanel::knobValueChanged(widgets::BaseKnob& knob, double x)
{
    knob.updateChangeHighlight(-1.0f);
    if (&knob == &timeKnob)
    {
        delayGraph.setDelayTime(static_cast<float>(x / 256.0));
        // The fraction is cut off before the offset is removed, so 8192.75 is stored as 7936.
        write(time, static_cast<int>(x) - 256);
    }
    else if (&knob == &feedbackKnob)
    {
        delayGraph.setFeedback(feedbackText(x).getIntValue());
        write(feedback, static_cast<int>(x) << 8);
    }
    else if (&knob == &highPassKnob)
    {
        highPassGraph.setPointPosition(0u, static_cast<int>(x / 256.0));
        write(highPass, static_cast<int>(x));
    }
    else if (&knob == &lowPassKnob)
    {
        lowPassGraph.setPointPosition(0u, static_cast<int>(x / 256.0));
        write(lowPass, static_cast<int>(x));
    }
    else if (&knob == &widthKnob)
    {
        delayGraph.setWidth(widthKnob.getValue() / 256.0);
        // The offset is added before the cast, so the number being cut is not negative and
        // fractions go down on both sides of the centre: -0.5 is stored as 16383. Casting first
        // would turn it into 16384.
        write(width, static_cast<int>(x + 16384.0));
    }
    else if (&knob == &volumeKnob)
    {
        write(volume, static_cast<int>(x));
    }
}

void DelayPanel::sliderValueChanged(juce::Slider* slider)
{
    if (slider != &reverbSlider)
        return;
    reverbSlider.updateChangeHighlight(-1.0f);
    write(reverbSend, static_cast<int>(reverbSlider.getValue()));
}

void DelayPanel::buttonClicked(juce::Button* button)
{
    if (button != &pingPongButton)
        return;
    const bool on = pingPongButton.getToggleState();
    // 256 puts a 1 in the high byte, the smallest value that valueChanged reads as on.
    write(pingPong, on ? 256 : 0);
    delayGraph.pingPong = on;
    delayGraph.repaint();
}

void DelayPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    // Brings a dragged filter point to the knob and the model. A point at 64 becomes 16384, so
    // dragging works in steps of 256, while turning the knob can reach the values in between.
    const auto follow = [this](widgets::FilterGraph& graph, widgets::UniHighResKnob& knob, Slot slot) {
        const int position = graph.points[0].position;
        // Shown by the same helper that valueChanged uses for model values, before the new cutoff
        // is written.
        showOnHighResKnob(knob, position * 256);
        write(slot, position * 256);
    };
    if (source == &lowPassGraph)
        follow(lowPassGraph, lowPassKnob, lowPass);
    else if (source == &highPassGraph)
        follow(highPassGraph, highPassKnob, highPass);
}

void DelayPanel::timerCallback()
{
    showLiveModulation(processor, fx, getId(time), timeKnob);
    showLiveModulation(processor, fx, getId(highPass), highPassKnob);
    showLiveModulation(processor, fx, getId(lowPass), lowPassKnob);
    showLiveModulation(processor, fx, getId(feedback), feedbackKnob);
    showLiveModulation(processor, fx, getId(width), widthKnob);
    showLiveModulation(processor, fx, getId(volume), volumeKnob);
    showLiveModulation(processor, fx, getId(reverbSend), reverbSlider);
    // An edit calls updateChangeHighlight with -1; after that each tick passes kHighlightStep to
    // the same highlights, about 30 times a second.
    for (auto* knob : std::initializer_list<widgets::BaseKnob*>{&timeKnob, &highPassKnob, &lowPassKnob,
                                                                &feedbackKnob, &widthKnob, &volumeKnob})
        knob->updateChangeHighlight(kHighlightStep);
    reverbSlider.updateChangeHighlight(kHighlightStep);
}

void DelayPanel::mouseDown(const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;
    // Pairs each control with the parameter its menu is for. The result is invalid when no listed
    // control is under the mouse or its slot has no id, and then no menu opens.
    const auto id = editor_components::findControlUnder(e, {{&timeKnob, getId(time)},
                                         {&feedbackKnob, getId(feedback)},
                                         {&highPassKnob, getId(highPass)},
                                         {&lowPassKnob, getId(lowPass)},
                                         {&widthKnob, getId(width)},
                                         {&reverbSlider, getId(reverbSend)},
                                         {&volumeKnob, getId(volume)},
                                         {&pingPongButton, getId(pingPong)}});
    if (! id.isValid())
        return;
    modulationMenu.setParameterName(id.toString());
    editor_components::showParameterPopupMenu(fx, modulationMenu, *this);
}

void DelayPanel::paint(juce::Graphics& g)
{
    // A hue above 17 is drawn with the colours of 17.
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, 17)).dark);
    const auto b = delayGraph.getBounds();
    // Fills a border of 8 pixels around the ring graph, a square of 163 for the 147 that resized
    // gives it.
    g.fillRect(b.getX() - 8, b.getY() - 8, std::max(b.getWidth() + 16, 0), std::max(b.getHeight() + 16, 0));
}

void DelayPanel::resized()
{
    const int W = std::max(getWidth() - 16, 0);
    const int H = std::max(getHeight() - 24, 0);
    // The ring graph's area on the right takes its 150 pixels first and the knob columns share the
    // rest. At a width of 494, W is 478 and R is 328, exactly four columns of 82.
    const int g = std::min(W, 150);
    const int R = W - g;
    delayGraph.setBounds(R + (g - 147) / 2, (H - 147) / 2 + 12, 147, 147);

    // Columns are served from the left, so a narrow panel loses the right ones first: with R at
    // 150 they are 82, 68, 0 and 0 wide.
    const int c1 = std::min(R, 82), c2 = std::min(R - c1, 82), c3 = std::min(R - c1 - c2, 82),
              c4 = std::min(R - c1 - c2 - c3, 82);
    const int x1 = 8, x2 = x1 + c1, x3 = x2 + c2, x4 = x3 + c3;
    const auto centred = [](int x, int c) { return x + (c - 60) / 2; };

    // A row is up to 100 high, with 20 for the caption. At full height the first captions start at
    // 12 and the knobs at 32, 57 high.
    const int r1 = std::min(H, 100), b1 = std::min(r1, 20);
    const int captionY1 = (std::max(b1 - 6, 0) - 14) / 2 + 12;
    timeLabel.setBounds(centred(x1, c1), captionY1, 60, 14);
    pingPongLabel.setBounds(centred(x2, c2), captionY1, 60, 14);
    // This caption is 64 wide instead of 60. In a full column the offset is (82 + 8 - 64) / 2 - 4
    // = 9, which centres it.
    widthLabel.setBounds(x3 + (c3 + 8 - 64) / 2 - 4, captionY1, 64, 14);
    feedbackLabel.setBounds(centred(x4, c4), captionY1, 60, 14);
    const int y1 = b1 + 12;
    timeKnob.setBounds(x1, y1, c1, std::min(r1 - b1, 57));
    pingPongButton.setBounds(x2, y1, c2, std::min(r1 - b1, 32));
    widthKnob.setBounds(x3, y1, c3, std::min(r1 - b1, 57));
    feedbackKnob.setBounds(x4, y1, c4, std::min(r1 - b1, 57));

    // The second row gets what the first leaves, so it is the one that shrinks when H falls below
    // 200. At full height its captions start at 117 and its knobs at 137.
    const int r2 = std::min(H - r1, 100), b2 = std::min(r2, 20);
    const int captionY2 = r1 + 17 + (std::max(b2 - 6, 0) - 14) / 2;
    highPassLabel.setBounds(centred(x1, c1), captionY2, 60, 14);
    lowPassLabel.setBounds(centred(x2, c2), captionY2, 60, 14);
    reverbLabel.setBounds(centred(x3, c3), captionY2, 60, 14);
    volumeLabel.setBounds(centred(x4, c4), captionY2, 60, 14);
    const int y2 = r1 + b2 + 17, h2 = std::min(r2 - b2, 57);
    highPassKnob.setBounds(x1, y2, c1, h2);
    lowPassKnob.setBounds(x2, y2, c2, h2);
    volumeKnob.setBounds(x4, y2, c4, h2);
    // The slider keeps its size of 58 by 57 and is centred in the space, where the knobs shrink
    // with their column and row.
    reverbSlider.setBounds(x3 + (c3 - 58) / 2, r1 + b2 + 19 + (h2 - 57) / 2, 58, 57);
}
} // namespace linqora::pembrak
