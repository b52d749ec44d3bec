/*
 * Attaches the editor to an audio block that already exists and runs the buffer-by-buffer
 * handshake on it. After open() the audio thread repeats waitForInputAvailable(), works on
 * getData() and answers with signalOutputAvailable(), until another thread calls abortInputWait().
 * The abort stays set on the semaphore, so resetAbortFlags() has to run before waiting can start
 * again.
 */
#include "editor/core/SharedMemoryUser.h"

#include <boost/interprocess/exceptions.hpp>

#include <filesystem>

namespace linqora::editor_core
{
template <typename Block>
SharedMemoryUser<Block>::SharedMemoryUser(std::string inputSuffixToUse, std::string outputSuffixToUse)
    : editor_link::SharedMemoryCommon<Block>(std::move(inputSuffixToUse), std::move(outputSuffixToUse))
{
}

template <typename Block>
SharedMemoryUser<Block>::~SharedMemoryUser() = default;

template <typename Block>
void SharedMemoryUser<Block>::open(const std::string& id)
{
    // A second open() drops the earlier mapping and semaphores before anything can fail, so
    // handles of two blocks never mix.
    this->releaseHandles();
    this->name = id;
    try
    {
        const auto path = linqora::editor_link::blockFilePath(id);
        // Mapping more than the file holds would turn the first access past
        // its end into a bus error in the audio thread.
        if (std::filesystem::file_size(path) < sizeof(Block))
            throw boost::interprocess::interprocess_exception("The shared memory block is too small");
        this->mapBlockFile(path);
        this->openSemaphores();
        if (this->inputSemaphore == nullptr || this->outputSemaphore == nullptr)
            throw boost::interprocess::interprocess_exception("The shared memory semaphores are missing");
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        // A missing file makes file_size() throw; the error leaves as the one exception type
        // open() promises, after the handles are gone.
        this->releaseHandles();
        throw boost::interprocess::interprocess_exception(boost::interprocess::error_info(e.code().value()));
    }
    catch (...)
    {
        this->releaseHandles();
        throw;
    }
}

template <typename Block>
bool SharedMemoryUser<Block>::waitForInputAvailable()
{
    auto* semaphore = this->inputSemaphore.get();
    if (semaphore == nullptr)
        return false;

    try
    {
        // The flag is read before each slice: an abort set beforehand returns false even if a
        // buffer is waiting, and one set during a slice is noticed when that slice ends, after
        // about 20 ms at most.
        while (! semaphore->isAborted())
            if (semaphore->waitUntil(std::chrono::steady_clock::now() + kAbortCheckInterval))
                return true;
    }
    catch (...)
    {
        // A failed wait ends the audio thread's loop like a stop.
    }
    return false;
}

template <typename Block>
void SharedMemoryUser<Block>::abortInputWait()
{
    if (auto* semaphore = this->inputSemaphore.get())
        semaphore->setAbort();
}

template <typename Block>
Block* SharedMemoryUser<Block>::getData()
{
    return this->data;
}

template <typename Block>
void SharedMemoryUser<Block>::signalOutputAvailable()
{
    if (auto* semaphore = this->outputSemaphore.get())
    {
        try
        {
            semaphore->post();
        }
        catch (...)
        {
            // Only a count at its maximum fails; the slave's bounded wait copes.
        }
    }
}

template <typename Block>
bool SharedMemoryUser<Block>::resetAbortFlags()
{
    const bool inputWasAborted = this->inputSemaphore != nullptr && this->inputSemaphore->clearAbort();
    if (this->outputSemaphore != nullptr)
        this->outputSemaphore->clearAbort();
    return inputWasAborted;
}

template <typename Block>
void SharedMemoryUser<Block>::finish()
{
}

template <typename Block>
void SharedMemoryUser<Block>::close()
{
    this->releaseHandles();
}

// The member bodies live here, so another Block type needs its own line or it will not link.
template class SharedMemoryUser<editor_link::SharedMemoryAudioData>;
} // namespace linqora::editor_core
