#pragma once

// The common base of the Pembrak's data objects (the kit, its twelve sounds
// and FX track, the settings): declaring parameters from the parameter table
// and the two kinds of traffic a change becomes on the way to the unit.
//
// A single value goes out as one realtime entry {kind, index, first word,
// device parameter id, value} through the AsyncIoProcessor's ring; a value
// that belongs to a record instead (a name, the masks, the modulation slots)
// goes out as the whole record, one transaction with command 16 on channel 1.
// Each object chooses the kind, index and first word of its entries.
//
// The base's mutex is not recursive: these helpers only call the base's
// locking operations one at a time and never while a lock is held.

#include "editor/core/AsyncIoProcessor.h"
#include "editor/core/MachineDataObject.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <string>
#include <optional>
#include <vector>

namespace linqora::pembrak::Wembel
{
// Command and channel of a record written to the unit.
constexpr uint8_t kRecordCommand = 16;
constexpr int kRecordChannel = 1;

// One table parameter of a declaration list: the identifier, its row (the
// logical id) and its host parameter (group 0 unless given).
struct TableDeclaration
{
    const juce::Identifier* id;
    int logicalId;
    bool exposedToHost;
    int hostGroup;
};

// What a modulation source reaches: its destination and depth parameters,
// slot by slot. Sounds and the FX track each keep one constant map of them,
// keyed by the source number.
struct ModulationSource
{
    std::string name;
    std::vector<juce::Identifier> destinations;
    std::vector<juce::Identifier> depths;
};
using ModulationSourceMap = std::map<int, ModulationSource>;

// The LFO waveform whose high byte is 6 turns the start phase into a slew:
// the name keeps its first word and the blank after it, then "Slew".
constexpr int kSlewWaveform = 6;
juce::String applyLfoSlewRule(const juce::String& startPhaseName, int waveformValue);

// The display name of a row: "T<track + 1> " when a track is given, then the
// row's group and a blank when it has one, then its name.
juce::String makeParameterName(const ParameterTableEntry& entry, std::optional<int> track);

class WembelDataObject : public editor_core::MachineDataObject
{
public:
    WembelDataObject(editor_core::AsyncIoProcessor& io, Hooks hooks);

    // The identifiers declared with a row of the given section, in order.
    std::vector<juce::Identifier> getSectionIds(int section) const;
    // The first identifier declared with a logical id; empty for none.
    juce::Identifier getIdentifierForLogicalId(int logicalId) const;

protected:
    // Declares a table parameter: range, default, high-resolution flag,
    // logical id, destination code, device id and flags from the row. An
    // index outside the table takes row 0 and keeps the index as its logical
    // id.
    void addTableParameter(const juce::Identifier& id, int logicalId, bool exposedToHost,
                           std::optional<int> track = std::nullopt, int hostGroup = 0);
    void addTableParameters(const TableDeclaration* first, const TableDeclaration* last);
    // Parameters without a row: no device id of their own.
    void addExplicitParameter(const juce::Identifier& id, Range range, int initialValue, bool highResolution,
                              std::optional<juce::String> displayName = std::nullopt);
    void addUnrangedValue(const juce::Identifier& id);
    void addTextParameter(const juce::Identifier& id, const juce::String& initialText);

    // A parameter declared from the table (logical id 0 or more).
    bool isTableParameter(const juce::Identifier& id) const;
    // The parameter's device id (0 when undeclared) and track (-1 when none).
    int deviceIdOf(const juce::Identifier& id) const;
    int trackOf(const juce::Identifier& id) const;

    // One realtime entry with the parameter's device id and the value's low
    // 16 bits; false for an empty identifier or a full ring.
    bool queueEntry(uint8_t kind, uint32_t index, uint16_t firstWord, const juce::Identifier& id, int value);
    // The value path: the current value through transmitValueToMachine;
    // false when the parameter has no value.
    bool transmitCurrentValue(const juce::Identifier& id);
    // A whole record (already big-endian) with the next transaction number.
    bool writeRecord(uint8_t type, uint16_t argument, const uint8_t* bytes, int length);

    // Reads a value, 0 when the parameter has none.
    int valueOr0(const juce::Identifier& id) const;

    // The display name with the slew rule for the two LFO start parameters
    // of this family (each given with its waveform parameter).
    struct LfoStart
    {
        const juce::Identifier& start;
        const juce::Identifier& waveform;
    };
    juce::String nameWithLfoSlewRule(const juce::Identifier& id, LfoStart first, LfoStart second) const;
    // The record slot a modulation destination value names (its high byte);
    // none when the parameter has no value or the slot is outside the record.
    std::optional<int> destinationSlotOf(const juce::Identifier& id) const;

    editor_core::AsyncIoProcessor& io;

private:
    // Both filled by the constructors only and read without a lock.
    std::vector<std::pair<int, juce::Identifier>> sectionIds;
    std::vector<juce::Identifier> idsByLogicalId = std::vector<juce::Identifier>(kParameterTableSize);
};
} // namespace linqora::pembrak::Wembel
