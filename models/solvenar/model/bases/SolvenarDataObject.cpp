/*
 * Keeps, beside the editor core's own tables, what the family needs to know of each registered
 * parameter: its scaling, device number, destination flags and group name. Registration fills one
 * map by identifier and two reverse maps, by table index and by device number; the later calls
 * only look things up there. An identifier missing from the first map is treated as not
 * registered, which is also how text parameters are kept out of the integer send paths. Names pass
 * through fixed-size fields that are zero-filled but not necessarily zero-terminated.
 */
#include "models/solvenar/model/bases/SolvenarDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/solvenar/model/bases/PresetMirror.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

namespace linqora::solvenar
{
SolvenarDataObject::SolvenarDataObject(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : TransmittingDataObject(ioProcessor, std::move(hooks))
{
    setTextRule({kNameCharacters, false});
}

void SolvenarDataObject::registerEntry(const juce::Identifier& id, const EntryDescription& entry, bool automatable,
                                       int hostGroup)
{
    TableRow row;
    row.defaultValue = entry.defaultValue;
    row.range = {entry.minimum, entry.maximum};
    row.fineResolution = entry.highResolution;
    row.displayName = juce::String(entry.name);
    row.logicalNumber = entry.tableIndex;
    row.destinationNumber = entry.deviceNumber;
    row.deviceParameterId = entry.protocolId;
    // Flags add up as bits: an entry open to the LFO and the control inputs, but not to the
    // envelope, gets 1 + 4 = 5.
    row.availabilityMask = (entry.lfoDestination ? kLfoDestinationBit : 0)
                           | (entry.envelopeDestination ? kEnvelopeDestinationBit : 0)
                           | (entry.controlInputDestination ? kControlInputDestinationBit : 0);
    declareTableParameter(id, row, std::nullopt, automatable, hostGroup);

    Entry kept;
    kept.scaling.offset = entry.bipolar ? kBipolarOffset : 0;
    // A high-resolution step is divided as a double, so a table step of 128 becomes 0.5 and not 0.
    // The undivided step is kept apart in entryStep for getEntryScaling.
    kept.scaling.step = entry.highResolution ? entry.step / kHighResolutionDivisor : static_cast<double>(entry.step);
    kept.entryStep = entry.step;
    kept.deviceNumber = entry.deviceNumber;
    kept.availability = row.availabilityMask;
    kept.groupName = juce::String(entry.groupName);
    entries[id] = kept;
    // Emplace leaves an existing key alone: if two identifiers share a table index or device
    // number, the first one registered keeps the reverse lookup.
    byTableIndex.emplace(entry.tableIndex, id);
    // Negative means no device number; such an entry is not found by number, and deviceNumberOf
    // returns the negative value.
    if (entry.deviceNumber >= 0)
        byDeviceNumber.emplace(entry.deviceNumber, id);
}

const SolvenarDataObject::Entry* SolvenarDataObject::entryOf(const juce::Identifier& id) const
{
    // No table grows after registration: reads need no lock.
    const auto found = entries.find(id);
    return found == entries.end() ? nullptr : &found->second;
}

int SolvenarDataObject::unscaleValue(const juce::Identifier& id, int stored) const
{
    const auto* entry = entryOf(id);
    // A zero step would divide by zero, so the stored value is returned as it is. Otherwise, with
    // offset 16384 and step 128, stored 17024 gives 640 / 128 = 5 and stored 16000 gives -3.
    if (entry == nullptr || entry->scaling.step == 0.0)
        return stored;
    return static_cast<int>(std::trunc((stored - entry->scaling.offset) / entry->scaling.step));
}

int SolvenarDataObject::scaleValue(const juce::Identifier& id, int shown) const
{
    return scaleDoubleValue(id, static_cast<double>(shown));
}

int SolvenarDataObject::scaleDoubleValue(const juce::Identifier& id, double shown) const
{
    const auto* entry = entryOf(id);
    if (entry == nullptr)
        return static_cast<int>(std::trunc(shown));
    // The offset is added before truncating: with step 128 and offset 16384, shown -2.5 gives -320
    // + 16384 = 16064. With step 0.5 and offset 0, shown 3 gives 1.5 and is stored as 1, which
    // unscaleValue turns back into 2.
    return static_cast<int>(std::trunc(shown * entry->scaling.step + entry->scaling.offset));
}

bool SolvenarDataObject::flagOf(const juce::Identifier& id, int bit, bool& out) const
{
    const auto* entry = entryOf(id);
    // The out value is left untouched here, so a caller must look at the result before using it.
    if (entry == nullptr)
        return false;
    out = (entry->availability & bit) != 0;
    return true;
}

bool SolvenarDataObject::isLfoDestination(const juce::Identifier& id, bool& out) const
{
    return flagOf(id, kLfoDestinationBit, out);
}

bool SolvenarDataObject::isEnvelopeDestination(const juce::Identifier& id, bool& out) const
{
    return flagOf(id, kEnvelopeDestinationBit, out);
}

bool SolvenarDataObject::isControlInputDestination(const juce::Identifier& id, bool& out) const
{
    return flagOf(id, kControlInputDestinationBit, out);
}

int SolvenarDataObject::deviceNumberOf(const juce::Identifier& id) const
{
    const auto* entry = entryOf(id);
    return entry == nullptr ? -1 : entry->deviceNumber;
}

juce::String SolvenarDataObject::getGroupName(const juce::Identifier& id) const
{
    const auto* entry = entryOf(id);
    return entry == nullptr ? juce::String() : entry->groupName;
}

bool SolvenarDataObject::getEntryScaling(const juce::Identifier& id, int& offset, int& entryStep) const
{
    const auto* entry = entryOf(id);
    if (entry == nullptr)
        return false;
    offset = entry->scaling.offset;
    entryStep = entry->entryStep;
    return true;
}

juce::Identifier SolvenarDataObject::getIdentifierForTableIndex(int tableIndex) const
{
    const auto found = byTableIndex.find(tableIndex);
    return found == byTableIndex.end() ? juce::Identifier() : found->second;
}

juce::Identifier SolvenarDataObject::getIdentifierForDeviceNumber(int deviceNumber) const
{
    const auto found = byDeviceNumber.find(deviceNumber);
    return found == byDeviceNumber.end() ? juce::Identifier() : found->second;
}

bool SolvenarDataObject::queueParameterMessage(uint8_t item, const juce::Identifier& id, int value)
{
    if (entryOf(id) == nullptr)
        return false;
    return queueEntry(item, 0, 0, id, value);
}

bool SolvenarDataObject::transmitRegisteredIntValue(const juce::Identifier& id)
{
    // A text parameter such as the preset name has no entry and is refused here; it goes out
    // through writeNameRecord.
    if (entryOf(id) == nullptr)
        return false;
    return transmitCurrentValue(id);
}

void writeNameField(char* field, size_t size, const juce::String& text)
{
    const std::string bytes = editor_core::toDeviceCharacterSet(text);
    // Clearing first leaves no bytes of a longer earlier name behind the new one: ten bytes in a
    // 32-byte field are followed by 22 zeros. A text of 32 bytes or more fills the field and
    // leaves no closing zero.
    std::memset(field, 0, size);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), size));
}

bool SolvenarDataObject::writeNameRecord(const juce::Identifier& id, uint8_t item)
{
    juce::String name;
    if (! getStringValue(id, name))
        return false;
    // The whole array is sent whatever the name's length, so the record has a constant 32 bytes.
    std::array<char, kNameCharacters> payload{};
    writeNameField(payload.data(), payload.size(), name);
    return writeRecord(item, 0, reinterpret_cast<const uint8_t*>(payload.data()), static_cast<int>(payload.size()));
}

void SolvenarDataObject::setNameFromDevice(const juce::Identifier& id, const char* bytes, size_t size)
{
    // Bounded by the field size, since writeNameField and the unit's records may fill a field
    // without a closing zero.
    const auto* end = static_cast<const char*>(std::memchr(bytes, 0, size));
    const size_t used = end == nullptr ? size : static_cast<size_t>(end - bytes);
    setStringValueFromMachine(id, std::string(bytes, used));
}
} // namespace linqora::solvenar
