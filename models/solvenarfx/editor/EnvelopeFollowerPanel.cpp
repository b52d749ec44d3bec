/*
 * Ties the envelope follower's graph, boxes, knobs, fader and destination rows to the preset. The
 * constructor builds and styles the controls; setParameterIds then assigns the parameters and
 * binds them, and has to run before an edit can reach the right one. Edits are written through the
 * binding, either by its rows or by handlers here, and values from the data return through
 * showFromData. Mode and gain share one parameter word, so both are kept as members and written
 * together. One timer drives the lamp, the modulation ranges and the fading highlights.
 */
#include "models/solvenarfx/editor/EnvelopeFollowerPanel.h"

#include "models/solvenarfx/editor/ModulationPageParts.h"
#include "models/solvenarfx/editor/SolvenarFxPresetModel.h"

#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/editor/shared/SolvenarIndicators.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/ComponentClock.h"
#include "editor/widgets/LookAndFeelLookups.h"

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

constexpr const char* kDestinationTooltip = "Selects the assignable destination for the envelope follower.";
constexpr const char* kDepthTooltip = "Sets the envelope follower modulation depth.";
constexpr float kRowLabelProportion = 0.25f;
constexpr double kGainDisplayStep = 1.5;
constexpr int kFollowerLevelTrace = SolvenarAudioProcessor::kFollowerTrace;
constexpr int kTriggerTrace = SolvenarAudioProcessor::kTriggerTrace;
constexpr int kMeterRefreshRate = 30;
constexpr int kHeadingHue = 12;
constexpr int kBottomBand = 70;
constexpr int kBlockWidth = 520;
// The filter heading has the same left edge and width, and the graph lies inside them with 8
// pixels on either side, so a change here goes with one in resized.
const juce::Rectangle<int> kPlate{92, 7, 183, 172};
// The live modulation the timer shows: base, width, attack, release,
// trigger level, depth 1 and depth 2.
constexpr int kBaseEntry = 20;
constexpr int kWidthEntry = 21;
constexpr int kAttackEntry = 18;
constexpr int kReleaseEntry = 19;
constexpr int kThresholdEntry = 17;
constexpr std::array<int, EnvelopeFollowerPanel::kRows> kDepthEntries{24, 26};
constexpr std::array<const char*, 3> kModeItems{"Attack/Release", "Attack/Decay", "Follow"};

// The index is cut to a whole step before scaling: 3 reads "4.5".
juce::String gainText(double index) { return juce::String(static_cast<int>(index) * kGainDisplayStep, 1); }
} // namespace

