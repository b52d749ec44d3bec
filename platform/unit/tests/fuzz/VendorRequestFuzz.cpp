// The simulated unit's control requests as the driver sends them: the input
// is a run of requests, each an 8-byte setup packet (little-endian fields as
// on the wire) and, for one from the host, its data stage of wLength bytes
// (what is left when fewer remain). The unit is attached once and answers
// every request on its port.
#include "platform/unit/SimulatedUnit.h"

#include <chrono>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace linqora;
    const auto unit = unit::SimulatedUnit::create(unit::UnitConfig{});
    if (! unit)
        std::abort();
    const auto port = unit->plugIn(0);
    std::vector<uint8_t> stage;
    size_t position = 0;
    while (size - position >= 8)
    {
        const uint8_t* s = data + position;
        usb::SetupPacket setup;
        setup.bmRequestType = s[0];
        setup.bRequest = s[1];
        setup.wValue = static_cast<uint16_t>(s[2] | s[3] << 8);
        setup.wIndex = static_cast<uint16_t>(s[4] | s[5] << 8);
        setup.wLength = static_cast<uint16_t>(s[6] | s[7] << 8);
        position += 8;
        stage.assign(setup.wLength, 0);
        if (! setup.isDeviceToHost())
        {
            const size_t given = std::min<size_t>(setup.wLength, size - position);
            std::copy(data + position, data + position + given, stage.begin());
            position += given;
        }
        const auto result = port->controlTransfer(setup, stage, std::chrono::milliseconds(100));
        if (result.bytesTransferred > stage.size())
            std::abort();
    }
    unit->unplug();
    return 0;
}
