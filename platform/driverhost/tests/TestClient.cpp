// driverhost_test_client: a client process of the driver host for the
// cross-process tests, written on the client layer only. It prints what it
// sees, one line at a time, and runs until its scenario ends or SIGTERM ends
// it (then it closes its handles and exits 0).
//
//   echo-hold <path>         (echo driver) a handle "\held" with a lent shared
//                            buffer, held requests and its audio thread named
//   echo <path>              (echo driver) one echo on a handle "\echo"
//   properties <path>        (unit driver) the property reads
//   set-name <path> <name>   (unit driver) the unit's name
//   hold-settings <path>     (unit driver) a settings handle, until SIGTERM
//   unit <path> <frames> [async] [level=<hex>] [gain=<hex>] [write=<hex>]
//                            (unit driver) what a slave does: a settings hold,
//                            USB messages, audio streaming with 60 shared
//                            buffers of a constant output sample (level,
//                            default 01000000) at an output gain (default
//                            unity), and (async) asynchronous reads and a
//                            write (of the given bytes, default E0 00 .. 06);
//                            reads print their bytes; SIGUSR1 and the stop
//                            print the client's audio statistics

#include "drivers/DriverAudioBuffer.h"
#include "drivers/IoctlCodes.h"
#include "platform/driverhost/tests/EchoDriver.h"
#include "platform/win32io/SharedMemory.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace linqora::driverhost
{
using namespace linqora::win32io;
namespace echo = linqora::driverhost::testing;

namespace
{
// Runs one scenario, chosen by the first argument, against a driver host in another process and
// reports progress as lines on stdout. The scenarios that stay alive wait in sigwait on the main
// thread while, where needed, a worker thread serves a completion port. Packets are matched to
// requests by the address of their Overlapped, so request storage must stay in place until the
// handles are closed. The unit scenario closes in a fixed order: stop the stream, close the
// handles, end the worker, then free the shared memory. This mutex keeps lines from the two
// threads whole.
std::mutex printMutex;

// The lock spans text, newline and flush, so lines cannot mix. The flush matters because stdout is
// buffered when it goes to a pipe, and a reader would otherwise see nothing until much later.
// Arguments go straight to printf, so strings must be passed as c_str().
template <typename... Args>
void say(const char* format, Args... args)
{
    std::lock_guard lock(printMutex);
    std::printf(format, args...);
    std::printf("\n");
    std::fflush(stdout);
}

// Reads the last error, so call it directly after the failed call. Its result of 1 is the
// scenario's exit code.
int fail(const char* what)
{
    say("failed %s: error %u %s", what, win32io::getLastError(), win32io::formatMessage(getLastError()).c_str());
    return 1;
}

// An overlapped handle needs an Overlapped with each request and can be tied to a completion port.
// Scenarios that make single blocking requests pass false.
win32io::Handle open(const std::string& name, bool overlapped)
{
    return createFile(name, kGenericRead | kGenericWrite, kFileShareRead | kFileShareWrite, nullptr, kOpenExisting,
                      overlapped ? kFileFlagOverlapped : kFileAttributeNormal, nullptr);
}

// A request on an overlapped handle, waited for; the marked event keeps it
// off the port.
bool call(win32io::Handle file, uint32_t code, const void* in, uint32_t inSize, void* out, uint32_t outSize,
          uint32_t* bytes = nullptr)
{
    // The event's low bit is the Win32 mark for "signal the event but queue no packet". The
    // unmarked value is kept because closeHandle needs it.
    Handle event = createEvent(true, false);
    Overlapped overlapped{};
    overlapped.event = reinterpret_cast<Handle>(reinterpret_cast<uintptr_t>(event) | 1);
    uint32_t moved = 0;
    bool ok = deviceIoControl(file, code, in, inSize, out, outSize, &moved, &overlapped);
    if (!ok && getLastError() == kErrorIoPending)
        ok = getOverlappedResult(file, &overlapped, &moved, true);
    // Closing the event may change the last error, so the request's own error is saved and put
    // back for fail() to report.
    const uint32_t error = getLastError();
    closeHandle(event);
    setLastError(error);
    if (bytes != nullptr)
        *bytes = moved;
    return ok;
}

// Used both for the mask in main and for sigwait, so the two sets cannot drift apart. SIGUSR1
// belongs in it too: left unblocked, its default action would end the process.
sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGUSR1);
    return set;
}

