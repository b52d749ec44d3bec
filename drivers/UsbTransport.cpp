/*
 * Carries the driver's USB work to the unit: synchronous vendor requests through the device
 * holder, and transfer objects made on the pipes of the audio and bulk interfaces. Absent
 * interfaces, pipes or devices are reported as a failed or empty result. Audio transfers depend on
 * the alternate setting in force, so the setting is selected before they are created. The bulk
 * methods also take over a client's request queue and answer its waiting requests when there is no
 * pipe to serve them.
 */
#include "drivers/UsbTransport.h"

#include "drivers/AsyncTransfers.h"
#include "drivers/ParkedRequest.h"
#include "foundation/ProductTypes.h"

#include <chrono>

namespace linqora::driver
{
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

// The six listed kinds come out unchanged, for example 0xC1 as 0xC0 | 1. Any other kind is
// addressed to recipient 3 and loses its direction bit: 0x82 becomes 0x40 | 3 = 0x43, a write.
uint8_t UsbTransport::requestTypeOf(uint8_t kind)
{
    uint8_t recipient = 3;
    if (kind == 0x00 || kind == 0x40 || kind == 0x80 || kind == 0xC0)
        recipient = 0;
    else if (kind == 0x41 || kind == 0xC1)
        recipient = 1;
    // Bit 7 is only the direction, so it is masked out: 0x00 and 0x80 stay standard requests,
    // while a kind with any lower bit set becomes a vendor request.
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
    // The device is looked up through the holder on each call; without one the result is a failure
    // with 0 bytes.
    if (holder_ == nullptr || holder_->device == nullptr)
        return {};
    // The length field of a setup packet has 16 bits, so data may hold at most 65535 bytes.
    usb::SetupPacket setup{requestTypeOf(kind), request, value, index, static_cast<uint16_t>(data.size())};
    uint32_t transferred = 0;
    const auto status = holder_->device->sendControlTransferSynchronously(
        setup, data, std::chrono::milliseconds(timeoutMilliseconds), transferred);
    // A short transfer can still be ok here; callers that need all the data must compare the byte
    // count themselves.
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

namespace
{
// Takes the queue by value, so it is destroyed on return, after each waiting request has been
// completed as failed. A null queue is accepted and does nothing.
void answerAndDelete(std::unique_ptr<kmdf::ManualQueue> queue)
{
    if (!queue)
        return;
    while (auto request = queue->retrieveNextRequest())
        answerWithCompletionRecord(request, driver_interface::CompletionRecord::Failed, 0, 0);
}

// Generation 1 and 3 (and every type outside the streaming table) stream
// isochronously; generation 2 reads and writes whole buffers.
StreamTransferRef createAudioTransfer(usb::UsbInterface* usbInterface, const AudioTransferParameters& parameters,
                                      uint32_t productType, uint32_t* counter, UsbDeviceHolder* holder)
{
    if (usbInterface == nullptr)
        return {};
    // The pipe belongs to the currently selected setting, so another setting can yield a different
    // pipe or none.
    usb::UsbPipe* pipe = usbInterface->getConfiguredPipe(0);
    if (pipe == nullptr)
        return {};
    // Decided before the isochronous check, which a generation-2 pipe does not have to pass. The
    // counter and the holder play no part in this case.
    if (foundation::isGeneration2(static_cast<int>(productType)))
        return PipeStreamTransfer::create(pipe, parameters.bytesPerPacket, parameters.packetsPerTransfer);
    // A setting that reserves no bandwidth reports packet size 0 and could not carry any audio.
    if (pipe->type() != usb::EndpointType::Isochronous || pipe->information().maximumPacketSize == 0)
        return {};
    return IsochronousStreamTransfer::create(pipe, parameters.bytesPerPacket, parameters.packetsPerTransfer, counter,
                                             holder != nullptr ? holder->device : nullptr);
}
} // namespace

std::shared_ptr<AsyncTransfer> UsbTransport::createBulkWriteTransfer(std::unique_ptr<kmdf::ManualQueue> completionQueue,
                                                                     std::span<uint8_t> clientBuffer, AsyncState* state)
{
    usb::UsbPipe* pipe = bulk_ != nullptr ? bulk_->getConfiguredPipe(1) : nullptr;
    if (pipe == nullptr || !completionQueue)
    {
        // Without this, the client's requests already waiting in the queue would lose it without
        // an answer.
        answerAndDelete(std::move(completionQueue));
        return nullptr;
    }
    // Ownership of the queue moves on here, so this method can no longer answer its requests.
    return AsyncTransfer::create(controlWorker_, pipe, std::move(completionQueue), clientBuffer, state);
}

std::shared_ptr<AsyncTransfer> UsbTransport::createBulkReadTransfer(std::unique_ptr<kmdf::ManualQueue> completionQueue,
                                                                    std::span<uint8_t> clientBuffer, AsyncState* state)
{
    // Same course as the write transfer, but on pipe 0 of the bulk interface.
    usb::UsbPipe* pipe = bulk_ != nullptr ? bulk_->getConfiguredPipe(0) : nullptr;
    if (pipe == nullptr || !completionQueue)
    {
        answerAndDelete(std::move(completionQueue));
        return nullptr;
    }
    return AsyncTransfer::create(controlWorker_, pipe, std::move(completionQueue), clientBuffer, state);
}

StreamTransferRef UsbTransport::createAudioInputTransfer(const AudioTransferParameters& parameters,
                                                         uint32_t productType)
{
    // Input and output differ only in the interface and the counter, so the two directions are
    // counted separately.
    return createAudioTransfer(audioInput_, parameters, productType, &inputTransferCounter, holder_);
}

StreamTransferRef UsbTransport::createAudioOutputTransfer(const AudioTransferParameters& parameters,
                                                          uint32_t productType)
{
    return createAudioTransfer(audioOutput_, parameters, productType, &outputTransferCounter, holder_);
}
} // namespace linqora::driver
