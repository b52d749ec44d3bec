// The control panel's records of a unit, read from a stand-in driver whose
// every answer comes from the input (DriverAnswers.h): the properties client
// (KmdfDevice) and the settings client (StreamSettingsClient) decode the
// answers, and the unit's record (LinqoraDevice) is read, shown and applied
// from them, as the control panel does for an attached unit.
#include "DriverAnswers.h"

#include "controlpanel/access/KmdfDevice.h"
#include "controlpanel/model/LinqoraDevice.h"
#include "platform/win32io/Win32Io.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <map>

namespace
{
namespace di = linqora::driver_interface;
namespace win32io = linqora::win32io;

// The stand-in driver's answers of the current input, per code in turn.
std::map<uint8_t, std::deque<std::vector<uint8_t>>> answers;
std::map<uint8_t, std::deque<bool>> failures;
uint32_t lastError = 0;

void takeAnswers(const uint8_t* data, size_t size)
{
    answers.clear();
    failures.clear();
    size_t at = 0;
    while (at + 2 <= size)
    {
        const uint8_t code = data[at];
        const uint8_t length = data[at + 1];
        at += 2;
        if (length == linqora::controlpanel_access::fuzz::kFailedAnswer)
        {
            answers[code].emplace_back();
            failures[code].push_back(true);
            continue;
        }
        const size_t taken = std::min<size_t>(length, size - at);
        answers[code].emplace_back(data + at, data + at + taken);
        failures[code].push_back(false);
        at += taken;
    }
}

bool answer(uint32_t ioControlCode, void* output, uint32_t outputSize, uint32_t* bytesReturned)
{
    const uint8_t code = linqora::controlpanel_access::fuzz::answerCodeIndex(ioControlCode);
    auto& queue = answers[code];
    if (queue.empty() || failures[code].front())
    {
        if (! queue.empty())
        {
            queue.pop_front();
            failures[code].pop_front();
        }
        // Never "pending": the settings write would wait its 3 s for an answer.
        lastError = 31;
        return false;
    }
    const auto bytes = std::move(queue.front());
    queue.pop_front();
    failures[code].pop_front();
    const auto count = static_cast<uint32_t>(std::min<size_t>(bytes.size(), outputSize));
    if (count > 0)
        std::memcpy(output, bytes.data(), count);
    if (bytesReturned != nullptr)
        *bytesReturned = count;
    lastError = 0;
    return true;
}

char propertiesFile = 0;
char settingsFile = 0;
char port = 0;
} // namespace

// The stand-in driver, beneath the clients' calls.
namespace linqora::win32io
{
bool deviceIoControl(Handle, uint32_t ioControlCode, const void*, uint32_t, void* outBuffer, uint32_t outBufferSize,
                     uint32_t* bytesReturned, Overlapped*)
{
    return answer(ioControlCode, outBuffer, outBufferSize, bytesReturned);
}

uint32_t getLastError()
{
    return lastError;
}

Handle createIoCompletionPort(Handle, Handle, uintptr_t, uint32_t)
{
    return &port;
}
} // namespace linqora::win32io

namespace linqora::engine_device
{
std::string getWindowsErrorMessage(uint32_t error)
{
    return error == 0 ? std::string() : "error " + std::to_string(error);
}

bool closeHandle(win32io::Handle& handle)
{
    handle = win32io::kInvalidHandleValue;
    return true;
}

bool cancelThreadIo(std::thread&, std::string_view)
{
    return true;
}

void RepeatedCallLog::succeeded()
{
    failing = false;
}

bool callDeviceIoControl(win32io::Handle, uint32_t ioControlCode, const void*, uint32_t, void* output,
                         uint32_t expectedOutputSize, std::chrono::milliseconds, const RepeatedCallLog*)
{
    uint32_t returned = 0;
    return answer(ioControlCode, output, expectedOutputSize, &returned) && returned == expectedOutputSize;
}

// No completions arrive: every answer is given at once.
void runCompletionPort(win32io::Handle) {}

void stopCompletionPortThread(win32io::Handle, win32io::Handle, std::thread& thread)
{
    if (thread.joinable())
        thread.join();
}
} // namespace linqora::engine_device

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace linqora;
    takeAnswers(data, size);

    auto settings = std::make_unique<controlpanel_access::StreamSettingsClient>(&settingsFile);
    auto unit = std::make_shared<controlpanel_access::KmdfDevice>(&propertiesFile, std::move(settings));
    controlpanel_model::LinqoraDevice device(unit);
    device.refresh();
    (void) device.getName();
    (void) device.getDisplayName();
    (void) device.describe();
    for (int i = -1; i <= 64; ++i)
    {
        (void) device.getInputChannelName(i);
        (void) device.getOutputChannelName(i);
    }
    (void) device.getStreamSettings();
    device.setLevelSnapshot(unit->getLevels());
    (void) device.hasPendingChanges();
    (void) device.applyConfig();
    (void) unit->setName(device.getName());
    (void) unit->setTransferTiming(0x0000000300000002ull);
    return 0;
}
