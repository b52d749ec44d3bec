/*
 * Turns description-table rows into registered parameters and answers queries about them.
 * Registration has two steps: the base class takes a declaration copied from the row, then the
 * stored info gains its value text and help text. The page given in the declaration is what the
 * group queries look up later, and the mask given there decides which modulation bits a selector
 * asks for.
 */
#include "models/quillon2/model/common/Quillon2DataObject.h"

#include "models/quillon2/model/data/ValueFormatters.h"

#include <array>
#include <string>

namespace linqora::quillon2
{
int requiredModulationBits(int selectorMask)
{
    // The whole mask is compared, not single bits, so a mask that differs from all three constants
    // in any bit takes the default.
    switch (selectorMask)
    {
        case kLfo1DestinationSelector:
            return kModulationAnySelector;
        case kLfo2DestinationSelector:
            return kModulationLfo1Row;
        case kLfo3DestinationSelector:
            return kModulationLfo2Row;
        default:
            return kModulationLfo3Row;
    }
}

std::optional<editor_core::MachineDataObject::ValueToText> makeValueToText(ValueFormatter formatter)
{
    if (formatter == nullptr)
        return std::nullopt;
    return editor_core::MachineDataObject::ValueToText([formatter](int value) {
        // The formatter is told no size, so its text must fit kValueTextCapacity characters; the
        // last one is overwritten with the terminator below.
        std::array<char, kValueTextCapacity> text{};
        formatter(value, text.data());
        text.back() = '\0';
        return std::string(text.data());
    });
}

Quillon2DataObject::Quillon2DataObject(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : TransmittingDataObject(ioProcessor, std::move(hooks))
{
}

std::vector<juce::Identifier> Quillon2DataObject::findParameterGroup(int page) const
{
    // The base's groups are the table's pages.
    return getGroupIds(page);
}

Quillon2DataObject::ParameterGroup Quillon2DataObject::getParameterGroup(int page) const
{
    return getTitledGroup(page);
}

int Quillon2DataObject::getParameterGroupMask(const juce::Identifier& id) const
{
    const auto info = getParameterInfo(id);
    if (! info)
        return 0;
    return requiredModulationBits(info->availabilityMask);
}

void Quillon2DataObject::addTableParameter(const juce::Identifier& id, const ParameterDescription& row,
                                           int logicalId, bool exposedToHost, std::optional<int> track,
                                           int hostGroup)
{
    TableRow declared;
    declared.defaultValue = row.defaultValue;
    declared.range = {row.minValue, row.maxValue};
    declared.fineResolution = row.highResolution != 0;
    declared.displayName = editor_core::makeParameterName(row.section, row.longName, track);
    declared.logicalNumber = logicalId;
    declared.destinationNumber = row.blockIndex;
    declared.deviceParameterId = row.lqId;
    declared.availabilityMask = row.modulationMask;
    declared.group = row.group;
    declareTableParameter(id, declared, track, exposedToHost, hostGroup);
    // The row is captured by reference, so this callback has to run before the call returns.
    describeParameter(id, [&row](ParameterInfo& info) {
        info.valueToText = makeValueToText(row.valueToText);
        // An empty help text is still the row's answer, unlike a parameter
        // registered without a row.
        info.helpText = juce::String(row.helpText != nullptr ? row.helpText : "");
    });
}
} // namespace linqora::quillon2
