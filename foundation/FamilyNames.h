#pragma once

// Names that every program of the family shares, in a header without JUCE
// so that the few libraries that do not link it (the registry stand-in, the
// console audio host) name them the same: the family folder below the user's
// configuration folder, and the process logger in the logging library's
// registry.

namespace linqora::foundation
{
inline constexpr const char* kFamilyFolderName = "Vostrel Linqora";
inline constexpr const char* kProcessLoggerName = "vostrel_logger";
} // namespace linqora::foundation
