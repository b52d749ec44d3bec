#pragma once

// UnitStreamEngine: one per prepared unit, the root of its audio stream: the
// numbers that size the USB traffic (channels, packet sizes, frames and
// packets per transfer, the performance mode), the unit's format object and
// mixing targets, the running clients, the task queue and the USB-message
// subscribers. Created during hardware preparation; changed on the unit's
// audio worker (client start and stop, settings, performance mode).

#include "drivers/AudioFormat.h"
#include "drivers/AudioMixBus.h"
#include "drivers/EndpointPlan.h"
#include "drivers/StreamSettings.h"
#include "drivers/StreamTask.h"
#include "drivers/StreamTransfer.h"
#include "drivers/TransferRing.h"
#include "drivers/UsbMessageSubscriber.h"
#include "platform/kmdf/SpinLock.h"
#include "platform/registry/PerformanceMode.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::driver
{
class UsbTransport;
struct UsbDeviceHolderRef;

class UnitStreamEngine
{
public:
    UnitStreamEngine(int productType, UsbTransport* transport, UsbDeviceHolderRef* holderRef,
                     const EndpointPlan& plan);
    virtual ~UnitStreamEngine();

    // Every subscriber gets WakeupFromSleepMode.
    virtual void notifyWakeupFromSleep();

    // ---- USB-message subscribers (changed and read under their own lock) ----
    bool addSubscriber(UsbMessageSubscriber* subscriber);
    // Every occurrence.
    void removeSubscriber(UsbMessageSubscriber* subscriber);
    void notifyAll(driver_interface::UsbMessageCode code);

    bool isStreaming() const { return !mixBus.clients.empty() || settingsHolds > 0; }
    int generation() const { return generation_; }

    // The streaming path's two locks: input first where both are taken.
    linqora::kmdf::SpinLock inputLock;
    linqora::kmdf::SpinLock outputLock;

    const double samplePeriodNs = 1e9 / 48000.0;
    const uint32_t productType;
    uint32_t osVersion = 0; // read by the first generation-1 version check

    UsbTransport* const transport;
    std::unique_ptr<AudioFormat> format;
    // The running clients (mixBus.clients), the accumulator and the private
    // staging that the format object hands to them.
    AudioMixBus mixBus;
    int32_t settingsHolds = 0;

    uint32_t inChannels = 0;
    uint32_t outChannels = 0;
    uint32_t inPacketBytes = 0;
    uint32_t outPacketBytes = 0;
    uint32_t inBitDepth = 0;
    uint32_t outBitDepth = 0;
    uint32_t inAltSetting = 0;
    uint32_t outAltSetting = 0;
    ChannelMap outChannelMap{};
    ChannelMap inChannelMap{};

    std::vector<std::unique_ptr<StreamTask>> tasks;
    bool taskRunning = false;

    // The transfer pipeline of the running stream (StreamTransfers.cpp). The
    // pools own every transfer; the rings hold pointers into them. The input
    // lock guards freeInput and busyInput, the output lock idleOutput,
    // readyOutput, busyOutput and outputDebt.
    std::vector<StreamTransferRef> inputTransfers;  // 200 while streaming
    std::vector<StreamTransferRef> outputTransfers; // 4 × (numTransfers + initialPrepareCount)
    TransferRing<StreamTransfer, 33> idleOutput;    // free to be packed
    TransferRing<StreamTransfer, 33> readyOutput;   // packed, waiting to be sent
    TransferRing<StreamTransfer, 33> busyOutput;    // sent to the unit
    TransferRing<StreamTransfer, 201> freeInput;    // free to be sent
    TransferRing<StreamTransfer, 201> busyInput;    // sent to the unit
    uint64_t outputDebt = 0;                        // extra outputs sent, not yet repaid
    uint64_t debtRepaidCount = 0;                   // never cleared

    UsbDeviceHolderRef* const usbDeviceHolderRef;
    const EndpointPlan plan;

    uint32_t msPerTransfer = registry::TransferTiming{}.msPerTransfer;
    uint32_t numTransfers = registry::TransferTiming{}.numTransfers;
    uint32_t inPacketsPerTransfer = 0;
    uint32_t outPacketsPerTransfer = 0;
    uint32_t initialPrepareCount = registry::TransferTiming{}.initialPrepareCount;
    uint32_t privateOutBytesPerFrame = 2;

    // Cleared whenever streaming starts from idle; the order is
    // StreamStatistic's (StreamTransfers.h). Changed with atomic operations.
    std::array<uint64_t, 8> statistics{};

private:
    const int generation_;
    linqora::kmdf::SpinLock subscribersLock_;
    std::vector<UsbMessageSubscriber*> subscribers_;
};

// Performance-mode limits (the service key's values share them).
using registry::kMaxInitialPrepareCount;
using registry::kMaxMsPerTransfer;
using registry::kMaxNumTransfers;
using registry::kMinMsPerTransfer;
using registry::kMinNumTransfers;

std::unique_ptr<UnitStreamEngine> createUnitStreamEngine(int productType, UsbTransport* transport,
                                                         UsbDeviceHolderRef* holderRef, const EndpointPlan& plan);
bool applyStreamSettings(UnitStreamEngine& engine, const StreamSettings& settings);
std::optional<StreamSettings> readStreamSettings(UnitStreamEngine& engine);
bool reconfigureTransfers(UnitStreamEngine& engine, uint32_t msPerTransfer, uint32_t numTransfers);
bool createFormatObject(UnitStreamEngine& engine);
void setStreamChannels(UnitStreamEngine& engine, uint32_t inChannels, uint32_t outChannels);
uint32_t framesPerPacket(const UnitStreamEngine& engine, StreamDirection direction);
uint32_t packetsPerTransfer(const UnitStreamEngine& engine, StreamDirection direction);

// The unit's version text request, parsed (the same request as the clients'
// OS version property).
std::optional<uint32_t> readOsVersion(UsbTransport& transport);
} // namespace linqora::driver
