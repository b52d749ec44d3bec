#pragma once

// The unit's audio stream as its clients see it: who keeps it running (running
// audio clients and settings holds), the stream-settings change, the
// statistics, and the shutdown of the transfer pipeline when the unit goes.
//
// The pipeline itself (StreamTransfers.cpp): input transfers clock the stream.
// Every completed input transfer sends exactly one output transfer and one new
// input transfer, so the output follows the unit's own sample clock. Completed
// transfers are unpacked and packed on the audio worker; the completion path
// only moves transfers between the engine's rings under its two spin locks.
//
// Threads: every function here that changes the stream runs on the unit's
// audio worker (post it or run it synchronously there); readAudioStatistics
// may be called from any thread.

#include "drivers/AudioClientState.h"
#include "drivers/IoctlCodes.h"
#include "drivers/ParkedRequest.h"
#include "drivers/StreamSettings.h"

#include <cstdint>
#include <memory>

namespace linqora::driver
{
class DriverWorkerThread;
class UnitStreamEngine;

// The engine's eight 64-bit statistics, in their order (cleared when the
// stream starts from idle).
enum class StreamStatistic : uint32_t
{
    OutputStarvedCount = 0, // output was ready but no idle transfer to pack it into
    InputSlotMissCount,     // an input completed and no free input was left to send
    OutputMissCount,        // an input completed and no packed output was ready
    IdleOutputFill,         // ring fills as last reported by readAudioStatistics
    ReadyOutputFill,
    BusyOutputFill,
    FreeInputFill,
    BusyInputFill,
};

// ---- on the audio worker ----

// IOCTL_LQ_AUDIO_START's work: resets the client's buffers for one output
// transfer, appends it to the running clients and, when the stream was idle,
// clears the statistics and starts the stream. False when the client could not
// be added (nothing changed); the caller sets the client's `started` flag on
// true.
bool startClient(UnitStreamEngine& engine, AudioClientState& client);

// IOCTL_LQ_AUDIO_STOP's work and the audio handle's cleanup: removes every
// occurrence of the client from the running list and stops the stream when no
// client runs and no settings hold remains. Call it only for a started client;
// the caller answers the parked stop request and clears `started`.
void stopClient(UnitStreamEngine& engine, AudioClientState& client);

// A settings handle opened / cleaned up. A hold starts the stream when it was
// idle (clearing the statistics); releasing the last hold with no client
// running stops it. addSettingsHold is false, and the count unchanged, when
// the start could not be queued; a release that cannot queue its stop keeps
// the hold.
bool addSettingsHold(UnitStreamEngine& engine);
void removeSettingsHold(UnitStreamEngine& engine);

// IOCTL_LQ_AUDIO_SETTINGS_SET_STREAM_SETTINGS's work, with both maps already
// paired. Refuses product types 1..47 other than 2, 5 and 8 and a map in which
// anything but 254 or 255 follows a 254; otherwise (stopping the stream first
// when it runs) queues the "SetNewLQ1SettingsTask" and, when the stream was
// stopped for it, a start after it. The parked request is always answered:
// {0, 0} when the settings were applied, {1, 0} when refused or failed. False
// when refused or not queued.
bool addStreamSettingsChange(UnitStreamEngine& engine, const StreamSettings& settings,
                             std::unique_ptr<ParkedRequest> parked);

// ---- any thread ----

// IOCTL_LQ_AUDIO_GET_STATISTICS: this client's misses and skipped buffers, the
// unit's counters, and the five ring fills taken now (also stored into the
// engine's statistics).
driver_interface::AudioStatisticsRecord readAudioStatistics(UnitStreamEngine& engine, const AudioClientState& client);

uint64_t streamStatistic(const UnitStreamEngine& engine, StreamStatistic which);
// Extra output transfers sent for missing ones and not yet repaid; and how
// often a repayment dropped a prepared transfer (never cleared).
uint64_t streamOutputDebt(UnitStreamEngine& engine);
uint64_t streamDebtRepaidCount(UnitStreamEngine& engine);

// The unit goes away (device destroy, before its audio worker stops): stops
// the pipeline on the worker and lets every completion already posted there
// run, so that no transfer outlives the engine. Bounded; safe when idle.
void shutDownStreaming(UnitStreamEngine& engine, DriverWorkerThread* audioWorker);
} // namespace linqora::driver
