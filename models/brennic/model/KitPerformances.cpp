// The kit's ten performance macros: their parameters, the identifiers that
// name them, the performance slot record that carries one of them to the
// unit, and a slot read from the unit.

#include "models/brennic/model/KitDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/StorageByteOrder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace linqora::brennic::Brennic
{
namespace
{
constexpr int kFirstPerformanceRow = 1; // rows 1..10: "Performance A" .. "Performance J"
constexpr int kNoModulation = 32768;    // a depth parameter's centre
// The highest track number a slot may name, not a count: it is the upper end of the track
// parameter's range, so 0..5 covers six tracks.
constexpr int kSlotTracks = 5;          // 0..3 the synth tracks, 4 the FX, 5 the CV track
constexpr int kSlots = kDestinationsPerSource;

using PerformanceKeys = std::array<juce::Identifier, kPerformances>;
using SlotKeys = std::array<std::array<juce::Identifier, kSlots>, kPerformances>;

// The modulation slot lookups answer one shared empty identifier past their
// last slot; the performance lookups answer the same one.
const juce::Identifier& noIdentifier()
{
    // The slots run from 0 to kSlots - 1, so kSlots is the first index past the end, for which
    // that lookup answers its empty identifier.
    return getSoundVelocityDepthIdentifier(static_cast<unsigned>(kSlots));
}

const juce::Identifier& performanceKey(const PerformanceKeys& keys, unsigned performance)
{
    // The index is unsigned, so a negative number converted by a caller becomes a huge one and
    // fails this same test.
    return performance < keys.size() ? keys[performance] : noIdentifier();
}

const juce::Identifier& slotKey(const SlotKeys& keys, unsigned performance, unsigned slot)
{
    // Both indexes are tested before either is used. The rows all have the same length, so the
    // first one stands for whichever row is asked for.
    return performance < keys.size() && slot < keys[0].size() ? keys[performance][slot] : noIdentifier();
}

// The arrays copy the constants on first use, when every constant of every
// library exists.
#define LINQORA_BRENNIC_PERFORMANCES(kind)                                                                            \
    PerformanceKeys                                                                                                   \
    {                                                                                                                 \
        Kit_Performance1##kind, Kit_Performance2##kind, Kit_Performance3##kind, Kit_Performance4##kind,              \
            Kit_Performance5##kind, Kit_Performance6##kind, Kit_Performance7##kind, Kit_Performance8##kind,          \
            Kit_Performance9##kind, Kit_Performance10##kind                                                           \
    }
// The row number and the kind are pasted into the constant's name: SLOTS(10, Depth) gives
// Kit_Performance10ADepth to Kit_Performance10EDepth. The letters must stay in slot order, because
// the position in the row is the slot index.
#define LINQORA_BRENNIC_SLOTS(n, kind)                                                                                \
    {                                                                                                                 \
        Kit_Performance##n##A##kind, Kit_Performance##n##B##kind, Kit_Performance##n##C##kind,                       \
            Kit_Performance##n##D##kind, Kit_Performance##n##E##kind                                                  \
    }
// The additional pair of braces belongs to the array inside the outer std::array; each SLOTS line
// then fills one inner array. The rows must stay in performance order, since the first index is
// the performance.
#define LINQORA_BRENNIC_PERFORMANCE_SLOTS(kind)                                                                       \
    SlotKeys                                                                                                          \
    {                                                                                                                 \
        {                                                                                                             \
            LINQORA_BRENNIC_SLOTS(1, kind), LINQORA_BRENNIC_SLOTS(2, kind), LINQORA_BRENNIC_SLOTS(3, kind),          \
                LINQORA_BRENNIC_SLOTS(4, kind), LINQORA_BRENNIC_SLOTS(5, kind), LINQORA_BRENNIC_SLOTS(6, kind),      \
                LINQORA_BRENNIC_SLOTS(7, kind), LINQORA_BRENNIC_SLOTS(8, kind), LINQORA_BRENNIC_SLOTS(9, kind),      \
                LINQORA_BRENNIC_SLOTS(10, kind)                                                                       \
        }                                                                                                             \
    }

const PerformanceKeys& nameKeys()
{
    // A function-local static is initialised once even when several threads arrive together, and
    // the returned reference stays valid afterwards.
    static const auto keys = LINQORA_BRENNIC_PERFORMANCES(Name);
    return keys;
}

const PerformanceKeys& valueKeys()
{
    static const auto keys = LINQORA_BRENNIC_PERFORMANCES(Value);
    return keys;
}

const PerformanceKeys& bipolarKeys()
{
    static const auto keys = LINQORA_BRENNIC_PERFORMANCES(Bipolar);
    return keys;
}

const SlotKeys& destinationKeys()
{
    static const auto keys = LINQORA_BRENNIC_PERFORMANCE_SLOTS(Destination);
    return keys;
}

const SlotKeys& depthKeys()
{
    static const auto keys = LINQORA_BRENNIC_PERFORMANCE_SLOTS(Depth);
    return keys;
}

const SlotKeys& trackKeys()
{
    static const auto keys = LINQORA_BRENNIC_PERFORMANCE_SLOTS(Track);
    return keys;
}

#undef LINQORA_BRENNIC_PERFORMANCE_SLOTS
#undef LINQORA_BRENNIC_SLOTS
#undef LINQORA_BRENNIC_PERFORMANCES
} // namespace

const juce::Identifier& getKitPerformanceNameIdentifier(unsigned performance)
{
    return performanceKey(nameKeys(), performance);
}

const juce::Identifier& getKitPerformanceValueIdentifier(unsigned performance)
{
    return performanceKey(valueKeys(), performance);
}

const juce::Identifier& getKitPerformanceBipolarIdentifier(unsigned performance)
{
    return performanceKey(bipolarKeys(), performance);
}

const juce::Identifier& getKitPerformanceDestinationIdentifier(unsigned performance, unsigned slot)
{
    return slotKey(destinationKeys(), performance, slot);
}

const juce::Identifier& getKitPerformanceDepthIdentifier(unsigned performance, unsigned slot)
{
    return slotKey(depthKeys(), performance, slot);
}

const juce::Identifier& getKitPerformanceTrackIdentifier(unsigned performance, unsigned slot)
{
    return slotKey(trackKeys(), performance, slot);
}

void Kit::declarePerformanceParameters()
{
    // Each group is declared in a loop of its own, which puts all ten values ahead of the names
    // and flags; merging the loops would change the declaration order. Performance 0 takes row 1
    // and performance 9 takes row 10.
    for (unsigned p = 0; p < kPerformances; ++p)
        addMachineParameterByNumber(valueKeys()[p], kFirstPerformanceRow + static_cast<int>(p), true);
    // The default names are the single letters "A" to "J", counted up from the performance index.
    for (unsigned p = 0; p < kPerformances; ++p)
        addStringParameter(nameKeys()[p], juce::String::charToString(static_cast<juce::juce_wchar>('A' + p)));
    for (unsigned p = 0; p < kPerformances; ++p)
        addPlainParameter(bipolarKeys()[p], 0, {0, 256});
    for (unsigned p = 0; p < kPerformances; ++p)
        for (unsigned s = 0; s < kSlots; ++s)
        {
            // A destination is held as its number times 256, so the upper end 32512 is destination
            // 127, the largest that fits the signed byte of the stored slot.
            addPlainParameter(destinationKeys()[p][s], 0, {0, 32512});
            addPlainParameter(trackKeys()[p][s], 0, {0, kSlotTracks});
            addPlainParameter(depthKeys()[p][s], 16384, {0, 65536});
        }
}

// Finds the performance whose slot record has to be sent when a parameter changes, by comparing
// the identifier with every name, flag and slot key. Values are left out because they travel as
// realtime entries.
std::optional<int> Kit::performanceOf(const juce::Identifier& id)
{
    for (unsigned p = 0; p < kPerformances; ++p)
    {
        if (id == nameKeys()[p] || id == bipolarKeys()[p])
            return static_cast<int>(p);
        for (unsigned s = 0; s < kSlots; ++s)
            if (id == destinationKeys()[p][s] || id == depthKeys()[p][s] || id == trackKeys()[p][s])
                return static_cast<int>(p);
    }
    return std::nullopt;
}

const BrennicDataObject* Kit::slotTarget(int track) const
{
    // The range must be tested here, because getSound answers the nearest sound for a track
    // outside 0..3: without the test, track 5 would be checked against the last synth sound
    // instead of the CV track.
    if (track >= 0 && track < kSynthTracks)
        return &getSound(track);
    if (track == Fx::kTrack)
        return &fx;
    if (track == Cv::kTrack)
        return &cv;
    // Null tells applyPerformanceRecord that there is nothing to check a destination against. The
    // other pointers refer to objects the kit owns, so callers must not delete them.
    return nullptr;
}

// Collects one performance into a storage record, swaps its byte order and writes it. The write is
// the last step, so a parameter that cannot be read ends the call with false before anything is
// sent.
bool Kit::transmitPerformance(int performance)
{
    if (performance < 0 || performance >= kPerformances)
        return false;
    const auto p = static_cast<unsigned>(performance);

    juce::String name;
    if (! getStringValue(nameKeys()[p], name))
        return false;
    // Zero-initialised, so the part of the name field that a short name leaves unfilled goes out
    // as zero bytes.
    perfParamStorage_v0_t record{};
    // Only the copy that is sent is put in upper case; the name parameter keeps the case it was
    // given.
    const std::string bytes = editor_core::toDeviceCharacterSet(name.toUpperCase());
    // A name longer than the field is cut to the field's size, and one that fills it has no
    // terminator. That is why the reading side limits its length with strnlen.
    std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));

    int bipolar = 0;
    if (! getValue(bipolarKeys()[p], bipolar))
        return false;
    for (unsigned s = 0; s < kSlots; ++s)
    {
        int destination = 0, depth = 0, track = 0;
        if (! getValue(destinationKeys()[p][s], destination) || ! getValue(depthKeys()[p][s], depth)
            || ! getValue(trackKeys()[p][s], track))
            return false;
        // As in a modulation block: the stored depth is signed 16-bit around
        // no modulation, and the top of the range goes out as the largest
        // depth rather than wrapping round to the smallest.
        modDestinationStorage_t entry{};
        // A depth of 0 is stored as -32768, 32768 as 0, and 65536 is first limited to 65535 and
        // stored as 32767. Without the limit 65536 would give 32768, which does not fit int16_t.
        entry.depth = static_cast<int16_t>(std::clamp(depth, 0, 65535) - kNoModulation);
        entry.track = static_cast<int8_t>(track);
        // Undoes the scaling by 256: 24576 goes out as 96, the destination that moves nothing. A
        // remainder below 256 is dropped.
        entry.paramId = static_cast<int8_t>(destination / 256);
        record.destinations[s] = entry;
    }
    int value = 0;
    if (! getValue(valueKeys()[p], value))
        return false;
    // The record has one byte for the value, so the part below 256 is lost: 25700 goes out as 100.
    record.value = static_cast<uint8_t>(value / 256);
    // One byte on the unit: any flag but 0 is bipolar (256 would otherwise
    // arrive as 0).
    record.bipolar = bipolar != 0 ? 1 : 0;

    perfParamStorage_v0_t unitOrder{};
    // The swap fills a second record, and that one is sent. It has to follow the last field
    // assignment, since later changes to the first record would not reach the unit.
    swapByteOrder(record, unitOrder);
    return writeRecord(kPerformanceRecordType, static_cast<uint16_t>(performance),
                       reinterpret_cast<const uint8_t*>(&unitOrder), static_cast<int>(sizeof unitOrder));
}

