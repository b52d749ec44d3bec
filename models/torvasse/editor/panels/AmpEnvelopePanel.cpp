/*
 * Edits the amp parameters of one track's sound and keeps several views of a value in step: an
 * envelope stage has a slider, a bar and a graph point, and hold and decay add a switch. A move by
 * the user goes out through stageChanged, a switch handler or a binding, shifted left by 8 bits. A
 * change in the data comes in through valueChanged, which shifts it back and sets the controls.
 * Both directions look parameters up in ids, which bindParameters has to fill first.
 */
#include "models/torvasse/editor/panels/AmpEnvelopePanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/components/panels/EnvelopeFills.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/editor/panels/ControlMenu.h"
#include "models/torvasse/editor/panels/PanelControls.h"
#include "models/torvasse/editor/panels/EnvelopeLayout.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace linqora::torvasse
{
namespace
{
// The shown number sits above the lowest 8 bits of a stored value, so 40 is stored as 40 * 256 =
// 10240.
constexpr int kShift = 8;
constexpr int kBipolarOffset = 64;
constexpr int kTitleHue = 13;
constexpr int kCaptionColourId = 0x200110E;
// One timer tick's step of the glow. 30 ticks at the constructor's 33 ms add up to 1.0 after about
// 990 ms, so the two numbers set the fade time together.
constexpr float kFadeStep = 1.0f / 30.0f;

// Fills the callback argument of a binding when no other view has to follow the control.
void nothing(double) {}
} // namespace

// Acts only when the state really changes, so a repeated on can't overwrite saved with the special
// value. With a hold of 40, on saves 40 and returns 0, and off returns 40 again. If the special
// value came from the data before any switching, off returns the initial saved value, 1 for hold
// and 126 for decay.
int AmpEnvelopePanel::SwitchableStage::switchTo(bool on)
{
    if ((current == special) != on)
    {
        if (on)
        {
            saved = current;
            current = special;
        }
        else
            current = saved;
    }
    return current;
}

AmpEnvelopePanel::AmpEnvelopePanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& sound,
                                   int track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &sound, {}),
      menu(processor.getKit(), track, true), data(sound)
{
    // Hold starts at 1 and decay ends at 126 because 0 and 127 are the special values that their
    // switches stand for.
    const std::tuple<juce::Slider*, double, double, const char*> stages[] = {
        {&attackSlider, 0.0, 127.0, "Sets the envelope attack time."},
        {&holdSlider, 1.0, 127.0, "Sets the hold time of the envelope."},
        {&decaySlider, 0.0, 126.0, "Sets the envelope decay time."}};
    for (const auto& [slider, low, high, tooltip] : stages)
    {
        addAndMakeVisible(slider);
        slider->setRange(low, high, 1.0);
        slider->setTooltip(tooltip);
    }
    attackSlider.onValueChange = [this] { stageChanged(attack, static_cast<int>(attackSlider.getValue()), false); };
    holdSlider.onValueChange = [this] { stageChanged(hold, static_cast<int>(holdSlider.getValue()), false); };
    decaySlider.onValueChange = [this] { stageChanged(decay, static_cast<int>(decaySlider.getValue()), false); };
    for (auto* bar : {&attackBar, &holdBar, &decayBar})
        addAndMakeVisible(bar);

    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    const std::pair<juce::Component*, const char*> tipped[] = {
        {&overdriveSlider,
         "Sets the Overdrive value. Non-zero values Introduce distortion into the signal path."},
        {&panKnob, "Positions the Sound in the stereo field."},
        {&accentKnob, "Accent impacts the volume and filter envelope behavior when a note is trigged."},
        {&levelKnob, "Sets the volume of the sound. This parameter is separate from the Track gain level."},
        {&delaySlider, "Sets the signal level that will be sent to the Delay effect."},
        {&reverbSlider, "Sets the signal level that will be sent to the Reverb effect."}};
    for (const auto& [control, tooltip] : tipped)
    {
        addAndMakeVisible(control);
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*>(control))
            client->setTooltip(tooltip);
    }
    overdriveSlider.referToValue(wheel);
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&panKnob),
                                    static_cast<widgets::BaseKnob*>(&accentKnob),
                                    static_cast<widgets::BaseKnob*>(&levelKnob)})
        knob->referToValue(wheel);
    panKnob.setRange(-kBipolarOffset, kBipolarOffset - 1, 1.0);
    accentKnob.setRange(0.0, 127.0, 1.0);
    levelKnob.setRange(0.0, 127.0, 1.0);

    // The identifiers are read when a control moves, so nothing is written
    // before bindParameters.
    editor_components::setOnValueChanged(overdriveSlider, this, ids[overdrive], nothing);
    editor_components::setOnValueChangedBipolar(panKnob, this, ids[pan], nothing);
    editor_components::setOnValueChanged(accentKnob, this, ids[accent], nothing);
    editor_components::setOnValueChanged(levelKnob, this, ids[volume], nothing);
    editor_components::setOnValueChanged(delaySlider, this, ids[delaySend], nothing);
    editor_components::setOnValueChanged(reverbSlider, this, ids[reverbSend], nothing);

    for (auto* caption : {&attackCaption, &holdCaption, &decayCaption, &overdriveCaption, &panCaption,
                          &accentCaption, &delayCaption, &reverbCaption, &levelCaption, &infiniteCaption,
                          &autoGateCaption})
    {
        addAndMakeVisible(caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }

    addAndMakeVisible(graph);
    graph.setTooltip("Click and drag the points to change the envelope settings.");
    graph.onAttackChanged = [this] { stageChanged(attack, static_cast<int>(graph.attack), true); };
    graph.onHoldChanged = [this] { stageChanged(hold, static_cast<int>(graph.hold), true); };
    graph.onDecayChanged = [this] { stageChanged(decay, static_cast<int>(graph.decay), true); };

    addAndMakeVisible(autoGateButton);
    autoGateButton.setTooltip("Auto setting means the hold phase lasts as long as the note on event lasts.");
    autoGateButton.onClick = [this] {
        write(hold, holdState.switchTo(autoGateButton.getToggleState()) << kShift);
    };
    addAndMakeVisible(infiniteButton);
    infiniteButton.setTooltip("Infinite setting means there is no decay.");
    infiniteButton.onClick = [this] {
        write(decay, decayState.switchTo(infiniteButton.getToggleState()) << kShift);
    };

    addAndMakeVisible(title);
    title.setJustificationType(juce::Justification::centredBottom);
    title.setColour(kCaptionColourId, widgets::hueColoursOf(*this, kTitleHue).bright);

    // The true asks for the events of nested children as well. Without it a click on a knob or
    // slider would not reach mouseDown, and no control could open its menu.
    addMouseListener(this, true);
    startTimer(33);
}

