// linqora-preferences: lists the preferences that every program of the family
// shares and changes them from the command line.
//
//   linqora-preferences [--set KEY=VALUE]...
//
// Exit codes: 0 done, 2 bad command line (nothing is changed then).

#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <charconv>
#include <climits>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace linqora::foundation
{
namespace
{
// Decides how parseValue reads the text of a --set. Level is text as well, but limited to the
// seven names the logger knows.
enum class Kind
{
    Int,
    Bool,
    Text,
    Level
};

struct Entry
{
    const char* key;
    Kind kind;
    std::function<juce::String(GlobalPreferences&)> get;
    std::function<void(GlobalPreferences&, const juce::var&)> set; // empty: read only
    // Inclusive limits, checked for Int entries alone; by default the full range of int is
    // allowed.
    int minValue = INT_MIN;
    int maxValue = INT_MAX;
};

// Every key is named like its getter and setter.
#define LQ_INT(name, ...) \
    Entry{#name, Kind::Int, [](GlobalPreferences& p) { return juce::String(p.get##name()); }, \
          [](GlobalPreferences& p, const juce::var& v) { p.set##name(int(v)); } __VA_OPT__(, ) __VA_ARGS__}
// Prints 1 or 0, both of which --set accepts, so a listed value can be passed back as it stands.
#define LQ_BOOL(name) \
    Entry{#name, Kind::Bool, [](GlobalPreferences& p) { return juce::String(p.get##name() ? "1" : "0"); }, \
          [](GlobalPreferences& p, const juce::var& v) { p.set##name(bool(v)); }}
// The kind is a parameter because plain texts and log levels share the same access and differ just
// in what parseValue lets through.
#define LQ_TEXT(name, kind) \
    Entry{#name, kind, [](GlobalPreferences& p) { return p.get##name(); }, \
          [](GlobalPreferences& p, const juce::var& v) { p.set##name(v.toString()); }}

// Built on the first call and never changed or freed before the program ends, so findEntry and
// Change can hold plain pointers into it. The order here is the order of the listing.
const std::vector<Entry>& entries()
{
    static const std::vector<Entry> table{
        LQ_INT(LinqoraBufferSize),
        LQ_INT(AsioBufferSize),
        LQ_INT(LinqoraBufferSafetyMargin),
        LQ_INT(UiScaleFactor),
        LQ_BOOL(TooltipsEnabled),
        LQ_BOOL(SliderMouseWheel),
        LQ_BOOL(ShowWelcomeScreen),
        LQ_BOOL(IsShowingWelcomeScreen),
        LQ_BOOL(BufferSizeNotificationDismissed),
        LQ_BOOL(WindowsPowerPlanNotificationDismissed),
        Entry{"ServerIpAddress", Kind::Text, [](GlobalPreferences& p) { return p.getServerIpAddress(); }, {}},
        LQ_TEXT(AudioCaptureFolder, Kind::Text),
        LQ_BOOL(CheckForUpdates),
        LQ_BOOL(AutoStartEngine),
        LQ_TEXT(LogLevel, Kind::Level),
        // Values the logger cannot use would leave a program without any log.
        LQ_INT(LogNumFiles, 0, 200000),
        LQ_INT(LogFileSize, 1, INT_MAX),
        LQ_TEXT(LogFlushLevel, Kind::Level),
        LQ_BOOL(OSUpgradeNeedsConfirm),
        LQ_BOOL(DisableOpenGL),
    };
    return table;
}

#undef LQ_INT
#undef LQ_BOOL
#undef LQ_TEXT

// An assignment that has already been checked: the value has the key's type, so applying it needs
// no further parsing.
struct Change
{
    const Entry* entry;
    juce::var value;
};

// Exact and case-sensitive; null for an unknown key, which main turns into a usage error.
const Entry* findEntry(const std::string& key)
{
    for (const auto& e : entries())
        if (key == e.key)
            return &e;
    return nullptr;
}

// The value in the key's type, or an error text.
std::optional<juce::var> parseValue(const Entry& e, const std::string& text, std::string& error)
{
    switch (e.kind)
    {
        case Kind::Int:
        {
            int value = 0;
            const auto* end = text.data() + text.size();
            // from_chars takes no leading space or plus sign and reports a number too large for
            // int as an error. Comparing ptr with the end refuses trailing characters: "12x" stops
            // at the x.
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (text.empty() || ec != std::errc() || ptr != end)
            {
                error = "expects a whole number";
                return std::nullopt;
            }
            // For example LogNumFiles=200001 is refused with "expects a number from 0 to 200000",
            // while 200000 passes.
            if (value < e.minValue || value > e.maxValue)
            {
                error = "expects a number from " + std::to_string(e.minValue) + " to " + std::to_string(e.maxValue);
                return std::nullopt;
            }
            return juce::var(value);
        }
        case Kind::Bool:
            if (text == "1" || text == "true")
                return juce::var(true);
            if (text == "0" || text == "false")
                return juce::var(false);
            error = "expects 1, 0, true or false";
            return std::nullopt;
        case Kind::Level:
            // Any other text would silently mean "trace".
            for (const char* level : {"trace", "debug", "info", "warn", "err", "critical", "off"})
                if (text == level)
                    return juce::var(juce::String(text));
            error = "expects one of trace, debug, info, warn, err, critical, off";
            return std::nullopt;
        case Kind::Text:
            // The argument's bytes are read as UTF-8, so a folder name with accents survives. An
            // empty text is accepted.
            return juce::var(juce::String::fromUTF8(text.c_str()));
    }
    return std::nullopt;
}

// Returns the exit code, so main can report and leave in one statement. The message goes to
// standard error and keeps the listing on standard output free of it.
int usageError(const std::string& message)
{
    std::cerr << "linqora-preferences: " << message << "\n"
              << "usage: linqora-preferences [--set KEY=VALUE]...\n";
    return 2;
}

// Asks the logger's sinks where the messages really go, because start-up may have fallen back from
// a file to standard output or to nothing.
std::string describeLog()
{
    for (const auto& sink : getGlobalLogger()->sinks())
    {
        if (auto file = std::dynamic_pointer_cast<spdlog::sinks::rotating_file_sink_mt>(sink))
            return file->filename();
        if (std::dynamic_pointer_cast<spdlog::sinks::stdout_sink_mt>(sink))
            return "standard output";
    }
    return "none (no log file could be opened; messages are discarded)";
}
} // namespace

} // namespace linqora::foundation

int main(int argc, char** argv)
{
    using namespace linqora::foundation;
    // Assignments are collected here and applied after the whole command line has been checked, so
    // a mistake in the last --set leaves the earlier ones without effect.
    std::vector<Change> changes;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Leaves at once, so changes given before --help are not applied.
        if (arg == "--help" || arg == "-h")
        {
            std::cout << "usage: linqora-preferences [--set KEY=VALUE]...\n"
                         "Lists the preferences shared by all Linqora programs, after applying the changes.\n";
            return 0;
        }
        if (arg != "--set")
            return usageError("unknown argument '" + arg + "'");
        if (i + 1 >= argc)
            return usageError("--set needs KEY=VALUE");

        // Steps over the assignment as well, so the loop goes on with the next option.
        const std::string assignment = argv[++i];
        // Splits at the first equals sign, so a value may contain more of them:
        // AudioCaptureFolder=/a=b sets "/a=b".
        const auto equals = assignment.find('=');
        if (equals == std::string::npos)
            return usageError("--set needs KEY=VALUE, got '" + assignment + "'");

        const std::string key = assignment.substr(0, equals);
        const Entry* entry = findEntry(key);
        if (entry == nullptr)
            return usageError("unknown preference key '" + key + "'");
        // An entry without a setter, here ServerIpAddress, can be listed but not changed.
        if (! entry->set)
            return usageError("preference '" + key + "' is read-only");

        std::string error;
        const auto value = parseValue(*entry, assignment.substr(equals + 1), error);
        if (! value)
            return usageError("bad value for " + key + ": " + error);
        changes.push_back({entry, *value});
    }

    {
        // The logger starts with the settings stored before the changes, so a new LogLevel takes
        // effect at the next start. This store is closed before the next block opens its own.
        GlobalPreferences forLogger(true, false);
        initialiseLogger(makeLogSettings(forLogger), "linqora-preferences.log");
    }

    {
        GlobalPreferences preferences(true, false);
        // In the order of the command line, so when a key is given twice the last value stays.
        for (const auto& change : changes)
            change.entry->set(preferences, change.value);

        std::cout << "Preferences in " << GlobalPreferences::getDefaultFile().getFullPathName() << ":\n";
        // Read back through the getters after the changes, so the list shows what the store holds
        // and not merely what was asked for.
        for (const auto& e : entries())
            std::cout << "  " << e.key << " = " << e.get(preferences) << "\n";

        getGlobalLogger()->info("linqora-preferences listed {} preferences, {} changed", entries().size(),
                                changes.size());
    }

    // Has to come before the shutdown: afterwards the global logger is one that discards, and the
    // real log file could no longer be named.
    std::cout << "Log file: " << describeLog() << "\n";
    shutdownLogger();
    return 0;
}
