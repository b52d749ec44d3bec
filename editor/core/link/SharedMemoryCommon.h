#pragma once

// What both sides of a shared audio block have in common: its name, the
// mapped block file and the two named semaphores that hand the block over.
// The block file lies in the folder "Linqora_Engine" in the user's temporary
// folder ($TMPDIR, else /tmp); the semaphores are POSIX named semaphores
// "<id>_IA" (input available) and "<id>_OA" (output available), which on
// Linux outlive their last handle until removed.

#include <boost/interprocess/file_mapping.hpp>
#include <boost/interprocess/mapped_region.hpp>

#include "platform/os/NamedSemaphore.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace linqora::editor_link
{
inline constexpr const char* kInterprocessFolderName = "Linqora_Engine";
inline constexpr const char* kInputSemaphoreSuffix = "_IA";
inline constexpr const char* kOutputSemaphoreSuffix = "_OA";

// $TMPDIR (or /tmp) + "/Linqora_Engine"; not created here.
std::filesystem::path getInterprocessFolder();

// Creates the folder when missing, for this user only, and checks that it is
// a real folder of this user. Throws boost::interprocess::interprocess_exception.
std::filesystem::path ensureInterprocessFolder();

// An id names a file and two semaphores: a plain name of letters, digits,
// '_', '-' and '.', not starting with '.', at most 200 bytes.
bool isValidSharedMemoryId(const std::string& id);

// The block file of an id; throws interprocess_exception for an invalid id,
// so that no id from a peer can point outside the folder.
std::filesystem::path blockFilePath(const std::string& id);

// Removes the block file and both semaphores of an id (what an owner that
// ended without its destructor left behind). Answers whether anything was removed.
bool removeSharedMemoryObjects(const std::string& id, const std::string& inputSuffix = kInputSemaphoreSuffix,
                               const std::string& outputSuffix = kOutputSemaphoreSuffix);

// A named semaphore with this process's abort flag beside it. Its calls throw
// boost::interprocess::interprocess_exception with the system's error.
class SemaphoreWrapper
{
public:
    // Opens the semaphore, creating it with count 0 when it does not exist.
    explicit SemaphoreWrapper(const std::string& name);

    const std::string& getName() const { return name; }

    void post();
    // Blocks until a post arrives.
    void wait();
    // False when no post arrived before the deadline.
    bool waitUntil(std::chrono::steady_clock::time_point deadline);
    bool tryWait();

    void setAbort() { abortFlag = true; }
    bool isAborted() const { return abortFlag; }
    // Clears the flag; answers its previous value.
    bool clearAbort() { return abortFlag.exchange(false); }

    static bool remove(const std::string& name);

private:
    std::string name;
    linqora::os::NamedSemaphore semaphore;
    std::atomic<bool> abortFlag{false};
};

template <typename Block>
class SharedMemoryCommon
{
public:
    SharedMemoryCommon(std::string inputSuffixToUse = kInputSemaphoreSuffix,
                       std::string outputSuffixToUse = kOutputSemaphoreSuffix)
        : inputSuffix(std::move(inputSuffixToUse)), outputSuffix(std::move(outputSuffixToUse))
    {
    }

    virtual ~SharedMemoryCommon() { releaseHandles(); }

    const std::string& getName() const { return name; }
    SemaphoreWrapper* getInputSemaphore() const { return inputSemaphore.get(); }
    SemaphoreWrapper* getOutputSemaphore() const { return outputSemaphore.get(); }

protected:
    // Maps the whole existing block file read-write.
    void mapBlockFile(const std::filesystem::path& path)
    {
        using namespace boost::interprocess;
        sharedMemoryObject = std::make_unique<file_mapping>(path.c_str(), read_write);
        mappedRegion = std::make_unique<mapped_region>(*sharedMemoryObject, read_write, 0, sizeof(Block));
        data = static_cast<Block*>(mappedRegion->get_address());
    }

    void openSemaphores()
    {
        inputSemaphore = std::make_unique<SemaphoreWrapper>(name + inputSuffix);
        outputSemaphore = std::make_unique<SemaphoreWrapper>(name + outputSuffix);
    }

    // Unmaps the block, closes the file and the semaphores; removes nothing.
    void releaseHandles() noexcept
    {
        data = nullptr;
        mappedRegion.reset();
        sharedMemoryObject.reset();
        inputSemaphore.reset();
        outputSemaphore.reset();
    }

    const std::string inputSuffix;
    const std::string outputSuffix;
    std::string name;
    std::unique_ptr<boost::interprocess::file_mapping> sharedMemoryObject;
    std::unique_ptr<boost::interprocess::mapped_region> mappedRegion;
    Block* data = nullptr;
    std::unique_ptr<SemaphoreWrapper> inputSemaphore;
    std::unique_ptr<SemaphoreWrapper> outputSemaphore;
};
} // namespace linqora::editor_link
