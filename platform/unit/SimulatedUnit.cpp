/*
 * Plays a USB audio unit in memory, driven by a bus clock. Port forwards the driver's calls to the
 * port methods, which queue transfers by endpoint; run() then moves time on, queues heartbeats,
 * steps the audio frame by frame and moves bulk data through bulk_. Output is decoded when it is
 * submitted, while input is built one frame at a time in stepAudioFrame() and packed by
 * deliverInputPacket(). Finished transfers are gathered in a list under mutex_, and finish() runs
 * their callbacks after it is released, so that a callback can submit again.
 */
#include "platform/unit/SimulatedUnit.h"

#include "foundation/ProductTypes.h"
#include "platform/usb/FakeUsbDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace linqora::unit
{
using namespace kmdf;
using usb::Transfer;

namespace
{
// In a USB request type the top bit is the direction (1: to the host), the next two the kind (2:
// vendor) and the low five the recipient (0: device, 1: interface). 0xC1 is 1 10 00001, a vendor
// read from an interface.
constexpr uint8_t kVendorDeviceIn = 0xC0;
constexpr uint8_t kVendorDeviceOut = 0x40;
constexpr uint8_t kVendorInterfaceIn = 0xC1;
constexpr uint8_t kVendorInterfaceOut = 0x41;

// Bounds the pulse answers waiting for their frame. A pulse that arrives when the list is full is
// still counted as received but gets no answer.
constexpr size_t kMaxAnswers = 64;

// Writes the counters of the control answers low byte first, whatever the machine's own order:
// 0x01020304 becomes 04 03 02 01.
void putLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Half of the 32-bit sample range's 2^31. The comparison with it is strict, so a sample of exactly
// this size does not count as above half.
constexpr uint32_t kHalfScale = 0x40000000u;

// Negates in unsigned arithmetic, because the most negative sample has no positive counterpart in
// int32_t: it gives 0x80000000 here without overflow.
uint32_t magnitude(int32_t sample)
{
    return sample < 0 ? 0u - static_cast<uint32_t>(sample) : static_cast<uint32_t>(sample);
}

// The counters run in 64 bits but are reported in 32; past the top they stay at 0xFFFFFFFF instead
// of starting again from zero.
uint32_t saturate(uint64_t value) { return value > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(value); }

// The room of packet i of an isochronous transfer: up to the next packet's
// offset (or the transfer's end), no more than the length the driver set.
uint32_t packetRoom(const Transfer& t, size_t i)
{
    const uint32_t bufferEnd = std::min<uint32_t>(t.length, static_cast<uint32_t>(t.buffer.size()));
    const uint32_t end = i + 1 < t.packets.size() ? t.packets[i + 1].offset : bufferEnd;
    const uint32_t offset = t.packets[i].offset;
    // With offsets 0 and 192 in a 384-byte transfer both packets have 192 bytes of room; a length
    // of 100 set on the first cuts it to 100. A next offset that does not lie beyond this one
    // leaves no room.
    uint32_t room = end > offset ? end - offset : 0;
    // A length of zero is read as not set and limits nothing.
    if (t.packets[i].length > 0)
        room = std::min(room, t.packets[i].length);
    if (offset + room > t.buffer.size())
        room = offset < t.buffer.size() ? static_cast<uint32_t>(t.buffer.size()) - offset : 0;
    return room;
}
} // namespace

// The USB device of one attachment.
class SimulatedUnit::Port final : public usb::UsbDeviceIfc
{
public:
    // Holding the unit by shared_ptr keeps it alive as long as a driver holds the port. The
    // session number is the one plugIn() gave this attachment; a later attachment gets the next
    // number.
    Port(std::shared_ptr<SimulatedUnit> unit, uint64_t session) : unit_(std::move(unit)), session_(session) {}

    // Both descriptors are read without the lock: the constructor fills them and nothing changes
    // them afterwards.
    usb::DeviceDescriptor deviceDescriptor() const override { return unit_->device_; }
    std::vector<uint8_t> configurationDescriptor() const override { return unit_->configuration_; }
    NtStatus setConfiguration(std::span<const usb::InterfaceSelection> selections) override
    {
        return unit_->portSetConfiguration(session_, selections);
    }
    NtStatus setInterface(uint8_t interfaceNumber, uint8_t alternateSetting) override
    {
        return unit_->portSetInterface(session_, interfaceNumber, alternateSetting);
    }
    usb::ControlResult controlTransfer(const usb::SetupPacket& setup, std::span<uint8_t> data,
                                       std::chrono::milliseconds) override
    {
        return unit_->portControl(session_, setup, data);
    }
    uint32_t currentFrameNumber() const override { return unit_->portFrameNumber(); }
    NtStatus cyclePort() override { return unit_->portCycle(session_); }
    NtStatus submitTransfer(const std::shared_ptr<Transfer>& transfer) override
    {
        return unit_->portSubmit(session_, transfer);
    }
    void cancelTransfer(const Transfer& transfer) override { unit_->portCancel(transfer); }
    void abortEndpoint(uint8_t endpointAddress) override { unit_->portAbort(endpointAddress); }

private:
    std::shared_ptr<SimulatedUnit> unit_;
    uint64_t session_;
};

// Gives null for a product type without a model, or a mode in which the model has no USB product
// id. The unit has to be owned by a shared_ptr, since plugIn() calls shared_from_this().
std::shared_ptr<SimulatedUnit> SimulatedUnit::create(const UnitConfig& config)
{
    const UnitModel* model = unitModelForProductType(config.productType);
    if (!model)
        return nullptr;
    const auto productId = usbProductIdFor(*model, config.mode);
    if (!productId)
        return nullptr;
    auto unit = std::make_shared<SimulatedUnit>(config, *model, *productId);
    // The default behaviour is attached just when the config asks for model records and the
    // product type has a factory for it.
    if (config.modelRecords)
        if (const UnitBehaviourFactory factory = defaultUnitBehaviour(model->productType))
            unit->setBehaviour(factory());
    return unit;
}

SimulatedUnit::SimulatedUnit(const UnitConfig& config, const UnitModel& model, uint16_t productId)
    : model_(&model), mode_(config.mode), uid_(config.uid), config_(config)
{
    // Reserved up front so that run(), which reuses this list, normally has no need to grow it on
    // the bus clock's thread.
    runCompletions_.reserve(kRunCompletionsReserved);
    firstAboveHalf_.fill(-1);
    device_.idVendor = foundation::unitVendorId;
    device_.idProduct = productId;
    usb::FakeUsbDevice::Options layout;
    layout.productType = model.productType;
    configuration_ = usb::FakeUsbDevice::configurationFor(layout);
    // If the descriptor does not parse, the list stays empty; no endpoint can then be selected and
    // submissions are refused.
    settings_ = usb::parseConfiguration(configuration_).value_or(std::vector<usb::AlternateSetting>{});

    // The audio interfaces are those of subclass 1 (input) and 2 (output)
    // with an endpoint in a non-zero setting; the bulk interface has two
    // bulk endpoints.
    for (const auto& setting : settings_)
    {
        const auto& d = setting.descriptor;
        if (d.bAlternateSetting > 0 && setting.endpoints.size() == 1)
        {
            if (d.bInterfaceSubClass == 1)
            {
                audioInInterface_ = d.bInterfaceNumber;
                audioInEndpoint_ = setting.endpoints[0].bEndpointAddress;
                audioInMaxPacket_ = setting.endpoints[0].wMaxPacketSize;
            }
            else if (d.bInterfaceSubClass == 2)
            {
                audioOutInterface_ = d.bInterfaceNumber;
                audioOutEndpoint_ = setting.endpoints[0].bEndpointAddress;
            }
        }
        if (setting.endpoints.size() == 2 && setting.endpoints[0].type() == usb::EndpointType::Bulk &&
            setting.endpoints[1].type() == usb::EndpointType::Bulk)
            for (const auto& e : setting.endpoints)
            {
                if (e.isIn())
                    bulkInEndpoint_ = e.bEndpointAddress;
                else
                {
                    bulkOutEndpoint_ = e.bEndpointAddress;
                    // This replaces the whole link with one for the OUT endpoint's packet size, so
                    // whatever is set on bulk_ has to follow the loop, as the records below do.
                    bulk_ = UnitBulkLink(e.wMaxPacketSize);
                }
            }
    }
    bulk_.records() = UnitRecords::forProductType(model.productType);

    const std::string name = config.name.empty() ? std::string(foundation::getModelName(model.productType)) : config.name;
    // Copies no more than the field holds; a longer name is cut.
    std::memcpy(name_.data(), name.data(), std::min(name.size(), name_.size()));
    const foundation::ChannelCounts counts = foundation::channelCountsOf(model.productType);
    frameSamples_.assign(counts.inputs, 0);
    // The loopback ring holds interleaved output frames, and loopTag_ tells which stream frame
    // lies in each slot. A tag is the frame's index plus one, so zero means that the slot is
    // empty.
    loop_.assign(size_t{kLoopbackFrames} * counts.outputs, 0);
    loopTag_.assign(kLoopbackFrames, 0);
    decodeSamples_.assign(size_t{UnitStreamFormat::kMaxFramesPerPacket} * counts.outputs, 0);
    // Four bytes a frame is the most that PrivateDataReader takes, so this is enough for the
    // narrower forms too.
    decodePrivate_.assign(size_t{UnitStreamFormat::kMaxFramesPerPacket} * 4, 0);
    privateQueue_.assign(kPrivateQueueBytes, 0);
    // Comes last because it needs audioInMaxPacket_, found in the loop above.
    rebuildFormat();
}

SimulatedUnit::~SimulatedUnit() = default;

std::vector<uint8_t> SimulatedUnit::interfaceNumbers() const
{
    // An interface appears once for each of its alternate settings; the set leaves one entry
    // apiece, in rising order.
    std::set<uint8_t> numbers;
    for (const auto& setting : settings_)
        numbers.insert(setting.descriptor.bInterfaceNumber);
    return {numbers.begin(), numbers.end()};
}

// The copy includes what setLatency(), setLoopback() and setTone() have changed since the unit was
// made.
UnitConfig SimulatedUnit::config() const
{
    std::lock_guard lock(mutex_);
    return config_;
}

// ---- controls ----

void SimulatedUnit::stopAudio()
{
    std::lock_guard lock(mutex_);
    // A second stop must not move the start of the silence, so it does nothing.
    if (audioStopped_)
        return;
    // The frames before the stop still pass when the bus next runs the unit
    // (soon: what completes in them is due).
    audioStopped_ = true;
    silentFrom_ = frameNowLocked();
    // An open end: run() keeps the audio silent until resumeAudio() puts a real frame here.
    silentUntil_ = UINT64_MAX;
    wakeBusLocked();
}

void SimulatedUnit::resumeAudio()
{
    std::lock_guard lock(mutex_);
    if (!audioStopped_)
        return;
    // The stream goes on from now; what it would have moved meanwhile never was.
    audioStopped_ = false;
    // The end is kept from falling before the start. run() steps the frames outside the two marks
    // and clears the marks once it has passed the end.
    silentUntil_ = std::max(silentFrom_, frameNowLocked());
    wakeBusLocked();
}

void SimulatedUnit::setBulkMuted(bool muted)
{
    std::lock_guard lock(mutex_);
    bulk_.setMuted(muted);
}

void SimulatedUnit::setName(std::string_view name)
{
    std::lock_guard lock(mutex_);
    // Cleared first, so that a shorter name leaves nothing of the old one behind it.
    name_.fill(0);
    std::memcpy(name_.data(), name.data(), std::min(name.size(), name_.size()));
}

std::string SimulatedUnit::name() const
{
    std::lock_guard lock(mutex_);
    // A name that fills the whole field has no terminating zero; the search then stops at the
    // field's end.
    const auto end = std::find(name_.begin(), name_.end(), uint8_t{0});
    return std::string(name_.begin(), end);
}

void SimulatedUnit::setLatency(uint32_t frames, LatencyAnswer answer)
{
    std::lock_guard lock(mutex_);
    // Affects pulses read from now on. Answers already waiting keep the frame worked out when
    // their pulse arrived.
    config_.latencyFrames = std::min(frames, UnitConfig::kMaxLatencyFrames);
    config_.latencyAnswer = answer;
}

void SimulatedUnit::setLoopback(bool on)
{
    std::lock_guard lock(mutex_);
    config_.loopback = on;
}

// A frequency of zero or less turns the tone off. The phase is not reset, so a new frequency goes
// on from where the old one stood.
void SimulatedUnit::setTone(double frequency, double levelDb)
{
    std::lock_guard lock(mutex_);
    config_.toneFrequency = frequency;
    config_.toneLevelDb = levelDb;
}

void SimulatedUnit::injectTransferErrors(UnitPipe pipe, uint32_t count)
{
    std::lock_guard lock(mutex_);
    // Counts add up over calls. An audio output error is used up when a transfer is submitted,
    // those of the other pipes when one completes.
    transferErrors_[static_cast<size_t>(pipe)] += count;
}

void SimulatedUnit::injectControlErrors(uint8_t bmRequestType, uint8_t bRequest, uint32_t count)
{
    std::lock_guard lock(mutex_);
    // Appended as an entry of its own: portControl() uses up the oldest matching entry before it
    // turns to the next.
    controlFailures_.push_back(ControlFailure{bmRequestType, bRequest, count});
}

void SimulatedUnit::sendBulkTransfer(std::vector<uint8_t> bytes)
{
    std::lock_guard lock(mutex_);
    bulk_.queueTransfer(std::move(bytes));
    // A read the driver already has waiting is served in run(), so the bus has to be woken for the
    // new bytes to leave soon.
    wakeBusLocked();
}

HeldRecord SimulatedUnit::setRecord(uint8_t type, uint16_t index, std::vector<uint8_t> bytes)
{
    // The size and the sum are taken here, before std::move gives the bytes away below, and the
    // summing stays outside the lock.
    const HeldRecord held{type, index, bytes.size(), byteSum(bytes)};
    std::lock_guard lock(mutex_);
    bulk_.records().set(type, index, std::move(bytes), held.sum);
    return held;
}

bool SimulatedUnit::removeRecord(uint8_t type, uint16_t index)
{
    std::lock_guard lock(mutex_);
    return bulk_.records().remove(type, index);
}

void SimulatedUnit::sendNotification(uint8_t type, uint16_t index, uint16_t index16, uint16_t parameterId,
                                     uint16_t value)
{
    // Three big-endian words in the order that parameterWrite() reads: index16 1, parameterId
    // 0x0102 and value 300 give 00 01 01 02 01 2C. The separate index goes with the transaction
    // itself.
    const std::array<uint8_t, 6> payload{static_cast<uint8_t>(index16 >> 8),     static_cast<uint8_t>(index16),
                                         static_cast<uint8_t>(parameterId >> 8), static_cast<uint8_t>(parameterId),
                                         static_cast<uint8_t>(value >> 8),       static_cast<uint8_t>(value)};
    std::lock_guard lock(mutex_);
    bulk_.sendTransaction(UnitBulkLink::kEditorChannel, UnitBulkLink::kCommandNotification, type, index, payload);
    wakeBusLocked();
}

void SimulatedUnit::enableRequests()
{
    std::lock_guard lock(mutex_);
    // Sends an empty heartbeat transaction at once instead of waiting for the next one that run()
    // queues.
    bulk_.sendTransaction(UnitBulkLink::kEditorChannel, UnitBulkLink::kCommandHeartbeat, 0, 0, {});
    wakeBusLocked();
}

SimulatedUnit::PrivateQueueResult SimulatedUnit::queuePrivateData(std::span<const uint8_t> bytes)
{
    std::lock_guard lock(mutex_);
    // The current format decides this: without one, or with one whose input packets have no
    // private bytes, queued bytes could not leave.
    if (!format_ || format_->privateInputBytes() == 0)
        return PrivateQueueResult::NotCarried;
    // All or nothing: a block that does not fit whole is refused, so no part of a message is
    // queued.
    if (bytes.size() > privateQueue_.size() - privateQueueCount_)
        return PrivateQueueResult::Full;
    // A ring: the write position is head plus count, wrapped. In a ring of 10 with head 8 and
    // count 3 the next byte goes to position 1. No wake is needed, as the bytes leave with input
    // packets that the stream makes anyway.
    for (uint8_t byte : bytes)
        privateQueue_[(privateQueueHead_ + privateQueueCount_++) % privateQueue_.size()] = byte;
    return PrivateQueueResult::Queued;
}

size_t SimulatedUnit::privateDataWaiting() const
{
    std::lock_guard lock(mutex_);
    return privateQueueCount_;
}

void SimulatedUnit::setBehaviour(std::shared_ptr<UnitBehaviour> behaviour)
{
    std::lock_guard lock(mutex_);
    bulk_.setBehaviour(std::move(behaviour));
}

bool SimulatedUnit::changeParameter(uint8_t kind, uint16_t a, uint16_t id, uint16_t value)
{
    std::lock_guard lock(mutex_);
    const bool changed = bulk_.changeOnUnit(kind, a, id, value);
    // The link may have queued something to send for the change, so the bus is woken whether or
    // not the value changed.
    wakeBusLocked();
    return changed;
}

bool SimulatedUnit::setFootswitch(int input, bool down)
{
    std::lock_guard lock(mutex_);
    return bulk_.footswitch(input, down);
}

void SimulatedUnit::setPacketResponder(PacketResponder responder)
{
    std::lock_guard lock(mutex_);
    bulk_.setResponder(std::move(responder));
}

UnitReport SimulatedUnit::report() const
{
    // One lock covers the whole report, so its numbers belong to the same moment of the stream.
    std::lock_guard lock(mutex_);
    UnitReport r;
    r.uid = uid_;
    r.productType = model_->productType;
    r.usbProductId = device_.idProduct;
    const auto end = std::find(name_.begin(), name_.end(), uint8_t{0});
    r.name.assign(name_.begin(), end);
    r.plugged = plugged_;
    r.configured = configured_;
    r.streaming = streaming_;
    r.audioStopped = audioStopped_;
    bulk_.fillReport(r);
    r.outputLevels = outputPeaks_;
    r.firstFrameAboveHalf = firstAboveHalf_;
    r.outputFramesReceived = outputFrames_;
    r.outputUnderrunFrames = underrunFrames_;
    r.inputFramesSent = inputFrames_;
    r.inputPacketsSent = inputPackets_;
    r.latencyPulsesReceived = pulsesReceived_;
    r.latencyPulsesAnswered = pulsesAnswered_;
    r.transportRecords = transportRecords_;
    r.lastTransport = lastTransport_;
    r.notes.assign(notes_.begin(), notes_.end());
    r.notesReceived = notesReceived_;
    r.usbErrorCounters[InputPacketsLost] = saturate(inputPacketsLost_);
    r.usbErrorCounters[OutputUnderruns] = saturate(underrunEvents_);
    r.usbErrorCounters[OutputPacketsMalformed] = saturate(malformedOutput_);
    r.usbErrorCounters[TransferErrorsInjected] = saturate(errorsInjected_);
    r.usbErrorCounters[BulkInDropped] = saturate(bulk_.droppedTransfers());
    r.usbErrorCounters[InvalidBulkBytes] = saturate(bulk_.invalidBytes());
    // The two are added in 64 bits and then limited, so the sum cannot wrap either.
    r.streamingErrorCounter = saturate(inputPacketsLost_ + underrunEvents_);
    r.controlRequests = controlRequests_;
    return r;
}

void SimulatedUnit::clearReport()
{
    std::lock_guard lock(mutex_);
    resetCounters();
}

// The caller holds mutex_. This clears what is reported, not how the unit runs: stream positions,
// waiting transfers, pulse answers and errors still to be injected stay as they are.
void SimulatedUnit::resetCounters()
{
    bulk_.clearStats();
    outputPeaks_.fill(0);
    // -1 stands for not yet seen, since frame 0 is a valid first frame.
    firstAboveHalf_.fill(-1);
    outputFrames_ = underrunFrames_ = underrunEvents_ = inputFrames_ = inputPackets_ = inputPacketsLost_ = 0;
    malformedOutput_ = errorsInjected_ = pulsesReceived_ = pulsesAnswered_ = transportRecords_ = notesReceived_ = 0;
    lastTransport_.reset();
    notes_.clear();
    controlRequests_ = 0;
}

// ---- the bus's side ----

std::shared_ptr<usb::UsbDeviceIfc> SimulatedUnit::plugIn(uint64_t busFrame)
{
    // plugged() and unplug() take mutex_ themselves, so they have to run before the lock below.
    // Replugging first cancels what the former attachment still had waiting.
    if (plugged())
        unplug();
    std::lock_guard lock(mutex_);
    ++session_;
    plugged_ = true;
    configured_ = false;
    alternate_.clear();
    // Time starts at the bus's present frame; otherwise the first run would go through the frames
    // from before the attachment.
    processedFrame_ = busFrame;
    audioStopped_ = false;
    silentFrom_ = silentUntil_ = 0;
    endStream();
    bulk_.resetLink();
    return std::make_shared<Port>(shared_from_this(), session_);
}

void SimulatedUnit::unplug()
{
    Completions done;
    {
        std::lock_guard lock(mutex_);
        if (!plugged_)
            return;
        // These flags fall before the callbacks run: a transfer submitted again from onComplete
        // finds the unit unconfigured and is refused instead of being queued.
        plugged_ = false;
        configured_ = false;
        alternate_.clear();
        takePending([](uint8_t) { return true; }, STATUS_DEVICE_NOT_CONNECTED, usb::kUsbdStatusCanceled, done);
        endStream();
        bulk_.resetLink();
    }
    finish(done);
}

bool SimulatedUnit::plugged() const
{
    std::lock_guard lock(mutex_);
    return plugged_;
}

void SimulatedUnit::setCycleHandler(std::function<void()> handler)
{
    std::lock_guard lock(mutex_);
    cycleHandler_ = std::move(handler);
}

// The link is not owned: it must stay alive until it is replaced or set to null. The unit calls
// its busFrame() and wakeBus() with mutex_ held, so they must not call back into methods that take
// that lock.
void SimulatedUnit::setBusLink(BusLink* link)
{
    std::lock_guard lock(mutex_);
    busLink_ = link;
}

uint64_t SimulatedUnit::frameNowLocked() const
{
    // The bus may be ahead of the last run, so its clock counts; the maximum keeps time from
    // falling behind frames already stepped. Without a link the last frame run is the present.
    return busLink_ ? std::max(processedFrame_, busLink_->busFrame()) : processedFrame_;
}

void SimulatedUnit::wakeBusLocked()
{
    if (busLink_)
        busLink_->wakeBus();
}

// Moves the unit on to busFrame, which itself is not yet stepped. runMutex_ is held to the end,
// callbacks included, because runCompletions_ is shared between runs; a callback must therefore
// not call run().
void SimulatedUnit::run(uint64_t busFrame)
{
    // The completions of a run go into one list kept from run to run: the
    // bus clock's thread allocates nothing for them.
    std::lock_guard runLock(runMutex_);
    Completions& done = runCompletions_;
    {
        std::lock_guard lock(mutex_);
        if (!plugged_ || busFrame < processedFrame_)
        {
            // An unplugged unit still follows the clock but does nothing with the time, and a
            // frame older than the last one leaves the position alone.
            processedFrame_ = std::max(processedFrame_, busFrame);
            return;
        }
        if (configured_)
        {
            // At least one frame, or an interval of 0 ms would keep the loop below from ending. At
            // 48000 frames a second, 500 ms are 24000 frames.
            const uint64_t interval = std::max<uint64_t>(1, uint64_t{config_.heartbeatIntervalMs} * kSampleRate / 1000);
            // Catches up after a long gap: a heartbeat is queued for each interval that has
            // passed, and the schedule keeps its original beat.
            while (nextHeartbeatFrame_ <= busFrame)
            {
                bulk_.queueHeartbeat();
                nextHeartbeatFrame_ += interval;
            }
        }
        if (streaming_ && format_)
        {
            // Every frame since the last run, but those the stopped audio kept silent.
            const uint64_t silentFrom = std::clamp(silentFrom_, processedFrame_, busFrame);
            // From frame 100 to 200 with silence from 130 to 170, the loops step 100 to 129 and
            // 170 to 199. With both marks at zero the first loop is empty and the second steps
            // everything.
            const uint64_t silentUntil = std::clamp(silentUntil_, silentFrom, busFrame);
            for (uint64_t frame = processedFrame_; frame < silentFrom; ++frame)
                stepAudioFrame(done);
            for (uint64_t frame = silentUntil; frame < busFrame; ++frame)
                stepAudioFrame(done);
        }
        if (silentUntil_ <= busFrame)
            silentFrom_ = silentUntil_ = 0;
        processedFrame_ = busFrame;

        // Writes go before reads, so whatever the link queues in answer to a command can leave in
        // the same run.
        while (!bulkOut_.empty())
        {
            auto t = std::move(bulkOut_.front());
            bulkOut_.pop_front();
            const auto length = static_cast<uint32_t>(std::min<size_t>(t->length, t->buffer.size()));
            // With an error waiting, the link must not see the bytes: complete() will fail this
            // transfer, and the driver would otherwise be told of a failure for data that arrived.
            if (transferErrors_[static_cast<size_t>(UnitPipe::BulkOut)] == 0)
                bulk_.write(std::span<const uint8_t>(t->buffer.data(), length));
            complete(std::move(t), length, UnitPipe::BulkOut, done);
        }
        while (!bulkIn_.empty())
        {
            auto& t = bulkIn_.front();
            const uint32_t room = std::min<uint32_t>(t->length, static_cast<uint32_t>(t->buffer.size()));
            uint32_t moved = 0;
            // A read is held back just when the link has nothing to send; it then stays at the
            // head of the queue, and the ones behind it wait too. With an error waiting, or no
            // room in the buffer, it completes at once with no bytes.
            if (transferErrors_[static_cast<size_t>(UnitPipe::BulkIn)] == 0 && room > 0 &&
                !bulk_.read(t->buffer.first(room), moved))
                break;
            // Moved out before the pop, since t refers to the queue's own element.
            auto taken = std::move(t);
            bulkIn_.pop_front();
            complete(std::move(taken), moved, UnitPipe::BulkIn, done);
        }
    }
    finish(done);
}

// ---- the port's operations ----

NtStatus SimulatedUnit::portSetConfiguration(uint64_t session, std::span<const usb::InterfaceSelection> selections)
{
    Completions done;
    {
        std::lock_guard lock(mutex_);
        if (!current(session))
            return STATUS_DEVICE_NOT_CONNECTED;
        // The selections are checked as a whole before anything changes, so a refused call leaves
        // the earlier configuration standing.
        for (const auto& selection : selections)
            if (std::none_of(settings_.begin(), settings_.end(), [&](const usb::AlternateSetting& s) {
                    return s.descriptor.bInterfaceNumber == selection.interfaceNumber &&
                           s.descriptor.bAlternateSetting == selection.alternateSetting;
                }))
                return STATUS_INVALID_PARAMETER;
        alternate_.clear();
        // Interfaces that the selections do not name fall back to setting 0.
        for (const auto& setting : settings_)
            alternate_[setting.descriptor.bInterfaceNumber] = 0;
        for (const auto& selection : selections)
            alternate_[selection.interfaceNumber] = selection.alternateSetting;
        // The heartbeat schedule starts with the first configuration; configuring again while
        // plugged in keeps the beat.
        if (!configured_)
        {
            configured_ = true;
            nextHeartbeatFrame_ = frameNowLocked() + uint64_t{config_.heartbeatIntervalMs} * kSampleRate / 1000;
            wakeBusLocked();
        }
        endStream();
        // This has to follow the new settings, because endpointSelected() reads them. Transfers on
        // endpoints that are still selected stay queued.
        takePending([this](uint8_t endpoint) { return !endpointSelected(endpoint); }, STATUS_CANCELLED,
                    usb::kUsbdStatusCanceled, done);
    }
    finish(done);
    return STATUS_SUCCESS;
}

NtStatus SimulatedUnit::portSetInterface(uint64_t session, uint8_t interfaceNumber, uint8_t alternateSetting)
{
    Completions done;
    {
        std::lock_guard lock(mutex_);
        if (!current(session))
            return STATUS_DEVICE_NOT_CONNECTED;
        if (std::none_of(settings_.begin(), settings_.end(), [&](const usb::AlternateSetting& s) {
                return s.descriptor.bInterfaceNumber == interfaceNumber &&
                       s.descriptor.bAlternateSetting == alternateSetting;
            }))
            return STATUS_INVALID_PARAMETER;
        if (!configured_)
            return STATUS_INVALID_DEVICE_STATE;
        // Selecting the setting that is already active goes through the same steps, so it too
        // cancels the interface's transfers.
        alternate_[interfaceNumber] = alternateSetting;
        // Selecting a setting ends whatever was out on the interface's pipes.
        takePending(
            [this, interfaceNumber](uint8_t endpoint) { return interfaceOfEndpoint(endpoint) == interfaceNumber; },
            STATUS_CANCELLED, usb::kUsbdStatusCanceled, done);
        // Both directions share one stream and one frame count, so a change on either audio
        // interface ends the stream for both.
        if (interfaceNumber == audioInInterface_ || interfaceNumber == audioOutInterface_)
            endStream();
    }
    finish(done);
    return STATUS_SUCCESS;
}

usb::ControlResult SimulatedUnit::portControl(uint64_t session, const usb::SetupPacket& setup,
                                              std::span<uint8_t> data)
{
    std::lock_guard lock(mutex_);
    if (!current(session))
        return usb::ControlResult{STATUS_DEVICE_NOT_CONNECTED, 0};
    // Counted before the injected failures are looked at, so a request made to fail is in the
    // report as well.
    ++controlRequests_;
    for (auto it = controlFailures_.begin(); it != controlFailures_.end(); ++it)
        if (it->bmRequestType == setup.bmRequestType && it->bRequest == setup.bRequest && it->count > 0)
        {
            // Erasing makes the iterator invalid; the return right after it is what keeps the loop
            // from using it again.
            if (--it->count == 0)
                controlFailures_.erase(it);
            return usb::ControlResult{STATUS_UNSUCCESSFUL, 0};
        }
    return answer(setup, data);
}

// Called by portControl() with mutex_ held. The request type picks the group and bRequest the
// entry; what the unit does not know is answered as a stall.
usb::ControlResult SimulatedUnit::answer(const usb::SetupPacket& setup, std::span<uint8_t> data)
{
    auto reply = [&](const uint8_t* bytes, size_t size) {
        // A buffer shorter than the answer gets its first part, and the count returned is what was
        // really copied.
        const size_t n = std::min(size, data.size());
        if (n > 0) // a request without a data stage has no buffer at all
            std::memcpy(data.data(), bytes, n);
        return usb::ControlResult{STATUS_SUCCESS, static_cast<uint32_t>(n)};
    };
    const usb::ControlResult stall{STATUS_UNSUCCESSFUL, 0};
    const bool gen1 = foundation::isGeneration1(model_->productType);

    switch (setup.bmRequestType)
    {
    case kVendorDeviceIn:
        switch (setup.bRequest)
        {
        case 0: {
            uint8_t uid[8];
            // Low byte first: a uid of 0x0102 is sent as 02 01 and six zeros.
            for (int i = 0; i < 8; ++i)
                uid[i] = static_cast<uint8_t>(uid_ >> (8 * i));
            return reply(uid, sizeof(uid));
        }
        case 1:
            return reply(name_.data(), name_.size());
        case 2: {
            // A fixed field: a shorter version text is followed by zeros and a longer one is cut.
            std::array<uint8_t, UnitConfig::kOsVersionBytes> text{};
            std::memcpy(text.data(), config_.osVersion.data(), std::min(config_.osVersion.size(), text.size()));
            return reply(text.data(), text.size());
        }
        case 4:
            return reply(config_.protocolVersions.data(), config_.protocolVersions.size());
        case 5: {
            uint8_t counter[4];
            // The same sum that the report gives as its streaming error counter.
            putLe32(counter, saturate(inputPacketsLost_ + underrunEvents_));
            return reply(counter, sizeof(counter));
        }
        case 6: {
            // The position in this list is the answer's layout, four bytes for each counter, so
            // the order must not change.
            const uint32_t values[6] = {saturate(inputPacketsLost_), saturate(underrunEvents_),
                                        saturate(malformedOutput_),  saturate(errorsInjected_),
                                        saturate(bulk_.droppedTransfers()), saturate(bulk_.invalidBytes())};
            uint8_t counters[24];
            for (size_t i = 0; i < 6; ++i)
                putLe32(counters + 4 * i, values[i]);
            return reply(counters, sizeof(counters));
        }
        default:
            return stall;
        }
    case kVendorDeviceOut:
        if (setup.bRequest == 1 && !data.empty())
        {
            name_.fill(0);
            std::memcpy(name_.data(), data.data(), std::min(data.size(), name_.size()));
            // The whole length is acknowledged even if the name was cut to the field.
            return usb::ControlResult{STATUS_SUCCESS, static_cast<uint32_t>(data.size())};
        }
        return stall;
    case kVendorInterfaceIn: {
        const uint16_t stream = setup.wIndex;
        // These settings exist for generation 1 models, with wIndex choosing one of two streams;
        // gen1_ is indexed by it, so the check must come first.
        if (!gen1 || stream > 1)
            return stall;
        if (setup.bRequest == 2)
            return reply(&gen1_.bitDepth[stream], 1);
        if (setup.bRequest == 3)
            return reply(gen1_.channelMap[stream].data(), 8);
        return stall;
    }
    case kVendorInterfaceOut: {
        const uint16_t stream = setup.wIndex;
        if (!gen1 || stream > 1)
            return stall;
        if (setup.bRequest == 0)
        {
            // The depth comes in wValue, without a data stage, and just 16 and 24 are taken.
            if (setup.wValue != 16 && setup.wValue != 24)
                return stall;
            gen1_.bitDepth[stream] = static_cast<uint8_t>(setup.wValue);
            // A running stream keeps its format, since its packet buffer and the frames in hand
            // were laid out for it. The new setting is stored and takes effect when endStream()
            // rebuilds the format.
            if (!streaming_)
                rebuildFormat();
            return usb::ControlResult{STATUS_SUCCESS, 0};
        }
        if (setup.bRequest == 1)
        {
            // The map is exactly eight bytes, so the copy below can neither run short nor past the
            // field.
            if (data.size() != 8)
                return stall;
            std::memcpy(gen1_.channelMap[stream].data(), data.data(), 8);
            if (!streaming_)
                rebuildFormat();
            return usb::ControlResult{STATUS_SUCCESS, 8};
        }
        // The further settings requests of newer firmware are taken as they come.
        return usb::ControlResult{STATUS_SUCCESS, static_cast<uint32_t>(data.size())};
    }
    default:
        return stall;
    }
}

uint32_t SimulatedUnit::portFrameNumber() const
{
    std::lock_guard lock(mutex_);
    // A USB frame lasts one millisecond. At 48000 samples a second, 96000 bus frames are 2000 of
    // them, and the number reads 3000.
    return static_cast<uint32_t>(1000 + frameNowLocked() / (kSampleRate / 1000));
}

NtStatus SimulatedUnit::portCycle(uint64_t session)
{
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        if (!current(session))
            return STATUS_DEVICE_NOT_CONNECTED;
        // Copied under the lock but called after it: the handler may well unplug this unit and
        // plug it in again, and both take mutex_.
        handler = cycleHandler_;
    }
    if (!handler)
        return STATUS_UNSUCCESSFUL;
    handler();
    return STATUS_SUCCESS;
}

