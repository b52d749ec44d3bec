/*
 * Runs an in-process driver whose replies a test scripts, and keeps the input of each control
 * request for later inspection. A request enters through handle, which tries a refusal, then a
 * fixed answer, then an immediate success for two start codes, and otherwise parks it in a manual
 * queue keyed by file object, code and arm index. Parked requests leave through the test's take
 * calls, the responder thread, or the cleanup of their file object. One mutex guards this state
 * and one condition variable wakes both the responder and waiting tests; requests are completed
 * with the mutex released. ScriptedHost puts such a driver behind a DriverHost and plugs fake
 * units in and out.
 */
#include "engine/device/tests/ScriptedDriver.h"

#include "drivers/IoctlCodes.h"
#include "engine/device/WindowsDeviceManager.h"
#include "platform/kmdf/FileObject.h"
#include "platform/kmdf/Guid.h"
#include "platform/usb/FakeUsbDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace linqora::engine_device
{
namespace testing
{
using kmdf::NtStatus;
using kmdf::RequestPtr;

ScriptedDriver::ScriptedDriver()
{
    // Zero filling leaves the bytes after the version text at 0; the text must fit in
    // kDriverVersionBytes.
    std::vector<uint8_t> version(driver_interface::kDriverVersionBytes, 0);
    std::memcpy(version.data(), kEngineDriverVersion, std::strlen(kEngineDriverVersion));
    answers_[driver_interface::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION] = version;
    responder_ = std::thread([this] { responderLoop(); });
}

ScriptedDriver::~ScriptedDriver()
{
    {
        // Setting the flag under the mutex keeps the responder from missing the wake-up between
        // testing its condition and going to sleep. Work still queued at that point is dropped,
        // because the loop tests stopping_ first.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    responder_.join();
}

// The returned function and the callbacks it installs capture this, so the ScriptedDriver must
// outlive the host that runs them.
driverhost::DriverHost::DriverEntryFunction ScriptedDriver::entry()
{
    return [this](kmdf::DriverObject& object, const std::string& registryPath) {
        kmdf::DriverConfig config;
        config.deviceAdd = [this](kmdf::Driver&, std::unique_ptr<kmdf::DeviceInit>& init) -> NtStatus {
            kmdf::FileObjectConfig files;
            files.create = [this](kmdf::Device&, const RequestPtr& request, kmdf::FileObject& file) {
                bool refused = false;
                {
                    // The lock covers just the lookup, so the open request is completed without
                    // the mutex.
                    std::lock_guard lock(mutex_);
                    refused = std::find(refusedOpens_.begin(), refusedOpens_.end(), file.fileName())
                              != refusedOpens_.end();
                }
                request->complete(refused ? kmdf::STATUS_UNSUCCESSFUL : kmdf::STATUS_SUCCESS);
            };
            files.cleanup = [this](kmdf::FileObject& file) { cleanup(file); };
            init->setFileObjectConfig(std::move(files));

            kmdf::Device* device = nullptr;
            NtStatus status = kmdf::Device::create(init, {}, {}, device);
            if (!kmdf::ntSuccess(status))
                return status;
            status = device->createDeviceInterface(*kmdf::Guid::parse(kLinqoraDeviceInterfaceClass), std::nullopt);
            if (!kmdf::ntSuccess(status))
                return status;
            kmdf::IoQueue* queue = nullptr;
            return device->createQueue(
                [this](kmdf::IoQueue&, const RequestPtr& request, size_t, size_t, uint32_t code) {
                    handle(request, code);
                },
                true, queue);
        };
        return kmdf::Driver::create(object, registryPath, std::move(config), {});
    };
}

void ScriptedDriver::setAnswer(uint32_t code, std::vector<uint8_t> bytes)
{
    std::lock_guard lock(mutex_);
    answers_[code] = std::move(bytes);
}

// The predicate receives the zero-based position of the request among all those seen for this
// code, and its input. Positions count from construction, not from this call, and include refused
// requests: a test for position 1 refuses only the second request ever sent. An empty predicate
// refuses all of them. It runs with mutex_ held, so it must not call back into this object's
// locking methods.
void ScriptedDriver::refuse(uint32_t code, std::function<bool(size_t, std::span<const uint8_t>)> when)
{
    std::lock_guard lock(mutex_);
    refusals_[code] = when ? std::move(when) : [](size_t, std::span<const uint8_t>) { return true; };
}

void ScriptedDriver::stopRefusing(uint32_t code)
{
    std::lock_guard lock(mutex_);
    refusals_.erase(code);
}

// Set this before the request arrives: handle queues responder work only if the code has an entry
// at that moment. A request parked earlier is not picked up by this call alone.
void ScriptedDriver::answerLater(uint32_t code, uint32_t status, uint64_t value)
{
    std::lock_guard lock(mutex_);
    later_[code] = driver_interface::CompletionRecord{status, 0, value};
}

void ScriptedDriver::refuseOpen(std::string fileName)
{
    std::lock_guard lock(mutex_);
    refusedOpens_.push_back(std::move(fileName));
}

void ScriptedDriver::stopAnsweringLater(uint32_t code)
{
    std::lock_guard lock(mutex_);
    later_.erase(code);
}

void ScriptedDriver::handle(const RequestPtr& request, uint32_t code)
{
    std::unique_lock lock(mutex_);
    // Input is recorded before the outcome is decided, so refused requests count too. The position
    // is read before the append, which makes the first request number 0.
    auto& inputs = inputs_[code];
    const auto input = request->inputBuffer();
    const size_t nth = inputs.size();
    inputs.emplace_back(input.begin(), input.end());
    changed_.notify_all();

    // A refusal wins over a fixed answer for the same code.
    if (const auto refusal = refusals_.find(code); refusal != refusals_.end() && refusal->second(nth, input))
    {
        lock.unlock();
        request->complete(kmdf::STATUS_UNSUCCESSFUL);
        return;
    }
    if (const auto answer = answers_.find(code); answer != answers_.end())
    {
        // Copied while locked, because setAnswer may replace the stored bytes once the mutex is
        // released.
        const std::vector<uint8_t> bytes = answer->second;
        lock.unlock();
        const auto output = request->outputBuffer();
        // The shorter length wins: a 32-byte answer to an 8-byte output copies 8 bytes and reports
        // 8.
        const size_t n = std::min(bytes.size(), output.size());
        std::memcpy(output.data(), bytes.data(), n);
        request->complete(kmdf::STATUS_SUCCESS, n);
        return;
    }
    if (code == driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION || code == driver_interface::IOCTL_LQ_AUDIO_START)
    {
        lock.unlock();
        request->complete(kmdf::STATUS_SUCCESS, 0);
        return;
    }
    // These pointers lead into the output buffers of the requests themselves. They stay listed
    // after a request ends, so use them only while it is parked.
    if (code == driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER)
        audioBuffers_.push_back(reinterpret_cast<driver_interface::DriverAudioBuffer*>(request->outputBuffer().data()));
    else if (code == driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER)
        readBuffers_.push_back(request->outputBuffer().data());
    else if (code == driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER)
        writeBuffers_.push_back(request->outputBuffer().data());
    // Parking comes before the work item and the notification, so whoever wakes up finds the
    // request in its queue.
    park(request, code);
    if (later_.count(code) != 0)
        responderWork_.push_back(code);
    changed_.notify_all();
}

// The caller holds mutex_. An arm request with a one-byte input is filed under that byte, so input
// {1} gives index 1; everything else is filed under -1, which no armIndex filter can match.
void ScriptedDriver::park(const RequestPtr& request, uint32_t code)
{
    const int index = code == driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK && request->inputBufferLength() == 1
                          ? request->inputBuffer()[0]
                          : -1;
    const QueueKey key{request->fileObject(), code, index};
    auto& queue = queues_[key];
    if (!queue)
        queue = kmdf::ManualQueue::create();
    queue->forward(request);
}

// The caller holds mutex_. Queues are visited in key order, which begins with the file object, so
// requests from different files need not come out in order of arrival. Without an armIndex, any
// index matches.
RequestPtr ScriptedDriver::takeLocked(uint32_t code, std::optional<uint8_t> armIndex)
{
    for (auto& [key, queue] : queues_)
    {
        if (std::get<1>(key) != code || (armIndex && std::get<2>(key) != *armIndex))
            continue;
        if (auto request = queue->retrieveNextRequest())
            return request;
    }
    return nullptr;
}

RequestPtr ScriptedDriver::takeParked(uint32_t code, std::optional<uint8_t> armIndex, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    RequestPtr found;
    // The predicate removes the request as it tests for it. It stops at the first success, so at
    // most one is taken; on timeout the result is null.
    changed_.wait_for(lock, timeout, [&] {
        found = takeLocked(code, armIndex);
        return found != nullptr;
    });
    return found;
}

size_t ScriptedDriver::parkedCount(uint32_t code) const
{
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& [key, queue] : queues_)
        if (std::get<1>(key) == code)
            count += queue->size();
    return count;
}

bool ScriptedDriver::waitForParked(uint32_t code, size_t count, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (parkedCount(code) < count)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::unique_lock lock(mutex_);
        // parkedCount locks the mutex itself, so a notification can fall between the count and
        // this wait. The 20 ms limit bounds that delay, and also means the call may return
        // slightly after its deadline.
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}

// The output must be exactly one record long, otherwise the request fails. A failing status in the
// record still travels in a request that itself succeeds.
void ScriptedDriver::completeWithRecord(const RequestPtr& request, uint32_t status, uint64_t value)
{
    const driver_interface::CompletionRecord record{status, 0, value};
    const auto output = request->outputBuffer();
    if (output.size() != sizeof(record))
    {
        request->complete(kmdf::STATUS_UNSUCCESSFUL);
        return;
    }
    std::memcpy(output.data(), &record, sizeof(record));
    request->complete(kmdf::STATUS_SUCCESS, sizeof(record), 16);
}

// False means either that no armed request turned up in time or that its output was not exactly
// the size of kind; in the second case the request has been used up.
bool ScriptedDriver::sendUsbMessage(uint32_t kind, std::chrono::milliseconds timeout)
{
    auto request = takeParked(driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, std::nullopt, timeout);
    if (!request)
        return false;
    const auto output = request->outputBuffer();
    if (output.size() != sizeof(kind))
    {
        request->complete(kmdf::STATUS_UNSUCCESSFUL);
        return false;
    }
    std::memcpy(output.data(), &kind, sizeof(kind));
    request->complete(kmdf::STATUS_SUCCESS, sizeof(kind));
    return true;
}

std::vector<driver_interface::DriverAudioBuffer*> ScriptedDriver::audioBuffers() const
{
    std::lock_guard lock(mutex_);
    return audioBuffers_;
}

// Lists buffers in order of arrival. Create requests that were refused or given a fixed answer
// never reach this list.
std::vector<uint8_t*> ScriptedDriver::transferBuffers(bool read) const
{
    std::lock_guard lock(mutex_);
    return read ? readBuffers_ : writeBuffers_;
}

size_t ScriptedDriver::requestCount(uint32_t code) const
{
    std::lock_guard lock(mutex_);
    const auto it = inputs_.find(code);
    return it == inputs_.end() ? 0 : it->second.size();
}

std::vector<std::vector<uint8_t>> ScriptedDriver::inputsOf(uint32_t code) const
{
    std::lock_guard lock(mutex_);
    const auto it = inputs_.find(code);
    return it == inputs_.end() ? std::vector<std::vector<uint8_t>>{} : it->second;
}

// The count is cumulative since construction; to await one more request, pass requestCount plus
// one.
bool ScriptedDriver::waitForRequests(uint32_t code, size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] {
        const auto it = inputs_.find(code);
        return it != inputs_.end() && it->second.size() >= count;
    });
}

