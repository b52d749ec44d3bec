#pragma once

// The child audio device of a unit: a system audio device node enumerated
// under "MEDIA" with hardware ids from the unit's USB product id, announced on
// the unit's child list once its identifier is known. The system's own audio
// driver binds to these ids.

#include "platform/kmdf/ChildList.h"
#include "platform/kmdf/Status.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace linqora::driver
{
struct DeviceContext;

// Compared byte by byte by the framework: the zero fields must stay zero.
struct AudioDriverIdentificationDescription
{
    uint32_t size = 24;
    uint32_t reserved1 = 0;
    uint64_t identifier = 0;
    uint32_t usbProductId = 0;
    uint32_t reserved2 = 0;

    std::array<uint8_t, 24> toBytes() const;
    static AudioDriverIdentificationDescription fromBytes(std::span<const uint8_t, 24> bytes);
};
static_assert(sizeof(AudioDriverIdentificationDescription) == 24);

struct AudioDriverPdoContext
{
    char versionText[8] = {}; // the driver version, zero-terminated
    DeviceContext* parent = nullptr;
};

struct ChildAudioDeviceIdentity
{
    std::string hardwareId;
    std::string deviceId;
    std::string instanceId;
    std::string description;
};

inline constexpr const char* kChildDeviceLocation = "Vostrel Linqora System Audio Device Bus";
inline constexpr uint32_t kChildDeviceLocale = 0x409;
// Each identity string is formatted into a buffer of this many characters
// (the terminating zero included).
inline constexpr size_t kChildIdentityBufferChars = 80;

// STATUS_BUFFER_OVERFLOW when a string does not fit its buffer.
linqora::kmdf::NtStatus formatChildAudioDeviceIdentity(uint16_t usbProductId, uint64_t identifier,
                                                       ChildAudioDeviceIdentity& identity);

// The child list's create-device callback.
linqora::kmdf::NtStatus createChildAudioDevice(linqora::kmdf::ChildList& list,
                                               std::span<const uint8_t> identificationDescription,
                                               linqora::kmdf::ChildInit& init);

// Announces the child (end of hardware preparation).
linqora::kmdf::NtStatus announceChildAudioDevice(linqora::kmdf::Device& device, uint64_t identifier,
                                                 uint16_t usbProductId);
} // namespace linqora::driver
