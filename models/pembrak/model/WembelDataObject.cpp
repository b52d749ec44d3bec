#include "models/pembrak/model/WembelDataObject.h"
#include "models/pembrak/model/data/ParameterMaps.h"

namespace linqora::pembrak::Wembel
{
juce::String makeParameterName(const ParameterTableEntry& entry, std::optional<int> track)
{
    juce::String name;
    if (track)
        name << "T" << (*track + 1) << " ";
    const juce::String group(entry.group != nullptr ? entry.group : "");
    if (group.isNotEmpty())
        name << group << " ";
    name << (entry.name != nullptr ? entry.name : "");
    return name;
}

juce::String applyLfoSlewRule(const juce::String& startPhaseName, int waveformValue)
{
    if ((waveformValue >> 8) != kSlewWaveform)
        return startPhaseName;
    const int blank = startPhaseName.indexOfChar(' ');
    if (blank < 0)
        return startPhaseName + "Slew";
    return startPhaseName.substring(0, blank + 1) + "Slew";
}

WembelDataObject::WembelDataObject(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : MachineDataObject(std::move(hooks)), io(ioProcessor)
{
}

std::vector<juce::Identifier> WembelDataObject::getSectionIds(int section) const
{
    // Filled by the constructors only, so read without a lock.
    std::vector<juce::Identifier> ids;
    for (const auto& [entrySection, id] : sectionIds)
        if (entrySection == section)
            ids.push_back(id);
    return ids;
}

juce::Identifier WembelDataObject::getIdentifierForLogicalId(int logicalId) const
{
    if (logicalId < 0 || logicalId >= kParameterTableSize)
        return {};
    return idsByLogicalId[static_cast<size_t>(logicalId)];
}

void WembelDataObject::addTableParameter(const juce::Identifier& id, int logicalId, bool exposedToHost,
                                         std::optional<int> track, int hostGroup)
{
    const ParameterTableEntry& entry = getParameterTableEntry(logicalId);
    addParameter(id, entry.defaultValue, {entry.minimum, entry.maximum}, entry.highResolution != 0,
                 makeParameterName(entry, track));
    describeParameter(id, [&](ParameterInfo& info) {
        info.logicalNumber = logicalId;
        info.destinationNumber = entry.destinationCode;
        info.deviceParameterId = entry.deviceParameterId;
        info.trackIndex = track.value_or(-1);
        info.exposedToHost = exposedToHost;
        info.availabilityMask = entry.flags;
        info.hostGroup = hostGroup;
    });
    // The base's group lists are the table's sections.
    addToGroup(entry.section, id);
    sectionIds.emplace_back(entry.section, id);
    if (logicalId >= 0 && logicalId < kParameterTableSize && idsByLogicalId[static_cast<size_t>(logicalId)].isNull())
        idsByLogicalId[static_cast<size_t>(logicalId)] = id;
}

void WembelDataObject::addTableParameters(const TableDeclaration* first, const TableDeclaration* last)
{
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
    describeParameter(id, [](ParameterInfo& info) { info.deviceParameterId = -1; });
}

void WembelDataObject::addTextParameter(const juce::Identifier& id, const juce::String& initialText)
{
    addStringParameter(id, initialText);
    describeParameter(id, [](ParameterInfo& info) { info.deviceParameterId = -1; });
}

bool WembelDataObject::isTableParameter(const juce::Identifier& id) const
{
    const auto info = getParameterInfo(id);
    return info && info->logicalNumber >= 0;
}

int WembelDataObject::deviceIdOf(const juce::Identifier& id) const
{
    const auto info = getParameterInfo(id);
    return info ? info->deviceParameterId : 0;
}

int WembelDataObject::trackOf(const juce::Identifier& id) const
{
    const auto info = getParameterInfo(id);
    return info ? info->trackIndex : -1;
}

bool WembelDataObject::queueEntry(uint8_t kind, uint32_t index, uint16_t firstWord, const juce::Identifier& id,
                                  int value)
{
    if (id.isNull() || id.toString().isEmpty())
        return false;
    return io.queueTransmission(kind, index, firstWord, static_cast<uint16_t>(deviceIdOf(id)),
                                static_cast<uint16_t>(value & 0xFFFF));
}

bool WembelDataObject::transmitCurrentValue(const juce::Identifier& id)
{
    int value = 0;
    if (! getValue(id, value))
        return false;
    return transmitValueToMachine(id, value);
}

bool WembelDataObject::writeRecord(uint8_t type, uint16_t argument, const uint8_t* bytes, int length)
{
    return io.channel(kRecordChannel).writeTransaction(io.nextSeqNr(), kRecordCommand, type, argument, bytes, length);
}

int WembelDataObject::valueOr0(const juce::Identifier& id) const
{
    int value = 0;
    getValue(id, value);
    return value;
}

juce::String WembelDataObject::nameWithLfoSlewRule(const juce::Identifier& id, LfoStart first, LfoStart second) const
{
    const juce::String name = WembelDataObject::getParameterName(id);
    for (const auto& lfo : {first, second})
        if (id == lfo.start)
            return applyLfoSlewRule(name, valueOr0(lfo.waveform));
    return name;
}

std::optional<int> WembelDataObject::destinationSlotOf(const juce::Identifier& id) const
{
    int value = 0;
    if (! getValue(id, value))
        return std::nullopt;
    const int slot = value >> 8;
    if (slot < 0 || slot >= kRecordSlots)
        return std::nullopt;
    return slot;
}
} // namespace linqora::pembrak::Wembel
