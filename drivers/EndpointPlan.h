#pragma once

// Which interfaces and endpoints of a unit carry its audio input, audio
// output and bulk message traffic, planned from the product type and, for
// the third generation, from the configuration descriptor.

#include "platform/usb/Descriptors.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace linqora::driver
{
struct EndpointPlan
{
    struct Audio
    {
        uint8_t interfaceNumber = 0;
        uint8_t endpointAddress = 0;
        uint16_t maxPacketSize = 0;
        uint8_t packetsPerMillisecond = 0;

        friend bool operator==(const Audio&, const Audio&) = default;
    };
    struct Bulk
    {
        uint8_t interfaceNumber = 0;
        uint8_t inEndpointAddress = 0;
        uint16_t inMaxPacketSize = 0;
        uint8_t outEndpointAddress = 0;
        uint16_t outMaxPacketSize = 0;

        friend bool operator==(const Bulk&, const Bulk&) = default;
    };

    Audio audioInput;
    Audio audioOutput;
    Bulk bulk;

    friend bool operator==(const EndpointPlan&, const EndpointPlan&) = default;
};

// The configuration descriptor as preparation parses it: after the
// configuration descriptor, descriptors are walked by their bLength up to
// wTotalLength; each interface descriptor opens a record and exactly the next
// bNumEndpoints descriptors are examined, those of type endpoint kept.
struct ParsedConfiguration
{
    std::vector<uint8_t> configurationDescriptor; // the first 9 bytes
    uint8_t numInterfaces = 0;
    std::vector<linqora::usb::AlternateSetting> interfaces; // one record per interface descriptor
};

std::optional<ParsedConfiguration> parseConfigurationDescriptor(std::span<const uint8_t> bytes);

// Fixed plans for generations 1 and 2, the descriptors' plan for type 44,
// nothing for any other type.
EndpointPlan buildEndpointPlan(int productType, const ParsedConfiguration& configuration);

// 1000 / (125 << (bInterval - 1)): 8, 4, 2, 1 for bInterval 1..4; 0 outside 1..16.
uint8_t packetsPerMillisecondOf(uint8_t bInterval);
} // namespace linqora::driver
