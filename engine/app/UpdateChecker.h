#pragma once

#include "engine/app/HttpClientIfc.h"
#include "engine/app/UpdateService.h"

#include <juce_core/juce_core.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::engine_app
{
struct UpdateInfo
{
    std::string productName;
    std::string versionName;
    std::string downloadUrl;
    std::string link;
};

// One update check: fetches the products list on a worker thread, picks the
// entry of one product and tells the listeners whether its published version
// is newer than ours. A request that fails ends the check without any call.
class UpdateChecker
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // Called on the checker's worker thread.
        virtual void updateAvailable(const UpdateInfo& info) = 0;
        virtual void updateCheckFinished() = 0;
    };

    explicit UpdateChecker(std::unique_ptr<HttpClientIfc> client, UpdateEndpoints endpoints = {});
    // Blocks until a running check has finished its request and parse.
    ~UpdateChecker();

    UpdateChecker(const UpdateChecker&) = delete;
    UpdateChecker& operator=(const UpdateChecker&) = delete;

    // Listeners are added before checkForUpdates and removed only after the
    // check has ended: the list is read from the worker thread unguarded.
    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    // Starts a check and returns at once. A version containing '-' is a
    // pre-release and asks the pre-release list.
    void checkForUpdates(const std::string& productName, const std::string& currentVersion);

    // {productName, "", "", ""} unless the text is a products list holding the
    // product with a published version.
    static UpdateInfo parseProductsList(const std::string& productName, const std::string& text);
    // The dot-separated numbers of a version, plus the code of a trailing
    // ASCII letter ("2.25.3b" gives 2, 25, 3, 98).
    static std::vector<int> parseVersionNumbers(const std::string& text);
    static bool isNewerVersion(const std::string& available, const std::string& current);

private:
    void runCheck(const std::string& productName, const std::string& currentVersion, const std::string& url);

    std::unique_ptr<HttpClientIfc> httpClient;
    juce::ListenerList<Listener> listeners;
    std::string lastResponse;
    std::mutex responseLock;
    std::future<void> task;
    UpdateEndpoints endpoints;
};
} // namespace linqora::engine_app
