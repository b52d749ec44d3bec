#include "models/quillon2/model/common/LqRealtimeStates.h"

#include "editor/core/processor/TrigLights.h"
#include "foundation/VostrelLogger.h"

namespace linqora::quillon2
{
void LqRealtimeStates::timerCallback()
{
    editor_core::decayTrigLights(trigActivity);
    for (uint32_t n = pendingResynchronisations.exchange(0); n > 0; --n)
        foundation::getGlobalLogger()->info("Private data decoder resynchronized.");
}
} // namespace linqora::quillon2
