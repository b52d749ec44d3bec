/*
 * Builds the panels of the digital machines and of Twinshot from tables of eight columns.
 * makeDigitalMachinePanel picks a class by machine type; its constructor gives the table from
 * tableOf to the base panel, adds the controls for rows of kind custom and calls
 * finishConstruction last. Stored values reach those controls through refreshCustom, while edits
 * leave through handlers that the constructors set. The custom controls are members of derived
 * classes, so destructors call stopUpdates before those members are destroyed.
 */
#include "models/pembrak/editor/machines/DigitalPanels.h"

#include "editor/widgets/LookAndFeelLookups.h"
#include "models/pembrak/editor/binding/ControlBinders.h"
#include "models/pembrak/editor/machines/ValueTexts.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace linqora::pembrak
{
namespace
{
constexpr auto K7 = ControlKind::knob;
// Serves as caption and as key: the DigitalPanel constructor finds the punch column by comparing
// captions with this text, so a row with another caption would get no button.
constexpr auto kPunchCaption = "Punch";
constexpr const char* kTuneTip =
    "Offsets the incoming note value. This parameter is bipolar. A setting of 0 leaves the pitch unchanged.";
constexpr const char* kDecayTip = "Sets the length of the decay phase of the machines internal amp envelope.";
constexpr const char* kSweepTip = "Sets the depth and time of the pitch sweep.";
constexpr const char* kModulationTip = "Sets the amount of modulation.";
constexpr const char* kModulationEnvTip = "Sets the depth of the modulation envelope.";
constexpr const char* kInharmonicityTip = "Sets the amount of inharmonicity.";
constexpr const char* kOverdriveTip =
    "Sets the overdrive (gain increase boost of the amp), located before the multi-mode filter in the signal path.";
constexpr const char* kPunchTip =
    "Adds pseudo-compression and distortion to the sound, which results in something similar to accent. (On, Off)";

// The row keeps the address of id, so the identifier must outlive the table. The caption can be
// changed because Bits has a second tune control, "Detune", and Twinshot has "Tune 1" and "Tune
// 2".
ColumnRow tune(const juce::Identifier& id, const char* caption = "Tune", const char* tip = kTuneTip)
{
    return {caption, ControlKind::tune, &id, tip};
}
ColumnRow decay(const juce::Identifier& id) { return {"Decay", K7, &id, kDecayTip}; }
// Kind custom means that the panel class supplies the control itself; here that is the punch
// button owned by DigitalPanel.
ColumnRow punch(const juce::Identifier& id, const char* tip = kPunchTip)
{
    return {kPunchCaption, ControlKind::custom, &id, tip};
}
// Listener binding is the default; the Twinshot table asks for valueChange instead.
ColumnRow overdrive(const juce::Identifier& id, const char* tip = kOverdriveTip,
                    BindingStyle style = BindingStyle::listener)
{
    return {"Overdrive", ControlKind::overdrive, &id, tip, style};
}
// Takes the columns by value and moves them on, so a braced list of rows can be passed without a
// second copy of the vector.
PanelTable digital(int type, std::vector<ColumnRow> columns) { return {type, std::move(columns), DigitalPanel::kForm}; }

// The ratio list has 128 texts, so the range 0 to 127 gives each position exactly one text. A
// change in the list's length must be matched here.
std::unique_ptr<juce::Slider> makeRatioKnob()
{
    auto knob = createListKnobFromTextVector({}, getOperatorRatioTexts());
    knob->setRange(0.0, 127.0, 1.0);
    return knob;
}

// The list's own range would reach one past the last chord, a position
// without a text that the unit does not know.
std::unique_ptr<juce::Slider> makeChordKnob()
{
    // With 38 chord texts the range becomes 0 to 37. It is taken from the list's size, so an added
    // chord needs no change here.
    auto knob = createListKnobFromTextVector({}, getChordTexts());
    knob->setRange(0.0, static_cast<double>(getChordTexts().size() - 1), 1.0);
    return knob;
}

// Unlike the two knobs above, this one gets its texts from a function and not from a list. The
// table reaches all three through a pointer in the last field of a row.
std::unique_ptr<juce::Slider> makeTwinshotDecayKnob()
{
    return std::make_unique<widgets::ListKnob>("Decay 1", 127, widgets::BaseKnob::valuePlusOneOrInfText);
}

// Maps a machine type to its columns. Their order is part of the contract: the SuperSaw panel
// reads its Sub row at index 6, and Twinshot's layout expects the sample rows at 1 and 5. Fields
// of a row are positional, so a row that needs only a caption growth or a knob factory must also
// spell out the binding style before it.
PanelTable tableOf(int type)
{
    switch (type)
    {
    // Pitch Sweep and Modulation Env use identifiers that start with Sound_MCMachine, not
    // Sound_MCKick, so a search for the kick's prefix misses them. The 2 in the Mod+Fdbk row is
    // its caption growth.
    case kDigitalKickType:
        return digital(type, {tune(Sound_MCKickTune),
                              {"Pitch Sweep", K7, &Sound_MCMachinePitchSweep, kSweepTip},
                              punch(Sound_MCKickPunch),
                              decay(Sound_MCKickDecay),
                              {"Square Mod", K7, &Sound_MCKickSquareModulation,
                               "Sets the amount of square-like modulation."},
                              {"Mod+Fdbk", K7, &Sound_MCKickTriangleModFdbk,
                               "Sets the amount of triangle-like modulation and feedback.", BindingStyle::valueChange, 2},
                              {"Modulation Env", K7, &Sound_MCMachineModulationEnv, kModulationEnvTip},
                              overdrive(Sound_MCKickLevel)});
    case kDigitalSnareType:
        return digital(type, {tune(Sound_MCSnareTune, "Tune",
                                   "Offsets the incoming note value. This paramter is bipolar. A setting of 0 leaves "
                                   "the pitch unchanged."),
                              {"Pitch Sweep", K7, &Sound_MCSnarePitchSweep, kSweepTip},
                              punch(Sound_MCSnarePunch),
                              decay(Sound_MCSnareDecay),
                              {"Inharmonicity", K7, &Sound_MCSnareInharmonicity, kInharmonicityTip},
                              {"Mod+Fdbk", K7, &Sound_MCSnareModFdbk, "Sets the amount of modulation and feedback."},
                              {"Modulation Env", K7, &Sound_MCSnareModulationEnv, kModulationEnvTip},
                              overdrive(Sound_MCSnareLevel)});
    // The two offset knobs stand in reverse order: Shimmer, in column 1, edits offset B, and
    // Radio, in column 4, edits offset A.
    case kDigitalMetalType:
        return digital(type, {tune(Sound_MCMetalTune),
                              {"Shimmer", K7, &Sound_MCMetalTuneOffsetB, "Sets the amount of tune offset B."},
                              punch(Sound_MCMetalPunch),
                              decay(Sound_MCMetalDecay),
                              {"Radio", K7, &Sound_MCMetalTuneOffsetA, "Sets the amount of tune offset A."},
                              {"Modulation", K7, &Sound_MCMetalModulation, kModulationTip},
                              {"Modulation Env", K7, &Sound_MCMetalModulationEnv, kModulationEnvTip},
                              overdrive(Sound_MCMetalLevel)});
    case kDigitalPercType:
        return digital(type, {tune(Sound_MCPercTune),
                              {"Pitch Sweep", K7, &Sound_MCPercPitchSweep, kSweepTip},
                              punch(Sound_MCPercPunch),
                              decay(Sound_MCPercDecay),
                              {"Inharmonicity", K7, &Sound_MCPercInharmonicity, kInharmonicityTip},
                              {"Modulation", K7, &Sound_MCPercModulation, kModulationTip},
                              {"Modulation Env", K7, &Sound_MCPercModulationEnv, kModulationEnvTip},
                              overdrive(Sound_MCPercLevel)});
    // Mod Ratio names makeRatioKnob as its factory, so the knob shows a ratio text for each
    // position instead of a number. The two zeros only fill the fields in front of the factory.
    case kDigitalToneType:
        return digital(type, {tune(Sound_MCToneTune),
                              {"Mod Ratio", K7, &Sound_MCToneModRatio, "Sets ratio between the operators.",
                               BindingStyle::valueChange, 0, 0, &makeRatioKnob},
                              punch(Sound_MCTonePunch),
                              decay(Sound_MCToneDecay),
                              {"Feedback", K7, &Sound_MCToneFeedback, "Sets the amount of feedback."},
                              {"Modulation", K7, &Sound_MCToneModulation, kModulationTip},
                              {"Modulation Env", K7, &Sound_MCToneModulationEnv, kModulationEnvTip},
                              overdrive(Sound_MCToneLevel)});
    // Mode/Chord gets its knob from makeChordKnob, whose positions run over unison modes first and
    // then chords. Punch has its own tooltip here, without the "(On, Off)" ending.
    case kDigitalChordType:
        return digital(
            type,
            {tune(Sound_MCChordTune),
             {"Waveform", K7, &Sound_MCChordWaveSweep, "Sweeps through the wavetable."},
             punch(Sound_MCChordPunch,
                   "Adds pseudo-compression and distortion to the sound, which results in something similar to accent."),
             decay(Sound_MCChordDecay),
             {"Mode/Chord", K7, &Sound_MCChordModeChord,
              "Sets the unison mode and selects chord. For more information about the MODE settings, please see",
              BindingStyle::valueChange, 0, 0, &makeChordKnob},
             {"Chord/Osc Bal.", K7, &Sound_MCChordChordOscBalance,
              "Sets the interval mix and chord balance. If TYPE is set to UNISON then BAL sets the amount of detune."},
             {"Filter Envelope", K7, &Sound_MCChordFilterEnvelope, "Sets the depth of the machines filter envelope."},
             overdrive(Sound_MCChordLevel)});
    // Captions and identifiers use different words here: Inharmonicity edits Color, Freq. Compl.
    // edits Shape and Modulation Env edits Contour.
    case kDigitalSnare2Type:
        return digital(type, {tune(Sound_MCSnare2Tune),
                              {"Pitch Sweep", K7, &Sound_MCSnare2Sweep,
                               "Sets the amount of sweep of the fundamental pitch frequency."},
                              punch(Sound_MCSnare2Punch),
                              decay(Sound_MCSnare2Decay),
                              {"Inharmonicity", K7, &Sound_MCSnare2Color, kInharmonicityTip},
                              {"Freq. Compl.", K7, &Sound_MCSnare2Shape,
                               "Sets the character of the strength of the snare modes."},
                              {"Modulation Env", K7, &Sound_MCSnare2Contour,
                               "Sets the length of the Decay time of the modulation envelope."},
                              overdrive(Sound_MCSnare2Level)});
    // As with the second snare, the captions differ from the identifiers: Spacing/Crunch edits
    // Sweep, Balance edits Shape, Body character edits Color and Body Envelope edits Contour.
    case kDigitalClapType:
        return digital(type, {tune(Sound_MCClapTune),
                              {"Spacing/Crunch", K7, &Sound_MCClapSweep,
                               "Sets the spacing and decay time of the initial clap trigs."},
                              punch(Sound_MCClapPunch),
                              decay(Sound_MCClapDecay),
                              {"Balance", K7, &Sound_MCClapShape,
                               "Sets the balance between noise (0) and FM body (127). Both will play at equal strength "
                               "at a value of 64."},
                              {"Body character", K7, &Sound_MCClapColor,
                               "Sets the modulation ratio, modulation depth and feedback for the clap FM body."},
                              {"Body Envelope", K7, &Sound_MCClapContour,
                               "Sets the decay time of the clap FM body envelope."},
                              overdrive(Sound_MCClapLevel)});
    case kDigitalToyType:
        return digital(type, {tune(Sound_MCToyTune),
                              {"Form", K7, &Sound_MCToyStructure,
                               "Changes the ratios between the operators. Using a modal like synthesis this parameter "
                               "approximates different materials."},
                              punch(Sound_MCToyPunch),
                              decay(Sound_MCToyDecay),
                              {"Impact", K7, &Sound_MCToyImpact,
                               "Sets the modulation and feedback depth of the modulator. This parameter controls the "
                               "amount of additional overtones, basically the impact of a stroke against the "
                               "material."},
                              {"Brightness", K7, &Sound_MCToyBrightness,
                               "Sets the level of the partials frequencies above the fundamental."},
                              {"Partial Decay", K7, &Sound_MCToyPartialDecay,
                               "Controls the decay and end levels of the partials/impact."},
                              overdrive(Sound_MCToyLevel)});
    // There is no Punch row: column 2 holds Balance. The DigitalPanel constructor therefore finds
    // no punch column, and the button is neither added nor bound.
    case kDigitalBitsType:
        return digital(
            type,
            {tune(Sound_MCBitsTune),
             tune(Sound_MCBitsDetune, "Detune", "Sets the tuning of oscillator 2, relative to oscillator 1."),
             {"Balance", K7, &Sound_MCBitsBalance,
              "Sets the mix between the oscillators and the noise. At a value of 0 it produces only noise. 1-64 fades "
              "in oscillator 1 and fades out the noise. 64-127 fades in oscillator 2 and keeps fading out the noise."},
             decay(Sound_MCBitsDecay),
             {"Waveform", K7, &Sound_MCBitsWaveform,
              "Sets the waveform of the oscillators.  The parameter snaps to the pure waveforms. A value above 64 "
              "narrows the duty cycle of the square waveform. Setting WAVE to 96, and then modulate it with an LFO "
              "with DEPTH set to 32 will create full range pulse width modulation."},
             {"Sample Rate Redux", K7, &Sound_MCBitsSampleRateRedux, "Sets the amount of sample rate reduction.",
              BindingStyle::valueChange, 8},
             {"Bit Redux", K7, &Sound_MCBitsBitRedux,
              "Sets the bit rate. The parameter range is from 16 bits to 2 bits."},
             overdrive(Sound_MCBitsLevel)});
    // Sub is a custom row whose caption is not the punch caption, so DigitalPanel passes over it
    // and DigitalSuperSawPanel supplies the control. Decay is written out because its tooltip
    // differs from the shared one.
    case kDigitalSuperSawType:
        return digital(
            type,
            {tune(Sound_SuperSawTune),
             {"Detune", K7, &Sound_SuperSawDeune,
              "Sets the amount of detuning of the six detune oscillators in relation to the fundamental oscillator."},
             {"Mix", K7, &Sound_SuperSawMix,
              "Sets the level of the detune oscillators in relation to the fundamental oscillator."},
             {"Decay", K7, &Sound_SuperSawDecay,
              "Sets the length of the decay phase of the machine's internal amp envelope."},
             {"Noise Mod", K7, &Sound_SuperSawNoiseModulation,
              "Sets the amount of noise modulation of the detune oscillators."},
             {"Detune Anim", K7, &Sound_SuperSawLFOMod,
              "Sets the detune oscillators' modulation amount. The detune oscillators are modulated separately in "
              "pairs by three hidden LFOs running at different rates."},
             {"Sub", ControlKind::custom, &Sound_SuperSawOscSub,
              "Detunes the fundamental oscillator down one or two octaves but leaves the detune oscillators' pitch "
              "unchanged."},
             overdrive(Sound_SuperSawOverdrive, "Sets the gain amount into the digital overdrive.")});
    // Two groups of four columns. The sample rows are custom with empty tooltips, and
    // TwinshotPanel supplies a chooser for each of them.
    case kTwinshotType:
        return digital(
            type,
            {tune(Sound_SpTwinshotTune1, "Tune 1"),
             {"Sample 1", ControlKind::custom, &Sound_SpTwinshotSlot1, ""},
             {"DJ Filter 1", ControlKind::bipolarKnob, &Sound_SpTwinshotFilter,
              "Filter for sample 1. The parameter ranges from a low-pass filter to a high-pass filter. Negative "
              "parameter values set a low-pass filer. Positive parameter values set a high-pass filter."},
             {"Decay 1", K7, &Sound_SpTwinshotDecay, "Sets the decay time of sample 1 level.",
              BindingStyle::valueChange, 0, 0, &makeTwinshotDecayKnob},
             tune(Sound_SpTwinshotTune2, "Tune 2"),
             {"Sample 2", ControlKind::custom, &Sound_SpTwinshotSlot2, ""},
             {"Mix", ControlKind::bipolarKnob, &Sound_SpTwinshotMix, "Sets the mix between sample 1 and 2."},
             overdrive(Sound_SpTwinshotOverdrive, kOverdriveTip, BindingStyle::valueChange)});
    // An unknown type gives a table without columns. The constructors below pass only types that
    // have a case above, so a new panel needs its case here too.
    default:
        return {type, {}};
    }
}
} // namespace

// Position in the list is the parameter value: 8 texts below 1, then 7 groups of 16, then 8 whole
// ratios, 128 in all. The static list is built on the first call and the returned reference stays
// valid until the program ends.
const std::vector<std::string>& getOperatorRatioTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> list{".0125", "0.075", "0.125", "0.250", "0.500", "0.750", "0.900", "0.990"};
        // Sixteen steps above each whole ratio 1..7, the last two just short
        // of the next whole one.
        for (int n = 1; n <= 7; ++n)
        {
            // The second and third steps grow with n and the others are fixed. For n = 2 the texts
            // start 2.000, 2.002, 2.020, 2.100 and reach 2.900.
            const double steps[] = {0.0,  n / 1000.0, n / 100.0, 0.1,  0.15, 0.2,  0.25, 0.3,
                                    0.4,  0.5,        0.6,       0.75, 0.8,  0.9};
            for (double step : steps)
                list.push_back(juce::String(n + step, 3).toStdString());
            // Taken from the next whole ratio: for n = 2 these two give 2.970 and 2.997. With them
            // the group has its 16 entries, so ratio n starts at position 8 + 16 * (n - 1); 2.000
            // is at 24.
            list.push_back(juce::String((n + 1) * 0.99, 3).toStdString());
            list.push_back(juce::String((n + 1) * 0.999, 3).toStdString());
        }
        // Ratios from 10 up get two decimals instead of three, which keeps four digits in each
        // text: 9.000, then 10.00. They fill positions 120 to 127.
        for (int n = 8; n <= 15; ++n)
            list.push_back(juce::String(static_cast<double>(n), n < 10 ? 3 : 2).toStdString());
        return list;
    }();
    return texts;
}

