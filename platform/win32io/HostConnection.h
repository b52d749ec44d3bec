#pragma once

// The client's way to the driver host of this user: the socket in the
// per-user folder, used only when the folder is this user's own and closed
// to others and the process at the other end runs as this user (or root);
// anything else could be a stand-in for the driver.

#include "platform/driverhost/SeqPacketSocket.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace linqora::win32io
{
// Invalid, with the error code (kErrorFileNotFound: no driver host;
// kErrorAccessDenied: a folder or peer that is not this user's), on failure.
driverhost::UniqueFd connectToDriverHost(uint32_t& error);

// Waits up to the time-out for one message into buffer; its length, or none
// when the connection ended, failed, timed out or the message was too long
// or carried a descriptor.
std::optional<size_t> receiveReply(int fd, std::vector<uint8_t>& buffer, std::chrono::milliseconds timeout);
} // namespace linqora::win32io
