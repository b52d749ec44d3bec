#pragma once

#include "foundation/FamilyVersion.h"

#include <map>
#include <string>

namespace linqora::engine_app
{
// The pairs of one usage report, in byte-wise ascending key order (the order
// in which they go into the request's query).
using UsageReport = std::map<std::string, std::string>;

inline constexpr const char* kUsageReportApplication = "lq";
inline constexpr const char* kUsageReportVersion = foundation::kFamilyVersion;

// The anonymous machine tag "h": the first 16 characters of the lower-case
// hexadecimal SHA-256 of the identifier's bytes, or "na" without an identifier.
std::string machineTag(const std::string& machineIdentifier);

// "a", "v" and "h", the pairs every report carries.
UsageReport makeUsageReport(const std::string& machineIdentifier);

// A plug-in started streaming from a unit of this model: adds "p".
UsageReport makePluginStartedReport(const std::string& machineIdentifier, const std::string& modelName);

// The update check was switched on ("t" = "1") or off ("t" = "0").
UsageReport makeCheckForUpdatesReport(const std::string& machineIdentifier, bool checkForUpdates);
} // namespace linqora::engine_app
