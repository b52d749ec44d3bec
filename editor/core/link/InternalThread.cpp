#include "editor/core/link/InternalThread.h"
#include "editor/core/link/ThreadStop.h"
#include "platform/os/ThreadScheduling.h"

namespace linqora::editor_link
{
namespace InternalThread
{
EvenMoreInternalThread::EvenMoreInternalThread(const std::string& name, std::function<void()> body)
    : juce::Thread(juce::String(name)), body(std::move(body))
{
}

EvenMoreInternalThread::~EvenMoreInternalThread()
{
    // Here, not in juce::Thread's destructor: the body must still exist while
    // the thread winds down. Never killed: a body that outlasts the bound is
    // reported and still waited for.
    stopBeforeFreeing(*this, sharedOr(kStopTimeoutMs));
}

void EvenMoreInternalThread::run()
{
    os::setCurrentThreadName(getThreadName().toStdString());
    body();
}
} // namespace InternalThread
} // namespace linqora::editor_link
