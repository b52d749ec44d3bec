/*
 * Opens the editor once, steps through the kit tabs and then switches to the sound browser, saving
 * a PNG of each view. The automatic checks are coarse: a picture must hold more than eight
 * distinct colours, which catches a blank one, and its file must be written.
 */
#include "models/pembrak/editor/tests/EditorTestSupport.h"

#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

namespace linqora::pembrak::testing
{
namespace
{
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
        EXPECT_GT(testsupport::distinctColours(image), 8u);
        // Tab numbers count from 1 and are padded, so tab 0 becomes kit-tab-01.png and the files
        // sort in tab order.
        EXPECT_TRUE(testsupport::writePicture(image, folder, "kit-tab-" + juce::String(tab + 1).paddedLeft('0', 2) + ".png"));
    }
    rig.content().sectionTabBar.tabButtons[1]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return rig.content().soundBrowser->isVisible(); }));
    const auto image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
    EXPECT_GT(testsupport::distinctColours(image), 8u);
    EXPECT_TRUE(testsupport::writePicture(image, folder, "sound-browser.png"));
}
} // namespace
} // namespace linqora::pembrak::testing
