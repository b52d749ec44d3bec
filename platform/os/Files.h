#pragma once

// The file calls that the standard library does not offer: a modification
// time finer than a second, an owner-only folder that is checked to be the
// user's own, and a file created afresh without following a link.

#include <cstddef>
#include <cstdint>
#include <string>

namespace linqora::os
{
// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path (the standard says a relative one is to be ignored), else .config in
// the home folder ($HOME, else the user's entry in the password database).
std::string userConfigurationFolder();

// The file's last write in ms since 1970, 0 when it cannot be read.
int64_t fileModificationTimeMs(const char* path);

// What ensureOwnerOnlyFolder answers for a path that is no folder of this
// user (a file, a link, someone else's folder); any other failure is the
// system's error number.
inline constexpr int kNotAnOwnFolder = -1;

// Creates the folder with access for its owner only when it is missing,
// checks that it is a real folder (not a link) of this user and takes away
// any access others have. 0, kNotAnOwnFolder or an error number.
int ensureOwnerOnlyFolder(const char* path);

// Creates the file (owner read-write only) with exactly size zero bytes,
// removing any file of that name first; a link put in its place is not
// followed. 0 or an error number.
int createZeroFilledFile(const char* path, std::size_t size);
} // namespace linqora::os
