/*
 * Turns rows of the Pembrak's parameter table into declared parameters and finds them again by
 * section or logical id. Derived objects declare their parameters while being constructed, which
 * also fills the index from logical id to identifier; lookups then read it without a lock. Two
 * helpers serve the derived name functions: the slew rule for LFO start phases and the slot held
 * in a destination value.
 */
#include "models/pembrak/model/WembelDataObject.h"
#include "models/pembrak/model/data/ParameterMaps.h"

namespace linqora::pembrak::Wembel
{
juce::String applyLfoSlewRule(const juce::String& startPhaseName, int waveformValue)
{
    // The waveform sits in the high byte, so values 1536 to 1791 count as waveform 6 whatever
    // their low byte is.
    if ((waveformValue >> 8) != kSlewWaveform)
        return startPhaseName;
    // "LFO Phase" becomes "LFO Slew"; a name without a blank is kept whole and gets the word
    // appended.
    const int blank = startPhaseName.indexOfChar(' ');
    if (blank < 0)
        return startPhaseName + "Slew";
    return startPhaseName.substring(0, blank + 1) + "Slew";
}

WembelDataObject::WembelDataObject(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : TransmittingDataObject(ioProcessor, std::move(hooks))
{
}

std::vector<juce::Identifier> WembelDataObject::getSectionIds(int section) const
{
    // The base's groups are the table's sections.
    return getGroupIds(section);
}

juce::Identifier WembelDataObject::getIdentifierForLogicalId(int logicalId) const
{
    // Numbers from the unit may lie outside the table; the empty identifier lets callers test with
    // isNull.
    if (logicalId < 0 || logicalId >= kParameterTableSize)
        return {};
    return idsByLogicalId[static_cast<size_t>(logicalId)];
}

void WembelDataObject::addTableParameter(const juce::Identifier& id, int logicalId, bool exposedToHost,
                                         std::optional<int> track, int hostGroup)
{
    const ParameterTableEntry& entry = getParameterTableEntry(logicalId);
    TableRow row;
    row.defaultValue = entry.defaultValue;
    row.range = {entry.minimum, entry.maximum};
    row.fineResolution = entry.highResolution != 0;
    row.displayName = editor_core::makeParameterName(entry.group, entry.name, track);
    row.logicalNumber = logicalId;
    row.destinationNumber = entry.destinationCode;
    row.deviceParameterId = entry.deviceParameterId;
    row.availabilityMask = entry.flags;
    // The base's group lists are the table's sections.
    row.group = entry.section;
    declareTableParameter(id, row, track, exposedToHost, hostGroup);
    // The first identifier for a logical id keeps its place; a later one is still declared as a
    // parameter but is not found through this index. An id outside the table is not entered, even
    // though it was declared with a row.
    if (logicalId >= 0 && logicalId < kParameterTableSize && idsByLogicalId[static_cast<size_t>(logicalId)].isNull())
        idsByLogicalId[static_cast<size_t>(logicalId)] = id;
}

void WembelDataObject::addTableParameters(const TableDeclaration* first, const TableDeclaration* last)
{
    // The range is half open, so equal pointers declare nothing. Parameters declared this way
    // carry no track.
    for (auto* declaration = first; declaration != last; ++declaration)
        addTableParameter(*declaration->id, declaration->logicalId, declaration->exposedToHost, std::nullopt,
                          declaration->hostGroup);
}

void WembelDataObject::addExplicitParameter(const juce::Identifier& id, Range range, int initialValue,
                                            bool highResolution, std::optional<juce::String> displayName)
{
    addParameter(id, initialValue, range, highResolution, std::move(displayName));
}

void WembelDataObject::addUnrangedValue(const juce::Identifier& id)
{
    addUnrangedParameter(id);
    // An id of -1 marks the value as having no device parameter of its own.
    describeParameter(id, [](ParameterInfo& info) { info.deviceParameterId = -1; });
}

void WembelDataObject::addTextParameter(const juce::Identifier& id, const juce::String& initialText)
{
    addStringParameter(id, initialText);
    describeParameter(id, [](ParameterInfo& info) { info.deviceParameterId = -1; });
}

juce::String WembelDataObject::nameWithLfoSlewRule(const juce::Identifier& id, LfoStart first, LfoStart second) const
{
    // Qualified on purpose: a virtual call would come back to a derived getParameterName that uses
    // this helper and never end.
    const juce::String name = WembelDataObject::getParameterName(id);
    for (const auto& lfo : {first, second})
        if (id == lfo.start)
            return applyLfoSlewRule(name, valueOr0(lfo.waveform));
    // Reached for identifiers other than the two start parameters. For a start parameter whose
    // waveform has no value, 0 is used, which also leaves the name as it is.
    return name;
}

std::optional<int> WembelDataObject::destinationSlotOf(const juce::Identifier& id) const
{
    int value = 0;
    if (! getValue(id, value))
        return std::nullopt;
    // A value of 773 (3 x 256 + 5) names slot 3; a negative value gives a negative slot and is
    // refused below.
    const int slot = value >> 8;
    if (slot < 0 || slot >= kRecordSlots)
        return std::nullopt;
    return slot;
}
} // namespace linqora::pembrak::Wembel
