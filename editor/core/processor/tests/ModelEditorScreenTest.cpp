// A model's editor where the test's own X server has a screen of 8 bits
// (DISPLAY_DEPTH 8), on which the framework draws no window: none is made,
// the process log says why, and a host that asks again meets the same
// answer; a host that wants the blank editor, or a build that forgot its
// factory, gets it.

#include "editor/core/processor/ModelProcessorParts.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"

#include "foundation/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace linqora::editor_core
{
namespace
{
using testing::ProcessorRig;
using testing::TestProcessor;

TEST(ModelEditorOnAnEightBitScreen, NoWindowIsMadeAndTheLogSaysWhy)
{
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    foundation::testing::LogCapture log;
    ProcessorRig rig;
    int made = 0;
    const std::function<juce::AudioProcessorEditor*(TestProcessor&)> window = [&](TestProcessor& processor) {
        ++made;
        return new BlankEditor(processor);
    };

    for (int attempt = 1; attempt <= 2; ++attempt)
    {
        SCOPED_TRACE(attempt);
        std::unique_ptr<juce::AudioProcessorEditor> editor(makeModelEditor(window, *rig.processor));
        EXPECT_EQ(editor, nullptr);
        EXPECT_EQ(log.count(std::string("warning The editor does not open: the screen of display ") + display +
                            " has 8 bits per pixel, and editor windows are drawn on 16, 24 or 32"),
                  attempt)
            << log.text();
    }
    EXPECT_EQ(made, 0);

    // A headless host that asks for the blank editor gets it on any screen,
    // without a word; a build that forgot its factory gets it too, and the
    // log says so.
    const std::string forgotten = "warning The editor is a blank one of 1 x 1 pixels: this build of the model gives no "
                                  "editor factory";
    std::unique_ptr<juce::AudioProcessorEditor> asked(
        makeModelEditor(std::function<juce::AudioProcessorEditor*(TestProcessor&)>{BlankEditorFactory<TestProcessor>{}},
                        *rig.processor));
    EXPECT_NE(dynamic_cast<BlankEditor*>(asked.get()), nullptr);
    EXPECT_EQ(log.count(forgotten), 0) << log.text();
    std::unique_ptr<juce::AudioProcessorEditor> blank(
        makeModelEditor(std::function<juce::AudioProcessorEditor*(TestProcessor&)>{}, *rig.processor));
    EXPECT_NE(dynamic_cast<BlankEditor*>(blank.get()), nullptr);
    EXPECT_EQ(log.count(forgotten), 1) << log.text();
    EXPECT_EQ(log.count("The editor does not open"), 2);
}
} // namespace
} // namespace linqora::editor_core
