#pragma once

// The models' record readers and parameter maps report layout-version
// errors, out-of-range values and table inconsistencies as printf-style lines
// on standard output, not through the logger, and carry on with defaults.
// They all print through printReport, so a test captures exactly what a user
// of the program would see on its console.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::foundation
{
#if defined(__GNUC__)
#define LINQORA_PRINTF_LIKE(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define LINQORA_PRINTF_LIKE(formatIndex, firstArgument)
#endif

// Formats as printf does and hands the text to the current sink (standard
// output unless replaced). Safe from any thread; not for realtime paths.
void printReport(const char* format, ...) LINQORA_PRINTF_LIKE(1, 2);

// The same text, and also to the process log at warn level (without its
// line ends): a stored record's warnings reach the console and the log alike.
void printReportAndWarn(const char* format, ...) LINQORA_PRINTF_LIKE(1, 2);

using ReportSink = std::function<void(const std::string& text)>;

// Replaces the process-wide sink and answers the one it replaced; an empty
// function puts standard output back.
ReportSink setReportSink(ReportSink sink);

// Collects every print while it lives (tests); prints are still whole texts
// as given, usually one line each ending in "\n".
class ScopedReportCapture
{
public:
    ScopedReportCapture();
    ~ScopedReportCapture();
    ScopedReportCapture(const ScopedReportCapture&) = delete;
    ScopedReportCapture& operator=(const ScopedReportCapture&) = delete;

    std::string text() const;
    // The captured text split at line ends, without them.
    std::vector<std::string> lines() const;
    // How many captured lines contain the given text.
    int countLinesContaining(const std::string& part) const;
    void clear();

private:
    mutable std::mutex lock;
    std::string captured;
    ReportSink previous;
};
} // namespace linqora::foundation
