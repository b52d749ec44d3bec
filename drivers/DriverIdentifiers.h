#pragma once

// The names by which the driver and its clients know each other: the device
// interface classes with their reference strings, the client kinds and the
// driver's version text.

#include "platform/kmdf/Guid.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace linqora::driver_interface
{
// Discovery of units: clients open the interface path followed by a
// backslash and the kind name.
inline constexpr linqora::kmdf::Guid kLinqoraDeviceInterfaceGuid{
    0xAC45B6E1, 0x5896, 0x4B70, {0xBD, 0x9C, 0x16, 0x02, 0x57, 0xB0, 0xD4, 0xF7}};

enum class ClientKind : uint32_t
{
    Audio = 0,
    Async = 1,
    Properties = 2,
    Settings = 3,
    UsbMessages = 4,
    None = 5
};

struct KindInterface
{
    linqora::kmdf::Guid interfaceClass;
    std::string_view referenceString;
};

// One interface per client kind, in kind order; opening one gives the file
// name "\" followed by its reference string.
inline constexpr std::array<KindInterface, 5> kKindInterfaces{{
    {{0x1FD3B7FC, 0x03BA, 0x48AB, {0xAF, 0x43, 0xF3, 0x3A, 0x84, 0x91, 0x98, 0x83}}, "audio"},
    {{0x2620DA8C, 0x8925, 0x47FD, {0xA2, 0x31, 0x12, 0x49, 0x21, 0x59, 0x62, 0xF5}}, "async"},
    {{0x44E251BE, 0x0743, 0x4EF6, {0x9C, 0x41, 0x76, 0x94, 0x4F, 0x8D, 0xFB, 0x31}}, "properties"},
    {{0x38255836, 0x83C3, 0x47E8, {0xA2, 0x83, 0x1F, 0x95, 0x98, 0x04, 0x17, 0x9D}}, "settings"},
    {{0x61BAA157, 0xE1C8, 0x4E66, {0xB8, 0xF7, 0x31, 0x5B, 0x0D, 0x00, 0xD3, 0x67}}, "usbmessages"},
}};

// The word of a kind; "unknown" for a value outside 0..4.
constexpr std::string_view clientKindWord(uint32_t kind)
{
    return kind < kKindInterfaces.size() ? kKindInterfaces[kind].referenceString : std::string_view("unknown");
}

inline constexpr const char* kLinqoraDriverVersion = "2.25.3";
} // namespace linqora::driver_interface