AmpEnvelopePanel::~AmpEnvelopePanel()
{
    // Members are destroyed before the Timer base class, so the timer stops here, while the
    // controls that timerCallback touches still exist.
    stopTimer();
    removeMouseListener(this);
}

void AmpEnvelopePanel::write(Parameter parameter, int value) { setValueFromGui(ids[parameter], value); }

// The parameter must be attack, hold or decay, whose enum values 0 to 2 index the three arrays; a
// larger one would read past their ends. The side that moved is the source, and only the other one
// is set.
void AmpEnvelopePanel::stageChanged(Parameter parameter, int value, bool fromGraph)
{
    const std::array<juce::Slider*, 3> sliders{&attackSlider, &holdSlider, &decaySlider};
    const std::array<widgets::ModulationSlider*, 3> bars{&attackBar, &holdBar, &decayBar};
    const std::array<float*, 3> points{&graph.attack, &graph.hold, &graph.decay};
    // Without a notification the slider's own handler stays silent; otherwise it would call back
    // into this method and write the value a second time.
    if (fromGraph)
        sliders[parameter]->setValue(value, juce::dontSendNotification);
    else
        *points[parameter] = static_cast<float>(value);
    // The state has to follow a drag, because switchTo saves current when the switch is next
    // turned on.
    if (parameter == hold)
        holdState.current = value;
    else if (parameter == decay)
        decayState.current = value;
    bars[parameter]->setValue(sliders[parameter]->getValue());
    graph.repaint();
    write(parameter, value << kShift);
}

