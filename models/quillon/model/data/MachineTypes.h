#pragma once

// The Quillon's four machines, the value of Sound_MachineType: each keeps its
// eight values in the same eight words of the sound record (device numbers
// 17..24), and the machine decides which parameters those words are. The
// group text names the machine in host parameter names.

#include <array>
#include <string_view>

namespace linqora::quillon
{
enum MachineType : int
{
    kMachineSamplePlayer = 0,
    kMachineWarp = 1,
    kMachineRepitch = 2,
    kMachineSlice = 3,
};
constexpr int kMachineTypeCount = 4;

// "Werp" is the unit's own spelling.
inline constexpr std::array<std::string_view, kMachineTypeCount> machineGroupTexts{"Sample", "Werp", "Repitch",
                                                                                   "Slice"};

constexpr bool isMachineType(int value)
{
    return value >= 0 && value < kMachineTypeCount;
}
} // namespace linqora::quillon
