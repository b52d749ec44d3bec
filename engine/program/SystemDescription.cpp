/*
 * Builds a one-line description of the machine from JUCE's SystemStats.
 */
#include "engine/program/SystemDescription.h"

namespace linqora::engine_program
{
juce::String getSystemDescription()
{
    using juce::SystemStats;
    // With 8 logical and 4 physical cores the line ends in "cpus: 8 (phys: 4)".
    return SystemStats::getOperatingSystemName() + ", " + SystemStats::getCpuModel() + " ("
           + juce::String(SystemStats::getCpuSpeedInMegahertz()) + " MHz)," + " cpus: "
           + juce::String(SystemStats::getNumCpus()) + " (phys: " + juce::String(SystemStats::getNumPhysicalCpus())
           + ")";
}
} // namespace linqora::engine_program
