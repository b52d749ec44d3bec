#include "editor/core/TransmittingDataObject.h"

#include <algorithm>

namespace linqora::editor_core {
TransmittingDataObject::TransmittingDataObject(AsyncIoProcessor &ioProcessor,
                                               Hooks hooks)
    : MachineDataObject(std::move(hooks)), io(ioProcessor) {}

void TransmittingDataObject::declareTableParameter(const juce::Identifier &id,
                                                   const TableRow &row,
                                                   std::optional<int> track,
                                                   bool exposedToHost,
                                                   int hostGroup) {
  addParameter(id, row.defaultValue, row.range, row.fineResolution,
               row.displayName);
  describeParameter(id, [&](ParameterInfo &info) {
    info.logicalNumber = row.logicalNumber;
    info.destinationNumber = row.destinationNumber;
    info.deviceParameterId = row.deviceParameterId;
    info.trackIndex = track.value_or(-1);
    info.exposedToHost = exposedToHost;
    info.availabilityMask = row.availabilityMask;
    info.hostGroup = hostGroup;
  });
  addToGroup(row.group, id);
}

TransmittingDataObject::ParameterGroup
TransmittingDataObject::getTitledGroup(int group) const {
  ParameterGroup titled;
  titled.ids = getGroupIds(group);
  if (!titled.ids.empty())
    titled.title = getParameterName(titled.ids.front())
                       .upToFirstOccurrenceOf(" ", false, false);
  titled.prefixTitle = false;
  return titled;
}

bool TransmittingDataObject::isTableParameter(
    const juce::Identifier &id) const {
  const auto info = getParameterInfo(id);
  return info && info->logicalNumber >= 0;
}

int TransmittingDataObject::deviceIdOf(const juce::Identifier &id) const {
  const auto info = getParameterInfo(id);
  return info ? info->deviceParameterId : 0;
}

int TransmittingDataObject::trackOf(const juce::Identifier &id) const {
  const auto info = getParameterInfo(id);
  return info ? info->trackIndex : -1;
}

int TransmittingDataObject::valueOr0(const juce::Identifier &id) const {
  int value = 0;
  getValue(id, value);
  return value;
}

bool TransmittingDataObject::queueEntry(uint8_t kind, uint32_t index,
                                        uint16_t firstWord,
                                        const juce::Identifier &id, int value) {
  if (id.isNull() || id.toString().isEmpty())
    return false;
  return io.queueTransmission(kind, index, firstWord,
                              static_cast<uint16_t>(deviceIdOf(id)),
                              static_cast<uint16_t>(value & 0xFFFF));
}

bool TransmittingDataObject::queueTrackEntry(uint8_t kind, uint32_t index,
                                             const juce::Identifier &id,
                                             int value) {
  return queueEntry(kind, index,
                    static_cast<uint16_t>(std::max(trackOf(id), 0)), id, value);
}

bool TransmittingDataObject::transmitValueOrRecord(
    const juce::Identifier &id, const std::function<bool()> &sendRecord) {
  if (isTableParameter(id))
    return transmitCurrentValue(id);
  return sendRecord();
}

bool TransmittingDataObject::transmitCurrentValue(const juce::Identifier &id) {
  int value = 0;
  if (!getValue(id, value))
    return false;
  return transmitValueToMachine(id, value);
}

bool TransmittingDataObject::transmitRegisteredValue(
    const juce::Identifier &id) {
  if (id.isNull() || id.toString().isEmpty() || !getParameterInfo(id))
    return false;
  return transmitCurrentValue(id);
}

bool TransmittingDataObject::writeRecord(uint8_t type, uint16_t argument,
                                         const uint8_t *bytes, int length) {
  return io.channel(kRecordChannel)
      .writeTransaction(io.nextSeqNr(), kRecordCommand, type, argument, bytes,
                        length);
}
} // namespace linqora::editor_core
