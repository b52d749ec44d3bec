/*
 * Checks the band read from a filter graph and how it is shown in text boxes and bars. The first
 * test covers the limits of the width, the second counts value callbacks to see that the given
 * notification type is passed on.
 */
#include "models/solvenar/editor/shared/DraggedBand.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
TEST(DraggedBandTest, TheWidthIsClampedToTheParametersRange)
{
    struct Case
    {
        int width;
        int shown;
    };
    // The limit itself passes unchanged, 40 above it is cut back and -5 becomes 0.
    for (const Case c : {Case{0, 0}, Case{60, 60}, Case{kLargestBandWidth, kLargestBandWidth},
                         Case{kLargestBandWidth + 40, kLargestBandWidth}, Case{-5, 0}})
    {
        widgets::BPFilter graph;
        graph.points[0].position = 33;
        graph.bandWidth = c.width;
        const auto band = DraggedBand::of(graph);
        EXPECT_EQ(band.base, 33) << c.width;
        EXPECT_EQ(band.width, c.shown) << c.width;
    }
}

TEST(DraggedBandTest, ShowFillsTheBoxesAndBarsWithTheNotificationGiven)
{
    widgets::TextBoxSlider baseBox;
    widgets::TextBoxSlider widthBox;
    baseBox.setRange(0.0, 127.0, 1.0);
    widthBox.setRange(0.0, 127.0, 1.0);
    widgets::ModulationSlider baseBar;
    widgets::ModulationSlider widthBar;
    int changes = 0;
    baseBox.onValueChange = [&] { ++changes; };
    widthBox.onValueChange = [&] { ++changes; };

    DraggedBand{40, 90}.show(baseBox, widthBox, baseBar, widthBar, juce::dontSendNotification);
    EXPECT_EQ(baseBox.getValue(), 40.0);
    EXPECT_EQ(widthBox.getValue(), 90.0);
    EXPECT_EQ(baseBar.value, 40.0);
    EXPECT_EQ(widthBar.value, 90.0);
    EXPECT_EQ(changes, 0);

    // New values, so both boxes really change; synchronous sending makes the count 2 before the
    // call returns.
    DraggedBand{41, 91}.show(baseBox, widthBox, baseBar, widthBar, juce::sendNotificationSync);
    EXPECT_EQ(changes, 2);
}
} // namespace
} // namespace linqora::solvenar
