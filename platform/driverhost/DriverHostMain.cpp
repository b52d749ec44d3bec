// linqora-driverd: the driver host. Runs the unit driver on the virtual USB
// bus with the simulated units named on the command line and serves their
// device interfaces in the per-user folder until SIGTERM or SIGINT.

#include "drivers/DriverEntry.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/VostrelLogger.h"
#include "platform/driverhost/BusUnitSource.h"
#include "platform/driverhost/ControlCommands.h"
#include "platform/driverhost/ControlServer.h"
#include "platform/driverhost/DriverHost.h"
#include "platform/unit/UnitOptions.h"
#include "platform/unit/VirtualUsbBus.h"
#include "platform/unit/brennic/BrennicUnit.h"
#include "platform/unit/marrowin/MarrowinUnit.h"
#include "platform/unit/marrowin2/Marrowin2Unit.h"
#include "platform/unit/pembrak/PembrakUnit.h"
#include "platform/unit/quillon/QuillonUnit.h"
#include "platform/unit/quillon2/Quillon2Unit.h"
#include "platform/unit/solvenar/SolvenarUnit.h"
#include "platform/unit/solvenarfx/SolvenarFxUnit.h"
#include "platform/unit/torvasse/TorvasseUnit.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace linqora::driverhost
{
using namespace linqora;

namespace
{
void printUsage()
{
    std::printf("Usage: linqora-driverd [options]\n"
                "Serves the units' device interfaces in $XDG_RUNTIME_DIR/linqora/ (else /tmp/linqora-<uid>/)\n"
                "until it is sent SIGTERM or SIGINT; the control socket there takes commands (help).\n\n%s",
                unit::driverHostOptionsUsage().c_str());
}
} // namespace

} // namespace linqora::driverhost

int main(int argc, char** argv)
{
    using namespace linqora::driverhost;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    for (const auto& argument : arguments)
        if (argument == "--help" || argument == "-h")
        {
            printUsage();
            return 0;
        }
    const auto parsed = linqora::unit::parseDriverHostOptions(arguments);
    if (!parsed.options)
    {
        std::fprintf(stderr, "linqora-driverd: %s\n", parsed.error.c_str());
        return 2;
    }

    // Every thread started from here on leaves these signals to sigwait().
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    {
        linqora::foundation::GlobalPreferences preferences(true, false);
        linqora::foundation::initialiseLogger(linqora::foundation::makeLogSettings(preferences), "linqora_driverd.log");
    }
    auto logger = linqora::foundation::getGlobalLogger();
    if (parsed.options->driverVersion)
    {
        // Before the driver starts, so every client reads the same version.
        driver::setReportedDriverVersion(*parsed.options->driverVersion);
        logger->info("driverhost: the driver reports version {}", *parsed.options->driverVersion);
    }

    linqora::unit::VirtualUsbBus bus;
    linqora::driverhost::DriverHost::Options hostOptions;
    hostOptions.usbDevices = [&bus] { return linqora::driverhost::usbDeviceNodesOf(bus); };
    linqora::driverhost::DriverHost host(hostOptions);
    std::string error;
    if (!host.start(error))
    {
        logger->error("driverhost: cannot start: {}", error);
        std::fprintf(stderr, "linqora-driverd: %s\n", error.c_str());
        linqora::foundation::shutdownLogger();
        return 1;
    }

    linqora::driverhost::BusUnitSource source(host);
    bus.setListener(&source);
    // The Pembrak, the Torvasse, the Brennic, the Quillon, the Quillon II, the Marrowin and the Marrowin II keep
    // their kit, sounds, settings and listings as the editor reads them.
    linqora::unit_pembrak::installAsDefault();
    linqora::unit_torvasse::installAsDefault();
    linqora::unit_brennic::installAsDefault();
    linqora::unit_quillon::installAsDefault();
    linqora::unit_quillon2::installAsDefault();
    linqora::unit_marrowin::installAsDefault();
    linqora::unit_marrowin2::installAsDefault();
    // The Solvenar keeps its preset, settings and slots, and streams its status frames.
    linqora::unit_solvenar::installAsDefault();
    // The Solvenar +FX keeps its preset, settings, slots and effect routing, and streams its realtime blocks.
    linqora::unit_solvenarfx::installAsDefault();
    for (const auto& config : parsed.options->units)
        if (!bus.addUnit(config))
            logger->error("driverhost: the unit {:x} (product type {}) could not be made", config.uid,
                          config.productType);
    bus.startRealTime();

    linqora::driverhost::ControlCommands commands(host, bus);
    linqora::driverhost::ControlServer control(
        [&commands](const std::vector<std::string>& words, std::string_view line) { return commands(words, line); });
    if (!control.start(host.folder() / linqora::driverhost::wire::kControlSocketName, error))
        logger->error("driverhost: no control socket: {}", error);

    // The units named on the command line are served before the host says so:
    // the bus hands their arrivals over on its thread, the host starts them on its own.
    const size_t claimed = static_cast<size_t>(std::count_if(parsed.options->units.begin(), parsed.options->units.end(),
                                                             [](const auto& c) { return c.mode == linqora::unit::UsbMode::Linqora; }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (source.arrivalsHandedOver() < claimed && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    host.waitForPnpIdle(std::chrono::seconds(30));
    for (const auto& config : parsed.options->units)
        if (config.mode == linqora::unit::UsbMode::Linqora && !host.isUnitPresent(config.uid))
            logger->error("driverhost: unit {:x} is not served (its device did not start)", config.uid);
    std::printf("linqora-driverd: serving %s\n", host.socketPath().c_str());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    logger->info("driverhost: signal {}: stopping", signal);

    control.stop();
    host.stop();
    bus.setListener(nullptr);
    bus.stop();
    linqora::foundation::shutdownLogger();
    return 0;
}
