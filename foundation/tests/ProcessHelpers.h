#pragma once

// Small helpers of the foundation tests: bounded waits and child processes.

#include "linqora/testing/WaitFor.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace linqora::foundation
{
namespace testing
{
inline constexpr std::chrono::milliseconds kDeadline{15000};

// Polls the condition until it holds or the deadline passes.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = kDeadline)
{
    return linqora::testsupport::waitFor(condition, timeout, std::chrono::milliseconds(5));
}

struct ProcessResult
{
    bool finished = false;
    int exitCode = -1;
    std::string output; // standard output and error together
};

// Runs a program to its end (killed after the deadline); it inherits this
// test's private folders through the environment.
inline ProcessResult runProcess(const juce::StringArray& arguments, std::chrono::milliseconds timeout = kDeadline)
{
    ProcessResult result;
    juce::ChildProcess child;
    if (! child.start(arguments, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return result;
    result.finished = child.waitForProcessToFinish(int(timeout.count()));
    if (! result.finished)
    {
        child.kill();
        child.waitForProcessToFinish(5000); // reaps it
    }
    result.output = child.readAllProcessOutput().toStdString();
    result.exitCode = result.finished ? int(child.getExitCode()) : -1;
    return result;
}
} // namespace testing
} // namespace linqora::foundation
