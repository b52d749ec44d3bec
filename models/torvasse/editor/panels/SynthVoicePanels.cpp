/*
 * Describes three synth voice panels as tables of columns, a caption, control kind, parameter id
 * and tooltip per row, and hands them to TorvasseMachinePanel, which does the shared work. A panel
 * is made in two steps: its constructor ends with finishConstruction, and makeSynthVoicePanel then
 * calls bindParameters on the complete object. The Raw panel adds its own waveform selectors and
 * Reset switch, whose changes go out through send and whose reported values come back through
 * refreshCustom. Both directions keep the value in the upper byte of the parameter, so index 1
 * travels as 256.
 */
#include "models/torvasse/editor/panels/SynthVoicePanels.h"

#include "editor/components/header/SmallControls.h"
#include "editor/widgets/IconFonts.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr auto B = ControlKind::bipolarKnob;
constexpr auto V = BindingStyle::valueChange;
// The tall knobs of these panels: the high-resolution ones and the list
// knobs beside them.
constexpr int kTallKnob = 57;

// The knob's name is a template argument because a table row stores a plain function pointer,
// which cannot carry a captured name; two names therefore give two functions.
template <const char* Name>
std::unique_ptr<juce::Slider> decayKnob()
{
    return std::make_unique<widgets::ListKnob>(Name, 127, widgets::BaseKnob::valueOrInfText);
}

// Named arrays at namespace scope, since a string literal cannot be used as a template argument.
constexpr char kOsc1Decay[] = "Osc 1 Decay";
constexpr char kOsc2Decay[] = "Osc 2 Decay";

// The row keeps the address of id, not a copy, so pass an identifier that outlives the table. A
// temporary would bind to the reference and leave the row with a dangling pointer.
ColumnRow tallDecayRow(const char* caption, const juce::Identifier& id, const char* tooltip,
                       std::unique_ptr<juce::Slider> (*make)())
{
    return {caption, K7, &id, tooltip, V, 0, 0, make, {}, kTallKnob};
}

// Keeps the address of id as tallDecayRow does. The Level row comes last in the three tables.
ColumnRow volumeRow(const juce::Identifier& id) { return {"Level", K7, &id, "Sets the synth volume."}; }

PanelTable dualVcoTable()
{
    return {DualVCOPanel::kMachine,
            {{"Osc 1 Tune", ControlKind::wideTune, &Sound_DVCOOsc1Tune, "Sets the pitch of oscillator 1."},
             {"Osc 2 Detune", ControlKind::detune, &Sound_DVCOOsc2Detune,
              "Sets the de-tuning of oscillator 2 with respect to the tuning of oscillator 1."},
             tallDecayRow("Osc 1 Decay", Sound_DVCOOsc1Decay, "Sets the length of the decay phase for oscillator 1.",
                          &decayKnob<kOsc1Decay>),
             tallDecayRow("Osc 2 Decay", Sound_DVCOOsc2Decay, "Sets the length of the decay phase for oscillator 2.",
                          &decayKnob<kOsc2Decay>),
             {"Osc Config", K7, &Sound_DVCOOscConfig,
              "Configures the two oscillators, which wave they use and how they interact. + is add, F is feedback, "
              "R is Ring mod and FR is feedback + ring mod. The bottom line means reset.",
              V, 0, 0,
              []() -> std::unique_ptr<juce::Slider> {
                  // The lambda captures nothing, so that it converts to the function pointer the
                  // row stores; the concrete type is kept until the range is set.
                  auto config = std::make_unique<DualVCOPanel::OscConfigKnob>();
                  // Whole steps from 0 to 79 make 80 packed configurations. OscConfigKnob::paint
                  // takes them apart by remainder, so the step has to stay 1.
                  config->setRange(0.0, 79.0, 1.0);
                  return config;
              }},
             {"Bend", B, &Sound_DVCOBend, "Start bend for the oscillators."},
             {"Balance", B, &Sound_DVCOBalance, "Balance between the two oscillators."},
             volumeRow(Sound_DVCOLevel)}};
}

