#pragma once

// A process-wide table that is built once and never rewritten, such as a
// model's parameter maps. The first build fills it; any later one changes
// nothing and says so through the report sink, so a redundant call shows.
// A caller that finds another thread building waits for it; readers see the
// table only once it is published, and an empty one before.

#include "foundation/ReportPrint.h"

#include <atomic>
#include <mutex>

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
