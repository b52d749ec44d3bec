/*
 * Stops a thread by request, logging when it overruns its expected time but still waiting until it
 * has ended.
 */
#include "engine/device/ThreadStop.h"

#include "foundation/VostrelLogger.h"

namespace linqora::engine_device
{
bool endThreadWithoutForce(juce::Thread& thread, int expectedMs, juce::WaitableEvent* wake)
{
    thread.signalThreadShouldExit();
    thread.notify();
    if (wake != nullptr)
        wake->signal();
    if (thread.waitForThreadToExit(expectedMs))
        return true;
    foundation::getGlobalLogger()->error("Thread {} did not end within {} ms; waiting for it",
                                         thread.getThreadName().toStdString(), expectedMs);
    // -1 waits without limit, so on either return the thread has ended.
    thread.waitForThreadToExit(-1);
    return false;
}
} // namespace linqora::engine_device