// Positions in the table chipTable returns, counted from zero with the tune at 0.
// ChipPanel::resized fetches the two selector knobs by them, so a row put in front of them must
// move these numbers too.
constexpr size_t kChipWaveformColumn = 1;
constexpr size_t kChipSpeedColumn = 2;

PanelTable chipTable()
{
    auto columns = editor_components::makeChipVoiceRows({&Sound_SyChipTune, &Sound_SyChipWaveform, &Sound_SyChipSpeed,
                                                         &Sound_SyChipDecay, &Sound_SyChipOffset2, &Sound_SyChipOffset3,
                                                         &Sound_SyChipOffset4});
    // The three offset rows that follow keep the height they were made with.
    for (size_t i = 0; i < 4; ++i) // tune, waveform, speed, decay
        columns[i].controlHeight = kTallKnob;
    // Appended after the loop and behind the voice rows, so the column numbers above stay valid.
    columns.push_back(volumeRow(Sound_SyChipLevel));
    return {ChipPanel::kMachine, std::move(columns)};
}

// Positions of the two custom rows in rawTable, counted from zero: tune, detune, balance and decay
// take 0 to 3. The panel's overrides find the rows' ids and tooltips through them, so reordering
// the table means changing these as well.
constexpr size_t kWaveform1Column = 4;
constexpr size_t kWaveform2Column = 5;
// Works as a flag because oscillator 2 has just the indices 0 and 1, leaving 2 and 3 for the same
// waveforms with reset. A third waveform would collide with it.
constexpr int kResetFlag = 2; // oscillator 2's phase reset, above its two waveforms

// The tooltip is stored untranslated and goes through juce::translate when the panel is
// constructed.
struct WaveformButton
{
    const char* glyph;
    const char* tooltip;
};

// The order matters: a button's index is the value sent for it, so saw at index 5 is stored as 5 *
// 256 = 1280.
constexpr WaveformButton kWaveform1Buttons[] = {
    {"X", "Click to select sine waveform."},
    {"S", "Click to select asymmetric sine waveform."},
    {"y", "Click to select triangle waveform."},
    {"Y", "Click to select sinesaw waveform."},
    {"b", "Click to select asymmetric sinesaw waveform."},
    {"~", "Click to select saw waveform."},
    {"a", "Click to select ring modulation."},
};
constexpr WaveformButton kWaveform2Buttons[] = {
    {"X", "Click to select sine waveform."},
    {"Y", "Click to select sinesaw waveform."},
};

// The two custom rows supply only caption, id and tooltip here; RawPanel owns their controls and
// places, refreshes and lists them in its overrides.
PanelTable rawTable()
{
    return {RawPanel::kMachine,
            {{"Osc 1 Tune", ControlKind::tune, &Sound_SyRawTune1,
              "Sets the tuning of oscillator 1. Value 0 corresponds to note C-2."},
             {"Osc 2 Detune", ControlKind::tune, &Sound_SyRawTune2,
              "Sets the tuning of oscillator 2, relative to oscillator 1."},
             {"Balance", B, &Sound_SyRawBalance, "Sets the balance between oscillators 1 and 2."},
             tallDecayRow("Osc 2 Decay", Sound_SyRawDecay, "Sets the decay time of oscillator 2 level.",
                          &decayKnob<kOsc2Decay>),
             {"Waveform 1", ControlKind::custom, &Sound_SyRawWaveform1,
              "Selects the waveform of oscillator 1. There are seven waveforms for oscillator 1: sine, asymmetric "
              "sine, triangle, sinesaw, asymmetric sinesaw, saw, and ring modulation."},
             {"Waveform 2", ControlKind::custom, &Sound_SyRawWaveform2,
              "Selects the waveform of oscillator 2. There are two waveforms for oscillator 2: sine and sinesaw."},
             {"Noise Level", K7, &Sound_SyRawNoiseLevel, "Sets the noise level."},
             volumeRow(Sound_SyRawLevel)}};
}
} // namespace

