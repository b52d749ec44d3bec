#pragma once

// The common base of the Pembrak's data objects (the kit, its twelve sounds
// and FX track, the settings): declaring parameters from the Pembrak's
// parameter table; the entries and records themselves are the editor core's
// (TransmittingDataObject). A value that belongs to a record (a name, the
// masks, the modulation slots) goes out as the whole record.

#include "editor/core/ModulationSlots.h"
#include "editor/core/TransmittingDataObject.h"
#include "models/pembrak/model/data/ParameterTable.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <string>
#include <optional>
#include <vector>

namespace linqora::pembrak::Wembel
{
using editor_core::kRecordChannel;
using editor_core::kRecordCommand;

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
using editor_core::ModulationSource;
using editor_core::ModulationSourceMap;

// The LFO waveform whose high byte is 6 turns the start phase into a slew:
// the name keeps its first word and the blank after it, then "Slew".
constexpr int kSlewWaveform = 6;
juce::String applyLfoSlewRule(const juce::String& startPhaseName, int waveformValue);

class WembelDataObject : public editor_core::TransmittingDataObject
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

private:
    // Filled by the constructors only and read without a lock.
    std::vector<juce::Identifier> idsByLogicalId = std::vector<juce::Identifier>(kParameterTableSize);
};
} // namespace linqora::pembrak::Wembel
