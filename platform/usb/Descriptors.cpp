/*
 * Converts USB descriptors between bytes and structs. Reading goes through the device descriptor's
 * own parse, or through parseConfiguration, which steps from one descriptor to the next by its
 * length byte and hands interface and endpoint slices to the fixed-size parse methods. Writing
 * goes through toBytes, or through ConfigurationBuilder, which keeps descriptors in call order and
 * computes the header only in build; an interface must therefore be added before its endpoints.
 */
#include "platform/usb/Descriptors.h"

#include <algorithm>
#include <set>

namespace linqora::usb
{
namespace
{
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

std::array<uint8_t, 18> DeviceDescriptor::toBytes() const
{
    return {bLength,
            bDescriptorType,
            static_cast<uint8_t>(bcdUSB),
            static_cast<uint8_t>(bcdUSB >> 8),
            bDeviceClass,
            bDeviceSubClass,
            bDeviceProtocol,
            bMaxPacketSize0,
            static_cast<uint8_t>(idVendor),
            static_cast<uint8_t>(idVendor >> 8),
            static_cast<uint8_t>(idProduct),
            static_cast<uint8_t>(idProduct >> 8),
            static_cast<uint8_t>(bcdDevice),
            static_cast<uint8_t>(bcdDevice >> 8),
            iManufacturer,
            iProduct,
            iSerialNumber,
            bNumConfigurations};
}

// A buffer or bLength longer than 18 is accepted and the extra bytes are ignored, but bLength is
// kept as read.
std::optional<DeviceDescriptor> DeviceDescriptor::parse(std::span<const uint8_t> b)
{
    if (b.size() < 18 || b[0] < 18 || b[1] != DescriptorType::Device)
        return std::nullopt;
    DeviceDescriptor d;
    d.bLength = b[0];
    d.bDescriptorType = b[1];
    d.bcdUSB = le16(&b[2]);
    d.bDeviceClass = b[4];
    d.bDeviceSubClass = b[5];
    d.bDeviceProtocol = b[6];
    d.bMaxPacketSize0 = b[7];
    d.idVendor = le16(&b[8]);
    d.idProduct = le16(&b[10]);
    d.bcdDevice = le16(&b[12]);
    d.iManufacturer = b[14];
    d.iProduct = b[15];
    d.iSerialNumber = b[16];
    d.bNumConfigurations = b[17];
    return d;
}

InterfaceDescriptor InterfaceDescriptor::parse(std::span<const uint8_t, 9> b)
{
    // The initialisation is positional, so the struct's fields must stay in wire order. The
    // fixed-size span leaves the length check to the caller.
    return InterfaceDescriptor{b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8]};
}

EndpointDescriptor EndpointDescriptor::parse(std::span<const uint8_t, 7> b)
{
    return EndpointDescriptor{b[0], b[1], b[2], b[3], le16(&b[4]), b[6]};
}

std::optional<std::vector<AlternateSetting>> parseConfiguration(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 9 || bytes[0] < 9 || bytes[1] != DescriptorType::Configuration)
        return std::nullopt;
    // The smaller of wTotalLength and the buffer size bounds the walk, so a truncated read still
    // yields what fits. With wTotalLength 32 but 20 bytes present, an interface at offset 9 is
    // kept; the 7-byte endpoint at 18 would end at 25, so the walk stops there.
    const size_t total = std::min<size_t>(le16(&bytes[2]), bytes.size());
    std::vector<AlternateSetting> settings;
    size_t offset = bytes[0];
    while (offset + 2 <= total)
    {
        const uint8_t length = bytes[offset];
        // A length of 0 would keep offset in place forever, and 1 cannot cover the type byte.
        // Settings gathered so far are still returned.
        if (length < 2 || offset + length > total)
            break;
        const uint8_t type = bytes[offset + 1];
        if (type == DescriptorType::Interface && length >= 9)
            settings.push_back(
                AlternateSetting{InterfaceDescriptor::parse(bytes.subspan(offset).first<9>()), {}});
        else if (type == DescriptorType::Endpoint && length >= 7 && !settings.empty())
            settings.back().endpoints.push_back(EndpointDescriptor::parse(bytes.subspan(offset).first<7>()));
        offset += length;
    }
    return settings;
}

ConfigurationBuilder& ConfigurationBuilder::interface(uint8_t number, uint8_t alternateSetting,
                                                      uint8_t interfaceClass, uint8_t subClass, uint8_t protocol)
{
    descriptors_.push_back({9, DescriptorType::Interface, number, alternateSetting, 0, interfaceClass, subClass,
                            protocol, 0});
    lastInterface_ = descriptors_.size() - 1;
    return *this;
}

ConfigurationBuilder& ConfigurationBuilder::endpoint(uint8_t address, EndpointType type, uint16_t maxPacketSize,
                                                     uint8_t interval)
{
    descriptors_.push_back({7, DescriptorType::Endpoint, address, static_cast<uint8_t>(type),
                            static_cast<uint8_t>(maxPacketSize), static_cast<uint8_t>(maxPacketSize >> 8), interval});
    // Byte 4 is bNumEndpoints. An index is kept instead of a pointer because push_back may move
    // the elements. An endpoint added before any interface is emitted but counted nowhere.
    if (lastInterface_ != SIZE_MAX)
        ++descriptors_[lastInterface_][4];
    return *this;
}

ConfigurationBuilder& ConfigurationBuilder::raw(std::vector<uint8_t> descriptor)
{
    descriptors_.push_back(std::move(descriptor));
    return *this;
}

std::vector<uint8_t> ConfigurationBuilder::build(uint8_t configurationValue, uint8_t attributes,
                                                 uint8_t maxPower) const
{
    // A set, because alternate settings repeat their interface number: 0/0, 0/1 and 1/0 count as
    // two interfaces.
    std::set<uint8_t> interfaces;
    // Starts at the 9 header bytes. One interface with two endpoints gives 9 + 9 + 7 + 7 = 32,
    // stored low byte first as 0x20 0x00.
    size_t total = 9;
    for (const auto& d : descriptors_)
    {
        total += d.size();
        if (d.size() >= 9 && d[1] == DescriptorType::Interface)
            interfaces.insert(d[2]);
    }
    std::vector<uint8_t> out{9,
                             DescriptorType::Configuration,
                             static_cast<uint8_t>(total),
                             static_cast<uint8_t>(total >> 8),
                             static_cast<uint8_t>(interfaces.size()),
                             configurationValue,
                             0,
                             attributes,
                             maxPower};
    for (const auto& d : descriptors_)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}
} // namespace linqora::usb
