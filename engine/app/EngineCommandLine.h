#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace linqora::engine_app
{
// The engine's parsed command line. A uid other than 0 names the unit that a
// slave serves; the master writes it together with the unit's settings.
struct EngineCommandLine
{
    uint64_t uid = 0;
    int productType = 0;
    int bufferSize = 256;
    int baseServerPort = 0;
    bool testMode = false;
    std::optional<int64_t> testDuration; // seconds
    bool isAutoStarted = false;
    std::optional<int> heartbeatTransmitInterval; // milliseconds
    juce::String sharedMemoryId;

    bool namesSlave() const { return uid != 0; }
};

// `parameters` are the program's arguments without the executable, as JUCE
// splits them. Each key=value parameter sets one field; anything else, unknown
// keys included, is ignored and a later value wins. Never fails: junk numbers
// read as far as they are digits (0 without any).
EngineCommandLine parseCommandLine(const juce::StringArray& parameters);

// What the program becomes for a command line. `autoStartAllowed` is the
// preference "AutoStartEngine" (true when the preferences cannot be read).
enum class EngineRole
{
    slave,
    master,
    quit // an automatic start that the user has switched off
};

EngineRole chooseEngineRole(const EngineCommandLine& commandLine, bool autoStartAllowed);
} // namespace linqora::engine_app
