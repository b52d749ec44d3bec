#include "engine/program/SystemDescription.h"

juce::String getSystemDescription()
{
    using juce::SystemStats;
    return SystemStats::getOperatingSystemName() + ", " + SystemStats::getCpuModel() + " ("
           + juce::String(SystemStats::getCpuSpeedInMegahertz()) + " MHz)," + " cpus: "
           + juce::String(SystemStats::getNumCpus()) + " (phys: " + juce::String(SystemStats::getNumPhysicalCpus())
           + ")";
}
