// The process logger of a fuzz target: it discards every line, so that the
// parsers log as they do in the programs without the logger's files,
// preferences and family folder being built into the target.
#include "foundation/VostrelLogger.h"

#include <spdlog/sinks/null_sink.h>

namespace linqora::foundation
{
std::shared_ptr<spdlog::logger> getGlobalLogger()
{
    static const auto logger = std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>());
    return logger;
}
} // namespace linqora::foundation
