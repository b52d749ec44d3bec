/*
 * Keeps the envelope follower's controls, its filter graph and the sound's parameters in step. A
 * user's move runs a widget callback, which refreshes the companion views and writes the parameter
 * through setValueFromGui; a change in the sound arrives in valueChanged, which sets the sliders
 * with notification off so that it is not written back. Mode and gain are kept as members because
 * they share one parameter, and either control rewrites the pair. The identifiers are empty after
 * construction, so bindParameters has to run before the callbacks can reach a parameter. A timer
 * drives the lamp, the modulation ranges and the fading highlights.
 */
#include "models/solvenar/editor/panels/EnvelopeFollowerPanel.h"

#include "models/solvenar/editor/panels/SolvenarPresetModel.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

#include "editor/components/ComponentClock.h"

#include <algorithm>
#include <array>

namespace linqora::solvenar
{
namespace
{
constexpr int kHeadingHue = 12;
constexpr int kRightColumn = 72;
constexpr int kLedSize = 16;
constexpr int kLedInset = 19;
constexpr int kLedAbove = 11;
constexpr int kFilterSection = 220;
constexpr int kFilterIndent = 24;
// Room below the graph for the caption, box and strip rows: 12 + 20 + 8 = 40, which leaves 4
// spare.
constexpr int kValuesHeight = 44;
constexpr int kTitleHeight = 20;
constexpr int kGraphTop = 36;
constexpr int kGraphIndent = 32;
constexpr int kCaptionHeight = 12;
constexpr int kBoxHeight = 20;
constexpr int kStripWidth = 24;
constexpr int kStripHeight = 8;
constexpr int kLeftPart = 360;
constexpr int kDestinationPart = 288;
constexpr int kUpperCap = 70;
constexpr int kLabel = 16;
constexpr int kRowIndent = 28;
constexpr int kRowTop = 20;
// Counts the indent as well: a 288 wide part gives a row of 250, from x = 28 to 278.
constexpr int kRowTrim = 38;
constexpr int kDepthTop = 24;
constexpr int kDepthTrim = 14;
constexpr int kKnobColumn = 72;
constexpr int kKnob = 54;
constexpr int kGainKnob = 57;
constexpr int kModeGap = 4;
constexpr int kModeExtra = 40;
constexpr int kModeBox = 24;
constexpr int kModeLift = 12;
// The plate around the filter section, from the graph's edges.
constexpr int kPlateSide = 8;
constexpr int kPlateAbove = 28;
constexpr int kPlateBelow = 52;
// Table indices of the follower's parameters whose modulation is drawn.
constexpr int kThresholdEntry = 25;
// The gain parameter counts whole steps, and only the knob's text is multiplied: step 3 reads
// "4.5".
constexpr double kGainDisplayStep = 1.5;
} // namespace

// The listener base starts with an empty list of identifiers; bindParameters supplies them later.
// The callbacks set here capture only the panel and look their identifier up when they run, so
// they can be installed before binding.
EnvelopeFollowerPanel::EnvelopeFollowerPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& sound)
    : editor_core::MachineDataObject::Listener<int>(owner, &sound, {}), processor(owner), data(sound),
      gainKnob("Gain", FollowerMode::kLargestGain,
               [](double value) { return juce::String(static_cast<int>(value) * kGainDisplayStep, 1); }),
      destinationRow(owner, "Destination", sound, SolvenarPresetModel::instance(), SolvenarPresetModel::kEnvelopeSource,
                     {}, false, 0.25f),
      popupMenu(sound, SolvenarPresetModel::instance())
{
    // Being a size change, this already runs resized() with no width. The inner width is clamped
    // at zero there, so the margins do not turn it negative.
    setBounds(getX(), getY(), 0, 600);
    filterTitle.setJustificationType(juce::Justification::centredBottom);
    filterTitle.setColour(juce::Label::textColourId, widgets::hueColourOf(*this, kHeadingHue, 0));
    addAndMakeVisible(filterTitle);
    addAndMakeVisible(filterGraph);
    filterGraph.addChangeListener(this);

    baseSlider.setTooltip("Sets the filter base frequency.");
    widthSlider.setTooltip("Sets the filter width.");
    attackKnob.setTooltip("Sets the envelope attack time.");
    releaseKnob.setTooltip("Sets the envelope release time.");
    gainKnob.setTooltip("Sets the envelope follower gain.");
    gainKnob.setRange(0.0, FollowerMode::kLargestGain, 1.0);
    triggerLevel.slider->setTooltip("Sets the trigger level.");
    depthKnob.setTooltip("Sets the envelope follower modulation depth.");
    destinationRow.setTooltip("Selects the assignable destination for the envelope follower.");
    destinationRow.showHighResKnob();
    modeBox.setTooltip("Select a sample playback mode.");
    // Item ids are the mode plus one, because a JUCE combo box reserves id 0 for "nothing
    // selected". showMode() relies on the same offset, so a new mode has to continue the sequence.
    modeBox.addItem("Attack/Release", 1);
    modeBox.addItem("Attack/Decay", 2);
    modeBox.addItem("Follow", 3);
    modeBox.addListener(this);
    triggerLed.state = 0;

    // The controls refer to one shared preference value instead of taking a copy, so a later
    // change of the wheel setting reaches them without the panel's help.
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    for (widgets::BaseKnob* knob : std::array<widgets::BaseKnob*, 4>{&attackKnob, &releaseKnob, &gainKnob, &depthKnob})
    {
        knob->setCompact(true);
        knob->referToValue(wheel);
    }
    triggerLevel.referToValue(wheel);

    // Later children lie in front of earlier ones. The lamp has to come after the trigger level,
    // whose lower right corner it overlaps.
    for (juce::Component* child : std::initializer_list<juce::Component*>{
             &baseSlider, &baseStrip, &widthSlider, &widthStrip, &attackKnob, &releaseKnob, &gainKnob, &triggerLevel,
             &triggerLed, &depthKnob, &destinationRow, &modeBox})
        addAndMakeVisible(child);
    for (auto* label : {&baseLabel, &widthLabel, &attackLabel, &releaseLabel, &gainLabel, &depthLabel,
                        &destinationLabel, &modeLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }

    attackKnob.onValueChange = [this] { writeKnob(attackKnob, attackId); };
    releaseKnob.onValueChange = [this] { writeKnob(releaseKnob, releaseId); };
    depthKnob.onValueChange = [this] { writeKnob(depthKnob, depthId); };
    // The graph point takes the whole part of the value, while the strip and the parameter get the
    // slider's value as it is. The graph is moved here because valueChanged only covers changes
    // that come from the sound.
    baseSlider.onValueChange = [this] {
        filterGraph.setPointPosition(0u, static_cast<int>(baseSlider.getValue()));
        baseStrip.setValue(baseSlider.getValue());
        setValueFromGui(baseId, data.scaleDoubleValue(baseId, baseSlider.getValue()));
    };
    widthSlider.onValueChange = [this] {
        // The band width is a plain field, so setting it moves nothing by itself.
        // updateUpperPoint() has to follow the assignment, or the graph would keep its old upper
        // edge.
        filterGraph.bandWidth = static_cast<int>(widthSlider.getValue());
        filterGraph.updateUpperPoint();
        widthStrip.setValue(widthSlider.getValue());
        setValueFromGui(widthId, data.scaleDoubleValue(widthId, widthSlider.getValue()));
    };
    triggerLevel.slider->onValueChange = [this] {
        // The trigger level is written without scaling, and valueChanged hands its raw value back
        // to the slider. Both directions have to stay unscaled together.
        setValueFromGui(thresholdId, static_cast<int>(triggerLevel.slider->getValue()));
    };
    // Gain has no parameter of its own, so the new step is stored first and then written together
    // with the current mode.
    gainKnob.onValueChange = [this] {
        gainKnob.updateChangeHighlight(kHighlightRestart);
        gain = static_cast<int>(gainKnob.getValue());
        writeMode();
    };

    // The publisher holds both weakly: the subscriptions end with the panel.
    auto& publisher = processor.getSamplePublisher();
    publisher.addListener(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus, kTriggerTrace,
                          lamp.getSharedSubscriber());
    publisher.addListener(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus, kFollowerTrace,
                          triggerLevel.getMeter().lock());

    // Listening to nested children as well brings presses on the knobs and boxes to mouseDown(),
    // which needs them to open a control's menu.
    addMouseListener(this, true);
    startTimer(kPanelTimerMs);
}

// The timer and both listener registrations end while the widgets still exist. Members are
// destroyed before the base classes, so leaving the timer to its own base would stop it only after
// the widgets it updates are gone.
EnvelopeFollowerPanel::~EnvelopeFollowerPanel()
{
    stopTimer();
    filterGraph.removeChangeListener(this);
    modeBox.removeListener(this);
}

// The identifiers come first because the range calls and the registration read them. Registration
// comes last, so that reported values meet controls whose ranges are already set. Mode is
// registered without a range call: its box has fixed items, and the gain knob got its range in the
// constructor.
void EnvelopeFollowerPanel::bindParameters()
{
    // The destination row and the depth knob are bound to the same depth parameter, so a change of
    // either concerns both.
    destinationRow.setDestination(Preset_EnvDepth1, Preset_EnvDest1);
    baseId = Preset_EnvBase;
    widthId = Preset_EnvWidth;
    attackId = Preset_EnvAttack;
    releaseId = Preset_EnvRelease;
    thresholdId = Preset_EnvThreshold;
    modeId = Preset_EnvMode;
    depthId = Preset_EnvDepth1;
    applyParameterRangeToKnob(attackKnob, data, attackId);
    applyParameterRangeToKnob(releaseKnob, data, releaseId);
    applyParameterRangeToKnob(depthKnob, data, depthId);
    applyParameterRangeToSlider(*triggerLevel.slider, data, thresholdId);
    applyParameterRangeToSlider(baseSlider, data, baseId);
    applyParameterRangeToSlider(widthSlider, data, widthId);
    addParameterIds({baseId, widthId, attackId, releaseId, thresholdId, modeId, depthId});
}

void EnvelopeFollowerPanel::writeKnob(widgets::BaseKnob& knob, const juce::Identifier& id)
{
    knob.updateChangeHighlight(kHighlightRestart);
    setValueFromGui(id, data.scaleDoubleValue(id, knob.getValue()));
}

// Packs both members into the shared parameter. With the layout of mode x 42 + gain, mode 2 and
// gain 10 give 2 x 42 + 10 = 94. The members must be current before the call, since the controls
// are not read here.
void EnvelopeFollowerPanel::writeMode()
{
    setValueFromGui(modeId, data.scaleValue(modeId, FollowerMode{mode, gain}.toValue()));
    showMode();
}

void EnvelopeFollowerPanel::showMode()
{
    // Mode 2 selects item 3, "Follow". Without dontSendNotification the box would report the
    // selection as a user's choice and write the parameter again.
    modeBox.setSelectedId(mode + 1, juce::dontSendNotification);
    gainKnob.setValueFromModel(gain, juce::dontSendNotification);
}

// The choice is written only when takeChoice accepts it; the stored gain goes along unchanged.
void EnvelopeFollowerPanel::comboBoxChanged(juce::ComboBox* box)
{
    if (FollowerMode::takeChoice(box, modeBox, mode))
        writeMode();
}

void EnvelopeFollowerPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &filterGraph)
        return;
    // The band is taken from the graph once, so the boxes, the strips and the two parameters all
    // get the same base and width from one drag.
    const auto band = DraggedBand::of(filterGraph);
    band.show(baseSlider, widthSlider, baseStrip, widthStrip, juce::sendNotificationAsync);
    setValueFromGui(baseId, data.scaleValue(baseId, band.base));
    setValueFromGui(widthId, data.scaleValue(widthId, band.width));
}

void EnvelopeFollowerPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    // The unscaled value serves each branch except the trigger level, which takes the raw one to
    // match how its slider writes.
    const int u = data.unscaleValue(id, raw);
    if (id == baseId)
    {
        filterGraph.setPointPosition(0u, u);
        baseSlider.setValue(u, juce::dontSendNotification);
        baseStrip.setValue(u);
    }
    else if (id == widthId)
    {
        filterGraph.bandWidth = u;
        filterGraph.updateUpperPoint();
        widthSlider.setValue(u, juce::dontSendNotification);
        widthStrip.setValue(u);
    }
    else if (id == attackId)
        attackKnob.setValueFromModel(u, juce::dontSendNotification);
    else if (id == releaseId)
        releaseKnob.setValueFromModel(u, juce::dontSendNotification);
    else if (id == thresholdId)
        triggerLevel.slider->setValueFromModel(raw, juce::dontSendNotification);
    else if (id == modeId)
    {
        // One value restores both halves: 94 comes apart into mode 2 and gain 10. Both members are
        // set before showMode(), and a later turn of the gain knob then keeps the mode that the
        // sound reported.
        const auto word = FollowerMode::fromValue(u);
        mode = word.mode;
        gain = word.gain;
        showMode();
    }
    else if (id == depthId)
        depthKnob.setHighResValue(u);
}

