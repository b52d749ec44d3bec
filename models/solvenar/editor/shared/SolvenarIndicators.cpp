/*
 * Sets the look of an LED and of a level meter's bar directly on the widget passed in, keeping
 * nothing itself.
 */
#include "models/solvenar/editor/shared/SolvenarIndicators.h"

#include "editor/widgets/LookAndFeelVostrel.h"

namespace linqora::solvenar
{
namespace
{
constexpr int kLedSize = 32;
constexpr juce::uint32 kLedBackground = 0xff1e1e1e;
} // namespace

void styleLed(widgets::Led& led)
{
    led.state = 1;
    led.backgroundColour = juce::Colour(kLedBackground);
    led.setSize(kLedSize, kLedSize);
    led.setOpaque(true);
}

void setLevelMeterHue(widgets::PlainLevelMeter& meter, int hue)
{
    // The look-and-feel is looked up at the time of the call, so a meter moved under another one
    // keeps its old colour.
    const auto* vostrel = dynamic_cast<const widgets::LookAndFeelVostrel*>(&meter.getLookAndFeel());
    meter.levelColour = vostrel != nullptr ? vostrel->getHueColours(hue).bright : juce::Colour();
    meter.repaint();
}
} // namespace linqora::solvenar
