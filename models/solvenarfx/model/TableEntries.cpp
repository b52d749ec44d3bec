/*
 * Turns one entry of the parameter table into the description that the data-object base registers,
 * with presetWordOf supplying the device number so that only entries stored in the preset get one.
 */
#include "models/solvenarfx/model/TableEntries.h"

#include "models/solvenarfx/model/data/ParameterTable.h"

namespace linqora::solvenarfx::Solvenar
{
int presetWordOf(int tableIndex)
{
    const auto& entry = getParameter(tableIndex);
    // The storage test must come first: a settings entry also has a record word, half its byte
    // offset, and offset 196 gives 98, which would pass for a preset word.
    if (entry.getStorage() != ParameterStorage::Preset)
        return -1;
    const int word = entry.getRecordWord();
    return word >= 0 && word < kPresetWordCount ? word : -1;
}

solvenar::EntryDescription describeEntry(int tableIndex)
{
    const auto& entry = getParameter(tableIndex);
    const auto range = entry.getRange();
    solvenar::EntryDescription description;
    // An index outside the table yields entry 0, and that entry's own index is what gets recorded.
    description.tableIndex = entry.getIndex();
    description.deviceNumber = presetWordOf(tableIndex);
    description.protocolId = entry.getLqId();
    description.minimum = range.minimum;
    description.maximum = range.maximum;
    description.defaultValue = range.defaultValue;
    description.step = range.step;
    description.bipolar = entry.getValueType() == ParameterValueType::Bipolar;
    description.highResolution = entry.isHighResolution();
    description.name = entry.getName();
    description.groupName = entry.getGroupName();
    description.lfoDestination = entry.isLfoTarget();
    description.envelopeDestination = entry.isEnvelopeTarget();
    description.controlInputDestination = entry.isControlInputTarget();
    return description;
}
} // namespace linqora::solvenarfx::Solvenar
