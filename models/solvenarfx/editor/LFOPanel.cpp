/*
 * Connects one LFO's controls to the sound and keeps its waveform picture up to date. The
 * constructor builds the controls, then setParameterIds has to be called to tie them to their
 * parameters. Knobs and depth boxes report through the binding, while the waveform and mode
 * selectors report through changeListenerCallback; showFromData brings waveform, start phase and
 * mode from the data into the picture and the selectors. The timer separately fetches the LFO's
 * live value and the modulation ranges.
 */
#include "models/solvenarfx/editor/LFOPanel.h"

#include "models/solvenarfx/editor/ModulationPageParts.h"
#include "models/solvenarfx/editor/SolvenarFxPresetModel.h"

#include "editor/widgets/StockValueTexts.h"

namespace linqora::solvenarfx
{
namespace
{
constexpr const char* kDestinationTooltip = "Selects the assignable destination for the LFO.";
constexpr const char* kDepthTooltip = "Change the depth of the parameter.";
constexpr float kRowLabelProportion = 0.25f;
constexpr int kTriggerButtonWidth = 41;
constexpr int kTriggerButtonHeight = 24;
constexpr int kHiddenCaption = 4;
// The bottom band that holds the destinations.
constexpr int kBottomBand = 70;
// Covers x 7 to 272 and y 7 to 180, so the picture and its two selectors, which lie between x 34
// and 244, fit within its width.
const juce::Rectangle<int> kPlate{7, 7, 265, 173};
} // namespace

// Does the part of the setup that needs no parameter ids. Processor and sound are kept as
// references, so both must outlive the panel.
LFOPanel::LFOPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& sound, int lfo, int highestMultiplierIndex)
    : processor(owner), preset(sound), source(lfo),
      multiplierKnob("Multiplier", highestMultiplierIndex, widgets::powerOfTwoText, widgets::valueGroupIcon),
      binding(owner, *this, false)
{
    setHue(kInitialHue);
    graph.showCurrentValue = true;
    graph.graph.showGrid = false;
    graph.setTooltip(juce::translate("The LFO waveform."));
    addAndMakeVisible(graph);

    modeSelector.layoutMode = 0;
    modeSelector.labelPlacement = kHiddenCaption;
    modeSelector.buttonBounds = {0, 0, kTriggerButtonWidth, kTriggerButtonHeight};
    modeSelector.addChangeListener(this);
    addAndMakeVisible(modeSelector);

    // The rows must exist from here on: setParameterIds, timerCallback and resized use them
    // without a null check. They get their depth and destination ids later, in setParameterIds.
    for (auto& row : destinationRows)
    {
        row = std::make_unique<solvenar::DestinationTrack>(processor, juce::String(), preset,
                                                           SolvenarFxPresetModel::instance(), source, juce::String(),
                                                           false, kRowLabelProportion);
        row->setTooltip(juce::translate(kDestinationTooltip));
        row->showHighResKnob();
        addAndMakeVisible(*row);
    }

    waveformSelector.setSelectedWaveform(0, false);
    waveformSelector.addChangeListener(this);
    addAndMakeVisible(waveformSelector);

    for (auto* caption : {&phaseCaption, &fadeCaption, &multiplierCaption, &speedCaption, &depth1Caption,
                          &destination1Caption, &depth2Caption, &destination2Caption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    // Has to follow the loop, which centres these two captions along with the others.
    destination1Caption.setJustificationType(juce::Justification::centredLeft);
    destination2Caption.setJustificationType(juce::Justification::centredLeft);

    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    // Ticks may come before setParameterIds has run; timerCallback works from the LFO number and
    // modulationIndices and uses no parameter id.
    startTimer(kPanelTimerMs);
}

LFOPanel::~LFOPanel()
{
    // The timer and both selectors call back into this panel, so they are cut off before its
    // members are destroyed.
    stopTimer();
    modeSelector.removeChangeListener(this);
    waveformSelector.removeChangeListener(this);
}

// The ten arguments share one type, so the compiler will not notice two that are swapped; note
// that the second depth and destination come last. Waveform, mode and start phase are also stored,
// because showFromData tells values apart by them.
void LFOPanel::setParameterIds(const juce::Identifier& waveform, const juce::Identifier& depth1,
                               const juce::Identifier& destination1, const juce::Identifier& speed,
                               const juce::Identifier& multiplier, const juce::Identifier& startPhase,
                               const juce::Identifier& fade, const juce::Identifier& mode,
                               const juce::Identifier& depth2, const juce::Identifier& destination2)
{
    waveformId = waveform;
    modeId = mode;
    startPhaseId = startPhase;
    // An id for which conversionOf has no answer is treated as coarse.
    const auto conversion = [this](const juce::Identifier& id) {
        return conversionOf(preset, id).value_or(Conversion::coarse);
    };

    // In the order a right press looks for its control.
    binding.addMenuTarget(waveformSelector, waveform);
    binding.bindKnob(startPhaseKnob, startPhase, Conversion::coarse,
                     "Sets the wave phase where the LFO will start when triggered.", kNoRing, [this](double value) {
                         graph.graph.settings.startPhase = static_cast<int>(value);
                         graph.graph.updatePath();
                     });
    // Comes after bindKnob, so this range of whole steps from 0 to 127 is the one that stands.
    startPhaseKnob.setRange(0.0, kStartPhaseMaximum, 1.0);
    binding.bindKnob(fadeKnob, fade, conversion(fade),
                     "Fades the LFO modulation in or out. Positive values for fade-out, negative values for fade-in. "
                     "Mid position results in no fade in/out.",
                     kNoRing);
    // The empty braces mean no value handler: the picture uses only waveform, start phase and
    // mode. The last argument is the offset for writing, needed because the unit's entries lie one
    // above the knob's steps.
    binding.bindKnob(multiplierKnob, multiplier, conversion(multiplier),
                     "Sets LFO sync mode, and multiplies the speed by an integer factor. Prefix (x) syncs the LFO to "
                     "the tempo and (.) lets the LFO run free.",
                     kNoRing, {}, kMultiplierWriteOffset);
    binding.bindKnob(speedKnob, speed, conversion(speed),
                     "Sets the speed of the LFO. The control is bipolar: LFO shape can be played backwards by using "
                     "negative values.",
                     kNoRing);
    binding.addMenuTarget(modeSelector, mode);
    const std::array<juce::Identifier, kRows> depths{depth1, depth2};
    const std::array<juce::Identifier, kRows> destinations{destination1, destination2};
    for (size_t k = 0; k < depths.size(); ++k)
    {
        binding.bindTextBox(depthSliders[k], &depthDisplays[k], depths[k], conversion(depths[k]), kDepthTooltip,
                            kNoRing);
        // Read after bindTextBox, so that a range set by the binding is taken over. std::min keeps
        // the bar's lower end from lying above its upper end.
        depthDisplays[k].minimum = std::min(depthSliders[k].getMinimum(), depthSliders[k].getMaximum());
        depthDisplays[k].maximum = depthSliders[k].getMaximum();
        binding.addMenuTarget(*destinationRows[k], destinations[k]);
        // The depth id goes to the row as well as to the value box, so one depth has two controls.
        destinationRows[k]->setDestination(depths[k], destinations[k]);
    }
    // Neither selector is bound as a knob or box, so their ids are added here;
    // changeListenerCallback writes their edits.
    binding.addParameterIds({waveform, mode});
    // Passes the current hue back in to style the depth boxes again now that they are bound.
    setHue(hue);
}

void LFOPanel::showFromData(const juce::Identifier& id, int raw)
{
    const int v = preset.unscaleValue(id, raw);
    if (id == waveformId)
    {
        // A value without a button leaves the selection as it was; the picture gets the number
        // either way.
        if (v >= 0 && v < static_cast<int>(waveformSelector.waveformButtons.size()))
            waveformSelector.setSelectedWaveform(v, false);
        graph.graph.settings.waveform = v;
        graph.graph.updatePath();
    }
    else if (id == startPhaseId)
    {
        graph.graph.settings.startPhase = v;
        graph.graph.updatePath();
    }
    else if (id == modeId)
    {
        graph.graph.settings.mode = v;
        graph.graph.updatePath();
        modeSelector.setSelectedIndex(v, false);
    }
}

void LFOPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* changed)
{
    if (changed == &waveformSelector)
    {
        const int waveform = waveformSelector.getSelectedWaveform();
        // The picture takes the new waveform at once, before the value is written, and does not
        // wait for it to return through showFromData.
        graph.graph.settings.waveform = waveform;
        graph.graph.updatePath();
        binding.setValueFromGui(waveformId, preset.scaleValue(waveformId, waveform));
    }
    else if (changed == &modeSelector)
    {
        // The picture follows when the value comes back.
        binding.setValueFromGui(modeId, preset.scaleValue(modeId, modeSelector.getSelectedIndex()));
    }
}

void LFOPanel::timerCallback()
{
    // Full scale maps to 1: 32767 gives 1, -32767 gives -1 and 0 stays 0.
    graph.setCurrentValue(static_cast<float>(processor.getLfoValue(source)) / kLfoFullScale);
    // The order has to match modulationIndices: start phase reads entry 0, speed 1, multiplier 2
    // and fade 3.
    const std::array<widgets::BaseKnob*, 4> knobs{&startPhaseKnob, &speedKnob, &multiplierKnob, &fadeKnob};
    for (size_t k = 0; k < knobs.size(); ++k)
    {
        const auto [low, high] = processor.getModulationRange(modulationIndices[k]);
        knobs[k]->setModulationValues(low, high);
    }
    for (size_t k = 0; k < destinationRows.size(); ++k)
    {
        // The rows go on after the four knobs, so they read entries 4 and 5, which start as 34 and
        // 36. The array has just six entries, so raising kRows means extending it too.
        const auto [low, high] = processor.getModulationRange(modulationIndices[knobs.size() + k]);
        destinationRows[k]->getActiveKnob().setModulationValues(low, high);
        depthDisplays[k].setModulationValues(low, high);
    }
    binding.fadeHighlights();
    // The rows' knobs reach the binding only as menu targets, so the panel fades their highlights
    // itself.
    for (auto& row : destinationRows)
        row->getActiveKnob().updateChangeHighlight(kHighlightFadeStep);
}

void LFOPanel::setHue(int newHue)
{
    vostrel::Panel::setHue(newHue);
    for (size_t k = 0; k < depthSliders.size(); ++k)
        styleDepthBox(depthSliders[k], depthDisplays[k]);
}

void LFOPanel::paint(juce::Graphics& g) { paintPlateAndDivider(g, *this, kPlate); }

void LFOPanel::resized()
{
    // u is the height above the bottom band, and y0 centres the 79 pixel knob block in it. At a
    // height of 250, u is 180, y0 is 50, the knobs start at 77 and the destinations at 193. Only
    // bx depends on the width: at 627 it is 57. The upper controls keep their x positions.
    const int w = getWidth();
    const int u = getHeight() - kBottomBand;
    const int y0 = (u - 79) / 2;
    const int bx = 7 + (w - 527) / 2;
    const int by = u + 13;
    const auto at = clampedBounds;

    waveformSelector.setBounds(at(34, 23, 210, 20));
    graph.setBounds(at(39, 43 + (u - 160) / 2, 200, 75));
    modeSelector.setBounds(at(34, u - 42, 210, 20));

    speedCaption.setBounds(at(299, y0 + 11, 41, 16));
    speedKnob.setBounds(at(299, y0 + 27, 41, 53));
    // The caption is 49 wide and the knob 41, so it starts 4 pixels further left to share the
    // knob's centre.
    multiplierCaption.setBounds(at(360, y0 + 11, 49, 16));
    multiplierKnob.setBounds(at(364, y0 + 27, 41, 55));
    phaseCaption.setBounds(at(429, y0 + 11, 41, 16));
    startPhaseKnob.setBounds(at(429, y0 + 27, 41, 53));
    fadeCaption.setBounds(at(494, y0 + 11, 41, 16));
    fadeKnob.setBounds(at(494, y0 + 27, 41, 54));

    layOutDestinationColumns({{{destination1Caption, *destinationRows[0], depth1Caption, depthSliders[0], depthDisplays[0]},
                               {destination2Caption, *destinationRows[1], depth2Caption, depthSliders[1], depthDisplays[1]}}},
                             bx, by);
}
} // namespace linqora::solvenarfx