// Runs on the message thread like the widget callbacks, so it can touch the controls directly. It
// reads modulation ranges and moves highlights on, but writes no parameter.
void EnvelopeFollowerPanel::timerCallback()
{
    lamp.update(triggerLed, editor_components::steadyClockMs());

    const auto range = [this](const juce::Identifier& id) { return modulationRangeOf(processor, data, id); };
    const auto [baseLow, baseHigh] = range(baseId);
    baseStrip.setModulationValues(baseLow, baseHigh);
    const auto [widthLow, widthHigh] = range(widthId);
    widthStrip.setModulationValues(widthLow, widthHigh);
    showModulation(attackKnob, processor, data, attackId);
    showModulation(releaseKnob, processor, data, releaseId);
    showModulation(destinationRow.getActiveKnob(), processor, data, depthId);
    // The trigger level's range is fetched by table index, not by identifier as for the other
    // controls, and goes to the meter of the slider.
    const auto [thresholdLow, thresholdHigh] = processor.getModulationRange(kThresholdEntry);
    triggerLevel.setMeterRange(thresholdLow, thresholdHigh);

    // Carries on the highlights that the write callbacks restart. The depth and gain knobs are in
    // this list although no modulation range is drawn on them above.
    for (widgets::BaseKnob* knob : std::array<widgets::BaseKnob*, 5>{&attackKnob, &releaseKnob,
                                                                      &destinationRow.getActiveKnob(), &depthKnob,
                                                                      &gainKnob})
        knob->updateChangeHighlight(kHighlightFadeStep);
}

