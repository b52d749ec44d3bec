/*
 * Drives the level meters by hand and checks bar, hold line, colours, layout and read-out. Samples
 * go in through receiveSamples, which leaves their peak in pendingPeak; timerCallback then takes
 * it and turns it into the level, the hold and the read-out. The meters are not in a shown window,
 * so their timer stays off and the tests decide when an update happens, while the hold time runs
 * on the fixture's nowNs. One test feeds a meter from a real publisher thread instead and calls
 * timerCallback after that thread has stopped. The last test covers the separate trigger dot.
 */
#include "editor/widgets/LevelMeters.h"

#include "editor/core/SamplePublisher.h"

#include "linqora/testing/WaitFor.h"

#include "FamilyLookAndFeelTest.h"
#include "MouseEvents.h"
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace linqora::widgets
{
namespace
{
using testing::colourDistance;
using testing::snapshotOf;

// Supplies the meters and the clock they read. Since the tests set nowNs themselves, hold times
// can be checked to the nanosecond and without waiting.
class LevelMetersTest : public testing::FamilyLookAndFeelTest
{
protected:
    // One display update after a block whose largest magnitude is `peak`.
    static void update(PlainLevelMeter& meter, float peak)
    {
        // The peak is neither the first nor the last sample, and smaller negative values stand
        // around it, so the meter has to search the whole block by magnitude to find it.
        const float block[] = {0.0f, -peak * 0.5f, peak, -peak * 0.25f};
        meter.receiveSamples(block, 4);
        // Called right after the samples, so each update sees exactly one block and no peaks from
        // several blocks are merged.
        meter.timerCallback();
    }

    // A vertical meter whose bar is `length` px long, on a clock the test moves.
    std::unique_ptr<PlainVerticalLevelMeter> verticalMeter(int length)
    {
        auto meter = std::make_unique<PlainVerticalLevelMeter>();
        // The clock refers to the fixture's nowNs, so the meter must not outlive the fixture. The
        // tests keep it in a local variable, which ends first.
        meter->monotonicNs = [this] { return nowNs; };
        // Setting the size triggers the layout, which sets meterLength. Without the read-out the
        // bar takes the full height, so the length in pixels equals the number passed in.
        meter->setSize(20, length);
        return meter;
    }

    std::int64_t nowNs = 0;
};

TEST_F(LevelMetersTest, BarLengthsOnTheDecibelAndTheLinearScale)
{
    struct Case
    {
        bool decibels;
        int length;
        float peak;
        float expected;
    };
    // On the decibel scale 70 px stand for 70 dB, one pixel each: 0.001 is 20 x log10(0.001) = -60
    // dB, so 70 - 60 = 10 px. On the linear scale the length is peak times meterLength: 0.5 x 100
    // = 50, while 0.001 x 100 = 0.1 is raised to the minimum of one pixel and 1.7 is capped at
    // 100.
    const Case cases[] = {
        {true, 70, 1.0f, 70.0f},    // 0 dB: full
        {true, 70, 0.001f, 10.0f},  // -60 dB: 10 of 70
        {true, 70, 0.0f, 1.0f},     // silence: one pixel
        {true, 70, 0.00001f, 1.0f}, // below the scale: still one pixel
        {true, 70, 2.0f, 70.0f},    // above the scale: capped
        {false, 100, 0.5f, 50.0f},
        {false, 100, 1.0f, 100.0f},
        {false, 100, 1.7f, 100.0f},
        {false, 100, 0.001f, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.decibels << " " << c.length << " " << c.peak);
        auto meter = verticalMeter(c.length);
        meter->decibelScale = c.decibels;
        // The expected lengths hold for this meterLength alone, so a wrong layout ends the test
        // before it gives misleading results.
        ASSERT_EQ(meter->meterLength, c.length);
        update(*meter, c.peak);
        EXPECT_NEAR(meter->meter->level, c.expected, 1e-3f);
        EXPECT_NEAR(meter->meter->peakHold, c.expected, 1e-3f);
        // The update has taken the peak and put back -1, which means that no block is waiting. A
        // real peak is a magnitude and can't be negative, so silence with its peak of 0 stays
        // distinct from having no samples.
        EXPECT_EQ(meter->pendingPeak.load(), -1.0f);
    }
}

TEST_F(LevelMetersTest, TheHoldStaysOneAndAHalfSecondsThenFallsOnePixelPerUpdate)
{
    auto meter = verticalMeter(100);
    update(*meter, 0.8f);
    // 0.8 of 100 px. The time of this peak, 0, is the start from which the hold is measured.
    EXPECT_EQ(meter->meter->peakHold, 80.0f);
    EXPECT_EQ(meter->lastPeakTime, 0);

    // The last of these times is exactly 1.5 s after the peak and still holds; the limit itself
    // belongs to the hold.
    for (const std::int64_t at : {500'000'000LL, 1'000'000'000LL, 1'500'000'000LL})
    {
        nowNs = at;
        update(*meter, 0.2f);
        EXPECT_EQ(meter->meter->level, 20.0f);
        EXPECT_EQ(meter->meter->peakHold, 80.0f) << at;
    }
    // One nanosecond beyond the limit the hold begins to fall. It goes down by a pixel per update,
    // however much time lies between two updates, and doesn't drop to the level of 20 at once.
    nowNs = 1'500'000'001;
    update(*meter, 0.2f);
    EXPECT_EQ(meter->meter->peakHold, 79.0f);
    nowNs += 33'000'000;
    update(*meter, 0.2f);
    EXPECT_EQ(meter->meter->peakHold, 78.0f);

    // The level reaches the falling hold: it rises with it and holds again.
    nowNs += 33'000'000;
    // 0.9 gives 90 px, above the hold's 78, so the hold jumps to the level and its time starts
    // anew.
    update(*meter, 0.9f);
    EXPECT_EQ(meter->meter->peakHold, 90.0f);
    EXPECT_EQ(meter->lastPeakTime, nowNs);
    // One second after the new peak, though well over 1.5 s after the first one. The hold stays at
    // 90, which shows that the time is counted from the latest peak.
    nowNs += 1'000'000'000;
    update(*meter, 0.1f);
    EXPECT_EQ(meter->meter->peakHold, 90.0f);
}

TEST_F(LevelMetersTest, WithoutSamplesTheBarAndTheHoldFreeze)
{
    auto meter = verticalMeter(100);
    update(*meter, 0.6f);
    nowNs = 1'000'000'000;
    update(*meter, 0.3f);
    for (int i = 0; i < 5; ++i)
    {
        // From the first pass on, more than 1.5 s have gone by since the peak of 60, so with fresh
        // samples the hold would be falling. With pendingPeak at -1 the update changes neither
        // value.
        nowNs += 1'000'000'000;
        meter->timerCallback();
        EXPECT_FLOAT_EQ(meter->meter->level, 30.0f);
        EXPECT_FLOAT_EQ(meter->meter->peakHold, 60.0f);
        EXPECT_EQ(meter->pendingPeak.load(), -1.0f);
    }
}

TEST_F(LevelMetersTest, TheBarTakesTheClipOrWarningColourOnlyWhenOneIsSet)
{
    const juce::Colour background(0xff1e1e1e);
    const juce::Colour clip(0xffff3030);
    const juce::Colour warning(0xffffc000);
    struct Case
    {
        const char* what;
        float peak;
        bool withClip;
        bool withWarning;
        bool decibels;
        juce::Colour expected;
    };
    // The colour a meter starts with, taken from the look-and-feel, so the rows without a special
    // colour compare against the same source.
    const juce::Colour level = lookAndFeel.getHueColours(9).bright;
    // The clip colour comes first, then the warning colour, then the level colour; one that isn't
    // set is passed over for the next. In decibels 0.9 is about -0.9 and 0.5 about -6, on either
    // side of -3. On the linear bar 0.97 x 70 = 67.9 px lies above the 67 px threshold and 0.9 x
    // 70 = 63 px below it.
    const Case cases[] = {
        {"clipping", 1.0f, true, true, true, clip},
        {"clipping, no clip colour", 1.0f, false, true, true, warning},
        {"clipping, neither colour", 1.0f, false, false, true, level},
        {"above -3 dB", 0.9f, true, true, true, warning},
        {"below -3 dB", 0.5f, true, true, true, level},
        // The warning threshold is on the dB scale (67 of 70 px) also for a linear bar.
        {"linear, 0.97", 0.97f, true, true, false, warning},
        {"linear, 0.9", 0.9f, true, true, false, level},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto meter = verticalMeter(70);
        meter->decibelScale = c.decibels;
        // When the flag is off the colour is left as constructed, so these rows also check that a
        // new meter has no clip or warning colour.
        if (c.withClip)
            meter->clipColour = clip;
        if (c.withWarning)
            meter->warningColour = warning;
        EXPECT_EQ(meter->backgroundColour, background);
        EXPECT_EQ(meter->levelColour, level);
        update(*meter, c.peak);
        const auto image = snapshotOf(*meter);
        // The bar is 4 px wide in the middle; sample it near the bottom.
        EXPECT_LE(colourDistance(image.getPixelAt(9, 68), c.expected), 1);
        // At full level the bar reaches the top row. At 0.5 it is about 64 of 70 px long, so its
        // top and the hold line lie near y = 6 and the row at y = 1 is background. Peaks in
        // between are not sampled here, as their bar ends too close to the top.
        if (c.peak >= 1.0f)
        {
            EXPECT_LE(colourDistance(image.getPixelAt(9, 0), c.expected), 1);
        }
        else if (c.peak <= 0.5f)
        {
            EXPECT_LE(colourDistance(image.getPixelAt(9, 1), background), 1);
        }
    }
}

TEST_F(LevelMetersTest, BarsAndHoldLinesOfBothLayouts)
{
    auto vertical = verticalMeter(100);
    vertical->levelColour = juce::Colour(0xff00ff00);
    update(*vertical, 0.8f);
    // The clock hasn't moved since the first update, so the hold stays at 80 while the level drops
    // to 30, and the two can be seen apart.
    update(*vertical, 0.3f);
    auto image = snapshotOf(*vertical->meter);
    // Level 30 from the bottom, hold line at y = 100 - 80 + 1.
    EXPECT_EQ(testing::extentOf(image, [](juce::Colour c) { return c.getGreen() > 200 && c.getRed() < 50; }),
              juce::Rectangle<int>(0, 21, 4, 79));
    // The measured extent runs from the hold line down to the bottom and would be the same for a
    // solid bar. This pixel, between the line at y = 21 and the bar's top at y = 70, shows that
    // there is a gap.
    EXPECT_LE(colourDistance(image.getPixelAt(2, 50), juce::Colour(0xff1e1e1e)), 1);

    PlainHorizontalLevelMeter horizontal;
    horizontal.setSize(100, 20);
    horizontal.levelColour = juce::Colour(0xff00ff00);
    update(horizontal, 0.5f);
    horizontal.monotonicNs = [] { return 0; };
    image = snapshotOf(*horizontal.meter);
    // The bar is 4 px thick and centred: (20 - 4) / 2 = 8. Level and hold are both 50 after a
    // single update, so the hold line adds nothing beyond the bar's end.
    EXPECT_EQ(horizontal.meter->getBounds(), juce::Rectangle<int>(0, 8, 100, 4));
    EXPECT_EQ(testing::extentOf(image, [](juce::Colour c) { return c.getGreen() > 200 && c.getRed() < 50; }),
              juce::Rectangle<int>(0, 0, 50, 4));
}

TEST_F(LevelMetersTest, LayoutsWithAndWithoutTheReadout)
{
    PlainVerticalLevelMeter vertical;
    vertical.setSize(20, 100);
    EXPECT_EQ(vertical.meter->getBounds(), juce::Rectangle<int>(8, 0, 4, 100));
    EXPECT_FALSE(vertical.peakLabel.isVisible());
    vertical.showPeakLabel = true;
    vertical.meterThickness = 6;
    // The switches are plain fields and the size is unchanged, so the layout has to be run by hand
    // for them to take effect. The read-out takes 16 px from the top, which leaves 100 - 16 = 84
    // for the bar, and the thicker bar starts at (20 - 6) / 2 = 7.
    vertical.resized();
    EXPECT_EQ(vertical.peakLabel.getBounds(), juce::Rectangle<int>(0, 0, 20, 16));
    EXPECT_TRUE(vertical.peakLabel.isVisible());
    EXPECT_EQ(vertical.meter->getBounds(), juce::Rectangle<int>(7, 16, 6, 84));
    EXPECT_EQ(vertical.meterLength, 84);
    EXPECT_EQ(vertical.peakLabel.getJustificationType(), juce::Justification::centredTop);

    PlainHorizontalLevelMeter horizontal;
    horizontal.showPeakLabel = true;
    horizontal.setSize(100, 20);
    EXPECT_EQ(horizontal.peakLabel.getBounds(), juce::Rectangle<int>(70, -1, 30, 20));
    // The read-out is 30 px wide at the right end with a gap of 4 px before it: 100 - 30 - 4 = 66.
    EXPECT_EQ(horizontal.meter->getBounds(), juce::Rectangle<int>(0, 8, 66, 4));
    EXPECT_EQ(horizontal.meterLength, 66);
    EXPECT_EQ(horizontal.peakLabel.getJustificationType(), juce::Justification::centredLeft);
    horizontal.setSize(32, 20);
    EXPECT_EQ(horizontal.peakLabel.getBounds(), juce::Rectangle<int>(2, -1, 30, 20));
    // 32 - 30 - 4 would be -2, so the length is held at zero and doesn't go negative.
    EXPECT_EQ(horizontal.meterLength, 0);
}

TEST_F(LevelMetersTest, ReadoutTexts)
{
    struct Case
    {
        float decibels;
        const char* text;
    };
    // The limit is tested on the value before rounding: -100 and below become "-Inf.", whereas
    // -99.96 is still above it and is printed as "-100.0". The plus sign goes to values above
    // zero, so 0 has none.
    const Case cases[] = {
        {-std::numeric_limits<float>::infinity(), "-Inf."},
        {-150.0f, "-Inf."},
        {-100.0f, "-Inf."},
        {-99.96f, "-100.0"},
        {-12.34f, "-12.3"},
        {0.0f, "0.0"},
        {0.3f, "+0.3"},
        {1.5f, "+1.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainLevelMeter::peakText(c.decibels), c.text) << c.decibels;
}

TEST_F(LevelMetersTest, TheReadoutFollowsThePeakTurnsRedAboveTheTopAndAClickResetsIt)
{
    auto meter = verticalMeter(100);
    meter->showPeakLabel = true;
    meter->resized();
    // Looks the colour up anew on each call, since the meter changes it between the checks.
    auto textColour = [&] { return meter->peakLabel.findColour(smallLabelTextColourId); };
    EXPECT_TRUE(meter->peakLabel.getTooltip().startsWith("This label displays the peak signal level"));

    update(*meter, 0.5f); // -6.0 dB
    EXPECT_EQ(meter->peakLabel.getText(), "-6.0");
    EXPECT_EQ(textColour(), juce::Colour(0xfff0f0f0));
    update(*meter, 0.25f); // lower: the read-out keeps the highest
    EXPECT_EQ(meter->peakLabel.getText(), "-6.0");
    // The decibel formula turned round: 10 to the power of 0.3 / 20 is about 1.035, just above
    // full scale, which is enough to turn the text red.
    update(*meter, std::pow(10.0f, 0.3f / 20.0f)); // +0.3 dB
    EXPECT_EQ(meter->peakLabel.getText(), "+0.3");
    EXPECT_EQ(textColour(), juce::Colour(0xffff0000));

    // A click on the bar leaves the read-out; one on the read-out resets it.
    meter->mouseUp(testing::mouseAt(*meter->meter, {2.0f, 50.0f}, {2.0f, 50.0f}, false));
    EXPECT_EQ(meter->peakLabel.getText(), "+0.3");
    // Both clicks go to the same handler of the meter, which tells them apart by the component the
    // event names. The position plays no part in that.
    meter->mouseUp(testing::mouseAt(meter->peakLabel, {5.0f, 5.0f}, {5.0f, 5.0f}, false));
    EXPECT_EQ(meter->peakLabel.getText(), "-Inf.");
    EXPECT_EQ(textColour(), juce::Colour(0xfff0f0f0));
    // -20 dB is far below the earlier +0.3, so it can appear only if the reset cleared the stored
    // maximum and not just the text.
    update(*meter, 0.1f);
    EXPECT_EQ(meter->peakLabel.getText(), "-20.0");

    // Without the read-out switched on nothing is written into it.
    auto quiet = verticalMeter(100);
    update(*quiet, 0.5f);
    EXPECT_TRUE(quiet->peakLabel.getText().isEmpty());
    // The highest peak is tracked even while the read-out is off; just the writing of the text is
    // left out.
    EXPECT_NEAR(quiet->peakDecibels, -6.02f, 0.01f);
}

// Records on which thread the samples come.
class RecordingMeter : public PlainVerticalLevelMeter
{
public:
    void receiveSamples(const float* samples, int count) override
    {
        // JUCE returns null for a thread that it didn't start itself, so the name is recorded for
        // its own threads alone.
        if (auto* thread = juce::Thread::getCurrentThread())
            threadName = thread->getThreadName().toStdString();
        PlainVerticalLevelMeter::receiveSamples(samples, count);
        // Counted last, so a reader that sees a count above zero knows that at least one block has
        // been named and passed on to the meter.
        ++blocks;
    }

    std::string threadName; // written before blocks counts up
    std::atomic<int> blocks{0};
};

TEST_F(LevelMetersTest, SamplesFromARunningPublisherReachTheBarOnTheDisplayUpdate)
{
    editor_core::SamplePublisher publisher;
    auto meter = std::make_shared<RecordingMeter>();
    meter->setSize(20, 100);
    ASSERT_TRUE(publisher.addListener(editor_core::SamplePublisher::kOutputGroup, 0, 1, meter));

    // The audio thread: a 0.5 sine in blocks of 256 until the meter has some.
    std::atomic<bool> stop{false};
    // The sine has a period of 64 samples, so a block holds four whole waves and reaches its top
    // of 0.5 at sample 16. Each block therefore carries the same peak, whichever of them arrive.
    std::thread audio([&] {
        std::vector<float> block(256);
        for (size_t i = 0; i < block.size(); ++i)
            block[i] = 0.5f * std::sin(static_cast<float>(i) * juce::MathConstants<float>::twoPi / 64.0f);
        while (! stop.load())
        {
            publisher.publishSamples(editor_core::SamplePublisher::kOutputGroup, 0, 1, block.data(),
                                     static_cast<int>(block.size()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Reads pendingPeak without taking it. No update runs in the meantime, so the peak stays there
    // once it has arrived.
    const bool arrived = testsupport::waitFor([&] { return meter->pendingPeak.load() >= 0.4999f; });
    stop = true;
    // The thread is joined before the result is asserted: a failing ASSERT returns from the test
    // at once, and destroying a std::thread that is still joinable ends the whole program.
    audio.join();
    ASSERT_TRUE(arrived);
    // The peak is stored before the block is counted, so the count may lag a moment behind the
    // peak seen above and needs a wait of its own.
    ASSERT_TRUE(testsupport::waitFor([&] { return meter->blocks.load() > 0; }));
    EXPECT_EQ(meter->threadName, editor_core::SamplePublisher::kThreadName);
    ASSERT_TRUE(publisher.removeListener(meter));
    // After the publisher let go, only the message thread touches the meter.
    ASSERT_TRUE(publisher.stop());
    meter->timerCallback();
    EXPECT_NEAR(meter->meter->level, 50.0f, 0.01f);
}

TEST_F(LevelMetersTest, TrackTrigLightsItsDotFromOnePercent)
{
    TrackTrig trig;
    EXPECT_EQ(trig.getBounds(), juce::Rectangle<int>(0, 0, 16, 16));
    EXPECT_TRUE(trig.isOpaque());
    // Both start as true so that the checks prove the call has written false into them.
    bool self = true, children = true;
    trig.getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    EXPECT_FALSE(children);

    trig.triggerLevel = 0.005f;
    // 0.005 is below the one percent from which the dot is drawn, so the whole component must show
    // the plain background.
    auto image = snapshotOf(trig);
    EXPECT_EQ(testing::countPixels(image, image.getBounds(),
                                   [](juce::Colour c) { return colourDistance(c, juce::Colour(0xff1e1e1e)) > 0; }),
              0);

    trig.triggerLevel = 2.0f;
    image = snapshotOf(trig);
    // The level of 2 is limited to 1, so the dot has its full colour and nothing overflows.
    EXPECT_LE(colourDistance(image.getPixelAt(7, 7), juce::Colour(0xfff0f0f0)), 1);
    const auto dot = testing::extentOf(image, [](juce::Colour c) { return c.getRed() > 0x80; });
    // The limit of 0x80 lies about halfway between background and dot and leaves out faint edge
    // pixels. What remains is 5 x 5 px around (7, 7), the pixel sampled for the colour.
    EXPECT_EQ(dot, juce::Rectangle<int>(5, 5, 5, 5));

    trig.triggerLevel = 0.5f;
    image = snapshotOf(trig);
    // Half the dot's alpha over the dark background.
    const int expected = 0x1e + (0xf0 - 0x1e) * 128 / 255;
    // In numbers 30 + 210 x 128 / 255 = 30 + 105 = 135, with a tolerance of 2 for the rounding of
    // the alpha and of the blend.
    EXPECT_NEAR(image.getPixelAt(7, 7).getRed(), expected, 2);
}
} // namespace
} // namespace linqora::widgets
