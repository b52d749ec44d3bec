#pragma once

// The process logger: one spdlog logger named "vostrel_logger" per process,
// installed once at start-up; every part of a program logs through
// getGlobalLogger() with fmt-style "{}" format strings.

#include "foundation/FamilyNames.h"

#include <juce_core/juce_core.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace linqora::foundation
{
class GlobalPreferencesIfc;

struct LogSettings
{
    int32_t maxFiles = 10;              // "LogNumFiles"
    int32_t maxFileSize = 0xA00000;     // "LogFileSize", bytes
    int32_t level = 1;                  // "LogLevel" parsed: 0 trace .. 6 off
    int32_t flushLevel = 1;             // "LogFlushLevel" parsed
};

namespace VostrelLogger
{
class Exception : public std::exception
{
public:
    const char* what() const noexcept override { return "Failed to get log instance"; }
};

inline constexpr const char* kLoggerName = kProcessLoggerName;
} // namespace VostrelLogger

LogSettings makeLogSettings(GlobalPreferencesIfc& preferences);

// Exact, case-sensitive: "trace" 0 .. "off" 6; anything else is 0 (trace).
int parseLogLevel(const juce::String& text);

// Creates the global logger once (numbered file names in the family folder,
// then the null sink); never throws.
void initialiseLogger(const LogSettings& settings, const juce::String& fileName);

// One attempt at one exact file name in folderPath; throws
// VostrelLogger::Exception when spdlog fails.
void createFileLogger(const LogSettings& settings, const juce::File& folderPath, const juce::String& fileName);

std::shared_ptr<spdlog::logger> createNullLogger(const std::string& name);

// The installed logger. Before initialiseLogger (and after shutdownLogger) this
// is a logger that discards everything, never an empty pointer, so that code
// used before start-up or in tests can log without a check.
std::shared_ptr<spdlog::logger> getGlobalLogger();

// Replaces the global pointer (tests use it to capture lines).
void installGlobalLogger(std::shared_ptr<spdlog::logger> logger);

void shutdownLogger();
} // namespace linqora::foundation
