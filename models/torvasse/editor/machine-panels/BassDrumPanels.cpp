/*
 * Makes the editor panels of seven bass drum machines. A constructor describes its panel as a
 * table of eight columns, left to right, and hands it to a base panel together with the processor,
 * the track and the modulation menu. Columns of the kind custom hold a selector or transient
 * control that the base finds by column number, so these numbers and the order of the rows have to
 * agree. placeTransient, placeCustom and resized then set the bounds that differ from a plain
 * column. makeBassDrumPanel picks the panel by machine number.
 */
#include "models/torvasse/editor/machine-panels/BassDrumPanels.h"

#include "editor/widgets/ActionButton.h"
#include "models/torvasse/editor/machine-panels/MachinePanels.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace linqora::torvasse
{
namespace
{
constexpr auto K7 = ControlKind::knob;
constexpr const char* kTuneTip = "Sets the pitch of the oscillator.";
constexpr const char* kSweepDepthTip = "Sets the depth of the pitch sweep.";
constexpr const char* kDecayTip = "Sets the length of the decay phase.";
constexpr const char* kHoldTimeTip = "Sets the hold time, the time before the decay phase starts.";
constexpr const char* kLevelTip = "Sets the synth volume.";
constexpr const char* kThreeWaveformsTip = "Sets the oscillator waveform to sine, asymmetric sine or triangle.";
constexpr const char* kSixWaveformsTip =
    "Sets the waveform. There are six waveforms to choose from (Sine, Asymmetric Sine, Triangle, Sinetooth, "
    "Sawtooth and Square), and there is a choice between letting the oscillator run freely, or have it reset each "
    "time the sound is trigged.";
// Column numbers count from 0 and must follow the rows of the tables below: here the waveform
// comes after Tune, Sweep Time, Snap Amount and Decay Time. Inserting a row before it means
// raising this number too.
constexpr size_t kHardWaveformColumn = 4;
constexpr size_t kClassicWaveformColumn = 4;
// The transient comes two columns after the waveform, behind Hold Time. The base panel gets this
// number, and placeTransient uses it again to find the caption it places.
constexpr size_t kClassicTransientColumn = 6;
constexpr size_t kPlasticTypeColumn = 4;
constexpr size_t kPlasticLevelColumn = 5;

// BD Silky, BD Sharp and BD Acoustic open with the same five columns; only
// their parameters and the reach of Tune differ.
struct SweepIds
{
    // The order matters: the five members have one type, so two identifiers swapped in a caller's
    // braces still compile and tie a knob to the wrong parameter.
    const juce::Identifier& tune;
    const juce::Identifier& sweepTime;
    const juce::Identifier& sweepDepth;
    const juce::Identifier& decay;
    const juce::Identifier& hold;
};

// Builds the first five rows from ids and appends rest, whose first row becomes column 5. The rows
// hold the addresses of the identifiers that ids refers to, not of ids itself, which is a
// temporary in the calls below and gone once the base is constructed.
PanelTable sweepTable(int machine, ControlKind tune, const SweepIds& ids, std::initializer_list<ColumnRow> rest)
{
    PanelTable table{machine,
                     {{"Tune", tune, &ids.tune, kTuneTip},
                      {"Sweep Time", K7, &ids.sweepTime, "Sets the pitch sweep time."},
                      {"Sweep Depth", K7, &ids.sweepDepth, kSweepDepthTip},
                      {"Decay Time", K7, &ids.decay, kDecayTip},
                      {"Hold Time", K7, &ids.hold, "Sets the length of the hold phase."}}};
    // The rows have to be copied: an initializer_list gives const access to its elements, and its
    // array does not outlive the caller's full expression.
    table.columns.insert(table.columns.end(), rest.begin(), rest.end());
    return table;
}
} // namespace

// The waveform row has no caption text and is of the kind custom: its control is the selector of
// the base, which is told the column by its first argument.
BassDrumHardPanel::BassDrumHardPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                     ModulationPopupMenu& menu)
    : editor_components::WaveformSelectorPanel<TorvasseMachinePanel>(
          kHardWaveformColumn, true, processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", ControlKind::wideTune, &Sound_BdHardTune, kTuneTip},
                      {"Sweep Time", K7, &Sound_BdHardSweepTime,
                       "Sets the pitch sweep time. The depth of the sweep is fixed."},
                      {"Snap Amount", K7, &Sound_BdHardSnapAmount, "Sets the snap transient level."},
                      {"Decay Time", K7, &Sound_BdHardDecayTime, kDecayTip},
                      {nullptr, ControlKind::custom, &Sound_BdHardWaveform, kThreeWaveformsTip},
                      {"Hold Time", K7, &Sound_BdHardHoldTime, kHoldTimeTip},
                      {"Tick", K7, &Sound_BdHardTickLevel, "Sets the level of transient tick."},
                      {"Level", K7, &Sound_BdHardLevel, kLevelTip}}})
{
}