std::array<std::pair<juce::Slider*, AmpEnvelopePanel::Parameter>, AmpEnvelopePanel::parameterCount>
AmpEnvelopePanel::controls()
{
    return {{{&attackSlider, attack},
             {&holdSlider, hold},
             {&decaySlider, decay},
             {&overdriveSlider, overdrive},
             {&panKnob, pan},
             {&accentKnob, accent},
             {&levelKnob, volume},
             {&delaySlider, delaySend},
             {&reverbSlider, reverbSend}}};
}

void AmpEnvelopePanel::bindParameters()
{
    // The order must be that of Parameter, which indexes ids. The array is filled first because
    // the defaults and the registration below take their identifiers from it.
    ids = {Sound_AmpAttack, Sound_AmpHold,   Sound_AmpDecay,     Sound_AmpOverdrive, Sound_AmpPan,
           Sound_AccentLevel, Sound_AmpVolume, Sound_AmpDelaySend, Sound_AmpReverbSend};
    // The lambda brings a stored default to the control's scale: 16384 gives 64 for a level, but
    // 64 - 64 = 0, the centre, for pan. It copies parameter because C++17 can't capture a
    // structured binding directly.
    for (const auto& [control, parameter] : controls())
        setDoubleClickDefault(data, *control, ids[parameter], [parameter = parameter](int stored) {
            return (stored >> kShift) - (parameter == pan ? kBipolarOffset : 0);
        });
    addParameterIds({ids.begin(), ids.end()});
}

void AmpEnvelopePanel::showStage(SwitchableStage& stage, int value, juce::Slider& slider,
                                 widgets::ModulationSlider& bar, juce::Button& button, float& point)
{
    // The special value shows in the switch; the control, disabled, keeps
    // its range's nearest value.
    const bool special = value == stage.special;
    // Here current takes the special value too, but saved is left alone, so switching off later
    // returns to what switchTo last saved.
    stage.current = value;
    // The slider limits the value to its range: a hold of 0 shows as 1, a decay of 127 as 126.
    slider.setValue(value, juce::dontSendNotification);
    slider.setEnabled(! special);
    bar.setValue(slider.getValue());
    button.setToggleState(special, juce::dontSendNotification);
    // The point gets the value before that limit, so auto gate puts it at 0 and infinite at 127.
    point = static_cast<float>(value);
    graph.repaint();
}

void AmpEnvelopePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Until bindParameters has run, the entries of ids are null too, and a null id would compare
    // equal to ids[attack] and move the attack.
    if (id.isNull())
        return;
    // The lowest 8 bits are dropped: 10367 gives 40, the same as 10240.
    const int c = value >> kShift;
    if (id == ids[attack])
    {
        attackSlider.setValue(c, juce::dontSendNotification);
        attackBar.setValue(attackSlider.getValue());
        graph.attack = static_cast<float>(c);
        graph.repaint();
    }
    else if (id == ids[hold])
        showStage(holdState, c, holdSlider, holdBar, autoGateButton, graph.hold);
    else if (id == ids[decay])
        showStage(decayState, c, decaySlider, decayBar, infiniteButton, graph.decay);
    else if (id == ids[overdrive])
        overdriveSlider.setValueFromModel(c);
    else if (id == ids[delaySend])
        delaySlider.setValueFromModel(c);
    else if (id == ids[reverbSend])
        reverbSlider.setValueFromModel(c);
    else if (id == ids[pan])
        panKnob.setValueFromModel(c - kBipolarOffset, juce::dontSendNotification);
    else if (id == ids[accent])
        accentKnob.setValueFromModel(c, juce::dontSendNotification);
    else if (id == ids[volume])
        levelKnob.setValueFromModel(c, juce::dontSendNotification);
}

