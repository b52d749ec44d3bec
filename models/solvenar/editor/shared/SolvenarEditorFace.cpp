/*
 * Overwrites a face's four settings lists and, for both control inputs, the identifiers and the
 * footswitch bit, so a second call gives the same result. The ports' cvWord and expressionWord are
 * not touched and keep the model's values.
 */
#include "models/solvenar/editor/shared/SolvenarEditorFace.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

namespace linqora::solvenar
{
namespace
{
constexpr int kFootswitchBitA = 3;
constexpr int kFootswitchBitB = 4;
} // namespace

void setFamilySettingsRows(SolvenarEditorFace& face)
{
    face.midiChannelRows = {Settings_MidiChannelMain};
    face.midiPortRows = {Settings_MidiOutPortCfg,        Settings_MidiThruPortCfg,       Settings_MidiInputFilter,
                         Settings_MidiOutputFilter,      Settings_MidiEncoderOutputType, Settings_MidiEncoderOutputConf,
                         Settings_MidiParamInputEnabled};
    face.midiSyncRows = {Settings_MidiSyncIn, Settings_MidiSyncOut, Settings_MidiProgramChangeIn,
                         Settings_MidiProgramChangeOut};
    face.optionRows = {Settings_Tempo, Settings_ActiveAtStart, Settings_AnalogIoMode, Settings_KnobMode};
    // Index 0 is port A and index 1 port B; the identifiers and the bit of one entry must belong
    // to the same port.
    auto& a = face.controlInputs[0];
    a.mode = Settings_CtrlModeA;
    a.zero = Settings_CvZeroA;
    a.maximum = Settings_CvMaxA;
    a.destination = Settings_FswDestA;
    a.footswitchBit = kFootswitchBitA;
    auto& b = face.controlInputs[1];
    b.mode = Settings_CtrlModeB;
    b.zero = Settings_CvZeroB;
    b.maximum = Settings_CvMaxB;
    b.destination = Settings_FswDestB;
    b.footswitchBit = kFootswitchBitB;
}
} // namespace linqora::solvenar
