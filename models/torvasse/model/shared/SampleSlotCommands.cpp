/*
 * Builds the slot and preview commands and writes them to channel 1, each with a fresh sequence
 * number. Starting a preview sets a flag that stopping consumes, so a stop with no preview started
 * sends nothing.
 */
#include "models/torvasse/model/shared/SampleSlotCommands.h"

#include "editor/core/LqAsyncDataHeader.h"
#include "foundation/BigEndian.h"

namespace linqora::torvasse
{
namespace
{
constexpr uint8_t kPreviewStart = 1;
} // namespace

SampleSlotCommands::SampleSlotCommands(editor_core::AsyncIoProcessor& i, uint8_t a) : io(i), area(a) {}

void SampleSlotCommands::assignSampleToSlot(int slot, int key, int second)
{
    // The slot is narrowed to 16 bits, so -1 goes out as 0xFFFF.
    io.channel(1).writeTwoWordTransaction(io.nextSeqNr(), kAssignSampleCommand, area, static_cast<uint16_t>(slot),
                                          static_cast<uint32_t>(key), static_cast<uint32_t>(second));
}

void SampleSlotCommands::clearSampleSlot(int slot)
{
    io.channel(1).writeHeaderOnlyTransaction(io.nextSeqNr(), editor_core::AsyncCommand::kClear, area,
                                             static_cast<uint16_t>(slot));
}

void SampleSlotCommands::startSamplePreview(int key, int second, int track)
{
    previewPlaying = true;
    sendPreviewCommand(kPreviewStart, static_cast<uint8_t>(track), static_cast<uint32_t>(key),
                       static_cast<uint32_t>(second));
}

void SampleSlotCommands::stopSamplePreview()
{
    // exchange reads and clears the flag in one step, so a second stop in a row finds it false and
    // sends no command.
    if (previewPlaying.exchange(false))
        sendPreviewCommand(0, 0, 0, 0);
}

void SampleSlotCommands::sendPreviewCommand(uint8_t action, uint8_t parameter, uint32_t first, uint32_t second)
{
    // Ten bytes: action, parameter, then the two words at offsets 2 and 6. A stop sends ten zeros.
    uint8_t payload[10] = {action, parameter};
    foundation::writeBigEndian32(payload + 2, first);
    foundation::writeBigEndian32(payload + 6, second);
    io.channel(1).writeTransaction(io.nextSeqNr(), kPreviewCommand, 0, 0, payload, static_cast<int>(sizeof payload));
}
} // namespace linqora::torvasse
