/*
 * Exercises a vertical fader paired with a numeric label, where the label shows units and the
 * fader holds raw values of 256 to the unit. Text typed into the label travels to the fader, and
 * values set from code or by moving the fader travel back to the label. The metered variant adds a
 * level meter as the track and a coloured band around the thumb, which are checked through layout,
 * pixels and repaint counts. Value changes are sent synchronously or without notification, and
 * typed text is followed by a run of the message queue before the fader is read.
 */
#include "models/solvenar/editor/shared/HighResSliders.h"
#include "models/solvenar/editor/shared/tests/SharedWidgetTesting.h"

#include "linqora/testing/MessagePump.h"

#include <gtest/gtest.h>

namespace linqora::solvenar
{
namespace
{
using namespace testing;

class HighResSlidersTest : public FamilyLookAndFeelTest
{
protected:
    VerticalHighResSlider slider{"Level", std::make_unique<widgets::VerticalSlider::ExtendedSlider>()};
};

TEST_F(HighResSlidersTest, TypedNumbersBecomeRawValuesInTwoHundredFiftySixths)
{
    struct Case
    {
        const char* typed;
        double raw;
    };
    // The fraction of a raw step is cut off: 12.345 * 256 = 3160.32 gives 3160 and 0.01 * 256 =
    // 2.56 gives 2. Large numbers are held to 127.99 before scaling, so 500 ends at 32765 (from
    // 32765.44), one short of the fader's maximum. Negative numbers and plain text give 0.
    const Case cases[] = {
        {"12.345", 3160.0}, {"500", 32765.0}, {"-3", 0.0}, {"1", 256.0}, {"0.01", 2.0}, {"127.99", 32765.0},
        {"abc", 0.0},
    };
    for (const auto& c : cases)
    {
        // Starting from 1000, which no case produces, makes every case a real change, so the
        // highlight has to light again.
        slider.slider->setValue(1000.0, juce::dontSendNotification);
        slider.slider->changeHighlight = 0.0f;
        slider.valueLabel.setText(c.typed, juce::sendNotificationSync);
        EXPECT_EQ(slider.slider->changeHighlight, 1.0f) << c.typed << ": a change lights the fader";
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(slider.slider->getValue(), c.raw) << c.typed;
    }
    slider.slider->changeHighlight = 0.0f;
    // The last case left the fader at 0, so this text changes nothing and must not light the
    // highlight.
    slider.valueLabel.setText("0.00", juce::sendNotificationSync);
    EXPECT_EQ(slider.slider->changeHighlight, 0.0f) << "the value it already has";
}

TEST_F(HighResSlidersTest, TheReadOutShowsRawValuesAsTwoDecimalNumbers)
{
    struct Case
    {
        int raw;
        const char* shown;
    };
    // Raw 3160 is 12.34375 units and shows as 12.34. Raw 1 is only about 0.004 units but must read
    // 0.01, so that it can be told from zero.
    const Case cases[] = {{256, "1.00"}, {1, "0.01"}, {0, "0.00"}, {3160, "12.34"}, {32766, "127.99"}};
    for (const auto& c : cases)
    {
        slider.setValue(c.raw, juce::dontSendNotification);
        EXPECT_EQ(slider.valueLabel.getText(), c.shown) << c.raw;
        EXPECT_EQ(slider.slider->getValue(), c.raw);
    }
    slider.slider->setValue(512.0, juce::sendNotificationSync);
    EXPECT_EQ(slider.valueLabel.getText(), "2.00") << "a move of the fader shows too";
    EXPECT_EQ(slider.slider->getMaximum(), 32766.0);
    EXPECT_EQ(slider.slider->getInterval(), 0.0);
}

TEST_F(HighResSlidersTest, AValueFromTheUnitLeavesAFaderThatIsBeingDragged)
{
    Board board(60, 200);
    auto& fader = board.add<VerticalHighResSlider>({0, 0, 60, 200}, "Drag",
                                                   std::make_unique<widgets::VerticalSlider::ExtendedSlider>());
    fader.setValue(1024, juce::dontSendNotification);
    auto& inner = *fader.slider;
    const auto centre = inner.getLocalBounds().getCentre().toFloat();
    inner.mouseDown(mouseAt(inner, centre, centre));
    const double dragged = inner.getValue();
    // During a drag the label follows the incoming value, 4096 / 256 = 16.00, while the fader
    // keeps the position the user gave it. Without this the thumb would jump away under the mouse.
    fader.setValue(4096, juce::dontSendNotification);
    EXPECT_EQ(fader.valueLabel.getText(), "16.00");
    EXPECT_EQ(inner.getValue(), dragged);
    inner.mouseUp(mouseAt(inner, centre, centre, false));
    // The value held back during the drag has to be sent again: the test relies on a new call
    // after the release, not on the fader catching up.
    fader.setValue(4096, juce::dontSendNotification);
    EXPECT_EQ(inner.getValue(), 4096.0);
}

TEST_F(HighResSlidersTest, TheMeterSliderDrawsItsMeterAsTheTrackAndTheRangeAroundTheThumb)
{
    Board board(140, 220);
    auto& plain = board.add<VerticalHighResSlider>({10, 10, 50, 200}, "Level",
                                                   std::make_unique<widgets::VerticalSlider::ExtendedSlider>());
    plain.setValue(0x4000, juce::dontSendNotification);
    auto& metered = board.add<VerticalHighResMeterSlider>({80, 10, 50, 200}, "Trigger");
    metered.setValue(0x2000, juce::dontSendNotification);
    metered.setHue(6);
    // The cast to a reference throws if the metered form was built around another kind of fader,
    // so the test cannot run on against the wrong type.
    auto& inner = dynamic_cast<VerticalHighResMeterSlider::MeterSlider&>(*metered.slider);
    metered.setMeterRange(-0.1f, 0.2f);
    // The peak is planted and the timer callback called by hand, so the meter has a level to draw
    // without waiting for a running timer.
    inner.levelMeter->pendingPeak = 0.5f;
    inner.levelMeter->timerCallback();

    const auto meterBounds = inner.levelMeter->getBounds();
    EXPECT_EQ(meterBounds, juce::Rectangle<int>((inner.getWidth() - 6) / 2, 0, 6, inner.getHeight()));
    EXPECT_EQ(inner.levelMeter->backgroundColour, juce::Colour(0xff2b2b2b));
    // Both flags start as true, so a false can only have been written by the call below.
    bool clicks = true;
    bool childClicks = true;
    inner.levelMeter->getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks) << "the meter leaves the clicks to the fader";

