#include "foundation/ReportPrint.h"

#include <cstdarg>
#include <cstdio>

namespace linqora::foundation
{
namespace
{
std::mutex sinkLock;
ReportSink currentSink;

std::string formatted(const char* format, std::va_list arguments)
{
    std::va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0)
    {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, arguments);
        text.resize(static_cast<size_t>(length));
    }
    return text;
}

void hand(const std::string& text)
{
    std::lock_guard<std::mutex> guard(sinkLock);
    if (currentSink)
        currentSink(text);
    else
    {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    }
}
} // namespace

void printReport(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const auto text = formatted(format, arguments);
    va_end(arguments);
    hand(text);
}

ReportSink setReportSink(ReportSink sink)
{
    std::lock_guard<std::mutex> guard(sinkLock);
    ReportSink previous = std::move(currentSink);
    currentSink = std::move(sink);
    return previous;
}

ScopedReportCapture::ScopedReportCapture()
{
    previous = setReportSink([this](const std::string& text) {
        std::lock_guard<std::mutex> guard(lock);
        captured += text;
    });
}

ScopedReportCapture::~ScopedReportCapture()
{
    setReportSink(std::move(previous));
}

std::string ScopedReportCapture::text() const
{
    std::lock_guard<std::mutex> guard(lock);
    return captured;
}

std::vector<std::string> ScopedReportCapture::lines() const
{
    const std::string all = text();
    std::vector<std::string> result;
    size_t start = 0;
    while (start < all.size())
    {
        const size_t end = all.find('\n', start);
        if (end == std::string::npos)
        {
            result.push_back(all.substr(start));
            break;
        }
        result.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

int ScopedReportCapture::countLinesContaining(const std::string& part) const
{
    int count = 0;
    for (const auto& line : lines())
        if (line.find(part) != std::string::npos)
            ++count;
    return count;
}

void ScopedReportCapture::clear()
{
    std::lock_guard<std::mutex> guard(lock);
    captured.clear();
}
} // namespace linqora::foundation
