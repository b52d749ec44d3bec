#pragma once

// The wavetone machine's page of a track: two wavetable oscillators (tune,
// linear offset, table, wave with its phase distortion, level), their
// modulation, drift and phase reset, and a noise generator with its type,
// character, level, base/width filter and envelope. Built empty; its owner
// binds the 23 parameters once. Its sections are filled in the SYNTH hue
// whatever its own. Message thread only.

#include "models/marrowin2/editor/Marrowin2Bindings.h"
#include "models/marrowin2/editor/OscillatorButtonGroups.h"

#include "models/marrowin/editor/fm/AnimatedComponent.h"
#include "models/marrowin/editor/fm/FmWidgets.h"
#include "models/quillon2/editor/adapters/TextBoxModSlider.h"
#include "models/quillon2/editor/adapters/ValueAdapters.h"

#include "editor/components/binding/Adaptable.h"
#include "editor/widgets/EnvelopeGraphs.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "editor/widgets/QuickModal.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::marrowin2
{
class WavetonePanel : public vostrel::Panel
{
public:
    using TextBox = Adaptable<quillon2::gui_widgets::TextBoxModSlider>;
    using Display = Adaptable<marrowin::gui_widgets::AnimatedComponent>;

    // The hue of the titles, the section fills and the connector lines.
    static constexpr int kSectionHue = 10;
    static constexpr int kParameters = 23;
    // A hold or decay at this step holds until note-off or never ends; the
    // step a switch gives back when nothing was remembered.
    static constexpr int kEndlessStep = 127;
    static constexpr int kLongestStep = 126;

    // One oscillator: its title, the tune, offset and table pictures, the
    // primary and harmonic wave pictures (the table value shows one), the
    // level bar and the six value boxes.
    class OscillatorPanel : public juce::Component, public widgets::HasHue
    {
    public:
        explicit OscillatorPanel(const juce::String& name);
        ~OscillatorPanel() override;

        // Tune, wave, phase distortion, level, linear offset, table.
        void bindParameters(const ParameterPtr& tune, const ParameterPtr& wave, const ParameterPtr& phaseDistortion,
                            const ParameterPtr& level, const ParameterPtr& linearOffset, const ParameterPtr& table);
        void resized() override;

        widgets::SmallLabel title;
        Display tuneView;
        Display offsetView;
        Display tableView;
        Display primaryWaveView;
        Display harmonicWaveView;
        Adaptable<marrowin::gui_widgets::MRVolumeLinearBar> levelBar;
        widgets::SmallLabel tuneLabel{"Tune"};
        widgets::SmallLabel offsetLabel{"Linear Offset"};
        widgets::SmallLabel tableLabel{"Table"};
        widgets::SmallLabel waveLabel{"Wave"};
        widgets::SmallLabel phaseLabel{"Phase Dist."};
        widgets::SmallLabel levelLabel{"Level"};
        TextBox tune;
        TextBox offset;
        TextBox table;
        TextBox wave;
        TextBox phaseDistortion;
        TextBox level;
        Adaptable<quillon2::FunctionWrapper> tableSwitch;
    };

    WavetonePanel();
    ~WavetonePanel() override;

    // The six of oscillator 1 and of oscillator 2 (each in the oscillator's
    // order), then modulation, phase reset, drift, noise attack, hold, decay,
    // level, base, width, type and character.
    void bindParameters(const std::array<ParameterPtr, kParameters>& parameters);

    void paint(juce::Graphics& g) override;
    void resized() override;

    std::vector<juce::Rectangle<int>> sectionAreas;
    OscillatorPanel oscillator1{"1"};
    OscillatorPanel oscillator2{"2"};

    widgets::SmallLabel filterTitle{"Noise Base / Width Filter"};
    Adaptable<widgets::BPFilter> noiseFilter;
    widgets::SmallLabel baseLabel{"Base"};
    widgets::SmallLabel widthLabel{"Width"};
    TextBox base;
    TextBox width;

    widgets::SmallLabel envelopeTitle{"Noise Envelope"};
    Adaptable<widgets::AmpEnvelopeGraph> noiseEnvelope;
    widgets::SmallLabel attackLabel{"Attack"};
    TextBox attack;
    widgets::SmallLabel holdLabel{"Hold"};
    TextBox hold;
    widgets::SmallLabel noteLabel{"Note"};
    Adaptable<widgets::LabeledOnOffButton> noteButton;
    widgets::SmallLabel decayLabel{"Decay"};
    TextBox decay;
    widgets::SmallLabel infLabel{"Inf"};
    Adaptable<widgets::LabeledOnOffButton> infButton;
    widgets::RectangleWidget holdConnector;
    widgets::RectangleWidget decayConnector;

    widgets::SmallLabel driftTitle{"Oscillator Drift"};
    Display driftView;
    TextBox drift;

    widgets::SmallLabel modulationTitle{"Oscillator Mod"};
    Display modulationView;
    Adaptable<gui_widgets::OscillatorModComponent> modulation;

    widgets::SmallLabel phaseResetTitle{"Oscillator Phase Reset"};
    Adaptable<gui_widgets::OscillatorPhaseResetComponent> phaseReset;

    widgets::SmallLabel noiseTypeTitle{"Noise Type"};
    Adaptable<gui_widgets::NoiseTypeComponent> noiseType;

    widgets::SmallLabel characterLabel{"Character"};
    Adaptable<widgets::UniversalKnob> character;

    widgets::SmallLabel noiseLevelLabel{"Level"};
    Adaptable<marrowin::gui_widgets::MRVolumeLinearBar> noiseLevelBar;
    TextBox noiseLevel;

private:
    void layoutSettings(juce::Rectangle<int> column);
    void layoutNoise(juce::Rectangle<int> column);
    void layoutShaping(juce::Rectangle<int> column);
};
} // namespace linqora::marrowin2