juce::Colour DualVCOPanel::OscConfigKnob::dialColour()
{
    if (! isEnabled())
        return findColour(widgets::BaseKnob::disabledDialColourId);
    // A highlight of zero or less leaves the base colour and 1 gives full white. While the mouse
    // is down the base is white already, so the glow makes no difference.
    const juce::Colour white(0xfff0f0f0);
    const auto base = isMouseButtonDown() ? white : widgets::hueColoursOf(*this, hue).bright;
    return base.interpolatedWith(white, changeHighlight);
}

void DualVCOPanel::OscConfigKnob::paint(juce::Graphics& g)
{
    widgets::BaseKnob::paint(g);
    const int w = getWidth();
    const int h = getHeight();
    {
        // Over the dial's ring and pointer, inside its track.
        juce::Graphics::ScopedSaveState state(g);
        g.setColour(juce::Colour(0xff1f1f1f));
        // Centred across the knob but raised 6 pixels: at 57 by 57 the disc starts at x 11 and y
        // 5.
        g.fillEllipse(static_cast<float>((w - 34) / 2), static_cast<float>((h - 34) / 2 - 6), 34.0f, 34.0f);
    }
    // The marks take the dial's colour, so that they glow and light up with it.
    const int value = static_cast<int>(getValue());
    g.setColour(dialColour());
    g.drawText(editor_components::getOscillatorConfigText(value), 0, 0, w, h, juce::Justification::centred, true);

    // Set only after the mode text is drawn, which would otherwise come out in the icon font.
    g.setFont(widgets::getVostrelIconFont(12.0f));
    const int left = (w - 14) / 2;
    const int top = (h - 14) / 2 - 12;
    // The first ten of every twenty values show one mark, the other ten the second: 27 leaves 7
    // and gets X, 35 leaves 15 and gets the colon.
    g.drawText(value % 20 < 10 ? "X" : ":", left - 8, top, 14, 14, juce::Justification::centred, false);
    g.drawText(editor_components::getOscillatorConfigSymbol(value), left + 8, top, 14, 14,
               juce::Justification::centred, false);
    // Even values carry the phase reset line: 46 has it, 47 does not.
    if (value % 2 == 0)
    {
        const int x = (w - 12) / 2;
        g.drawHorizontalLine((h - 12) / 2 + 12, static_cast<float>(x), static_cast<float>(x + 12));
    }
}

DualVCOPanel::DualVCOPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                           ModulationPopupMenu& menu)
    : TorvasseMachinePanel(processor, track, menu, dualVcoTable(), BindLater{})
{
    // Called from this body rather than the base constructor, where virtual calls would not yet
    // reach the derived class.
    finishConstruction();
}

ChipPanel::ChipPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(processor, track, menu, chipTable(), BindLater{})
{
    finishConstruction();
}

void ChipPanel::resized()
{
    // The base lays out the columns first; run afterwards, it would undo the placing of the two
    // selector knobs.
    TorvasseMachinePanel::resized();
    editor_components::placeChipSelectorKnobs(*getControl(kChipWaveformColumn), *getControl(kChipSpeedColumn));
}

RawPanel::RawPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track, ModulationPopupMenu& menu)
    : TorvasseMachinePanel(processor, track, menu, rawTable(), BindLater{})
{
    // The selectors and the switch are filled and added before finishConstruction runs.
    for (const auto& b : kWaveform1Buttons)
        waveform1.addButton(b.glyph, juce::translate(b.tooltip));
    for (const auto& b : kWaveform2Buttons)
        waveform2.addButton(b.glyph, juce::translate(b.tooltip));
    const auto& columns = getTable().columns;
    addAndShow(waveform1, juce::translate(columns[kWaveform1Column].tooltip));
    waveform1.addChangeListener(this);
    addAndShow(waveform2, juce::translate(columns[kWaveform2Column].tooltip));
    waveform2.addChangeListener(this);
    reset.setButtonText(juce::translate("Reset"));
    // The button flips its state before onClick runs, so sendWaveform2 reads the new state.
    reset.setClickingTogglesState(true);
    addAndShow(reset, juce::translate("Resets the phase of oscillators 2 when triggered."));
    reset.onClick = [this] { sendWaveform2(); };
    finishConstruction();
    setHue(kHue);
}