void AmpEnvelopePanel::timerCallback()
{
    for (widgets::DrawnSlider* slider : {static_cast<widgets::DrawnSlider*>(&overdriveSlider),
                                         static_cast<widgets::DrawnSlider*>(&delaySlider),
                                         static_cast<widgets::DrawnSlider*>(&reverbSlider)})
        slider->updateChangeHighlight(kFadeStep);
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&panKnob),
                                    static_cast<widgets::BaseKnob*>(&accentKnob),
                                    static_cast<widgets::BaseKnob*>(&levelKnob)})
        knob->updateChangeHighlight(kFadeStep);
}

void AmpEnvelopePanel::mouseDown(const juce::MouseEvent& event)
{
    showMenuOfControlAt(event, *this, controls(), ids, menu, data);
}

void AmpEnvelopePanel::paint(juce::Graphics& g)
{
    editor_components::paintEnvelopeFills(g, *this, hue, editor_components::EnvelopeHalves::upperOnly);
}

void AmpEnvelopePanel::resized()
{
    using namespace envelope_layout;
    const auto halves = halvesOf(getWidth(), getHeight());
    const int w = halves.width;
    const int h = halves.height;

    // Upper half: the title and the graph above the envelope row.
    const auto row = valueRowAtBottom(8, h);
    // Whole pixels only: a width of 303 gives five columns of 60, and the 3 pixels left over stay
    // empty at the right.
    const int column = w / 5;
    row.placeControl(8, column, attackCaption, attackSlider, attackBar);
    row.placeControl(8 + column, column, holdCaption, holdSlider, holdBar);
    row.placeSwitch(8 + 2 * column, column, autoGateCaption, autoGateButton, 6);
    row.placeControl(8 + 3 * column, column, decayCaption, decaySlider, decayBar);
    row.placeSwitch(8 + 4 * column, column, infiniteCaption, infiniteButton, 8);
    placeTitleAndGraph(halves, row, title, graph, 20);

    // Lower half: two rows of three columns under an empty band of 30.
    const int band = std::min(h, 30);
    const int top = halves.lowerTop + band;
    // What is left of the lower half's height. Rows and gaps take at most this much, so a low
    // panel shrinks them to zero instead of giving negative heights. For h = 170 it runs 140, 60
    // after the first row and 56 after the gap, which leaves the second row 56 high.
    int left = h - band;
    const int third = w / 3;

    const int firstRow = std::min(left, 80);
    left -= firstRow;
    const int firstLabel = std::min(firstRow, 20);
    const int knob = std::min(firstRow - firstLabel, 54);
    const std::pair<juce::Component*, juce::Component*> knobs[] = {
        {&panCaption, &panKnob}, {&accentCaption, &accentKnob}, {&levelCaption, &levelKnob}};
    int x = 8;
    for (const auto& [label, component] : knobs)
    {
        label->setBounds(x, top, third, firstLabel);
        component->setBounds(x, top + firstLabel, third, knob);
        x += third;
    }

    const int gap = std::min(left, 4);
    left -= gap;
    const int secondTop = top + firstRow + gap;
    const int secondRow = std::min(left, 80);
    const int secondLabel = std::min(secondRow, 20);
    // The second row's captions begin one pixel up, inside the gap of 4.
    const int labelTop = secondTop - 1;
    const int labelBottom = labelTop + secondLabel;
    const int rest = secondRow - secondLabel;
    overdriveCaption.setBounds(8, labelTop, third, secondLabel);
    overdriveSlider.setBounds(8, labelBottom, third, std::min(rest + 2, 56));
    // The sends start 2 pixels above the caption's lower edge and are 2 shorter than the rest,
    // which would fall below zero when no height remains.
    const int sendHeight = std::max(rest - 2, 0);
    delayCaption.setBounds(8 + third, labelTop, third, secondLabel);
    delaySlider.setBounds(8 + third + 4, labelBottom - 2, std::max(third - 8, 0), sendHeight);
    reverbCaption.setBounds(8 + 2 * third, labelTop, third, secondLabel);
    // The reverb control is inset by 12 on the left and 10 on the right: with third = 100 it
    // starts at 220 and is 78 wide, in a column from 208 to 308.
    reverbSlider.setBounds(8 + 2 * third + 12, labelBottom - 2, std::max(third - 22, 0), sendHeight);
}
} // namespace linqora::torvasse
