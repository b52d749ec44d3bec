/*
 * Inverts the parameter description table into three per-group arrays that give a row for a
 * number. buildParameterMaps publishes one shared set through BuiltOnce, which the row getters
 * read; fillParameterMaps does the work and can also fill a caller's own set. Row 0 marks both a
 * free slot and a failed look-up.
 */
#include "models/brennic/model/data/ParameterMaps.h"

#include "foundation/BuiltOnce.h"

#include <tuple>

namespace linqora::brennic
{
namespace
{
foundation::BuiltOnce<ParameterMaps>& shared()
{
    static foundation::BuiltOnce<ParameterMaps> instance;
    return instance;
}

template <typename Map>
void enter(Map& map, int group, int number, int row)
{
    // The bound comes from the inner array's type, so one template serves maps of 112, 128 and 484
    // numbers.
    constexpr int size = static_cast<int>(std::tuple_size_v<typename Map::value_type>);
    if (group < 0 || group >= kParameterGroupCount || number < 0 || number >= size)
        return;
    auto& slot = map[static_cast<std::size_t>(group)][static_cast<std::size_t>(number)];
    // Rows 40 and 41 both carry controller 16 in group 1; row 40 comes first and stays.
    if (slot == 0)
        slot = row;
}

template <typename Map>
int lookUp(const Map& map, int group, int number)
{
    constexpr int size = static_cast<int>(std::tuple_size_v<typename Map::value_type>);
    if (group < 0 || group >= kParameterGroupCount || number < 0 || number >= size)
        return 0;
    return map[static_cast<std::size_t>(group)][static_cast<std::size_t>(number)];
}
} // namespace

void fillParameterMaps(ParameterMaps& maps)
{
    // Old entries would otherwise survive, since enter does not overwrite a non-zero slot.
    maps = ParameterMaps{};
    const auto table = parameterDescriptionTable();
    // Row 0 is the answer for "none", so it enters nothing.
    for (int row = 1; row < kParameterTableSize; ++row)
    {
        const auto& description = table[static_cast<std::size_t>(row)];
        enter(maps.byGroupIndex, description.group, description.groupIndex, row);
        enter(maps.byController, description.group, description.msbController(), row);
        // A single controller has LSB -1, which enter drops.
        enter(maps.byController, description.group, description.lsbController(), row);
        enter(maps.byDeviceNumber, description.group, description.deviceNumber, row);
    }
}

void buildParameterMaps()
{
    shared().build([](ParameterMaps& maps) { fillParameterMaps(maps); },
                   "Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
}

bool parameterMapsBuilt()
{
    return shared().isBuilt();
}

int getRowByGroupIndex(int group, int groupIndex)
{
    return lookUp(shared().get().byGroupIndex, group, groupIndex);
}

int getRowByController(int group, int controller)
{
    return lookUp(shared().get().byController, group, controller);
}

int getRowByDeviceNumber(int group, int deviceNumber)
{
    return lookUp(shared().get().byDeviceNumber, group, deviceNumber);
}
} // namespace linqora::brennic
