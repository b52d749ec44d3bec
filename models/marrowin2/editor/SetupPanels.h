#pragma once

// The "SETUP" pages of a Marrowin II track: "TRK" (pitch bend, octave, play
// mode, note priority, velocity), "VOICE" (locked voices, voice reuse,
// unison with its amount and spread, the kit's voice stealing), "PORTAMENTO"
// and "LAYER" (the tracks this one triggers), with the two button groups of
// the voice stealing and the layer mask. The panels know no parameters:
// their owner makes the handles and hands them to each panel's one binding
// call, which consumes them. Message thread only.

#include "models/marrowin2/editor/Marrowin2Bindings.h"
#include "models/marrowin2/editor/SingleSelectionButtonGroupIfc.h"

#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/marrowin/editor/fm/FmDisplays.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/components/header/MultiSelectionButtonGroupIfc.h"
#include "editor/components/header/SmallControls.h"
#include "editor/widgets/ActionButton.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/HorizontalSlider.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

namespace linqora::marrowin2
{
// The buttons' colours from the group's hue: the text when on in the first
// colour; an enabled button on in the second, a disabled one off in the
// second at 5/7 of its brightness.
void applyButtonHue(widgets::ActionButton& button, int hue);

// The spread display's picture: the centre line, two bars spread by the
// value and, past the middle of the range, two taller bars inside them.
void paintUnisonSpread(juce::Graphics& g, marrowin::gui_widgets::PaintVisualizer& display);

// "Cycle", "Track", "Low", "High": how the kit picks the voice it takes.
class VoiceStealingButtonGroup : public juce::Component,
                                 public SingleSelectionButtonGroupIfc,
                                 public juce::Button::Listener,
                                 public widgets::HasHue
{
public:
    using Listener = SingleSelectionButtonGroupIfc::Listener;

    static constexpr int kButtons = 4;
    static constexpr int kInset = 4;
    static constexpr int kGap = 4;

    VoiceStealingButtonGroup();
    ~VoiceStealingButtonGroup() override;

    int getSelectedIndex() const override { return selectedIndex; }
    // Clamped to the four buttons; the listeners are not told.
    void setSelectedIndex(int index) override;
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    // A click selects its button and tells every listener.
    void buttonClicked(juce::Button* button) override;
    void resized() override;

    widgets::ActionButton& getButton(int index) { return *buttons[static_cast<size_t>(index)]; }

private:
    int selectedIndex = 0;
    std::array<std::unique_ptr<widgets::ActionButton>, kButtons> buttons;
    juce::ListenerList<Listener> listeners;
};

namespace gui_widgets
{
// "T1" .. "T16": the tracks a track also triggers, its own button disabled,
// under the title "Track <n> will trigger...".
class LayerMaskButtonGroup : public juce::Component,
                             public editor_components::MultiSelectionButtonGroupIfc,
                             public juce::Button::Listener,
                             public widgets::HasHue
{
public:
    using Listener = editor_components::MultiSelectionButtonGroupIfc::Listener;

    static constexpr int kButtons = 16;
    static constexpr int kRowButtons = 8;
    static constexpr int kCell = 28;
    static constexpr int kButtonSide = 24;
    static constexpr int kInset = 4;
    static constexpr int kGap = 4;

    // A track outside 0..15 disables no button.
    explicit LayerMaskButtonGroup(int trackIndex);
    ~LayerMaskButtonGroup() override;

    int getNumButtons() const override { return kButtons; }
    bool getButtonState(int index) const override;
    // std::out_of_range for an index outside the buttons.
    void setButtonState(int index, bool selected) override;
    // The enabled states are the group's own.
    void setButtonEnabled(int, bool) override {}
    void addListener(Listener* listener) override { listeners.add(listener); }
    void removeListener(Listener* listener) override { listeners.remove(listener); }

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    widgets::ActionButton& getButton(int index) { return *buttons.at(static_cast<size_t>(index)); }

    widgets::SmallLabel title;

private:
    std::vector<std::unique_ptr<widgets::ActionButton>> buttons;
    juce::ListenerList<Listener> listeners;
};
} // namespace gui_widgets

// What the three laid-out pages share: hue 9, and the inner area cut into
// three rows of equal height.
class SetupPanelBase : public juce::Component, public widgets::HasHue
{
public:
    static constexpr int kSideInset = 8;
    static constexpr int kTopInset = 16;
    static constexpr int kBottomInset = 8;
    static constexpr int kRowGap = 8;

protected:
    SetupPanelBase();
    std::vector<juce::Rectangle<int>> rows() const;
    // A centred caption, made visible.
    void addCaption(widgets::SmallLabel& label);
};

class TrkSetupPanel : public SetupPanelBase
{
public:
    TrkSetupPanel();
    ~TrkSetupPanel() override;

