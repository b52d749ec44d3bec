#pragma once

// The preset's distortion stage: the circuit chosen on the character knob,
// drive, wet level, dry/wet mix and the preset volume. Drive, wet level and
// the mix show the unit's live modulation; the volume never does. Message
// thread only.

#include "models/solvenar/editor/panels/PresetPanelSupport.h"
#include "models/solvenar/editor/CharacterKnob.h"
#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/model/Sound.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"

namespace linqora::solvenar
{
class CharacterPanel : public vostrel::Panel,
                       public editor_core::MachineDataObject::Listener<int>,
                       public foundation::SafeChangeListener,
                       public juce::Timer
{
public:
    CharacterPanel(SolvenarAudioProcessor& processor, Solvenar::Sound& data);
    ~CharacterPanel() override;

    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;

private:
    SolvenarAudioProcessor& processor;

public:
    widgets::SmallLabel driveLabel{"Drive"};
    widgets::UniHighResKnob driveKnob{"Drive"};

private:
    juce::Identifier driveId, circuitId;
    ModulationPopupMenu popupMenu;
    Solvenar::Sound& data;

public:
    CharacterKnob characterKnob;
    widgets::SmallLabel wetLevelLabel{"Wet Level"};
    widgets::SmallLabel dryWetLabel{"Dry/Wet Mix"};
    widgets::SmallLabel volumeLabel{"Preset Volume"};
    widgets::UniHighResKnob wetLevelKnob{"Wet Level"};
    widgets::UnidirectionalKnob volumeKnob{"Preset Volume"};
    SolvenarBidirectionalHighResKnob dryWetKnob{"Dry/Wet Mix"};

private:
    void setUpKnob(widgets::BaseKnob& knob, const juce::String& tooltip, const juce::Identifier& id);

    juce::Identifier wetLevelId, dryWetId, volumeId;
};
} // namespace linqora::solvenar
