#pragma once

// For tests: captures the process logger's lines ("<level> <text>") for the
// life of the object and puts the previous logger back at the end.

#include "foundation/VostrelLogger.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::foundation::testing
{
class LogCapture
{
public:
    explicit LogCapture(size_t capacity = 4096)
        : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(capacity)), previous(getGlobalLogger())
    {
        auto logger = std::make_shared<spdlog::logger>("vostrel_logger_test", sink);
        logger->set_level(spdlog::level::trace);
        logger->set_pattern("%l %v");
        installGlobalLogger(logger);
    }
    ~LogCapture() { installGlobalLogger(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const { return sink->last_formatted(); }

    // Lines that contain the text (level and message, "error Call failed: ...").
    int count(const std::string& text) const
    {
        int found = 0;
        for (const auto& line : lines())
            if (line.find(text) != std::string::npos)
                ++found;
        return found;
    }
    bool has(const std::string& text) const { return count(text) > 0; }

    // Every line, one after the other.
    std::string text() const
    {
        std::string all;
        for (const auto& line : lines())
            all += line;
        return all;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
    std::shared_ptr<spdlog::logger> previous;
};
} // namespace linqora::foundation::testing
