/*
 * Shows a real window, gives its button the keyboard focus and checks that the look-and-feel then
 * draws a more saturated background. It needs a display and a running message loop; the drawing
 * itself still goes into an offscreen image.
 */
#include "editor/widgets/LookAndFeelVostrel.h"

#include <linqora/testing/MessagePump.h>

#include <gtest/gtest.h>

namespace linqora::widgets
{
namespace
{
// Keyboard focus needs a focused window, so this part of the button
// background is checked on the display: a focused button is more saturated.
TEST(ButtonFocusDisplayTest, AFocusedButtonsBackgroundIsMoreSaturated)
{
    LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    {
        juce::Component window;
        juce::TextButton button("B");
        window.setBounds(40, 160, 100, 40);
        window.addAndMakeVisible(button);
        button.setBounds(10, 10, 40, 20);
        button.setWantsKeyboardFocus(true);
        window.addToDesktop(0);
        window.setVisible(true);
        // Focus arrives asynchronously and may be refused at first, so the request is repeated
        // until it holds.
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] {
            if (! button.hasKeyboardFocus(true))
                button.grabKeyboardFocus();
            return button.hasKeyboardFocus(true);
        }));

        const juce::Colour base(0xff3366cc);
        juce::Image image(juce::Image::ARGB, 40, 20, true);
        {
            juce::Graphics g(image);
            lookAndFeel.drawButtonBackground(g, button, base, false, false);
        }
        const auto fill = image.getPixelAt(20, 10);
        // The base saturation is (204 - 51) / 204 = 0.75, and 0.75 * 1.3 = 0.975 stays below the
        // limit of 1.
        const auto expected = base.withMultipliedSaturation(1.3f);
        EXPECT_NEAR(fill.getRed(), expected.getRed(), 2);
        EXPECT_NEAR(fill.getGreen(), expected.getGreen(), 2);
        EXPECT_NEAR(fill.getBlue(), expected.getBlue(), 2);
        EXPECT_GT(fill.getSaturation(), base.getSaturation());
        window.removeFromDesktop();
    }
    // Reset only after the inner block has destroyed the widgets.
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::widgets
