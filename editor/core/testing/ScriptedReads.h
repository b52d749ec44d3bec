#pragma once

// For the tests of a model's device interface against a scripted unit: the
// unit (a ScriptedWorker that accepts read requests from the start) and the
// executor that keeps the jobs posted; what the interface sent on channel 1,
// its read requests as the unit receives them, a notification handed to the
// interface as the worker hands it on, the unit's answer to the last job, the
// posted jobs run in turn, the session id's and project's reads, and a table
// of commands and the bytes they send.

#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/testing/RecordingExecutor.h"
#include "editor/core/testing/ScriptedWorker.h"
#include "editor/core/testing/UnitLink.h"
#include "editor/core/testing/WireReader.h"
#include "foundation/BigEndian.h"
#include "foundation/ReportPrint.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/WaitFor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

    // A transaction as the unit receives it on channel 1: {command, data
    // type, argument} and the payload expanded.
    struct Sent
    {
        int command;
        int type;
        int argument;
        Bytes payload;
    };

    // What went out on channel 1 from the frame given on is the transactions
    // given, in order (waiting for them to arrive; none is nothing sent).
    void expectSentSince(size_t frames, const std::vector<Sent>& expected) const
    {
        if (! expected.empty())
        {
            ASSERT_TRUE(testsupport::waitFor([&] { return sentSince(frames).size() >= expected.size(); }));
        }
        const auto sent = sentSince(frames);
        ASSERT_EQ(sent.size(), expected.size());
        for (size_t i = 0; i < sent.size(); ++i)
        {
            EXPECT_EQ(sent[i].header.cmd, expected[i].command) << i;
            EXPECT_EQ(sent[i].header.type, expected[i].type) << i;
            EXPECT_EQ(sent[i].header.index, expected[i].argument) << i;
            EXPECT_EQ(sent[i].expanded(), expected[i].payload) << i;
        }
    }

    // One command called on the target and the transactions the unit
    // receives of it.
    template <typename Target>
    struct CommandRow
    {
        const char* what;
        std::function<void(Target&)> send;
        std::vector<Sent> sent;
    };

    // Each row's command sends exactly its transactions; no command posts a
    // read job.
    template <typename Target>
    void expectCommandRows(Target& target, const std::vector<CommandRow<Target>>& rows)
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.what);
            const size_t before = unit.sentFrames().size();
            row.send(target);
            expectSentSince(before, row.sent);
        }
        EXPECT_EQ(jobs.count(), 0u) << "commands post no reads";
    }

    // The jobs posted from the one given on run in turn, each once against
    // an answer without data; the reads they send are the requests, one a
    // job.
    void expectReadsOfJobsFrom(size_t first, const std::vector<Request>& requests)
    {
        ASSERT_EQ(jobs.count(), first + requests.size());
        const size_t before = readsSent().size();
        for (size_t i = 0; i < requests.size(); ++i)
        {
            unit.setEmptyRecord(static_cast<uint8_t>(requests[i][0]), requests[i][1]);
            jobs.runJob(first + i);
        }
        const auto reads = readsSent();
        ASSERT_GE(reads.size(), before);
        EXPECT_EQ(std::vector<Request>(reads.begin() + static_cast<std::ptrdiff_t>(before), reads.end()), requests);
    }

    // The jobs posted are the names given, in order, and their reads the
    // requests.
    void expectPostedReads(const std::vector<std::string>& names, const std::vector<Request>& requests)
    {
        ASSERT_EQ(jobs.names(), names);
        expectReadsOfJobsFrom(0, requests);
    }

    // The session id's read (its answer kept and logged), then the project's:
    // the waiting ends when the unit's image arrives and the total recall
    // state keeps the image.
    template <typename Model>
    void expectSessionIdAndProjectReads(Model& model, uint8_t sessionType, uint8_t projectType)
    {
        const auto finished = std::optional<Status>(juce::ThreadPoolJob::jobHasFinished);
        {
            foundation::testing::LogCapture log;
            model.updateTotalRecallSessionIdAsync();
            EXPECT_EQ(answerLast({sessionType, 0, 0, 0}, {0x00, 0x01, 0x02, 0x03}), finished);
            EXPECT_EQ(model.getTotalRecallState().getSessionId(), 0x010203u);
            EXPECT_EQ(log.count("info New total recall session ID received from machine: id=66051"), 1);
        }
        auto waiting = model.requestProjectUpdate();
        Bytes image(1500);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<uint8_t>(i * 7);
        EXPECT_EQ(answerLast({projectType, 0, 0, 0}, image), finished);
        EXPECT_TRUE(waiting->wait(0));
        const auto stored = model.getTotalRecallState().getProjectData();
        const auto* data = static_cast<const uint8_t*>(stored.getData());
        EXPECT_EQ(Bytes(data, data + stored.getSize()), image);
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

    // One notification of a table: the jobs it posts and the read the first
    // sends, the value it leaves (when readBack is given), whether the host
    // parameter moved and the error line it writes.
    template <typename Model>
    struct NotificationRow
    {
        const char* what;
        uint8_t type;
        uint16_t index;
        uint16_t parameter;
        uint16_t value;
        std::vector<std::string> jobs;
        Request request;
        std::function<int(Model&)> readBack;
        int expected;
        bool hostMoves;
        const char* log;
    };

    // Each row's notification handed to the model; a posted job runs once
    // against an answer without data and asks to run again. Then a
    // notification without data, of the type given and of type 4, does
    // nothing at all.
    template <typename Model>
    void expectNotificationRows(Model& model, const std::vector<NotificationRow<Model>>& rows,
                                const CountingHostParameter& host, uint8_t unhandledType)
    {
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.what);
            foundation::testing::LogCapture log;
            foundation::ScopedReportCapture quiet;
            jobs.clear();
            const int hostBefore = host.calls;
            notify(model, row.type, row.index, row.parameter, row.value);
            ASSERT_EQ(jobs.names(), row.jobs);
            if (! row.jobs.empty())
            {
                unit.setEmptyRecord(static_cast<uint8_t>(row.request[0]), row.request[1]);
                EXPECT_EQ(jobs.runJob(0), std::optional<Status>(juce::ThreadPoolJob::jobNeedsRunningAgain));
                ASSERT_FALSE(readsSent().empty());
                EXPECT_EQ(readsSent().back(), row.request);
            }
            if (row.readBack)
            {
                EXPECT_EQ(row.readBack(model), row.expected);
            }
            EXPECT_EQ(host.calls - hostBefore, row.hostMoves ? 1 : 0);
            EXPECT_EQ(log.count("Unhandled machine notification"), row.log ? 1 : 0);
            if (row.log)
            {
                EXPECT_TRUE(log.has(row.log));
            }
        }
        foundation::testing::LogCapture log;
        jobs.clear();
        model.handleMachineNotification(unhandledType, 0, nullptr);
        model.handleMachineNotification(4, 0, nullptr);
        EXPECT_EQ(jobs.count(), 0u);
        EXPECT_FALSE(log.has("Unhandled"));
    }

    ScriptedWorker unit;
    RecordingExecutor jobs;
};
} // namespace linqora::editor_core::testing
