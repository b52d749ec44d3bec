// The scrolling display on a screen that cannot make an OpenGL context (the
// test's own X server without GLX, DISPLAY_WITHOUT_GLX): the display finds
// that out when it shows, lets the context go with the image JUCE left on
// it, and draws the same picture with JUCE's software renderer, so that what
// the server shows of it is the trace.

#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"

#include "editor/components/window/testsupport/ScreenPictures.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using namespace std::chrono_literals;
using Renderer = ScrollingAudioDisplay::Renderer;
using editor_window::testing::readComponentImage;

constexpr int kWidth = 200;
constexpr int kHeight = 100;
const juce::Colour kBlue(0xff2dbce6);

struct Window
{
    juce::Component holder;
    ScrollingAudioDisplay display{1.0f};
    Window()
    {
        holder.setSize(kWidth, kHeight);
        display.setBounds(0, 0, kWidth, kHeight);
        holder.addAndMakeVisible(display);
        holder.addToDesktop(0);
        holder.setVisible(true);
    }
    ~Window() { holder.removeFromDesktop(); }
};

bool samePixels(const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                return false;
    return true;
}

// The display as the server shows it, once `shows` holds of it (or the last
// read after five seconds).
template <typename Shows>
juce::Image shownOnceIt(const juce::Component& display, Shows shows)
{
    juce::Image shown;
    testsupport::pumpMessagesUntil(
        [&] {
            shown = readComponentImage(display);
            return shown.isValid() && shows(shown);
        },
        5000ms);
    return shown;
}

bool plainBlack(const juce::Image& image)
{
    for (const int x : {0, kWidth / 2, kWidth - 1})
        if (testsupport::pixelsOfColourInColumn(image, x, juce::Colours::black) != kHeight)
            return false;
    return true;
}

// The display has let its context go, image and all: nothing of JUCE's
// OpenGL attachment is left on it to take its paints.
void expectNoContextLeft(ScrollingAudioDisplay& display)
{
    EXPECT_EQ(display.getRenderer(), Renderer::software);
    EXPECT_EQ(display.getCachedComponentImage(), nullptr);
    EXPECT_EQ(juce::OpenGLContext::getContextAttachedTo(display), nullptr);
    EXPECT_FALSE(display.isContextAttached());
}

// A sine that arrives while the display shows scrolls in on the software
// renderer's ticks, as a band over the display's right half of what the
// server shows; the empty display is plain background there.
TEST(ScrollingDisplayWithoutOpenGl, TheServerShowsTheTraceTheSoftwareRendererDraws)
{
    foundation::testing::LogCapture log;
    Window window;
    ASSERT_TRUE(window.display.isShowing());
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window.display.getRenderer() != Renderer::undecided; },
                                               5000ms))
        << "the display never chose how to draw";
    expectNoContextLeft(window.display);
    EXPECT_EQ(log.count("warning The display gives no OpenGL context: the waveform draws without it."), 1)
        << log.text();

    const auto empty = shownOnceIt(window.display, plainBlack);
    ASSERT_TRUE(empty.isValid()) << "the server shows no window";
    EXPECT_TRUE(plainBlack(empty)) << "the server does not show the display's background";

    auto band = std::make_shared<EnvFollowerPathGenerator>(1);
    band->setColours(kBlue, kBlue);
    band->setBounds(window.display.getLocalBounds());
    band->setBlockSize(8);
    window.display.addPathGenerator(band);
    // 8 samples a column: a full sine period over the display's right half.
    std::vector<float> sine(static_cast<size_t>(kWidth / 2 * 8));
    for (size_t k = 0; k < sine.size(); ++k)
    {
        const float phase = static_cast<float>(k) / static_cast<float>(sine.size());
        sine[k] = 0.8f * std::sin(juce::MathConstants<float>::twoPi * phase);
    }
    band->receiveSamples(sine.data(), static_cast<int>(sine.size()));
    // The display's own ticks consume the columns and paint them.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return band->availableBlocks() == 0; }, 5000ms));
    const auto peakColumn = kWidth / 2 + kWidth / 8;
    const auto frame = shownOnceIt(window.display, [&](const juce::Image& shown) {
        return testsupport::pixelsOfColourInColumn(shown, peakColumn, kBlue) > kHeight / 2;
    });
    testsupport::writePicture(frame, juce::File(LINQORA_WIDGET_PICTURES), "scrolling-display-without-glx.png");
    EXPECT_FALSE(samePixels(frame, empty)) << "the trace does not show";
    // The left half saw no samples yet: the band is nothing there.
    EXPECT_LE(testsupport::pixelsOfColourInColumn(frame, kWidth / 8, kBlue), 2);
    // A quarter period into the sine the band spans about 80 % of the height.
    const int peak = testsupport::pixelsOfColourInColumn(frame, peakColumn, kBlue);
    EXPECT_GT(peak, kHeight * 7 / 10);
    EXPECT_LT(peak, kHeight * 9 / 10);

    // The owner's re-layout attaches again: the choice stands, and the
    // server still shows the frame.
    window.display.detachContext();
    window.display.attachContext();
    window.display.repaint();
    expectNoContextLeft(window.display);
    EXPECT_TRUE(samePixels(shownOnceIt(window.display, [&](const juce::Image& s) { return samePixels(s, frame); }),
                           frame));
    EXPECT_EQ(log.count("The display gives no OpenGL context"), 1);
}
} // namespace
} // namespace linqora::solvenar