    const auto image = writePicture(board, "high-res-sliders.png");
    // The band: colour 3 of hue 6 beside the meter, from 0.2 of the height
    // above the thumb to 0.1 below it.
    const auto sliderOnBoard = board.getLocalArea(&inner, inner.getLocalBounds());
    const float h = static_cast<float>(inner.getHeight());
    const float thickness = 0.03f * h;
    // The thumb's centre travels over the height less its own thickness. Raw 0x2000 is a quarter
    // of the range, which puts it at about 0.74 of the height from the top.
    const float thumbY = (1.0f - 0x2000 / 32766.0f) * (h - thickness) + thickness / 2.0f;
    // The meter is 6 pixels wide, 3 on either side of the centre, so 5 pixels to the left lies
    // beside it and shows the band instead of the meter.
    const int bandX = sliderOnBoard.getX() + inner.getWidth() / 2 - 5;
    const auto band = image.getPixelAt(bandX, sliderOnBoard.getY() + juce::roundToInt(thumbY - 0.15f * h));
    EXPECT_LE(channelDistance(band, juce::Colour(0xff273336)), 2) << "the band in colour 3";
    const auto above = image.getPixelAt(bandX, sliderOnBoard.getY() + juce::roundToInt(thumbY - 0.3f * h));
    EXPECT_NE(above, band) << "nothing of the band beyond its range";
}

// Counts the repaints a component asks for: a component with a cached image
// hands every repaint to the image.
class RepaintCounter : public juce::CachedComponentImage
{
public:
    void paint(juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++count;
        return true;
    }
    // Returning true lets the repaint carry on to the parent as usual, so counting does not alter
    // the behaviour under test.
    bool invalidate(const juce::Rectangle<int>&) override
    {
        ++count;
        return true;
    }
    void releaseResources() override {}

    int count = 0;
};

TEST_F(HighResSlidersTest, TheMeterRangeRepaintsTheFaderOnlyWhenAnEndMoves)
{
    VerticalHighResMeterSlider metered("Trigger");
    metered.setBounds(0, 0, 50, 200);
    auto& inner = dynamic_cast<VerticalHighResMeterSlider::MeterSlider&>(*metered.slider);
    // The component takes ownership of the image and deletes it, so this pointer is only for
    // reading the count and must not be deleted here.
    auto* counter = new RepaintCounter;
    inner.setCachedComponentImage(counter);

    struct Case
    {
        float low;
        float high;
        int repaints;
    };
    // Each case starts from the range the one before it left. The repeated {0.1, 0.0} therefore
    // costs nothing, and the last case moves both ends for a single repaint.
    const Case cases[] = {{0.0f, 0.0f, 0}, {0.1f, 0.0f, 1}, {0.1f, 0.0f, 0}, {0.1f, 0.4f, 1}, {-0.2f, 0.5f, 1}};
    for (const auto& c : cases)
    {
        counter->count = 0;
        metered.setMeterRange(c.low, c.high);
        EXPECT_EQ(counter->count, c.repaints) << c.low << ", " << c.high;
        EXPECT_EQ(inner.meterRangeLow, c.low);
        EXPECT_EQ(inner.meterRangeHigh, c.high);
    }
}

TEST_F(HighResSlidersTest, OnlyTheMeterFormHandsOutItsMeter)
{
    VerticalHighResMeterSlider metered("Trigger");
    const auto meter = metered.getMeter().lock();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter.get(), dynamic_cast<VerticalHighResMeterSlider::MeterSlider&>(*metered.slider).levelMeter.get());

    VerticalHighResMeterSlider plain("Level", std::make_unique<widgets::VerticalSlider::ExtendedSlider>());
    EXPECT_TRUE(plain.getMeter().expired());
    plain.setMeterRange(0.2f, 0.4f); // no band to move, and no fault
}
} // namespace
} // namespace linqora::solvenar