// The binding is told not to run a timer of its own; timerCallback calls its showRings and
// fadeHighlights instead.
EnvelopeFollowerPanel::EnvelopeFollowerPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& sound)
    : processor(owner), preset(sound),
      gainKnob("Gain", FollowerMode::kLargestGain, gainText), binding(owner, *this, false)
{
    graph.addChangeListener(this);
    addAndMakeVisible(graph);

    for (auto& row : destinationRows)
    {
        row = std::make_unique<DestinationTrack>(processor, juce::translate("Destination"), preset,
                                                 SolvenarFxPresetModel::instance(),
                                                 SolvenarFxPresetModel::kEnvelopeSource, juce::String(), false,
                                                 kRowLabelProportion);
        row->setTooltip(juce::translate(kDestinationTooltip));
        row->showHighResKnob();
        addAndMakeVisible(*row);
    }

    styleLed(triggerLed);
    triggerLed.state = 0;
    addAndMakeVisible(triggerLed);
    auto& publisher = processor.getSamplePublisher();
    // The trigger trace goes to the lamp's subscriber; the LED itself changes only when the timer
    // calls lamp.update.
    publisher.addListener(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus, kTriggerTrace,
                          lamp.getSharedSubscriber());

    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&attackKnob), static_cast<widgets::BaseKnob*>(&releaseKnob),
                                    static_cast<widgets::BaseKnob*>(&gainKnob)})
        knob->setCompact(true);
    gainKnob.setTooltip(juce::translate("Sets the envelope follower gain."));
    // The gain has no parameter of its own, so it is no row of the binding. The wheel preference,
    // range, highlight and write that a row would bring are set up here by hand.
    gainKnob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    gainKnob.setRange(0.0, FollowerMode::kLargestGain, 1.0);
    gainKnob.onValueChange = [this] {
        // Restarts the highlight, which the timer then fades over thirty ticks, about one second.
        gainKnob.updateChangeHighlight(kHighlightRestart);
        gain = static_cast<int>(gainKnob.getValue());
        writeMode();
    };
    addAndMakeVisible(gainKnob);

    filterHeading.setJustificationType(juce::Justification::centredBottom);
    filterHeading.setColour(widgets::smallLabelTextColourId, widgets::hueColourOf(*this, kHeadingHue, 0));

    triggerLevel.slider->setTooltip(juce::translate("Sets the trigger level."));
    triggerLevel.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    // The fader works in the parameter's raw word, with no conversion; showFromData hands it the
    // raw value for the same reason. The id is read when the handler runs, so it may be assigned
    // after construction.
    triggerLevel.slider->onValueChange = [this] {
        binding.setValueFromGui(thresholdId, static_cast<int>(triggerLevel.slider->getValue()));
    };
    // The meter is held weakly, so it is subscribed to the level trace only if it still exists.
    if (const auto meter = triggerLevel.getMeter().lock())
    {
        meter->refreshRate = kMeterRefreshRate;
        meter->decibelScale = false;
        publisher.addListener(SolvenarAudioProcessor::kTraceGroup, SolvenarAudioProcessor::kTraceBus,
                              kFollowerLevelTrace, meter);
    }
    addAndMakeVisible(triggerLevel);
    // The lamp sits in the fader's corner, above it.
    triggerLed.toFront(false);

    modeBox.setTooltip(juce::translate("Select a sample playback mode."));
    modeBox.addListener(this);
    // Item ids are the mode plus 1, because a combo box reserves id 0 for no selection. The order
    // of the names is therefore the numbering of the modes.
    for (size_t k = 0; k < kModeItems.size(); ++k)
        modeBox.addItem(juce::translate(kModeItems[k]), static_cast<int>(k) + 1);
    addAndMakeVisible(modeBox);

    for (auto* caption : {&filterHeading, &baseCaption, &widthCaption, &attackCaption, &releaseCaption,
                          &gainCaption, &destination1Caption, &destination2Caption, &depth1Caption, &depth2Caption,
                          &modeCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        // The heading keeps the bottom justification it was given above.
        if (caption != &filterHeading)
            caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    // These three replace the justification the loop has just set, so they must follow it.
    for (auto* caption : {&destination1Caption, &destination2Caption, &modeCaption})
        caption->setJustificationType(juce::Justification::centredLeft);

    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    // Started last, when the controls that the callback touches are all set up.
    startTimer(kPanelTimerMs);
}

EnvelopeFollowerPanel::~EnvelopeFollowerPanel()
{
    // No tick may arrive while the controls are being torn down.
    stopTimer();
    modeBox.removeListener(this);
    graph.removeChangeListener(this);
}

void EnvelopeFollowerPanel::setParameterIds()
{
    baseId = Preset_EnvBase;
    widthId = Preset_EnvWidth;
    thresholdId = Preset_EnvThreshold;
    modeId = Preset_EnvMode;
    const std::array<juce::Identifier, kRows> depths{Preset_EnvDepth1, Preset_EnvDepth2};
    const std::array<juce::Identifier, kRows> destinations{Preset_EnvDest1, Preset_EnvDest2};
    for (size_t k = 0; k < destinationRows.size(); ++k)
        destinationRows[k]->setDestination(depths[k], destinations[k]);
    // A parameter whose scaling matches no known conversion is treated as coarse, 256 words a
    // step.
    const auto conversion = [this](const juce::Identifier& id) {
        return conversionOf(preset, id).value_or(Conversion::coarse);
    };

    // In the order a right press looks for its control.
    binding.addMenuTarget(modeBox, modeId);
    // The extra handler moves the graph's first point before the value is written, so that the
    // curve follows the box.
    binding.bindTextBox(baseSlider, &baseDisplay, baseId, conversion(baseId), "Sets the filter base frequency.",
                        kBaseEntry, [this](double value) { graph.setPointPosition(0u, static_cast<int>(value)); });
    binding.bindTextBox(widthSlider, &widthDisplay, widthId, conversion(widthId), "Sets the filter width.",
                        kWidthEntry, [this](double value) {
                            // The upper point is derived from the width, so the width is stored
                            // before the point is updated.
                            graph.bandWidth = static_cast<int>(value);
                            graph.updateUpperPoint();
                        });
    binding.bindKnob(attackKnob, Preset_EnvAttack, conversion(Preset_EnvAttack), "Sets the envelope attack time.",
                     kAttackEntry);
    binding.bindKnob(releaseKnob, Preset_EnvRelease, conversion(Preset_EnvRelease), "Sets the envelope release time.",
                     kReleaseEntry);
    binding.addMenuTarget(triggerLevel, thresholdId);
    // Mode box and gain knob open the same menu, since both edit the one mode parameter.
    binding.addMenuTarget(gainKnob, modeId);
    for (size_t k = 0; k < depths.size(); ++k)
    {
        binding.bindTextBox(depthSliders[k], &depthDisplays[k], depths[k], conversion(depths[k]), kDepthTooltip,
                            kDepthEntries[k]);
        // The bar copies the box's limits, which are the parameter's only after bindTextBox has
        // applied its range.
        depthDisplays[k].minimum = std::min(depthSliders[k].getMinimum(), depthSliders[k].getMaximum());
        depthDisplays[k].maximum = depthSliders[k].getMaximum();
    }
    applyParameterRangeToSlider(*triggerLevel.slider, preset, thresholdId);
    // Threshold and mode have no row, so they are followed explicitly; otherwise their changes
    // would not reach showFromData.
    binding.addParameterIds({thresholdId, modeId});
    // Keeps the current hue but runs the styling of the depth boxes.
    setHue(hue);
}

void EnvelopeFollowerPanel::writeMode()
{
    // Either control writes both halves, so mode and gain must be up to date before this is
    // called. The packed word is scaled to the preset's form first.
    binding.setValueFromGui(modeId, preset.scaleValue(modeId, FollowerMode{mode, gain}.toValue()));
    showMode();
}

void EnvelopeFollowerPanel::showMode()
{
    // Mode 1 selects item 2, "Attack/Decay". A mode outside the list clears the selection but
    // stays in the member, so a later gain change writes it back unchanged. Nothing here notifies,
    // so showing a value does not write it again.
    if (mode >= 0 && mode < static_cast<int>(kModeItems.size()))
        modeBox.setSelectedId(mode + 1, juce::dontSendNotification);
    else
        modeBox.setSelectedId(0, juce::dontSendNotification);
    gainKnob.setValueFromModel(gain, juce::dontSendNotification);
}

void EnvelopeFollowerPanel::comboBoxChanged(juce::ComboBox* box)
{
    // takeChoice works on the mode member directly; the word is written only when it reports true.
    if (FollowerMode::takeChoice(box, modeBox, mode))
        writeMode();
}

void EnvelopeFollowerPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* changed)
{
    if (changed != &graph)
        return;
    const auto band = solvenar::DraggedBand::of(graph);
    // The boxes are set silently, so their handlers do not write or move the graph in the middle
    // of a drag. The two writes below send the band's base and width instead.
    band.show(baseSlider, widthSlider, baseDisplay, widthDisplay, juce::dontSendNotification);
    binding.setValueFromGui(baseId, preset.scaleDoubleValue(baseId, band.base));
    binding.setValueFromGui(widthId, preset.scaleDoubleValue(widthId, band.width));
}

