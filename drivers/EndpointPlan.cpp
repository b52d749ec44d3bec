/*
 * Turns a unit's raw USB configuration descriptor into interface records, then picks from them the
 * endpoints for audio and bulk traffic. The parser keeps alternate settings as separate records in
 * descriptor order, and the planner relies on that order. The parsed records matter only to the
 * third generation; the two older ones get constant plans. The functions share no state and report
 * failure through their return values.
 */
#include "drivers/EndpointPlan.h"

#include "foundation/ProductTypes.h"

#include <algorithm>

namespace linqora::driver
{
using linqora::usb::AlternateSetting;
using linqora::usb::EndpointDescriptor;
using linqora::usb::InterfaceDescriptor;

std::optional<ParsedConfiguration> parseConfigurationDescriptor(std::span<const uint8_t> bytes)
{
    namespace Type = linqora::usb::DescriptorType;
    if (bytes.size() < 9 || bytes[0] < 9 || bytes[1] != Type::Configuration)
        return std::nullopt;
    ParsedConfiguration parsed;
    parsed.configurationDescriptor.assign(bytes.begin(), bytes.begin() + 9);
    parsed.numInterfaces = bytes[4];
    // The length is little-endian and capped by what was received: 0x40, 0x01 gives 320, but a
    // 200-byte buffer ends the walk at 200.
    const size_t total = std::min<size_t>(static_cast<size_t>(bytes[2] | (bytes[3] << 8)), bytes.size());

    size_t offset = bytes[0];
    while (offset + 2 <= total)
    {
        const uint8_t length = bytes[offset];
        // A length below 2 cannot cover its own header, and 0 would keep the walk in place
        // forever.
        if (length < 2 || offset + length > total)
            break; // a descriptor that runs past the end ends the walk
        if (bytes[offset + 1] != Type::Interface || length < 9)
        {
            offset += length;
            continue;
        }
        AlternateSetting record{InterfaceDescriptor::parse(bytes.subspan(offset).first<9>()), {}};
        offset += length;
        for (uint8_t examined = 0; examined < record.descriptor.bNumEndpoints && offset + 2 <= total; ++examined)
        {
            const uint8_t endpointLength = bytes[offset];
            // The offset stays on the bad descriptor, so the outer loop stops there too; the
            // record is still kept with the endpoints found so far.
            if (endpointLength < 2 || offset + endpointLength > total)
                break;
            if (bytes[offset + 1] == Type::Endpoint && endpointLength >= 7)
                record.endpoints.push_back(EndpointDescriptor::parse(bytes.subspan(offset).first<7>()));
            offset += endpointLength;
        }
        parsed.interfaces.push_back(std::move(record));
    }
    return parsed;
}

uint8_t packetsPerMillisecondOf(uint8_t bInterval)
{
    if (bInterval < 1 || bInterval > 16)
        return 0; // the shift of the formula is defined only for these
    // Integer division: bInterval 3 gives 1000 / 500 = 2, while 5 gives 1000 / 2000 = 0, as does
    // every larger value.
    return static_cast<uint8_t>(1000u / (125u << (bInterval - 1)));
}

EndpointPlan buildEndpointPlan(int productType, const ParsedConfiguration& configuration)
{
    EndpointPlan plan;
    if (foundation::isGeneration1(productType))
    {
        // Bit 7 of an endpoint address marks the IN direction. Packet sizes stay 0 in both fixed
        // plans.
        plan.audioInput = {0, 0x83, 0, 1};
        plan.audioOutput = {1, 0x03, 0, 1};
        plan.bulk = {2, 0x82, 0, 0x02, 0};
        return plan;
    }
    if (foundation::isGeneration2(productType))
    {
        plan.audioInput = {1, 0x83, 0, 0};
        plan.audioOutput = {2, 0x03, 0, 0};
        plan.bulk = {3, 0x82, 0, 0x02, 0};
        return plan;
    }
    if (productType != foundation::kGeneration3ProductType)
        return plan;

    // Needs a record with at least one endpoint, which the size checks below ensure.
    auto audioEntry = [](const AlternateSetting& record) {
        const EndpointDescriptor& endpoint = record.endpoints.front();
        return EndpointPlan::Audio{record.descriptor.bInterfaceNumber, endpoint.bEndpointAddress,
                                   endpoint.wMaxPacketSize, packetsPerMillisecondOf(endpoint.bInterval)};
    };
    // Later records overwrite earlier ones.
    for (const auto& record : configuration.interfaces)
    {
        const auto& d = record.descriptor;
        // Settings without endpoints match no branch, so they never replace an entry already
        // found.
        if (d.bInterfaceSubClass == 1 && record.endpoints.size() == 1)
            plan.audioInput = audioEntry(record);
        else if (d.bInterfaceSubClass == 2 && record.endpoints.size() == 1)
            plan.audioOutput = audioEntry(record);
        else if (d.bInterfaceNumber == 3 && record.endpoints.size() == 2)
        {
            const auto& first = record.endpoints[0];
            const auto& second = record.endpoints[1];
            // The two bulk endpoints may come in either order.
            const auto& in = first.isIn() ? first : second;
            const auto& out = first.isIn() ? second : first;
            plan.bulk = {3, in.bEndpointAddress, in.wMaxPacketSize, out.bEndpointAddress, out.wMaxPacketSize};
        }
    }
    return plan;
}
} // namespace linqora::driver
