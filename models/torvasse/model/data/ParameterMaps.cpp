/*
 * Turns the parameter table into lookups by position. fillParameterMaps sorts each entry by its
 * group into the sound, FX or machine map, and buildParameterMaps does this once for the
 * process-wide copy that the getters read. The default getters go in two steps, from position to
 * parameter id and from id to table entry. Object ids take a separate path through a constant
 * table. Position lookups are useful only after buildParameterMaps has run.
 */
#include "models/torvasse/model/data/ParameterMaps.h"

#include "foundation/BuiltOnce.h"
#include "foundation/ReportPrint.h"
#include "models/torvasse/model/data/ParameterTable.h"

#include <atomic>
#include <mutex>

namespace linqora::torvasse
{
namespace
{
// Parameter id by object id, ten object ids a line (the comment is the first
// of them). Unlisted numbers belong to no parameter.
constexpr std::array<std::int32_t, kObjectIdCount> kObjectIdTable{{
    /* 0 */ 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
    /* 10 */ 10, 11, 12, 13, 14, 15, 0, 0, 0, 0,
    /* 20 */ 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    /* 30 */ 26, 27, 0, 0, 0, 28, 0, 0, 0, 0,
    /* 40 */ 29, 30, 31, 32, 33, 34, 35, 36, 37, 0,
    /* 50 */ 39, 40, 41, 42, 43, 44, 45, 46, 0, 0,
    /* 60 */ 47, 48, 49, 50, 51, 52, 53, 54, 0, 0,
    /* 70 */ 55, 56, 57, 58, 59, 60, 61, 62, 63, 0,
    /* 80 */ 64, 65, 66, 67, 68, 69, 70, 71, 0, 0,
    /* 90 */ 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
    /* 100 */ 82, 83, 84, 85, 86, 87, 88, 89, 0, 0,
    /* 110 */ 90, 91, 0, 0, 0, 0, 0, 0, 0, 0,
    /* 120 */ 92, 93, 94, 95, 96, 97, 98, 99, 0, 0,
    /* 130 */ 100, 101, 102, 103, 104, 105, 106, 107, 0, 0,
    /* 140 */ 108, 109, 110, 111, 112, 113, 114, 115, 0, 0,
    /* 150 */ 116, 117, 118, 119, 120, 121, 122, 123, 0, 0,
    /* 160 */ 124, 125, 126, 127, 128, 129, 130, 131, 0, 0,
    /* 170 */ 132, 133, 134, 135, 136, 137, 138, 139, 0, 0,
    /* 180 */ 140, 141, 142, 143, 144, 145, 146, 147, 0, 0,
    /* 190 */ 148, 149, 150, 151, 152, 153, 154, 155, 0, 0,
    /* 200 */ 156, 157, 158, 159, 160, 161, 0, 0, 0, 0,
    /* 210 */ 162, 163, 164, 165, 166, 167, 168, 169, 0, 0,
    /* 220 */ 170, 171, 172, 173, 174, 0, 0, 0, 0, 0,
    /* 230 */ 175, 176, 177, 178, 179, 180, 0, 0, 0, 0,
    /* 240 */ 181, 182, 183, 184, 0, 0, 0, 0, 0, 0,
    /* 250 */ 185, 186, 187, 188, 0, 0, 0, 0, 0, 0,
    /* 260 */ 189, 190, 191, 192, 193, 194, 195, 196, 0, 0,
    /* 270 */ 197, 198, 199, 200, 201, 202, 203, 204, 0, 0,
    /* 280 */ 205, 206, 207, 208, 209, 210, 211, 212, 0, 0,
    /* 290 */ 213, 214, 215, 0, 0, 0, 0, 0, 0, 0,
    /* 300 */ 216, 217, 218, 0, 0, 0, 0, 0, 0, 0,
    /* 310 */ 219, 220, 221, 222, 223, 224, 225, 226, 0, 0,
    /* 320 */ 227, 228, 229, 230, 231, 0, 0, 0, 0, 0,
    /* 330 */ 232, 233, 234, 235, 236, 237, 0, 0, 0, 0,
    /* 340 */ 238, 239, 240, 241, 242, 243, 244, 245, 0, 0,
    /* 350 */ 246, 247, 248, 249, 250, 251, 252, 253, 0, 0,
    /* 360 */ 254, 255, 256, 257, 258, 259, 260, 261, 0, 0,
    /* 370 */ 262, 263, 264, 265, 266, 267, 268, 269, 0, 0,
    /* 380 */ 270, 271, 272, 273, 274, 275, 276, 277, 0, 0,
    /* 390 */ 278, 279, 280, 281, 282, 283, 284, 285, 0, 0,
    /* 400 */ 286, 287, 288, 289, 290, 291, 292, 293, 294, 295,
    /* 410 */ 296, 297, 298, 299, 300, 301, 302, 303, 304, 305,
    /* 420 */ 306, 307, 308, 309, 310, 311, 312, 313, 314, 315,
    /* 430 */ 316, 317, 318, 319, 320, 321, 322, 323, 324, 325,
    /* 440 */ 326, 327, 328, 329, 330, 331, 332, 333,
}};

// A machine's group number is the machine number itself, so this one test serves both table groups
// and the machine numbers callers pass.
bool isMachineGroup(int group)
{
    return group >= 0 && group < kMachineCount;
}

// Drops an index outside 0..41 instead of writing past the array. If two entries name the same
// position, the later id stays.
void enter(PositionMap& map, int index, int id)
{
    if (index >= 0 && index < kLogicalPositions)
        map[static_cast<std::size_t>(index)] = id;
}

// A function-local static: the holder is constructed on first use, under the language's
// thread-safe initialisation, and does not depend on the order of static initialisation between
// files.
foundation::BuiltOnce<ParameterMaps>& shared()
{
    static foundation::BuiltOnce<ParameterMaps> instance;
    return instance;
}

// Id 0 is answered without reading the table, so an empty position gives 0 whatever the
// placeholder entry holds.
std::int32_t defaultOf(std::int32_t parameterId)
{
    return parameterId == 0 ? 0 : getParamMapEntry(parameterId).defaultValue;
}
} // namespace

// Touches only the maps it is given. The array index is taken as the parameter id, so the table
// must be in id order and hold at least the given number of entries.
void fillParameterMaps(ParameterMaps& maps, const ParameterTableEntry* table, int entries)
{
    // Starts from zeros, so a position that no entry claims reads as "no parameter" even when the
    // maps were filled before.
    maps = ParameterMaps{};
    for (int id = 0; id < entries; ++id)
    {
        const auto& entry = table[id];
        const int group = entry.group;
        if (isMachineGroup(group))
        {
            // Machine entries carry logical positions 9 to 16, while the map counts from 0: index
            // 12 in group 5 lands in machine[5][3]. An index outside that span is dropped.
            const int slot = entry.index - kFirstMachinePosition;
            if (slot >= 0 && slot < kMachineSlots)
                maps.machine[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)] = id;
        }
        else if (group == kGroupAmp || group == kGroupSample || group == kGroupFilter)
        {
            enter(maps.sound, entry.index, id);
        }
        else if (group >= kGroupReverb && group <= kGroupDistortion)
        {
            // The range test relies on the four effect groups, 56 to 59, staying consecutive in
            // the enum.
            enter(maps.fx, entry.index, id);
        }
        else if (group == kGroupLfo || group == kGroupNone)
        {
            // These groups belong to both spaces, so one id is entered twice, at the same logical
            // position in each map.
            enter(maps.sound, entry.index, id);
            enter(maps.fx, entry.index, id);
        }
        // Global items and trig values travel in no record.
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

std::int32_t getSoundParameterId(int logicalPosition)
{
    if (logicalPosition < 0 || logicalPosition >= kLogicalPositions)
        return 0;
    return parameterMaps().sound[static_cast<std::size_t>(logicalPosition)];
}

std::int32_t getFxParameterId(int logicalPosition)
{
    if (logicalPosition < 0 || logicalPosition >= kLogicalPositions)
        return 0;
    return parameterMaps().fx[static_cast<std::size_t>(logicalPosition)];
}

std::int32_t getMachineParameterId(int machine, int slot)
{
    if (!isMachineGroup(machine) || slot < 0 || slot >= kMachineSlots)
        return 0;
    return parameterMaps().machine[static_cast<std::size_t>(machine)][static_cast<std::size_t>(slot)];
}

// Positions 9 to 16 give 0 here, since their parameter depends on the machine; getMachineDefault
// answers for those.
std::int32_t getSoundDefault(int logicalPosition)
{
    return defaultOf(getSoundParameterId(logicalPosition));
}

std::int32_t getFxDefault(int logicalPosition)
{
    return defaultOf(getFxParameterId(logicalPosition));
}

std::int32_t getMachineDefault(int machine, int slot)
{
    return defaultOf(getMachineParameterId(machine, slot));
}

ParamMapEntry getParamMapEntry(int parameterId)
{
    // The unsigned casts fold both bounds into one comparison: -1 becomes the largest unsigned
    // value, which is not below 469, so it falls to entry 0.
    const int id = static_cast<unsigned>(parameterId) < static_cast<unsigned>(kParameterTableSize) ? parameterId : 0;
    const auto& entry = getParameterTableEntry(id);
    // OR-ing the three values lets one mask test all their low bytes: 0, 32512 and 16384 leave
    // nothing there, while a default of 16385 leaves 1. The report shows the id as passed, not the
    // substituted 0, and the values are still returned unchanged.
    if (entry.fineResolution == 0 && ((entry.minimum | entry.maximum | entry.defaultValue) & 0xFF) != 0)
        foundation::printReport("%d\n%d\n%d\n%d\n%d\n%d\n%d\n", parameterId, entry.group, entry.index, entry.minimum,
                                entry.maximum, entry.defaultValue, entry.fineResolution);
    return {entry.minimum, entry.maximum, entry.defaultValue};
}

const std::array<std::int32_t, kObjectIdCount>& objectIdToParameterId()
{
    return kObjectIdTable;
}

std::int32_t getLogicalParamIdFromObId(int objectId)
{
    if (objectId < 0 || objectId >= kObjectIdCount)
    {
        foundation::printReport("getLogicalParamIdFromObId(): invalid param!");
        return 0;
    }
    // A number inside the table that belongs to no parameter also gives 0, but without a report:
    // object 20 gives 16, object 16 gives 0.
    return kObjectIdTable[static_cast<std::size_t>(objectId)];
}
} // namespace linqora::torvasse
