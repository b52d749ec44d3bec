#pragma once

// What the browsers' removals share: the Yes/No question posted to the
// notification manager, the wait for its answer on a job of the job pool
// (in steps, so a job asked to stop ends at its next step) and the guard that
// keeps an exception in such a job from leaving it, logged instead. The
// question is made on the message thread; the wait and the guard run on the
// job's thread.

#include "foundation/Notification.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace linqora::editor_components
{
using RemovalAnswer = std::shared_ptr<std::future<foundation::Notification::Response>>;

inline constexpr std::chrono::milliseconds kRemovalAnswerWaitStep{1000};

// A question with the buttons "Yes" and "No", not persistent.
std::shared_ptr<foundation::Notification> makeRemovalQuestion(const juce::String& text);

// Waits for the user in steps of `waitStep`; false when the job is asked to
// stop meanwhile, when there is no answer to wait for, when the question was
// withdrawn (its promise broken, as by a dismissal) and for any answer but
// Yes.
bool answeredYes(juce::ThreadPoolJob* job, const RemovalAnswer& answer,
                 std::chrono::milliseconds waitStep = kRemovalAnswerWaitStep);

// Runs the body; an exception is logged ("Error: " and its text, or
// "Unexpected exception!") and goes no further. The job has finished either
// way.
juce::ThreadPoolJob::JobStatus runGuarded(const std::function<void()>& body);
} // namespace linqora::editor_components