    void bindParameters(ParameterPtr pitchBendDepth, ParameterPtr octaveOffset, ParameterPtr playMode,
                        ParameterPtr monoNotePriority, ParameterPtr velocityToVolume);
    void resized() override;

    widgets::SmallLabel pitchBendLabel{"Pitch Bend Depth"};
    widgets::SmallLabel octaveLabel{"Octave offset"};
    widgets::SmallLabel playModeLabel{"Play Mode"};
    widgets::SmallLabel notePriorityLabel{"Mono Note Prio"};
    widgets::SmallLabel velocityLabel{"Velocity to Volume"};
    Adaptable<widgets::HorizontalSlider> pitchBendSlider;
    Adaptable<widgets::HorizontalSlider> octaveSlider;
    Adaptable<juce::ComboBox> playModeBox;
    Adaptable<juce::ComboBox> notePriorityBox;
    Adaptable<juce::ComboBox> velocityBox;
};

class PortamentoSetupPanel : public SetupPanelBase
{
public:
    static constexpr int kButtonHue = 5;
    static constexpr int kSliderRise = 5;

    PortamentoSetupPanel();
    ~PortamentoSetupPanel() override;

    void bindParameters(ParameterPtr type, ParameterPtr slope, ParameterPtr amount, ParameterPtr style,
                        ParameterPtr gating, ParameterPtr time, ParameterPtr onOff);
    void resized() override;

    widgets::SmallLabel onOffLabel{"On/Off"};
    widgets::SmallLabel gatingLabel{"Gating"};
    widgets::SmallLabel styleLabel{"Style"};
    widgets::SmallLabel typeLabel{"Type"};
    widgets::SmallLabel slopeLabel{"Slope"};
    Adaptable<widgets::LabeledOnOffButton> onOffButton;
    Adaptable<widgets::HorizontalSlider> timeSlider{"Time", juce::Justification::centredRight};
    Adaptable<widgets::HorizontalSlider> amountSlider{"Amount", juce::Justification::centredRight};
    Adaptable<widgets::LabeledOnOffButton> gatingButton;
    Adaptable<juce::ComboBox> styleBox;
    Adaptable<juce::ComboBox> typeBox;
    Adaptable<juce::ComboBox> slopeBox;
};

class VoiceSetupPanel : public SetupPanelBase
{
public:
    static constexpr int kTitleHeight = 10;
    static constexpr int kCaptionWidth = 100;
    static constexpr int kCaptionHeight = 12;
    static constexpr int kSpreadTag = 2;

    VoiceSetupPanel();
    ~VoiceSetupPanel() override;

    void bindParameters(ParameterPtr lockedVoices, ParameterPtr reuse, ParameterPtr unison, ParameterPtr voiceAmount,
                        ParameterPtr spread, ParameterPtr voiceStealing, std::vector<ParameterPtr> allLockedVoices);
    void resized() override;

    widgets::SmallLabel lockedVoicesLabel{"Track Locked Voices"};
    widgets::SmallLabel reuseLabel{"Reuse voice"};
    widgets::SmallLabel unisonLabel{"Off/On"};
    widgets::SmallLabel voiceAmountLabel{"Voice Amount"};
    widgets::SmallLabel spreadLabel{"Spread"};
    editor_components::TitleWithLine unisonTitle{"Unison"};
    editor_components::TitleWithLine stealingTitle{"Voice Stealing Behaviour (Global)"};
    Adaptable<widgets::HorizontalSlider> lockedVoicesSlider;
    Adaptable<widgets::LabeledOnOffButton> reuseButton;
    Adaptable<widgets::LabeledOnOffButton> unisonButton;
    Adaptable<widgets::HorizontalSlider> voiceAmountSlider;
    Adaptable<marrowin::gui_widgets::AnimatedComponent> spreadDisplay;
    Adaptable<VoiceStealingButtonGroup> voiceStealing;
};

class LayerSetupPanel : public juce::Component, public widgets::HasHue
{
public:
    explicit LayerSetupPanel(int trackIndex);
    ~LayerSetupPanel() override;

    void resized() override;

    Adaptable<gui_widgets::LayerMaskButtonGroup> layerMask;
};
} // namespace linqora::marrowin2
