#include "platform/usb/UsbTarget.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace linqora::usb
{
using namespace kmdf;

UsbPipe::UsbPipe(UsbInterface& owner, uint8_t settingIndex, const EndpointDescriptor& endpoint)
    : owner_(&owner), settingIndex_(settingIndex)
{
    information_.maximumPacketSize = endpoint.wMaxPacketSize;
    information_.endpointAddress = endpoint.bEndpointAddress;
    information_.interval = endpoint.bInterval;
    information_.type = endpoint.type();
}

bool UsbPipe::isConfigured() const
{
    return owner_->owner_->configured_ && owner_->selected_.load() == settingIndex_;
}

NtStatus UsbPipe::submit(const std::shared_ptr<Transfer>& transfer)
{
    if (!transfer || !isConfigured())
        return STATUS_INVALID_DEVICE_STATE;
    if (transfer->inFlight.exchange(true))
        return STATUS_INVALID_DEVICE_STATE;
    transfer->endpointAddress = information_.endpointAddress;
    transfer->type = information_.type;
    const NtStatus status = owner_->owner_->usb_->submitTransfer(transfer);
    if (!ntSuccess(status))
        transfer->inFlight = false;
    return status;
}

void UsbPipe::cancel(const Transfer& transfer) { owner_->owner_->usb_->cancelTransfer(transfer); }

void UsbPipe::abort() { owner_->owner_->usb_->abortEndpoint(information_.endpointAddress); }

UsbInterface::UsbInterface(UsbTargetDevice& owner, uint8_t number) : owner_(&owner), number_(number) {}

const InterfaceDescriptor* UsbInterface::interfaceDescriptor(uint8_t settingIndex) const
{
    return settingIndex < settings_.size() ? &settings_[settingIndex].descriptor : nullptr;
}

NtStatus UsbInterface::selectSetting(uint8_t settingIndex)
{
    if (settingIndex >= settings_.size() || !owner_->configured_)
        return STATUS_INVALID_PARAMETER;
    std::lock_guard lock(owner_->mutex_);
    const NtStatus status =
        owner_->usb_->setInterface(number_, settings_[settingIndex].descriptor.bAlternateSetting);
    if (ntSuccess(status))
        selected_ = settingIndex;
    return status;
}

int UsbInterface::configuredSettingIndex() const { return owner_->configured_ ? selected_.load() : -1; }

uint8_t UsbInterface::numConfiguredPipes() const
{
    const int selected = configuredSettingIndex();
    return selected < 0 ? 0 : static_cast<uint8_t>(pipes_[static_cast<size_t>(selected)].size());
}

UsbPipe* UsbInterface::getConfiguredPipe(uint8_t pipeIndex) const
{
    const int selected = configuredSettingIndex();
    if (selected < 0)
        return nullptr;
    const auto& pipes = pipes_[static_cast<size_t>(selected)];
    return pipeIndex < pipes.size() ? pipes[pipeIndex].get() : nullptr;
}

NtStatus UsbTargetDevice::create(Device& device, uint32_t clientContractVersion,
                                 std::unique_ptr<UsbTargetDevice>& target)
{
    target.reset();
    auto usb = std::dynamic_pointer_cast<UsbDeviceIfc>(device.lowerDevice());
    if (!usb)
        return STATUS_INVALID_DEVICE_STATE;
    std::unique_ptr<UsbTargetDevice> created;
    try
    {
        created.reset(new UsbTargetDevice());
        created->usb_ = std::move(usb);
        created->contractVersion_ = clientContractVersion;
        created->configuration_ = created->usb_->configurationDescriptor();
        auto settings = parseConfiguration(created->configuration_);
        if (!settings)
            return STATUS_UNSUCCESSFUL;
        for (const auto& setting : *settings)
        {
            auto it = std::find_if(created->interfaces_.begin(), created->interfaces_.end(), [&](const auto& i) {
                return i->number_ == setting.descriptor.bInterfaceNumber;
            });
            UsbInterface* usbInterface = nullptr;
            if (it == created->interfaces_.end())
            {
                created->interfaces_.push_back(std::unique_ptr<UsbInterface>(
                    new UsbInterface(*created, setting.descriptor.bInterfaceNumber)));
                usbInterface = created->interfaces_.back().get();
            }
            else
            {
                usbInterface = it->get();
            }
            const auto settingIndex = static_cast<uint8_t>(usbInterface->settings_.size());
            usbInterface->settings_.push_back(setting);
            auto& pipes = usbInterface->pipes_.emplace_back();
            for (const auto& endpoint : setting.endpoints)
                pipes.push_back(std::unique_ptr<UsbPipe>(new UsbPipe(*usbInterface, settingIndex, endpoint)));
        }
    }
    catch (const std::bad_alloc&)
    {
        return STATUS_INSUFFICIENT_RESOURCES;
    }
    target = std::move(created);
    return STATUS_SUCCESS;
}

UsbTargetDevice::~UsbTargetDevice() = default;

NtStatus UsbTargetDevice::retrieveDeviceDescriptor(std::span<uint8_t> buffer) const
{
    if (buffer.size() < 18)
        return STATUS_BUFFER_TOO_SMALL;
    const auto bytes = usb_->deviceDescriptor().toBytes();
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
    return STATUS_SUCCESS;
}

DeviceDescriptor UsbTargetDevice::deviceDescriptor() const { return usb_->deviceDescriptor(); }

NtStatus UsbTargetDevice::retrieveConfigDescriptor(uint8_t* buffer, uint16_t& length) const
{
    const auto needed = static_cast<uint16_t>(configuration_.size());
    if (buffer == nullptr || length < needed)
    {
        length = needed;
        return STATUS_BUFFER_TOO_SMALL;
    }
    std::memcpy(buffer, configuration_.data(), needed);
    length = needed;
    return STATUS_SUCCESS;
}

UsbInterface* UsbTargetDevice::getInterface(uint8_t index) const
{
    return index < interfaces_.size() ? interfaces_[index].get() : nullptr;
}

NtStatus UsbTargetDevice::selectConfigByInterfaceDescriptors(std::span<const InterfaceDescriptor> descriptors)
{
    std::vector<SettingPair> pairs;
    for (const auto& descriptor : descriptors)
    {
        auto it = std::find_if(interfaces_.begin(), interfaces_.end(),
                               [&](const auto& i) { return i->number_ == descriptor.bInterfaceNumber; });
        if (it == interfaces_.end())
            return STATUS_INVALID_PARAMETER;
        const auto& settings = (*it)->settings_;
        auto setting = std::find_if(settings.begin(), settings.end(), [&](const AlternateSetting& s) {
            return s.descriptor.bAlternateSetting == descriptor.bAlternateSetting;
        });
        if (setting == settings.end())
            return STATUS_INVALID_PARAMETER;
        pairs.push_back(SettingPair{it->get(), static_cast<uint8_t>(setting - settings.begin())});
    }
    return selectConfigBySettingPairs(pairs);
}

NtStatus UsbTargetDevice::selectConfigBySettingPairs(std::span<const SettingPair> pairs)
{
    std::vector<InterfaceSelection> selections;
    for (const auto& pair : pairs)
    {
        if (pair.usbInterface == nullptr || pair.usbInterface->owner_ != this
            || pair.settingIndex >= pair.usbInterface->settings_.size())
            return STATUS_INVALID_PARAMETER;
        selections.push_back(InterfaceSelection{
            pair.usbInterface->number_, pair.usbInterface->settings_[pair.settingIndex].descriptor.bAlternateSetting});
    }
    std::lock_guard lock(mutex_);
    const NtStatus status = usb_->setConfiguration(selections);
    if (!ntSuccess(status))
        return status;
    for (auto& usbInterface : interfaces_)
        usbInterface->selected_ = 0;
    for (const auto& pair : pairs)
        pair.usbInterface->selected_ = pair.settingIndex;
    configured_ = true;
    return STATUS_SUCCESS;
}

NtStatus UsbTargetDevice::sendControlTransferSynchronously(const SetupPacket& setup, std::span<uint8_t> data,
                                                           std::chrono::milliseconds timeout,
                                                           uint32_t& bytesTransferred)
{
    SetupPacket sent = setup;
    sent.wLength = static_cast<uint16_t>(data.size());
    const ControlResult result = usb_->controlTransfer(sent, data, timeout);
    bytesTransferred = result.bytesTransferred;
    return result.status;
}

NtStatus UsbTargetDevice::retrieveCurrentFrameNumber(uint32_t& frameNumber) const
{
    frameNumber = usb_->currentFrameNumber();
    return STATUS_SUCCESS;
}

NtStatus UsbTargetDevice::cyclePortSynchronously() { return usb_->cyclePort(); }
} // namespace linqora::usb