// Takes one decoded slot record into the parameters, undoing the scaling of transmitPerformance.
// Nothing is touched when the performance number is out of range.
bool Kit::applyPerformanceRecord(const perfParam_t& record, int performance)
{
    if (performance < 0 || performance >= kPerformances)
        return false;
    const auto p = static_cast<unsigned>(performance);

    // The field need not hold a terminator, so strnlen stops at the first zero byte or at the end
    // of the field, whichever comes first.
    setStringValueFromMachine(nameKeys()[p], std::string(record.name, strnlen(record.name, sizeof record.name)));
    // The unit's 1 is passed on as 1, not 256. Code that reads the flag should therefore test for
    // non-zero, as transmitPerformance does.
    setValueFromMachine(bipolarKeys()[p], static_cast<int8_t>(record.bipolar), false);
    for (unsigned s = 0; s < kSlots; ++s)
    {
        const modDestination_t entry = record.destinations[s];
        // Read as a signed byte, so 255 becomes -1. slotTarget has no object for that, and the
        // destination below is then left unchecked.
        const int track = static_cast<int8_t>(entry.track);
        int destination = static_cast<int8_t>(entry.paramId);
        // A destination the target track does not let the macros move is no
        // destination; a slot without a target keeps what the unit said.
        // The targets' declarations never change after construction, so
        // they are read without the targets' locks.
        if (const auto* target = slotTarget(track))
        {
            const auto id = target->getIdentifierForGroupIndex(destination);
            const auto info = target->getParameterInfo(id);
            // A destination the target has no parameter information for is treated like one whose
            // mask lacks the macro bits: both become 96.
            if (! info || (info->availabilityMask & kModulatedByMidiSources) == 0)
                destination = kNoPerformanceDestination;
        }
        // Back to the parameter's scale: destination 96 is set as 24576.
        setValueFromMachine(destinationKeys()[p][s], destination * 256, false);
        setValueFromMachine(trackKeys()[p][s], track, false);
        // Moves the signed depth back around the centre: -32768 becomes 0, 0 becomes 32768 and
        // 32767 becomes 65535. A depth sent from 65536 therefore returns as 65535.
        setValueFromMachine(depthKeys()[p][s], entry.depth + kNoModulation, false);
    }
    return true;
}
} // namespace linqora::brennic::Brennic
