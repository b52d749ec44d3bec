/*
 * Sends usage reports as HTTP GET requests from a background thread, so that send() does not wait
 * for the network. Reports pass through a queue guarded by a mutex; the loop takes the oldest,
 * writes its pairs into a URL as a percent-encoded query and gives that to the HTTP client.
 * Separate helpers read a machine identifier from system files.
 */
#include "engine/app/KeyValueSender.h"

#include "engine/app/HttpClient.h"
#include "editor/core/link/ThreadStop.h"

namespace linqora::engine_app
{
KeyValueSender::KeyValueSender(std::unique_ptr<HttpClientIfc> client, std::string endpoint)
    : httpClient(std::move(client)), thread("KeyValueSender", [this] { sendingLoop(); }),
      reportEndpoint(std::move(endpoint))
{
}

KeyValueSender::~KeyValueSender()
{
    stop();
}

void KeyValueSender::start()
{
    thread.startThread();
}

void KeyValueSender::send(const UsageReport& report)
{
    {
        std::lock_guard<std::mutex> guard(queueLock);
        queue.push_back(report);
    }
    queueChanged.notify_all();
}

void KeyValueSender::stop()
{
    {
        // Under the lock, so the loop cannot miss the signal between its
        // check and its wait.
        std::lock_guard<std::mutex> guard(queueLock);
        thread.signalThreadShouldExit();
    }
    queueChanged.notify_all();
    // A request under way ends within the HTTP client's total time-out.
    editor_link::stopBeforeFreeing(thread, editor_link::StopDeadline(static_cast<int>(HttpClient::kTotalTimeoutMs) + 1000));
}

void KeyValueSender::sendingLoop()
{
    while (! thread.threadShouldExit())
    {
        UsageReport report;
        {
            std::unique_lock<std::mutex> lock(queueLock);
            // The condition is tested before sleeping, so reports queued before start() are picked
            // up without another notification.
            queueChanged.wait(lock, [this] { return thread.threadShouldExit() || ! queue.empty(); });
            // Exit wins over a filled queue: reports still waiting at stop() are dropped.
            if (thread.threadShouldExit())
                return;
            report = std::move(queue.front());
            queue.pop_front();
        }
        // Runs without the lock, so send() is not held up by a slow request. The result is
        // ignored, and a failed report is not tried again.
        httpClient->get(buildRequestUrl(reportEndpoint, report));
    }
}

std::string KeyValueSender::buildRequestUrl(const std::string& endpoint, const UsageReport& report)
{
    std::string url = endpoint;
    bool first = true;
    for (const auto& [key, value] : report)
    {
        // A first pair of "a b" and "1&2" adds ?a%20b=1%262, and later pairs start with &. An
        // empty report leaves the endpoint unchanged.
        url += first ? '?' : '&';
        first = false;
        url += percentEncode(key);
        url += '=';
        url += percentEncode(value);
    }
    return url;
}

std::string KeyValueSender::getMachineIdentifier()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    {
        std::string identifier = readMachineIdentifier(juce::File(path));
        // A missing file, an empty one or a blank first line all give an empty string, which moves
        // the search on to the next path.
        if (! identifier.empty())
            return identifier;
    }
    return {};
}

std::string readMachineIdentifier(const juce::File& file)
{
    if (! file.existsAsFile())
        return {};
    juce::StringArray lines;
    file.readLines(lines);
    if (lines.isEmpty())
        return {};
    return lines[0].trim().toStdString();
}

std::string percentEncode(const std::string& text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        // Made unsigned because a negative char would give a negative index into kDigits.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                                || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_'
                                || byte == '~';
        if (unreserved)
        {
            encoded.push_back(c);
        }
        else
        {
            encoded.push_back('%');
            // High half first: a space, 0x20, becomes %20. Text in UTF-8 is encoded byte by byte,
            // so one character may give several such groups.
            encoded.push_back(kDigits[byte >> 4]);
            encoded.push_back(kDigits[byte & 0x0f]);
        }
    }
    return encoded;
}
} // namespace linqora::engine_app
