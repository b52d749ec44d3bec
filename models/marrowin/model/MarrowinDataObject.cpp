#include "models/marrowin/model/MarrowinDataObject.h"

#include "models/quillon2/model/common/Quillon2DataObject.h"

namespace linqora::marrowin::Marrowin
{
int requiredModulationFlags(int destinationFlags)
{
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
    return requiredModulationFlags(info->availabilityMask);
}

void MarrowinDataObject::addTableParameter(const juce::Identifier& id, int row, bool exposedToHost,
                                           std::optional<int> index, int hostStage)
{
    const auto& descriptor = getParameterDescriptor(row);
    TableRow declared;
    declared.defaultValue = descriptor.defaultValue;
    declared.range = {descriptor.minValue, descriptor.maxValue};
    declared.fineResolution = descriptor.fineResolution != 0;
    declared.displayName = editor_core::makeParameterName(descriptor.group, descriptor.name, index);
    declared.logicalNumber = row;
    declared.destinationNumber = descriptor.slot;
    declared.deviceParameterId = descriptor.lqId;
    declared.availabilityMask = descriptor.modulationFlags;
    declared.group = descriptor.page;
    declareTableParameter(id, declared, index, exposedToHost, hostStage);
    describeParameter(id, [&descriptor](ParameterInfo& info) {
        info.valueToText = quillon2::makeValueToText(descriptor.formatValue);
        info.helpText = juce::String(descriptor.description);
    });
}
} // namespace linqora::marrowin::Marrowin
