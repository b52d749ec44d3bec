#pragma once

// One unit's "settings" client of the driver (an overlapped handle): reads of
// the stream configuration, and its write, the control panel's one
// asynchronous exchange with the driver. The driver completes the write only
// when the unit has taken the settings; the answer arrives on the client's
// "settings thread", which serves the completion port bound to the handle and
// does nothing else. The caller (the message thread) waits for it at most
// 3 s. Only one write is expected at a time: the reply flags hold one answer,
// and only the answer of the latest write sets them. A driver that takes the
// settings within its dispatch answers at once; its record is then the answer.

#include "engine/device/DriverIo.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace linqora::controlpanel_access
{
namespace win32io = linqora::win32io;

// The record of a configuration: maps of 8 places (0xFF empty) and the bit
// depths as indices (0 for 16, 1 for 24, 2 for 32 bits).
struct StreamSettingsIndices
{
    std::array<uint8_t, 8> inputMap{};
    std::array<uint8_t, 8> outputMap{};
    uint32_t inputBitDepthIndex = 0;
    uint32_t outputBitDepthIndex = 0;
};

// 16 -> 0, 24 -> 1, 32 -> 2; any other value throws std::runtime_error
// "Unknown bit depth: <value>".
uint32_t bitDepthToIndex(int64_t bitDepth);
// The bits the driver is sent for an index: 0 -> 16, 1 -> 24, anything else
// 32 (which the driver refuses, so a write of it fails and is reverted).
uint32_t toRequestBitDepths(uint32_t index);

class StreamSettingsClient
{
public:
    static constexpr int64_t kReplyTimeoutMs = 3000;

    struct Hooks
    {
        // The clock the reply wait is measured on; empty: the steady clock.
        std::function<int64_t()> nowMs;
    };

    // Takes the handle; starts the settings thread.
    explicit StreamSettingsClient(win32io::Handle settingsHandle, Hooks hooks = {});
    ~StreamSettingsClient();
    StreamSettingsClient(const StreamSettingsClient&) = delete;
    StreamSettingsClient& operator=(const StreamSettingsClient&) = delete;

    std::optional<uint32_t> getInputBitDepth();
    std::optional<uint32_t> getOutputBitDepth();
    // Both maps and both depths as indices, all four requests made even after
    // a failure; throws (bitDepthToIndex) on a depth the driver should never
    // report.
    std::optional<StreamSettingsIndices> getStreamSettings();
    bool setStreamSettings(const StreamSettingsIndices& settings);

    win32io::Handle getHandle() const { return handle; }
    // Makes a waiting write look at an injected clock again.
    void wakeReplyWait();

private:
    struct Request;
    static bool onStreamSettingsReply(void* argument, driver_interface::CompletionRecord record);
    bool waitForReply(std::unique_lock<std::mutex>& lock);

    const Hooks hooks;
    win32io::Handle handle;
    win32io::Handle port = nullptr;
    std::thread thread;

    // Records stay until the client goes: a late answer still finds its own.
    std::mutex listMutex;
    std::vector<std::unique_ptr<Request>> requests;

    std::mutex replyMutex;
    std::condition_variable replyArrived;
    uint64_t currentSequence = 0;
    bool replyReceived = false;
    bool replySucceeded = false;
};
} // namespace linqora::controlpanel_access
