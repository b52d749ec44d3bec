#pragma once

// How the Solvenar panels dress the framework's indicators: the LED as the
// panels place it, and a level meter's bar in a hue's strongest colour.
//
// Threads: message thread only.

#include "editor/widgets/LevelMeters.h"
#include "editor/widgets/SmallIndicators.h"

namespace linqora::solvenar
{
// Lit in its first colour, on the panels' background, 32 x 32, opaque.
void styleLed(widgets::Led& led);

// Colour 0 of the hue's palette entry (numbers above 17 take the last
// entry); transparent when the meter is not under the family's look-and-feel.
void setLevelMeterHue(widgets::PlainLevelMeter& meter, int hue);
} // namespace linqora::solvenar
