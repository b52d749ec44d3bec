#pragma once

// Decodes the stored records (host order, current layout) into their decoded
// forms (DecodedRecords.h), checking every field against its range, and
// builds the assignment records the editor sends. A field out of range is
// reported on standard output ("WARNING: 'src->tempo' > max value 36000") and
// replaced by its field's replacement value, not clamped; a part of a kit
// that cannot be read gets defaults. Only a wrong layout version or a missing
// argument makes a reader fail, and then the destination is left as it was.
// Parameter positions go from the unit's storage order to logical order
// (OrderTables.h); the defaults come from the parameter maps, so
// buildParameterMaps() must have run before the first read.
//
// Stateless: every function touches only its arguments and constant tables.

#include "models/torvasse/model/data/DecodedRecords.h"
#include "models/torvasse/model/data/StorageLayouts.h"

#include <cstdint>
#include <span>
#include <string>

namespace linqora::torvasse
{
class Serializer
{
public:
    static bool readKit(Torvasse::KitRecord* destination, const Torvasse::kitStorageContainer_t* source);
    static bool readKit(Torvasse::KitRecord* destination, const Torvasse::kitStorage_v6_t* source);
    static bool readSound(Torvasse::SoundRecord* destination, const Torvasse::soundStorageContainer_t* source);
    static bool readSound(Torvasse::SoundRecord* destination, const Torvasse::soundStorage_v4_t* source);
    static bool readFxParams(Torvasse::FxRecord* destination, const Torvasse::fxSetupStorageContainer_t* source);
    static bool readFxParams(Torvasse::FxRecord* destination, const Torvasse::fxSetupStorage_v0_t* source);
    static bool readSettings(Torvasse::SettingsRecord* destination,
                             const Torvasse::projectSettingsStorage_v3_t* source);
    static bool readGlobals(Torvasse::GlobalsRecord* destination, const Torvasse::projectGlobalsStorage_v2_t* source);

    // Bring a container in host order, in place and one version after the
    // other, to the current layout (kit 6, sound 4; StorageUpgrade.h). False,
    // with "Not fully upgraded! (missing code?)" printed, when it ends at
    // another version; the container then holds the last version reached.
    static bool upgradeKit(Torvasse::kitStorageContainer_t* container);
    static bool upgradeSound(Torvasse::soundStorageContainer_t* container);

    static bool convertTrackEntries(Torvasse::TargetGroup* destination, const Torvasse::targetGroupStorage_t* source);

    // The 48 assignments of a record to 48 slots and back.
    static bool convertPerformanceSlots(Torvasse::SetupSlot* destination,
                                        const Torvasse::perfParamStorage_v0_t* source);
    static bool convertKitSlots(Torvasse::SetupSlot* destination, const Torvasse::sceneStorage_v0_t* source);
    // Only the 48 entries are written; the record's other bytes stay as the
    // caller made them (zero).
    static bool writePerformanceSlots(Torvasse::perfParamStorage_v0_t* destination,
                                      const Torvasse::SetupSlot* source);
    static bool writeSceneSlots(Torvasse::sceneStorage_v0_t* destination, const Torvasse::SetupSlot* source);
    // Every byte of the 48 slots becomes 0xFF.
    static void clearPerformanceSlots(Torvasse::SetupSlot* slots);
    static void clearSceneSlots(Torvasse::SetupSlot* slots);

    // The sound a track starts with: the parameter table's defaults for the
    // machine, with the tom machine tuned for the low and high tom tracks.
    static void makeDefaultSound(Torvasse::SoundRecord* sound, int track, int machine);

    // A stored track level, or 25600 (with a warning) when it is outside
    // 0..32512.
    static uint16_t checkTrackLevel(int16_t level);
};

// A stored 16-byte name into a zeroed 16-byte field: upper-cased, the
// characters outside the unit's set dropped, no terminator added. True for an
// empty stored name (the field gets a zero first byte) and for one that keeps
// at least one character; false, with the field untouched, for a name that
// keeps none.
bool convertDeviceName(char* destination, const char* stored);

// The 48 characters a Torvasse name may hold: A-Z, "+-=&/#@?%$", 0-9, "~" and
// the space.
const std::string& getDeviceNameCharacterSet();
} // namespace linqora::torvasse
