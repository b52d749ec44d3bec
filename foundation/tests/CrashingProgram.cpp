// Installs the crash handlers and then crashes the way its argument says:
// "segv", "abort", "throw"; "report" prints whether the handlers are installed
// and exits normally.

#include "foundation/CrashReports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

int main(int argc, char** argv)
{
    using namespace linqora::foundation;
    const char* mode = argc > 1 ? argv[1] : "";
    CrashHandlers handlers;

    if (std::strcmp(mode, "report") == 0)
    {
        std::printf("%s\n", handlers.isInstalled() ? "installed" : "not installed");
        return 0;
    }
    if (std::strcmp(mode, "segv") == 0)
    {
        // An address the compiler cannot see through.
        auto* volatile target = reinterpret_cast<volatile int*>(std::strtoul("0", nullptr, 10));
        *target = 42;
        return 3;
    }
    if (std::strcmp(mode, "abort") == 0)
        std::abort();
    if (std::strcmp(mode, "throw") == 0)
        throw std::runtime_error("the child gave up");

    std::fprintf(stderr, "unknown mode '%s'\n", mode);
    return 2;
}
