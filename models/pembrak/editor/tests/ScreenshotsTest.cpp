#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <set>

namespace linqora::pembrak::testing
{
namespace
{
// Distinct colours on a coarse grid: a blank picture has one or two.
size_t coloursIn(const juce::Image& image)
{
    std::set<juce::uint32> seen;
    for (int y = 0; y < image.getHeight(); y += 7)
        for (int x = 0; x < image.getWidth(); x += 7)
            seen.insert(image.getPixelAt(x, y).getARGB());
    return seen.size();
}

// Pictures of the whole editor on every kit tab and on the browser, for a
// person to look at.
TEST(EditorScreenshots, EveryTabAndTheBrowser)
{
    EditorRig rig;
    rig.state().setBoolProperty(view_settings::OpenedKeyboard, true);
    auto& editor = rig.open();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    auto& bar = rig.kit().getTabs().getTabbedButtonBar();
    for (int tab = 0; tab < KitEditorPages::kTabs; ++tab)
    {
        SCOPED_TRACE(tab);
        bar.setCurrentTabIndex(tab);
        const auto image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
        EXPECT_GT(coloursIn(image), 8u);
        EXPECT_TRUE(testsupport::writePicture(image, folder, "kit-tab-" + juce::String(tab + 1).paddedLeft('0', 2) + ".png"));
    }
    rig.content().sectionTabBar.tabButtons[1]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return rig.content().soundBrowser->isVisible(); }));
    const auto image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
    EXPECT_GT(coloursIn(image), 8u);
    EXPECT_TRUE(testsupport::writePicture(image, folder, "sound-browser.png"));
}
} // namespace
} // namespace linqora::pembrak::testing
