#pragma once

// For the tests of a model's device interface against a scripted unit: the
// unit (a ScriptedWorker that accepts read requests from the start) and the
// executor that keeps the jobs posted; what the interface sent on channel 1,
// its read requests as the unit receives them, a notification handed to the
// interface as the worker hands it on, and the unit's answer to the last job.

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/testing/RecordingExecutor.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/BigEndian.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::editor_core::testing
{
struct ScriptedReads
{
    using Bytes = std::vector<uint8_t>;
    using Status = juce::ThreadPoolJob::JobStatus;
    // A read request as the unit receives it: {type, 16-bit index, word 1, word 2}.
    using Request = std::vector<uint32_t>;

    ScriptedReads()
    {
        unit.enableRequests();
        EXPECT_TRUE(testsupport::waitFor([&] { return unit.getWorker().areRequestsEnabled(); }));
    }

    // The transactions on channel 1 from the frame given on.
    std::vector<WireReader::Transaction> sentSince(size_t frames) const
    {
        const auto all = unit.sentFrames();
        WireReader reader;
        reader.readAll({all.begin() + static_cast<std::ptrdiff_t>(std::min(frames, all.size())), all.end()});
        return reader.onChannel(1);
    }

    std::vector<Request> readsSent() const
    {
        std::vector<Request> reads;
        for (const auto& t : sentSince(0))
            if (t.header.cmd == AsyncCommand::kReadRequest)
            {
                const auto words = t.expanded();
                reads.push_back({t.header.type, t.header.index, foundation::readBigEndian32(words.data()),
                                 foundation::readBigEndian32(words.data() + 4)});
            }
        return reads;
    }

    static void notify(LqAsyncDataWorker::Listener& model, uint8_t type, uint16_t index, uint16_t parameter,
                       uint16_t value)
    {
        model.handleMachineNotification(type, 0,
                                        std::make_shared<LqAsyncParamData>(LqAsyncParamData{index, parameter, value}));
    }

    // The unit answers the request with the bytes; the last job posted runs
    // and its read is the request.
    std::optional<Status> answerLast(const Request& request, Bytes answer)
    {
        unit.setRecord(static_cast<uint8_t>(request[0]), request[1], std::move(answer));
        const auto status = jobs.runJob(jobs.count() - 1);
        const auto reads = readsSent();
        EXPECT_FALSE(reads.empty());
        if (! reads.empty())
        {
            EXPECT_EQ(reads.back(), request);
        }
        return status;
    }

    ScriptedWorker unit;
    RecordingExecutor jobs;
};
} // namespace linqora::editor_core::testing
