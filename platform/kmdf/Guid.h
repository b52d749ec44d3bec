#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace linqora::kmdf
{
// A device interface class identifier, written "{AC45B6E1-5896-4B70-BD9C-160257B0D4F7}".
struct Guid
{
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    friend bool operator==(const Guid&, const Guid&) = default;

    // Upper-case hexadecimal in braces.
    std::string toString() const;
    // Accepts the braced form (any case); empty for anything else.
    static std::optional<Guid> parse(std::string_view text);
};
} // namespace linqora::kmdf
