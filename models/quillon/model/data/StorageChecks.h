#pragma once

// The rules the Quillon's record readers and upgrades share: their texts, the
// range check and the name rule.

#include "foundation/ReportPrint.h"

#include <climits>
#include <cstdint>

namespace linqora::quillon
{
// No upper (or lower) limit.
constexpr int kNoMaximum = INT_MAX;
constexpr int kNoMinimum = INT_MIN;

// value if it lies in [minimum, maximum], else replacement after one warning
// naming the limit it broke ("> max" is tested first).
int checkedRange(int value, const char* name, int minimum, int maximum, int replacement);

// The stored 16-byte name (up to its first zero) through the unit's name
// filter into a zero-filled 16-byte field. An empty stored name stays empty; a
// name of which the filter keeps nothing becomes fallback.
void readStoredName(char* destination, const char* stored, const char* fallback);

void reportWrongVersion(const char* reader, uint32_t version);
void reportNotFullyUpgraded();
} // namespace linqora::quillon
