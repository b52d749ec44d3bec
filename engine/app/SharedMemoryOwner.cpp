/*
 * Creates the zero-filled block file, turning a nonzero error code into a Boost.Interprocess
 * exception, and instantiates the owner template for the audio block.
 */
#include "engine/app/SharedMemoryOwner.h"

#include <boost/interprocess/exceptions.hpp>

#include "platform/os/Files.h"

namespace linqora::engine_app
{
void createBlockFile(const std::filesystem::path& path, size_t blockSize)
{
    namespace ipc = boost::interprocess;
    if (const int error = linqora::os::createZeroFilledFile(path.c_str(), blockSize); error != 0)
        throw ipc::interprocess_exception(ipc::error_info(error));
}

// Matches the header's extern declaration, which suppresses implicit instantiation elsewhere.
template class SharedMemoryOwner<editor_link::SharedMemoryAudioData>;
} // namespace linqora::engine_app
