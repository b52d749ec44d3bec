#pragma once

// HandleSession: one open handle of a unit's device interface, served on
// its connection's thread.
//
//  - The open runs the driver's file create with the file name that follows
//    the interface path; the answer carries the create status and the
//    handle's id (for handle notifications).
//  - Each I/O control becomes a request to the device's default queue. When
//    the driver completed it before its dispatch returned, the answer says
//    so ("at once"); otherwise the client first hears Pending and later
//    Completed with the same tag. Buffered outputs travel in the answer;
//    out-direct outputs are the client's shared memory, mapped here for as
//    long as the driver holds the request.
//  - A thread id in an audio start must name a thread of the peer process;
//    it is then made known to the driver's thread lookup for this handle, and
//    this connection's thread is raised to a realtime priority where the
//    system allows it (the client's re-arms pass through it).
//  - An audio handle may attach an audio ring (AudioRing.h) once: from then
//    on its buffer arms come through the ring's shared pages, are dispatched
//    by the ring's own thread exactly as an I/O control message would be,
//    and their completions are written into the ring by the completing
//    thread (the driver's audio worker), with no socket message either way.
//  - Close: the driver's cleanup and close run, then Closed is sent. A
//    connection that ends without Close (the client closed its socket or
//    died) gets the same cleanup and close.
//
// Every message is checked (see WireProtocol.h); a bad one is logged and ends
// this connection only.

#include "drivers/IoctlCodes.h"
#include "platform/driverhost/ConnectionOutbox.h"
#include "platform/driverhost/SeqPacketSocket.h"
#include "platform/driverhost/WireProtocol.h"
#include "platform/kmdf/FileObject.h"
#include "platform/kmdf/Request.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace linqora::driverhost
{
class DriverHost;

// The one request whose contents the host itself checks: the audio start
// names the client's audio thread, which the driver raises to a realtime
// priority.
inline constexpr uint32_t kAudioStartIoControlCode = driver_interface::IOCTL_LQ_AUDIO_START;
inline constexpr size_t kAudioStartThreadIdOffset = offsetof(driver_interface::AudioStartRecord, audioThreadId);

class HandleSession
{
public:
    HandleSession(DriverHost& host, int fd, PeerCredentials peer);
    ~HandleSession();
    HandleSession(const HandleSession&) = delete;
    HandleSession& operator=(const HandleSession&) = delete;

    void run(const wire::OpenMessage& open);

    struct Outstanding;
    class RingService;

private:
    friend struct Outstanding;
    friend class RingService;

    bool handleMessage(const ReceivedMessage& received, std::span<const uint8_t> packet, bool& closeRequested,
                       std::string& error);
    bool handleIoControl(const ReceivedMessage& received, std::span<const uint8_t> packet, std::string& error);
    void handleCancel(const wire::CancelMessage& message);
    bool handleAttachAudioRing(const ReceivedMessage& received, std::span<const uint8_t> packet, std::string& error);
    // Raises this connection's thread to the realtime priority of the
    // connections' writers (best effort, once).
    void serveAtRealtimePriority();
    void answerAtOnce(uint32_t tag, kmdf::NtStatus status);
    void forget(uint32_t tag);
    void waitWhileRequestsArePresented();
    void end(bool closeRequested);

    DriverHost& host_;
    int fd_;
    PeerCredentials peer_;
    std::string label_;
    uint64_t handleId_ = 0;
    std::shared_ptr<ConnectionOutbox> outbox_;
    std::shared_ptr<kmdf::Device> device_;
    std::shared_ptr<kmdf::FileObject> file_;

    struct Entry
    {
        kmdf::RequestPtr request;
        std::shared_ptr<Outstanding> record;
    };
    std::mutex mutex_;
    std::unordered_map<uint32_t, Entry> requests_;
    std::vector<uint8_t> buffer_;
    bool realtime_ = false;
    bool audioStarted_ = false; // between the handle's audio start and stop
    std::shared_ptr<RingService> ring_;
};
} // namespace linqora::driverhost
