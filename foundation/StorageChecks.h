#pragma once

// The rules the second-generation models' record readers and upgrades
// share: their texts, the range check and the name rule. Every text goes
// through the report sink (foundation/ReportPrint.h) and the log at warn
// level.

#include <cstdint>
#include <cstring>

namespace linqora::foundation
{
// value if it lies in [minimum, maximum], else replacement after one warning
// naming the bound it broke ("> max" is tested first).
int64_t checkedRange(int64_t value, const char* name, int64_t minimum, int64_t maximum, int64_t replacement);

// checkedRange into the host field's type.
template <typename Value>
Value checkedAs(int64_t value, const char* name, int64_t minimum, int64_t maximum, int64_t replacement)
{
    return static_cast<Value>(checkedRange(value, name, minimum, maximum, replacement));
}

// The stored 16-byte name (up to its first zero) through the unit's name
// filter into a zero-filled 16-byte field.
void readStoredName(char* destination, const char* stored);

// "ERROR! Serializer::<reader>() Wrong version: <version>".
void reportWrongVersion(const char* reader, uint32_t version);
void reportNotFullyUpgraded();

// Whether a record is at the reader's current version; says which it is
// when not.
inline bool atReadersVersion(const char* reader, uint32_t version, uint32_t current)
{
    if (version == current)
        return true;
    reportWrongVersion(reader, version);
    return false;
}

// One step of an upgrade chain on a container of every version: the step
// answers the next version's record, or nothing when the container is not
// at the step's version; an answer replaces the container's bytes.
template <typename Container, typename Step>
void applyUpgradeStep(Container& container, Step&& step)
{
    if (auto next = step(container))
        std::memcpy(container.bytes, next.get(), sizeof *next);
}

// Whether a chain reached the current version; when not, says so once.
bool reachedVersion(uint32_t version, uint32_t current);

// A whole chain on a container: every step in order, then whether the
// container's version (versionOf) reached the current one. False without a
// container.
template <typename Container, typename VersionOf, typename... Steps>
bool runUpgradeChain(Container* container, VersionOf versionOf, uint32_t current, Steps&&... steps)
{
    if (container == nullptr)
        return false;
    (applyUpgradeStep(*container, steps), ...);
    return reachedVersion(versionOf(*container), current);
}
} // namespace linqora::foundation
