// Apart from ReportPrint.cpp: a parser that only prints links no logger.

#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

#include <cstdarg>
#include <cstdio>

namespace linqora::foundation
{
void printReportAndWarn(const char* format, ...)
{
    char line[1024];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    printReport("%s", line);
    std::string text(line);
    while (! text.empty() && text.back() == '\n')
        text.pop_back();
    getGlobalLogger()->warn("{}", text);
}
} // namespace linqora::foundation
