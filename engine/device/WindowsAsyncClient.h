#pragma once

// WindowsAsyncClient: the unit's asynchronous transfer channel through an
// "async" handle. A pool of 128 read and 128 write transfers is registered
// with the driver once: each lends the driver an 8192-byte buffer with a
// request that stays pending, so a read or a write afterwards only names the
// transfer's index and a length. Completions arrive on one worker, the
// "async thread". The client can abort everything outstanding and wait for
// the driver to confirm it.

#include "engine/device/DriverIo.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace linqora::engine_device
{
class WindowsAsyncClient
{
public:
    // The client's result codes.
    enum Result : uint32_t
    {
        ResultSuccess = 0,
        ResultError = 1,     // the driver failed the request (or refused it)
        ResultNotOpen = 2,   // no asyncOpen yet; also asyncOpen on an open client
        ResultPending = 3,   // submitted; the completion follows
        ResultNoTransfer = 4,
        ResultAborted = 5
    };

    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void onReadCompleted(void* context, uint32_t result, uint64_t bytesTransferred) = 0;
        virtual void onWriteCompleted(void* context, uint32_t result, uint64_t bytesTransferred) = 0;
    };

    static constexpr uint32_t kTransfersPerDirection = 128;
    static constexpr uint32_t kTransferBytes = 8192;

    // Takes the handle (opened with overlapped I/O) and makes its port.
    explicit WindowsAsyncClient(win32io::Handle handle);
    ~WindowsAsyncClient();
    WindowsAsyncClient(const WindowsAsyncClient&) = delete;
    WindowsAsyncClient& operator=(const WindowsAsyncClient&) = delete;

    void setClient(Client* newClient) { client = newClient; }

    // Registers the pools (once in the client's life; a later open re-uses
    // them) and starts the async thread.
    uint32_t asyncOpen();
    uint32_t submitWriteTransfer(const void* data, uint32_t length, void* context);
    uint32_t submitReadTransfer(void* destination, uint32_t length, void* context);
    bool abort();
    // Abort, then wait briefly for every transfer to be back; the client is
    // closed afterwards and may be opened again.
    void asyncClose();
    // Ends the async thread and closes the handle and the port.
    void stop();

    bool isOpen() const { return open.load(); }
    win32io::Handle getHandle() const { return handle; }
    win32io::Handle getPort() const { return port; }

    // For tests: the transfers of each kind that are free and busy.
    size_t numFreeReads() const;
    size_t numBusyReads() const;
    size_t numFreeWrites() const;
    size_t numBusyWrites() const;

private:
    struct Transfer
    {
        uint32_t index = 0xFFFFFFFFu;
        uint8_t* buffer = nullptr;  // kTransferBytes of shared memory, lent to the driver
        std::atomic<void*> destination{nullptr};  // reads only
        std::atomic<void*> context{nullptr};
        WindowsAsyncClient* owner = nullptr;
        std::atomic<uint32_t> length{0};
        RequestContext submission;
        RequestContext registration;

        Transfer() = default;
        ~Transfer();
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;
    };

    using TransferList = std::list<std::unique_ptr<Transfer>>;

    std::unique_ptr<Transfer> createTransfer(bool isRead, uint32_t index);
    void registerTransfers(bool isRead);
    uint32_t submit(bool isRead, const void* data, void* destination, uint32_t length, void* context);
    void giveBack(bool isRead, Transfer* transfer);
    bool busyListsEmpty();
    void onCompleted(bool isRead, Transfer& transfer, const driver_interface::CompletionRecord& record);

    static bool onReadCompletion(void* argument, driver_interface::CompletionRecord record);
    static bool onWriteCompletion(void* argument, driver_interface::CompletionRecord record);
    static void onAbortConfirmation(void* argument, const driver_interface::CompletionRecord& record);

    mutable std::mutex readMutex;
    TransferList freeReads;
    TransferList busyReads;
    mutable std::mutex writeMutex;
    TransferList freeWrites;
    TransferList busyWrites;
    // Transfers whose registration ended at once: unusable, but kept until the
    // handle is closed since a packet of theirs may still be on its way.
    // Guarded by readMutex.
    TransferList rejected;

    Client* client = nullptr;
    win32io::Handle handle = win32io::kInvalidHandleValue;
    win32io::Handle port = win32io::kInvalidHandleValue;
    std::thread worker;
    std::atomic<bool> open{false};
    // Transfers registered with the driver so far. The driver keeps them for
    // the handle's life, numbers them in creation order and takes at most 128
    // per direction, so a transfer's index is the count registered before it
    // and a later open only adds what is missing.
    uint32_t registeredReads = 0;
    uint32_t registeredWrites = 0;

    bool aborting = false;
    std::mutex abortMutex;
    std::condition_variable abortDone;
    // True from an abort's request until the driver confirms it.
    bool abortRequested();

    PendingRequestList pendingRequests;
};
} // namespace linqora::engine_device
