#pragma once

namespace linqora::engine_program
{
// The engine's version, as it names itself in logs and to the system.
inline constexpr const char* kEngineVersion = "2.25.3";
} // namespace linqora::engine_program
