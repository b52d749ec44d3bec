#pragma once

// A simulated unit's records on the editor core's scripted worker, for the
// models' unit tests that open a model's device interface on them without
// the bulk link: the records the unit's firmware publishes become the
// worker's answers, and the reads the model sent are counted. Test thread.

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "platform/unit/UnitBulkLink.h"

#include <map>
#include <utility>

namespace linqora::unit::testing
{
// Every record the link's unit publishes, as the worker's answer to its read.
inline void setRecordsOf(const UnitBulkLink& link, editor_core::testing::ScriptedWorker& worker)
{
    for (const auto& [key, record] : link.records().all())
        worker.setRecord(key.first, key.second, record.bytes);
}

// The read requests among the frames sent to the worker, counted by type and
// index.
inline std::map<std::pair<int, int>, int> readRequestsOf(const editor_core::testing::ScriptedWorker& worker)
{
    std::map<std::pair<int, int>, int> reads;
    for (const auto& frame : worker.sentFrames())
    {
        const auto header = editor_core::LqAsyncDataHeader::readFrom(frame.data());
        if (header.cmd == editor_core::AsyncCommand::kReadRequest)
            ++reads[{header.type, header.index}];
    }
    return reads;
}
} // namespace linqora::unit::testing
