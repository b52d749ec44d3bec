#include "models/solvenar/editor/WaveformPanel.h"
#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"

#include "editor/core/SamplePublisher.h"
#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "models/solvenar/model/SolvenarAudioProcessor.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

namespace linqora::solvenar
{
namespace
{
using namespace juce::gl;
using Rig = editor_core::testing::ModelProcessorRig<SolvenarAudioProcessor, SolvenarPluginState>;

constexpr int kWidth = 200;
constexpr int kHeight = 100;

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
};

// A frame of the display drawn and read back on its render thread. Empty
// where no context renders before the deadline.
juce::Image drawAndReadBack(ScrollingAudioDisplay& target, int width, int height)
{
    auto* context = juce::OpenGLContext::getContextAttachedTo(target);
    if (context == nullptr)
        return {};
    // A few of the context's own frames first, so that its program exists.
    for (int frame = 0; frame < 3; ++frame)
    {
        auto done = std::make_shared<std::atomic<bool>>(false);
        context->executeOnGLThread([done](juce::OpenGLContext&) { done->store(true); }, false);
        if (! testsupport::pumpMessagesUntil([&] { return done->load(); }, std::chrono::milliseconds(3000)))
            return {};
    }
    auto pixels = std::make_shared<std::vector<juce::uint8>>(static_cast<size_t>(width * height * 4));
    auto done = std::make_shared<std::atomic<bool>>(false);
    context->executeOnGLThread(
        [&target, pixels, done, width, height](juce::OpenGLContext&) {
            target.renderOpenGL();
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
            done->store(true);
        },
        false);
    if (! testsupport::pumpMessagesUntil([&] { return done->load(); }, std::chrono::milliseconds(3000)))
        return {};
    juce::Image image(juce::Image::ARGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto* p = &(*pixels)[static_cast<size_t>(((height - 1 - y) * width + x) * 4)];
            image.setPixelAt(x, y, juce::Colour(p[0], p[1], p[2], juce::uint8(0xff)));
        }
    return image;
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
    const auto blank = drawAndReadBack(window.display, kWidth, kHeight);
    if (! blank.isValid())
        GTEST_SKIP() << "no OpenGL context on this display";
    for (const int x : {0, kWidth / 2, kWidth - 1})
        EXPECT_EQ(testsupport::pixelsOfColourInColumn(blank, x, juce::Colours::black), kHeight) << x;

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
    {
        const float phase = static_cast<float>(k) / static_cast<float>(sine.size());
        sine[k] = 0.8f * std::sin(juce::MathConstants<float>::twoPi * phase);
    }
    publisher.publishSamples(editor_core::SamplePublisher::kControlGroup, SolvenarAudioProcessor::kTraceBus, 1,
                             sine.data(), static_cast<int>(sine.size()));
    publisher.runOnePass();

    const auto frame = drawAndReadBack(window.display, kWidth, kHeight);
    ASSERT_TRUE(frame.isValid());
    testsupport::writePicture(frame, juce::File(LINQORA_WIDGET_PICTURES), "scrolling-display-readback.png");
    const juce::Colour blue(0xff2dbce6);
    // The left half saw no samples yet: the band is nothing there.
    EXPECT_LE(testsupport::pixelsOfColourInColumn(frame, kWidth / 8, blue), 2);
    // A quarter period into the sine the band spans about 80 % of the height.
    const int peak = testsupport::pixelsOfColourInColumn(frame, kWidth / 2 + kWidth / 8, blue);
    EXPECT_GT(peak, kHeight * 7 / 10);
    EXPECT_LT(peak, kHeight * 9 / 10);
}
// The panel on screen, fed as the processor feeds it: audio on the output
// group, the follower and the LFO on the control group. The picture joins
// the panel's controls and the display's frame.
TEST(WaveformDisplay, ThePanelScrollsWhatTheProcessorPublishes)
{
    widgets::LookAndFeelVostrel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    SolvenarProcessorOptions options;
    options.startDecoderThread = false;
    Rig rig(std::make_shared<SolvenarPluginState>(std::set<int>{11, 27}), Rig::Host{}, std::move(options));
    auto& publisher = rig.processor->getSamplePublisher();
    publisher.stop();
    rig.state->setBoolProperty(WaveformPanelFollowerVisible, true);
    rig.state->setBoolProperty(WaveformPanelLfoVisible, true);
    rig.processor->setRateAndBufferSizeDetails(48000.0, 512);
    {
        WaveformPanel panel(*rig.processor);
        panel.setBounds(0, 0, 600, 300);
        panel.addToDesktop(0);
        panel.setVisible(true);
        publisher.runOnePass();
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        publisher.runOnePass(); // the refresh's reset

        auto& display = panel.getDisplay();
        const int columns = display.getWidth();
        // Medium: 256 audio samples and 8 control samples a column.
        std::vector<float> audio(static_cast<size_t>(256 * columns));
        std::vector<float> follower(static_cast<size_t>(8 * columns));
        std::vector<float> lfo(follower.size());
        for (size_t k = 0; k < audio.size(); ++k)
            audio[k] = 0.6f * std::sin(static_cast<float>(k) * 0.0007f) * std::sin(static_cast<float>(k) * 0.05f);
        for (size_t k = 0; k < follower.size(); ++k)
        {
            follower[k] = 0.4f + 0.3f * std::sin(static_cast<float>(k) * 0.003f);
            lfo[k] = 0.8f * std::sin(static_cast<float>(k) * 0.004f);
        }
        // In pieces the publisher's rings hold.
        for (size_t at = 0; at < audio.size(); at += 8192)
        {
            const int n = static_cast<int>(std::min<size_t>(8192, audio.size() - at));
            const int c = n / 32;
            for (int channel = 0; channel < 2; ++channel)
                publisher.publishSamples(editor_core::SamplePublisher::kOutputGroup, 0, channel, audio.data() + at, n);
            // The four control signals come together; the envelope and the trigger stay at 0.
            const std::vector<float> zero(static_cast<size_t>(c), 0.0f);
            for (const auto& [channel, samples] : {std::pair<int, const float*>{0, zero.data()},
                                                   std::pair<int, const float*>{1, follower.data() + at / 32},
                                                   std::pair<int, const float*>{2, zero.data()},
                                                   std::pair<int, const float*>{3, lfo.data() + at / 32}})
                publisher.publishSamples(editor_core::SamplePublisher::kControlGroup, SolvenarAudioProcessor::kTraceBus,
                                         channel, samples, c);
            publisher.runOnePass();
            // Held back until the input audio, which nobody feeds here, has as
            // many columns: give it silence.
            const std::vector<float> silence(static_cast<size_t>(n), 0.0f);
            for (int channel = 0; channel < 2; ++channel)
                publisher.publishSamples(editor_core::SamplePublisher::kHostInputGroup, 0, channel, silence.data(), n);
            publisher.runOnePass();
        }

        const auto frame = drawAndReadBack(display, display.getWidth(), display.getHeight());
        if (! frame.isValid())
            GTEST_SKIP() << "no OpenGL context on this display";
        auto picture =
            testsupport::onWindowBackground(panel, panel.createComponentSnapshot(panel.getLocalBounds(), true, 1.0f));
        {
            juce::Graphics g(picture);
            g.drawImageAt(frame, display.getX(), display.getY());
        }
        testsupport::writePicture(picture, juce::File(LINQORA_WIDGET_PICTURES), "waveform-panel-live.png");

        // Only the newest columns saw audio (the rings hold 8192 samples, 32
        // columns): there the output band shows under the half-transparent
        // follower, further left the follower lies on the background.
        const auto followerColour = juce::Colour(WaveformPanel::kFollowerColour).withAlpha(0.5f);
        const auto overAudio = look.getHueColours(panel.hue).bright.overlaidWith(followerColour);
        const auto near = [](juce::Colour a, juce::Colour b) {
            return std::abs(a.getRed() - b.getRed()) <= 3 && std::abs(a.getGreen() - b.getGreen()) <= 3
                   && std::abs(a.getBlue() - b.getBlue()) <= 3;
        };
        const auto count = [&](int x) {
            int n = 0;
            for (int y = 0; y < frame.getHeight(); ++y)
                n += near(frame.getPixelAt(x, y), overAudio) ? 1 : 0;
            return n;
        };
        EXPECT_GT(count(frame.getWidth() - 12), frame.getHeight() / 4);
        EXPECT_EQ(count(frame.getWidth() / 2), 0);
        panel.removeFromDesktop();
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::solvenar
