// The waveform panel on the display: a change of "UIScale" detaches and
// re-attaches the live display's drawing context, which draws again with
// every trace still in place. Where the display offers no OpenGL context
// the case is skipped.

#include "models/solvenarfx/editor/WaveformPanel.h"

#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/SolvenarPluginState.h"

#include "editor/core/processor/testing/ModelProcessorRig.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/SharedStateIdentifiers.h"
#include "linqora/testing/MessagePump.h"

#include <juce_opengl/juce_opengl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace linqora::solvenarfx
{
namespace
{
using Rig = editor_core::testing::ModelProcessorRig<SolvenarAudioProcessor, SolvenarPluginState>;

constexpr std::chrono::milliseconds kFrameLimit{3000};

// Whether the context attached to the display runs a job on its render
// thread, with the display's own frame drawn first, before the limit.
bool drawsAFrame(solvenar::ScrollingAudioDisplay& display)
{
    auto* context = juce::OpenGLContext::getContextAttachedTo(display);
    if (context == nullptr)
        return false;
    auto done = std::make_shared<std::atomic<bool>>(false);
    context->executeOnGLThread(
        [&display, done](juce::OpenGLContext&) {
            display.renderOpenGL();
            done->store(true);
        },
        false);
    return testsupport::pumpMessagesUntil([&] { return done->load(); }, kFrameLimit);
}

TEST(FxWaveformPanelOnTheDisplay, TheUiScaleReattachesTheDrawingContextKeepingEveryTrace)
{
    widgets::LookAndFeelVostrel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    SolvenarProcessorOptions options;
    options.startDecoderThread = false;
    Rig rig(std::make_shared<SolvenarPluginState>(getCompatibleProductTypes()), Rig::Host{}, std::move(options));
    rig.processor->getSamplePublisher().stop();
    {
        WaveformPanel panel(*rig.processor);
        panel.setBounds(0, 0, 1000, 180);
        panel.addToDesktop(0);
        panel.setVisible(true);
        auto& display = panel.getDisplay();
        if (! drawsAFrame(display))
        {
            panel.removeFromDesktop();
            juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
            GTEST_SKIP() << "no OpenGL context on this display";
        }
        const auto traces = display.getPathGenerators();

        rig.state->setIntProperty(foundation::ids::UIScale, 150);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_FLOAT_EQ(display.getScale(), 1.5f);
        EXPECT_EQ(display.getPathGenerators(), traces);
        EXPECT_EQ(panel.getSignalTraces().gate->getHistory().size(), 804u);
        EXPECT_TRUE(drawsAFrame(display)) << "the re-attached context draws";
        panel.removeFromDesktop();
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::solvenarfx
