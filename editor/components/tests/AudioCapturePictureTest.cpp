/*
 * Presses Ctrl+Shift+End twice on a panel with two buses and checks the size of the two numbered
 * pictures it leaves in the Documents folder.
 */
#include "editor/components/capturepanel/AudioCaptureControlPanel.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "editor/widgets/LookAndFeelVostrel.h"

#include <gtest/gtest.h>

namespace linqora::editor_components
{
namespace
{
TEST(AudioCapturePictureTest, CtrlShiftEndWritesThePanelSevenThousandSixHundredAndEightyPixelsWide)
{
    widgets::LookAndFeelVostrel lookAndFeel;
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
    const auto documents = juce::File("~/Documents");
    ASSERT_TRUE(documents.createDirectory());
    juce::File("~/Music").createDirectory();
    {
        // The inner scope destroys the panel, the collection and the rig, in that order, before
        // the default look and feel is cleared.
        editor_core::testing::ProcessorRig::Options options;
        options.wrapper = juce::AudioProcessor::wrapperType_Standalone;
        editor_core::testing::ProcessorRig rig(options);
        editor_capture::AudioRecorderCollection collection("Pembrak", {{0, true, "Main"}, {2, false, "Track 1"}});
        CaptureChannelSet channels{{"Main", 0, {{"Main", "Main", 0, 2}}}, {"Tracks", 1, {{"Track 1", "1", 1, 1}}}};
        AudioCaptureControlPanel panel(*rig.processor, collection, "Pembrak", *rig.preferences, channels);
        panel.setSize(1000, 564);
        const juce::KeyPress key(juce::KeyPress::endKey,
                                 juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
        // The key goes straight to the panel, so no window is needed. The second press must take a
        // new name and not overwrite the first picture.
        EXPECT_TRUE(panel.keyPressed(key));
        EXPECT_TRUE(panel.keyPressed(key));
    }
    for (const char* name : {"Linqora Standalone Recording.png", "Linqora Standalone Recording(2).png"})
    {
        const auto image = juce::ImageFileFormat::loadFrom(documents.getChildFile(name));
        EXPECT_EQ(image.getWidth(), 7680) << name;
        // The panel is enlarged by 7680 / 1000 = 7.68, and 564 × 7.68 = 4331.52 rounds up to 4332.
        EXPECT_EQ(image.getHeight(), 4332) << name;
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
} // namespace
} // namespace linqora::editor_components