// Two columns are custom here, 4 for the waveform and 6 for the transient, and the base gets both
// numbers. Column 2 is Sweep Depth, where the hard panel, whose sweep has a fixed depth, has Snap
// Amount.
BassDrumClassicPanel::BassDrumClassicPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                           ModulationPopupMenu& menu)
    : editor_components::TransientPanel<TorvasseMachinePanel>(
          kClassicWaveformColumn, kClassicTransientColumn, processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", ControlKind::wideTune, &Sound_BdClassicTune, kTuneTip},
                      {"Sweep Time", K7, &Sound_BdClassicSweepTime,
                       "Sets the pitch sweep time. Low values result in a short sweep."},
                      {"Sweep Depth", K7, &Sound_BdClassicSweepDepth, kSweepDepthTip},
                      {"Decay Time", K7, &Sound_BdClassicDecayTime, kDecayTip},
                      {nullptr, ControlKind::custom, &Sound_BdClassicWaveform, kThreeWaveformsTip},
                      {"Hold Time", K7, &Sound_BdClassicHoldTime, kHoldTimeTip},
                      {"Transient", ControlKind::custom, &Sound_BdClassicTransient,
                       "Sets the level of the tick or noise transient sound."},
                      {"Level", K7, &Sound_BdClassicLevel, kLevelTip}}})
{
}

void BassDrumClassicPanel::placeTransient(juce::Rectangle<int> box)
{
    // The caption gives way to a panel lower than a caption; the kind box
    // sits centred in the column's left 40 pixels, and the level slider takes
    // the rest of the column and 8 pixels of the next, from 15 above the
    // caption's foot to a pixel below the panel.
    const int x = box.getX();
    const int c = box.getWidth();
    const int height = box.getHeight();
    const int h = std::min(height, 20);
    const int m = std::min(c, 40);
    getCaption(kClassicTransientColumn)->setBounds(x, 0, c, h);
    // At most 62 pixels below the caption count for the kind box, so it stays near the caption in
    // a tall panel: heights of 82 and 200 give it the same y.
    const int areaHeight = std::min(height - h, 62);
    // For x = 100, c = 60 and a height of 82, h is 20, m is 40 and areaHeight is 62, so the box
    // starts at x 100 + 8 - 6 = 102 and y 20 - 10 + 19 = 29. Its size stays 52 x 24 at any panel
    // size.
    transientKind.setBounds(x + 8 + (m - 52) / 2, h - 10 + (areaHeight - 24) / 2, 52, 24);
    // With the same numbers the slider gets x 148, y 5, width 20 and height 78, and so ends at 83.
    // A column of 40 pixels or less leaves it no width, since m then equals c.
    transientLevel.setBounds(x + m + 8, h - 15, c - m, height - h + 16);
}

// Columns 0, 1 and 3 belong to the modulated oscillator, 2, 4 and 5 to the modulating one. The two
// width changes add up to 0, so Level after them keeps its place; changing one means changing the
// other.
BassDrumFMPanel::BassDrumFMPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                 ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          PanelTable{kMachine,
                     {{"Tune", ControlKind::wideTune, &Sound_BdFmTune,
                       "Sets the pitch of the first (modulated) oscillator."},
                      {"Sweep Time", K7, &Sound_BdFmSweepTime,
                       "Sets the pitch sweep time of the first (modulated) oscillator."},
                      {.caption = "FM Decay Time",
                       .kind = K7,
                       .id = &Sound_BdFmFmDecayTime,
                       .tooltip = "Sets the decay time of the second (modulating) oscillator.",
                       .captionGrowth = 8},
                      {"Decay Time", K7, &Sound_BdFmDecayTime,
                       "Sets the length of the decay phase of the first (modulated) oscillator and, consequently, "
                       "the whole drum sound."},
                      {"FM Tune", ControlKind::wideTune, &Sound_BdFmFmTune,
                       "Sets the pitch of the second (modulating) oscillator."},
                      // FM Sweep Time takes 4 pixels of FM Amount's column.
                      {.caption = "FM Sweep Time",
                       .kind = K7,
                       .id = &Sound_BdFmFmSweepTime,
                       .tooltip = "Sets the pitch sweep time of the second (modulating) oscillator.",
                       .widthChange = 4},
                      {.caption = "FM Amount",
                       .kind = K7,
                       .id = &Sound_BdFmFmAmount,
                       .tooltip = "Sets the amount of frequency modulation from the second oscillator to the first.",
                       .widthChange = -4},
                      {"Level", K7, &Sound_BdFmLevel, kLevelTip}}})
{
    // A panel built straight on TorvasseMachinePanel makes this call itself, as BassDrumSilkyPanel
    // does too; the panels on the selector, transient and waveform bases have no such call in
    // their own constructors.
    finishConstruction();
}

