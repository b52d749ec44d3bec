/*
 * Defines the Brennic's own identifier constants and builds the tables derived from them. One .inc
 * list drives both the constants and the full list: it is included under two macros that decide
 * what an entry turns into, first a definition and later a list element. The slot lookups are
 * generated by a third macro and go through slotOf, which bounds the slot. The tables copy the
 * constants, so they must not be asked for before those have been constructed.
 */
#include "models/brennic/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::brennic
{
// The header's extern declaration gives these constants external linkage. A const at namespace
// scope would otherwise be private to this file, and users elsewhere would fail to link.
#define LINQORA_BRENNIC_IDENTIFIER(name) const juce::Identifier name{#name};
// Shared entries expand to nothing here, because the header's using declarations already name the
// Pembrak's objects and a definition would clash with them.
#define LINQORA_BRENNIC_SHARED_IDENTIFIER(name)
#include "models/brennic/model/data/ParameterIdentifiers.inc"
#undef LINQORA_BRENNIC_SHARED_IDENTIFIER
#undef LINQORA_BRENNIC_IDENTIFIER

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    // Both macros now expand to a bare element, so shared and own keys keep the order of the .inc
    // list.
    static const std::vector<juce::Identifier> all{
#define LINQORA_BRENNIC_IDENTIFIER(name) name,
#define LINQORA_BRENNIC_SHARED_IDENTIFIER(name) name,
#include "models/brennic/model/data/ParameterIdentifiers.inc"
#undef LINQORA_BRENNIC_SHARED_IDENTIFIER
#undef LINQORA_BRENNIC_IDENTIFIER
    };
    return all;
}

namespace Brennic
{
namespace
{
using SlotKeys = std::array<juce::Identifier, 5>;

// The slot is unsigned, so a negative int passed in wraps to a huge value and also ends in the
// empty identifier. Slot 2 gives the C key; slot 5 gives none.
const juce::Identifier& slotOf(const SlotKeys& keys, unsigned slot)
{
    // Static because it is returned by reference.
    static const juce::Identifier none;
    return slot < keys.size() ? keys[slot] : none;
}
} // namespace

// One lookup per family, source and kind; the arrays copy the constants on
// first use, when every constant of every library exists.
#define LINQORA_BRENNIC_SLOT_LOOKUP(function, prefix, source, kind)                                                   \
    const juce::Identifier& function(unsigned slot)                                                                   \
    {                                                                                                                 \
        static const SlotKeys keys{prefix##source##A##kind, prefix##source##B##kind, prefix##source##C##kind,        \
                                   prefix##source##D##kind, prefix##source##E##kind};                                 \
        return slotOf(keys, slot);                                                                                    \
    }

// This line pastes CV_VelocityADestination to CV_VelocityEDestination into one array; a source or
// kind with no such constant fails to compile.
LINQORA_BRENNIC_SLOT_LOOKUP(getCvVelocityDestinationIdentifier, CV_, Velocity, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvVelocityDepthIdentifier, CV_, Velocity, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvPitchBendDestinationIdentifier, CV_, PitchBend, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvPitchBendDepthIdentifier, CV_, PitchBend, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvModWheelDestinationIdentifier, CV_, ModWheel, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvModWheelDepthIdentifier, CV_, ModWheel, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvBreathDestinationIdentifier, CV_, Breath, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvBreathDepthIdentifier, CV_, Breath, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvAftertouchDestinationIdentifier, CV_, Aftertouch, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getCvAftertouchDepthIdentifier, CV_, Aftertouch, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getFxVelocityDestinationIdentifier, FX_, Velocity, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getFxPitchBendDestinationIdentifier, FX_, PitchBend, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getFxModWheelDestinationIdentifier, FX_, ModWheel, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getFxBreathDestinationIdentifier, FX_, Breath, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getFxAftertouchDestinationIdentifier, FX_, Aftertouch, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundVelocityDestinationIdentifier, Sound_, Velocity, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundVelocityDepthIdentifier, Sound_, Velocity, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundPitchBendDestinationIdentifier, Sound_, PitchBend, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundPitchBendDepthIdentifier, Sound_, PitchBend, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundModWheelDestinationIdentifier, Sound_, ModWheel, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundModWheelDepthIdentifier, Sound_, ModWheel, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundBreathDestinationIdentifier, Sound_, Breath, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundBreathDepthIdentifier, Sound_, Breath, Depth)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundAftertouchDestinationIdentifier, Sound_, Aftertouch, Destination)
LINQORA_BRENNIC_SLOT_LOOKUP(getSoundAftertouchDepthIdentifier, Sound_, Aftertouch, Depth)

#undef LINQORA_BRENNIC_SLOT_LOOKUP
} // namespace Brennic
} // namespace linqora::brennic
