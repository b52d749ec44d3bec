#pragma once

// A model's device interface on a simulated unit's bulk link, in one process,
// for the models' unit tests: the editor's frames go into the unit's bulk
// link as the driver would hand them over, and what the unit sends comes back
// to the editor's worker one packet per frame, on a thread of its own (the
// editor's worker takes answers as the driver's completions hand them in).
// Every read request the unit receives is counted by type, index and first
// word.

#include "editor/core/IpcAsyncOutputStream.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/testing/DataObjectValues.h"
#include "foundation/BigEndian.h"
#include "platform/unit/UnitBehaviour.h"
#include "platform/unit/UnitBulkLink.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <tuple>
#include <vector>

namespace linqora::unit::testing
{
using Bytes = std::vector<uint8_t>;

inline constexpr uint32_t kBulkPacketBytes = 512;

// The editor's worker on the unit's bulk link.
class UnitOnTheLink : private editor_core::IpcAsyncOutputStream::AsyncInterface
{
public:
    explicit UnitOnTheLink(std::shared_ptr<UnitBehaviour> unit) : worker(*this)
    {
        link.setBehaviour(std::move(unit));
        worker.startThreads();
        delivery = std::thread([this] { deliverLoop(); });
    }

    ~UnitOnTheLink() override
    {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        delivery.join();
        worker.stopThreads();
    }

    editor_core::LqAsyncDataWorker& getWorker() noexcept { return worker; }

    // Under the lock the editor's writes take too.
    template <typename Action>
    void onUnit(Action action)
    {
        const std::lock_guard lock(mutex);
        action(link);
        collectAnswers();
    }

    // The unit's 0x00: it accepts read requests from now on.
    void enableRequests()
    {
        onUnit([](UnitBulkLink& l) {
            l.sendTransaction(UnitBulkLink::kEditorChannel, UnitBulkLink::kCommandHeartbeat, 0, 0, {});
        });
    }

    // Every read request the unit received: type, index and the first word.
    std::map<std::tuple<int, int, uint32_t>, int> reads() const
    {
        const std::lock_guard lock(mutex);
        return readsReceived;
    }
    size_t readCount() const
    {
        const std::lock_guard lock(mutex);
        size_t count = 0;
        for (const auto& [key, n] : readsReceived)
            count += static_cast<size_t>(n);
        return count;
    }

private:
    bool write(const void* data, int length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        const std::lock_guard lock(mutex);
        for (int at = 0; at + static_cast<int>(editor_core::LqAsyncDataHeader::kWireBytes) <= length;)
        {
            const auto header = editor_core::LqAsyncDataHeader::readFrom(bytes + at);
            if (header.cmd == editor_core::AsyncCommand::kReadRequest)
            {
                const uint8_t* words = bytes + at + editor_core::LqAsyncDataHeader::kWireBytes;
                ++readsReceived[{header.type, header.index, foundation::readBigEndian32(words)}];
            }
            at += static_cast<int>(editor_core::LqAsyncDataHeader::kWireBytes) + header.chunkLength;
        }
        link.write(std::span<const uint8_t>(bytes, static_cast<size_t>(length)));
        // A transfer of whole packets ends with a zero-length write.
        if (static_cast<uint32_t>(length) % kBulkPacketBytes == 0)
            link.write({});
        collectAnswers();
        return true;
    }

    // Under the lock: each packet the unit sends, heartbeats left out.
    void collectAnswers()
    {
        Bytes room(4096);
        uint32_t moved = 0;
        while (link.read(room, moved))
            if (moved >= editor_core::LqAsyncDataHeader::kWireBytes)
                toDeliver.emplace_back(room.begin(), room.begin() + moved);
        wake.notify_all();
    }

    void deliverLoop()
    {
        std::unique_lock lock(mutex);
        while (true)
        {
            wake.wait(lock, [this] { return stopping || !toDeliver.empty(); });
            if (stopping)
                return;
            auto frame = std::move(toDeliver.front());
            toDeliver.pop_front();
            lock.unlock();
            worker.getIoProcessor().handleReceivedAsyncData(frame.data(), static_cast<int>(frame.size()));
            lock.lock();
        }
    }

    mutable std::mutex mutex;
    std::condition_variable wake;
    UnitBulkLink link{kBulkPacketBytes};
    std::deque<Bytes> toDeliver;
    std::map<std::tuple<int, int, uint32_t>, int> readsReceived;
    bool stopping = false;
    editor_core::LqAsyncDataWorker worker;
    std::thread delivery;
};

using editor_core::testing::textOf;
using editor_core::testing::valueOf;
} // namespace linqora::unit::testing
