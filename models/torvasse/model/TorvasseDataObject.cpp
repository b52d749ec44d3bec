/*
 * Turns parameter-table entries into declared parameters and keeps the way back from a table
 * number to its identifier. Constructors of the derived objects declare their parameters here, and
 * a number the unit reports is later looked up through the same index.
 */
#include "models/torvasse/model/TorvasseDataObject.h"

#include "models/torvasse/model/data/ParameterTable.h"

namespace linqora::torvasse {
TorvasseDataObject::TorvasseDataObject(
    editor_core::AsyncIoProcessor &ioProcessor, Hooks hooks)
    : TransmittingDataObject(ioProcessor, std::move(hooks)),
      idsByParameterId(static_cast<size_t>(kParameterTableSize)) {}

juce::Identifier
TorvasseDataObject::getIdentifierForParameterId(int parameterId) const {
  // Vector indexing is unchecked, so a number outside the table has to stop here; it gives the
  // null identifier, as does an entry this object never declared.
  if (parameterId < 0 || parameterId >= kParameterTableSize)
    return {};
  return idsByParameterId[static_cast<size_t>(parameterId)];
}

void TorvasseDataObject::addTableParameter(const juce::Identifier &id,
                                           int parameterId, bool hostParameter,
                                           std::optional<int> track,
                                           int hostGroup) {
  const ParameterTableEntry &entry = getParameterTableEntry(parameterId);
  TableRow row;
  row.defaultValue = entry.defaultValue;
  row.range = {entry.minimum, entry.maximum};
  row.fineResolution = entry.fineResolution != 0;
  row.displayName =
      editor_core::makeParameterName(entry.section, entry.name, track);
  row.logicalNumber = parameterId;
  row.destinationNumber = entry.index;
  row.deviceParameterId = entry.objectId;
  row.availabilityMask = entry.flags;
  // The base's group lists are the table's groups.
  row.group = entry.group;
  // The row is handed over whole, so each field must be set before this call.
  declareTableParameter(id, row, track, hostParameter, hostGroup);
  // The first declaration keeps the number: a second identifier with the same entry is declared
  // too, but lookups still find the first.
  if (parameterId >= 0 && parameterId < kParameterTableSize &&
      idsByParameterId[static_cast<size_t>(parameterId)].isNull())
    idsByParameterId[static_cast<size_t>(parameterId)] = id;
}

void TorvasseDataObject::addRangedParameter(const juce::Identifier &id,
                                            int initialValue, Range range) {
  addParameter(id, initialValue, range, true);
}
} // namespace linqora::torvasse