void EnvelopeFollowerPanel::showFromData(const juce::Identifier& id, int raw)
{
    // The controls other than the fader take the unscaled value.
    const int v = preset.unscaleValue(id, raw);
    if (id == baseId)
        graph.setPointPosition(0u, static_cast<double>(v));
    else if (id == widthId)
    {
        graph.bandWidth = v;
        graph.updateUpperPoint();
    }
    else if (id == thresholdId)
        triggerLevel.setValue(raw, juce::dontSendNotification);
    else if (id == modeId)
    {
        // A mode above 2 selects no item.
        const auto word = FollowerMode::fromValue(v);
        // Both halves are stored, so that a later edit of one keeps the other as the data last
        // gave it.
        mode = word.mode;
        gain = word.gain;
        showMode();
    }
}

void EnvelopeFollowerPanel::timerCallback()
{
    // While the panel is hidden the highlights stand still and resume from where they were when it
    // is shown.
    if (! isVisible())
        return;
    lamp.update(triggerLed, editor_components::steadyClockMs());
    binding.showRings();
    // The fader shows the live range of the trigger level through its meter, as it has no ring in
    // the binding.
    const auto [low, high] = processor.getModulationRange(kThresholdEntry);
    triggerLevel.setMeterRange(low, high);
    for (size_t k = 0; k < destinationRows.size(); ++k)
    {
        // The knobs in the destination rows are outside the binding too. They get the same depth
        // entries as the depth boxes and are faded here.
        const auto [depthLow, depthHigh] = processor.getModulationRange(kDepthEntries[k]);
        destinationRows[k]->getActiveKnob().setModulationValues(depthLow, depthHigh);
        destinationRows[k]->getActiveKnob().updateChangeHighlight(kHighlightFadeStep);
    }
    binding.fadeHighlights();
    // fadeHighlights covers the binding's rows only, so the gain knob needs its own step.
    gainKnob.updateChangeHighlight(kHighlightFadeStep);
}

