/*
 * Builds the panels of machine types 20 and 39 from column tables, where each row names a column's
 * parameter, tooltip and control, with a factory where a stock knob won't do. The first panel is
 * nothing but its table. The second adds two waveform selectors and a reset switch and keeps them
 * in step itself: clicks leave through sendWaveform1 or changeListenerCallback, and unit values
 * come in through refreshCustom. Oscillator 1's selector and the switch share one parameter, so
 * both are read to send it and both are set to show it.
 */
#include "models/pembrak/editor/machines/DualVcoPanels.h"

#include "editor/components/header/SmallControls.h"
#include "models/pembrak/editor/machines/CommonRows.h"
#include "editor/widgets/KnobVariants.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::pembrak
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto L = BindingStyle::listener;
// Positions of the two custom rows in vcoTable, counted from 0. placeCustom and customComponents
// tell the columns apart by them, so adding or moving a row before the waveforms means changing
// these too.
constexpr size_t kWaveform1Column = 4;
constexpr size_t kWaveform2Column = 5;
constexpr const char* kWaveform1Tip =
    "Selects the waveform of oscillator 1. There are six waveforms for oscillator 1: sine, asymmetric sine, "
    "triangle, sinesaw, saw, and square. If the waveform begins with a small square then the phase of both "
    "oscillators are reset when triggered.";
constexpr const char* kWaveform2Tip =
    "Selects the waveform of oscillator 2. There are eight waveforms for oscillator 2: sine, asymmetric sine, "
    "triangle, sinesaw, saw, square, and ring modulator (oscillator 2 ring modulates oscillator 1 even if you set "
    "LEV2 to 0. Turning up LEV2 to adds a sine wave to the sound).";

// A button's position in kWaveformButtons is the waveform number sent to the unit, so the order
// must hold: saw, at position 4, goes out as 4 * 256 = 1024.
struct WaveformButton
{
    const char* glyph;
    const char* tooltip;
};

// Oscillator 2 has them all; oscillator 1 all but the last.
constexpr WaveformButton kWaveformButtons[] = {
    {"X", "Click to select sine waveform."},
    {"S", "Click to select asymmetric sine waveform."},
    {"y", "Click to select triangle waveform."},
    {"Y", "Click to select sinesaw waveform."},
    {"~", "Click to select saw waveform."},
    {"[", "Click to select square waveform."},
    {"a", "Click to select ring modulation."},
};

std::unique_ptr<juce::Slider> decayKnob(const char* name)
{
    return std::make_unique<widgets::ListKnob>(name, 127, widgets::BaseKnob::valueOrInfText);
}

PanelTable dualVcoTable()
{
    return {kDualVcoType,
            {{"Osc 1 Tune", ControlKind::tune, &Sound_DVCOOsc1Tune, "Sets the pitch of oscillator 1."},
             {"Osc 2 Detune", ControlKind::detune, &Sound_DVCOOsc2Detune,
              "Sets the detuning of oscillator 2 with respect to the tuning of oscillator 1."},
             {"Osc 1 Decay", K7, &Sound_DVCOOsc1Decay, "Sets the length of the decay phase for oscillator 1.", L, 0, 0,
              [] { return decayKnob("Osc 1 Decay"); }},
             {"Osc 2 Decay", K7, &Sound_DVCOOsc2Decay, "Sets the length of the decay phase for oscillator 2.", L, 0, 0,
              [] { return decayKnob("Osc 2 Decay"); }},
             {"Osc Config", K7, &Sound_DVCOOscConfig,
              "Configures the two oscillators, which wave they use and how they interact. + is add, F is feedback, "
              "R is Ring mod and FR is feedback + ring mod. The bottom line means reset.",
              L, 0, 0,
              []() -> std::unique_ptr<juce::Slider> {
                  auto config = std::make_unique<editor_components::OscillatorConfigComponent>();
                  // Whole steps from 0 to 79, 80 configurations in all.
                  config->setRange(0.0, 79.0, 1.0);
                  return std::unique_ptr<juce::Slider>(std::move(config));
              }},
             {"Bend", ControlKind::bipolarKnob, &Sound_DVCOBend, "Start bend for the oscillators.", L},
             {"Balance", ControlKind::bipolarKnob, &Sound_DVCOBalance, "Balance between the two oscillators.", L},
             overdriveRow(Sound_DVCOLevel)}};
}