NtStatus SimulatedUnit::portSubmit(uint64_t session, const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer)
        return STATUS_INVALID_PARAMETER;
    std::lock_guard lock(mutex_);
    if (!current(session))
        return STATUS_DEVICE_NOT_CONNECTED;
    if (!configured_ || !endpointSelected(transfer->endpointAddress))
        return STATUS_INVALID_DEVICE_STATE;
    transfer->inFlight = true;
    const uint8_t endpoint = transfer->endpointAddress;
    if (endpoint == audioInEndpoint_)
    {
        // Input starts the stream. Output submitted earlier is decoded already, but its frames do
        // not begin to pass until this point.
        if (!streaming_)
            startStream();
        audioIn_.push_back(PendingIn{transfer, 0, 0});
    }
    else if (endpoint == audioOutEndpoint_)
    {
        audioOut_.push_back(PendingOut{transfer, 0, false});
        // The samples are read from the buffer here. What is left in the queue is the number of
        // frames after which the transfer completes.
        acceptOutput(audioOut_.back());
    }
    else if (endpoint == bulkInEndpoint_)
        bulkIn_.push_back(transfer);
    else if (endpoint == bulkOutEndpoint_)
        bulkOut_.push_back(transfer);
    else
        otherPending_.push_back(transfer);
    // Bulk transfers move on the next run; an audio transfer may complete
    // sooner than whatever the bus sleeps for.
    wakeBusLocked();
    return STATUS_SUCCESS;
}

