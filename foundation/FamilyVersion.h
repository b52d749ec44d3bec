#pragma once

namespace linqora::foundation
{
// The version of the family's programs, shown in every editor's footer and
// reported by the engine: one text, so that the programs never disagree.
inline constexpr const char* kFamilyVersion = "2.25.3";
} // namespace linqora::foundation
