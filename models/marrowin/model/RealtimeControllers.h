#pragma once

// The host's controllers for the Marrowin's tracks (channel pressure, mod
// wheel, pitch bend, breath on MIDI channels 1 to 4) go to the unit in the
// editor core's realtime controller record, which
// AsyncIoProcessor::queueModulationSourceValue builds from the processor's
// config. The Marrowin's record has eight track blocks, four more than it
// has tracks: the unit reads 82 bytes, and a track 4..7 goes out for it to
// ignore; a track above 7 queues nothing.

#include "editor/core/AsyncIoProcessor.h"

namespace linqora::marrowin
{
inline constexpr int kRealtimeControllerTracks = 8;
inline constexpr int kRealtimeControllerRecordBytes = 82;
static_assert(editor_core::AsyncIoProcessor::RealtimeControllerRecord::wireBytesFor(kRealtimeControllerTracks) ==
              kRealtimeControllerRecordBytes);
} // namespace linqora::marrowin