// The order is the parameter's numbering: 0 is "Unison x2", 3 is "Minor" and 37 is "Fifths".
// Inserting a text in the middle would give a new name to each value after it.
const std::vector<std::string>& getChordTexts()
{
    static const std::vector<std::string> texts{
        "Unison x2", "Unison x3", "Unison x4", "Minor",   "Major",    "sus2",      "sus4",      "m7",
        "M7",        "mMaj7",     "Maj7",      "7sus4",   "dim7",     "madd9",     "Madd9",     "m6",
        "M6",        "mb5",       "Mb5",       "m7b5",    "M7b5",     "M#5",       "m7#5",      "M7#5",
        "mb6",       "m9no5",     "M9no5",     "Madd9b5", "Maj7b5",   "M7b9no5",   "sus4#5b9",  "sus4add#5",
        "Maddb5",    "M6add4no5", "Maj7/6no5", "Maj9no5", "Fourths",  "Fifths"};
    return texts;
}

// Does not call finishConstruction but leaves it to the concrete classes, so that
// DigitalSuperSawPanel can add its selector first.
DigitalPanel::DigitalPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track, PanelTable panelTable)
    : MachinePanel(owner, track, std::move(panelTable))
{
    // Read back through getTable because panelTable has been moved from by now.
    const auto& columns = getTable().columns;
    // The captions are compared as text, not as pointers. One button serves the whole panel, so a
    // table may hold one Punch row at most; with two, the later one would set punchColumn.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].kind == ControlKind::custom && std::strcmp(columns[i].caption, kPunchCaption) == 0)
        {
            punchColumn = static_cast<int>(i);
            addAndShow(punch, juce::translate(columns[i].tooltip));
            setOnOffButtonHandler(punch, this, *columns[i].id);
        }
}

