#pragma once

#include "engine/app/EngineCommandLine.h"
#include "engine/device/LinqoraDeviceClient.h"
#include "engine/program/EngineApplicationIfc.h"
#include "foundation/VostrelLogger.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace linqora::engine_program
{
// "slave_process_<code>_uid_<uid in lower-case hex>.log", the code being
// getModelCode (foundation/ProductTypes.h).
std::string getSlaveLogFileName(int productType, uint64_t uid);

// Whether a slave serves this command line: an accepted product type, a
// buffer size and a base port, and the heartbeat interval.
bool isValidSlaveCommandLine(const engine_app::EngineCommandLine& commandLine);

// The master's message port a slave connects to: 46000, unless the
// environment variable LINQORA_ENGINE_MASTER_PORT names another port
// (1 to 65535; anything else is ignored).
int getMasterPortForSlave();

// The slave role: serves the one unit its command line names. Every failure
// in construction ends in the application's systemRequestedQuit(); nothing
// escapes.
class EngineSlaveApplication : public EngineApplicationIfc
{
public:
    EngineSlaveApplication(juce::JUCEApplicationBase& application, const foundation::LogSettings& logSettings,
                           const engine_app::EngineCommandLine& commandLine);
    ~EngineSlaveApplication() override;

    void shutdown() override;

    // Whether the unit was opened and started (false once construction failed).
    bool isServing() const { return deviceClient != nullptr; }

private:
    void buildAndStart(const engine_app::EngineCommandLine& commandLine);
    void destroyUnitObjects();
    void quit();

    juce::JUCEApplicationBase& application;
    // Owns the unit's servers, shared block, device manager and master link.
    std::unique_ptr<engine_device::LinqoraDeviceClient> deviceClient;
    bool loggerStarted = false;
};
} // namespace linqora::engine_program
