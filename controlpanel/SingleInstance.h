#pragma once

// One normal-mode control panel per user: the first start listens on a local
// socket in the per-user runtime folder; a later start hands its command line
// over there and ends.

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace linqora::controlpanel
{
// "<XDG_RUNTIME_DIR or the temporary folder>/linqora-controlpanel.socket".
std::string defaultInstanceSocketPath();

// True when a running instance took the command line.
bool forwardToRunningInstance(const std::string& socketPath, const juce::String& commandLine);

class InstanceListener
{
public:
    // Each handed-over command line reaches `received` on the message thread.
    InstanceListener(std::string socketPath, std::function<void(const juce::String&)> received);
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    bool isListening() const { return listeningHandle >= 0; }

private:
    void run();

    std::string socketPath;
    std::function<void(const juce::String&)> received;
    int listeningHandle = -1;
    std::atomic<bool> stopping{false};
    std::thread thread;
};
} // namespace linqora::controlpanel
