/*
 * Simulates a USB unit in memory: the constructor fixes its descriptors, and the methods then
 * serve requests from state that tests can change. That changing state sits behind one
 * non-recursive mutex, while the descriptors are read without it because they stay as constructed.
 * Control requests pass through the hook, then the injected failures, then answer, and are logged
 * at the end. Submitted transfers wait in a queue per endpoint until they are completed, cancelled
 * or aborted. Control, submit and completion callbacks run with the mutex released, so they may
 * call back into the device.
 */
#include "platform/usb/FakeUsbDevice.h"

#include "foundation/ProductTypes.h"

#include <algorithm>
#include <cstring>

namespace linqora::usb
{
using namespace kmdf;

namespace
{
// Bit 7 is the direction (set for device to host), bits 5-6 hold 2 for a vendor request, and the
// low bits name the recipient: 0 the device, 1 an interface.
constexpr uint8_t kVendorDeviceIn = 0xC0;
constexpr uint8_t kVendorDeviceOut = 0x40;
constexpr uint8_t kVendorInterfaceIn = 0xC1;
constexpr uint8_t kVendorInterfaceOut = 0x41;

void putLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
} // namespace

// The family-mode id wins, then the first listed id of the product type; a type with neither gets
// 0xFFFF.
uint16_t FakeUsbDevice::usbProductIdFor(int productType)
{
    if (const uint16_t familyMode = foundation::familyModeUsbProductIdOf(productType); familyMode != 0)
        return familyMode;
    const auto ids = foundation::usbProductIdsOf(productType);
    return ids.empty() ? uint16_t{0xFFFF} : ids.front();
}

// Text beyond 16 bytes is cut. Text of exactly 16 bytes leaves no terminating zero, so readers
// must go by the array size.
std::array<uint8_t, 16> FakeUsbDevice::osVersionText(const std::string& text)
{
    std::array<uint8_t, 16> bytes{};
    std::memcpy(bytes.data(), text.data(), std::min<size_t>(text.size(), bytes.size()));
    return bytes;
}

std::vector<uint8_t> FakeUsbDevice::configurationFor(const Options& options)
{
    // A supplied descriptor is returned untouched, so omitInterface and bulkInterface have no
    // effect on it.
    if (options.configuration)
        return *options.configuration;
    ConfigurationBuilder b;
    auto wanted = [&](uint8_t number) { return !options.omitInterface || *options.omitInterface != number; };
    // Any generation other than 1 or 2 falls through to the last layout.
    const int generation = foundation::streamGeneration(options.productType);
    if (generation == 1)
    {
        // Audio in and out with one alternate setting per bit depth and
        // channel count; a bulk interface for the unit's data.
        if (wanted(0))
            for (uint8_t alt = 0; alt <= 7; ++alt)
            {
                // Setting 0 carries no endpoint, so the interface can be selected without
                // streaming; settings 1 to 7 each repeat the same endpoint address.
                b.interface(0, alt, 0xFF, 1);
                if (alt > 0)
                    b.endpoint(0x83, EndpointType::Isochronous, 1023, 1);
            }
        if (wanted(1))
            for (uint8_t alt = 0; alt <= 7; ++alt)
            {
                b.interface(1, alt, 0xFF, 2);
                if (alt > 0)
                    b.endpoint(0x03, EndpointType::Isochronous, 1023, 1);
            }
        if (options.bulkInterface && wanted(2))
            b.interface(2, 0).endpoint(0x82, EndpointType::Bulk, 64).endpoint(0x02, EndpointType::Bulk, 64);
    }
    else if (generation == 2)
    {
        if (wanted(0))
            b.interface(0, 0, 0xFF, 0);
        if (wanted(1))
            for (uint8_t alt = 0; alt <= 3; ++alt)
            {
                // Same pattern as generation 1, but with bulk pipes, three streaming settings
                // instead of seven, and the streams on interfaces 1 and 2 instead of 0 and 1.
                b.interface(1, alt, 0xFF, 1);
                if (alt > 0)
                    b.endpoint(0x83, EndpointType::Bulk, 512);
            }
        if (wanted(2))
            for (uint8_t alt = 0; alt <= 3; ++alt)
            {
                b.interface(2, alt, 0xFF, 2);
                if (alt > 0)
                    b.endpoint(0x03, EndpointType::Bulk, 512);
            }
        if (options.bulkInterface && wanted(3))
            b.interface(3, 0).endpoint(0x82, EndpointType::Bulk, 512).endpoint(0x02, EndpointType::Bulk, 512);
    }
    else
    {
        if (wanted(0))
        {
            // The idle and the streaming setting are written out separately because there is just
            // one of each. Packet size and interval come from the options, so a test can vary them
            // without supplying a whole descriptor.
            b.interface(0, 0, 0xFF, 1);
            b.interface(0, 1, 0xFF, 1)
                .endpoint(0x81, EndpointType::Isochronous, options.gen3InputMaxPacket, options.gen3InputInterval);
        }
        if (wanted(1))
        {
            b.interface(1, 0, 0xFF, 2);
            b.interface(1, 1, 0xFF, 2)
                .endpoint(0x01, EndpointType::Isochronous, options.gen3OutputMaxPacket, options.gen3OutputInterval);
        }
        if (wanted(2))
            b.interface(2, 0, 0x03, 0).endpoint(0x84, EndpointType::Interrupt, 16, 4); // not the unit's audio
        if (options.bulkInterface && wanted(3))
            b.interface(3, 0).endpoint(0x82, EndpointType::Bulk, 512).endpoint(0x02, EndpointType::Bulk, 512);
    }
    return b.build();
}

std::shared_ptr<FakeUsbDevice> FakeUsbDevice::create(Options options)
{
    return std::make_shared<FakeUsbDevice>(std::move(options));
}

// The parameter is moved from, so the body must read options_. The configuration is built before
// it is parsed into settings_. A supplied one that does not parse leaves settings_ empty, and then
// every selected setting and every submitted transfer is refused with STATUS_INVALID_PARAMETER.
FakeUsbDevice::FakeUsbDevice(Options options) : options_(std::move(options))
{
    device_.idVendor = foundation::unitVendorId;
    device_.idProduct = options_.usbProductId != 0 ? options_.usbProductId : usbProductIdFor(options_.productType);
    configuration_ = configurationFor(options_);
    settings_ = parseConfiguration(configuration_).value_or(std::vector<AlternateSetting>{});
    unit_.uid = options_.uid;
    const char name[] = "Fake unit";
    // sizeof includes the terminating zero, so 10 bytes are copied; the rest of the 32 are already
    // zero.
    std::memcpy(unit_.name.data(), name, sizeof(name));
    // The two literals join into 02002.00: four digits, then the version text, then 8 zero bytes
    // of padding.
    unit_.osVersion = osVersionText("0200" "2.00");
    unit_.channelMap[0] = {0xA0, 0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    unit_.channelMap[1] = {0x20, 0x21, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
}

// The callback runs while the mutex is held, so the change is atomic to other threads, but it must
// not call a method of this object that takes the mutex, or it deadlocks.
void FakeUsbDevice::withUnit(const std::function<void(UnitState&)>& change)
{
    std::lock_guard lock(mutex_);
    change(unit_);
}

FakeUsbDevice::UnitState FakeUsbDevice::unit() const
{
    std::lock_guard lock(mutex_);
    return unit_;
}

// Rules accumulate, and controlTransfer uses the last match: a Short rule followed by a Stall rule
// for the same request stalls. A rule stays in force until clearControlFailures removes them all.
void FakeUsbDevice::failControl(uint8_t bmRequestType, uint8_t bRequest, Failure failure, uint32_t shortBytes)
{
    std::lock_guard lock(mutex_);
    failures_.push_back(FailureRule{bmRequestType, bRequest, failure, shortBytes});
}

void FakeUsbDevice::clearControlFailures()
{
    std::lock_guard lock(mutex_);
    failures_.clear();
}

void FakeUsbDevice::setControlHook(ControlHook hook)
{
    std::lock_guard lock(mutex_);
    controlHook_ = std::move(hook);
}

void FakeUsbDevice::failSubmits(NtStatus status)
{
    std::lock_guard lock(mutex_);
    submitFailure_ = status;
}

std::vector<FakeUsbDevice::ControlRecord> FakeUsbDevice::controlLog() const
{
    std::lock_guard lock(mutex_);
    return controlLog_;
}

std::vector<std::vector<InterfaceSelection>> FakeUsbDevice::configurationLog() const
{
    std::lock_guard lock(mutex_);
    return configurationLog_;
}

std::vector<InterfaceSelection> FakeUsbDevice::setInterfaceLog() const
{
    std::lock_guard lock(mutex_);
    return setInterfaceLog_;
}

bool FakeUsbDevice::isConfigured() const
{
    std::lock_guard lock(mutex_);
    return configured_;
}

// Reports -1 until setConfiguration succeeds. After that, an interface nobody selected explicitly
// reports 0.
int FakeUsbDevice::alternateSetting(uint8_t interfaceNumber) const
{
    std::lock_guard lock(mutex_);
    auto it = alternate_.find(interfaceNumber);
    return configured_ && it != alternate_.end() ? it->second : -1;
}

int FakeUsbDevice::cyclePortCount() const
{
    std::lock_guard lock(mutex_);
    return cyclePorts_;
}

void FakeUsbDevice::setFrameNumber(uint32_t frame)
{
    std::lock_guard lock(mutex_);
    frame_ = frame;
}

size_t FakeUsbDevice::pendingTransfers(uint8_t endpointAddress) const
{
    std::lock_guard lock(mutex_);
    auto it = pending_.find(endpointAddress);
    return it == pending_.end() ? 0 : it->second.size();
}

size_t FakeUsbDevice::pendingTransfers() const
{
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& [endpoint, queue] : pending_)
        count += queue.size();
    return count;
}

// Ownership passes to the caller and the transfer is not completed here. The caller has to call
// finish itself, or the submitter never hears of it.
std::shared_ptr<Transfer> FakeUsbDevice::takeTransfer(uint8_t endpointAddress)
{
    std::lock_guard lock(mutex_);
    auto it = pending_.find(endpointAddress);
    if (it == pending_.end() || it->second.empty())
        return nullptr;
    auto transfer = it->second.front();
    it->second.pop_front();
    return transfer;
}

// The result fields are written and inFlight cleared before onComplete, so the callback sees the
// final state. No lock is taken; the transfer must already be out of its queue.
void FakeUsbDevice::finish(Transfer& transfer, NtStatus status, int32_t usbdStatus)
{
    transfer.status = status;
    transfer.usbdStatus = usbdStatus;
    transfer.inFlight = false;
    if (transfer.onComplete)
        transfer.onComplete(transfer);
}

bool FakeUsbDevice::completeNext(uint8_t endpointAddress, const std::function<void(Transfer&)>& fill, NtStatus status)
{
    auto transfer = takeTransfer(endpointAddress);
    if (!transfer)
        return false;
    // Defaults are set before fill runs, so fill can override them. An IN transfer starts at zero
    // bytes with empty packets, which keeps stale lengths from looking like received data.
    if (!transfer->isIn())
    {
        transfer->bytesTransferred = transfer->length;
    }
    else
    {
        transfer->bytesTransferred = 0;
        for (auto& packet : transfer->packets)
            packet.length = 0;
    }
    if (fill)
        fill(*transfer);
    // The USB status follows from the NT status: 0 on success, a stall for any failure. A test
    // that needs another USB status uses takeTransfer and finish.
    finish(*transfer, status, ntSuccess(status) ? 0 : kUsbdStatusStallPid);
    return true;
}

void FakeUsbDevice::setSubmitHook(SubmitHook hook)
{
    std::lock_guard lock(mutex_);
    submitHook_ = std::move(hook);
}

DeviceDescriptor FakeUsbDevice::deviceDescriptor() const { return device_; }

std::vector<uint8_t> FakeUsbDevice::configurationDescriptor() const { return configuration_; }

bool FakeUsbDevice::hasSetting(uint8_t interfaceNumber, uint8_t alternateSetting) const
{
    return std::any_of(settings_.begin(), settings_.end(), [&](const AlternateSetting& s) {
        return s.descriptor.bInterfaceNumber == interfaceNumber && s.descriptor.bAlternateSetting == alternateSetting;
    });
}

// Searches all alternate settings, not just the selected ones, so submitTransfer also accepts an
// endpoint whose setting is not currently selected.
bool FakeUsbDevice::hasEndpoint(uint8_t endpointAddress) const
{
    for (const auto& setting : settings_)
        for (const auto& endpoint : setting.endpoints)
            if (endpoint.bEndpointAddress == endpointAddress)
                return true;
    return false;
}

NtStatus FakeUsbDevice::setConfiguration(std::span<const InterfaceSelection> selections)
{
    // All selections are checked before anything changes, so a refused call leaves the old
    // configuration in place and is not logged.
    for (const auto& selection : selections)
        if (!hasSetting(selection.interfaceNumber, selection.alternateSetting))
            return STATUS_INVALID_PARAMETER;
    std::lock_guard lock(mutex_);
    configurationLog_.emplace_back(selections.begin(), selections.end());
    // Each interface goes back to setting 0 first, then the selections are laid over that.
    // Selecting only 0/1 on a device with interfaces 0 to 3 gives 1, 0, 0, 0, whatever was
    // selected before.
    alternate_.clear();
    for (const auto& setting : settings_)
        alternate_[setting.descriptor.bInterfaceNumber] = 0;
    for (const auto& selection : selections)
        alternate_[selection.interfaceNumber] = selection.alternateSetting;
    configured_ = true;
    return STATUS_SUCCESS;
}

NtStatus FakeUsbDevice::setInterface(uint8_t interfaceNumber, uint8_t alternateSetting)
{
    // An unknown setting is reported before the configured state is looked at, so it gives
    // STATUS_INVALID_PARAMETER even on an unconfigured device.
    if (!hasSetting(interfaceNumber, alternateSetting))
        return STATUS_INVALID_PARAMETER;
    std::lock_guard lock(mutex_);
    if (!configured_)
        return STATUS_INVALID_DEVICE_STATE;
    setInterfaceLog_.push_back(InterfaceSelection{interfaceNumber, alternateSetting});
    alternate_[interfaceNumber] = alternateSetting;
    return STATUS_SUCCESS;
}

// Takes the mutex in separate steps: to copy the hook and failure rule, inside answer, and to
// write the log. It must not hold the mutex across the hook or answer, since answer locks it
// again.
ControlResult FakeUsbDevice::controlTransfer(const SetupPacket& setup, std::span<uint8_t> data,
                                             std::chrono::milliseconds)
{
    ControlHook hook;
    std::optional<FailureRule> failure;
    {
        std::lock_guard lock(mutex_);
        hook = controlHook_;
        for (const auto& rule : failures_)
            if (rule.bmRequestType == setup.bmRequestType && rule.bRequest == setup.bRequest)
                failure = rule;
    }
    ControlResult result;
    // A result from the hook outranks any injected failure; the failure rules apply only when the
    // hook returns nullopt or is not set.
    std::optional<ControlResult> hooked = hook ? hook(setup, data) : std::nullopt;
    if (hooked)
        result = *hooked;
    else if (failure && failure->failure == Failure::Stall)
        result = ControlResult{STATUS_UNSUCCESSFUL, 0};
    else if (failure && failure->failure == Failure::Timeout)
        result = ControlResult{STATUS_IO_TIMEOUT, 0};
    else
    {
        // A Short failure still lets the unit act in full and only lowers the reported count. With
        // shortBytes 7, an identifier request writes 8 bytes into the buffer but reports 7. A
        // shortBytes above the real answer changes nothing.
        result = answer(setup, data);
        if (failure && failure->failure == Failure::Short && ntSuccess(result.status))
            result.bytesTransferred = std::min(result.bytesTransferred, failure->shortBytes);
    }
    std::lock_guard lock(mutex_);
    // A hook may report more bytes than the buffer holds, so the count is clamped before the log
    // copies from it. Injected stalls and timeouts report 0 and are logged with empty data.
    const size_t moved = std::min<size_t>(result.bytesTransferred, data.size());
    controlLog_.push_back(
        ControlRecord{setup, std::vector<uint8_t>(data.begin(), data.begin() + static_cast<long>(moved)), result.status});
    return result;
}

ControlResult FakeUsbDevice::answer(const SetupPacket& setup, std::span<uint8_t> data)
{
    std::lock_guard lock(mutex_);
    // Cuts the answer to the caller's buffer and still reports success: a 4-byte buffer gets the
    // first 4 bytes of the identifier. The buffer size decides, not wLength.
    auto reply = [&](const uint8_t* bytes, size_t size) {
        const size_t n = std::min(size, data.size());
        std::memcpy(data.data(), bytes, n);
        return ControlResult{STATUS_SUCCESS, static_cast<uint32_t>(n)};
    };
    const ControlResult stall{STATUS_UNSUCCESSFUL, 0};
    // For the interface requests wIndex picks the stream, 0 input and 1 output. It indexes
    // two-element arrays, hence the check against 1 in both interface branches.
    const uint16_t stream = setup.wIndex;

    if (setup.bmRequestType == kVendorDeviceIn)
    {
        switch (setup.bRequest)
        {
        case 0: {
            uint8_t uid[8];
            // Lowest byte first: the default 0x1234 is sent as 34 12 followed by six zeros.
            for (int i = 0; i < 8; ++i)
                uid[i] = static_cast<uint8_t>(unit_.uid >> (8 * i));
            return reply(uid, sizeof(uid));
        }
        case 1:
            return reply(unit_.name.data(), unit_.name.size());
        case 2:
            return reply(unit_.osVersion.data(), unit_.osVersion.size());
        case 4: {
            // High byte first, unlike the identifier and the counters: versions 129 and 2 are sent
            // as 00 81 00 02.
            const uint8_t versions[4] = {static_cast<uint8_t>(unit_.protocolVersion >> 8),
                                         static_cast<uint8_t>(unit_.protocolVersion),
                                         static_cast<uint8_t>(unit_.headerVersion >> 8),
                                         static_cast<uint8_t>(unit_.headerVersion)};
            return reply(versions, sizeof(versions));
        }
        case 5: {
            uint8_t counter[4];
            putLe32(counter, unit_.streamingErrorCounter);
            return reply(counter, sizeof(counter));
        }
        case 6: {
            uint8_t counters[24];
            for (size_t i = 0; i < 6; ++i)
                putLe32(counters + 4 * i, unit_.usbErrors[i]);
            return reply(counters, sizeof(counters));
        }
        default:
            return stall;
        }
    }
    if (setup.bmRequestType == kVendorDeviceOut)
    {
        // The name is replaced as a whole. Fewer than 32 bytes stall and leave the old name; bytes
        // beyond 32 are ignored and not counted as moved.
        if (setup.bRequest == 1 && data.size() >= unit_.name.size())
        {
            std::memcpy(unit_.name.data(), data.data(), unit_.name.size());
            return ControlResult{STATUS_SUCCESS, static_cast<uint32_t>(unit_.name.size())};
        }
        return stall;
    }
    if (setup.bmRequestType == kVendorInterfaceIn)
    {
        if (stream > 1)
            return stall;
        if (setup.bRequest == 2)
        {
            const uint8_t depth = unit_.bitDepth[stream];
            return reply(&depth, 1);
        }
        if (setup.bRequest == 3)
            return reply(unit_.channelMap[stream].data(), 8);
        return stall;
    }
    if (setup.bmRequestType == kVendorInterfaceOut)
    {
        if (stream > 1)
            return stall;
        if (setup.bRequest == 0)
        {
            // The depth travels in wValue, with no data stage needed. Other values stall and keep
            // the current depth.
            if (setup.wValue != 16 && setup.wValue != 24)
                return stall;
            unit_.bitDepth[stream] = static_cast<uint8_t>(setup.wValue);
            return ControlResult{STATUS_SUCCESS, 0};
        }
        if (setup.bRequest == 1)
        {
            // The map must be exactly 8 bytes, so a partial write cannot mix old and new entries.
            if (data.size() != 8)
                return stall;
            std::memcpy(unit_.channelMap[stream].data(), data.data(), 8);
            return ControlResult{STATUS_SUCCESS, 8};
        }
        // Further settings requests of newer firmware: taken as they come.
        return ControlResult{STATUS_SUCCESS, static_cast<uint32_t>(data.size())};
    }
    // Standard and class requests end up here too: only the four vendor request types are
    // answered.
    return stall;
}

uint32_t FakeUsbDevice::currentFrameNumber() const
{
    std::lock_guard lock(mutex_);
    return frame_;
}

NtStatus FakeUsbDevice::cyclePort()
{
    std::lock_guard lock(mutex_);
    ++cyclePorts_;
    return STATUS_SUCCESS;
}

NtStatus FakeUsbDevice::submitTransfer(const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer || !hasEndpoint(transfer->endpointAddress))
        return STATUS_INVALID_PARAMETER;
    SubmitHook hook;
    {
        std::lock_guard lock(mutex_);
        // An injected failure returns before queueing, so the transfer never becomes pending and
        // the submit hook does not see it.
        if (!ntSuccess(submitFailure_))
            return submitFailure_;
        // Queued before the hook runs, so the hook can complete it with completeNext. The transfer
        // may therefore already be finished when submitTransfer returns.
        pending_[transfer->endpointAddress].push_back(transfer);
        hook = submitHook_;
    }
    if (hook)
        hook(transfer);
    return STATUS_SUCCESS;
}

// Matches by address, not by content. A transfer that is no longer queued is left alone, so one
// already taken for completion is not completed again from here.
void FakeUsbDevice::cancelTransfer(const Transfer& transfer)
{
    std::shared_ptr<Transfer> found;
    {
        std::lock_guard lock(mutex_);
        for (auto& [endpoint, queue] : pending_)
            for (auto it = queue.begin(); it != queue.end(); ++it)
                if (it->get() == &transfer)
                {
                    // The shared pointer is copied before the erase, which could otherwise release
                    // the last reference before finish runs. The break is needed because erase
                    // invalidates the iterator.
                    found = *it;
                    queue.erase(it);
                    break;
                }
    }
    if (found)
        finish(*found, STATUS_CANCELLED, kUsbdStatusCanceled);
}

void FakeUsbDevice::abortEndpoint(uint8_t endpointAddress)
{
    std::deque<std::shared_ptr<Transfer>> taken;
    {
        std::lock_guard lock(mutex_);
        auto it = pending_.find(endpointAddress);
        // The whole queue is swapped out under the lock. Transfers that completion callbacks
        // submit again land in the emptied queue and are not cancelled by this call, so the loop
        // below ends.
        if (it != pending_.end())
            taken.swap(it->second);
    }
    for (auto& transfer : taken)
        finish(*transfer, STATUS_CANCELLED, kUsbdStatusCanceled);
}
} // namespace linqora::usb
