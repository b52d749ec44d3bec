#pragma once

#include "editor/core/link/SharedMemoryAudioData.h"

#include <atomic>

namespace linqora::editor_core
{
// The audio face of a unit's shared-memory connection: one client hears of
// every buffer and of every change of the block's two characteristics.
class IpcConnectionAudioDataCommon
{
public:
    // Both calls come on the connection's real-time audio thread and must
    // neither block nor allocate.
    class Client
    {
    public:
        virtual ~Client() = default;
        // Before the buffer whose frames or latency differ from the previous one.
        virtual void characteristicsChanged(IpcConnectionAudioDataCommon* connection, int frames,
                                            int latencyFrames) = 0;
        // The block holds the slave's buffer; the client writes its answer into it.
        virtual void audioBlockReceived(IpcConnectionAudioDataCommon* connection, editor_link::SharedMemoryAudioData* block) = 0;
    };

    virtual ~IpcConnectionAudioDataCommon() = default;

    // Not owned; may be changed while the audio thread runs.
    void setClient(Client* newClient) { client = newClient; }
    Client* getClient() const { return client; }

protected:
    std::atomic<Client*> client{nullptr};
    // The characteristics of the previous buffer; touched only by the audio thread.
    int lastFrames = 0;
    int lastLatencyFrames = 0;
};
} // namespace linqora::editor_core