// The base gets the two buttons, A and B, ready made, along with the number of the column they go
// to. Rows that change the caption's growth name their fields; the positional ones leave it at its
// default.
BassDrumPlasticPanel::BassDrumPlasticPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                           ModulationPopupMenu& menu)
    : editor_components::SelectorPanel<TorvasseMachinePanel>(
          kPlasticTypeColumn,
          editor_components::ButtonRowSelector::makeButtons<widgets::ColorfulActionButton>({"A", "B"}, juce::String()),
          28, 58, processor, track, menu,
          PanelTable{
              kMachine,
              {{"Tune", ControlKind::wideTune, &Sound_BdPlasticTune,
                "Sets the pitch of the two interacting oscillator."},
               {"Sweep Time", K7, &Sound_BdPlasticSweepTime,
                "Sets the pitch sweep time of the two interacting oscillators."},
               {"Sweep Depth", K7, &Sound_BdPlasticSweepDepth, kSweepDepthTip},
               {.caption = "Decay Time", .kind = K7, .id = &Sound_BdPlasticDecayTime, .tooltip = kDecayTip,
                .captionGrowth = -2},
               {.caption = "Modulation Type",
                .kind = ControlKind::custom,
                .id = &Sound_BdPlasticModulationType,
                .tooltip = "The first (A) is linear Frequency Modula- tion between the oscillators. The second (B) is "
                           "FM combined with ring modulation.",
                .captionGrowth = 4},
               {"Modulation Level", K7, &Sound_BdPlasticModulationLevel,
                "Sets the modulation depth. Both types of modulation (A,B) produce distinctive harmonics and the "
                "plastic buoyancy."},
               {.caption = "Tick", .kind = K7, .id = &Sound_BdPlasticTickLevel,
                .tooltip = "Sets the level of the transient tick volume.", .captionGrowth = -2},
               {"Level", K7, &Sound_BdPlasticLevel, "Sets the volume of the sound."}}})
{
    // Colourful buttons take their colours from their hue once it is set;
    // before that the lit one would draw dark on dark.
    modulationType.setHue(hue);
}

void BassDrumPlasticPanel::resized()
{
    // The base has to lay out the columns first: it places this knob and its caption too, and
    // would undo an inset made before it.
    SelectorPanel::resized();
    // The Modulation Level knob sits 14 pixels into its column, 12 narrower;
    // its caption spans the knob widened by 11 pixels each side.
    insetControl(kPlasticLevelColumn, 14, 12, 11);
}

// Dust Level, VCO Click and Level become columns 5 to 7 after the shared five. None of them is
// custom, so the panel needs no selector base.
BassDrumSilkyPanel::BassDrumSilkyPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                       ModulationPopupMenu& menu)
    : TorvasseMachinePanel(
          processor, track, menu,
          sweepTable(kMachine, ControlKind::wideTune,
                     {Sound_BdSilkyTune, Sound_BdSilkySweepTime, Sound_BdSilkySweepDepth, Sound_BdSilkyDecayTime,
                      Sound_BdSilkyHoldTime},
                     {{"Dust Level", K7, &Sound_BdSilkyDustLevel, "Sets the level of subtle tape-like static."},
                      {"VCO Click", K7, &Sound_BdSilkyVCOClick, "Sets the soft, oscillator-generated click level."},
                      {"Level", K7, &Sound_BdSilkyLevel, kLevelTip}}))
{
    finishConstruction();
}

// The table is taken by value and moved on to the base. Its row at kColumn has to be the custom
// waveform row, because the base is told to use that column.
WaveformGroupPanel::WaveformGroupPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                       ModulationPopupMenu& menu, PanelTable table)
    : editor_components::ResetWaveformPanel<TorvasseMachinePanel>(kColumn, processor, track, menu, std::move(table))
{
    // Raises the switch above its sibling components; false leaves the keyboard focus where it is.
    reset.toFront(false);
}

