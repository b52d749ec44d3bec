#pragma once

// ControlCommands: what the driver host's control socket understands.
//
//   help                         this list
//   units                        every unit of the bus: uid, model, attached or
//                                detached, served or not
//   attach <uid> | detach <uid>  plug a unit in or pull it out (a surprise
//                                removal); answered once the host has
//                                added or removed its device
//   eject <uid> [<ms>]           orderly removal: the handles' owners are
//                                asked (query-remove) and have <ms> (default
//                                2000) to close them; then the unit leaves
//                                the bus, else it stays (query-remove-failed)
//   interfaces [<class>]         the present interface paths (default: the
//                                units' discovery class)
//   handles                      the open handles: id, process, unit, name
//   usb                          the bus's USB nodes: hardware id, location
//
// And the units' own controls and report (SimulatedUnit), each naming the unit
// by its uid: report, clear-report, stop-audio, resume-audio, mute-bulk,
// set-name, loopback, latency, transfer-errors, control-errors, send-bulk,
// and its records and transactions: record (set, fill, empty or remove one),
// notify (a parameter notification), enable-requests, set-param, realtime
// (a frame of private data in its input packets) and footswitch (a control
// input's footswitch on the unit; help lists their arguments). Any other command goes to the extra unit
// commands when they are set.

#include "platform/driverhost/ControlServer.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/unit/VirtualUsbBus.h"

#include <chrono>

namespace linqora::driverhost
{
class ControlCommands
{
public:
    ControlCommands(DriverHost& host, unit::VirtualUsbBus& bus);

    void setUnitCommands(ControlHandler handler) { unitCommands_ = std::move(handler); }
    // How long attach and detach wait for the host.
    void setSettleTimeout(std::chrono::milliseconds timeout) { settleTimeout_ = timeout; }

    ControlReply operator()(const std::vector<std::string>& words, std::string_view line);

private:
    std::optional<ControlReply> unitCommand(const std::vector<std::string>& words, std::string_view line);
    ControlReply recordCommand(unit::SimulatedUnit& unit, const std::vector<std::string>& words);
    ControlReply attach(uint64_t uid);
    ControlReply detach(uint64_t uid);
    bool waitForPresence(uint64_t uid, bool present);

    DriverHost& host_;
    unit::VirtualUsbBus& bus_;
    ControlHandler unitCommands_;
    std::chrono::milliseconds settleTimeout_{10000};
};

// "1a2b", "0x1a2b": at most 16 hexadecimal digits.
std::optional<uint64_t> parseUid(std::string_view text);
} // namespace linqora::driverhost
