/*
 * Lets a test act as a client of a unit in the same process. ClientFixture opens handles by name
 * and sends requests, and each one comes back as a SentRequest whose event is set by the
 * completion handler, so a test can wait for the answer or check that it is still open. Engine
 * state is read through functions run on the unit's audio worker, which puts the reading behind
 * work posted earlier. Handles that a test leaves open are closed when the fixture goes.
 */
#pragma once

// Clients of a unit on the fake USB target, in process: handles opened by
// name, I/O control requests sent as the driver host sends them (buffered
// output, or lent memory for the out-direct codes), and bounded waits for
// their answers.

#include "DriverTestSupport.h"

#include "drivers/ClientContexts.h"
#include "drivers/IoctlCodes.h"
#include "platform/kmdf/FileObject.h"
#include "platform/kmdf/Semaphore.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace linqora::driver
{
namespace testing
{
// The default limit for one answer, so that a request which is not completed fails a test instead
// of hanging it.
inline constexpr auto kAnswerTimeout = std::chrono::seconds(5);

// Polls a condition until it holds or the time-out passes.
inline bool waitFor(const std::function<bool()>& predicate,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
{
    return linqora::testsupport::waitFor(predicate, timeout, std::chrono::microseconds(0));
}

// One request on its way: its answer comes through the completion handler.
struct SentRequest
{
    kmdf::RequestPtr request;
    // Shared with the completion handler, which keeps its own copy, so a request that completes
    // after this object is gone still sets a live event.
    std::shared_ptr<kmdf::Event> done = std::make_shared<kmdf::Event>();

    // Returns false when the time runs out, so tests have to check the result before they read the
    // answer.
    bool wait(std::chrono::nanoseconds timeout = kAnswerTimeout) const { return done->wait(timeout); }
    bool isDone() const { return done->isSet(); }
    kmdf::NtStatus status() const { return request->status(); }
    size_t information() const { return request->information(); }
    std::span<uint8_t> output() const { return request->outputBuffer(); }

    driver_interface::CompletionRecord record() const
    {
        driver_interface::CompletionRecord r{};
        // An output too short for a whole record leaves it zeroed instead of half filled.
        if (output().size() >= sizeof(r))
            std::memcpy(&r, output().data(), sizeof(r));
        return r;
    }
    template <class T>
    T as() const
    {
        T value{};
        // Copies no more than either side holds. With a shorter output the remaining bytes of the
        // value stay zero.
        std::memcpy(&value, output().data(), std::min(sizeof(T), output().size()));
        return value;
    }
};

// Memory a client lends with an out-direct code; it outlives the request.
struct LentBuffer
{
    // The size is rounded up to whole 64-bit words, so 9 bytes take (9 + 7) / 8 = 2 words. The
    // words give the memory the alignment that the cast in audio() relies on, while span() still
    // reports the exact size asked for.
    explicit LentBuffer(size_t size) : bytes(std::make_shared<std::vector<uint64_t>>((size + 7) / 8)), size(size) {}
    std::span<uint8_t> span() const { return {reinterpret_cast<uint8_t*>(bytes->data()), size}; }
    driver_interface::DriverAudioBuffer& audio() const { return *reinterpret_cast<driver_interface::DriverAudioBuffer*>(bytes->data()); }
    std::shared_ptr<std::vector<uint64_t>> bytes;
    size_t size;
};

template <class T>
std::vector<uint8_t> bytesOf(const T& value)
{
    // Copies the raw bytes, padding included, so the type must be trivially copyable.
    std::vector<uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

struct ClientFixture : UnitFixture
{
    using UnitFixture::UnitFixture;

    // Runs before the destructor of UnitFixture, while the device is still there to close files
    // on. Handles already closed by the test are skipped.
    ~ClientFixture()
    {
        for (auto& handle : handles)
            if (handle && !handle->isClosed())
                device->closeFile(handle);
    }

    std::shared_ptr<kmdf::FileObject> open(const std::string& name)
    {
        kmdf::NtStatus status = kmdf::STATUS_PENDING;
        auto handle = device->createFile(name, status);
        // A failed open gives no handle, so only its status is kept. Successful handles stay in
        // the list even after they are closed.
        if (handle)
            handles.push_back(handle);
        lastOpenStatus = status;
        return handle;
    }

    void close(const std::shared_ptr<kmdf::FileObject>& handle) { device->closeFile(handle); }

    SentRequest send(const std::shared_ptr<kmdf::FileObject>& handle, uint32_t code, std::vector<uint8_t> input = {},
                     size_t outputLength = 0)
    {
        SentRequest sent;
        auto done = sent.done;
        // The handler captures the shared event and not the SentRequest, because the request may
        // complete before this function returns or long after.
        sent.request = kmdf::Request::createDeviceControl(handle, code, std::move(input), outputLength,
                                                          [done](kmdf::Request&) { done->set(); });
        device->deviceIoControl(sent.request);
        return sent;
    }

    SentRequest sendLent(const std::shared_ptr<kmdf::FileObject>& handle, uint32_t code, const LentBuffer& buffer)
    {
        SentRequest sent;
        auto done = sent.done;
        kmdf::Request::Parameters parameters;
        parameters.type = kmdf::RequestType::DeviceControl;
        parameters.ioControlCode = code;
        // The lent memory takes the place of an output buffer, so the driver writes straight into
        // the client's bytes. The next line shares ownership of them with the request, which may
        // outlive the LentBuffer.
        parameters.mappedOutput = buffer.span();
        parameters.mappedOutputKeepAlive = buffer.bytes;
        parameters.fileObject = handle;
        parameters.onCompleted = [done](kmdf::Request&) { done->set(); };
        sent.request = kmdf::Request::create(std::move(parameters));
        device->deviceIoControl(sent.request);
        return sent;
    }

    // Runs on the unit's audio worker after everything posted before it.
    template <class F>
    void onAudioWorker(F&& function)
    {
        // A failing ASSERT leaves only this helper and not the calling test, so callers give their
        // results a starting value.
        ASSERT_TRUE(context().audioWorker->runSynchronously(std::forward<F>(function)));
    }
    void settleAudioWorker()
    {
        onAudioWorker([] {});
    }

    int32_t settingsHolds()
    {
        // No real count is negative, so -1 shows that the function did not run on the worker.
        int32_t holds = -1;
        onAudioWorker([&] { holds = engine().settingsHolds; });
        return holds;
    }
    size_t runningClients()
    {
        size_t count = 0;
        onAudioWorker([&] { count = engine().mixBus.clients.size(); });
        return count;
    }

    static AudioClientContext& audioOf(const std::shared_ptr<kmdf::FileObject>& handle)
    {
        // Only for an open audio handle: other kinds, and handles already closed, have no such
        // context to dereference.
        return *handle->context<AudioClientContext>();
    }

    std::vector<std::shared_ptr<kmdf::FileObject>> handles;
    kmdf::NtStatus lastOpenStatus = kmdf::STATUS_PENDING;
};

inline std::vector<uint8_t> audioStartInput(uint32_t frames, uint32_t threadId = 0)
{
    return bytesOf(driver_interface::AudioStartRecord{frames, threadId});
}
} // namespace testing
} // namespace linqora::driver