// The punch button is destroyed after this body and before the MachinePanel base, so updates have
// to end here, while refreshCustom can still reach it.
DigitalPanel::~DigitalPanel() { stopUpdates(); }

// Ignores any column but the punch one. In a panel without Punch nothing matches and nothing is
// placed.
void DigitalPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    if (static_cast<int>(column) != punchColumn)
        return;
    getCaption(column)->setBounds(box.getX(), box.getY(), box.getWidth(), 16);
    // Centres a button of 28 by 16 pixels across the box: in a box 60 wide it starts 16 pixels in.
    // A box narrower than 28 makes the offset negative, so the button sticks out equally on both
    // sides.
    punch.setBounds(box.getX() + (box.getWidth() - 28) / 2, box.getY() + 33, 28, 16);
}

// The test of punchColumn must come first: a negative value turned into size_t would index far
// past the columns. The toggle is set without a notification, so showing a stored value does not
// look like a click.
void DigitalPanel::refreshCustom(const juce::Identifier& id, int value)
{
    // Any value but 0 is on: the unit may hold a punch left by an older sound.
    if (punchColumn >= 0 && id == *getTable().columns[static_cast<size_t>(punchColumn)].id)
        punch.setToggleState(value != 0, juce::dontSendNotification);
}

// The returned pointer refers to a member of the panel, so the caller must not delete it. An empty
// list means that this class has no control for the column.
std::vector<juce::Component*> DigitalPanel::customComponents(size_t column)
{
    if (static_cast<int>(column) == punchColumn)
        return {&punch};
    return {};
}

