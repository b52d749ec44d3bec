#include "foundation/FixedPointText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace linqora::foundation
{
namespace
{
// Magnitudes below this show at least one hundredth.
constexpr long long kSmallestShownAsHundredth = 8;
} // namespace

std::string formatFixedPoint(int value, int unit)
{
    if (value == 0)
        return "0.00";
    // 64 bits: the magnitude of INT_MIN and the product below fit.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    const long long whole = magnitude / unit;
    long long hundredths = (magnitude % unit) * 100 / unit;
    if (magnitude < kSmallestShownAsHundredth)
        hundredths = std::max(hundredths, 1LL);
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", value < 0 ? "-" : "", whole, hundredths);
    return text;
}
} // namespace linqora::foundation
