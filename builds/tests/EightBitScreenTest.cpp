// A model's plug-in on a screen of 8 bits (the test's own X server,
// DISPLAY_DEPTH 8; any other depth runs the same), as a host meets it: the processor that the deliverables'
// createPluginFilter makes, with OpenGL as a user has it, asked for its editor,
// which the host then shows. Either the editor opens (its window on the
// screen with a size, and a picture of it in build/screenshots) or no editor
// comes and the process log says why; either way the host goes on, asks
// again and meets the same answer. Which of the two is the screen's: JUCE 7
// draws windows on visuals of 16, 24 or 32 bits only. The model's standalone
// program on the same screen either shows its window or says why not on its
// standard error and in its log, and ends with a failing status.

#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/testing/LogCapture.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"
#include "platform/desktop/ScreenColours.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include "ModelSuite.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// The deliverables' factory, compiled into this test from the model's build.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace linqora::builds
{
namespace
{
using namespace std::chrono_literals;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// The processor as a VST3 host makes it.
std::unique_ptr<juce::AudioProcessor> makePlugIn()
{
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_VST3;
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST3);
    std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

// Shows the editor as a host does and waits (bounded) until its window is on
// the screen and has been drawn.
bool showsOnScreen(juce::AudioProcessorEditor& editor)
{
    editor.setTopLeftPosition(0, 0);
    editor.addToDesktop(0);
    editor.setVisible(true);
    return testsupport::pumpMessagesUntil(
        [&] {
            auto* peer = editor.getPeer();
            return peer != nullptr && peer->getNativeHandle() != nullptr && editor.isShowing();
        },
        10s);
}
} // namespace

TEST(LINQORA_SUITE(EightBitScreen), TheEditorOpensOrTheLogSaysWhyNot)
{
    {
        foundation::GlobalPreferences preferences(true);
        preferences.setCheckForUpdates(false);
        preferences.setShowWelcomeScreen(false);
    }
    // No engine master: the processor looks for one on a port nobody serves.
    ::setenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable,
             std::to_string(testsupport::findFreeEngineMasterPort()).c_str(), 1);
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    const auto screen = desktop::queryScreenColours();
    ASSERT_TRUE(screen.answered);
    SCOPED_TRACE(std::to_string(screen.depth) + " bits");

    foundation::testing::LogCapture log;
    auto processor = makePlugIn();
    ASSERT_NE(processor, nullptr);
    ASSERT_TRUE(processor->hasEditor());
    const std::string why = std::string("warning The editor does not open: the screen of display ") + display +
                            " has " + std::to_string(screen.depth) + " bits per pixel";

    // pluginval, for one, asks twice.
    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        std::unique_ptr<juce::AudioProcessorEditor> editor(processor->createEditorIfNeeded());
        EXPECT_EQ(editor != nullptr, screen.drawable) << "the editor opens where the screen can show it";
        if (editor == nullptr)
        {
            EXPECT_EQ(log.count(why), attempt) << log.text();
            EXPECT_EQ(processor->getActiveEditor(), nullptr);
            continue;
        }
        ASSERT_TRUE(showsOnScreen(*editor)) << log.text();
        EXPECT_GT(editor->getWidth(), 0);
        EXPECT_GT(editor->getHeight(), 0);
        const auto picture = editor->createComponentSnapshot(editor->getLocalBounds());
        EXPECT_TRUE(testsupport::writePicture(picture, juce::File(LINQORA_SCREENSHOT_FOLDER),
                                              LINQORA_IDENTITY_NAME ".png"));
        EXPECT_GT(testsupport::distinctColours(picture), 2u);
    }
    processor.reset();
    ::unsetenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable);
}

TEST(LINQORA_SUITE(EightBitScreen), TheProgramShowsItsWindowOrSaysWhyNotAndEnds)
{
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    const auto screen = desktop::queryScreenColours();
    ASSERT_TRUE(screen.answered);
    if (screen.drawable)
        GTEST_SKIP() << "the screen shows windows: the standalone program tests see the window";

    testsupport::ProcessHarness harness;
    auto program = harness.start(LINQORA_MODEL_PROGRAM, {}, {{"DISPLAY", display}});
    ASSERT_NE(program, nullptr);
    const auto exitCode = program->waitForExit();
    ASSERT_TRUE(exitCode.has_value()) << "still running with no window: " << program->output();
    EXPECT_EQ(*exitCode, 1);
    const std::string why = std::string("The window does not open: the screen of display ") + display + " has " +
                            std::to_string(screen.depth) + " bits per pixel, and windows are drawn on 16, 24 or 32";
    EXPECT_NE(program->output().find(LINQORA_IDENTITY_NAME ": " + why), std::string::npos) << program->output();
    std::ifstream in(testsupport::familyFolder() / (LINQORA_IDENTITY_NAME "_standalone_1.log"));
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("error " + why), std::string::npos) << log;
}
} // namespace linqora::builds