// The transfer is recognised by its address. If it is in none of the queues, for example because
// it has completed, nothing happens and no second completion is made.
void SimulatedUnit::portCancel(const Transfer& transfer)
{
    Completions done;
    {
        std::lock_guard lock(mutex_);
        auto takeFrom = [&](auto& queue, auto transferOf) {
            for (auto it = queue.begin(); it != queue.end(); ++it)
                if (transferOf(*it).get() == &transfer)
                {
                    // A reference of its own keeps the transfer alive when the queue's element is
                    // erased.
                    std::shared_ptr<Transfer> t = transferOf(*it);
                    queue.erase(it);
                    t->bytesTransferred = 0;
                    done.push_back(Completion{std::move(t), STATUS_CANCELLED, usb::kUsbdStatusCanceled});
                    return true;
                }
            return false;
        };
        auto plain = [](std::shared_ptr<Transfer>& t) { return t; };
        // The chain stops at the first queue that held the transfer.
        takeFrom(audioIn_, [](PendingIn& p) { return p.transfer; }) ||
            takeFrom(audioOut_, [](PendingOut& p) { return p.transfer; }) || takeFrom(bulkIn_, plain) ||
            takeFrom(bulkOut_, plain) || takeFrom(otherPending_, plain);
    }
    finish(done);
}

