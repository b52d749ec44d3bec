/*
 * Turns the parameter table into arrays that answer which row a record slot or a device id stands
 * for. fillParameterMaps() walks the rows once and sorts each by its section into the machine,
 * sound, FX or MIDI setup map, with a few hard-coded rows steering the variants that share a slot.
 * buildParameterMaps() runs it on one process-wide instance, which the slot lookup then reads, so
 * that build has to come first. The device id lookup and getParamMapEntry() read the table
 * directly and do not depend on the build.
 */
#include "models/pembrak/model/data/ParameterMaps.h"

#include "models/pembrak/model/data/MachineTypes.h"
#include "models/pembrak/model/data/ParameterTable.h"
#include "foundation/BuiltOnce.h"
#include "foundation/ReportPrint.h"

#include <atomic>
#include <mutex>

namespace linqora::pembrak
{
namespace
{
// The LFO multipliers come twice: 87 and 97 with the range 0..23, 95 and 105
// with 0..11. A track's MIDI setup takes the short ones, every other record
// the long ones. Filter type 61 is the analog filter's, 62 the digital one's;
// base and width (70, 71) exist on the digital voices only.
bool isShortLfoMultiplier(int row)
{
    // These predicates test table positions, so inserting or moving a row ahead of them means
    // renumbering them all.
    return row == 95 || row == 105;
}
bool isLongLfoMultiplier(int row)
{
    return row == 87 || row == 97;
}
bool isDigitalOnly(int row)
{
    return row == 62 || row == 70 || row == 71;
}
bool isAnalogOnly(int row)
{
    return row == 61;
}

// Drops codes outside the record, which covers the -1 of rows without a destination. A second row
// with the same code replaces the first: rows 59 and 60 both carry code 29, and slot 29 ends up as
// 60.
void enter(SlotMap& map, int code, int row)
{
    if (code >= 0 && code < kRecordSlots)
        map[static_cast<std::size_t>(code)] = row;
}

// The instance is created on the first call, so using it does not depend on the order in which
// files initialise their statics.
foundation::BuiltOnce<ParameterMaps>& shared()
{
    static foundation::BuiltOnce<ParameterMaps> instance;
    return instance;
}
} // namespace

// Row order decides the result wherever codes repeat. In the MIDI setup map the note rows 29 to 32
// enter slots 8 to 11 first, and the LFO rows 94, 96, 105 and 98 then take those slots over.
void fillParameterMaps(ParameterMaps& maps, const ParameterTableEntry* table, int rows)
{
    // Clears what an earlier fill left, since the loop writes only slots that some row names.
    maps = ParameterMaps{};
    for (int r = 0; r < rows; ++r)
    {
        const auto& entry = table[r];
        const int section = entry.section;
        const int code = entry.destinationCode;
        // For machine rows the section number is the machine type itself, so it serves directly as
        // the first index.
        if (isMachineType(section))
        {
            // Rebases the code to the machine's own ten slots: row 165 has section 0 and code 25,
            // so it lands in machineSlotMap[0][8].
            const int machineSlot = code - kFirstMachineSlot;
            if (machineSlot >= 0 && machineSlot < kMachineSlots)
                maps.machineSlotMap[static_cast<std::size_t>(section)][static_cast<std::size_t>(machineSlot)] = r;
            // Only reports; the row has already been entered above. Rows without a controller are
            // exempt.
            if (entry.hasControlChange() && (entry.controlChange < 16 || entry.controlChange > 25))
                foundation::printReport("ERROR: machine params must have CC 0x10 ... 0x19Param: %s, %s\n", entry.group,
                                        entry.name);
            if (entry.hasNrpn() && (entry.nrpn() < 128 || entry.nrpn() > 137))
                foundation::printReport("ERROR: machine params must have NRPN 0x80 ... 0x89%s, %s\n", entry.group,
                                        entry.name);
            // Machine rows stay out of the sound maps, so slots 17 to 26 remain 0 there and
            // getLogicalParamIdForSlot() has to ask the machine map for them.
            continue;
        }
        // The range tests rely on the section numbers of one record family being contiguous; a new
        // section needs a number inside its family's range.
        if (section >= kSectionSoundAmp && section <= kSectionPortamento)
        {
            // The two filter types share code 27. Row 61 goes to the analog map and row 62 to the
            // digital one; without the tests row 62 would win in both.
            if (!isDigitalOnly(r))
                enter(maps.soundSlotMapAnalog, code, r);
            if (!isAnalogOnly(r))
                enter(maps.soundSlotMapDigital, code, r);
        }
        else if (section >= kSectionFxReverb && section <= kSectionFxAmp)
        {
            enter(maps.fxSlotMap, code, r);
        }
        else if (section >= kSectionMidiNotes && section <= kSectionMidiControlSelect)
        {
            enter(maps.midiSetupSlotMap, code, r);
        }
        else if (section == kSectionLfo1 || section == kSectionLfo2)
        {
            // Rows 87 and 95 share code 2, as 97 and 105 share code 10. Skipping the short pair
            // here leaves slot 2 of the sound and FX maps at 87, although 95 comes later in the
            // table.
            if (!isShortLfoMultiplier(r))
            {
                enter(maps.soundSlotMapAnalog, code, r);
                enter(maps.soundSlotMapDigital, code, r);
                enter(maps.fxSlotMap, code, r);
            }
            // The mirror case: slot 2 of the MIDI setup map becomes 95 and slot 10 becomes 105.
            if (!isLongLfoMultiplier(r))
                enter(maps.midiSetupSlotMap, code, r);
        }
        else if (section == kSectionTrig)
        {
            // Trig values and the Euclidean settings travel in no record.
        }
        else if (section == kSectionNoDestination)
        {
            // The "None" row 19 has code 0, so slot 0 answers 19 in all four record maps, not the
            // 0 that means no parameter.
            enter(maps.soundSlotMapAnalog, code, r);
            enter(maps.soundSlotMapDigital, code, r);
            enter(maps.fxSlotMap, code, r);
            enter(maps.midiSetupSlotMap, code, r);
        }
        else
        {
            // Sections -1 and 63 end here, so a fill from the full table prints one line each for
            // rows 0 to 18 and 36 to 57.
            foundation::printReport("unmapped parameter: %d\n", r);
        }
    }
}

void buildParameterMaps()
{
    // Built once and never rewritten, so readers of an earlier processor
    // never see the maps cleared.
    shared().build(
        [](ParameterMaps& maps) {
            const auto table = parameterTable();
            fillParameterMaps(maps, table.data(), static_cast<int>(table.size()));
        },
        "Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
}

bool parameterMapsBuilt()
{
    return shared().isBuilt();
}

const ParameterMaps& parameterMaps()
{
    return shared().get();
}

// Picks the map in two steps: slots 17 to 26 depend on the exact machine type, the rest only on
// whether the type uses the digital layout. Slot 27 gives 62 for a digital type and 61 otherwise;
// slot 37 gives 70 or 0.
std::int32_t getLogicalParamIdForSlot(int slot, int machineType)
{
    const auto& maps = parameterMaps();
    // MIDI is named separately because it takes the digital layout whatever its track mask. The
    // isMachineType() test guards the array index after it; a value that is no machine type falls
    // back to the analog layout.
    const bool digital =
        machineType == kMachineTypeMidi ||
        (isMachineType(machineType) &&
         machineTypeInfo[static_cast<std::size_t>(machineType)].trackMask == kDigitalTrackMask);
    if (slot < 0 || slot >= kRecordSlots)
    {
        foundation::printReport("invalid parameter request\n");
        return 0;
    }
    // Must precede the layout lookup, whose entries for these slots are 0.
    if (slot >= kFirstMachineSlot && slot < kFirstMachineSlot + kMachineSlots)
    {
        if (!isMachineType(machineType))
            return 0;
        return maps.machineSlotMap[static_cast<std::size_t>(machineType)]
                                  [static_cast<std::size_t>(slot - kFirstMachineSlot)];
    }
    const auto& layout = digital ? maps.soundSlotMapDigital : maps.soundSlotMapAnalog;
    return layout[static_cast<std::size_t>(slot)];
}

// Inverts the device id column once, on the first call, and hands out the same array afterwards.
// Ids that no row carries, such as 7, stay 0.
const std::array<std::int32_t, kDeviceIdCount>& deviceIdToLogicalId()
{
    static const auto inverse = [] {
        std::array<std::int32_t, kDeviceIdCount> ids{};
        const auto table = parameterTable();
        for (int r = 0; r < static_cast<int>(table.size()); ++r)
        {
            const int device = table[static_cast<std::size_t>(r)].deviceParameterId;
            // Device id 0 marks rows without one (36 to 57, for example). Letting it through would
            // leave the last such row, 464, at index 0 in place of "no parameter". The highest id
            // in the table is 735, on row 504, so a larger one needs a larger kDeviceIdCount or it
            // is dropped here silently.
            if (device > 0 && device < kDeviceIdCount)
                ids[static_cast<std::size_t>(device)] = r;
        }
        return ids;
    }();
    return inverse;
}

// An id inside the range that no row carries also gives 0, but without the message.
std::int32_t getLogicalParamIdFromObId(int deviceId)
{
    if (deviceId < 0 || deviceId >= kDeviceIdCount)
    {
        foundation::printReport("getLogicalParamIdFromObId(): invalid param!");
        return 0;
    }
    return deviceIdToLogicalId()[static_cast<std::size_t>(deviceId)];
}

ParamMapEntry getParamMapEntry(int logicalId)
{
    // The unsigned comparison catches negative ids too: -1 becomes the largest unsigned value and
    // selects row 0.
    const auto index = static_cast<unsigned>(logicalId) < static_cast<unsigned>(kParameterTableSize) ? logicalId : 0;
    const auto& entry = getParameterTableEntry(index);
    // Coarse values are multiples of 256, so their low byte is 0. OR-ing the three tests them at
    // once: a maximum of 32766 (0x7FFE) has the low byte 0xFE and would be reported on a row whose
    // flag is 0. The row is returned either way, and the message shows the id as it was passed in,
    // not the substituted 0.
    if (entry.highResolution == 0 && ((entry.minimum | entry.maximum | entry.defaultValue) & 0xFF) != 0)
        foundation::printReport("%d%d%d%d%d%d%d", logicalId, entry.section, entry.destinationCode, entry.minimum,
                                entry.maximum, entry.defaultValue, entry.highResolution);
    return {entry.minimum, entry.maximum, entry.defaultValue};
}
} // namespace linqora::pembrak
