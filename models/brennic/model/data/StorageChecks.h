#pragma once

// The rules every Brennic block reader shares: the storage texts, the range
// check, the name rule and the modulation destination entry.

#include "foundation/ReportPrint.h"
#include "models/brennic/model/data/StorageLayouts.h"

#include <cstdint>

namespace linqora::brennic
{
// value if it lies in [minimum, maximum], else replacement after one warning
// ("> max" is tested first).
int checkedRange(int value, const char* name, int minimum, int maximum, int replacement);

// A zero-filled name; an empty stored name stays empty; otherwise the
// stored characters up to the first NUL, raised and filtered to the unit's
// character set, or fallback when none remains.
void readStoredName(char (&destination)[16], const uint8_t (&stored)[16], const char* fallback);

modDestination_t readDestination(const Brennic::modDestinationStorage_t& stored);

// The version error of a reader.
void reportWrongVersion(const char* reader, uint32_t version);

// An upgrade chain that did not reach the current version.
void reportNotFullyUpgraded();

// (v - 0x4000) / 2 + 0x4000 over the signed word, truncating toward zero:
// the older layouts held these parameters at twice the resolution.
uint16_t halvedAroundCentre(uint16_t stored);
} // namespace linqora::brennic