void SimulatedUnit::portAbort(uint8_t endpointAddress)
{
    Completions done;
    {
        std::lock_guard lock(mutex_);
        takePending([endpointAddress](uint8_t e) { return e == endpointAddress; }, STATUS_CANCELLED,
                    usb::kUsbdStatusCanceled, done);
    }
    finish(done);
}

// ---- helpers ----

bool SimulatedUnit::endpointSelected(uint8_t endpointAddress) const
{
    for (const auto& setting : settings_)
    {
        // Before the first configuration alternate_ is empty, so no endpoint counts as selected.
        // Afterwards just the endpoints of each interface's active setting do.
        auto it = alternate_.find(setting.descriptor.bInterfaceNumber);
        if (it == alternate_.end() || it->second != setting.descriptor.bAlternateSetting)
            continue;
        for (const auto& e : setting.endpoints)
            if (e.bEndpointAddress == endpointAddress)
                return true;
    }
    return false;
}

// Looks through the settings whether or not they are active. The -1 for an unknown endpoint equals
// no interface number, so portSetInterface() leaves such a transfer alone.
int SimulatedUnit::interfaceOfEndpoint(uint8_t endpointAddress) const
{
    for (const auto& setting : settings_)
        for (const auto& e : setting.endpoints)
            if (e.bEndpointAddress == endpointAddress)
                return setting.descriptor.bInterfaceNumber;
    return -1;
}

