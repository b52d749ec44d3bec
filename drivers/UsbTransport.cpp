#include "drivers/UsbTransport.h"

#include <chrono>

using namespace linqora;

UsbTransport::UsbTransport(usb::UsbInterface* audioInput, usb::UsbInterface* audioOutput, usb::UsbInterface* bulk,
                           UsbDeviceHolder* holder, DriverWorkerThread* audioWorker, DriverWorkerThread* controlWorker,
                           DeviceContext* device)
    : audioInput_(audioInput),
      audioOutput_(audioOutput),
      bulk_(bulk),
      holder_(holder),
      audioWorker_(audioWorker),
      controlWorker_(controlWorker),
      device_(device)
{
}

uint8_t UsbTransport::requestTypeOf(uint8_t kind)
{
    uint8_t recipient = 3;
    if (kind == 0x00 || kind == 0x40 || kind == 0x80 || kind == 0xC0)
        recipient = 0;
    else if (kind == 0x41 || kind == 0xC1)
        recipient = 1;
    const bool lowBits = (kind & 0x7F) != 0;
    uint8_t directionAndType;
    if (kind == 0x80 || kind == 0xC0 || kind == 0xC1)
        directionAndType = lowBits ? 0xC0 : 0x80;
    else
        directionAndType = lowBits ? 0x40 : 0x00;
    return static_cast<uint8_t>(directionAndType | recipient);
}

VendorRequestResult UsbTransport::vendorControlTransfer(uint8_t kind, uint8_t request, uint16_t value,
                                                        uint16_t index, std::span<uint8_t> data,
                                                        uint32_t timeoutMilliseconds)
{
    if (holder_ == nullptr || holder_->device == nullptr)
        return {};
    usb::SetupPacket setup{requestTypeOf(kind), request, value, index, static_cast<uint16_t>(data.size())};
    uint32_t transferred = 0;
    const auto status = holder_->device->sendControlTransferSynchronously(
        setup, data, std::chrono::milliseconds(timeoutMilliseconds), transferred);
    return VendorRequestResult{kmdf::ntSuccess(status), static_cast<uint16_t>(transferred)};
}

bool UsbTransport::selectAudioInputSetting(uint8_t settingIndex)
{
    return audioInput_ != nullptr && kmdf::ntSuccess(audioInput_->selectSetting(settingIndex));
}

bool UsbTransport::selectAudioOutputSetting(uint8_t settingIndex)
{
    return audioOutput_ != nullptr && kmdf::ntSuccess(audioOutput_->selectSetting(settingIndex));
}
