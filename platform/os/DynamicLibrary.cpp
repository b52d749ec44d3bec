/*
 * Wraps the dl* calls with null checks, so the null handle of a failed open gives a null symbol or
 * -1 on close.
 */
#include "platform/os/DynamicLibrary.h"

#include <dlfcn.h>

namespace linqora::os
{
LibraryHandle openLibrary(const char* path)
{
    return ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

void* findLibrarySymbol(LibraryHandle library, const char* name)
{
    return library == nullptr ? nullptr : ::dlsym(library, name);
}

int closeLibrary(LibraryHandle library)
{
    return library == nullptr ? -1 : ::dlclose(library);
}

std::string lastLibraryError()
{
    // dlerror clears the message it returns, so a second call in a row gives an empty string.
    const char* text = ::dlerror();
    return text == nullptr ? std::string() : std::string(text);
}

std::string modulePathOfAddress(const void* address)
{
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}
} // namespace linqora::os
