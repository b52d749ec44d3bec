#pragma once

#include "editor/core/link/SharedMemoryAudioData.h"
#include "editor/core/link/SharedMemoryCommon.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace linqora::engine_app
{
// Creates the block file of exactly blockSize zero bytes (removing any file of
// that name first). Throws boost::interprocess::interprocess_exception.
void createBlockFile(const std::filesystem::path& path, size_t blockSize);

template <typename Block>
class SharedMemoryOwnerIfc
{
public:
    virtual ~SharedMemoryOwnerIfc() = default;
    virtual void open(const std::string& id) = 0;
    virtual Block* getData() = 0;
    virtual void signalInputAvailable() = 0;
    virtual bool waitForOutputAvailable() = 0;
    virtual void abortOutputWait() = 0;
    virtual bool resetAbortFlags() = 0;
    virtual void drainSemaphores() = 0;
};

// The engine slave's side of a shared audio block: it creates the block file
// and both semaphores, and removes them again when it is destroyed (on Linux
// they would otherwise outlive the process).
//
// Hand-over per buffer: the engine fills the block, posts "_IA" and waits on
// "_OA" for the editor's answer. That wait is bounded (the engine's audio
// thread must never hang on an editor that has stopped answering); a wait that
// ends without an answer returns false, and the late answer, when it comes, is
// taken by the next wait as belonging to the earlier buffer, so that every
// input post stays paired with its own answer.
template <typename Block>
class SharedMemoryOwner : public SharedMemoryOwnerIfc<Block>, public editor_link::SharedMemoryCommon<Block>
{
public:
    static constexpr std::chrono::milliseconds kDefaultOutputWaitLimit{1000};

    SharedMemoryOwner(std::string inputSuffixToUse = linqora::editor_link::kInputSemaphoreSuffix,
                      std::string outputSuffixToUse = linqora::editor_link::kOutputSemaphoreSuffix,
                      std::chrono::milliseconds outputWaitLimitToUse = kDefaultOutputWaitLimit)
        : editor_link::SharedMemoryCommon<Block>(std::move(inputSuffixToUse), std::move(outputSuffixToUse)),
          outputWaitLimit(outputWaitLimitToUse)
    {
    }

    ~SharedMemoryOwner() override { releaseAndRemove(); }

    void open(const std::string& id) override
    {
        releaseAndRemove();
        const auto path = linqora::editor_link::blockFilePath(id);
        this->name = id;
        try
        {
            linqora::editor_link::ensureInterprocessFolder();
            createBlockFile(path, sizeof(Block));
            this->mapBlockFile(path);
            editor_link::storeClientPresent(*this->data, 0);

            // Leftovers of an earlier slave with this id would carry stale counts.
            editor_link::SemaphoreWrapper::remove(id + this->inputSuffix);
            editor_link::SemaphoreWrapper::remove(id + this->outputSuffix);
            this->openSemaphores();
        }
        catch (...)
        {
            releaseAndRemove();
            throw;
        }
        owedOutputPosts = 0;
    }

    Block* getData() override { return this->data; }

    void signalInputAvailable() override
    {
        if (this->inputSemaphore != nullptr)
            this->inputSemaphore->post();
    }

    bool waitForOutputAvailable() override
    {
        auto* semaphore = this->outputSemaphore.get();
        if (semaphore == nullptr)
            return false;

        const auto deadline = std::chrono::steady_clock::now() + outputWaitLimit.load();
        for (;;)
        {
            if (! semaphore->waitUntil(deadline))
            {
                owedOutputPosts.fetch_add(1, std::memory_order_relaxed);
                return false;
            }
            if (semaphore->isAborted())
                return false;
            if (owedOutputPosts.load(std::memory_order_relaxed) > 0)
            {
                // The answer to an earlier buffer whose wait had given up.
                owedOutputPosts.fetch_sub(1, std::memory_order_relaxed);
                continue;
            }
            return true;
        }
    }

    void abortOutputWait() override
    {
        if (auto* semaphore = this->outputSemaphore.get())
        {
            semaphore->setAbort();
            semaphore->post();
        }
    }

    bool resetAbortFlags() override
    {
        const bool inputWasAborted = this->inputSemaphore != nullptr && this->inputSemaphore->clearAbort();
        if (this->outputSemaphore != nullptr)
            this->outputSemaphore->clearAbort();
        return inputWasAborted;
    }

    void drainSemaphores() override
    {
        if (this->inputSemaphore != nullptr)
            while (this->inputSemaphore->tryWait())
                ;
        if (this->outputSemaphore != nullptr)
            while (this->outputSemaphore->tryWait())
                ;
        owedOutputPosts = 0;
    }

    void setOutputWaitLimit(std::chrono::milliseconds limit) { outputWaitLimit = limit; }

private:
    // Unmaps the block, closes the file, removes it, closes both semaphores
    // and removes them, in that order.
    void releaseAndRemove() noexcept
    {
        if (this->name.empty())
            return;
        this->data = nullptr;
        this->mappedRegion.reset();
        this->sharedMemoryObject.reset();
        std::error_code ignored;
        std::filesystem::remove(linqora::editor_link::getInterprocessFolder() / this->name, ignored);
        this->inputSemaphore.reset();
        this->outputSemaphore.reset();
        try
        {
            editor_link::SemaphoreWrapper::remove(this->name + this->inputSuffix);
            editor_link::SemaphoreWrapper::remove(this->name + this->outputSuffix);
        }
        catch (...)
        {
        }
        this->name.clear();
    }

    std::atomic<std::chrono::milliseconds> outputWaitLimit;
    std::atomic<uint32_t> owedOutputPosts{0};
};

extern template class SharedMemoryOwner<editor_link::SharedMemoryAudioData>;
} // namespace linqora::engine_app
