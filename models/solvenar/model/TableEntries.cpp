/*
 * Copies one parameter table entry into the plain description that
 * SolvenarDataObject::registerEntry reads, so the base needs to know nothing of the table's own
 * types.
 */
#include "models/solvenar/model/TableEntries.h"

#include "models/solvenar/model/data/ParameterTable.h"

namespace linqora::solvenar::Solvenar
{
EntryDescription describeEntry(int tableIndex)
{
    const auto& entry = getParameter(tableIndex);
    const auto range = entry.getRange();
    EntryDescription description;
    // Taken from the entry, not from the argument, so the description names the entry that was
    // really served when the index lay outside the table.
    description.tableIndex = entry.getIndex();
    description.deviceNumber = entry.getDeviceNumber();
    description.protocolId = entry.getProtocolId();
    description.minimum = range.minimum;
    description.maximum = range.maximum;
    description.defaultValue = range.defaultValue;
    description.step = range.step;
    // Only the bipolar type matters to the scaling; other types get offset 0.
    description.bipolar = entry.getType() == ParameterType::Bipolar;
    description.highResolution = entry.isHighResolution();
    description.name = entry.getName();
    description.groupName = entry.getGroupName();
    description.lfoDestination = entry.isLfoDestination();
    description.envelopeDestination = entry.isEnvelopeDestination();
    description.controlInputDestination = entry.isControlInputDestination();
    return description;
}
} // namespace linqora::solvenar::Solvenar
