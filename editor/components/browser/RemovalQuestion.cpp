/*
 * Builds the Yes/No question, turns its future into a plain bool on the job's thread and stops
 * exceptions at the job's edge. The removals nest them: runGuarded around a body that returns
 * early unless answeredYes is true.
 */
#include "editor/components/browser/RemovalQuestion.h"

#include "foundation/VostrelLogger.h"

#include <exception>
#include <vector>

namespace linqora::editor_components
{
std::shared_ptr<foundation::Notification> makeRemovalQuestion(const juce::String& text)
{
    return std::make_shared<foundation::Notification>(
        text, foundation::Notification::Question,
        std::vector<foundation::Notification::Response>{foundation::Notification::Yes, foundation::Notification::No},
        false);
}

bool answeredYes(juce::ThreadPoolJob* job, const RemovalAnswer& answer, std::chrono::milliseconds waitStep)
{
    if (answer == nullptr || ! answer->valid())
        return false;
    // The wait is cut into steps because shouldExit cannot wake a waiting future: with the 1000 ms
    // default, a stop request is noticed up to a second late.
    while (answer->wait_for(waitStep) != std::future_status::ready)
        if (job != nullptr && job->shouldExit())
            return false;
    try
    {
        return answer->get() == foundation::Notification::Yes;
    }
    catch (const std::future_error&)
    {
        return false; // the question was withdrawn
    }
}

juce::ThreadPoolJob::JobStatus runGuarded(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const std::exception& e)
    {
        foundation::getGlobalLogger()->error("Error: {}", e.what());
    }
    catch (...)
    {
        foundation::getGlobalLogger()->error("Unexpected exception!");
    }
    return juce::ThreadPoolJob::jobHasFinished;
}
} // namespace linqora::editor_components
