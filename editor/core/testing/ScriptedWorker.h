#pragma once

#include "editor/core/IpcAsyncOutputStream.h"
#include "editor/core/LqAsyncDataHeader.h"
#include "editor/core/LqAsyncDataWorker.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace linqora::editor_core::testing
{
// A running LqAsyncDataWorker whose unit is a script: read requests are
// answered from the records set here (0x21, compressed above 400 bytes and
// cut into chunks as a unit sends them), an empty record with 0x22 and a
// missing one with 0x23. Answers reach the worker on a thread of their own,
// one transaction per frame, as the engine delivers them.
class ScriptedWorker : private IpcAsyncOutputStream::AsyncInterface
{
public:
    using Bytes = std::vector<uint8_t>;

    explicit ScriptedWorker(LqAsyncDataWorker::Hooks hooks = {});
    ~ScriptedWorker() override;

    LqAsyncDataWorker& getWorker() noexcept { return worker; }

    void setRecord(uint8_t type, uint32_t index, Bytes bytes);
    void setEmptyRecord(uint8_t type, uint32_t index) { setRecord(type, index, {}); }
    void removeRecord(uint8_t type, uint32_t index);

    // The unit's 0x00: it accepts read requests from now on.
    void enableRequests();
    // A parameter notification (0x30) on channel 1.
    void sendNotification(uint8_t type, uint16_t index, uint16_t dataIndex, uint16_t paramId, uint16_t value);

    // Every frame the editor sent, in order.
    std::vector<Bytes> sentFrames() const;
    // The read requests answered so far.
    size_t answeredReads() const;

private:
    bool write(const void* data, int length) override;
    void answer(const LqAsyncDataHeader& request);
    void queueTransaction(uint8_t connection, uint32_t replySeqNr, uint8_t cmd, uint8_t type, uint16_t index,
                          const Bytes& payload);
    void deliverLoop();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::pair<uint8_t, uint32_t>, Bytes> records;
    std::vector<Bytes> sent;
    std::deque<Bytes> toDeliver;
    size_t answered = 0;
    uint32_t unitSeqNr = 1;
    bool stopping = false;

    LqAsyncDataWorker worker;
    std::thread delivery;
};
} // namespace linqora::editor_core::testing
