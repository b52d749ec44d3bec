#pragma once

// Captures what the process logger writes during a test, as "level|text".

#include "foundation/VostrelLogger.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace linqora::foundation
{
namespace testing
{
class LogCapture
{
public:
    LogCapture() : sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(1024))
    {
        sink->set_pattern("%l|%v");
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_level(spdlog::level::trace);
        installGlobalLogger(logger);
    }
    ~LogCapture() { installGlobalLogger(nullptr); }

    std::vector<std::string> lines() const
    {
        auto all = sink->last_formatted();
        for (auto& line : all)
            while (! line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
        return all;
    }

    size_t count(const std::string& line) const
    {
        const auto all = lines();
        return static_cast<size_t>(std::count(all.begin(), all.end(), line));
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};
} // namespace testing
} // namespace linqora::foundation
