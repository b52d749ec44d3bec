#pragma once

// FakeUsbDevice: a USB device for in-process unit tests that answers as a unit
// of the family would: the descriptors of its stream generation (1, 2 or 3),
// the vendor requests (identifier, name, OS version, protocol versions,
// counters, and the generation-1 stream settings), configuration and
// alternate-setting selection, and pipes whose transfers wait until the test
// completes them. Failures can be injected: a missing interface, a control
// request that stalls, times out or answers short, a submit that fails.
//
//   auto usb = FakeUsbDevice::create({.productType = 44});
//   usb->failControl(0xC0, 0, FakeUsbDevice::Failure::Short, 7); // UID answers 7 bytes
//   ... the driver prepares the unit ...
//   usb->completeNext(0x81, [](Transfer& t) { /* fill received packets */ });
//
// Transfers complete on the thread that calls completeNext/cancel/abort (or
// inside the submit hook, which runs on the submitting thread after the
// transfer is queued). A timed-out control request answers at once with
// STATUS_IO_TIMEOUT, so tests never wait for it.

#include "platform/usb/UsbDeviceIfc.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace linqora::usb
{
class FakeUsbDevice : public UsbDeviceIfc
{
public:
    struct Options
    {
        int productType = 33;
        uint16_t usbProductId = 0; // 0: the id of the product type (its family-mode id where it has one)
        uint64_t uid = 0x1234;
        bool bulkInterface = true;
        std::optional<uint8_t> omitInterface;        // leaves this interface number out
        std::optional<std::vector<uint8_t>> configuration; // replaces the generated descriptor
        // Generation 3: the audio endpoints (sized for 36 inputs and 2 outputs,
        // 6 frames per packet, 8 packets per millisecond).
        uint16_t gen3InputMaxPacket = 1024;
        uint16_t gen3OutputMaxPacket = 158;
        uint8_t gen3InputInterval = 1;
        uint8_t gen3OutputInterval = 1;
    };

    // What the unit answers to the vendor requests.
    struct UnitState
    {
        uint64_t uid = 0;
        std::array<uint8_t, 32> name{};
        std::array<uint8_t, 16> osVersion{}; // text: four decimal digits, then the version text
        uint16_t protocolVersion = 129;
        uint16_t headerVersion = 2;
        uint32_t streamingErrorCounter = 0;
        std::array<uint32_t, 6> usbErrors{};
        // Generation-1 stream settings; index 0 the input stream, 1 the output.
        std::array<uint8_t, 2> bitDepth{16, 16};
        std::array<std::array<uint8_t, 8>, 2> channelMap{};
    };

    enum class Failure
    {
        Stall,   // STATUS_UNSUCCESSFUL, nothing moved
        Timeout, // STATUS_IO_TIMEOUT, nothing moved
        Short    // success with fewer bytes than asked
    };

    struct ControlRecord
    {
        SetupPacket setup;
        std::vector<uint8_t> data; // OUT: what was sent; IN: what was answered
        kmdf::NtStatus status;
    };

    static std::shared_ptr<FakeUsbDevice> create(Options options);
    static std::vector<uint8_t> configurationFor(const Options& options);
    static uint16_t usbProductIdFor(int productType);
    // The four-digit version followed by text, zero-padded to 16 bytes.
    static std::array<uint8_t, 16> osVersionText(const std::string& text);

    explicit FakeUsbDevice(Options options);

    // ---- the unit ----
    void withUnit(const std::function<void(UnitState&)>& change);
    UnitState unit() const;

    // ---- failure injection ----
    // Every later request with this type and request number fails so.
    void failControl(uint8_t bmRequestType, uint8_t bRequest, Failure failure, uint32_t shortBytes = 0);
    void clearControlFailures();
    // Consulted before the unit's own answers; nullopt lets the unit answer.
    using ControlHook = std::function<std::optional<ControlResult>(const SetupPacket&, std::span<uint8_t>)>;
    void setControlHook(ControlHook hook);
    void failSubmits(kmdf::NtStatus status); // STATUS_SUCCESS stops it

    // ---- what the device saw ----
    std::vector<ControlRecord> controlLog() const;
    std::vector<std::vector<InterfaceSelection>> configurationLog() const;
    std::vector<InterfaceSelection> setInterfaceLog() const;
    bool isConfigured() const;
    // -1 when the interface is not in the configuration or none is selected.
    int alternateSetting(uint8_t interfaceNumber) const;
    int cyclePortCount() const;

    // ---- transfers ----
    void setFrameNumber(uint32_t frame);
    size_t pendingTransfers(uint8_t endpointAddress) const;
    size_t pendingTransfers() const;
    // Removes the oldest transfer out on the endpoint (null when none).
    std::shared_ptr<Transfer> takeTransfer(uint8_t endpointAddress);
    // Completes the oldest transfer of the endpoint after fill ran on it; by
    // default an OUT transfer moved all its bytes and an IN transfer none
    // (fill sets bytesTransferred and the packets). False when none was out.
    bool completeNext(uint8_t endpointAddress, const std::function<void(Transfer&)>& fill = {},
                      kmdf::NtStatus status = kmdf::STATUS_SUCCESS);
    static void finish(Transfer& transfer, kmdf::NtStatus status, int32_t usbdStatus = 0);
    using SubmitHook = std::function<void(const std::shared_ptr<Transfer>&)>;
    void setSubmitHook(SubmitHook hook);

    // ---- UsbDeviceIfc ----
    DeviceDescriptor deviceDescriptor() const override;
    std::vector<uint8_t> configurationDescriptor() const override;
    kmdf::NtStatus setConfiguration(std::span<const InterfaceSelection> selections) override;
    kmdf::NtStatus setInterface(uint8_t interfaceNumber, uint8_t alternateSetting) override;
    ControlResult controlTransfer(const SetupPacket& setup, std::span<uint8_t> data,
                                  std::chrono::milliseconds timeout) override;
    uint32_t currentFrameNumber() const override;
    kmdf::NtStatus cyclePort() override;
    kmdf::NtStatus submitTransfer(const std::shared_ptr<Transfer>& transfer) override;
    void cancelTransfer(const Transfer& transfer) override;
    void abortEndpoint(uint8_t endpointAddress) override;

private:
    ControlResult answer(const SetupPacket& setup, std::span<uint8_t> data);
    bool hasSetting(uint8_t interfaceNumber, uint8_t alternateSetting) const;
    bool hasEndpoint(uint8_t endpointAddress) const;

    Options options_;
    DeviceDescriptor device_;
    std::vector<uint8_t> configuration_;
    std::vector<AlternateSetting> settings_;

    mutable std::mutex mutex_;
    UnitState unit_;
    struct FailureRule
    {
        uint8_t bmRequestType;
        uint8_t bRequest;
        Failure failure;
        uint32_t shortBytes;
    };
    std::vector<FailureRule> failures_;
    ControlHook controlHook_;
    kmdf::NtStatus submitFailure_ = kmdf::STATUS_SUCCESS;
    std::vector<ControlRecord> controlLog_;
    std::vector<std::vector<InterfaceSelection>> configurationLog_;
    std::vector<InterfaceSelection> setInterfaceLog_;
    bool configured_ = false;
    std::map<uint8_t, uint8_t> alternate_; // interface number -> selected setting
    int cyclePorts_ = 0;
    uint32_t frame_ = 1000;
    std::map<uint8_t, std::deque<std::shared_ptr<Transfer>>> pending_;
    SubmitHook submitHook_;
};
} // namespace linqora::usb
