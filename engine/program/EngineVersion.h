#pragma once

// The engine's version, as it names itself in logs and to the system.
inline constexpr const char* kEngineVersion = "2.25.3";
