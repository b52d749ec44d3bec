#pragma once

// The fixture of both Solvenar models' waveform tests on a screen without
// OpenGL (the test's own X server without GLX, DISPLAY_WITHOUT_GLX): the
// model's window opened on the test display, its simulated unit playing a
// tone (on its return pair, inputs 3 and 4) that a host takes up, and what
// the server shows of the waveform panel's display read back as a person
// would see it. Message thread.

#include "models/solvenar/editor/shared/ScrollingAudioDisplay.h"
#include "models/solvenar/editor/shared/WaveformPanelBase.h"
#include "models/solvenar/editor/shared/tests/SolvenarWindowOnTheUnit.h"

#include "editor/components/window/testsupport/ScreenPictures.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/Pictures.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace linqora::solvenar::testing
{
template <typename Processor, typename Options, typename State>
class WaveformWithoutOpenGlOnTheUnit : public SolvenarWindowOnTheUnit<Processor, Options, State>
{
protected:
    // A column of the output trace's band: the tone's band stands at least
    // a few pixels high in each lane, silence is a line of a pixel or two.
    static constexpr int kBandPixels = 5;
    // The band over some tens of columns; nothing else in the display has
    // the trace's colour.
    static constexpr int kShownTracePixels = 600;
    // How far the trace's newest column moves between two reads.
    static constexpr int kMoved = 20;

    // The window's waveform panel, wherever the model places it.
    static WaveformPanelBase* findPanel(juce::Component& within)
    {
        if (auto* panel = dynamic_cast<WaveformPanelBase*>(&within))
            return panel;
        for (auto* child : within.getChildren())
            if (auto* panel = findPanel(*child))
                return panel;
        return nullptr;
    }

    // The output trace's colour (left channel; the right one has the same).
    static juce::Colour traceColour(const WaveformPanelBase& panel)
    {
        const auto gradient = panel.getAudioTrace(1, 0)->getFillGradient();
        return gradient.getNumColours() > 0 ? gradient.getColour(0).withAlpha(1.0f) : juce::Colour();
    }

    static int tracePixels(const juce::Image& shown, juce::Colour colour)
    {
        int n = 0;
        for (int x = 0; shown.isValid() && x < shown.getWidth(); ++x)
            n += testsupport::pixelsOfColourInColumn(shown, x, colour);
        return n;
    }

    // The rightmost column of the trace's band; -1 without one.
    static int newestBandColumn(const juce::Image& shown, juce::Colour colour)
    {
        for (int x = shown.isValid() ? shown.getWidth() - 1 : -1; x >= 0; --x)
            if (testsupport::pixelsOfColourInColumn(shown, x, colour) >= kBandPixels)
                return x;
        return -1;
    }

    // The display draws its frames itself on this screen, with nothing of
    // the context left on it; the server shows the tone's trace in it, and
    // once the tone stops, silence enters on the right and pushes the trace
    // further left from one read to the next. Pictures of the window and of
    // the display go into `folder`.
    void expectTheTraceScrollsOnScreen(const juce::File& folder)
    {
        ASSERT_TRUE(this->streams()) << "the unit's audio never reached the processor";
        auto* panel = findPanel(*this->window);
        ASSERT_NE(panel, nullptr) << "the window has no waveform panel";
        auto& display = panel->getDisplay();
        ASSERT_TRUE(this->until([&] {
            return display.isShowing() && display.getRenderer() != ScrollingAudioDisplay::Renderer::undecided;
        })) << "the display never chose how to draw";
        EXPECT_EQ(display.getRenderer(), ScrollingAudioDisplay::Renderer::software);
        EXPECT_EQ(display.getCachedComponentImage(), nullptr) << "the context's image is left on the display";
        EXPECT_EQ(juce::OpenGLContext::getContextAttachedTo(display), nullptr);
        EXPECT_EQ(log.count("warning The display gives no OpenGL context: the waveform draws without it."), 1)
            << log.text();

        const auto colour = traceColour(*panel);
        ASSERT_NE(colour, juce::Colour());
        juce::Image shown;
        const bool traced = this->until([&] {
            shown = editor_window::testing::readComponentImage(display);
            return tracePixels(shown, colour) >= kShownTracePixels;
        });
        testsupport::writePicture(editor_window::testing::readWindowImage(*this->window), folder,
                                  "window-without-glx.png");
        testsupport::writePicture(shown, folder, "waveform-without-glx.png");
        ASSERT_TRUE(traced) << "the server shows " << tracePixels(shown, colour) << " pixels of the trace's colour "
                            << colour.toDisplayString(false) << " in the display";

        driverhost::testing::expectControl(fmt::format("tone {:x} off", this->unit));
        int newest = -1;
        ASSERT_TRUE(this->until([&] {
            shown = editor_window::testing::readComponentImage(display);
            newest = newestBandColumn(shown, colour);
            return newest >= kMoved && newest <= shown.getWidth() - kMoved;
        })) << "the trace's newest column stays at " << newest << " of " << shown.getWidth();
        int later = newest;
        EXPECT_TRUE(this->until([&] {
            shown = editor_window::testing::readComponentImage(display);
            later = newestBandColumn(shown, colour);
            return later <= newest - kMoved;
        })) << "the trace's newest column moves from " << newest << " only to " << later;
        testsupport::writePicture(shown, folder, "waveform-without-glx-silence.png");
    }

    foundation::testing::LogCapture log;
};
} // namespace linqora::solvenar::testing