// Ends whatever the file still has parked. Its queues are erased as well, so no key keeps a
// pointer to the closed file object. Requests with a record-sized output receive a Failed record,
// the others are cancelled.
void ScriptedDriver::cleanup(const kmdf::FileObject& file)
{
    std::vector<RequestPtr> ended;
    {
        std::lock_guard lock(mutex_);
        for (auto it = queues_.begin(); it != queues_.end();)
        {
            if (std::get<0>(it->first) != &file)
            {
                ++it;
                continue;
            }
            while (auto request = it->second->retrieveNextRequest())
                ended.push_back(std::move(request));
            it = queues_.erase(it);
        }
    }
    for (const auto& request : ended)
    {
        if (request->outputBufferLength() == sizeof(driver_interface::CompletionRecord))
            completeWithRecord(request, driver_interface::CompletionRecord::Failed, 0);
        else
            request->complete(kmdf::STATUS_CANCELLED);
    }
}

void ScriptedDriver::responderLoop()
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        changed_.wait(lock, [this] { return stopping_ || !responderWork_.empty(); });
        if (stopping_)
            return;
        const uint32_t code = responderWork_.front();
        responderWork_.pop_front();
        const auto later = later_.find(code);
        RequestPtr request = takeLocked(code, std::nullopt);
        // The test may have taken the request already, or withdrawn the script after the work was
        // queued. In the latter case the request goes back to waiting.
        if (later == later_.end() || !request)
        {
            if (request)
                park(request, code);
            continue;
        }
        // Copied because stopAnsweringLater may erase the entry while the mutex is released below.
        const driver_interface::CompletionRecord record = later->second;

        // The driver's abort ends every transfer in flight before it answers.
        std::vector<RequestPtr> aborted;
        // Transfers are swept up only when the abort is scripted to succeed; with any other status
        // they stay parked.
        if (code == driver_interface::IOCTL_LQ_ASYNC_ABORT_PENDING_REQUESTS && record.status == driver_interface::CompletionRecord::Success)
            for (const uint32_t transfer : {driver_interface::IOCTL_LQ_ASYNC_READ, driver_interface::IOCTL_LQ_ASYNC_WRITE})
                while (auto pending = takeLocked(transfer, std::nullopt))
                    aborted.push_back(std::move(pending));

        lock.unlock();
        for (const auto& pending : aborted)
            completeWithRecord(pending, driver_interface::CompletionRecord::TransferError, 0);
        completeWithRecord(request, record.status, record.value);
        // The wait at the top of the loop needs the mutex held again.
        lock.lock();
    }
}

