#pragma once

// The value tables of the old sound layouts' upgrade steps. Indexes are the
// coarse (high) byte of a parameter value; the results are coarse bytes too.

#include <cstdint>

namespace linqora::pembrak
{
// A stored parameter index of sound layout 0 as layout 1 numbers it: 0..43
// stay, 44 becomes 26, 45..51 become 44..50, anything else 0.
int remapLegacyDestination(int index) noexcept;

// Each answers 0 for an index outside 0..127.
int legacyParam26(int coarse) noexcept;
int envelopeTime(int coarse) noexcept;
// The old attack a and hold b become a new attack and a new hold.
int attackHoldToAttack(int attack, int hold) noexcept;
int attackHoldToHold(int attack, int hold) noexcept;
} // namespace linqora::pembrak
