/*
 * Posts the first trigger at once and leaves later ones as a flag for the running timer.
 */
#include "editor/components/panels/CappedAsyncUpdater.h"

namespace linqora::editor_components
{
AsyncUpdaterWithCappedFrequency::~AsyncUpdaterWithCappedFrequency()
{
    stopTimer();
    cancelPendingUpdate();
}

void AsyncUpdaterWithCappedFrequency::triggerUpdate()
{
    if (! isTimerRunning())
    {
        triggerAsyncUpdate();
        startTimer(minimumIntervalMs);
        return;
    }
    updatePending = true;
}

void AsyncUpdaterWithCappedFrequency::timerCallback()
{
    // After a post the timer runs on, so a trigger soon after it still waits.
    if (! updatePending.exchange(false))
    {
        stopTimer();
        return;
    }
    triggerAsyncUpdate();
}
} // namespace linqora::editor_components
