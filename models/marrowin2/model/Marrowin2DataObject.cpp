/*
 * Gives the Marrowin II's data objects their way from a row of the parameter table to a declared
 * parameter, and answers which modulation groups a declared parameter needs.
 */
#include "models/marrowin2/model/Marrowin2DataObject.h"

#include "models/quillon2/model/common/Quillon2DataObject.h"

namespace linqora::marrowin2::Ferrowane
{
editor_core::MachineDataObject::ValueToText createIntToStringFunction(std::vector<std::string> texts)
{
    // Tested before the list is moved into the second lambda, which would answer "unknown" to
    // every value if the list were empty.
    if (texts.empty())
        return [](int value) { return std::to_string(value); };
    return [texts = std::move(texts)](int value) {
        // As unsigned, -1 becomes a huge number, so one comparison turns away negative values and
        // those past the end.
        return static_cast<unsigned>(value) < texts.size() ? texts[static_cast<size_t>(value)]
                                                           : std::string("unknown");
    };
}

Marrowin2DataObject::Marrowin2DataObject(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : TransmittingDataObject(ioProcessor, std::move(hooks))
{
}

int Marrowin2DataObject::getParameterGroupMask(const juce::Identifier& id) const
{
    const auto info = getParameterInfo(id);
    if (! info)
        return 0;
    return quillon2::requiredModulationBits(info->availabilityMask);
}

void Marrowin2DataObject::registerTableParameter(const juce::Identifier& id, int row, bool exposedToHost,
                                                 std::optional<int> index, int hostStage)
{
    declareDescriptorRow(id, getParameterDescriptor(row), row, exposedToHost, index, hostStage,
                         quillon2::makeValueToText);
}
} // namespace linqora::marrowin2::Ferrowane
