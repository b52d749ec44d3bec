/*
 * Answers the default value of a slot in two steps: the parameter maps turn the slot into a table
 * row, and that row gives the default.
 */
#include "models/marrowin2/model/data/Serializer.h"

#include "models/marrowin2/model/data/ParameterMaps.h"
#include "models/marrowin2/model/data/ParameterTable.h"

namespace linqora::marrowin2
{
namespace
{
// Row 0 stands for "none" in the maps.
int16_t defaultOfRow(int row)
{
    // Row 0 is also a real table row with its own default, so it must not be looked up here.
    if (row == 0)
        return 0;
    return static_cast<int16_t>(getParameterDescriptor(row).defaultValue);
}

class TableSlotDefaults final : public SlotDefaults
{
public:
    int16_t soundDefault(int slot, int machineType, int filterType) const override
    {
        return defaultOfRow(getMachineParameterTableEntry(slot, machineType, filterType));
    }
    int16_t fxDefault(int slot) const override { return defaultOfRow(fxSlotMap(slot)); }
    int16_t midiDefault(int slot) const override { return defaultOfRow(midiSlotMap(slot)); }
};
} // namespace

const SlotDefaults& tableSlotDefaults()
{
    // Built on the first call, which C++ makes thread-safe, and shared by all callers since it
    // holds no state.
    static const TableSlotDefaults defaults;
    return defaults;
}
} // namespace linqora::marrowin2
