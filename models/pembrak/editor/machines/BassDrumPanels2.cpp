/*
 * Builds the FM, Silky, Hard, Plastic and Sharp bass drum panels from tables of eight columns.
 * Sharp and Silky take their first four columns from sweepTable and append four of their own,
 * while the other three write the table out because some of their early columns differ. FM and
 * Silky sit directly on MachinePanel and call finishConstruction and stopUpdates themselves. Hard,
 * Plastic and Sharp go through a base that also handles one selector column, which it is told by
 * index.
 */
#include "models/pembrak/editor/machines/BassDrumPanels2.h"

#include "editor/widgets/ActionButton.h"
#include "models/pembrak/editor/machines/CommonRows.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace linqora::pembrak
{
namespace
{
constexpr const char* kPitchTip = "Sets the pitch of the oscillator.";
constexpr const char* kSweepTimeTip = "Sets the pitch sweep time.";
constexpr const char* kSweepDepthTip = "Sets the depth of the pitch sweep.";
constexpr const char* kHoldTip = "Sets the length of the hold phase.";
constexpr const char* kHardWaveformTip = "Sets the oscillator waveform to sine, asymmetric sine or triangle.";
constexpr const char* kSharpWaveformTip =
    "Sets the waveform. There are five waveforms to choose from (Sine, Asymmetric Sine, Triangle, Sinetooth and "
    "Sawtooth), and there is a choice between letting the oscillator run freely, or have it reset each time the "
    "sound is trigged.";
// Column numbers counted from 0, each matching a row of its panel's table. A row added or moved
// ahead of one of these means changing the number too, or the special handling lands on the wrong
// column.
constexpr size_t kHardWaveformColumn = 4;
constexpr size_t kPlasticTypeColumn = 4;
constexpr size_t kPlasticLevelColumn = 5;
constexpr size_t kSharpWaveformColumn = 4;

// BD Sharp and BD Silky share their first four columns and Hold Time.
struct SweepIds
{
    // References rather than copies, because column rows hold the address of an identifier, as the
    // rows written with &Sound_ show. A copy kept in this struct would be gone once the call that
    // built the table ends.
    const juce::Identifier& tune;
    const juce::Identifier& sweepTime;
    const juce::Identifier& sweepDepth;
    const juce::Identifier& decay;
};

std::vector<ColumnRow> sweepColumns(const SweepIds& ids)
{
    // These are columns 0 to 3 of the finished table, so whatever a panel appends starts at column
    // 4.
    return {tuneRow(ids.tune, kPitchTip), knobRow("Sweep Time", ids.sweepTime, kSweepTimeTip),
            knobRow("Sweep Depth", ids.sweepDepth, kSweepDepthTip),
            knobRow("Decay Time", ids.decay, kDecayPhaseTooltip)};
}

PanelTable sweepTable(int type, const SweepIds& ids, std::initializer_list<ColumnRow> rest)
{
    PanelTable table{type, sweepColumns(ids)};
    // The elements of an initializer_list are const, so the rows are copied in. Their order is
    // kept: with four rows in rest, they become columns 4 to 7.
    table.columns.insert(table.columns.end(), rest.begin(), rest.end());
    return table;
}

PanelTable sharpTable()
{
    // Waveform has to stay first among the appended rows. It then lands in column 4, which is what
    // kSharpWaveformColumn tells the base panel.
    return sweepTable(kBassDrumSharpType,
                      {Sound_BdSharpTune, Sound_BdSharpSweepTime, Sound_BdSharpSweepDepth, Sound_BdSharpDecayTime},
                      {{"Waveform", ControlKind::custom, &Sound_BdSharpWaveform, kSharpWaveformTip},
                       knobRow("Hold Time", Sound_BdSharpHoldTime, kHoldTip),
                       knobRow("Tick Level", Sound_BdSharpTickLevel, "Sets the level of the transient tick."),
                       overdriveRow(Sound_BdSharpLevel)});
}
} // namespace

// The table can't come from sweepTable, since column 2 is FM Decay Time here and not Sweep Depth.
// The first oscillator has Tune, Sweep Time and Decay Time in columns 0, 1 and 3; the second has
// its decay, pitch and sweep in columns 2, 4 and 5, and column 6 sets how strongly it acts on the
// first.
BassDrumFMPanel::BassDrumFMPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(
          owner, track,
          {kBassDrumFMType,
           {tuneRow(Sound_BdFmTune, "Sets the pitch of the first (modulated) oscillator."),
            knobRow("Sweep Time", Sound_BdFmSweepTime,
                    "Sets the pitch sweep time of the first (modulated) oscillator."),
            knobRow("FM Decay Time", Sound_BdFmFmDecayTime,
                    "Sets the decay time of the second (modulating) oscillator.", 8),
            knobRow("Decay Time", Sound_BdFmDecayTime,
                    "Sets the length of the decay phase of the first (modulated) oscillator and, consequently, the "
                    "whole drum sound."),
            bipolarRow("FM Tune", Sound_BdFmFmTune, "Sets the pitch of the second (modulating) oscillator."),
            // FM Sweep Time takes 4 pixels of FM Amount's column.
            {"FM Sweep Time", ControlKind::knob, &Sound_BdFmFmSweepTime,
             "Sets the pitch sweep time of the second (modulating) oscillator.", BindingStyle::listener, 0, 4},
            {"FM Amount", ControlKind::knob, &Sound_BdFmFmAmount,
             "Sets the amount of frequency modulation from the second oscillator to the first.",
             BindingStyle::listener, 0, -4},
            overdriveRow(Sound_BdFmLevel)}})
{
    // Runs in the constructor's body, when MachinePanel has been built from the table. The
    // constructors of Hard, Plastic and Sharp, which use other bases, make no such call.
    finishConstruction();
}

// Dust Level, Hold Time, VCO Click and Overdrive follow the four shared columns as columns 4 to 7.
// None of them is of the custom kind, so no column index is needed.
BassDrumSilkyPanel::BassDrumSilkyPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(
          owner, track,
          sweepTable(kBassDrumSilkyType,
                     {Sound_BdSilkyTune, Sound_BdSilkySweepTime, Sound_BdSilkySweepDepth, Sound_BdSilkyDecayTime},
                     {knobRow("Dust Level", Sound_BdSilkyDustLevel, "Sets the level of subtle tape-like static."),
                      knobRow("Hold Time", Sound_BdSilkyHoldTime, kHoldTip),
                      knobRow("VCO Click", Sound_BdSilkyVCOClick, "Sets the soft, oscillator-generated click level."),
                      overdriveRow(Sound_BdSilkyLevel)}))
{
    finishConstruction();
}

// Stopping belongs in this destructor, while the panel is still whole. By the time the base
// destructor runs, the derived part is gone and virtual calls no longer reach it.
BassDrumFMPanel::~BassDrumFMPanel() { stopUpdates(); }
BassDrumSilkyPanel::~BassDrumSilkyPanel() { stopUpdates(); }

// The depth of the sweep is fixed on this machine, so Snap Amount takes the column where the
// shared table has Sweep Depth. The waveform row has no caption (nullptr) and must stay in column
// 4 to match kHardWaveformColumn.
BassDrumHardPanel::BassDrumHardPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : editor_components::WaveformSelectorPanel<MachinePanel>(kHardWaveformColumn, true, owner, track,
                   PanelTable{kBassDrumHardType,
                    {tuneRow(Sound_BdHardTune, kPitchTip),
                     knobRow("Sweep Time", Sound_BdHardSweepTime,
                             "Sets the pitch sweep time. The depth of the sweep is fixed."),
                     knobRow("Snap Amount", Sound_BdHardSnapAmount, "Sets the snap transient level."),
                     knobRow("Decay Time", Sound_BdHardDecayTime, kDecayPhaseTooltip),
                     {nullptr, ControlKind::custom, &Sound_BdHardWaveform, kHardWaveformTip},
                     knobRow("Hold Time", Sound_BdHardHoldTime,
                             "Sets the hold time, the time before the decay phase starts."),
                     knobRow("Tick Level", Sound_BdHardTickLevel, "Sets the level of transient tick."),
                     overdriveRow(Sound_BdHardLevel)}})
{
}

// The modulation type is a choice between two buttons, labelled 0 and 1, which the tooltip calls A
// and B. The selector belongs to column 4, and the level it works with is the knob in column 5,
// which resized() then moves.
BassDrumPlasticPanel::BassDrumPlasticPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : SelectorPanel(
          owner, track,
          {kBassDrumPlasticType,
           {tuneRow(Sound_BdPlasticTune, "Sets the pitch of the two interacting oscillator."),
            knobRow("Sweep Time", Sound_BdPlasticSweepTime,
                    "Sets the pitch sweep time of the two interacting oscillators."),
            knobRow("Sweep Depth", Sound_BdPlasticSweepDepth, kSweepDepthTip),
            knobRow("Decay Time", Sound_BdPlasticDecayTime, kDecayPhaseTooltip, -2),
            {"Modulation Type", ControlKind::custom, &Sound_BdPlasticModulationType,
             "The first (A) is linear Frequency Modula- tion between the oscillators. The second (B) is FM combined "
             "with ring modulation.",
             BindingStyle::listener, 4},
            knobRow("Modulation Level", Sound_BdPlasticModulationLevel,
                    "Sets the modulation depth. Both types of modulation (A,B) produce distinctive harmonics and the "
                    "plastic buoyancy."),
            knobRow("Tick Level", Sound_BdPlasticTickLevel, "Sets the level of the transient tick volume.", -2),
            overdriveRow(Sound_BdPlasticLevel)}},
          kPlasticTypeColumn, ButtonRowSelector::makeButtons<widgets::ColorfulActionButton>({"0", "1"}, juce::String()),
          28, 64)
{
    // Colourful buttons take their colours from their hue once it is set;
    // before that the lit one would draw dark on dark.
    modulationType.setHue(hue);
}

void BassDrumPlasticPanel::resized()
{
    // The base has to lay out the columns first. insetControl adjusts the place a control already
    // has, so run earlier its change would be overwritten by the base's layout.
    SelectorPanel::resized();
    // The Modulation Level knob sits 14 pixels into its column, 12 narrower;
    // its caption spans the knob widened by 11 pixels each side.
    insetControl(kPlasticLevelColumn, 14, 12, 11);
}

// Uses the same base as BD Acoustic, so the waveform buttons and the Reset switch under them are
// placed by the shared placeCustom, here in column 4 instead of 6.
BassDrumSharpPanel::BassDrumSharpPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : ResetWaveformPanel(owner, track, sharpTable(), kSharpWaveformColumn)
{
    // Puts the switch above its sibling controls, so that where they overlap it is drawn on top
    // and gets the mouse first. The false keeps it from taking the keyboard focus.
    reset.toFront(false);
}
} // namespace linqora::pembrak