// The caller holds mutex_ and passes the list to finish() after releasing it. Within a queue the
// transfers keep the order in which they were submitted.
void SimulatedUnit::takePending(std::function<bool(uint8_t)> which, NtStatus status, int32_t usbdStatus,
                                Completions& done)
{
    auto take = [&](auto& queue, auto transferOf) {
        for (auto it = queue.begin(); it != queue.end();)
        {
            std::shared_ptr<Transfer> t = transferOf(*it);
            if (which(t->endpointAddress))
            {
                // A cancelled input transfer reports no bytes, even if some of its packets were
                // filled already.
                t->bytesTransferred = 0;
                done.push_back(Completion{std::move(t), status, usbdStatus});
                it = queue.erase(it);
            }
            else
                ++it;
        }
    };
    take(audioIn_, [](PendingIn& p) { return p.transfer; });
    take(audioOut_, [](PendingOut& p) { return p.transfer; });
    take(bulkIn_, [](std::shared_ptr<Transfer>& t) { return t; });
    take(bulkOut_, [](std::shared_ptr<Transfer>& t) { return t; });
    take(otherPending_, [](std::shared_ptr<Transfer>& t) { return t; });
}

// Ends a transfer on any pipe but audio output, which has completeOutput(). One waiting injected
// error is used up here and turns the result into a stall, also on the transfer's packets.
void SimulatedUnit::complete(std::shared_ptr<Transfer> t, uint32_t bytes, UnitPipe pipe, Completions& done)
{
    auto& errors = transferErrors_[static_cast<size_t>(pipe)];
    if (errors > 0)
    {
        --errors;
        ++errorsInjected_;
        t->bytesTransferred = 0;
        for (auto& packet : t->packets)
            packet.status = usb::kUsbdStatusStallPid;
        done.push_back(Completion{std::move(t), STATUS_UNSUCCESSFUL, usb::kUsbdStatusStallPid});
        return;
    }
    t->bytesTransferred = bytes;
    done.push_back(Completion{std::move(t), STATUS_SUCCESS, 0});
}