// The mode box and the gain knob both lead to the mode parameter, because that is where the gain
// is stored.
void EnvelopeFollowerPanel::mouseDown(const juce::MouseEvent& e)
{
    openMenuForPress(e, popupMenu,
                     {{&modeBox, modeId},
                      {&gainKnob, modeId},
                      {&baseSlider, baseId},
                      {&widthSlider, widthId},
                      {&attackKnob, attackId},
                      {&releaseKnob, releaseId},
                      {&triggerLevel, thresholdId}});
}

void EnvelopeFollowerPanel::paint(juce::Graphics& g)
{
    paintPlate(g, *this, filterGraph.getBounds(), kPlateSide, kPlateAbove, kPlateBelow);
}

// Columns are cut from the right: 72 for the trigger level, then up to 220 for the filter, and the
// left part gets the rest. An inner width of 700 leaves 700 - 72 - 220 = 408. A narrow panel
// therefore squeezes the left part first.
void EnvelopeFollowerPanel::resized()
{
    const int m = kPanelMargin;
    const int a = std::max(getHeight() - 2 * m, 0);
    int b = std::max(getWidth() - 2 * m, 0);

    const int c1 = std::min(b, kRightColumn);
    b -= c1;
    triggerLevel.setBounds(sized(m + b, m, c1, a));
    // Placed from the column's right edge and the inner height: it spans a - 11 to a + 5
    // vertically and ends 3 short of the edge.
    triggerLed.setBounds(m + b + c1 - kLedInset, a - kLedAbove, kLedSize, kLedSize);

    const int c2 = std::min(b, kFilterSection);
    b -= c2;
    const int w = c2 < 9 ? 0 : c2 - kFilterIndent;
    const int x = b + kFilterIndent;
    const int e = std::min(a, kValuesHeight);
    const int f = a - e;
    filterTitle.setBounds(sized(x, m, w, std::min(f, kTitleHeight)));
    filterGraph.setBounds(sized(b + kGraphIndent, kGraphTop, w - 2 * m, f - kGraphTop));
    // The second half takes w - half, so an odd width loses no pixel. At the full section w is 220
    // - 24 = 196, each half is 98, and a strip of 24 starts (98 - 24) / 2 = 37 into its half.
    const int half = w / 2;
    baseLabel.setBounds(sized(x, f + m, half, kCaptionHeight));
    widthLabel.setBounds(sized(x + half, f + m, w - half, kCaptionHeight));
    const int boxTop = f + m + kCaptionHeight;
    baseSlider.setBounds(sized(x, boxTop, half, kBoxHeight));
    widthSlider.setBounds(sized(x + half, boxTop, w - half, kBoxHeight));
    baseStrip.setBounds(x + (half - kStripWidth) / 2, boxTop + kBoxHeight, kStripWidth, kStripHeight);
    widthStrip.setBounds(x + half + (w - half - kStripWidth) / 2, boxTop + kBoxHeight, kStripWidth, kStripHeight);

    const int l = std::min(b, kLeftPart);
    // The destination is served before the depth knob, which gets what is left of the part: 360 -
    // 288 = 72 at full width, and nothing once the part is 288 or less.
    const int mm = std::min(l, kDestinationPart);
    const int o = a / 2;
    const int r = std::min(o, kUpperCap);
    destinationLabel.setBounds(sized(m + 1, m, mm, kLabel));
    destinationRow.setBounds(sized(kRowIndent, kRowTop, mm - kRowTrim, r - kRowTop));
    const int v = std::min(l - mm, kKnobColumn);
    depthLabel.setBounds(sized(mm - 1, m, v, kLabel));
    depthKnob.setBounds(sized(mm - 1, kDepthTop, v, r - kDepthTrim));

    const int y0 = o + m;
    const int h = std::min(a - o, kLabel);
    int rest = b;
    int cx = m;
    // Places one labelled control and moves the shared cursor on, so the order of the calls is the
    // order from left to right. When the width runs out, later columns get zero width instead of
    // overlapping.
    const auto column = [&](widgets::SmallLabel& label, juce::Component& control, int height) {
        const int cw = std::min(rest, kKnobColumn);
        label.setBounds(sized(cx, y0, cw, h));
        control.setBounds(sized(cx, y0 + h, cw, height));
        cx += cw;
        rest -= cw;
    };
    column(attackLabel, attackKnob, kKnob);
    column(releaseLabel, releaseKnob, kKnob);
    column(gainLabel, gainKnob, kGainKnob);
    // Starts from the width the three columns left. With 408 to share, 192 remain, so the box is
    // 72 + 40 = 112 wide; with nothing left it still gets 40.
    const int modeWidth = std::min(rest, kKnobColumn) + kModeExtra;
    modeLabel.setBounds(sized(cx + kModeGap, y0, modeWidth, h));
    // Centres the box in the space below its label, then lifts it by 12. For an inner height of
    // 200 the half is 100 and the label 16, so the box starts 16 - 12 + (100 - 16 - 24) / 2 = 34
    // below y0.
    modeBox.setBounds(sized(cx + kModeGap, y0 + h - kModeLift + (a - o - h - kModeBox) / 2, modeWidth, kModeBox));
}
} // namespace linqora::solvenar
