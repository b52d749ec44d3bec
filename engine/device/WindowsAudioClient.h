#pragma once

// WindowsAudioClient: the unit's audio through an "audio" handle. A ring of
// 60 buffers is shared with the driver: each is allocated and locked here,
// lent to the driver once with a request that stays pending, and then armed
// over and over. The driver fills an armed buffer with the unit's input and
// private data and completes the arm; the "audio thread" hands the buffer to
// the client, which writes the output into the same buffer, and arms it
// again. Starting tells the driver the buffer size and the audio thread's id;
// stopping waits for the driver's confirmation.

#include "drivers/DriverAudioBuffer.h"
#include "drivers/IoctlCodes.h"
#include "engine/device/DriverIo.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace linqora::engine_device
{
class WindowsAudioClient
{
public:
    // A private-data area of a driver buffer: its bytes and its size field.
    struct PrivateArea
    {
        uint8_t* data = nullptr;
        uint32_t* size = nullptr;
    };

    class Client
    {
    public:
        virtual ~Client() = default;
        // Audio thread, once per filled buffer. gain starts at unity
        // (0x7FFFFFFF); what the client leaves there becomes the gain of
        // outputs 0 and 1.
        virtual void onAudioBuffer(uint32_t numFrames, uint32_t numInputs, const int32_t* inputs,
                                   uint32_t numOutputs, int32_t* outputs, uint64_t timeStamp,
                                   const PrivateArea& fromDevice, const PrivateArea& toDevice, uint32_t& gain) = 0;
        // Audio thread: the buffer with this index could not be armed again
        // after the client had it (error: the system's error number) and
        // stays idle. Must neither block nor log synchronously.
        virtual void onRearmFailed(uint32_t bufferIndex, uint32_t error) noexcept
        {
            (void)bufferIndex;
            (void)error;
        }
    };

    static constexpr int kNumBuffers = 60;
    // 60 locked buffers of 114,768 bytes and room for the rest of the process.
    static constexpr size_t kWorkingSetBytes = 7004752;

    // Takes the handle (opened with overlapped I/O), raises the working set
    // and makes the handle's port.
    explicit WindowsAudioClient(win32io::Handle handle);
    ~WindowsAudioClient();
    WindowsAudioClient(const WindowsAudioClient&) = delete;
    WindowsAudioClient& operator=(const WindowsAudioClient&) = delete;

    void setClient(Client* newClient) { client = newClient; }

    bool isOpen() const { return open.load(); }
    // Creates and arms the 60 buffers.
    bool openForStreaming();
    bool startStreaming(uint32_t bufferSizeInFrames);
    void stopStreaming();
    bool isRunning() const { return running; }
    std::optional<driver_interface::AudioStatisticsRecord> getAudioStatistics();
    std::optional<driver_interface::FirmwareUsbErrorsRecord> getFirmwareUsbErrors();
    // Ends the audio thread and closes the handle and the port.
    void stop();

    win32io::Handle getHandle() const { return handle; }
    win32io::Handle getPort() const { return port; }
    size_t getNumBuffers() const { return holders.size(); }

private:
    struct AudioBufferHolder
    {
        int32_t index = -1;
        driver_interface::DriverAudioBuffer* buffer = nullptr;  // shared memory, lent to the driver
        Client* client = nullptr;
        WindowsAudioClient* owner = nullptr;
        PrivateArea fromDevice;
        PrivateArea toDevice;
        // True once an arm of this index is waiting at the driver; the
        // handler re-arms after every filled buffer.
        std::atomic<bool> armed{false};
    };

    struct ArmContext : RequestContext
    {
    };

    std::unique_ptr<AudioBufferHolder> allocateLockedAudioBuffers();
    void freeHolder(std::unique_ptr<AudioBufferHolder>& holder);
    // Arms the buffer with this index; a failure is logged (not on the audio thread).
    bool armAudioCallback(int index);
    // The same without logging: error is the system's error number on failure.
    bool tryArmAudioCallback(int index, uint32_t& error);
    bool failOpen();
    bool sendStop();

    static bool onBufferFilled(void* argument, driver_interface::CompletionRecord record);
    // A re-arm the driver accepted and then refused (the audio ring answers
    // every arm later): that index stays idle, and the client hears of it.
    static void onArmFailed(void* argument, uint32_t error);
    static void onStopConfirmation(void* argument, const driver_interface::CompletionRecord& record);

    Client* client = nullptr;
    win32io::Handle handle = win32io::kInvalidHandleValue;
    win32io::Handle port = win32io::kInvalidHandleValue;
    std::thread worker;
    std::atomic<bool> open{false};
    std::vector<std::unique_ptr<AudioBufferHolder>> holders;
    std::vector<std::unique_ptr<ArmContext>> armContexts;
    std::vector<std::unique_ptr<RequestContext>> createContexts;
    PendingRequestList pendingRequests;
    // Buffers whose create request ended at once: not held by the driver,
    // kept until the handle is closed since their packet may still come.
    struct RejectedBuffer
    {
        std::unique_ptr<AudioBufferHolder> holder;
        std::unique_ptr<RequestContext> createContext;
    };
    std::vector<RejectedBuffer> rejected;

    // The audio watchdog reads the statistics twice a second: a read that
    // keeps failing is logged when it starts and when it ends.
    RepeatedCallLog statisticsLog{"IOCTL_LQ_AUDIO_GET_STATISTICS"};

    bool stopped = false;
    // The driver's answer to the last stop.
    uint32_t stopStatus = driver_interface::CompletionRecord::Success;
    std::mutex stopMutex;
    std::condition_variable stopDone;
    bool running = false;
    // The last stop was refused or answered with a failure: the driver may
    // still count this client as running, so the next start stops it first.
    bool stopFailed = false;
};
} // namespace linqora::engine_device