// Must run without mutex_, because a callback may call the port again, for example to submit its
// next transfer.
void SimulatedUnit::finish(Completions& done)
{
    for (auto& c : done)
    {
        c.transfer->status = c.status;
        c.transfer->usbdStatus = c.usbdStatus;
        // Cleared before the callback: if that submits the same transfer again, portSubmit() sets
        // the flag anew, and clearing it later would undo that.
        c.transfer->inFlight = false;
        if (c.transfer->onComplete)
            c.transfer->onComplete(*c.transfer);
    }
    // Drops the references but keeps the list's memory, which run() uses again.
    done.clear();
}

// ---- the stream ----

void SimulatedUnit::rebuildFormat()
{
    // A combination that create() does not accept leaves format_ empty; the stream then does not
    // start, and output is not decoded.
    format_ = UnitStreamFormat::create(model_->productType, gen1_, audioInMaxPacket_);
    if (format_)
    {
        packetSamples_.assign(size_t{format_->inputFramesPerPacket()} * format_->inputChannels(), 0);
        privateReader_.reset(format_->privateBytesPerFrame());
    }
}

// Puts both directions back to frame 0 but leaves queued transfers and queued private data alone.
// The caller holds mutex_.
void SimulatedUnit::endStream()
{
    streaming_ = false;
    inputIndex_ = 0;
    outputIndex_ = 0;
    outputSeen_ = false;
    underrunning_ = false;
    framesInPacket_ = 0;
    answers_.clear();
    pulseCount_ = 0;
    // Without this, samples of the old stream would carry tags that match the new stream's frame
    // numbers and would be looped back into it.
    std::fill(loopTag_.begin(), loopTag_.end(), 0);
    rebuildFormat();
}

void SimulatedUnit::startStream()
{
    // The stream starts with the first input transfer after the audio
    // settings were selected; frames are counted from here in both directions.
    streaming_ = format_.has_value();
    // The bus may not have run an idle unit for a while: none of the frames
    // since then belongs to the stream.
    processedFrame_ = frameNowLocked();
}

