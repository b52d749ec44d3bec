#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <string>

namespace linqora::editor_link
{
namespace InternalThread
{
// A named juce::Thread that runs one function. Not started by the
// constructor: the owner starts it (startThread, startRealtimeThread) and
// stops it with JUCE's calls. A body that loops checks
// juce::Thread::currentThreadShouldExit(). The destructor stops a thread that
// still runs.
class EvenMoreInternalThread : public juce::Thread
{
public:
    EvenMoreInternalThread(const std::string& name, std::function<void()> body);
    ~EvenMoreInternalThread() override;

    // Calls the body once; an empty body is a programming error
    // (std::bad_function_call).
    void run() override;

    // When the destructor reports a running body that has not returned (it
    // waits on for it: the body must not lose what it uses).
    static constexpr int kStopTimeoutMs = 5000;

private:
    std::function<void()> body;

    JUCE_DECLARE_NON_COPYABLE(EvenMoreInternalThread)
};
} // namespace InternalThread
} // namespace linqora::editor_link