// Defines the constructor for the ten panels that need nothing beyond the table and the punch
// button. finishConstruction runs in the concrete constructor, after DigitalPanel has added and
// bound the button.
#define LINQORA_DIGITAL_PANEL(ClassName, type)                                                                     \
    ClassName::ClassName(WembelAudioProcessor& owner, Wembel::trackID_enum track)                                  \
        : DigitalPanel(owner, track, tableOf(type))                                                                \
    {                                                                                                              \
        finishConstruction();                                                                                      \
    }
LINQORA_DIGITAL_PANEL(DigitalKickPanel, kDigitalKickType)
LINQORA_DIGITAL_PANEL(DigitalSnarePanel, kDigitalSnareType)
LINQORA_DIGITAL_PANEL(DigitalMetalPanel, kDigitalMetalType)
LINQORA_DIGITAL_PANEL(DigitalPercPanel, kDigitalPercType)
LINQORA_DIGITAL_PANEL(DigitalTonePanel, kDigitalToneType)
LINQORA_DIGITAL_PANEL(DigitalChordPanel, kDigitalChordType)
LINQORA_DIGITAL_PANEL(DigitalSnare2Panel, kDigitalSnare2Type)
LINQORA_DIGITAL_PANEL(DigitalClapPanel, kDigitalClapType)
LINQORA_DIGITAL_PANEL(DigitalToyPanel, kDigitalToyType)
LINQORA_DIGITAL_PANEL(DigitalBitsPanel, kDigitalBitsType)
#undef LINQORA_DIGITAL_PANEL