void SimulatedUnit::acceptOutput(PendingOut& pending)
{
    if (!format_)
        return;
    Transfer& t = *pending.transfer;
    // The injected error is taken at submission and remembered in the pending entry;
    // completeOutput() then reports the failure when the transfer's frames have passed.
    auto& errors = transferErrors_[static_cast<size_t>(UnitPipe::AudioOut)];
    const bool failed = errors > 0;
    if (failed)
        --errors;
    pending.failed = failed;
    // Underruns are counted from here on, so a stream that just records reports none.
    outputSeen_ = true;
    const uint32_t outputs = format_->outputChannels();
    const uint32_t privateBytes = format_->privateBytesPerFrame();
    const size_t usable = std::min<size_t>(t.length, t.buffer.size());

    auto takePacket = [&](std::span<const uint8_t> packet) {
        const auto decoded = format_->decodeOutput(packet, decodeSamples_.data(), decodePrivate_.data());
        // A malformed packet adds no frames, so the ones after it move up in the stream. A
        // transfer with nothing but such packets has no frames left and completes on the next
        // step.
        if (!decoded.valid)
        {
            ++malformedOutput_;
            return;
        }
        pending.framesLeft += decoded.frames;
        for (uint32_t frame = 0; frame < decoded.frames; ++frame, ++outputIndex_)
        {
            // A failed transfer still takes its frames' place on the stream.
            if (failed)
                continue;
            const int32_t* samples = &decodeSamples_[size_t{frame} * outputs];
            const size_t slot = outputIndex_ % kLoopbackFrames;
            for (uint32_t c = 0; c < outputs; ++c)
            {
                // Peaks and the first loud frame are taken at submission too, so they can show
                // frames that have not yet passed.
                outputPeaks_[c] = std::max(outputPeaks_[c], magnitude(samples[c]));
                if (firstAboveHalf_[c] < 0 && magnitude(samples[c]) > kHalfScale)
                    firstAboveHalf_[c] = static_cast<int64_t>(outputIndex_);
                loop_[slot * outputs + c] = samples[c];
            }
            // The tag names the exact frame: slot 0 serves many frames in turn, and a tag of 501
            // says that the samples are those of frame 500.
            loopTag_[slot] = outputIndex_ + 1;
            // This calls latencyPulse() or transportRecord() on this object, which therefore run
            // with mutex_ held.
            privateReader_.frame(&decodePrivate_[size_t{frame} * privateBytes], outputIndex_, *this);
            ++outputFrames_;
        }
    };

    if (!t.packets.empty())
    {
        for (size_t i = 0; i < t.packets.size(); ++i)
        {
            const uint32_t room = packetRoom(t, i);
            takePacket(std::span<const uint8_t>(t.buffer.data() + t.packets[i].offset, room));
        }
    }
    else
    {
        const uint32_t stride = format_->outputPacketBytes();
        // Without packet descriptors the buffer is cut into whole packets; a shorter rest at the
        // end is left out. A stride of zero would keep the loop from moving on, hence the test.
        for (size_t offset = 0; stride > 0 && offset + stride <= usable; offset += stride)
            takePacket(std::span<const uint8_t>(t.buffer.data() + offset, stride));
    }
}

// Does not go through complete(), since the error was already taken off the count in
// acceptOutput() and must not be taken twice.
void SimulatedUnit::completeOutput(Completions& done)
{
    PendingOut pending = std::move(audioOut_.front());
    audioOut_.pop_front();
    Transfer& t = *pending.transfer;
    if (pending.failed)
    {
        ++errorsInjected_;
        t.bytesTransferred = 0;
        for (auto& packet : t.packets)
            packet.status = usb::kUsbdStatusStallPid;
        done.push_back(Completion{std::move(pending.transfer), STATUS_UNSUCCESSFUL, usb::kUsbdStatusStallPid});
        return;
    }
    t.bytesTransferred = static_cast<uint32_t>(std::min<size_t>(t.length, t.buffer.size()));
    done.push_back(Completion{std::move(pending.transfer), STATUS_SUCCESS, 0});
}

void SimulatedUnit::latencyPulse(uint64_t frame)
{
    ++pulsesReceived_;
    uint64_t at = frame + config_.latencyFrames;
    switch (config_.latencyAnswer)
    {
    case LatencyAnswer::Never:
        return;
    case LatencyAnswer::Wrong:
        // With a latency of 256, pulses on frames 1000, 2000 and 3000 are answered on 1256, 2257
        // and 3258: the added error goes 0, 1, 2 and round again.
        at += pulseCount_ % 3;
        break;
    case LatencyAnswer::Normal:
        break;
    }
    ++pulseCount_;
    // Input may already have passed the wanted frame; the answer then goes into the next frame
    // recorded.
    at = std::max(at, inputIndex_);
    if (answers_.size() >= kMaxAnswers)
        return;
    // Kept in order because stepAudioFrame() looks at the front alone, and a latency lowered in
    // between can make a later pulse due sooner.
    answers_.insert(std::upper_bound(answers_.begin(), answers_.end(), at), at);
}

void SimulatedUnit::transportRecord(const uint8_t* record, uint64_t frame)
{
    ++transportRecords_;
    noteScratch_.clear();
    const TransportRecord decoded = decodeTransportRecord(record, frame, &noteScratch_);
    // A record without valid transport data still counts and may carry notes, but it leaves the
    // last good transport standing.
    if (decoded.transportValid())
        lastTransport_ = decoded;
    notesReceived_ += noteScratch_.size();
    for (const auto& note : noteScratch_)
    {
        // The oldest note makes way for the new one, while notesReceived_ goes on counting the
        // full number.
        if (notes_.size() == UnitReport::kMaxRecordedNotes)
            notes_.pop_front();
        notes_.push_back(note);
    }
}

// Gives the first frame at which a run has something to do, so the bus can sleep until then; none
// when unplugged or when nothing is due. Bulk transfers are not considered, because submitting one
// wakes the bus.
std::optional<uint64_t> SimulatedUnit::nextEventFrame() const
{
    std::lock_guard lock(mutex_);
    if (!plugged_)
        return std::nullopt;
    std::optional<uint64_t> next;
    auto consider = [&next](uint64_t frame) { next = next ? std::min(*next, frame) : frame; };
    if (configured_)
        consider(nextHeartbeatFrame_);
    if (!streaming_ || audioStopped_ || !format_)
        return next;
    // At least one frame ahead, also for a transfer with no frames left, so that the event lies in
    // the future.
    if (!audioOut_.empty())
        consider(processedFrame_ + std::max<uint64_t>(1, audioOut_.front().framesLeft));
    if (!audioIn_.empty())
    {
        const PendingIn& head = audioIn_.front();
        const Transfer& t = *head.transfer;
        const uint32_t stride = std::max<uint32_t>(1, format_->inputPacketBytes());
        const uint32_t packets = t.packets.empty()
                                     ? std::min<uint32_t>(t.length, static_cast<uint32_t>(t.buffer.size())) / stride
                                     : static_cast<uint32_t>(t.packets.size());
        const uint64_t left = std::max<uint64_t>(1, packets > head.packetsFilled ? packets - head.packetsFilled : 1);
        const uint64_t frames = left * format_->inputFramesPerPacket();
        // With 8 frames a packet, 10 packets of which 3 are filled, and 5 frames in the packet
        // being built, the transfer is complete after 7 * 8 - 5 = 51 frames.
        consider(processedFrame_ + (frames > framesInPacket_ ? frames - framesInPacket_ : 1));
    }
    return next;
}

