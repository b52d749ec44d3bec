#pragma once

// linqora-driverd serving simulated units and linqora-engine as the master on
// a free loopback port of its own, started in that order, as the editors'
// end-to-end tests meet them. stop() (and the destructor) ends the master
// first, then the host, and expects each to exit cleanly.

#include "linqora/testing/ProcessHarness.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace linqora::testsupport
{
class UnitAndEngine
{
public:
    UnitAndEngine() = default;
    ~UnitAndEngine() { stop(); }
    UnitAndEngine(const UnitAndEngine&) = delete;
    UnitAndEngine& operator=(const UnitAndEngine&) = delete;

    // The host with its arguments, until it serves; then `beforeMaster` (a
    // unit's state set before anyone reads it), then the master. False, with
    // the failure added, when either does not come up.
    bool start(const std::filesystem::path& driverHost, const std::vector<std::string>& hostArguments,
               const std::filesystem::path& engine, const std::function<void()>& beforeMaster = {});
    void stop();

    // What a program needs to find this master.
    std::map<std::string, std::string> environment() const;

    int masterPort = 0;
    std::shared_ptr<ChildProcess> host;
    std::shared_ptr<ChildProcess> master;

private:
    ProcessHarness harness;
};
} // namespace linqora::testsupport