PanelTable vcoTable()
{
    return {kVcoType,
            {{"Osc1 Tune", ControlKind::tune, &Sound_VCOTune,
              "Sets the tuning of oscillator 1. Value 0 corresponds to note C-2."},
             // The unit takes 0x2800..0x5800 (40..88) only.
             {"Osc2 Detune", K7, &Sound_VCOOsc2Detune, "Sets the tuning of oscillator 2, relative to oscillator 1.",
              BindingStyle::valueChange, 0, 0,
              []() -> std::unique_ptr<juce::Slider> {
                  auto knob = std::make_unique<widgets::UnidirectionalKnob>();
                  knob->setRange(40.0, 88.0, 1.0);
                  return std::unique_ptr<juce::Slider>(std::move(knob));
              }},
             {"Osc2 Level", K7, &Sound_VCOOsc2Level, "Sets the level of oscillator 2."},
             {"Decay", K7, &Sound_VCODecay, "Sets the decay time of oscillator 2 level."},
             {"Waveform 1", ControlKind::custom, &Sound_VCOWaveform1, kWaveform1Tip},
             {"Waveform 2", ControlKind::custom, &Sound_VCOWaveform2, kWaveform2Tip},
             {"Noise Level", K7, &Sound_VCONoiseLevel, "Sets the noise level."},
             {"Overdrive", ControlKind::overdrive, &Sound_VCOOverdrive,
              "Sets the gain amount into the analog overdrive.", L}},
            // Compact knobs though they send through their own functions; the
            // slider keeps its own wheel setting.
            {true, false, 6}};
}
} // namespace

DualVCOPanel::DualVCOPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track, dualVcoTable())
{
    finishConstruction();
}

DualVCOPanel::~DualVCOPanel() { stopUpdates(); }

VCOPanel::VCOPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track) : MachinePanel(owner, track, vcoTable())
{
    for (size_t i = 0; i < std::size(kWaveformButtons); ++i)
    {
        const auto& b = kWaveformButtons[i];
        // Stops before position 6, ring modulation. Oscillator 1 thus has exactly kResetOffset
        // buttons, 0 to 5, and the values with reset, from 6 up, cannot collide with those
        // without.
        if (i < kResetOffset)
            oscillator1.addButton(b.glyph, juce::translate(b.tooltip));
        oscillator2.addButton(b.glyph, juce::translate(b.tooltip));
    }
    addAndShow(oscillator1, juce::translate(kWaveform1Tip));
    oscillator1.addChangeListener(this);
    reset.setButtonText(juce::translate("Reset"));
    reset.setClickingTogglesState(true);
    addAndShow(reset, juce::translate("Resets the waveform."));
    // The switch has already flipped when this runs, so sendWaveform1 reads its new state.
    reset.onClick = [this] { sendWaveform1(); };
    addAndShow(oscillator2, juce::translate(kWaveform2Tip));
    oscillator2.addChangeListener(this);
    // Comes last, when the controls are filled and wired. The base constructor ran before these
    // members were built and could not have reached this class's overrides.
    finishConstruction();
}

VCOPanel::~VCOPanel()
{
    // Must happen while the selectors are alive: they are destroyed after this body but before the
    // base class's destructor runs.
    stopUpdates();
    oscillator1.removeChangeListener(this);
    oscillator2.removeChangeListener(this);
}

void VCOPanel::sendWaveform1()
{
    // After a unit value that names no button, nothing the user chose is shown:
    // sending would make one up.
    if (! oscillator1.namesAButton())
        return;
    // Both controls go into one value: saw (4) without reset is 4 * 256 = 1024, with reset (6 + 4)
    // * 256 = 2560.
    send(Sound_VCOWaveform1, ((reset.getToggleState() ? kResetOffset : 0) + oscillator1.selectedIndex) * 256);
}

void VCOPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    // Oscillator 2 has no switch to combine, so its index is sent as it is, under the same
    // condition that it names a button.
    if (source == &oscillator1)
        sendWaveform1();
    else if (source == &oscillator2 && oscillator2.namesAButton())
        send(Sound_VCOWaveform2, oscillator2.selectedIndex * 256);
}

void VCOPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    const int x = box.getX();
    const int y0 = box.getY();
    const int w = box.getWidth();
    if (column == kWaveform1Column)
    {
        // Ends at 78, which leaves a 2-pixel gap above Reset at 80 to 94. The widths stop at 0
        // because a very narrow box would make them negative.
        oscillator1.setBounds(x + 4, y0 + 20, std::max(w - 8, 0), 58);
        reset.setBounds(x + 6, y0 + 80, std::max(w - 12, 0), 14);
    }
    else if (column == kWaveform2Column)
    {
        oscillator2.setBounds(x + 4, y0 + 20, std::max(w - 8, 0), 78);
    }
}

void VCOPanel::refreshCustom(const juce::Identifier& id, int value)
{
    const int v = value >> 8;
    if (id == Sound_VCOWaveform1)
    {
        // Silent, as a notification would run onClick and send the new reset state with the old
        // waveform: the selector is set only on the next line.
        reset.setToggleState(v >= kResetOffset, juce::dontSendNotification);
        // A value of 2560 gives v = 10: reset on and index 4, saw. With v = 12 the index is 6,
        // past the six buttons, and no button is named.
        oscillator1.setSelectedIndex(v >= kResetOffset ? v - kResetOffset : v);
    }
    else if (id == Sound_VCOWaveform2)
    {
        oscillator2.setSelectedIndex(v);
    }
}

// The Reset switch is left out: a right click on it opens no menu.
std::vector<juce::Component*> VCOPanel::customComponents(size_t column)
{
    if (column == kWaveform1Column)
        return {&oscillator1};
    if (column == kWaveform2Column)
        return {&oscillator2};
    return {};
}
} // namespace linqora::pembrak
