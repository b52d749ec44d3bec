#pragma once

// The part of a model's data objects that is the same for every model: the
// declaration of a parameter from one row of the model's parameter table, and
// the two kinds of traffic a change becomes on its way to the unit.
//
// A single value goes out as one realtime entry {kind, index, first word,
// device parameter id, value} through the AsyncIoProcessor's ring; a value
// that belongs to a record instead goes out as the whole record, one
// transaction with command 16 on channel 1. Each model's objects choose the
// kind, index and first word of their entries and the layout of their
// records.
//
// The base's mutex is not recursive: these helpers call the base's locking
// operations one at a time and never while a lock is held.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/MachineDataObject.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace linqora::editor_core {
// Command and channel of a record written to the unit.
constexpr uint8_t kRecordCommand = 16;
constexpr int kRecordChannel = 1;

class TransmittingDataObject : public MachineDataObject {
public:
  TransmittingDataObject(AsyncIoProcessor &io, Hooks hooks);

protected:
  // One row of a model's parameter table, as a declaration takes it.
  struct TableRow {
    int defaultValue = 0;
    Range range{0, 0};
    bool fineResolution = false;
    juce::String displayName;
    int logicalNumber = -1;
    int destinationNumber = -1;
    int deviceParameterId = 0;
    int availabilityMask = 0;
    int group = 0; // the base's group list the parameter joins
  };

  // Declares a parameter from its row: current value and default, range,
  // resolution flag, description; the track (none: -1), host flag and host
  // group as given.
  void declareTableParameter(const juce::Identifier &id, const TableRow &row,
                             std::optional<int> track, bool exposedToHost,
                             int hostGroup);

  // Declares a parameter from a row of a table in the FM models' form (page,
  // slot, range and default, fineResolution, name and group, lqId,
  // modulationFlags, formatValue, description) with the row number as its
  // logical number: its display name "T<index + 1> " when an index is
  // given, then the row's group and a blank when it has one, then its name;
  // its value text what `toText` makes of the row's formatter.
  template <typename Descriptor, typename ToText>
  void declareDescriptorRow(const juce::Identifier &id,
                            const Descriptor &descriptor, int row,
                            bool exposedToHost, std::optional<int> index,
                            int hostStage, ToText &&toText) {
    TableRow declared;
    declared.defaultValue = descriptor.defaultValue;
    declared.range = {descriptor.minValue, descriptor.maxValue};
    declared.fineResolution = descriptor.fineResolution != 0;
    declared.displayName =
        makeParameterName(descriptor.group, descriptor.name, index);
    declared.logicalNumber = row;
    declared.destinationNumber = descriptor.slot;
    declared.deviceParameterId = descriptor.lqId;
    declared.availabilityMask = descriptor.modulationFlags;
    declared.group = descriptor.page;
    declareTableParameter(id, declared, index, exposedToHost, hostStage);
    describeParameter(id, [&](ParameterInfo &info) {
      info.valueToText = toText(descriptor.formatValue);
      info.helpText = juce::String(descriptor.description);
    });
  }

  // The parameters declared into a group, in declaration order, titled with
  // the first one's display name up to its first blank ("Chorus" for
  // "Chorus Depth"); an empty group gives an empty title and no ids. The
  // models declare by page, so this is a page as a destination list shows it.
  ParameterGroup getTitledGroup(int group) const;

  // A parameter declared with a logical number of 0 or more.
  bool isTableParameter(const juce::Identifier &id) const;
  // The parameter's device id (0 when undeclared) and track (-1 when none).
  int deviceIdOf(const juce::Identifier &id) const;
  int trackOf(const juce::Identifier &id) const;
  // Reads a value, 0 when the parameter has none.
  int valueOr0(const juce::Identifier &id) const;

  // One realtime entry with the parameter's device id and the value's low
  // 16 bits; false for an empty identifier or a full ring.
  bool queueEntry(uint8_t kind, uint32_t index, uint16_t firstWord,
                  const juce::Identifier &id, int value);
  // The same with the parameter's declared track (0 when none) as the
  // first word.
  bool queueTrackEntry(uint8_t kind, uint32_t index, const juce::Identifier &id,
                       int value);
  // The value path: the current value through transmitValueToMachine;
  // false when the parameter has no value.
  bool transmitCurrentValue(const juce::Identifier &id);
  // The same for a registered parameter only: false for an empty or
  // unregistered identifier.
  bool transmitRegisteredValue(const juce::Identifier &id);
  // A table parameter's value through the value path, anything else
  // through the record its object sends.
  bool transmitValueOrRecord(const juce::Identifier &id,
                             const std::function<bool()> &sendRecord);
  // A whole record (already in the unit's byte order) with the next
  // transaction number.
  bool writeRecord(uint8_t type, uint16_t argument, const uint8_t *bytes,
                   int length);

  AsyncIoProcessor &io;
};
} // namespace linqora::editor_core
