/*
 * Supplies the default value of a sound, FX or MIDI block position by mapping it to a parameter
 * row and reading that row's declared default.
 */
#include "models/quillon2/model/data/Serializer.h"

#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/ParameterTable.h"

namespace linqora::quillon2
{
namespace
{
// The declared default of a row; row 0 stands for "none" in the maps.
int16_t defaultOfRow(int logicalId)
{
    // Answered before the table is asked, so row 0 is never looked up there.
    if (logicalId == 0)
        return 0;
    return static_cast<int16_t>(getParameterDescription(logicalId).defaultValue);
}

class TableBlockDefaults final : public BlockDefaults
{
public:
    int16_t soundDefault(int block, int machineType, int filterType) const override
    {
        return defaultOfRow(getLogicalParamIdFromBlockIndex(block, machineType, filterType));
    }
    int16_t fxDefault(int block) const override { return defaultOfRow(getFxLogicalParamId(block)); }
    int16_t midiDefault(int block) const override { return defaultOfRow(getMidiLogicalParamId(block)); }
};
} // namespace

const BlockDefaults& tableBlockDefaults()
{
    // Lives until the program ends, so callers may keep the returned reference.
    static const TableBlockDefaults defaults;
    return defaults;
}
} // namespace linqora::quillon2
