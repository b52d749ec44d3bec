/*
 * Carries the distortion values between the preset's sound and the controls in both directions. A
 * knob movement or circuit click is scaled to the raw range and sent through setValueFromGui; a
 * change in the sound comes back through valueChanged, which unscales it and updates the matching
 * control. The parameter ids start out empty, so bindParameters() has to run before the controls
 * stand for anything. A timer shows live modulation and fades the highlight that a movement
 * starts.
 */
#include "models/solvenar/editor/panels/CharacterPanel.h"

#include "models/solvenar/editor/panels/SolvenarPresetModel.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
namespace
{
constexpr int kKnobBlock = 120;
constexpr int kColumn = 60;
constexpr int kRow = 80;
constexpr int kLabel = 16;
constexpr int kKnob = 55;
constexpr int kGap = 8;
// The volume caption reaches this far past its column on each side.
constexpr int kWideCaption = 4;
} // namespace

// The listener begins with an empty id list; bindParameters() adds the ids once they are known.
CharacterPanel::CharacterPanel(SolvenarAudioProcessor& owner, Solvenar::Sound& sound)
    : editor_core::MachineDataObject::Listener<int>(owner, &sound, {}), processor(owner),
      popupMenu(sound, SolvenarPresetModel::instance()), data(sound)
{
    for (auto* label : {&driveLabel, &wetLevelLabel, &dryWetLabel, &volumeLabel})
    {
        label->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(label);
    }
    setUpKnob(driveKnob, "Amount of character (gain into circuit).", driveId);
    setUpKnob(wetLevelKnob, "Distorted+filtered signal level.", wetLevelId);
    setUpKnob(dryWetKnob, "A mix between the clean signal and the distorted+filtered signal.", dryWetId);
    setUpKnob(volumeKnob, "Sets the volume of the preset", volumeId);
    addAndMakeVisible(characterKnob);
    characterKnob.addChangeListener(this);
    // Passing true also delivers presses on nested children, which is how a press on a knob
    // reaches mouseDown() here.
    addMouseListener(this, true);
    startTimer(kPanelTimerMs);
}

CharacterPanel::~CharacterPanel()
{
    // The timer and the listener are taken off while the knobs still exist, since members are
    // destroyed after this body.
    stopTimer();
    characterKnob.removeChangeListener(this);
}

// The callback keeps references to the knob and the id, so both must outlive it. Pass a member of
// the panel as the id, never a temporary.
void CharacterPanel::setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip, const juce::Identifier& id)
{
    addAndMakeVisible(knob);
    knob.referToValue(processor.getPreferences()->getSliderMouseWheelValue());
    knob.setTooltip(tooltip);
    // The identifier is read when the knob moves: bound later than built.
    knob.onValueChange = [this, &knob, &id] {
        // A movement restarts the highlight, and timerCallback() then fades it step by step.
        knob.updateChangeHighlight(kHighlightRestart);
        setValueFromGui(id, data.scaleDoubleValue(id, knob.getValue()));
    };
}

void CharacterPanel::bindParameters()
{
    // The ids come first, because the range calls below use them and the knob callbacks read them
    // on the next movement.
    driveId = Preset_DistDrive;
    circuitId = Preset_DistCircuitSelect;
    wetLevelId = Preset_DistWetLevel;
    dryWetId = Preset_DistDryWetMix;
    volumeId = Preset_DistPresetVolume;
    applyParameterRangeToKnob(wetLevelKnob, data, wetLevelId);
    applyParameterRangeToKnob(dryWetKnob, data, dryWetId);
    applyParameterRangeToKnob(volumeKnob, data, volumeId);
    applyParameterRangeToKnob(driveKnob, data, driveId);
    // Listening begins after the ranges are set, so a value arriving through valueChanged() meets
    // a knob that already has its range.
    addParameterIds({driveId, circuitId, wetLevelId, dryWetId, volumeId});
}

void CharacterPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &characterKnob)
        return;
    // Circuit 0 is sent if no button is on. The radio group keeps at most one on, so the search
    // can stop at the first.
    int circuit = 0;
    for (int i = 0; i < static_cast<int>(characterKnob.buttons.size()); ++i)
        if (characterKnob.buttons[static_cast<size_t>(i)]->getToggleState())
        {
            circuit = i;
            break;
        }
    setValueFromGui(circuitId, data.scaleValue(circuitId, circuit));
}

void CharacterPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int raw)
{
    const int v = data.unscaleValue(id, raw);
    if (id == circuitId)
    {
        // A circuit number outside 0 to 7 is ignored and the previous choice stays lit.
        if (v >= 0 && v < static_cast<int>(characterKnob.buttons.size()))
        {
            // Without a notification buttonClicked() does not run, so the value is not sent back
            // to the sound as if the user had chosen it. That also skips the knob's own repaint,
            // hence the explicit one that redraws the connecting lines.
            characterKnob.buttons[static_cast<size_t>(v)]->setToggleState(true, juce::dontSendNotification);
            characterKnob.repaint();
        }
    }
    else if (id == driveId)
        showHighResValue(driveKnob, v);
    else if (id == wetLevelId)
        showHighResValue(wetLevelKnob, v);
    else if (id == dryWetId)
        dryWetKnob.setHighResValue(v);
    else if (id == volumeId)
        volumeKnob.setValueFromModel(v, juce::dontSendNotification);
}

void CharacterPanel::timerCallback()
{
    showModulation(driveKnob, processor, data, driveId);
    showModulation(wetLevelKnob, processor, data, wetLevelId);
    showModulation(dryWetKnob, processor, data, dryWetId);
    // The volume takes part here although it shows no modulation, because its movements start a
    // highlight too. The casts give the list one common pointer type.
    for (widgets::BaseKnob* knob : {static_cast<widgets::BaseKnob*>(&driveKnob),
                                    static_cast<widgets::BaseKnob*>(&wetLevelKnob),
                                    static_cast<widgets::BaseKnob*>(&dryWetKnob),
                                    static_cast<widgets::BaseKnob*>(&volumeKnob)})
        knob->updateChangeHighlight(kHighlightFadeStep);
}

void CharacterPanel::mouseDown(const juce::MouseEvent& e)
{
    // The table links each knob to its parameter for the menu; the circuit choice has no entry.
    openMenuForPress(e, popupMenu,
                     {{&driveKnob, driveId}, {&wetLevelKnob, wetLevelId}, {&dryWetKnob, dryWetId},
                      {&volumeKnob, volumeId}});
}

void CharacterPanel::resized()
{
    const int m = kPanelMargin;
    const int a = std::max(0, getWidth() - 2 * m);
    const int b = std::max(0, getHeight() - 2 * m);
    // The knob block takes its width before the character knob does: with a = 400 the block gets
    // 120 and the character knob 400 - 120 - 8 = 272.
    const int k = std::min(kKnobBlock, a);
    characterKnob.setBounds(sized(m, m, a - k - kGap, b));
    const int x1 = m + a - k;
    const int c1 = std::min(kColumn, k);
    const int x2 = x1 + c1;
    // The second column takes what the first leaves: a block of 100 splits into 60 and 40.
    const int c2 = std::min(kColumn, k - c1);
    const int r1 = std::min(kRow, b);
    const int l1 = std::min(kLabel, r1);
    const int y2 = r1 + m;
    // The lower captions shrink when height runs out. With b = 90 the first row takes 80 and
    // leaves 10 for a caption of normally 16; with b at 80 or less they get no height.
    const int l2 = std::min(kLabel, std::min(kRow, b - r1));
    driveLabel.setBounds(sized(x1, m, c1, l1));
    driveKnob.setBounds(sized(x1, m + l1, c1, kKnob));
    // Widening by four on both sides gives the longer caption 68 pixels in a column of 60 and
    // keeps it centred over its knob.
    volumeLabel.setBounds(sized(x2 - kWideCaption, m, c2 + 2 * kWideCaption, l1));
    volumeKnob.setBounds(sized(x2, m + l1, c2, kKnob));
    wetLevelLabel.setBounds(sized(x1, y2, c1, l2));
    wetLevelKnob.setBounds(sized(x1, y2 + l2, c1, kKnob));
    dryWetLabel.setBounds(sized(x2, y2, c2, l2));
    dryWetKnob.setBounds(sized(x2, y2 + l2, c2, kKnob));
}
} // namespace linqora::solvenar
