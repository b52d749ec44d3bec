/*
 * Fades the trigger levels and flushes waiting log lines each tick.
 */
#include "models/marrowin/model/RealtimeStates.h"

namespace linqora::marrowin
{
void LqRealtimeStates::timerCallback()
{
    editor_core::decayTrigLights(triggerLevel);
    resynchronisations.flush();
}
} // namespace linqora::marrowin