RawPanel::~RawPanel()
{
    // Updates stop while the selectors and the switch still exist. Members are destroyed before
    // the base class, and refreshCustom uses them.
    stopUpdates();
    waveform1.removeChangeListener(this);
    waveform2.removeChangeListener(this);
}

// Oscillator 2's waveform and the reset switch travel together: a change of
// either writes both.
void RawPanel::sendWaveform2()
{
    // With index 1 and Reset on, (1 + 2) * 256 = 768 is sent; with Reset off it is 256.
    // refreshCustom undoes this packing.
    send(*getTable().columns[kWaveform2Column].id,
         (waveform2.selectedIndex + (reset.getToggleState() ? kResetFlag : 0)) * 256);
}

void RawPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == &waveform1)
        send(*getTable().columns[kWaveform1Column].id, waveform1.selectedIndex * 256);
    else if (source == &waveform2)
        sendWaveform2();
}

void RawPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    const int x = box.getX();
    const int w = box.getWidth();
    // Both selectors start 6 pixels above the caption's bottom.
    if (column == kWaveform1Column)
    {
        waveform1.setBounds(x, 14, w, 60);
    }
    else if (column == kWaveform2Column)
    {
        // A sixth of the column to the right centres its row of two in it.
        waveform2.setBounds(x + w / 6, 14, w, 20);
        // Sits directly under the selector, which ends at 14 + 20 = 34. The max keeps the width
        // from going negative in a column narrower than 12 pixels.
        reset.setBounds(x + 6, 34, std::max(w - 12, 0), 20);
    }
}

void RawPanel::refreshCustom(const juce::Identifier& id, int value)
{
    // Only the upper byte counts; whatever is in the lower one is dropped.
    const int v = value >> 8;
    if (id == *getTable().columns[kWaveform1Column].id)
    {
        waveform1.setSelectedIndex(v);
    }
    else if (id == *getTable().columns[kWaveform2Column].id)
    {
        const bool resetOn = v >= kResetFlag;
        // With a notification this would run onClick and send the packed value back, still with
        // the waveform index from before the report. A value of 768 gives v = 3, so Reset goes on
        // and index 1 is selected.
        reset.setToggleState(resetOn, juce::dontSendNotification);
        waveform2.setSelectedIndex(resetOn ? v - kResetFlag : v);
    }
}

// The Reset switch is left out: a right click on it opens no menu.
std::vector<juce::Component*> RawPanel::customComponents(size_t column)
{
    if (column == kWaveform1Column)
        return {&waveform1};
    if (column == kWaveform2Column)
        return {&waveform2};
    return {};
}
std::shared_ptr<TorvasseMachinePanel> makeSynthVoicePanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                          Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    std::shared_ptr<TorvasseMachinePanel> panel;
    switch (machine)
    {
    case DualVCOPanel::kMachine:
        panel = std::make_shared<DualVCOPanel>(processor, track, menu);
        break;
    case ChipPanel::kMachine:
        panel = std::make_shared<ChipPanel>(processor, track, menu);
        break;
    case RawPanel::kMachine:
        panel = std::make_shared<RawPanel>(processor, track, menu);
        break;
    default:
        return nullptr;
    }
    // Binding waits until the derived panel is complete and held by its shared_ptr. The default
    // case has already returned, so panel is not null here.
    panel->bindParameters();
    return panel;
}
} // namespace linqora::torvasse
