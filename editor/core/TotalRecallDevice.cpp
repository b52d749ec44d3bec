#include "editor/core/TotalRecallDevice.h"

#include "editor/core/LqAsyncDataHeader.h"

namespace linqora::editor_core
{
bool writeTotalRecallCommand(AsyncIoProcessor& io, uint8_t state, uint32_t sessionId)
{
    const uint8_t payload[5] = {state, static_cast<uint8_t>(sessionId >> 24), static_cast<uint8_t>(sessionId >> 16),
                                static_cast<uint8_t>(sessionId >> 8), static_cast<uint8_t>(sessionId)};
    return io.channel(1).writeTransaction(io.nextSeqNr(), TotalRecallDevice::kSessionCommand, 0, 0, payload,
                                          static_cast<int>(sizeof payload));
}

bool writeTotalRecallProject(AsyncIoProcessor& io, uint8_t projectObjectType, const juce::MemoryBlock& project)
{
    return io.channel(1).writeTransaction(io.nextSeqNr(), AsyncCommand::kWrite, projectObjectType, 0,
                                          static_cast<const uint8_t*>(project.getData()),
                                          static_cast<int>(project.getSize()));
}
} // namespace linqora::editor_core
