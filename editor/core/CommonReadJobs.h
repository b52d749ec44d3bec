#pragma once

// The update jobs that every model's device interface posts alike: the total
// recall session id and project image into the holder, and the sound pool's
// listing and one bank of the sound library into their mirrors. Each is one
// postReadJob under the name the processor and the tests know it by; the
// record types are the model's (its numbers for them). A job the executor
// refuses is dropped, and false says so. The holder, the pool and the library
// outlive the executor's jobs.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/TotalRecallState.h"
#include "editor/core/link/JobExecutor.h"

#include "foundation/VostrelLogger.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::editor_core
{
inline constexpr const char* kSessionIdJobName = "UpdateTotalRecallSessionId";
inline constexpr const char* kProjectJobName = "UpdateProject";
inline constexpr const char* kSoundPoolJobName = "UpdateSoundPool";
inline constexpr const char* kSoundLibraryJobName = "UpdateSoundLibrary";

// The holder logs the id and tells its listeners under its lock.
template <typename SessionIdRecord>
bool postSessionIdRead(editor_link::JobExecutor& executor, LqAsyncDataWorker& worker, TotalRecallState& holder)
{
    return postReadJob<SessionIdRecord>(executor, worker, kSessionIdJobName, 0, {0, 0},
                                        [&holder](uint32_t id) { holder.setSessionId(id); });
}

// Signalled once a non-empty image has reached the holder, and on no other
// outcome: a waiter needs a time-out. An empty image leaves the holder as it
// is; a failed read is logged.
template <typename ImageRecord>
std::shared_ptr<juce::WaitableEvent> postProjectImageRead(editor_link::JobExecutor& executor,
                                                          LqAsyncDataWorker& worker, TotalRecallState& holder)
{
    auto done = std::make_shared<juce::WaitableEvent>(true);
    postReadJob<ImageRecord>(
        executor, worker, kProjectJobName, 0, {0, 0},
        [&holder, done](std::vector<uint8_t> image) {
            if (image.empty())
                return;
            holder.setProjectData(juce::MemoryBlock(image.data(), image.size()));
            done->signal();
        },
        [] { foundation::getGlobalLogger()->error("Project transfer has failed!"); });
    return done;
}

template <typename PoolListing>
bool postSoundPoolRead(editor_link::JobExecutor& executor, LqAsyncDataWorker& worker, SoundPool& pool)
{
    return postReadJob<PoolListing>(executor, worker, kSoundPoolJobName, 0, {0, 0},
                                    [&pool](std::shared_ptr<PoolListing> l) { pool.applyListing(*l); });
}

// Each entry names its own position: the bank asked for is only the
// request's, and the library leaves out the positions past its size.
template <typename BankListing>
bool postSoundLibraryBankRead(editor_link::JobExecutor& executor, LqAsyncDataWorker& worker, int bank,
                              SoundLibrary& library)
{
    return postReadJob<BankListing>(executor, worker, kSoundLibraryJobName, static_cast<uint16_t>(bank), {0, 0},
                                    [&library](std::shared_ptr<BankListing> l) { library.applyBankListing(*l); });
}
} // namespace linqora::editor_core
