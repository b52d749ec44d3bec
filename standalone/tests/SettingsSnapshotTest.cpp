/*
 * Presses the snapshot key on the settings content and checks the picture files it writes to the
 * user's documents folder. The holder runs on virtual devices, and the content is made directly,
 * without a dialog window around it. Pressing the key twice shows that the second picture gets a
 * new name and does not replace the first.
 */
#include "standalone/StandaloneSettingsDialog.h"

#include "DialogTestBench.h"
#include "ToneProcessor.h"
#include "platform/audiodevice/VirtualAudioDevice.h"

#include <gtest/gtest.h>

namespace linqora::vostrel
{
TEST(SettingsSnapshotTest, CtrlShiftEndWritesTheWholeContentAsAPictureUnderTheFirstFreeName)
{
    auto bench = std::make_shared<audiodevice::VirtualAudioBench>(audiodevice::standardVirtualDevices(),
                                                                  audiodevice::VirtualAudioBench::Pacing::stepped);
    StandalonePluginHolder::Options options;
    options.createProcessor = [] { return std::make_unique<testing::ToneProcessor>(); };
    options.systemDeviceTypes = false;
    options.extraDeviceTypes = [bench](auto& types) { types.add(new audiodevice::VirtualAudioDeviceType(bench)); };
    // The holder is given the address of this variable, so it is declared before the holder and
    // outlives it.
    int maxBufferSize = 256;
    StandalonePluginHolder holder(nullptr, {}, nullptr, &maxBufferSize, options);

    StandalonePluginHolder::SettingsComponent content(holder, holder.getDeviceManager(), 0, 2, maxBufferSize);
    // The width is set first with a placeholder height, and the recommended height is then read
    // from content that already has its final width.
    content.setSize(450, 1);
    content.setSize(450, content.getRecommendedHeight());

    const auto documents = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Documents");
    ASSERT_TRUE(documents.createDirectory());
    // Guards the rest of the test: the platform's documents folder must be the one under this home
    // folder, or the files would be looked for in the wrong place.
    ASSERT_EQ(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory), documents);
    const juce::KeyPress key(juce::KeyPress::endKey, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier,
                             0);
    EXPECT_FALSE(content.keyPressed(juce::KeyPress(juce::KeyPress::endKey))) << "End alone is not the key";
    for (const auto* name : {"Linqora Standalone Options.png", "Linqora Standalone Options (2).png"})
    {
        ASSERT_TRUE(content.keyPressed(key));
        const auto file = documents.getChildFile(name);
        ASSERT_TRUE(file.existsAsFile()) << name;
        const auto image = juce::ImageFileFormat::loadFrom(file);
        // The picture is 7680 pixels wide whatever the content's width, and the height keeps the
        // proportion. At a width of 450 the factor is about 17.07, so a content height of 600
        // would give 10240.
        EXPECT_EQ(image.getWidth(), 7680) << name;
        EXPECT_EQ(image.getHeight(), juce::roundToInt(content.getHeight() * 7680.0 / 450.0)) << name;
    }
    // The count proves that two presses made two files and that the key without modifiers made
    // none. It also relies on the folder holding no files at the start.
    EXPECT_EQ(documents.getNumberOfChildFiles(juce::File::findFiles), 2);
}
} // namespace linqora::vostrel
