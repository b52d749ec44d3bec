#include "models/pembrak/model/data/ParameterLists.h"

namespace linqora::pembrak
{
std::vector<juce::Identifier> getMachineParameterIds(int machineType)
{
    if (!isMachineType(machineType))
        return {};
    return machineParameterIds[static_cast<std::size_t>(machineType)];
}

std::vector<juce::Identifier> getModulationDestinationIds(int sectionFlag, bool fxTrack, int machineType)
{
    if (fxTrack)
    {
        switch (sectionFlag)
        {
        case kSectionAmp: return fxAmpDestinationIds;
        case kSectionFilter: return fxFilterDestinationIds;
        case kSectionLfo1: return fxLfo1DestinationIds;
        case kSectionLfo2: return fxLfo2DestinationIds;
        case kSectionDelay: return fxDelayDestinationIds;
        case kSectionReverb: return fxReverbDestinationIds;
        case kSectionDistortion: return fxDistortionDestinationIds;
        case kSectionExtIn: return fxExtInDestinationIds;
        case kSectionNone: return fxNoneDestinationIds;
        default: return {};
        }
    }
    switch (sectionFlag)
    {
    case kSectionAmp: return soundAmpDestinationIds;
    case kSectionFilter: return soundFilterDestinationIds;
    case kSectionFilterBaseWidth: return soundFilterBaseWidthDestinationIds;
    case kSectionMachine: return getMachineParameterIds(machineType);
    case kSectionLfo1: return soundLfo1DestinationIds;
    case kSectionLfo2: return soundLfo2DestinationIds;
    case kSectionNone: return soundNoneDestinationIds;
    default: return {};
    }
}
} // namespace linqora::pembrak
