#pragma once

// The processor's three look-ups into the parameter description table, each
// by group: the row of a group index (0..111), of a MIDI controller number
// (0..127; a 14-bit pair's MSB and LSB both lead to its row) and of a device
// number (0..483). Where rows share a number within a group the first row
// keeps it (the fine tunes repeat the coarse tunes' numbers). 0 means no row.
//
// They are process-wide and filled once from the table by the first
// buildParameterMaps() call (every processor's constructor makes one; later
// calls only say so through the report sink). Before that every lookup
// answers 0. Readers on any thread see the maps only once they are complete.

#include "models/brennic/model/data/ParameterTable.h"

#include <array>
#include <cstdint>

namespace linqora::brennic
{
constexpr int kGroupIndexCount = 112;
constexpr int kControllerCount = 128;
constexpr int kDeviceNumberCount = 484;

template <int size>
using RowsByGroup = std::array<std::array<std::int32_t, size>, kParameterGroupCount>;

struct ParameterMaps
{
    RowsByGroup<kGroupIndexCount> byGroupIndex{};
    RowsByGroup<kControllerCount> byController{};
    RowsByGroup<kDeviceNumberCount> byDeviceNumber{};
};

// Fills the maps from the table (what buildParameterMaps publishes).
void fillParameterMaps(ParameterMaps& maps);

void buildParameterMaps();
bool parameterMapsBuilt();

int getRowByGroupIndex(int group, int groupIndex);
int getRowByController(int group, int controller);
int getRowByDeviceNumber(int group, int deviceNumber);
} // namespace linqora::brennic