void WaveformGroupPanel::placeCustom(size_t column, juce::Rectangle<int> box)
{
    if (column != waveformColumn)
        return;
    // From the top of the column in turn: the caption, the selector's 40
    // pixels (drawn 8 higher, into the caption's foot), the switch's 24; each
    // gets what the panel's height leaves.
    const int x = box.getX();
    const int c = box.getWidth();
    const int height = box.getHeight();
    const int captionHeight = std::min(height, 20);
    // In a panel 100 high the caption ends at 20, the selector runs from 12 to 52 and the switch
    // from 60 to 84. At a height of 50 the selector gets the remaining 30 and the switch nothing.
    const int selectorHeight = std::min(height - captionHeight, 40);
    getCaption(column)->setBounds(x, 0, c, captionHeight);
    waveform.setBounds(x, captionHeight - 8, c, selectorHeight);
    // The switch keeps 2 pixels free on both sides, and max stops its width at 0 in a column
    // narrower than 4.
    reset.setBounds(x + 2, captionHeight + selectorHeight, std::max(c - 4, 0),
                    std::max(std::min(height - captionHeight - selectorHeight, 24), 0));
}

// The waveform is the second row after the shared five and so lands in column 6, which has to be
// the kColumn that WaveformGroupPanel hands to its base. A row added before it would break that
// match.
BassDrumSharpPanel::BassDrumSharpPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                       ModulationPopupMenu& menu)
    : WaveformGroupPanel(processor, track, menu,
                         sweepTable(kMachine, ControlKind::wideTune,
                                    {Sound_BdSharpTune, Sound_BdSharpSweepTime, Sound_BdSharpSweepDepth,
                                     Sound_BdSharpDecayTime, Sound_BdSharpHoldTime},
                                    {{"Tick", K7, &Sound_BdSharpTickLevel, "Sets the level of the transient tick."},
                                     {"Waveform", ControlKind::custom, &Sound_BdSharpWaveform, kSixWaveformsTip},
                                     {"Level", K7, &Sound_BdSharpLevel, kLevelTip}}))
{
}

// Arranged like BassDrumSharpPanel, with the waveform in column 6 again. Tune is of the kind tune
// here instead of wideTune, and Impact stands in the place of Tick.
BassDrumAcousticPanel::BassDrumAcousticPanel(editor_core::SynthAudioProcessor& processor, Torvasse::trackID_t track,
                                             ModulationPopupMenu& menu)
    : WaveformGroupPanel(processor, track, menu,
                         sweepTable(kMachine, ControlKind::tune,
                                    {Sound_BdAcousticTune, Sound_BdAcousticSweepTime, Sound_BdAcousticSweepDepth,
                                     Sound_BdAcousticDecay, Sound_BdAcousticHoldTime},
                                    {{"Impact", K7, &Sound_BdAcousticImpact, "Sets the level of the transient tick."},
                                     {"Waveform", ControlKind::custom, &Sound_BdAcousticWaveform, kSixWaveformsTip},
                                     {"Level", K7, &Sound_BdAcousticLevel, kLevelTip}}))
{
}

// The kMachine tested here is also the number the panel's constructor puts in its table, so the
// two cannot drift apart. Two panels with the same number would not compile, since case labels
// have to differ.
std::shared_ptr<TorvasseMachinePanel> makeBassDrumPanel(int machine, editor_core::SynthAudioProcessor& processor,
                                                        Torvasse::trackID_t track, ModulationPopupMenu& menu)
{
    switch (machine)
    {
    case BassDrumHardPanel::kMachine:
        return std::make_shared<BassDrumHardPanel>(processor, track, menu);
    case BassDrumClassicPanel::kMachine:
        return std::make_shared<BassDrumClassicPanel>(processor, track, menu);
    case BassDrumFMPanel::kMachine:
        return std::make_shared<BassDrumFMPanel>(processor, track, menu);
    case BassDrumPlasticPanel::kMachine:
        return std::make_shared<BassDrumPlasticPanel>(processor, track, menu);
    case BassDrumSilkyPanel::kMachine:
        return std::make_shared<BassDrumSilkyPanel>(processor, track, menu);
    case BassDrumSharpPanel::kMachine:
        return std::make_shared<BassDrumSharpPanel>(processor, track, menu);
    case BassDrumAcousticPanel::kMachine:
        return std::make_shared<BassDrumAcousticPanel>(processor, track, menu);
    default:
        // A number that belongs to none of the seven gives an empty pointer, so a caller has to
        // test the result before using it.
        return nullptr;
    }
}
} // namespace linqora::torvasse
