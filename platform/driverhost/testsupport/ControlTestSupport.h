#pragma once

// What every test of a program on linqora-driverd needs of the host: its
// control socket in the test's runtime folder, and the simulated units'
// reports read through it.

#include "platform/driverhost/ControlServer.h"
#include "platform/driverhost/RuntimeFolder.h"
#include "platform/driverhost/WireProtocol.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace linqora::driverhost
{
namespace testing
{
// One control command; a refusal is the caller's to judge.
inline ControlReply control(const std::string& line)
{
    return runControlCommand(defaultRuntimeFolder() / wire::kControlSocketName, line);
}

// One control command that must be carried out: a refusal is a failure.
inline ControlReply expectControl(const std::string& line)
{
    auto reply = control(line);
    if (!reply.ok)
        ADD_FAILURE() << line << ": " << reply.error;
    return reply;
}

// Every value of a key in a unit's report ("key: value" lines; some keys, as
// "bulkTransfer", repeat).
inline std::vector<std::string> reportValues(uint64_t uid, const std::string& key)
{
    std::vector<std::string> values;
    for (const auto& line : expectControl(fmt::format("report {:x}", uid)).lines)
        if (line.rfind(key + ": ", 0) == 0)
            values.push_back(line.substr(key.size() + 2));
    return values;
}

// The text of a key that the report has once; empty, and a failure, when the
// report lacks it.
inline std::string reportedText(uint64_t uid, const std::string& key)
{
    const auto values = reportValues(uid, key);
    if (values.empty())
    {
        ADD_FAILURE() << "no " << key << " in the report";
        return {};
    }
    return values.front();
}

// A number of the report; 0, and a failure, when the report lacks it.
inline uint64_t reportedNumber(uint64_t uid, const std::string& key)
{
    const std::string text = reportedText(uid, key);
    return text.empty() ? 0 : std::stoull(text);
}
} // namespace testing
} // namespace linqora::driverhost
