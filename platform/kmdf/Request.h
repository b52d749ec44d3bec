#pragma once

// Request: one I/O request from a client of a device (an open, or an I/O
// control on an open handle) as the driver sees it.
//
//  - The sender (the driver host, a test) builds it with Request::create()
//    and hands it to the device (Device::createFile, Device::deviceIoControl).
//  - The driver either completes it at once (complete()), or forwards it into
//    an IoQueue (IoQueue::forward; ManualQueue.h) where it waits until a later
//    path takes it out again (ManualQueue::retrieveNextRequest /
//    retrieveFoundRequest) and completes it.
//  - A request completes exactly once (a second completion is logged and
//    ignored). The completion handler runs on the completing thread and sees
//    status(), information() (bytes of output) and priorityBoost(). Completing
//    neither allocates nor waits, so the streaming path may complete requests.
//  - Buffers: the input bytes are copied in at creation. The output is either
//    the request's own zeroed buffer (buffered codes) or memory that the sender
//    maps for the request's life (out-direct codes: the sender's buffer stays
//    locked and mapped for as long as the driver holds the request); the
//    request keeps that mapping alive through mappedOutputKeepAlive.
//  - cancel() (the sender gives up: CancelIo, or a connection lost): a request
//    waiting in a queue is taken out and completed with STATUS_CANCELLED; a
//    request that the driver holds outside a queue only gets isCancelled() set
//    and completes through its normal path.
//  - Requests are shared: RequestPtr. The queues hold a reference while the
//    request waits in them (no allocation per forward).
//  - A sender that sends the same request over and over (the driver host's
//    audio buffer arms) keeps its requests and makes each new again with
//    reuse() once its completion is over and nobody else holds it: no
//    allocation per request.

#include "platform/kmdf/PriorityInheritanceMutex.h"
#include "platform/kmdf/Status.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace linqora::kmdf
{
class FileObject;
class IoQueue;
struct IoQueueState;
class Request;

using RequestPtr = std::shared_ptr<Request>;

enum class RequestType : uint8_t
{
    Create,
    DeviceControl
};

class Request : public std::enable_shared_from_this<Request>
{
public:
    using CompletionHandler = std::function<void(Request&)>;

    struct Parameters
    {
        RequestType type = RequestType::DeviceControl;
        uint32_t ioControlCode = 0;
        std::vector<uint8_t> input;
        // Buffered output: the request owns a zeroed buffer of this length.
        size_t outputLength = 0;
        // Out-direct output: the sender's mapped memory (used instead of
        // outputLength when not empty), kept alive by the keep-alive object.
        std::span<uint8_t> mappedOutput;
        std::shared_ptr<void> mappedOutputKeepAlive;
        // The handle the request was sent on (for create: the file being opened).
        std::shared_ptr<FileObject> fileObject;
        CompletionHandler onCompleted;
    };

    static RequestPtr create(Parameters parameters);

    // Shorthand for tests and the driver host: an I/O control with a buffered
    // output of outputLength bytes.
    static RequestPtr createDeviceControl(std::shared_ptr<FileObject> fileObject, uint32_t ioControlCode,
                                          std::vector<uint8_t> input, size_t outputLength,
                                          CompletionHandler onCompleted = {});

    // Makes `request` new again with this input: the same type, code, handle,
    // output and completion handler, not completed, not cancelled. Only for a
    // request whose complete() has returned and that `request` alone holds;
    // false (nothing changed) otherwise. No allocation when the input fits
    // the one it was made with.
    static bool reuse(const RequestPtr& request, std::span<const uint8_t> input);

    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    RequestType type() const { return type_; }
    uint32_t ioControlCode() const { return ioControlCode_; }
    FileObject* fileObject() const { return fileObject_.get(); }
    const std::shared_ptr<FileObject>& fileObjectPtr() const { return fileObject_; }

    size_t inputBufferLength() const { return input_.size(); }
    size_t outputBufferLength() const { return output_.size(); }
    std::span<const uint8_t> inputBuffer() const { return {input_.data(), input_.size()}; }
    std::span<uint8_t> outputBuffer() const { return output_; }
    bool hasMappedOutput() const { return mappedOutput_; }

    // As the framework's retrieve calls: STATUS_BUFFER_TOO_SMALL when the
    // buffer is missing or shorter than minimumLength, else the whole buffer.
    NtStatus retrieveInputBuffer(size_t minimumLength, std::span<const uint8_t>& buffer) const;
    NtStatus retrieveOutputBuffer(size_t minimumLength, std::span<uint8_t>& buffer) const;

    // Ends the request. The request must not be waiting in a queue.
    void complete(NtStatus status, size_t information = 0, int priorityBoost = 0);

    bool isCompleted() const { return completed_.load(std::memory_order_acquire); }
    NtStatus status() const { return status_; }
    size_t information() const { return information_; }
    int priorityBoost() const { return priorityBoost_; }

    void cancel();
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

    // True while the request waits in a queue (not yet presented or retrieved).
    bool isQueued() const;

private:
    friend class IoQueue;
    friend class ManualQueue;
    friend struct IoQueueState;

    explicit Request(Parameters&& parameters);

    RequestType type_;
    uint32_t ioControlCode_;
    std::vector<uint8_t> input_;
    std::vector<uint8_t> ownOutput_;
    std::span<uint8_t> output_;
    bool mappedOutput_ = false;
    std::shared_ptr<void> keepAlive_;
    std::shared_ptr<FileObject> fileObject_;
    CompletionHandler onCompleted_;

    std::atomic<bool> completed_{false};
    std::atomic<bool> completionOver_{false}; // complete() has returned: its last touch is done
    std::atomic<bool> cancelled_{false};
    NtStatus status_ = STATUS_PENDING;
    size_t information_ = 0;
    int priorityBoost_ = 0;

    // Queue membership. The links, owner_ and selfWhileQueued_ change only
    // under the owner's mutex; queueRef_ and presentedBy_ under membershipMutex_.
    mutable PriorityInheritanceMutex membershipMutex_;
    std::weak_ptr<IoQueueState> queueRef_;
    std::weak_ptr<IoQueueState> presentedBy_;
    std::atomic<IoQueueState*> owner_{nullptr};
    Request* prev_ = nullptr;
    Request* next_ = nullptr;
    RequestPtr selfWhileQueued_;
};
} // namespace linqora::kmdf
