/*
 * Builds three tables of pointers to parameter identifiers, one for each of the prefixes Sound_,
 * FX_ and CV_. The macros paste prefix, source and slot letter into the constants' names, so the
 * tables share one layout and code that handles a modulation block can take any of them. Sound,
 * for instance, uses its table to declare its modulation parameters, to build the block it sends
 * and to apply the one it receives.
 */
#include "models/brennic/model/ModulationKeys.h"

#include "models/brennic/model/data/ParameterIdentifiers.h"

namespace linqora::brennic
{
// With Sound_ and Velocity this yields &Sound_Velocity, then &Sound_VelocityADepth to EDepth and
// the five destinations. The order must follow the members of ModulationKeys::Source, and the
// letters the slot order.
#define LINQORA_BRENNIC_SOURCE(prefix, source)                                                                    \
    ModulationKeys::Source                                                                                         \
    {                                                                                                              \
        &prefix##source,                                                                                           \
            {&prefix##source##ADepth, &prefix##source##BDepth, &prefix##source##CDepth, &prefix##source##DDepth,  \
             &prefix##source##EDepth},                                                                             \
        {                                                                                                          \
            &prefix##source##ADestination, &prefix##source##BDestination, &prefix##source##CDestination,          \
                &prefix##source##DDestination, &prefix##source##EDestination                                      \
        }                                                                                                          \
    }
// The sources must stand in the order of ModulationSource, because of() uses the enum value as the
// index. Swapping two lines would still compile but exchange their parameters.
#define LINQORA_BRENNIC_KEYS(prefix)                                                                               \
    ModulationKeys                                                                                                 \
    {                                                                                                              \
        &prefix##VelocityBipolar,                                                                                  \
        {                                                                                                          \
            LINQORA_BRENNIC_SOURCE(prefix, Velocity), LINQORA_BRENNIC_SOURCE(prefix, PitchBend),                   \
                LINQORA_BRENNIC_SOURCE(prefix, ModWheel), LINQORA_BRENNIC_SOURCE(prefix, Breath),                  \
                LINQORA_BRENNIC_SOURCE(prefix, Aftertouch)                                                         \
        }                                                                                                          \
    }

const ModulationKeys& soundModulationKeys()
{
    static const ModulationKeys keys = LINQORA_BRENNIC_KEYS(Sound_);
    return keys;
}

const ModulationKeys& fxModulationKeys()
{
    static const ModulationKeys keys = LINQORA_BRENNIC_KEYS(FX_);
    return keys;
}

const ModulationKeys& cvModulationKeys()
{
    static const ModulationKeys keys = LINQORA_BRENNIC_KEYS(CV_);
    return keys;
}

#undef LINQORA_BRENNIC_KEYS
#undef LINQORA_BRENNIC_SOURCE
} // namespace linqora::brennic
