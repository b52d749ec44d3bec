/*
 * Each timer tick fades the trig lights, then flushes the pending resynchronisation reports.
 */
#include "models/quillon2/model/common/LqRealtimeStates.h"

#include "editor/core/processor/TrigLights.h"

namespace linqora::quillon2
{
void LqRealtimeStates::timerCallback()
{
    editor_core::decayTrigLights(trigActivity);
    resynchronisations.flush();
}
} // namespace linqora::quillon2
