#include "foundation/VostrelLogger.h"

#include "foundation/FamilyFolder.h"
#include "foundation/GlobalPreferencesIfc.h"

#include <spdlog/async.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <cstdio>

namespace linqora::foundation
{
namespace
{
constexpr const char* kPattern = "%d%m%C %H:%M:%S:%e P%P T%t %l %v";
constexpr const char* kEndOfLine = "\r\n";
constexpr int kMaxFileNumber = 100;
constexpr size_t kThreadPoolQueueSize = 8192;

// Installed from the start-up thread, read from any thread.
std::atomic<std::shared_ptr<spdlog::logger>> gLogger;
// Whether this copy of the code made spdlog's thread pool.
std::atomic<bool> gMadeThreadPool{false};

// spdlog's registry lives in the shared spdlog library, but what this code
// put into it (the logger's sink, the pool, their shared-pointer blocks) was
// made by code of this binary. A plug-in library can be unloaded long before
// the host exits: take it all back out when this binary's statics end, which
// is before the registry ends (it is made first, below).
struct RegistryRelease
{
    RegistryRelease() { spdlog::details::registry::instance(); }
    ~RegistryRelease()
    {
        shutdownLogger();
        if (gMadeThreadPool.exchange(false))
            spdlog::details::registry::instance().set_tp(nullptr);
    }
    RegistryRelease(const RegistryRelease&) = delete;
    RegistryRelease& operator=(const RegistryRelease&) = delete;
};
const RegistryRelease gRegistryRelease;

std::shared_ptr<spdlog::logger> makeDiscardingLogger()
{
    // Not registered with spdlog, so the name stays free for the real logger.
    return std::make_shared<spdlog::logger>(VostrelLogger::kLoggerName,
                                            std::make_shared<spdlog::sinks::null_sink_mt>());
}

const std::shared_ptr<spdlog::logger>& discardingLogger()
{
    static const auto logger = makeDiscardingLogger();
    return logger;
}

spdlog::level::level_enum toLevel(int32_t level)
{
    return static_cast<spdlog::level::level_enum>(level);
}

juce::String baseNameOf(const juce::String& fileName)
{
    if (fileName.length() > 4 && fileName.containsChar('.'))
        return fileName.upToLastOccurrenceOf(".", false, false);
    return fileName;
}
} // namespace

LogSettings makeLogSettings(GlobalPreferencesIfc& preferences)
{
    LogSettings settings;
    settings.maxFiles = preferences.getLogNumFiles();
    settings.maxFileSize = preferences.getLogFileSize();
    settings.level = parseLogLevel(preferences.getLogLevel());
    settings.flushLevel = parseLogLevel(preferences.getLogFlushLevel());
    return settings;
}

int parseLogLevel(const juce::String& text)
{
    static const char* const names[] = {"trace", "debug", "info", "warn", "err", "critical", "off"};
    for (int i = 0; i < int(std::size(names)); ++i)
        if (text == names[i])
            return i;
    return 0;
}

void initialiseLogger(const LogSettings& settings, const juce::String& fileName)
{
    if (gLogger.load() != nullptr)
        return;

    const juce::String base = baseNameOf(fileName);
    const juce::File folder = getFamilyFolder();

    for (int n = 1; n <= kMaxFileNumber; ++n)
    {
        try
        {
            createFileLogger(settings, folder, base + "_" + juce::String(n) + ".log");
            return;
        }
        catch (...)
        {
            // Another program may hold this file in a way we cannot share; try the next.
        }
    }

    if (gLogger.load() == nullptr)
    {
        try
        {
            installGlobalLogger(createNullLogger(VostrelLogger::kLoggerName));
        }
        catch (const spdlog::spdlog_ex&)
        {
            // The name is taken in spdlog's registry by a logger we do not hold;
            // discard without registering rather than throw out of start-up.
            installGlobalLogger(makeDiscardingLogger());
        }
    }
}

void createFileLogger(const LogSettings& settings, const juce::File& folderPath, const juce::String& fileName)
{
    try
    {
        if (! folderPath.isDirectory() && ! folderPath.createDirectory().wasOk())
        {
            auto console = spdlog::stdout_logger_mt(VostrelLogger::kLoggerName);
            installGlobalLogger(console);
            console->error("Failed to create logging folder for Vostrel Linqora. Logging to stdout instead.");
            return;
        }

        // The process logger writes synchronously; the pool is for asynchronous
        // loggers. Replacing a running pool would strand their queued messages.
        if (spdlog::thread_pool() == nullptr)
        {
            spdlog::init_thread_pool(kThreadPoolQueueSize, 1);
            gMadeThreadPool = true;
        }

        // spdlog would open (and create) the file before it finds the name taken.
        if (spdlog::get(VostrelLogger::kLoggerName) != nullptr)
            throw spdlog::spdlog_ex("logger with name '" + std::string(VostrelLogger::kLoggerName)
                                    + "' already exists");

        const juce::File path = folderPath.getChildFile(fileName);
        auto logger = spdlog::rotating_logger_mt(VostrelLogger::kLoggerName, path.getFullPathName().toStdString(),
                                                 static_cast<size_t>(settings.maxFileSize),
                                                 static_cast<size_t>(settings.maxFiles), false);
        installGlobalLogger(logger);

        spdlog::set_formatter(
            std::make_unique<spdlog::pattern_formatter>(kPattern, spdlog::pattern_time_type::local, kEndOfLine));
        spdlog::set_level(toLevel(settings.level));
        logger->flush_on(toLevel(settings.flushLevel));
    }
    catch (const spdlog::spdlog_ex& e)
    {
        std::fputs((std::string("Log initialization failed: ") + e.what() + "\n").c_str(), stdout);
        std::fflush(stdout);
        throw VostrelLogger::Exception();
    }
}

std::shared_ptr<spdlog::logger> createNullLogger(const std::string& name)
{
    return spdlog::create<spdlog::sinks::null_sink_mt>(name);
}

std::shared_ptr<spdlog::logger> getGlobalLogger()
{
    if (auto logger = gLogger.load())
        return logger;
    return discardingLogger();
}

void installGlobalLogger(std::shared_ptr<spdlog::logger> logger)
{
    gLogger.store(std::move(logger));
}

void shutdownLogger()
{
    if (auto logger = gLogger.exchange(nullptr))
        logger->flush();
    spdlog::drop(VostrelLogger::kLoggerName);
}
} // namespace linqora::foundation