SubOscillatorButton::SubOscillatorButton(const juce::String& name, int offset) : juce::Button(name), octaveOffset(offset)
{
}

// Draws a square of 8 by 8 pixels and the octave number to its right. With a button of 48 by 16,
// the square sits at (12, 4) and the number starts at x = 32, 12 pixels wide. At a width of 32 or
// less no room is left for the number.
void SubOscillatorButton::paintButton(juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& colours = widgets::hueColoursOf(*this, hue);
    const int w = getWidth();
    const int h = getHeight();
    const int square = std::min(w, 32);
    // The pointer over a button lights it just as selection does.
    g.setColour(isHighlighted || getToggleState() ? colours.bright : colours.dim);
    g.fillRect((square - 8) / 2, (h - 8) / 2, 8, 8);
    g.setColour(juce::Colour(0xFFFAFAFA));
    g.drawText(juce::String(octaveOffset), juce::Rectangle<int>(square, 0, std::min(w - square, 12), h),
               juce::Justification::centred, true);
}

// Buttons are stored from the lowest octave up: index 0 is -2, index 1 is -1 and index 2 is 0, no
// sub oscillator. The tooltips follow the same order.
SubOscillatorSelector::SubOscillatorSelector()
{
    static const char* const tooltips[kButtons] = {"Sub oscillator 2 octaves below fundamental.",
                                                   "Sub oscillator 1 octave below fundamental.", "No sub oscillator."};
    for (int i = 0; i < kButtons; ++i)
    {
        auto button = std::make_unique<SubOscillatorButton>("Sub Oscillator " + juce::String(i - 2), i - 2);
        button->setClickingTogglesState(true);
        // A radio group reaches only buttons with the same parent, so the number 1 cannot clash
        // with groups in other components.
        button->setRadioGroupId(1);
        button->setTooltip(tooltips[i]);
        addAndMakeVisible(*button);
        // addAndMakeVisible takes no ownership; the buttons vector owns them and must keep them
        // alive as long as they are shown.
        buttons.push_back(std::move(button));
    }
    // Comes after the loop because it is given the filled vector.
    setSelectorButtonHandlers(*this, buttons);
}