// Passes one frame in each direction. It needs format_ to be set, which run() checks, and mutex_
// held.
void SimulatedUnit::stepAudioFrame(Completions& done)
{
    // Output: one frame of the oldest output transfer passes.
    while (!audioOut_.empty() && audioOut_.front().framesLeft == 0)
        completeOutput(done);
    if (!audioOut_.empty())
    {
        underrunning_ = false;
        if (--audioOut_.front().framesLeft == 0)
            completeOutput(done);
    }
    else if (outputSeen_)
    {
        // The silence played now takes its frame's place on the stream, so
        // that later output loops back in step with the input again.
        ++outputIndex_;
        ++underrunFrames_;
        // A gap is one event however long it lasts, while its frames are counted one by one; the
        // next output frame ends it.
        if (!underrunning_)
            ++underrunEvents_;
        underrunning_ = true;
    }

    // Input: the frame the unit records now.
    const uint32_t inputs = format_->inputChannels();
    // Silence is the base. Loopback, counter, tone and pulse follow in this order, and each
    // overwrites the channels it uses, so the pulse is never covered by another signal.
    std::fill(frameSamples_.begin(), frameSamples_.end(), 0);
    if (config_.loopback)
    {
        const size_t slot = inputIndex_ % kLoopbackFrames;
        // Samples are used just if the slot holds this very frame. If its output has not arrived,
        // or another frame has taken the slot, the input stays silent.
        if (loopTag_[slot] == inputIndex_ + 1)
        {
            const uint32_t outputs = format_->outputChannels();
            for (uint32_t c = 0; c < std::min(inputs, outputs); ++c)
                frameSamples_[c] = loop_[slot * outputs + c];
        }
    }
    if (config_.counter)
        for (uint32_t c = 0; c < inputs; ++c)
            frameSamples_[c] = counterSample(c, inputIndex_);
    if (config_.toneFrequency > 0.0)
    {
        // The unit's own 48 kHz clock paces the tone.
        const double gain = std::pow(10.0, config_.toneLevelDb / 20.0);
        // The level is in decibels of full scale: -20 dB gives a gain of 0.1.
        const auto sample = static_cast<int32_t>(std::lround(gain * std::sin(tonePhase_) * kFullScale));
        // The tone goes on two neighbouring inputs, fewer if the format has no more channels.
        for (uint32_t c = model_->toneFirstInput; c < std::min<uint32_t>(inputs, model_->toneFirstInput + 2); ++c)
            frameSamples_[c] = sample;
        // Wrapped to one turn, so the phase stays small and loses no precision in a long stream.
        tonePhase_ = std::fmod(tonePhase_ + 2.0 * 3.14159265358979323846 * config_.toneFrequency / 48000.0,
                               2.0 * 3.14159265358979323846);
    }
    bool answerNow = false;
    // Answers due on the same frame fall together: they make one pulse and count as one answered.
    while (!answers_.empty() && answers_.front() <= inputIndex_)
    {
        answers_.pop_front();
        answerNow = true;
    }
    if (answerNow && format_->pulseChannel() >= 0)
    {
        frameSamples_[static_cast<size_t>(format_->pulseChannel())] = kFullScale;
        ++pulsesAnswered_;
    }
    // Frames are gathered interleaved; when the packet's last frame is in, it is handed on and the
    // next begins at the front.
    std::copy(frameSamples_.begin(), frameSamples_.end(), packetSamples_.begin() + framesInPacket_ * inputs);
    ++inputIndex_;
    ++inputFrames_;
    if (++framesInPacket_ == format_->inputFramesPerPacket())
    {
        deliverInputPacket(done);
        framesInPacket_ = 0;
    }
}

// Puts the finished packet into the oldest input transfer with room, going on to the next one if a
// transfer ends without taking it. The caller resets framesInPacket_.
void SimulatedUnit::deliverInputPacket(Completions& done)
{
    const uint32_t frames = format_->inputFramesPerPacket();
    // The queue's next private bytes; they leave the queue only with a
    // packet that is placed.
    const size_t room = format_->privateInputBytes();
    // The bytes are copied but stay queued; takePrivate() removes them once the packet is placed,
    // so a lost packet does not cost queued data.
    const size_t privateCount = std::min<size_t>(room, privateQueueCount_);
    for (size_t i = 0; i < privateCount; ++i)
        packetPrivate_[i] = privateQueue_[(privateQueueHead_ + i) % privateQueue_.size()];
    // Then what the firmware streams of its own, in the room the queue left;
    // a packet that is lost loses those bytes with it.
    const size_t streamed =
        room == 0 ? 0
                  : bulk_.inputPrivateData(inputIndex_, std::span<uint8_t>(packetPrivate_.data() + privateCount,
                                                                           room - privateCount));
    const std::span<const uint8_t> privateBytes(packetPrivate_.data(), privateCount + streamed);
    const auto takePrivate = [&] {
        privateQueueHead_ = (privateQueueHead_ + privateCount) % privateQueue_.size();
        privateQueueCount_ -= privateCount;
    };
    while (!audioIn_.empty())
    {
        PendingIn& head = audioIn_.front();
        Transfer& t = *head.transfer;
        bool full = false;
        bool placed = false;
        if (!t.packets.empty())
        {
            const size_t i = head.packetsFilled;
            // Read before the line below overwrites the length: until then it is the driver's
            // limit, afterwards the number of bytes delivered.
            const uint32_t room = packetRoom(t, i);
            const uint32_t n =
                format_->encodeInput(packetSamples_.data(), frames,
                                     std::span<uint8_t>(t.buffer.data() + t.packets[i].offset, room), privateBytes);
            t.packets[i].length = n;
            t.packets[i].status = 0;
            head.bytes += n;
            ++head.packetsFilled;
            placed = n > 0;
            full = head.packetsFilled == t.packets.size();
        }
        else
        {
            const uint32_t stride = format_->inputPacketBytes();
            // Without packet descriptors, packets lie one after another at multiples of the packet
            // size. A buffer too small for one counts as full at once and completes empty, and the
            // next transfer is tried.
            const uint32_t capacity = std::min<uint32_t>(t.length, static_cast<uint32_t>(t.buffer.size())) / stride;
            if (head.packetsFilled < capacity)
            {
                const uint32_t n = format_->encodeInput(
                    packetSamples_.data(), frames,
                    std::span<uint8_t>(t.buffer.data() + size_t{head.packetsFilled} * stride, stride), privateBytes);
                head.bytes += n;
                ++head.packetsFilled;
                placed = n > 0;
            }
            full = head.packetsFilled >= capacity;
        }
        if (full)
        {
            // Moved out before the pop; head and t refer to the queue's element and must not be
            // used after it.
            PendingIn finished = std::move(audioIn_.front());
            audioIn_.pop_front();
            complete(std::move(finished.transfer), finished.bytes, UnitPipe::AudioIn, done);
        }
        if (placed)
        {
            takePrivate();
            ++inputPackets_;
            return;
        }
        if (!full)
            break; // room too small for a packet: the packet is lost
    }
    // Reached when no transfer was waiting or none could take the packet. The stream's position
    // has moved on all the same, so the driver sees a gap and later frames keep their place in
    // time.
    ++inputPacketsLost_;
}
} // namespace linqora::unit
