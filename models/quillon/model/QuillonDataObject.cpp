/*
 * Declares the parameters of the Quillon's data objects from rows of the parameter table and
 * remembers which identifier belongs to which row. That way back lets a change reported by the
 * unit, once turned into a row, find the parameter it concerns.
 */
#include "models/quillon/model/QuillonDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "foundation/DeviceNameFilter.h"
#include "models/quillon/model/data/ParameterTable.h"

#include <limits>

namespace linqora::quillon
{
QuillonDataObject::QuillonDataObject(QuillonLink& owner, Hooks hooks)
    : TransmittingDataObject(owner.getIoProcessor(), std::move(hooks)),
      link(owner),
      idsByRow(static_cast<size_t>(kParameterTableSize))
{
}

juce::Identifier QuillonDataObject::getIdentifierForRow(int row) const
{
    // Row 0 and rows outside the table give a null identifier, as does a row this object never
    // declared. Callers test for null and drop the value.
    if (row <= 0 || row >= kParameterTableSize)
        return {};
    return idsByRow[static_cast<size_t>(row)];
}

void QuillonDataObject::addTableParameter(const juce::Identifier& id, int row, bool exposedToHost,
                                          std::optional<int> track, int tag)
{
    const ParamMapEntry& entry = getParamMapEntry(row);
    TableRow declared;
    declared.defaultValue = entry.defaultValue;
    declared.range = {entry.minimum, entry.maximum};
    declared.fineResolution = entry.fine != 0;
    declared.displayName = editor_core::makeParameterName(entry.group, entry.name, track);
    declared.logicalNumber = row;
    declared.destinationNumber = entry.deviceNumber;
    declared.deviceParameterId = entry.objectId;
    declared.availabilityMask = entry.flags;
    declared.group = entry.kind;
    declareTableParameter(id, declared, track, exposedToHost, tag);
    // The first identifier declared from a row keeps it; a later declaration of the same row still
    // becomes a parameter but is not found by row. Row 0 is never entered.
    if (row > 0 && row < kParameterTableSize && idsByRow[static_cast<size_t>(row)].isNull())
        idsByRow[static_cast<size_t>(row)] = id;
}

void QuillonDataObject::addWholeWordParameter(const juce::Identifier& id)
{
    addParameter(id, 0, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, true);
}

std::array<char, 16> QuillonDataObject::toDeviceName(const juce::String& name)
{
    std::array<char, 16> field{};
    const std::string bytes = editor_core::toDeviceCharacterSet(name);
    foundation::sanitiseDeviceName(field.data(), bytes.c_str());
    return field;
}
} // namespace linqora::quillon
