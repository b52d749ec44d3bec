#pragma once

// The sample slots' commands of a unit that keeps a sample file system, one
// copy for every model: assign (two words, the sample's key and its second
// value) and clear (header only) under the model's storage area with the slot
// as argument; the preview's start {1, track, key, second value} and stop
// (ten zero bytes) under no area, the stop only while a started preview has
// not been stopped. Each is a transaction on channel 1 under a fresh
// sequence number. The processor outlives it.
//
// Any thread: the channel's mutex orders the writes.

#include "editor/core/AsyncIoProcessor.h"

#include <atomic>
#include <cstdint>

namespace linqora::torvasse
{
class SampleSlotCommands
{
public:
    // The command bytes of the slot assignment and the preview; a slot is
    // cleared with the core's clear command.
    static constexpr uint8_t kAssignSampleCommand = 67;
    static constexpr uint8_t kPreviewCommand = 52;

    // `area` is the storage area (header byte 15) of the slot commands.
    SampleSlotCommands(editor_core::AsyncIoProcessor& io, uint8_t area);

    uint8_t getArea() const noexcept { return area; }

    void assignSampleToSlot(int slot, int key, int second);
    void clearSampleSlot(int slot);
    void startSamplePreview(int key, int second, int track);
    void stopSamplePreview();

private:
    void sendPreviewCommand(uint8_t action, uint8_t parameter, uint32_t first, uint32_t second);

    editor_core::AsyncIoProcessor& io;
    const uint8_t area;
    // Exchanged by the stop: two stops send one.
    std::atomic<bool> previewPlaying{false};
};
} // namespace linqora::torvasse
