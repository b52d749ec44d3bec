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
} // namespace linqora::solvenar
