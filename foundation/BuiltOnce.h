#pragma once

// A process-wide table that is built once and never rewritten, such as a
// model's parameter maps. The first build fills it; any later one changes
// nothing and says so through the report sink, so a redundant call shows.
// A caller that finds another thread building waits for it; readers see the
// table only once it is published, and an empty one before.

#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"

#include <atomic>
#include <mutex>
#include <string_view>
#include <utility>

namespace linqora::foundation
{
template <typename Table>
class BuiltOnce
{
public:
    // Answers whether this call built it.
    template <typename Fill>
    bool build(Fill&& fill, const char* repeatReport)
    {
        bool builtHere = false;
        std::call_once(once, [&] {
            fill(table);
            built.store(true, std::memory_order_release);
            builtHere = true;
        });
        if (! builtHere)
            printReport("%s", repeatReport);
        return builtHere;
    }

    // As build; a later call also logs the report, without its line end, as
    // a warning, for a table whose redundant build is worth a log line.
    template <typename Fill>
    bool buildOrWarn(Fill&& fill, const char* repeatReport)
    {
        const bool builtHere = build(std::forward<Fill>(fill), repeatReport);
        if (! builtHere)
        {
            std::string_view text(repeatReport);
            while (! text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.remove_suffix(1);
            getGlobalLogger()->warn("{}", text);
        }
        return builtHere;
    }

    bool isBuilt() const { return built.load(std::memory_order_acquire); }

    // The table once built, an empty one before.
    const Table& get() const
    {
        static const Table empty{};
        return isBuilt() ? table : empty;
    }

private:
    Table table{};
    std::once_flag once;
    std::atomic<bool> built{false};
};
} // namespace linqora::foundation
