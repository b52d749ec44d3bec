#pragma once

// The per-user folder that holds the driver host's sockets:
// $XDG_RUNTIME_DIR/linqora/, or /tmp/linqora-<uid>/ without a runtime folder.
// Only its owner may enter it (mode 0700); both the host and its clients
// refuse a folder that another user owns or that others may enter, since
// whoever controls it could stand in for the driver.

#include <filesystem>
#include <string>

namespace linqora::driverhost
{
std::filesystem::path defaultRuntimeFolder();

// Creates the folder (mode 0700) when missing and checks an existing one: a
// real directory (not a link), owned by this user; looser modes are narrowed.
// False, with the reason, when the folder cannot be used.
bool preparePrivateFolder(const std::filesystem::path& folder, std::string& error);

// The client's check: the folder exists, is a real directory owned by this
// user and closed to others. False, with the reason, otherwise.
bool checkPrivateFolder(const std::filesystem::path& folder, std::string& error);
} // namespace linqora::driverhost
