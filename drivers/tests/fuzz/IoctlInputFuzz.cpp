// The driver's I/O control requests as clients send them: the input is a run
// of requests, each a handle byte (properties, audio, async, usbmessages), a
// code byte (an entry of the code table, or past its end a code the driver
// does not know), an input length byte, a
// big-endian 16-bit output length (0xFFFF: the length the code's contract
// names, for the audio buffer's larger one), then the input bytes (what is left when
// fewer remain). The unit is attached once, over the fake USB device; each
// input opens its four handles, sends its requests, closes the handles, and
// every request must then have been answered.
#include "../DriverTestSupport.h"

#include "drivers/IoctlCodes.h"
#include "platform/kmdf/FileObject.h"
#include "platform/kmdf/Request.h"
#include "platform/kmdf/Semaphore.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
using namespace linqora;

constexpr std::array<const char*, 4> kHandleNames{"\\properties", "\\audio", "\\async", "\\usbmessages"};

driver::testing::UnitFixture& unit()
{
    static driver::testing::UnitFixture attached(usb::FakeUsbDevice::Options{.productType = 33});
    return attached;
}

struct Sent
{
    kmdf::RequestPtr request;
    std::shared_ptr<kmdf::Event> done;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (unit().startStatus != kmdf::STATUS_SUCCESS)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& device = *unit().device;
    std::array<std::shared_ptr<kmdf::FileObject>, kHandleNames.size()> handles;
    for (size_t i = 0; i < handles.size(); ++i)
    {
        kmdf::NtStatus status = kmdf::STATUS_PENDING;
        handles[i] = device.createFile(kHandleNames[i], status);
    }

    std::vector<Sent> sent;
    size_t at = 0;
    while (size - at >= 5 && sent.size() < 64)
    {
        const auto& handle = handles[data[at] % handles.size()];
        const size_t entry = data[at + 1] % (std::size(driver_interface::kIoctlContracts) + 1);
        const uint32_t code = entry < std::size(driver_interface::kIoctlContracts)
                                  ? driver_interface::kIoctlContracts[entry].code
                                  : driver_interface::linqoraIoctlCode(0x800 + data[at + 1] % 0x40,
                                                                       driver_interface::kIoctlMethodBuffered);
        const size_t inputLength = std::min<size_t>(data[at + 2], size - at - 5);
        size_t outputLength = static_cast<size_t>(data[at + 3]) << 8 | data[at + 4];
        if (const auto* contract = driver_interface::findIoctlContract(code); contract && outputLength == 0xFFFF)
            outputLength = contract->output.bytes;
        at += 5;
        std::vector<uint8_t> input(data + at, data + at + inputLength);
        at += inputLength;
        if (! handle)
            continue;

        Sent one{nullptr, std::make_shared<kmdf::Event>()};
        kmdf::Request::Parameters parameters;
        parameters.ioControlCode = code;
        parameters.input = std::move(input);
        parameters.fileObject = handle;
        auto done = one.done;
        parameters.onCompleted = [done](kmdf::Request&) { done->set(); };
        if (driver_interface::ioctlMethod(code) == driver_interface::kIoctlMethodOutDirect)
        {
            // Written into memory the client lends.
            const auto lent = std::make_shared<std::vector<uint64_t>>((outputLength + 7) / 8);
            parameters.mappedOutput = std::span<uint8_t>(reinterpret_cast<uint8_t*>(lent->data()), outputLength);
            parameters.mappedOutputKeepAlive = lent;
        }
        else
            parameters.outputLength = outputLength;
        one.request = kmdf::Request::create(std::move(parameters));
        device.deviceIoControl(one.request);
        sent.push_back(std::move(one));
    }

    for (const auto& handle : handles)
        if (handle && ! handle->isClosed())
            device.closeFile(handle);
    // Closing a handle answers what it left waiting; nothing may hang.
    for (const auto& one : sent)
        if (! one.done->wait(std::chrono::seconds(5)))
            std::abort();
    return 0;
}