void EnvelopeFollowerPanel::setHue(int newHue)
{
    // The base class takes the new hue first; the depth boxes are styled afterwards.
    vostrel::Panel::setHue(newHue);
    for (size_t k = 0; k < depthSliders.size(); ++k)
        styleDepthBox(depthSliders[k], depthDisplays[k]);
}

void EnvelopeFollowerPanel::paint(juce::Graphics& g) { paintPlateAndDivider(g, *this, kPlate); }

void EnvelopeFollowerPanel::resized()
{
    // The upper part ends at u and the destination block starts 13 pixels below it. At height 250,
    // u is 180, the graph is 76 high and the block starts at 193. When u falls below 104 the
    // graph's height is clamped to 0.
    const int u = getHeight() - kBottomBand;
    const int bx = (getWidth() - kBlockWidth) / 2;
    const int by = u + 13;
    const auto at = clampedBounds;

    triggerLevel.setBounds(at(7, 24, 78, u - 31));
    // This lies within the fader's own bounds, so the lamp stays visible only while it is in front
    // of the fader.
    triggerLed.setBounds(at(66, u - 26, 16, 16));
    filterHeading.setBounds(at(92, 16, 183, 20));
    graph.setBounds(at(100, 44, 167, u - 104));
    baseCaption.setBounds(at(125, u - 52, 49, 12));
    baseSlider.setBounds(at(125, u - 40, 49, 20));
    baseDisplay.setBounds(at(137, u - 20, 24, 8));
    widthCaption.setBounds(at(194, u - 52, 49, 12));
    widthSlider.setBounds(at(194, u - 40, 49, 20));
    widthDisplay.setBounds(at(206, u - 20, 24, 8));
    gainCaption.setBounds(at(311, 49, 56, 16));
    gainKnob.setBounds(at(315, 65, 48, 54));
    attackCaption.setBounds(at(399, 49, 41, 16));
    attackKnob.setBounds(at(399, 65, 41, 54));
    releaseCaption.setBounds(at(478, 49, 41, 16));
    releaseKnob.setBounds(at(478, 65, 41, 54));
    modeCaption.setBounds(at(315, u - 79, 70, 79));
    modeBox.setBounds(at(398, u - 52, 139, 24));

    layOutDestinationColumns({{{destination1Caption, *destinationRows[0], depth1Caption, depthSliders[0], depthDisplays[0]},
                               {destination2Caption, *destinationRows[1], depth2Caption, depthSliders[1], depthDisplays[1]}}},
                             bx, by);
}
} // namespace linqora::solvenarfx
