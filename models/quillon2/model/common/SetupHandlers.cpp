/*
 * Stores two setup masks read from the unit, one whole and one split into a value per track.
 */
#include "models/quillon2/model/common/SetupHandlers.h"

#include "models/quillon2/model/data/ParameterIdentifiers.h"

namespace linqora::quillon2
{
void applyFxSetup(editor_core::MachineDataObject& fx, uint32_t routingMask)
{
    fx.setValueFromMachine(FX_IdCompressorRoutingMask, static_cast<int>(routingMask), false);
}

void applyPatternSettings(editor_core::MachineDataObject& kit, uint16_t muteMask)
{
    // Clear bits are written too, which ends an earlier mute: 0x0005 gives 256 for tracks 0 and 2
    // and 0 for the others.
    for (int track = 0; track < kTrackCount; ++track)
        kit.setValueFromMachine(getTrackPatternMuteIdentifier(track),
                                ((muteMask >> track) & 1) != 0 ? kPatternMuteOn : 0, false);
}
} // namespace linqora::quillon2
