#pragma once

// The two-decimal text of a fixed-point number, shared by the widgets' value
// texts and the models' parameter texts: `value` counts in `unit`s of one
// (256 for the 8.8 words, 128 for the half-step depths). A non-zero value
// never reads as zero: magnitudes below 8 show at least one hundredth.
// Stateless; any thread.

#include <string>

namespace linqora::foundation
{
// "0.00" for 0; else "-" for a negative value, the whole units and two
// decimals truncated toward zero ("%s%d.%02d"). `unit` must be positive.
std::string formatFixedPoint(int value, int unit);
} // namespace linqora::foundation
