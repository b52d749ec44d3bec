/*
 * Passes triggers from the sample thread to a lamp through one flag, so several triggers between
 * two updates count as one.
 */
#include "models/solvenar/editor/shared/TriggerSubscriber.h"

namespace linqora::solvenar
{
void TriggerSubscriber::receiveSamples(const float* samples, int count)
{
    for (int i = 0; i < count; ++i)
        if (samples[i] != 0.0f)
        {
            triggered.store(true);
            return;
        }
}

void TriggerLamp::update(widgets::Led& lamp, int64_t nowMs)
{
    if (subscriber->takeTriggered())
        lastTriggerMs = nowMs;
    // With a trigger taken at 1000 ms, the lamp is lit at 1099 and dark at 1100.
    const int state = nowMs - lastTriggerMs < kLitMs ? kLitState : 0;
    if (state != lamp.state)
    {
        lamp.state = state;
        lamp.repaint();
    }
}
} // namespace linqora::solvenar
