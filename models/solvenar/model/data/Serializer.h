#pragma once

// The Solvenar's record check and readers: a host-order settings or preset
// record of any layout is checked (magic, version, length, CRC) and converted
// into the editor's settings_t or preset_t; and the newest preset layout is
// written from a preset_t, for the saved total-recall image. The checks never
// throw: they answer a code and leave the output untouched. Stateless; any
// thread.

#include "models/solvenar/model/data/StorageLayouts.h"

namespace linqora::solvenar
{
// The answer of a check.
enum RecordCheck : int
{
    kRecordValid = 0,
    kRecordWrongMagic = 1,
    kRecordWrongLength = 2,
    kRecordUnknownVersion = 3,
    kRecordCrcMismatch = 4,
};

class Serializer
{
public:
    // A host-order preset record: "VSVP", version at most 3, the layout's
    // length, and the CRC of its body in the unit's byte order; checked in
    // this order.
    static int test(const Preset_storage_container& in);

    // The same check of a settings record ("VSVS", version at most 2); on
    // kRecordValid the body is converted into `out`, which is otherwise left
    // alone. A tempo below 3600 reads as 3600, a preset slot below -1 as -1.
    static int readSettings(settings_t& out, const Settings_storage_container& in);

    // test(), then on kRecordValid the record converted into `out`, which the
    // caller passes zeroed: the name (at most 32 bytes, up to its first zero)
    // and words 1..46 from their layout's slots; the words a layout lacks take
    // their table defaults.
    static int readPreset(preset_t& out, const Preset_storage_container& in);

    // The conversions by layout, from a host-order body.
    static void convertSettingsV0(settings_t& out, const settingsBody_v0_t& in);
    static void convertSettingsV1(settings_t& out, const settingsBody_v1_t& in);
    static void convertSettingsV2(settings_t& out, const settingsBody_v2_t& in);
    static void convertPresetV0(preset_t& out, const presetBody_v0_t& in);
    static void convertPresetV1(preset_t& out, const presetBody_v1_t& in);

    // A host-order record of layout 3 from a preset_t: at most 32 bytes of
    // the name, the words in the layout's slots and the CRC of the body in
    // the unit's byte order.
    static Preset_storage_container writePreset(const preset_t& preset);
};
} // namespace linqora::solvenar
