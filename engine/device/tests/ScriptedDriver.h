#pragma once

// ScriptedDriver: a stand-in unit driver for the driver host, run in the test
// process, whose answers the test decides. It serves one device interface of
// the units' class for every unit the host adds, opens any file name, and
// answers I/O controls like this:
//
//  - codes with an answer set: at once, with those bytes (the property and
//    statistics reads; the driver version defaults to "2.25.3");
//  - the subscription start and the audio start: success at once;
//  - codes the test refuses: STATUS_UNSUCCESSFUL at once;
//  - everything else is parked (pending) until the test completes it, or,
//    with answerLater, completed right after it was parked from a thread of
//    the script (so the client sees a pending request that ends soon). An
//    abort answered with success first ends every parked read and write
//    with status 2, as the driver's abort does.
//
// When a handle is cleaned up, what it still has parked ends with the
// record {1, 0} (16-byte outputs) or as cancelled, as the driver does.

#include "drivers/DriverAudioBuffer.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/kmdf/Driver.h"
#include "platform/kmdf/ManualQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace linqora::engine_device
{
namespace testing
{
class ScriptedDriver
{
public:
    ScriptedDriver();
    ~ScriptedDriver();
    ScriptedDriver(const ScriptedDriver&) = delete;
    ScriptedDriver& operator=(const ScriptedDriver&) = delete;

    // For DriverHost::Options::driverEntry.
    driverhost::DriverHost::DriverEntryFunction entry();

    void setAnswer(uint32_t code, std::vector<uint8_t> bytes);
    // Refuses requests of the code whose position among that code's
    // requests (0 first) the predicate accepts; no predicate: all.
    void refuse(uint32_t code, std::function<bool(size_t nth, std::span<const uint8_t> input)> when = {});
    void stopRefusing(uint32_t code);
    void answerLater(uint32_t code, uint32_t status, uint64_t value = 0);
    // Opens of this file name (a backslash and the kind) fail.
    void refuseOpen(std::string fileName);
    void stopAnsweringLater(uint32_t code);

    // The oldest parked request of the code (for an arm: of that buffer
    // index), taken out; null when none comes within the time.
    kmdf::RequestPtr takeParked(uint32_t code, std::optional<uint8_t> armIndex = std::nullopt,
                                std::chrono::milliseconds timeout = std::chrono::seconds(5));
    size_t parkedCount(uint32_t code) const;
    bool waitForParked(uint32_t code, size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    static void completeWithRecord(const kmdf::RequestPtr& request, uint32_t status, uint64_t value = 0);
    // Ends the oldest armed USB message request with this kind.
    bool sendUsbMessage(uint32_t kind, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // The buffers that create requests lent to the driver, in creation order
    // (valid while their request is parked).
    std::vector<driver_interface::DriverAudioBuffer*> audioBuffers() const;
    std::vector<uint8_t*> transferBuffers(bool read) const;

    size_t requestCount(uint32_t code) const;
    std::vector<std::vector<uint8_t>> inputsOf(uint32_t code) const;
    bool waitForRequests(uint32_t code, size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    using QueueKey = std::tuple<const kmdf::FileObject*, uint32_t, int>;

    void handle(const kmdf::RequestPtr& request, uint32_t code);
    void park(const kmdf::RequestPtr& request, uint32_t code);
    void cleanup(const kmdf::FileObject& file);
    void responderLoop();
    kmdf::RequestPtr takeLocked(uint32_t code, std::optional<uint8_t> armIndex);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<uint32_t, std::vector<uint8_t>> answers_;
    std::map<uint32_t, std::function<bool(size_t, std::span<const uint8_t>)>> refusals_;
    std::map<uint32_t, driver_interface::CompletionRecord> later_;
    std::vector<std::string> refusedOpens_;
    std::map<QueueKey, std::unique_ptr<kmdf::ManualQueue>> queues_;
    std::map<QueueKey, size_t> queued_;
    std::map<uint32_t, std::vector<std::vector<uint8_t>>> inputs_;
    std::vector<driver_interface::DriverAudioBuffer*> audioBuffers_;
    std::vector<uint8_t*> readBuffers_;
    std::vector<uint8_t*> writeBuffers_;

    std::deque<uint32_t> responderWork_;
    bool stopping_ = false;
    std::thread responder_;
};

// An in-process driver host on this test's private runtime folder, with the
// scripted driver and units added straight to the host (no bus).
class ScriptedHost
{
public:
    ScriptedHost();
    ~ScriptedHost();

    ScriptedDriver& driver() { return driver_; }
    driverhost::DriverHost& host() { return *host_; }

    // Adds a unit (its interface appears); waits until the host serves it.
    void addUnit(uint64_t uid, uint16_t productId = 0x0B4A);
    void removeUnit(uint64_t uid);

private:
    ScriptedDriver driver_;
    std::unique_ptr<driverhost::DriverHost> host_;
};
} // namespace testing
} // namespace linqora::engine_device
