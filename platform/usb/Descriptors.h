#pragma once

// USB descriptors as they travel on the bus (little-endian, packed), the
// setup packet of a control transfer, and a builder for configuration
// descriptors (used by the fake target and the simulated units).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::usb
{
namespace DescriptorType
{
inline constexpr uint8_t Device = 1;
inline constexpr uint8_t Configuration = 2;
inline constexpr uint8_t Interface = 4;
inline constexpr uint8_t Endpoint = 5;
} // namespace DescriptorType

// bmAttributes bits 0-1 of an endpoint.
enum class EndpointType : uint8_t
{
    Control = 0,
    Isochronous = 1,
    Bulk = 2,
    Interrupt = 3
};

struct DeviceDescriptor
{
    uint8_t bLength = 18;
    uint8_t bDescriptorType = DescriptorType::Device;
    uint16_t bcdUSB = 0x0200;
    uint8_t bDeviceClass = 0xEF;
    uint8_t bDeviceSubClass = 2;
    uint8_t bDeviceProtocol = 1;
    uint8_t bMaxPacketSize0 = 64;
    uint16_t idVendor = 0;
    uint16_t idProduct = 0;
    uint16_t bcdDevice = 0x0100;
    uint8_t iManufacturer = 1;
    uint8_t iProduct = 2;
    uint8_t iSerialNumber = 3;
    uint8_t bNumConfigurations = 1;

    std::array<uint8_t, 18> toBytes() const;
    static std::optional<DeviceDescriptor> parse(std::span<const uint8_t> bytes);
};

struct InterfaceDescriptor
{
    uint8_t bLength = 9;
    uint8_t bDescriptorType = DescriptorType::Interface;
    uint8_t bInterfaceNumber = 0;
    uint8_t bAlternateSetting = 0;
    uint8_t bNumEndpoints = 0;
    uint8_t bInterfaceClass = 0xFF;
    uint8_t bInterfaceSubClass = 0;
    uint8_t bInterfaceProtocol = 0;
    uint8_t iInterface = 0;

    static InterfaceDescriptor parse(std::span<const uint8_t, 9> bytes);
};

struct EndpointDescriptor
{
    uint8_t bLength = 7;
    uint8_t bDescriptorType = DescriptorType::Endpoint;
    uint8_t bEndpointAddress = 0;
    uint8_t bmAttributes = 0;
    uint16_t wMaxPacketSize = 0;
    uint8_t bInterval = 0;

    EndpointType type() const { return static_cast<EndpointType>(bmAttributes & 3); }
    bool isIn() const { return (bEndpointAddress & 0x80) != 0; }
    static EndpointDescriptor parse(std::span<const uint8_t, 7> bytes);
};

struct SetupPacket
{
    uint8_t bmRequestType = 0;
    uint8_t bRequest = 0;
    uint16_t wValue = 0;
    uint16_t wIndex = 0;
    uint16_t wLength = 0;

    bool isDeviceToHost() const { return (bmRequestType & 0x80) != 0; }
    friend bool operator==(const SetupPacket&, const SetupPacket&) = default;
};

// One interface descriptor (one alternate setting) with its endpoints, as a
// configuration descriptor lists them.
struct AlternateSetting
{
    InterfaceDescriptor descriptor;
    std::vector<EndpointDescriptor> endpoints;
};

// Walks a configuration descriptor: every interface descriptor with the
// endpoint descriptors that follow it (other descriptors are skipped).
// Empty when the bytes are not a configuration descriptor.
std::optional<std::vector<AlternateSetting>> parseConfiguration(std::span<const uint8_t> bytes);

class ConfigurationBuilder
{
public:
    ConfigurationBuilder& interface(uint8_t number, uint8_t alternateSetting, uint8_t interfaceClass = 0xFF,
                                    uint8_t subClass = 0, uint8_t protocol = 0);
    // Adds an endpoint to the last interface (and counts it in bNumEndpoints).
    ConfigurationBuilder& endpoint(uint8_t address, EndpointType type, uint16_t maxPacketSize, uint8_t interval = 0);
    // Any other descriptor (class-specific ones), copied as given.
    ConfigurationBuilder& raw(std::vector<uint8_t> descriptor);

    // wTotalLength and bNumInterfaces (distinct interface numbers) filled in.
    std::vector<uint8_t> build(uint8_t configurationValue = 1, uint8_t attributes = 0x80, uint8_t maxPower = 250) const;

private:
    std::vector<std::vector<uint8_t>> descriptors_;
    size_t lastInterface_ = SIZE_MAX;
};
} // namespace linqora::usb
