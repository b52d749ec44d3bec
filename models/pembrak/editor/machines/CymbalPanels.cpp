/*
 * Builds the three cymbal panels, each from a table of rows written out in its constructor. The
 * classic and metallic panels give their table straight to MachinePanel and then call
 * finishConstruction. The ride panel goes through RideTypePanel instead, which also receives the
 * position of the type column. The rows keep addresses of the parameter identifiers, not copies.
 */
#include "models/pembrak/editor/machines/CymbalPanels.h"

#include "models/pembrak/editor/machines/CommonRows.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

namespace linqora::pembrak
{
namespace
{
// Zero-based position of the "Type" row in the ride table: Tune is 0, Type is 1. It must change
// with the table if a row is put in front of Type.
constexpr size_t kRideTypeColumn = 1;
} // namespace

CymbalClassicPanel::CymbalClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kCymbalClassicType,
                    {bipolarRow("Tune", Sound_CyClassicTune,
                                "Sets the pitch of the interacting oscillators of the cymbal."),
                     bipolarRow("Tone", Sound_CyClassicTone, "Sets the metallic tone of the cymbal."),
                     knobRow("Decay Time", Sound_CyClassicDecay, "Sets the length of the decay phase of the cymbal."),
                     bipolarRow("Noise Color", Sound_CyClassicNoiseColor, "Sets the timbral color of the cymbal."),
                     overdriveRow(Sound_CyClassicLevel)}})
{
    finishConstruction();
}

// The 4 after the Transient Decay tooltip is knobRow's captionGrowth, which the other knob rows
// here leave at 0.
CymbalMetallicPanel::CymbalMetallicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   {kCymbalMetallicType,
                    {bipolarRow("Tune", Sound_CyMetallicTune,
                                "Sets the pitch of the ringmodulated oscillators of the metallic cymbal."),
                     bipolarRow("Tone", Sound_CyMetallicTone, "Sets the tone of the metallic transient."),
                     knobRow("Transient Decay", Sound_CyMetallicTransientDecay,
                             "Sets the length of the transient decay phase.", 4),
                     knobRow("Decay Time", Sound_CyMetallicDecayTime,
                             "Sets the length of the decay phase of the oscillators."),
                     overdriveRow(Sound_CyMetallicLevel)}})
{
    finishConstruction();
}

CymbalRidePanel::CymbalRidePanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : editor_components::RideTypePanel<MachinePanel>(
          kRideTypeColumn, owner, track,
          PanelTable{kCymbalRideType,
           {bipolarRow("Tune", Sound_CyRideTune,
                       "Sets the pitch of the interacting oscillators that make up the ride cymbal model."),
            {"Type", ControlKind::custom, &Sound_CyRideType,
             "Selects different sets of fundamental oscillator frequencies, as well as different inter-oscillator "
             "logical interaction."},
            knobRow("Hit Decay", Sound_CyRideHitDecay, "Sets the top decay."),
            knobRow("Tail Decay", Sound_CyRideTailDecay, "Sets the tail decay."),
            knobRow("Hit", Sound_CyRideComponent1, "Sets the level of the hit sound component."),
            knobRow("Timbre", Sound_CyRideComponent2, "Sets the level of the timbral sound component."),
            knobRow("Wash", Sound_CyRideComponent3, "Sets the level of the wash sound component."),
            overdriveRow(Sound_CyRideLevel)}})
{
}
} // namespace linqora::pembrak
