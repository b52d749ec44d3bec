#pragma once

// The FM models' process-wide look-up maps (the Marrowin II's too): arrays of
// row numbers that a processor reads from any thread while another build
// may write them. Entries are atomics so that a rebuild running while a
// processor reads them is well defined; loads and stores are relaxed, as an
// entry is a value of its own. A build publishes a freshly filled map by
// writing only the entries that change, so a rebuild from the constant table
// writes nothing and no reader ever sees an entry cleared.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace linqora::marrowin
{
template <std::size_t N>
using PublishedMap = std::array<std::atomic<std::int32_t>, N>;

template <std::size_t N>
void publish(PublishedMap<N>& target, const std::array<std::int32_t, N>& source)
{
    for (std::size_t i = 0; i < N; ++i)
        if (target[i].load(std::memory_order_relaxed) != source[i])
            target[i].store(source[i], std::memory_order_relaxed);
}

// The entry at an index; 0 for an index outside the map.
template <std::size_t N>
int lookUp(const PublishedMap<N>& map, int index)
{
    if (static_cast<unsigned>(index) >= N)
        return 0;
    return map[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

template <std::size_t N>
std::array<std::int32_t, N> copyOf(const PublishedMap<N>& map)
{
    std::array<std::int32_t, N> copy{};
    for (std::size_t i = 0; i < N; ++i)
        copy[i] = map[i].load(std::memory_order_relaxed);
    return copy;
}
} // namespace linqora::marrowin