// Destroys the buttons while the selector is still whole; a JUCE component takes itself out of its
// parent as it is destroyed.
SubOscillatorSelector::~SubOscillatorSelector() { buttons.clear(); }

// Shows a stored choice without notifying, so it is not sent back as an edit. An index outside 0
// to 2 is kept in selectedIndex but lights no button.
void SubOscillatorSelector::showIndex(int index)
{
    selectedIndex = index;
    // Clearing by hand matters for an index out of range: no button is then switched on, so the
    // radio group would not switch the old one off.
    for (auto& button : buttons)
        button->setToggleState(false, juce::dontSendNotification);
    if (index >= 0 && index < kButtons)
        buttons[static_cast<size_t>(index)]->setToggleState(true, juce::dontSendNotification);
}

void SubOscillatorSelector::resized()
{
    // No sub oscillator on top, two octaves down at the bottom.
    const int height = getHeight();
    // Integer division may leave a few pixels free at the bottom: a height of 50 gives rows of 16
    // at y = 0, 16 and 32, with 2 pixels over.
    const int row = height / kButtons;
    int y = 0;
    // Runs backwards because the vector starts with the lowest octave, which belongs at the
    // bottom.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    {
        const int h = std::min(row, height - y);
        (*it)->setBounds(0, y, getWidth(), h);
        y += h;
    }
}

