/*
 * Sets up and resizes one unit's audio stream and passes the unit's messages on to subscribers.
 * createUnitStreamEngine builds the engine, fills in channels, packet sizes and alternate
 * settings, and ends by attaching a format object to the mix bus. Generation 1 takes these numbers
 * from settings exchanged over vendor requests, the other generations from the product type and
 * the endpoint plan. The order counts: bit depths come before packet sizes, and channels, maps and
 * packet counts before the format object. Later changes of the transfer size go through
 * reconfigureTransfers, which stops and restarts a running stream around them.
 */
#include "drivers/UnitStreamEngine.h"

#include "drivers/AudioFormatGeneration1.h"
#include "drivers/AudioFormatGeneration2.h"
#include "drivers/AudioFormatGeneration3.h"
#include "drivers/StreamPipeline.h"
#include "drivers/UsbTransport.h"
#include "foundation/ProductTypes.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace linqora::driver
{
namespace
{
// Every request blocks its caller for up to 5 seconds. The settings functions give up at the first
// failed request, so a silent unit costs one timeout per attempt and not one per request.
constexpr uint32_t kControlTimeoutMs = 5000;

// Vendor requests of the generation-1 stream settings (interface recipient;
// wIndex 0 the input stream, 1 the output stream).
constexpr uint8_t kInterfaceOut = 0x41;
constexpr uint8_t kInterfaceIn = 0xC1;
constexpr uint8_t kSetBitDepth = 0;
constexpr uint8_t kSetChannelMap = 1;
constexpr uint8_t kGetBitDepth = 2;
constexpr uint8_t kGetChannelMap = 3;
constexpr uint16_t kInputStream = 0;
constexpr uint16_t kOutputStream = 1;

// Done only when it succeeds and moves exactly the data.
bool request(UsbTransport& transport, uint8_t kind, uint8_t bRequest, uint16_t value, uint16_t index,
             std::span<uint8_t> data)
{
    const auto result = transport.vendorControlTransfer(kind, bRequest, value, index, data, kControlTimeoutMs);
    // A short transfer counts as a failure, so callers can use the whole buffer without checking a
    // length. With empty data, as for kSetBitDepth, success means that 0 bytes moved.
    return result.ok && result.bytesTransferred == data.size();
}
} // namespace

UnitStreamEngine::UnitStreamEngine(int type, UsbTransport* t, UsbDeviceHolderRef* holderRef, const EndpointPlan& p)
    : productType(static_cast<uint32_t>(type)),
      transport(t),
      usbDeviceHolderRef(holderRef),
      plan(p),
      generation_(foundation::streamGeneration(type))
{
    privateOutBytesPerFrame = generation_ == 2 ? 4 : 2;
    // Generation 1 keeps depth 0 here, because applyStreamSettings fills it in from the settings
    // that it sends to the unit.
    if (generation_ != 1)
        inBitDepth = outBitDepth = 32;
    // Both counts depend on generation_, plan and msPerTransfer, which are already initialized
    // when the constructor body runs.
    inPacketsPerTransfer = packetsPerTransfer(*this, StreamDirection::Input);
    outPacketsPerTransfer = packetsPerTransfer(*this, StreamDirection::Output);
}

UnitStreamEngine::~UnitStreamEngine()
{
    // Queued tasks go first, so none is left in the queue while the pipeline is being stopped.
    tasks.clear();
    // Normally stopped already (shutDownStreaming); stop what is left.
    if (!inputTransfers.empty() || !outputTransfers.empty())
        stopStreamPipeline(*this, false);
    // mixBus is declared after format and is therefore destroyed before it. Detaching here keeps
    // the format object from holding a pointer to a bus that is gone.
    if (format)
        format->setDevice(nullptr);
}

void UnitStreamEngine::notifyWakeupFromSleep() { notifyAll(driver_interface::UsbMessageCode::WakeupFromSleepMode); }

bool UnitStreamEngine::addSubscriber(UsbMessageSubscriber* subscriber)
{
    std::lock_guard lock(subscribersLock_);
    try
    {
        // A failed push_back leaves the list as it was, so false means that nothing was
        // registered. Duplicates are accepted: a subscriber added twice gets each message twice,
        // until removeSubscriber erases both entries.
        subscribers_.push_back(subscriber);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

void UnitStreamEngine::removeSubscriber(UsbMessageSubscriber* subscriber)
{
    std::lock_guard lock(subscribersLock_);
    std::erase(subscribers_, subscriber);
}

void UnitStreamEngine::notifyAll(driver_interface::UsbMessageCode code)
{
    // Held across the calls, so that a subscriber being removed is never
    // reached after its removal; a call only completes an armed request.
    std::lock_guard lock(subscribersLock_);
    // A callback must not add or remove subscribers: that would take the same lock again and
    // change the list under this loop.
    for (auto* subscriber : subscribers_)
    {
        switch (code)
        {
        case driver_interface::UsbMessageCode::ChannelMapChanged: subscriber->onChannelMapChanged(); break;
        case driver_interface::UsbMessageCode::DeviceNameChanged: subscriber->onDeviceNameChanged(); break;
        case driver_interface::UsbMessageCode::WakeupFromSleepMode: subscriber->onWakeupFromSleepMode(); break;
        case driver_interface::UsbMessageCode::LatencyChanged: subscriber->onLatencyChanged(); break;
        default: break; // not sent by this driver
        }
    }
}

// Stores the channel counts and derives the packet sizes from them. For generation 1 the bit
// depths must be set beforehand, since they enter the calculation.
void setStreamChannels(UnitStreamEngine& engine, uint32_t in, uint32_t out)
{
    engine.inChannels = in;
    engine.outChannels = out;
    switch (engine.generation())
    {
    case 1:
        // With 2 channels of 24 bits, an input packet has 2 × 3 × 49 + 6 = 300 bytes and an output
        // packet 2 × 3 × 49 + 104 = 398.
        engine.inPacketBytes = in * (engine.inBitDepth / 8) * 49 + 6;
        engine.outPacketBytes = out * (engine.outBitDepth / 8) * 49 + 104;
        break;
    case 2:
        // Both directions follow the same rule, only bracketed differently: 20 channels give 20 ×
        // 28 + 32 = 592 bytes, and 36 channels give 36 × 21 + 130 = 886. The step at 35 channels
        // makes the larger count the smaller packet, as 35 channels need 35 × 28 + 32 = 1012.
        engine.inPacketBytes = (in > 35 ? in * 21 + 98 : in * 28) + 32;
        engine.outPacketBytes = out > 35 ? out * 21 + 130 : out * 28 + 32;
        break;
    default:
        // The size is the endpoint's own limit whatever the channel count; framesPerPacket works
        // out how many frames fit into it.
        engine.inPacketBytes = engine.plan.audioInput.maxPacketSize;
        engine.outPacketBytes = engine.plan.audioOutput.maxPacketSize;
        break;
    }
}

uint32_t framesPerPacket(const UnitStreamEngine& engine, StreamDirection direction)
{
    if (engine.generation() == 1 || engine.generation() == 2)
        return foundation::framesPerPacketOfGeneration(engine.generation());
    // Third generation: from the endpoint's packet size. A packet too small for
    // its header and two frames carries none (instead of wrapping around).
    const bool input = direction == StreamDirection::Input;
    const uint32_t channels = input ? engine.inChannels : engine.outChannels;
    const uint32_t maxPacket = input ? engine.plan.audioInput.maxPacketSize : engine.plan.audioOutput.maxPacketSize;
    const uint32_t header = input ? 4 : 102;
    // Without this check, zero channels would divide by zero, and a packet smaller than its header
    // would wrap the unsigned subtraction to a huge frame count.
    if (channels == 0 || maxPacket < header)
        return 0;
    // One frame fewer than fits is used. With 20 output channels and 1024-byte packets, (1024 -
    // 102) / 80 gives 11, so 10 frames are carried; for input, (1024 - 4) / 80 gives 12, so 11
    // are.
    const uint32_t frames = (maxPacket - header) / (channels * 4);
    return frames == 0 ? 0 : frames - 1;
}

uint32_t packetsPerTransfer(const UnitStreamEngine& engine, StreamDirection direction)
{
    if (engine.generation() == 1 || engine.generation() == 2)
        return foundation::packetsPerTransferOfGeneration(engine.generation(), engine.msPerTransfer);
    // For example, 8 packets per millisecond and 3 ms per transfer give 24 packets.
    const uint32_t perMs = direction == StreamDirection::Input ? engine.plan.audioInput.packetsPerMillisecond
                                                               : engine.plan.audioOutput.packetsPerMillisecond;
    return perMs * engine.msPerTransfer;
}

// Replaces the format object with one that matches the engine's current channels, maps, depths and
// packet counts, so all of these must be final before the call. When no object can be created, the
// engine is left with no format at all, not with the previous one.
bool createFormatObject(UnitStreamEngine& engine)
{
    std::unique_ptr<AudioFormat> created;
    const int type = static_cast<int>(engine.productType);
    switch (engine.generation())
    {
    case 1: {
        const auto in = channelPositions(type, StreamDirection::Input, engine.inChannelMap);
        const auto out = channelPositions(type, StreamDirection::Output, engine.outChannelMap);
        created = AudioFormatGeneration1::create(engine.inChannels, engine.outChannels, engine.inBitDepth,
                                                 engine.outBitDepth, in, out, engine.productType,
                                                 engine.samplePeriodNs);
        break;
    }
    case 2:
        created = AudioFormatGeneration2::create(engine.inChannels, engine.outChannels, engine.samplePeriodNs);
        break;
    default:
        created = AudioFormatGeneration3::create(engine.inChannels, engine.outChannels, engine.samplePeriodNs,
                                                 framesPerPacket(engine, StreamDirection::Output),
                                                 framesPerPacket(engine, StreamDirection::Input));
        break;
    }
    // The old object is detached from the mix bus before the assignment below destroys it.
    if (engine.format)
        engine.format->setDevice(nullptr);
    engine.format = std::move(created);
    if (!engine.format)
    {
        foundation::getGlobalLogger()->error("driver: no format object for product type {} ({} in, {} out)", engine.productType,
                                 engine.inChannels, engine.outChannels);
        return false;
    }
    // Room for all the transfers that are prepared ahead: 7 frames per packet, 21 packets per
    // transfer and 7 transfers in the sum give 7 × 21 × 7 = 1029 frames.
    const uint32_t frames = framesPerPacket(engine, StreamDirection::Input) * engine.outPacketsPerTransfer
                            * (engine.initialPrepareCount + engine.numTransfers);
    const bool prepared = engine.format->prepare(frames);
    // The object is attached even when prepare failed, so callers must go by the return value and
    // not by whether format is set.
    engine.format->setDevice(&engine.mixBus);
    return prepared;
}

std::optional<uint32_t> readOsVersion(UsbTransport& transport)
{
    std::array<uint8_t, 16> text{};
    // The full 16 bytes must arrive; a shorter answer is treated as no version.
    if (!request(transport, 0xC0, 2, 0, 0, text))
        return std::nullopt;
    return parseOsVersionNumber(text);
}

std::optional<StreamSettings> readStreamSettings(UnitStreamEngine& engine)
{
    if (engine.generation() != 1 || engine.transport == nullptr)
        return std::nullopt;
    UsbTransport& transport = *engine.transport;
    // The version is read once and kept. 0 stands for not yet read, so after a failed request the
    // next call asks again.
    if (engine.osVersion == 0)
    {
        const auto version = readOsVersion(transport);
        if (!version)
            return std::nullopt;
        engine.osVersion = *version;
    }
    // Units below the version required for their product type are never sent the settings requests
    // that follow.
    if (engine.osVersion < foundation::streamSettingsOsVersionOf(static_cast<int>(engine.productType)))
        return std::nullopt;

    StreamSettings settings;
    std::array<uint8_t, 1> depth{};
    if (!request(transport, kInterfaceIn, kGetBitDepth, 0, kInputStream, depth))
        return std::nullopt;
    settings.inBitDepth = depth[0];
    if (!request(transport, kInterfaceIn, kGetBitDepth, 0, kOutputStream, depth))
        return std::nullopt;
    settings.outBitDepth = depth[0];
    if (!request(transport, kInterfaceIn, kGetChannelMap, 0, kInputStream, settings.inChannelMap))
        return std::nullopt;
    // The map is kept in the form pairChannelMap returns, so that form is what applyStreamSettings
    // later counts and sends back.
    settings.inChannelMap = pairChannelMap(settings.inChannelMap);
    if (!request(transport, kInterfaceIn, kGetChannelMap, 0, kOutputStream, settings.outChannelMap))
        return std::nullopt;
    settings.outChannelMap = pairChannelMap(settings.outChannelMap);
    return settings;
}

// Sends a set of settings to the unit and rebuilds the format object for it. The engine is updated
// step by step between the requests, so after false a caller must apply another set or drop the
// engine, as createUnitStreamEngine does.
bool applyStreamSettings(UnitStreamEngine& engine, const StreamSettings& settings)
{
    if (engine.generation() == 2 || engine.transport == nullptr)
        return false;
    const uint32_t inCount = channelMapCount(settings.inChannelMap);
    const uint32_t outCount = channelMapCount(settings.outChannelMap);
    const auto inAlt = generation1AlternateSetting(settings.inBitDepth, inCount);
    const auto outAlt = generation1AlternateSetting(settings.outBitDepth, outCount);
    if (!inAlt || !outAlt)
        return false; // refused before anything is sent

    engine.inBitDepth = settings.inBitDepth;
    engine.outBitDepth = settings.outBitDepth;
    // Comes after the depths, because the generation-1 packet sizes are calculated from them.
    setStreamChannels(engine, inCount, outCount);

    UsbTransport& transport = *engine.transport;
    // The request takes a writable span, so it gets copies and the caller's settings stay const.
    ChannelMap inMap = settings.inChannelMap;
    ChannelMap outMap = settings.outChannelMap;
    if (!request(transport, kInterfaceOut, kSetChannelMap, 0, kInputStream, inMap))
        return false;
    if (!request(transport, kInterfaceOut, kSetChannelMap, 0, kOutputStream, outMap))
        return false;
    // The maps are stored once the unit has taken both, and before createFormatObject, which turns
    // them into channel positions.
    engine.inChannelMap = settings.inChannelMap;
    engine.outChannelMap = settings.outChannelMap;
    // The depth travels in the request's value field, so there is no data stage.
    if (!request(transport, kInterfaceOut, kSetBitDepth, static_cast<uint16_t>(settings.inBitDepth), kInputStream, {}))
        return false;
    if (!request(transport, kInterfaceOut, kSetBitDepth, static_cast<uint16_t>(settings.outBitDepth), kOutputStream,
                 {}))
        return false;

    engine.inAltSetting = *inAlt;
    engine.outAltSetting = *outAlt;
    if (!createFormatObject(engine))
        return false;
    // Sent last, so that subscribers hear of a new map only when the engine already works with it.
    // During creation the list is still empty and nobody is called.
    engine.notifyAll(driver_interface::UsbMessageCode::ChannelMapChanged);
    return true;
}

bool reconfigureTransfers(UnitStreamEngine& engine, uint32_t ms, uint32_t n)
{
    // Unchanged values neither interrupt the stream nor notify anyone.
    if (ms == engine.msPerTransfer && n == engine.numTransfers)
        return true;
    // Remembered before the stop, so that the stream is restarted only if it was running. If the
    // stop task fails, the old sizes remain in force.
    const bool streaming = engine.isStreaming();
    if (streaming && !addTask(engine, makeStopAudioTask()))
        return false;
    engine.numTransfers = n;
    engine.msPerTransfer = ms;
    // The packet counts are derived from msPerTransfer, so they must be renewed after it changes
    // and before the start task runs.
    engine.inPacketsPerTransfer = packetsPerTransfer(engine, StreamDirection::Input);
    engine.outPacketsPerTransfer = packetsPerTransfer(engine, StreamDirection::Output);
    engine.notifyAll(driver_interface::UsbMessageCode::LatencyChanged);
    if (streaming && !addTask(engine, makeStartAudioTask()))
        return false;
    return true;
}

std::unique_ptr<UnitStreamEngine> createUnitStreamEngine(int productType, UsbTransport* transport,
                                                         UsbDeviceHolderRef* holderRef, const EndpointPlan& plan)
{
    std::unique_ptr<UnitStreamEngine> engine;
    try
    {
        engine = std::make_unique<UnitStreamEngine>(productType, transport, holderRef, plan);
        // Room for five clients is reserved here, where running out of memory can still be
        // answered with a null engine.
        engine->mixBus.clients.reserve(5);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }

    if (engine->generation() == 1)
    {
        std::vector<StreamSettings> candidates;
        // The unit's own settings are tried first so that they survive the start of the driver;
        // the defaults follow if they can't be read or applied.
        if (auto current = readStreamSettings(*engine))
            candidates.push_back(*current);
        candidates.push_back(defaultStreamSettings());
        for (const auto& candidate : candidates)
            if (applyStreamSettings(*engine, candidate))
                return engine;
        foundation::getGlobalLogger()->error("driver: the unit takes neither its own nor the default stream settings");
        return nullptr;
    }

    engine->inAltSetting = engine->outAltSetting = engine->generation() == 2 ? 3 : 1;
    const foundation::ChannelCounts counts = foundation::channelCountsOf(productType);
    // Must precede createFormatObject, which reads the channel counts, and for generation 3 also
    // derives the frames per packet from them.
    setStreamChannels(*engine, counts.inputs, counts.outputs);
    if (!createFormatObject(*engine))
        return nullptr;
    return engine;
}
} // namespace linqora::driver