ScriptedHost::ScriptedHost()
{
    driverhost::DriverHost::Options options;
    options.driverEntry = driver_.entry();
    host_ = std::make_unique<driverhost::DriverHost>(std::move(options));
    std::string error;
    // A failed start is recorded as a test failure, but construction carries on.
    if (!host_->start(error))
        ADD_FAILURE() << "the driver host did not start: " << error;
}

ScriptedHost::~ScriptedHost()
{
    // Stopping here ends the host's run while driver_, which its callbacks use, still exists.
    host_->stop();
}

void ScriptedHost::addUnit(uint64_t uid, uint16_t productId)
{
    auto usb = usb::FakeUsbDevice::create({.productType = 33, .usbProductId = productId, .uid = uid});
    host_->unitArrived(std::move(usb), driverhost::UnitIdentity{0x3B4C, productId, uid});
    // Arrival is handled asynchronously, so presence is checked only after the host has gone idle.
    EXPECT_TRUE(host_->waitForPnpIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(host_->isUnitPresent(uid));
}

void ScriptedHost::removeUnit(uint64_t uid)
{
    host_->unitRemoved(uid);
    EXPECT_TRUE(host_->waitForPnpIdle(std::chrono::seconds(10)));
}
} // namespace testing
} // namespace linqora::engine_device
