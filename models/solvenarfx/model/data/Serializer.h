#pragma once

// The Solvenar +FX's record checks, readers and writer: a host-order preset
// of any layout 0..6 or settings record of any layout 0..5 is checked (tag,
// version, length, checksum) and converted into the editor's preset_t or
// SettingsValues; a preset_t is written back as a current record, for the
// unit and the total-recall image; the preset list and the effect routing
// are taken from the unit's replies. The checks never throw: they answer a
// code and leave the destination untouched. Stateless; any thread.

#include "models/solvenarfx/model/data/StorageLayouts.h"

#include <cstddef>

namespace linqora::solvenarfx
{
// The answer of a check.
enum RecordCheck : int
{
    kRecordValid = 0,
    kRecordWrongTag = 1,
    kRecordWrongLength = 2,
    kRecordUnknownVersion = 3,
    kRecordWrongChecksum = 4,
};

class Serializer
{
public:
    // A host-order preset record: "RTKP", version at most 6, its layout's
    // size, and the checksum of its payload in the unit's order; in this order.
    static int test(const Preset_storage_container& record);
    // The same of a settings record: "RTKS", version at most 5.
    static int test(const Settings_storage_container& record);
};

namespace Solvenar
{
// test(), then on kRecordValid the record converted into `destination`,
// which the caller passes zeroed: the name (at most 32 bytes, up to its
// first zero) and every word from its layout's place; the words a layout
// lacks take their table defaults, and the destination words of the
// Solvenar's layouts 0..4 are mapped to the +FX's words.
int convertPresetLayout(preset_t& destination, const Preset_storage_container& record);

// test(), then on kRecordValid every field from its layout's place, with the
// tempo, preset slot and global tempo limited; fields a layout lacks take
// their table defaults or stay 0.
int convertSettingsLayout(SettingsValues& destination, const Settings_storage_container& record);

// A current (version 6) payload in host order: at most 32 bytes of the
// name, word 0 as 0 and words 1..127.
void convertPresetToRecord(presetPayload_v6_t& destination, const preset_t& source);

// A whole current record in the unit's order, as the unit and the total-
// recall image take it: tag, length 296, version 6 and the payload's checksum.
Preset_storage_container writePresetRecord(const preset_t& source);

// A whole current (version 5) settings record in the unit's order, every
// field in its layout's place cut to its width, the text's 32 bytes as they
// stand, and the payload's checksum: the settings as a unit keeps them.
Settings_storage_container writeSettingsRecord(const SettingsValues& source);
// A preset list reply, cut to 16384 bytes; a shorter one leaves the rest zero.
LqAsyncPresetList convertPresetList(const uint8_t* reply, size_t size);

// An effect routing reply, zero-padded to 12 bytes, its mask in host order.
LqAsyncFxRouting convertFxRouting(const uint8_t* reply, size_t size);
} // namespace Solvenar
} // namespace linqora::solvenarfx
