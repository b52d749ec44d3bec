/*
 * Writes parameter values as the short texts shown to the user, into a buffer the caller owns.
 * List parameters are reduced to their step and looked up, with one shared fallback for steps
 * outside the list. Numeric ones are mostly worked out in integers, splitting sign and magnitude
 * so that small negative values keep their sign; the linear offset alone uses floating point.
 * Output is bounded by the shared text capacity.
 */
#include "models/marrowin2/model/data/ValueFormatters.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace linqora::marrowin2
{
namespace
{
// The shift rounds down, so -1 gives step -1 and not 0, and list formatters show it as "ERR".
int stepOf(int value)
{
    return value >> 8;
}

void write(char* text, std::string_view shown)
{
    // The explicit length lets a view without a terminating NUL be printed; text beyond the
    // capacity is cut.
    std::snprintf(text, quillon2::kValueTextCapacity, "%.*s", static_cast<int>(shown.size()), shown.data());
}

template <std::size_t N>
void writeEntryOrError(char* text, const std::array<const char*, N>& entries, int index)
{
    // As unsigned, a negative index becomes very large, so one comparison covers both ends. Each
    // entry needs a text, because a null pointer cannot be turned into a string_view.
    write(text, static_cast<unsigned>(index) < N ? entries[static_cast<std::size_t>(index)] : "ERR");
}

// The magnitude of a value, safe for the most negative one.
std::uint32_t magnitudeOf(int value)
{
    // Negating in unsigned arithmetic is defined for every value: -2147483648 gives 2147483648.
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0u - bits : bits;
}

constexpr std::uint32_t kTinyMagnitude = 8; // below it a non-zero value still shows a tenth
constexpr int kDrumRatioScale = 31999;      // thousandths of the ratio at 1.0 x 32
constexpr int kTopStep = 0x7F00;
constexpr float kLinearOffsetCentre = 12800.0f; // 0x3200
constexpr float kLinearOffsetSpan = 10.0f;
} // namespace

void formatFixedPointOneDecimal(int value, char* text)
{
    if (value == 0)
    {
        write(text, "0.0");
        return;
    }
    const std::uint32_t magnitude = magnitudeOf(value);
    // 0x1C0 has the low byte 192; 1920 >> 8 is 7, so it shows "1.7". The largest low byte, 255,
    // gives 9, so the tenths stay one digit.
    std::uint32_t tenths = ((magnitude & 0xFFu) * 10u) >> 8;
    if (magnitude < kTinyMagnitude)
        tenths = 1;
    std::snprintf(text, quillon2::kValueTextCapacity, "%s%u.%01u", value < 0 ? "-" : "", magnitude >> 8, tenths);
}

void formatDrumRatio(int value, char* text)
{
    // The product wraps in 32 bits as the unit's arithmetic does.
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * kDrumRatioScale);
    // At 0x400 the shifted product is 999, and adding 1 makes it 1000, shown as "1.0". The shift
    // rounds down, so negative values are no mirror image: -0x400 gives -1000 + 1 and shows
    // "-0.999".
    const int x = (product >> 15) + 1;
    const char* sign = x < 0 ? "-" : "";
    const std::uint32_t thousandths = magnitudeOf(x);
    const std::uint32_t whole = thousandths / 1000;
    const std::uint32_t rest = thousandths % 1000;
    if (rest == 0)
        std::snprintf(text, quillon2::kValueTextCapacity, "%s%u.0", sign, whole);
    else if (whole < 10)
        std::snprintf(text, quillon2::kValueTextCapacity, "%s%u.%03u", sign, whole, rest);
    else
        std::snprintf(text, quillon2::kValueTextCapacity, "%s%u.%02u", sign, whole, rest / 10);
}

void formatDecayFixedPoint(int value, char* text)
{
    // Only the low byte is masked off, so negative values and those above 0x7FFF do not match.
    if ((value & ~0xFF) == kTopStep)
        write(text, "INF");
    else
        quillon2::formatFixedPoint8_8(value, text);
}

void formatMainOctave(int value, char* text)
{
    std::snprintf(text, quillon2::kValueTextCapacity, "%d", stepOf(value) - 2);
}

void formatWaveTable(int value, char* text)
{
    static constexpr std::array<const char*, 2> tables{"Prim.", "Harm."};
    writeEntryOrError(text, tables, stepOf(value));
}

void formatOscMod(int value, char* text)
{
    static constexpr std::array<const char*, 4> modes{"Off", "Ring Mod", "Ring Mod Fixed", "Hard Sync"};
    writeEntryOrError(text, modes, stepOf(value));
}

void formatOscPhaseReset(int value, char* text)
{
    static constexpr std::array<const char*, 3> resets{"Off", "On", "Random"};
    writeEntryOrError(text, resets, stepOf(value));
}

// The result is not clamped: 0x1900 shows "-5.00", and 0x7F00, past the nominal range, shows
// "15.40".
void formatLinearOffset(int value, char* text)
{
    // Single precision as the unit computes it; to_chars writes a point in
    // every locale, where printf would take the process's decimal separator.
    const float offset = (static_cast<float>(value) - kLinearOffsetCentre) / kLinearOffsetCentre * kLinearOffsetSpan;
    // An int gives at most seven digits before the point, so 48 characters always suffice. The
    // length comes from result.ptr, as to_chars writes no NUL.
    std::array<char, 48> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), offset, std::chars_format::fixed, 2);
    write(text, std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}
} // namespace linqora::marrowin2
