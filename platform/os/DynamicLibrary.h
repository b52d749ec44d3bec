#pragma once

// Loading shared modules at run time, and finding which module holds an
// address: what a host needs to load a driver module by path, and what a
// module needs to learn its own file name.

#include <string>

namespace linqora::os
{
// A loaded module; null when the load failed.
using LibraryHandle = void*;

// Loads the module at path with its symbols kept local, so that two modules
// built from the same code do not answer for each other. Null on failure;
// lastLibraryError tells why.
LibraryHandle openLibrary(const char* path);
// The address of an exported symbol, null when the module has none.
void* findLibrarySymbol(LibraryHandle library, const char* name);
// 0 on success.
int closeLibrary(LibraryHandle library);
// The loader's text for the last failure of this thread; empty when none.
std::string lastLibraryError();

// The path of the module whose code or data holds the address, as the loader
// opened it; empty when the address lies in no module.
std::string modulePathOfAddress(const void* address);
} // namespace linqora::os
