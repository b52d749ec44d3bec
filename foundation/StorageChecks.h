#pragma once

// The rules the second-generation models' record readers and upgrades
// share: their texts, the range check and the name rule. Every text goes
// through the report sink (foundation/ReportPrint.h) and the log at warn
// level.

#include <cstdint>

namespace linqora::foundation
{
// value if it lies in [minimum, maximum], else replacement after one warning
// naming the bound it broke ("> max" is tested first).
int64_t checkedRange(int64_t value, const char* name, int64_t minimum, int64_t maximum, int64_t replacement);

// The stored 16-byte name (up to its first zero) through the unit's name
// filter into a zero-filled 16-byte field.
void readStoredName(char* destination, const char* stored);

// "ERROR! Serializer::<reader>() Wrong version: <version>".
void reportWrongVersion(const char* reader, uint32_t version);
void reportNotFullyUpgraded();
} // namespace linqora::foundation
