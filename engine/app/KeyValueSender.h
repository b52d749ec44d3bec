#pragma once

#include "engine/app/HttpClientIfc.h"
#include "engine/app/UpdateService.h"
#include "engine/app/UsageReport.h"

#include "editor/core/link/InternalThread.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace linqora::engine_app
{
// Delivers usage reports to the update service, one at a time and oldest
// first, on a thread of its own, so that no caller waits for the network.
// A report whose request fails is lost; nothing is logged.
class KeyValueSender
{
public:
    explicit KeyValueSender(std::unique_ptr<HttpClientIfc> client,
                            std::string reportEndpoint = kUpdateServiceProductsUrl);
    // Stops the thread; reports still queued are dropped.
    ~KeyValueSender();

    KeyValueSender(const KeyValueSender&) = delete;
    KeyValueSender& operator=(const KeyValueSender&) = delete;

    // The owner starts the sending thread right after construction.
    void start();
    // Any thread: queues a copy of the report.
    void send(const UsageReport& report);
    // Ends the thread; a request under way is finished first.
    void stop();

    // The endpoint, then "?" and "&" between the pairs in key order, each key
    // and value percent-encoded (RFC 3986: all but A-Z a-z 0-9 - . _ ~).
    static std::string buildRequestUrl(const std::string& endpoint, const UsageReport& report);

    // A stable identifier of this computer ("/etc/machine-id"); empty when
    // there is none.
    static std::string getMachineIdentifier();

private:
    void sendingLoop();

    std::unique_ptr<HttpClientIfc> httpClient;
    editor_link::InternalThread::EvenMoreInternalThread thread;
    std::deque<UsageReport> queue;
    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::string reportEndpoint;
};

// The first line of a machine-id file without surrounding white space; empty
// when the file cannot be read.
std::string readMachineIdentifier(const juce::File& file);

std::string percentEncode(const std::string& text);
} // namespace linqora::engine_app
