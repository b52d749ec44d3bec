#pragma once

// The kit tab's layouts take each size as what they want or what is left,
// whichever is less, never below 0.

#include <algorithm>

namespace linqora::torvasse::kit_layout
{
// Up to `wanted` of `rest`, which loses what is taken.
inline int take(int& rest, int wanted)
{
    const int got = std::clamp(wanted, 0, std::max(rest, 0));
    rest -= got;
    return got;
}
} // namespace linqora::torvasse::kit_layout
