#pragma once

// The models' reception of a unit's answer to a record read: the payload as it
// arrived becomes a host-order record, or nothing.
//
// A payload shorter than the layout it names is refused, not padded: a
// zero-padded short answer decodes cleanly into a record of zeros (blank
// names, cleared masks, empty assignments) and would overwrite the editor's
// state and, through the next edit, the unit's. The caller's read then stays
// pending and is asked again. A longer payload is cut to the layout.
//
// A record the unit keeps in several layouts carries a big-endian version
// word at a fixed offset, which picks the layout and its byte-order
// conversion. A version word that names no layout is passed on with only that
// word converted and the rest zero, so that the model's upgrade or reader
// refuses it by its version.
//
// Conversions are given as callables `swap(source, destination)` over the
// model's packed layouts (the models' swapByteOrder overloads); a generic
// lambda forwards to a whole overload set.

#include "foundation/BigEndian.h"
#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>

namespace linqora::foundation
{
// The layouts of a versioned record: the layout of version v at position v
// (a layout may stand at several positions).
template <typename... Layouts>
struct LayoutsByVersion
{
    static constexpr size_t kVersions = sizeof...(Layouts);

    // The bytes the layout of a version takes; 0 for a version without one.
    static constexpr size_t bytes(uint32_t version) noexcept
    {
        constexpr std::array<size_t, kVersions> sizes{sizeof(Layouts)...};
        return version < kVersions ? sizes[version] : 0;
    }
};

inline void logRefusedRecord(const char* record, size_t length, size_t needed)
{
    getGlobalLogger()->warn("Refused a {} record of {} bytes: it needs {} bytes", record, length, needed);
}

inline void logRefusedRecord(const char* record, size_t length, uint32_t version, size_t needed)
{
    getGlobalLogger()->warn("Refused a {} record of {} bytes: layout version {} needs {} bytes", record, length,
                            version, needed);
}

// The first sizeof(Layout) bytes of the payload, converted into a zero-filled
// layout (bytes a conversion does not carry stay zero).
template <typename Layout, typename Swap>
Layout convertLayout(const uint8_t* payload, Swap&& swap)
{
    static_assert(std::is_trivially_copyable_v<Layout>);
    Layout source;
    std::memcpy(&source, payload, sizeof source);
    Layout converted;
    std::memset(&converted, 0, sizeof converted);
    swap(source, converted);
    return converted;
}

// Converts the payload as a Layout into the first bytes of the destination.
template <typename Layout, typename Swap>
bool convertLayoutInto(uint8_t* destination, const uint8_t* payload, Swap&& swap)
{
    const Layout converted = convertLayout<Layout>(payload, swap);
    std::memcpy(destination, &converted, sizeof converted);
    return true;
}

// A record of one layout, refused when the payload is shorter.
template <typename Layout, typename Swap>
std::shared_ptr<Layout> receiveLayout(const uint8_t* payload, size_t length, const char* record, Swap&& swap)
{
    if (payload == nullptr || length < sizeof(Layout))
    {
        logRefusedRecord(record, length, sizeof(Layout));
        return nullptr;
    }
    return std::make_shared<Layout>(convertLayout<Layout>(payload, swap));
}

// A record of a fixed number of bytes that `make` turns into its host form
// (called with the payload, which holds at least those bytes).
template <typename Make>
auto receiveBytes(const uint8_t* payload, size_t length, size_t bytes, const char* record, Make&& make)
    -> decltype(make(payload))
{
    if (payload == nullptr || length < bytes)
    {
        logRefusedRecord(record, length, bytes);
        return nullptr;
    }
    return make(payload);
}

// A versioned record into a zero-filled container as large as its largest
// layout: the version word's layout converted at the container's start, and
// the version word in host order at its offset whatever the layout.
template <typename Container, typename... Layouts, typename Swap>
std::shared_ptr<Container> receiveVersionedRecord(const uint8_t* payload, size_t length, const char* record,
                                                  size_t versionOffset, LayoutsByVersion<Layouts...> layouts,
                                                  Swap&& swap)
{
    static_assert(std::is_trivially_copyable_v<Container>);
    static_assert(((sizeof(Layouts) <= sizeof(Container)) && ...));
    const size_t versionEnd = versionOffset + sizeof(uint32_t);
    if (payload == nullptr || length < versionEnd)
    {
        logRefusedRecord(record, length, 0, std::max(versionEnd, layouts.bytes(0)));
        return nullptr;
    }
    const uint32_t version = readBigEndian32(payload + versionOffset);
    const size_t needed = layouts.bytes(version);
    if (length < needed)
    {
        logRefusedRecord(record, length, version, needed);
        return nullptr;
    }
    auto container = std::make_shared<Container>();
    auto* bytes = reinterpret_cast<uint8_t*>(container.get());
    std::memset(bytes, 0, sizeof(Container));
    uint32_t position = 0;
    // Only the layout at the version's position converts.
    (void) ((position++ == version && convertLayoutInto<Layouts>(bytes, payload, swap)) || ...);
    std::memcpy(bytes + versionOffset, &version, sizeof version);
    return container;
}
} // namespace linqora::foundation
