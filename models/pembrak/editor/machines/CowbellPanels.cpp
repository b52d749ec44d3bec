/*
 * Builds the panels of the two cowbell machines from one shared table of four rows. Each
 * constructor passes its type, its identifier array and two tooltips to cowbellTable, hands the
 * result to MachinePanel and calls finishConstruction once that base exists. The identifiers are
 * matched by position, so both arrays must keep the order tune, decay, detune, level.
 */
#include "models/pembrak/editor/machines/CowbellPanels.h"

#include "models/pembrak/editor/machines/CommonRows.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

namespace linqora::pembrak
{
namespace
{
// The two machines differ only in their identifiers and two tooltips.
PanelTable cowbellTable(int type, const juce::Identifier* ids[4], const char* tuneTip, const char* decayTip)
{
    return {type,
            {bipolarRow("Tune", *ids[0], tuneTip), knobRow("Decay Time", *ids[1], decayTip),
             knobRow("Detune", *ids[2], "Sets the detune offset of the second oscillator."), overdriveRow(*ids[3])}};
}

// The parameter ids[4] is really a plain pointer, so the compiler does not check the length: an
// array with fewer entries would be read past its end.
const juce::Identifier* classicIds[4] = {&Sound_CbClassicTune, &Sound_CbClassicDecayTime, &Sound_CbClassicDetune,
                                         &Sound_CbClassicLevel};
const juce::Identifier* metallicIds[4] = {&Sound_CbMetallicTune, &Sound_CbMetallicDecay, &Sound_CbMetallicDetune,
                                          &Sound_CbMetallicLevel};
} // namespace

CowbellClassicPanel::CowbellClassicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   cowbellTable(kCowbellClassicType, classicIds, "Sets the base pitch of the two cowbell oscillators.",
                                "Sets the length of the decay phase of the cowbell sound."))
{
    finishConstruction();
}

CowbellMetallicPanel::CowbellMetallicPanel(WembelAudioProcessor& owner, Wembel::trackID_enum track)
    : MachinePanel(owner, track,
                   cowbellTable(kCowbellMetallicType, metallicIds, "Sets the base pitch of the two oscillators",
                                "Sets the length of the decay phase of the metallic cowbell sound."))
{
    finishConstruction();
}
} // namespace linqora::pembrak