DigitalSuperSawPanel::DigitalSuperSawPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : DigitalPanel(owner, track, tableOf(kDigitalSuperSawType))
{
    // Column 6 is the Sub row of the SuperSaw table; the number must follow if the rows are
    // reordered.
    addAndShow(subOscillator, juce::translate(getTable().columns[6].tooltip));
    subOscillator.addChangeListener(this);
    finishConstruction();
}

DigitalSuperSawPanel::~DigitalSuperSawPanel()
{
    // Must come first, since subOscillator is destroyed before the base destructor runs.
    // ~DigitalPanel calls stopUpdates again, so it has to stand a second call.
    stopUpdates();
    subOscillator.removeChangeListener(this);
}

// The parameter carries the choice in its upper byte: index 1 is sent as 256 and index 2 as 512.
// An index without a button is not sent, so an unknown stored value is not written back.
void DigitalSuperSawPanel::changeListenerCallback(juce::ChangeBroadcaster*)
{
    const int index = subOscillator.getSelectedIndex();
    if (index >= 0 && index < SubOscillatorSelector::kButtons)
        send(Sound_SuperSawOscSub, index * 256);
}

// Replaces DigitalPanel's version without calling it, which works because the SuperSaw table has
// no Punch row. The row is recognised by the address of its identifier, the same object that
// tableOf put in the table.
void DigitalSuperSawPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    if (getTable().columns[column].id == &Sound_SuperSawOscSub)
        subOscillator.setBounds(box.getX() + 12, box.getY() + 20, std::max(0, box.getWidth() - 12), 50);
}

// Undoes the factor of 256: 512 >> 8 is 2, no sub oscillator. The low byte is dropped, so 300
// shows index 1 as 256 does.
void DigitalSuperSawPanel::refreshCustom(const juce::Identifier& id, int value)
{
    if (id == Sound_SuperSawOscSub)
        subOscillator.showIndex(value >> 8);
}

std::vector<juce::Component*> DigitalSuperSawPanel::customComponents(size_t column)
{
    if (getTable().columns[column].id == &Sound_SuperSawOscSub)
        return {&subOscillator};
    return {};
}

// Members are initialised in the order of their declaration, so settings must be declared ahead of
// both choosers, which are built from it.
TwinshotPanel::TwinshotPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track, tableOf(kTwinshotType)),
      settings(owner.getWembelInterface().getSettings()), sample1(settings), sample2(settings)
{
    // The choosers keep the plain grey of a new panel: they take no hue.
    const auto background = widgets::hueColoursOf(*this, hue).dark;
    for (auto* chooser : {&sample1, &sample2})
    {
        chooser->sampleBox.combo.backgroundColour = background;
        chooser->playModeBox.setColour(juce::ComboBox::backgroundColourId, background);
        addAndShow(*chooser);
    }
    // Ties each chooser to the identifier that refreshCustom tests for. The lambdas are empty: the
    // panel adds no action of its own when a choice changes.
    setOnValueChanged(sample1, this, Sound_SpTwinshotSlot1, [](double) {});
    setOnValueChanged(sample2, this, Sound_SpTwinshotSlot2, [](double) {});
    finishConstruction();
}

// Both choosers are destroyed before the base, so updates end here while they still exist.
TwinshotPanel::~TwinshotPanel() { stopUpdates(); }

