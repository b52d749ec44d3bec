/*
 * Blocks a device list request while answers are held, then replies with the list or failure set
 * last. A request is counted and announced before it waits, so a test can call hold(true), start
 * the code under test, learn from waitForRequests that it has asked, and let it go on with
 * hold(false). One mutex and one condition variable serve both sides.
 */
#pragma once

#include "editor/core/RemoteIpcMessageConnectionIfc.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace linqora::editor_core::testing
{
// An engine message connection whose device list answers are set by the test;
// a test may hold the answers back to see what waits for them.
class FakeMessageConnection : public RemoteIpcMessageConnectionIfc
{
public:
    using DeviceDescription = editor_link::VostrelIpcMessages::DeviceDescription;

    FakeMessageConnection() = default;
    // A connection that lists these units.
    explicit FakeMessageConnection(std::vector<DeviceDescription> units) { setAnswer(true, std::move(units)); }

    void addListener(Listener*) override {}
    void removeListener(Listener*) override {}
    void setHost(const std::string&) override {}
    void start() override {}
    void stop() override {}
    int getProtocolVersion() override { return 5; }

    bool getDeviceList(std::vector<DeviceDescription>& devices) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++requests;
        changed.notify_all();
        // Waiting releases the mutex, so setAnswer can still change the reply. It is read only
        // after the release, and a failure leaves the caller's devices untouched.
        changed.wait(lock, [this] { return ! holdAnswers; });
        if (! answer)
            return false;
        devices = list;
        return true;
    }

    bool deviceConnectionRequest(uint64_t, editor_link::VostrelIpcMessages::DeviceConnectionData&) override
    {
        return false;
    }

    void setAnswer(bool succeeds, std::vector<DeviceDescription> devices = {})
    {
        const std::lock_guard<std::mutex> lock(mutex);
        answer = succeeds;
        list = std::move(devices);
    }

    void hold(bool shouldHold)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        holdAnswers = shouldHold;
        changed.notify_all();
    }

    // The count runs from construction and is not reset: a second request needs
    // waitForRequests(2). Answers false if the count is not reached in five seconds.
    bool waitForRequests(int count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return requests >= count; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool answer = false;
    bool holdAnswers = false;
    int requests = 0;
    std::vector<DeviceDescription> list;
};
} // namespace linqora::editor_core::testing
