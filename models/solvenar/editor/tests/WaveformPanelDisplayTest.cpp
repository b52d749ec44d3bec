#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"

#include "editor/core/SamplePublisher.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using namespace juce::gl;
using Rig = editor_core::testing::ModelProcessorRig<SolvenarAudioProcessor, SolvenarPluginState>;

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// The display with each frame read back after it was drawn.
class ReadBackDisplay : public ScrollingAudioDisplay
{
public:
    ReadBackDisplay() : ScrollingAudioDisplay(1.0f) {}
    // The render thread stops before the frame store goes.
    ~ReadBackDisplay() override { detachContext(); }

    void renderOpenGL() override
    {
        ScrollingAudioDisplay::renderOpenGL();
        std::vector<juce::uint8> pixels(static_cast<size_t>(kWidth * kHeight * 4));
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::lock_guard lock(frameLock);
        lastFrame = std::move(pixels);
        ++frames;
    }

    int framesDrawn()
    {
        std::lock_guard lock(frameLock);
        return frames;
    }

    // The last frame, top row first.
    juce::Image lastImage()
    {
        std::lock_guard lock(frameLock);
        juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);
        if (lastFrame.empty())
            return image;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                const auto* p = &lastFrame[static_cast<size_t>(((kHeight - 1 - y) * kWidth + x) * 4)];
                image.setPixelAt(x, y, juce::Colour(p[0], p[1], p[2], p[3]));
            }
        return image;
    }

private:
    std::mutex frameLock;
    std::vector<juce::uint8> lastFrame;
    int frames = 0;
};

struct Window
{
    juce::Component holder;
    ReadBackDisplay display;
    Window()
    {
        holder.setSize(kWidth, kHeight);
        display.setBounds(0, 0, kWidth, kHeight);
        holder.addAndMakeVisible(display);
        holder.addToDesktop(0);
        holder.setVisible(true);
    }
    // Frames drawn after this call, or false where no context renders.
    bool waitForFrames(int count, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000))
    {
        const int from = display.framesDrawn();
        return testsupport::pumpMessagesUntil([&] { return display.framesDrawn() >= from + count; }, timeout);
    }
};

int countColour(const juce::Image& image, int x, juce::Colour colour)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt(x, y).withAlpha(1.0f) == colour)
            ++n;
    return n;
}

// A sine published on the control-signal group scrolls in as a band that
// the read-back shows; before anything arrives the frame is plain black.
TEST(WaveformDisplay, ASinePublishedOnTheControlGroupDrawsABand)
{
    SolvenarProcessorOptions options;
    options.startDecoderThread = false;
    Rig rig(std::make_shared<SolvenarPluginState>(std::set<int>{11, 27}), Rig::Host{}, std::move(options));
    auto& publisher = rig.processor->getSamplePublisher();
    publisher.stop();

    Window window;
    if (! window.waitForFrames(2))
        GTEST_SKIP() << "no OpenGL context on this display";
    const auto blank = window.display.lastImage();
    for (const int x : {0, kWidth / 2, kWidth - 1})
        EXPECT_EQ(countColour(blank, x, juce::Colours::black), kHeight) << x;

    auto band = std::make_shared<EnvFollowerPathGenerator>(1);
    band->setColours(juce::Colour(0xff2dbce6), juce::Colour(0xff2dbce6));
    band->setBounds(window.display.getBounds());
    band->setBlockSize(8);
    window.display.addPathGenerator(band);
    ASSERT_TRUE(publisher.addListener(editor_core::SamplePublisher::kControlGroup, SolvenarAudioProcessor::kTraceBus,
                                      1, std::weak_ptr<editor_core::SampleSubscriberIfc>(band)));
    publisher.runOnePass();

    // 8 samples a column: a full sine period over the display's right half.
    std::vector<float> sine(static_cast<size_t>(kWidth / 2 * 8));
    for (size_t k = 0; k < sine.size(); ++k)
        sine[k] = 0.8f * std::sin(juce::MathConstants<float>::twoPi * static_cast<float>(k) / static_cast<float>(sine.size()));
    publisher.publishSamples(editor_core::SamplePublisher::kControlGroup, SolvenarAudioProcessor::kTraceBus, 1,
                             sine.data(), static_cast<int>(sine.size()));
    publisher.runOnePass();
    ASSERT_TRUE(window.waitForFrames(3));

    const auto frame = window.display.lastImage();
    testsupport::writePicture(frame, juce::File(LINQORA_WIDGET_PICTURES), "scrolling-display-readback.png");
    const juce::Colour blue(0xff2dbce6);
    // The left half saw no samples yet: the band is nothing there.
    EXPECT_LE(countColour(frame, kWidth / 8, blue), 2);
    // A quarter period into the sine the band spans about 80 % of the height.
    const int peak = countColour(frame, kWidth / 2 + kWidth / 8, blue);
    EXPECT_GT(peak, kHeight * 7 / 10);
    EXPECT_LT(peak, kHeight * 9 / 10);
}
} // namespace
} // namespace linqora::solvenar
