/*
 * Registers parameters from rows of the parameter table and works out, from a destination
 * parameter's flags, which parameters a modulation source may target.
 */
#include "models/marrowin/model/MarrowinDataObject.h"

#include "models/quillon2/model/common/Quillon2DataObject.h"

namespace linqora::marrowin::Marrowin
{
int requiredModulationFlags(int destinationFlags)
{
    // The flags are compared as one whole value, not bit by bit: a row carrying either LFO
    // constant together with a further bit takes the default.
    switch (destinationFlags)
    {
        case kLfo1DestinationRow:
            return kModulationSoundRow;
        case kLfo2DestinationRow:
            return kModulationByLfo2 | kModulationByControllers;
        default:
            return kModulationByControllers;
    }
}

MarrowinDataObject::MarrowinDataObject(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : TransmittingDataObject(ioProcessor, std::move(hooks))
{
}

int MarrowinDataObject::getParameterGroupMask(const juce::Identifier& id) const
{
    const auto info = getParameterInfo(id);
    if (! info)
        return 0;
    // For a destination parameter the stored mask is its row's own flags.
    return requiredModulationFlags(info->availabilityMask);
}

void MarrowinDataObject::addTableParameter(const juce::Identifier& id, int row, bool exposedToHost,
                                           std::optional<int> index, int hostStage)
{
    declareDescriptorRow(id, getParameterDescriptor(row), row, exposedToHost, index, hostStage,
                         quillon2::makeValueToText);
}
} // namespace linqora::marrowin::Marrowin
