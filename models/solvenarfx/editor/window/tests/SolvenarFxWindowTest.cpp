/*
 * Opens the complete +FX editor over the test rig and checks what this model's face brings to the
 * shared window: the header, the preset page, the preset name menu and the snapshot shortcut. It
 * also writes pictures of both tabs and the settings page. Each test calls open() before it
 * reaches into the window's content.
 */
#include "models/solvenarfx/editor/EffectsListTab.h"
#include "models/solvenarfx/editor/PresetEditor.h"
#include "models/solvenarfx/editor/window/tests/FxWindowTesting.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "models/solvenar/editor/shared/SettingsComponent.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <memory>

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

struct EditorRig : solvenar::testing::SolvenarEditorRig<testing::FxWindowRig>
{
    // The cast to a reference throws if the face made some other kind of page, which fails the
    // test.
    PresetEditor& presetPage() { return dynamic_cast<PresetEditor&>(*content().presetPage); }
};

TEST(FxWindow, TheHeaderNamesTheModelBesideTheFamilysIcon)
{
    EditorRig e;
    auto& editor = e.open();
    EXPECT_EQ(e.content().getFace().modelName, "Solvenar +FX");
    EXPECT_FALSE(e.content().logo.getLogo().isEmpty());
    EXPECT_FALSE(e.content().logo.getNameArea().isEmpty());
    EXPECT_EQ(e.presetPage().getBounds(), juce::Rectangle<int>(1, 0, 1202, 671));
    EXPECT_EQ(e.presetPage().getEffectsList().blocks.size(), 8u);
    EXPECT_EQ(editor.getWidth(), 1200);
}

TEST(FxWindow, TheNameStripListsFiveHundredTwelveSlotsInSixteenSubMenus)
{
    EditorRig e;
    e.open();
    std::vector<juce::String> names(512);
    // Slots count from 0 and the menu from 1, so index 511 appears as "512. LAST".
    names[511] = "LAST";
    e.rig.processor->getSolvenarInterface().getPresetPool().applyNames(names);
    e.rig.settings().setValueFromMachine(Settings_Preset, 2, false);
    e.rig.tick();
    auto& strip = e.presetPage().presetNamePanel;
    strip.updatePresetList();
    const auto entries = editor_components::testing::flatten(*strip.presetBox.getRootMenu());
    std::vector<juce::String> titles;
    // A sub menu's title has id 0 and carries its own text as the sub menu's name, which separates
    // it from the presets. With 32 slots to a sub menu, 512 slots give 16 titles.
    for (const auto& entry : entries)
        if (entry.id == 0 && entry.subMenu == entry.text)
            titles.push_back(entry.text);
    ASSERT_EQ(titles.size(), 16u);
    EXPECT_EQ(titles.front(), "1-32");
    EXPECT_EQ(titles.back(), "481-512");
    const auto last = std::find_if(entries.begin(), entries.end(),
                                   [](const auto& entry) { return entry.id == PresetNamePanel::kFirstSlotId + 511; });
    ASSERT_NE(last, entries.end());
    EXPECT_EQ(last->text, "512. LAST");
}

TEST(FxWindow, CtrlShiftEndWritesThePictureUnderTheFamilysSnapshotName)
{
    using M = juce::ModifierKeys;
    EditorRig e;
    auto& editor = e.open();
    juce::File picture;
    // A fatal assertion inside a helper returns from that helper alone; this wrapper makes it end
    // the test too.
    ASSERT_NO_FATAL_FAILURE(solvenar::testing::clearSnapshotPicture(picture));
    EXPECT_TRUE(solvenar::testing::pressEnd(editor, M::ctrlModifier | M::shiftModifier));
    EXPECT_TRUE(picture.existsAsFile());
    picture.deleteFile();
}

TEST(FxWindow, PicturesOfTheTabsAndTheSettingsPage)
{
    EditorRig e;
    auto& editor = e.open();
    e.rig.tick();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    const auto chain = editor.createComponentSnapshot(editor.getLocalBounds());
    EXPECT_TRUE(testsupport::writePicture(chain, folder, "headless-chain.png"));
    // A blank or unpainted window would hold very few colours, so the count shows that something
    // was drawn.
    EXPECT_GT(testsupport::distinctColours(chain), 20u);
    e.presetPage().tabs.setCurrentTabIndex(1);
    const auto modulation = editor.createComponentSnapshot(editor.getLocalBounds());
    EXPECT_TRUE(testsupport::writePicture(modulation, folder, "headless-modulation.png"));
    EXPECT_GT(testsupport::distinctColours(modulation), 20u);
    // triggerClick posts the click as a message, so the settings page appears after the message
    // loop has run.
    e.content().tabBar.tabButtons[1]->triggerClick();
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return e.content().settingsPage->isVisible(); }));
    const auto settings = testsupport::writeAndCheckPicture(editor, folder, "headless-settings.png");
    EXPECT_GT(testsupport::distinctColours(settings), 8u);
}
} // namespace
} // namespace linqora::solvenarfx
