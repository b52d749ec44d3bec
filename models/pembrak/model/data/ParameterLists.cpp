/*
 * Answers which parameter identifiers belong to a machine type or to one page of a destination
 * menu. The page lookup picks the track kind first, then the page, and passes the machine page on
 * to the machine lookup. Lists are returned by value, so a caller may sort or trim its own without
 * touching the shared constants.
 */
#include "models/pembrak/model/data/ParameterLists.h"

namespace linqora::pembrak
{
std::vector<juce::Identifier> getMachineParameterIds(int machineType)
{
    // Must come before the cast: a negative type would turn into a huge array index.
    if (!isMachineType(machineType))
        return {};
    return machineParameterIds[static_cast<std::size_t>(machineType)];
}

// Flags are matched whole, not as a mask: 3 (kPageAmp | kPageFilter) matches no case and gives an
// empty list.
std::vector<juce::Identifier> getModulationDestinationIds(int sectionFlag, bool fxTrack, int machineType)
{
    // Each path inside returns, so the FX track never reaches the sound pages; flags 4 and 8 end
    // in its default.
    if (fxTrack)
    {
        switch (sectionFlag)
        {
        case kPageAmp: return fxAmpDestinationIds;
        case kPageFilter: return fxFilterDestinationIds;
        case kPageLfo1: return fxLfo1DestinationIds;
        case kPageLfo2: return fxLfo2DestinationIds;
        case kPageDelay: return fxDelayDestinationIds;
        case kPageReverb: return fxReverbDestinationIds;
        case kPageDistortion: return fxDistortionDestinationIds;
        case kPageExtIn: return fxExtInDestinationIds;
        case kPageNone: return fxNoneDestinationIds;
        default: return {};
        }
    }
    switch (sectionFlag)
    {
    case kPageAmp: return soundAmpDestinationIds;
    case kPageFilter: return soundFilterDestinationIds;
    case kPageFilterBaseWidth: return soundFilterBaseWidthDestinationIds;
    case kPageMachine: return getMachineParameterIds(machineType);
    case kPageLfo1: return soundLfo1DestinationIds;
    case kPageLfo2: return soundLfo2DestinationIds;
    case kPageNone: return soundNoneDestinationIds;
    default: return {};
    }
}
} // namespace linqora::pembrak
