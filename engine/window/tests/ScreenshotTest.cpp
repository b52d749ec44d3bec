// Ctrl+Shift+End in the engine window: a picture 7680 pixels wide in the
// user's documents folder, under a new name each time. Each picture takes
// about 258 MB while it is made (CTest runs this binary under a resource lock).

#include "editor/widgets/LookAndFeelVostrel.h"
#include "engine/window/ConnectedDevicesComponent.h"

#include <gtest/gtest.h>

namespace linqora::engine_window
{
namespace
{
const juce::KeyPress kScreenshotKey(juce::KeyPress::endKey,
                                    juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);

// The size a PNG's header states, without decoding the picture again.
juce::Point<int> pngSize(const juce::File& file)
{
    // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
    // so the width starts at byte 16 and the height at byte 20. A file that cannot be opened or
    // holds fewer than 24 bytes gives 0 x 0, which matches no expected size.
    juce::MemoryBlock bytes;
    juce::FileInputStream in(file);
    if (! in.openedOk() || in.readIntoMemoryBlock(bytes, 24) != 24)
        return {};
    const auto* b = static_cast<const uint8_t*>(bytes.getData());
    // Highest byte first: 7680 is stored as 00 00 1E 00, and 0x1E << 8 gives 7680 back.
    const auto big = [b](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {big(16), big(20)};
}

class ScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override { juce::Desktop::getInstance().setDefaultLookAndFeel(&lookAndFeel); }
    void TearDown() override
    {
        // The component goes first, while the default look and feel is still in place.
        content.reset();
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    }

    widgets::LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<ConnectedDevicesComponent> content =
        std::make_unique<ConnectedDevicesComponent>("2.25.3", [] {});
};

TEST_F(ScreenshotTest, CtrlShiftEndWritesNumberedPicturesIntoTheDocumentsFolder)
{
    const auto documents = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Documents");
    // Nothing here removes this folder, and the next test needs it absent, so the two tests cannot
    // share one home folder. It must also hold no files at the start, or the counts of 0 and 2
    // fail.
    ASSERT_TRUE(documents.createDirectory());
    ASSERT_EQ(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory), documents);

    // Near misses, End without Shift and Ctrl+S, must be refused and leave no file behind.
    EXPECT_FALSE(content->keyPressed(juce::KeyPress(juce::KeyPress::endKey, juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_FALSE(content->keyPressed(juce::KeyPress('s', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_EQ(documents.getNumberOfChildFiles(juce::File::findFiles), 0);

    ASSERT_TRUE(content->keyPressed(kScreenshotKey));
    const auto first = documents.getChildFile("Linqora engine screenshot.png");
    ASSERT_TRUE(first.existsAsFile());
    // 550 × 7680 / 502, rounded.
    EXPECT_EQ(pngSize(first), juce::Point<int>(7680, 8414));

    ASSERT_TRUE(content->keyPressed(kScreenshotKey));
    const auto second = documents.getChildFile("Linqora engine screenshot(2).png");
    ASSERT_TRUE(second.existsAsFile());
    EXPECT_EQ(pngSize(second).x, 7680);
    EXPECT_EQ(documents.getNumberOfChildFiles(juce::File::findFiles), 2);
}

TEST_F(ScreenshotTest, WithoutADocumentsFolderThePictureGoesHome)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    ASSERT_FALSE(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).isDirectory());
    // 384 goes into 7680 exactly 20 times, so a height of 400 must come out as 8000 with no
    // rounding.
    content->setSize(384, 400);
    ASSERT_TRUE(content->keyPressed(kScreenshotKey));
    const auto file = home.getChildFile("Linqora engine screenshot.png");
    ASSERT_TRUE(file.existsAsFile());
    EXPECT_EQ(pngSize(file), juce::Point<int>(7680, 8000));
}
} // namespace
} // namespace linqora::engine_window
