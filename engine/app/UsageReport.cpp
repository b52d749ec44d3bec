#include "engine/app/UsageReport.h"

#include "engine/app/Sha256.h"

namespace linqora::engine_app
{
std::string machineTag(const std::string& machineIdentifier)
{
    if (machineIdentifier.empty())
        return "na";
    return sha256Hex(machineIdentifier).substr(0, 16);
}

UsageReport makeUsageReport(const std::string& machineIdentifier)
{
    return {{"a", kUsageReportApplication}, {"v", kUsageReportVersion}, {"h", machineTag(machineIdentifier)}};
}

UsageReport makePluginStartedReport(const std::string& machineIdentifier, const std::string& modelName)
{
    UsageReport report = makeUsageReport(machineIdentifier);
    report.insert_or_assign("p", modelName);
    return report;
}

UsageReport makeCheckForUpdatesReport(const std::string& machineIdentifier, bool checkForUpdates)
{
    UsageReport report = makeUsageReport(machineIdentifier);
    report.insert_or_assign("t", std::string(checkForUpdates ? "1" : "0"));
    return report;
}
} // namespace linqora::engine_app
