/*
 * Describes the project settings record as a constant table of checked fields, which
 * Serializer::readSettings hands to the Quillon II's reader. The shared rows are joined at compile
 * time with this model's own.
 */
#include "models/marrowin2/model/data/Serializer.h"

namespace linqora::marrowin2
{
namespace
{
using namespace quillon2::settings_rows;
using Ferrowane::projectSettingsStorage_v1_t;
#define HOST LINQORA_QUILLON2_SETTINGS_FIELD

// The Marrowin II's project settings after the shared rows: the master
// tune.
constexpr quillon2::SettingsField kMarrowin2Rows[] = {
    checked<int16_t>(236, "src->masterTune", 4000, 4999, 4400, HOST(masterTune)),
};
#undef HOST
// Rows address the record by byte offset, so they must follow the struct: 236 is where
// projectSettingsStorage_v1_t has masterTune.
constexpr auto kMarrowin2Fields = quillon2::withSharedSettingsRows(kMarrowin2Rows);

static_assert(fitsRecord(kMarrowin2Fields, sizeof(projectSettingsStorage_v1_t)));
static_assert(sizeof(projectSettingsStorage_v1_t) == 512);

constexpr quillon2::SettingsFormat kMarrowin2Format{sizeof(projectSettingsStorage_v1_t), 0,
                                                    Ferrowane::kCurrentSettingsVersion, kMarrowin2Fields};
} // namespace

const quillon2::SettingsFormat& marrowin2SettingsFormat()
{
    return kMarrowin2Format;
}
} // namespace linqora::marrowin2