// Until SIGTERM or SIGINT; each SIGUSR1 runs `onUser` (the unit scenario
// prints its statistics then).
void waitForStop(const std::function<void()>& onUser = {})
{
    const sigset_t set = stopSignals();
    int signal = 0;
    // The callback runs as ordinary code on this thread, not in a signal handler, so it may lock,
    // print and send requests.
    while (sigwait(&set, &signal) == 0 && signal == SIGUSR1)
        if (onUser)
            onUser();
}

// ---- echo driver ----

int echoHold(const std::string& path)
{
    win32io::Handle file = open(path + "\\held", true);
    if (file == win32io::kInvalidHandleValue)
        return fail("open");
    // With no existing port given, this creates one and ties the file to it in one step. It comes
    // before the first request so that the completions of the lend and the holds reach the port.
    Handle port = createIoCompletionPort(file, nullptr, 0, 0);
    // Shared memory, because the driver writes into this buffer while the request is still
    // pending.
    auto* buffer = static_cast<uint8_t*>(win32io::allocateSharedMemory(8192));
    win32io::Overlapped lend{};
    // The request has to stay pending: an immediate success is a failure here just as an error is.
    if (win32io::deviceIoControl(file, echo::kLend, nullptr, 0, buffer, 8192, nullptr, &lend) || win32io::getLastError() != win32io::kErrorIoPending)
        return fail("lend");
    std::array<Overlapped, 3> held{};
    std::array<std::array<uint8_t, 4>, 3> out{};
    for (size_t i = 0; i < held.size(); ++i)
        if (win32io::deviceIoControl(file, echo::kHold, nullptr, 0, out[i].data(), 4, nullptr, &held[i]) ||
            win32io::getLastError() != win32io::kErrorIoPending)
            return fail("hold");
    // Zero means that the worker has not published its id yet.
    std::atomic<uint32_t> threadId{0};
    std::atomic<int> completions{0};
    std::thread worker([&] {
        threadId = win32io::getCurrentThreadId();
        uint32_t bytes = 0;
        uintptr_t key = 0;
        Overlapped* done = nullptr;
        // A false result with a non-null Overlapped is a request that ended with an error, and it
        // counts as a completion too. Only false with null, as after the port is closed, ends the
        // loop.
        while (win32io::getQueuedCompletionStatus(port, &bytes, &key, &done, win32io::kInfinite) || done != nullptr)
        {
            say("completion %u", bytes);
            ++completions;
        }
    });
    // The start request must carry the worker's real thread id, so wait until it is set.
    while (threadId == 0)
        std::this_thread::yield();
    const uint32_t start[2] = {256, threadId};
    uint32_t raised = 0;
    if (!call(file, echo::kStartWithThread, start, 8, &raised, 4))
        return fail("start");
    // The driver wrote "driver" into the lent buffer without the client sending it, so this prints
    // "ready driver" when the memory is really shared. The length is given because no terminator
    // is relied on.
    say("ready %s", std::string(reinterpret_cast<char*>(buffer), 6).c_str());
    waitForStop();
    // The handle's cleanup ends the three held requests and the lent one.
    win32io::closeHandle(file);
    // Waits about five seconds at most for four packets: three holds and the lend. The start
    // request is not among them, since call() keeps it off the port.
    for (int i = 0; i < 5000 && completions < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Closing the port makes the worker's wait return false with no Overlapped, which ends its
    // loop; the join would block without it.
    closeHandle(port);
    worker.join();
    return 0;
}

// Opens the handle and makes no request on it. "released" is printed after closeHandle returns, so
// a reader of that line knows the close call is over.
int holdSettings(const std::string& path)
{
    win32io::Handle file = open(path + "\\settings", false);
    if (file == win32io::kInvalidHandleValue)
        return fail("open");
    say("holding");
    waitForStop();
    win32io::closeHandle(file);
    say("released");
    return 0;
}

int echoOnce(const std::string& path)
{
    win32io::Handle file = open(path + "\\echo", false);
    if (file == win32io::kInvalidHandleValue)
        return fail("open");
    const char text[] = "ping";
    // Four bytes travel, without the text's terminator. The fifth byte stays zero and ends the
    // string for printing.
    char answer[5] = {};
    uint32_t bytes = 0;
    if (!win32io::deviceIoControl(file, echo::kEcho, text, 4, answer, 4, &bytes, nullptr))
        return fail("echo");
    say("echo %s", answer);
    win32io::closeHandle(file);
    return 0;
}

// ---- unit driver ----

int properties(const std::string& path)
{
    win32io::Handle file = open(path + "\\properties", false);
    if (file == win32io::kInvalidHandleValue)
        return fail("open");
    char version[driver_interface::kDriverVersionBytes] = {};
    uint64_t uid = 0;
    uint32_t product = 0;
    // One byte longer than the length passed to the request, so a name that fills the whole field
    // is still terminated.
    char name[driver_interface::kDeviceNameBytes + 1] = {};
    driver_interface::ProtocolVersionsRecord protocol{};
    uint32_t bytes = 0;
    if (!win32io::deviceIoControl(file, driver_interface::IOCTL_LQ_PROPERTIES_GET_DRIVER_VERSION, nullptr, 0, version, sizeof(version), &bytes,
                         nullptr))
        return fail("version");
    if (!win32io::deviceIoControl(file, driver_interface::IOCTL_LQ_PROPERTIES_GET_UID, nullptr, 0, &uid, 8, &bytes, nullptr))
        return fail("uid");
    if (!win32io::deviceIoControl(file, driver_interface::IOCTL_LQ_PROPERTIES_GET_PRODUCT_ID, nullptr, 0, &product, 4, &bytes, nullptr))
        return fail("product id");
    if (!win32io::deviceIoControl(file, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_NAME, nullptr, 0, name, driver_interface::kDeviceNameBytes, &bytes,
                         nullptr))
        return fail("name");
    if (!win32io::deviceIoControl(file, driver_interface::IOCTL_LQ_PROPERTIES_GET_DEVICE_PROTOCOL_VERSIONS, nullptr, 0, &protocol, 4, &bytes,
                         nullptr))
        return fail("protocol versions");
    say("version %s uid %llx product %x name %s protocol %u %u", version, static_cast<unsigned long long>(uid),
        product, name, protocol.familyProtocolVersion, protocol.asyncHeaderVersion);
    win32io::closeHandle(file);
    return 0;
}

// The name travels as a fixed-size, zero-filled field. Text that is too long is cut to one byte
// less than the field, which keeps the terminator, and the line printed shows the name as cut.
int setName(const std::string& path, const std::string& text)
{
    win32io::Handle file = open(path + "\\properties", false);
    if (file == win32io::kInvalidHandleValue)
        return fail("open");
    char name[driver_interface::kDeviceNameBytes] = {};
    std::strncpy(name, text.c_str(), sizeof(name) - 1);
    uint32_t bytes = 0;
    if (!win32io::deviceIoControl(file, driver_interface::IOCTL_LQ_PROPERTIES_SET_DEVICE_NAME, name, sizeof(name), nullptr, 0, &bytes, nullptr))
        return fail("set name");
    say("named %s", name);
    win32io::closeHandle(file);
    return 0;
}

// The Overlapped must stay the first member: the worker gets its address from the port and casts
// it back to the Request. A Request must not move or be destroyed while its request is pending.
struct Request
{
    win32io::Overlapped overlapped{};
    driver_interface::CompletionRecord record{};
    int kind = 0; // 0 arm, 1 message, 2 read, 3 write, 4 stop
    // The buffer number for an arm, and the slot for a message or a read. Writes and the stop
    // leave it at 0.
    int index = 0;
};

struct UnitOptions
{
    uint32_t frames = 128;
    bool withAsync = false;
    int32_t level = 0x01000000;
    int32_t gain = driver_interface::kDriverAudioUnityGain;
    std::vector<uint8_t> write{0xE0, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
};

// Two upper-case digits for each byte, high half first: 0xE0 gives 14 and 0, so "E0". A count of
// zero gives an empty string.
std::string hexOf(const uint8_t* bytes, size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Opens the unit's handles, queues messages, audio buffers and optional transfers, and only then
// starts the worker and the stream. The main thread waits for signals from there on. The worker
// uses this function's locals by reference, so it must be joined before they go out of scope.
int unitClient(const std::string& path, const UnitOptions& options)
{
    const uint32_t frames = options.frames;
    const bool withAsync = options.withAsync;
    win32io::Handle settings = open(path + "\\settings", false);
    Handle messages = open(path + "\\usbmessages", true);
    Handle audio = open(path + "\\audio", true);
    // The driver numbers a unit's asynchronous transfers once for all its
    // handles: one client at a time moves the unit's packets.
    Handle async = withAsync ? open(path + "\\async", true) : nullptr;
    // Without async that handle is null, which differs from the invalid value and so passes this
    // check.
    if (settings == win32io::kInvalidHandleValue || messages == kInvalidHandleValue || audio == kInvalidHandleValue ||
        async == kInvalidHandleValue)
        return fail("open");
    say("holding");
    // One port serves all the handles. The keys 1 to 3 tell them apart, but the worker ignores
    // them and goes by the Request's kind.
    Handle port = createIoCompletionPort(kInvalidHandleValue, nullptr, 0, 0);
    win32io::createIoCompletionPort(messages, port, 1, 0);
    createIoCompletionPort(audio, port, 2, 0);
    if (withAsync)
        createIoCompletionPort(async, port, 3, 0);

    // USB messages: subscribed, four requests waiting.
    if (!call(messages, driver_interface::IOCTL_LQ_USB_MESSAGES_START_SUBSCRIPTION, nullptr, 0, nullptr, 0))
        return fail("subscription");
    std::array<Request, 4> messageRequests{};
    std::array<uint32_t, 4> messageCodes{};
    // Resets the whole slot, since an Overlapped must be fresh for each use, and accepts both an
    // immediate answer and a pending one. The worker calls it again after each message, so the
    // slots and codes must outlive the worker.
    auto armMessage = [&](int i) {
        messageRequests[i] = Request{{}, {}, 1, i};
        return win32io::deviceIoControl(messages, driver_interface::IOCTL_LQ_USB_MESSAGES_ARM_CALLBACK, nullptr, 0, &messageCodes[i], 4, nullptr,
                               &messageRequests[i].overlapped) ||
               win32io::getLastError() == win32io::kErrorIoPending;
    };
    for (int i = 0; i < 4; ++i)
        if (!armMessage(i))
            return fail("message arm");

    // Audio: 60 shared buffers, created and armed.
    constexpr int kBuffers = 60;
    std::vector<driver_interface::DriverAudioBuffer*> buffers(kBuffers);
    // These vectors get their full size here and never grow, because pending requests hold
    // pointers to their elements.
    std::vector<win32io::Overlapped> creates(kBuffers);
    std::vector<Request> arms(kBuffers);
    // Clears the Overlapped and the record but leaves kind and index alone; they are set once,
    // when the buffer is created. The index goes out as one byte, which the 60 buffers fit.
    auto arm = [&](int i) {
        arms[i].overlapped = {};
        arms[i].record = {};
        const uint8_t index = static_cast<uint8_t>(i);
        return win32io::deviceIoControl(audio, driver_interface::IOCTL_LQ_AUDIO_ARM_CALLBACK, &index, 1, &arms[i].record, 16, nullptr,
                               &arms[i].overlapped) ||
               win32io::getLastError() == win32io::kErrorIoPending;
    };
    for (int i = 0; i < kBuffers; ++i)
    {
        buffers[i] = static_cast<driver_interface::DriverAudioBuffer*>(win32io::allocateSharedMemory(sizeof(driver_interface::DriverAudioBuffer)));
        for (auto& gain : buffers[i]->outputGains)
            gain = options.gain;
        // Created buffers stay with the driver: their completion would be a
        // zero-byte packet; the marked event keeps even that off the port.
        creates[i].event = reinterpret_cast<win32io::Handle>(reinterpret_cast<uintptr_t>(win32io::createEvent(true, false)) | 1);
        // As with the lend, only a pending result is right: the driver keeps the request, and with
        // it the use of the buffer.
        if (win32io::deviceIoControl(audio, driver_interface::IOCTL_LQ_AUDIO_CREATE_BUFFER, nullptr, 0, buffers[i], sizeof(driver_interface::DriverAudioBuffer),
                            nullptr, &creates[i]) ||
            win32io::getLastError() != win32io::kErrorIoPending)
            return fail("create buffer");
        arms[i].kind = 0;
        arms[i].index = i;
    }
    // A create waits in the unit's dispatch queue while another client's
    // request runs there, but an arm goes past it: an arm sent right after
    // its create can find no buffer yet. A request answered by the dispatch
    // after the creates proves they have all been handled.
    driver_interface::AudioStatisticsRecord statistics{};
    if (!call(audio, driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, nullptr, 0, &statistics, sizeof(statistics)))
        return fail("statistics");
    for (int i = 0; i < kBuffers; ++i)
        if (!arm(i))
            return fail("arm");

    // Asynchronous transfers: four reads waiting, one write.
    std::vector<uint8_t*> readBuffers(4);
    std::vector<Overlapped> readCreates(4);
    // Stays null without async, as do the read buffers, and the clean-up at the end relies on
    // that.
    uint8_t* writeBuffer = nullptr;
    Overlapped writeCreate{};
    std::array<Request, 4> reads{};
    Request write{{}, {}, 3, 0};
    // Declared outside the async block so that the worker can capture it. It is empty without
    // async, but then no read is queued, so no packet leads to a call of it.
    std::function<bool(int)> submitRead;
    if (withAsync)
    {
        for (int i = 0; i < 4; ++i)
        {
            readBuffers[i] = static_cast<uint8_t*>(win32io::allocateSharedMemory(driver_interface::kAsyncTransferBytes));
            readCreates[i].event = reinterpret_cast<win32io::Handle>(reinterpret_cast<uintptr_t>(win32io::createEvent(true, false)) | 1);
            if (win32io::deviceIoControl(async, driver_interface::IOCTL_LQ_ASYNC_CREATE_READ_TRANSFER, nullptr, 0, readBuffers[i], driver_interface::kAsyncTransferBytes,
                                nullptr, &readCreates[i]) ||
                win32io::getLastError() != win32io::kErrorIoPending)
                return fail("create read transfer");
        }
        writeBuffer = static_cast<uint8_t*>(win32io::allocateSharedMemory(driver_interface::kAsyncTransferBytes));
        writeCreate.event = reinterpret_cast<win32io::Handle>(reinterpret_cast<uintptr_t>(win32io::createEvent(true, false)) | 1);
        if (win32io::deviceIoControl(async, driver_interface::IOCTL_LQ_ASYNC_CREATE_WRITE_TRANSFER, nullptr, 0, writeBuffer, driver_interface::kAsyncTransferBytes,
                            nullptr, &writeCreate) ||
            win32io::getLastError() != win32io::kErrorIoPending)
            return fail("create write transfer");
        // The transfer index is the order in which the read transfers were created, so read i
        // fills readBuffers[i]. The 16-byte record receives only the status and the value; the
        // data itself arrives in the shared buffer.
        submitRead = [&](int i) {
            reads[i] = Request{{}, {}, 2, i};
            driver_interface::AsyncRequestRecord record{};
            record.transferIndex = static_cast<int16_t>(i);
            record.byteCount = driver_interface::kAsyncTransferBytes;
            return win32io::deviceIoControl(async, driver_interface::IOCTL_LQ_ASYNC_READ, &record, sizeof(record), &reads[i].record, 16, nullptr,
                                   &reads[i].overlapped) ||
                   win32io::getLastError() == win32io::kErrorIoPending;
        };
        // The reads are queued before the write, so they are already waiting if the write brings
        // an answer.
        for (int i = 0; i < 4; ++i)
            if (!submitRead(i))
                return fail("read");
        // No length check here: main accepts a write of at most kAsyncTransferBytes bytes, and any
        // other caller must keep to that.
        std::memcpy(writeBuffer, options.write.data(), options.write.size());
        driver_interface::AsyncRequestRecord writeRecord{};
        writeRecord.byteCount = static_cast<uint32_t>(options.write.size());
        if (!win32io::deviceIoControl(async, driver_interface::IOCTL_LQ_ASYNC_WRITE, &writeRecord, sizeof(writeRecord), &write.record, 16, nullptr,
                             &write.overlapped) &&
            win32io::getLastError() != win32io::kErrorIoPending)
            return fail("write");
    }

    // The audio thread: serves the port.
    std::atomic<bool> stopping{false};
    std::atomic<uint32_t> threadId{0};
    // Atomic because the worker counts while the main thread prints it with the statistics.
    std::atomic<uint64_t> filled{0};
    Request stop{{}, {}, 4, 0};
    std::atomic<bool> stopped{false};
    std::thread worker([&] {
        threadId = win32io::getCurrentThreadId();
        uint32_t bytes = 0;
        uintptr_t key = 0;
        Overlapped* done = nullptr;
        while (true)
        {
            const bool ok = win32io::getQueuedCompletionStatus(port, &bytes, &key, &done, win32io::kInfinite);
            if (done == nullptr)
                break; // the quit packet or a closed port
            // This cast holds because only Requests reach the port. The creates use bare
            // Overlapped objects, and their marked events keep them away from here; one without
            // the mark would be misread as a Request.
            auto* request = reinterpret_cast<Request*>(done);
            // Requests that failed or moved no bytes, such as those ended by a handle's close, are
            // dropped and not queued again.
            if (!ok || bytes == 0)
                continue;
            switch (request->kind)
            {
            // A record without success leaves the switch here, so that buffer is neither filled
            // nor armed again.
            case 0:
                if (request->record.status != driver_interface::CompletionRecord::Success)
                    break;
                {
                    driver_interface::DriverAudioBuffer& buffer = *buffers[request->index];
                    // The driver resets a buffer's gains when the stream starts:
                    // the client sets them with every fill.
                    for (auto& gain : buffer.outputGains)
                        gain = options.gain;
                    // The size_t comes first so that the product is not computed in a narrower
                    // type. For instance, 128 frames and 4 outputs give 512 samples.
                    const size_t samples = size_t{buffer.numFrames} * buffer.numOutputs;
                    for (size_t s = 0; s < samples; ++s)
                        buffer.output[s] = options.level;
                    buffer.toDeviceSize = 0;
                    // Set last, once the gains, samples and size are in place, as it marks the
                    // buffer as filled.
                    buffer.ready = 1;
                }
                // Prints for the 1st, 201st, 401st buffer and so on, which shows progress without
                // a line for each one.
                if (++filled % 200 == 1)
                    say("buffers %llu", static_cast<unsigned long long>(filled.load()));
                if (!stopping)
                    arm(request->index);
                break;
            case 1:
                // Printed before the slot is armed again, because the new request uses the same
                // code as its output and may overwrite it.
                say("message %u", messageCodes[request->index]);
                armMessage(request->index);
                break;
            case 2:
                // The bytes are printed before the read is queued again, since that reuses the
                // buffer. At most 64 bytes are shown, as 128 digits. The temporary string lives
                // until the call ends, so its c_str() is valid throughout.
                say("read %u %llu %s", request->record.status, static_cast<unsigned long long>(request->record.value),
                    request->record.status == driver_interface::CompletionRecord::Success
                        ? hexOf(readBuffers[request->index],
                                std::min<size_t>(static_cast<size_t>(request->record.value), 64))
                              .c_str()
                        : "");
                // A failed read is not queued again; repeating it could turn a lasting error into
                // an endless loop.
                if (!stopping && request->record.status == driver_interface::CompletionRecord::Success)
                    submitRead(request->index);
                break;
            case 3:
                say("write %u %llu", request->record.status, static_cast<unsigned long long>(request->record.value));
                break;
            case 4:
                // Tells the main thread, which polls this flag, that the stop request has been
                // answered.
                stopped = true;
                break;
            }
        }
    });
    while (threadId == 0)
        std::this_thread::yield();
    // Names the worker as the audio thread, since it is the one that fills the buffers.
    const driver_interface::AudioStartRecord start{frames, threadId};
    if (!call(audio, driver_interface::IOCTL_LQ_AUDIO_START, &start, sizeof(start), nullptr, 0))
        return fail("audio start");
    say("started");

    // The driver's counters since the start, with the buffers filled so far.
    auto printStatistics = [&] {
        driver_interface::AudioStatisticsRecord now{};
        if (call(audio, driver_interface::IOCTL_LQ_AUDIO_GET_STATISTICS, nullptr, 0, &now, sizeof(now)))
            say("statistics filled %llu missed %u skipped %llu starved %llu input-misses %llu output-misses %llu",
                static_cast<unsigned long long>(filled.load()), now.missedBuffers,
                static_cast<unsigned long long>(now.skippedBuffers),
                static_cast<unsigned long long>(now.outputStarvedCount),
                static_cast<unsigned long long>(now.inputSlotMissCount),
                static_cast<unsigned long long>(now.outputMissCount));
        else
            say("statistics refused %u", win32io::getLastError());
    };
    // Each SIGUSR1 prints the statistics once; the call after it prints the final ones while the
    // stream is still running.
    waitForStop(printStatistics);
    printStatistics();
    // Must come before the stop request, or the worker would go on arming buffers for a stream
    // that is ending.
    stopping = true;
    // Sent with the Request's plain Overlapped, not through call(), so the answer arrives at the
    // worker as kind 4.
    if (!win32io::deviceIoControl(audio, driver_interface::IOCTL_LQ_AUDIO_STOP, nullptr, 0, &stop.record, 16, nullptr, &stop.overlapped) &&
        win32io::getLastError() != win32io::kErrorIoPending)
        say("stop refused %u", getLastError());
    // Waits about one second at most; "stopped 0" then tells that no answer came in time.
    for (int i = 0; i < 1000 && !stopped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    say("stopped %d", stopped.load() ? 1 : 0);
    // The handles close while the port and the worker still exist, so packets from requests ended
    // by the close can still be taken off. The shared memory is freed later, because until the
    // close the driver holds requests on it.
    win32io::closeHandle(audio);
    if (withAsync)
        closeHandle(async);
    closeHandle(messages);
    closeHandle(settings);
    // The worker tests for the null Overlapped before anything else, so this packet ends its loop
    // whatever its byte count.
    win32io::postQueuedCompletionStatus(port, 1, 0, nullptr); // the worker's quit packet
    worker.join();
    closeHandle(port);
    // Only after the join, because the worker writes to these buffers.
    for (auto* buffer : buffers)
        win32io::freeSharedMemory(buffer);
    for (auto* buffer : readBuffers)
        if (buffer != nullptr)
            win32io::freeSharedMemory(buffer);
    if (writeBuffer != nullptr)
        win32io::freeSharedMemory(writeBuffer);
    say("closed");
    return 0;
}
} // namespace

} // namespace linqora::driverhost

// Exit codes: 0 when the scenario ran to its end, 1 from fail(), and 2 with the usage line for an
// unknown scenario, a wrong argument count or an option that does not parse.
int main(int argc, char** argv)
{
    using namespace linqora::driverhost;
    // Stop signals are taken by sigwait only.
    const sigset_t set = stopSignals();
    // Done before any thread starts, because new threads inherit the mask. A thread with these
    // signals unblocked could receive one, and its default action would end the process without
    // the orderly close.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() >= 2)
    {
        const std::string& scenario = arguments[0];
        const std::string& path = arguments[1];
        if (scenario == "echo-hold")
            return echoHold(path);
        if (scenario == "echo")
            return echoOnce(path);
        if (scenario == "hold-settings")
            return holdSettings(path);
        if (scenario == "properties")
            return properties(path);
        if (scenario == "set-name" && arguments.size() == 3)
            return setName(path, arguments[2]);
        if (scenario == "unit" && arguments.size() >= 3)
        {
            UnitOptions options;
            bool good = true;
            try
            {
                options.frames = static_cast<uint32_t>(std::stoul(arguments[2]));
                for (size_t i = 3; i < arguments.size() && good; ++i)
                {
                    const std::string& word = arguments[i];
                    // Without a '=' find returns npos, and npos + 1 wraps to 0, so the value is
                    // the whole word; substr cannot throw for "async".
                    const std::string value = word.substr(word.find('=') + 1);
                    // Level and gain are read as unsigned hex and then cast, so negative numbers
                    // are given by their bit pattern: level=ff000000 becomes -16777216.
                    if (word == "async")
                        options.withAsync = true;
                    else if (word.rfind("level=", 0) == 0)
                        options.level = static_cast<int32_t>(std::stoul(value, nullptr, 16));
                    else if (word.rfind("gain=", 0) == 0)
                        options.gain = static_cast<int32_t>(std::stoul(value, nullptr, 16));
                    else if (word.rfind("write=", 0) == 0 && !value.empty() && value.size() % 2 == 0 &&
                             value.size() <= 2 * linqora::driver_interface::kAsyncTransferBytes)
                    {
                        // The given bytes replace the default ones. Each pair of digits is one
                        // byte, so write=E00001 gives E0, 00 and 01; odd lengths and empty values
                        // were turned away by the condition above.
                        options.write.clear();
                        for (size_t b = 0; b < value.size(); b += 2)
                            options.write.push_back(static_cast<uint8_t>(std::stoul(value.substr(b, 2), nullptr, 16)));
                    }
                    else
                        good = false;
                }
            }
            catch (const std::exception&)
            {
                // stoul throws for text that is no number or is out of range; either leads to the
                // usage line.
                good = false;
            }
            if (good)
                return unitClient(path, options);
        }
    }
    std::fprintf(stderr, "usage: driverhost_test_client echo-hold|echo|properties|set-name|unit <path> [...]\n");
    return 2;
}