// Returns null for a column that holds no sample, which callers use to tell the two kinds apart.
// The column is not range-checked and must lie within the table.
TwinshotPanel::SampleSelectionAndPlayModeComponent* TwinshotPanel::chooserOf(size_t column)
{
    const auto* id = getTable().columns[column].id;
    return id == &Sound_SpTwinshotSlot1 ? &sample1 : id == &Sound_SpTwinshotSlot2 ? &sample2 : nullptr;
}

// As with the sub oscillator, the choice is in the bits above the low byte: a value of 768 shows
// entry 3.
void TwinshotPanel::refreshCustom(const juce::Identifier& id, int value)
{
    if (id == Sound_SpTwinshotSlot1)
        sample1.showValue(value >> 8);
    else if (id == Sound_SpTwinshotSlot2)
        sample2.showValue(value >> 8);
}

std::vector<juce::Component*> TwinshotPanel::customComponents(size_t column)
{
    if (auto* chooser = chooserOf(column))
        return {chooser};
    return {};
}

// Replaces the base layout to give the sample columns more room. The arrays of eight must match
// the eight rows of the Twinshot table, with the weight 6 at the sample rows 1 and 5.
void TwinshotPanel::resized()
{
    // The samples' columns take three times a knob's width, all of them cut
    // from a row inset 14 pixels on the left and 18 on the right.
    const int y0 = (getHeight() - 86) / 2;
    // The maxima keep the width from going negative in a very narrow panel. At a panel width of
    // 512 the row is 480 wide; the weights add up to 24, so a knob gets 40 pixels and a sample
    // column 120.
    const int width = std::max(0, std::max(0, getWidth() - 28) - 4);
    juce::Rectangle<int> area(14, y0, width, 86);
    std::array<LineSlot, 8> slots{};
    const int weights[8] = {2, 6, 2, 2, 2, 6, 2, 2};
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i] = {weights[i], LineSlot::proportional};
    std::array<juce::Rectangle<int>, 8> parts;
    layoutInLine(area, slots, parts);
    for (size_t i = 0; i < parts.size(); ++i)
    {
        const int x = parts[i].getX();
        const int w = parts[i].getWidth();
        if (auto* chooser = chooserOf(i))
        {
            // A chooser and its caption are inset 4 pixels on each side, so neighbouring columns
            // do not touch it.
            getCaption(i)->setBounds(x + 4, y0, std::max(0, w - 8), 20);
            chooser->setBounds(x + 4, y0 + 20, std::max(0, w - 8), 58);
            continue;
        }
        // Only columns with a control from the table get here, so getControl is not asked for a
        // sample column. The overdrive slider is 3 pixels taller than a knob.
        getCaption(i)->setBounds(x, y0, w, 20);
        const bool slider = getTable().columns[i].kind == ControlKind::overdrive;
        getControl(i)->setBounds(x, y0 + 20, w, slider ? 57 : 54);
    }
}

// The caller owns the new panel. A type that is not handled here gives null, so the result must be
// tested before use. A new machine needs a case here as well as one in tableOf.
std::unique_ptr<MachinePanel> makeDigitalMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                      Wembel::trackID_enum track)
{
    switch (machineType)
    {
    case kDigitalKickType:
        return std::make_unique<DigitalKickPanel>(processor, track);
    case kDigitalSnareType:
        return std::make_unique<DigitalSnarePanel>(processor, track);
    case kDigitalMetalType:
        return std::make_unique<DigitalMetalPanel>(processor, track);
    case kDigitalPercType:
        return std::make_unique<DigitalPercPanel>(processor, track);
    case kDigitalToneType:
        return std::make_unique<DigitalTonePanel>(processor, track);
    case kDigitalChordType:
        return std::make_unique<DigitalChordPanel>(processor, track);
    case kDigitalSnare2Type:
        return std::make_unique<DigitalSnare2Panel>(processor, track);
    case kDigitalClapType:
        return std::make_unique<DigitalClapPanel>(processor, track);
    case kDigitalToyType:
        return std::make_unique<DigitalToyPanel>(processor, track);
    case kDigitalBitsType:
        return std::make_unique<DigitalBitsPanel>(processor, track);
    case kDigitalSuperSawType:
        return std::make_unique<DigitalSuperSawPanel>(processor, track);
    case kTwinshotType:
        return std::make_unique<TwinshotPanel>(processor, track);
    default:
        return nullptr;
    }
}
} // namespace linqora::pembrak
