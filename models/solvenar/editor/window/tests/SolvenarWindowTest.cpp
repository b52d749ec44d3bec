/*
 * Opens the whole editor window in the test's own process and checks its scaling, layout, lifetime
 * and snapshot key. Plugin state and preferences are set on the rig before the window opens, and
 * the content and its pages are reached only afterwards. The content keeps one unscaled size and a
 * transform enlarges it, so layout numbers hold at every scale tried. Resizes and tab clicks
 * finish through the message queue, which is why those checks deliver or pump messages first.
 */
#include "models/solvenar/editor/window/PresetEditor.h"
#include "models/solvenar/editor/window/tests/WindowTesting.h"

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/testsupport/WindowChecks.h"
#include "models/solvenar/editor/shared/SettingsComponent.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

#include <gtest/gtest.h>

#include <memory>

namespace linqora::solvenar
{
namespace
{
using testing::WindowRig;
namespace view = editor_window::view_settings;

// Adds typed access to the preset page and the plugin state. The state can be used before open(),
// but the tests call open() before they touch the content or a page.
struct EditorRig : testing::SolvenarEditorRig<WindowRig>
{
    using SolvenarEditorRig::SolvenarEditorRig;
    // The cast is to a reference, so a page of another type throws std::bad_cast instead of
    // yielding a null pointer.
    PresetEditor& presetPage() { return dynamic_cast<PresetEditor&>(*content().presetPage); }
    editor_core::PluginState& state() { return *rig.state; }
};

TEST(SolvenarWindow, EveryScaleSizesTheWindowAtTheFixedRatioAndTransformsTheContent)
{
    // Widths are 1200 times the scale and heights 743 times the scale, rounded up: 80 percent
    // gives 594.4 and so 595, 140 percent gives 1040.2 and so 1041.
    const struct
    {
        int percent;
        int width;
        int height;
    } rows[] = {{80, 960, 595}, {100, 1200, 743}, {120, 1440, 892}, {140, 1680, 1041}, {200, 2400, 1486}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.percent);
        EditorRig e;
        e.state().setIntProperty(view::UIScale, row.percent);
        auto& editor = e.open();
        // Moved before the queue is delivered, so a resize still waiting there has to leave the
        // position alone.
        editor.setTopLeftPosition(30, 40);
        ASSERT_TRUE(testsupport::deliverQueuedMessages());
        EXPECT_EQ(editor.getWidth(), row.width);
        EXPECT_EQ(editor.getHeight(), row.height);
        EXPECT_EQ(editor.getPosition(), juce::Point<int>(30, 40));
        ASSERT_NE(editor.getConstrainer(), nullptr);
        // The ratio comes from the rounded size, so it differs slightly between scales: 960 / 595
        // at 80 percent, 1200 / 743 at 100.
        EXPECT_DOUBLE_EQ(editor.getConstrainer()->getFixedAspectRatio(),
                         static_cast<double>(row.width) / static_cast<double>(row.height));
        // These bounds are the same in every row because the scale is only in the transform. The
        // content starts one unit left of the window and, at 1209 wide, also runs past its right
        // edge.
        EXPECT_EQ(e.content().getBounds(), juce::Rectangle<int>(-1, 0, 1209, 743));
        const float scale = static_cast<float>(row.percent) / 100.0f;
        EXPECT_EQ(e.content().getTransform(), juce::AffineTransform::scale(scale));
        EXPECT_EQ(e.content().scaleBox.getSelectedId(), row.percent);
    }
}

TEST(SolvenarWindow, AStoredScaleOffTheBoxSettlesOnTheNearestOffered)
{
    // 90 is as far from 80 as from 100 and goes up to 100. Values beyond either end settle on the
    // end: 300 on 200, 40 on 80.
    const struct
    {
        int stored;
        int shown;
        int width;
    } cases[] = {{90, 100, 1200}, {300, 200, 2400}, {40, 80, 960}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        EditorRig e;
        e.state().setIntProperty(view::UIScale, c.stored);
        auto& editor = e.open();
        EXPECT_EQ(e.content().scaleBox.getText(), juce::String(c.shown) + "%");
        // The box is right as soon as the window is open, but the width follows through messages.
        // The corrected scale must also replace the stored one, or the odd value would return at
        // the next opening.
        EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return editor.getWidth() == c.width; }));
        EXPECT_EQ(e.state().getIntProperty(view::UIScale, -1), c.shown);
    }
    // The same path from the user's side: the choice is stored within the call, and the window
    // follows later to 1200 * 1.4 = 1680.
    EditorRig e;
    e.open();
    e.content().scaleBox.setSelectedId(140, juce::sendNotificationSync);
    EXPECT_EQ(e.state().getIntProperty(view::UIScale, -1), 140);
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return e.editor->getWidth() == 1680; }));
    EXPECT_EQ(e.content().getBounds(), juce::Rectangle<int>(-1, 0, 1209, 743));
}

TEST(SolvenarWindow, TheContentsHeaderPagesAndFooter)
{
    EditorRig e;
    e.open();
    auto& c = e.content();
    // Bounds are relative to each component's parent. The heights add up to the content's: 32 for
    // the header, 671 for the pages and 40 for the footer make 743. The tab bar ends at 1039 + 170
    // = 1209, the right edge.
    const struct
    {
        const char* what;
        juce::Component* component;
        juce::Rectangle<int> bounds;
    } places[] = {
        {"footer", &c.footer, {0, 703, 1209, 40}},
        {"scale box", &c.scaleBox, {224, 8, 60, 16}},
        {"logo", &c.logo, {0, 0, 230, 32}},
        {"pages", &c.pages, {-1, 32, 1203, 671}},
        {"tab bar", &c.tabBar, {1039, 0, 170, 32}},
        {"unit selector", &c.deviceSelector, {298, 8, 344, 16}},
        {"preset page", c.presetPage, {1, 0, 1202, 671}},
        {"settings page", c.settingsPage, {1, 0, 1202, 671}},
    };
    for (const auto& p : places)
    {
        ASSERT_NE(p.component, nullptr) << p.what;
        EXPECT_EQ(p.component->getBounds(), p.bounds) << p.what;
    }
    EXPECT_EQ(c.presetPage->getName(), "PresetEditor");
    EXPECT_EQ(c.settingsPage->getName(), "Settings");
    // Fatal on purpose, since the lines below index both buttons.
    ASSERT_EQ(c.tabBar.tabButtons.size(), 2);
    EXPECT_EQ(c.tabBar.tabButtons[0]->getButtonText(), "Preset Editor");
    EXPECT_EQ(c.tabBar.tabButtons[1]->getButtonText(), "Settings");
    EXPECT_TRUE(c.tabBar.tabButtons[0]->getToggleState());
    EXPECT_TRUE(c.presetPage->isVisible());
    EXPECT_FALSE(c.settingsPage->isVisible());
    c.tabBar.tabButtons[1]->triggerClick();
    EXPECT_TRUE(testsupport::pumpMessagesUntil([&] { return c.settingsPage->isVisible(); }));
    EXPECT_FALSE(c.presetPage->isVisible());
    editor_window::testing::expectNoNegativeSizesAtAnySize(c);
}

// The standalone program's side: SolvenarWindowDisplayTest.cpp.
TEST(SolvenarWindow, APlugInShowsTheWelcomeScreenOverEverythingAndNoCaptureButton)
{
    EditorRig e;
    e.rig.processor->getPreferences()->setShowWelcomeScreen(true);
    e.open();
    auto& c = e.content();
    EXPECT_EQ(c.captureButton, nullptr);
    ASSERT_NE(c.welcomeScreen, nullptr);
    EXPECT_EQ(c.welcomeScreen->getBounds(), c.getLocalBounds());
    // JUCE paints later children over earlier ones, so being last in the list is what puts the
    // screen on top.
    EXPECT_EQ(c.getChildren().getLast(), c.welcomeScreen.get());
}

TEST(SolvenarWindow, TheStandaloneProgramCapturesTheEffectsReturnAndTheMain)
{
    // Left and right of a pair differ only in their number and name; the remaining values are
    // shared, which makes 0 and 1 one pair and 2 and 3 the other. The list comes from a static
    // function, so no window is opened.
    const editor_window::testing::ChannelRow rows[] = {
        {0, "Fx Return L", 0, "Fx Return", "Fx", 0},
        {1, "Fx Return R", 0, "Fx Return", "Fx", 0},
        {2, "Main L", 1, "Main", "Main", 0},
        {3, "Main R", 1, "Main", "Main", 0},
    };
    editor_window::testing::expectChannels(MainContentComponent::makeCaptureChannels(), {"Main"}, 2, rows);
}

TEST(SolvenarWindow, UpdatesRunWhileTheWindowIsOpenAndItsLookGoesWithIt)
{
    // Taken before the rig and the window exist, so the last check can tell whether closing put
    // the same object back.
    auto& before = juce::LookAndFeel::getDefaultLookAndFeel();
    EditorRig e;
    auto& publisher = e.rig.processor->getSamplePublisher();
    EXPECT_EQ(e.rig.updateTimerPeriod->load(), 0);
    auto& editor = e.open();
    EXPECT_EQ(e.rig.updateTimerPeriod->load(), 33);
    EXPECT_TRUE(publisher.isThreadRunning());
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.getVostrelLookAndFeel());
    EXPECT_FALSE(editor.usesOpenGL());
    // Only the window goes; the rig and its processor live on. Closing must therefore stop the
    // timer and the publisher's thread itself, as the processor's end would come too late to do
    // it.
    e.editor.reset();
    EXPECT_EQ(e.rig.updateTimerPeriod->load(), 0);
    EXPECT_FALSE(publisher.isThreadRunning());
    EXPECT_EQ(&juce::LookAndFeel::getDefaultLookAndFeel(), &before);
}

TEST(SolvenarWindow, CtrlShiftEndWritesTheWidePictureUnderTheSnapshotName)
{
    using M = juce::ModifierKeys;
    EditorRig e;
    auto& editor = e.open();
    juce::File picture;
    // A fatal failure in a helper only returns from that helper, so this wrapper is needed to end
    // the test too. Clearing first ensures that a picture found later was written by the key
    // press.
    ASSERT_NO_FATAL_FAILURE(testing::clearSnapshotPicture(picture));
    EXPECT_TRUE(testing::pressEnd(editor, M::ctrlModifier | M::shiftModifier));
    ASSERT_TRUE(picture.existsAsFile());
    EXPECT_EQ(testsupport::pngSize(picture).x, 7680);
    // Deleted so that the check after Ctrl+End, which must not be taken as the snapshot key, would
    // notice a newly written file.
    picture.deleteFile();
    EXPECT_FALSE(testing::pressEnd(editor, M::ctrlModifier));
    EXPECT_FALSE(picture.existsAsFile());
}

// One part of the page with its expected bounds at each of the two page sizes. For a section, what
// is also the exact heading text the test compares; for the strip it only labels a failure.
struct Place
{
    const char* what;
    int section; // -1: the strip, kSections: the tab set
    juce::Rectangle<int> at1200x662;
    juce::Rectangle<int> at1202x671;
};

TEST(PresetPage, SevenRectanglesCutFromTheTopAndTheLeft)
{
    EditorRig e;
    e.open();
    auto& page = e.presetPage();
    // Parts lie 4 apart, with 5 free at the sides and 4 at the bottom. Only the rightmost and the
    // waveform take up extra room: the equalizer grows from 142 to 144 and the waveform from 420
    // to 429. The follower keeps its height of 208, starting at 238 + 208 + 4 = 450.
    const Place places[] = {
        {"preset strip", -1, {5, 4, 1190, 30}, {5, 4, 1192, 30}},
        {"CHARACTER", PresetEditor::kCharacter, {5, 38, 542, 196}, {5, 38, 542, 196}},
        {"FILTER (2-POLE MULTIMODE)", PresetEditor::kFilter, {551, 38, 498, 196}, {551, 38, 498, 196}},
        {"EQUALIZER", PresetEditor::kEqualizer, {1053, 38, 142, 196}, {1053, 38, 144, 196}},
        {"WAVEFORM & METERING", PresetEditor::kWaveform, {5, 238, 542, 420}, {5, 238, 542, 429}},
        {"MODULATORS", PresetEditor::kSections, {551, 238, 644, 208}, {551, 238, 646, 208}},
        {"ENVELOPE FOLLOWER", PresetEditor::kFollower, {551, 450, 644, 208}, {551, 450, 646, 208}},
    };
    // Both special values must be caught before the index: -1 would turn into a huge size_t, and
    // kSections is the tab set's marker, not a section.
    const auto child = [&](int section) -> juce::Component& {
        if (section < 0)
            return *page.presetNamePanel;
        if (section == PresetEditor::kSections)
            return page.modulators;
        return page.sections[static_cast<size_t>(section)];
    };
    for (const bool windowSize : {false, true})
    {
        page.setSize(windowSize ? 1202 : 1200, windowSize ? 671 : 662);
        for (const auto& p : places)
        {
            SCOPED_TRACE(p.what);
            EXPECT_EQ(child(p.section).getBounds(), windowSize ? p.at1202x671 : p.at1200x662);
            if (p.section >= 0 && p.section < PresetEditor::kSections)
            {
                EXPECT_EQ(page.sections[static_cast<size_t>(p.section)].heading.getText(), p.what);
            }
        }
    }
    EXPECT_EQ(page.modulators.heading.getText(), "MODULATORS");

    // The second column starts at 551, so with the margin of 5 its width would come to -5. Such
    // parts must end at zero, not at a negative size.
    page.setSize(551, 662);
    EXPECT_EQ(page.sections[PresetEditor::kFilter].getWidth(), 0);
    EXPECT_EQ(page.sections[PresetEditor::kEqualizer].getWidth(), 0);
    EXPECT_EQ(page.modulators.getWidth(), 0);
    // The same from the top: the lower row starts at 238, and 239 less the margin of 4 leaves it
    // nothing.
    page.setSize(1200, 239);
    EXPECT_EQ(page.sections[PresetEditor::kWaveform].getHeight(), 0);
    EXPECT_EQ(page.sections[PresetEditor::kFollower].getHeight(), 0);
}

TEST(SolvenarWindow, PicturesOfBothPages)
{
    EditorRig e;
    auto& editor = e.open();
    e.rig.tick();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    auto first = testsupport::writeAndCheckPicture(editor, folder, "headless-preset-editor.png");
    // A blank or barely painted window would have only a few colours, so the count catches a
    // picture that was written but shows nothing.
    EXPECT_GT(testsupport::distinctColours(first), 8u);
    e.content().tabBar.tabButtons[1]->triggerClick();
    // Without this wait the second picture could still show the preset page, because the tab's
    // click is only queued.
    ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return e.content().settingsPage->isVisible(); }));
    auto second = testsupport::writeAndCheckPicture(editor, folder, "headless-settings.png");
    EXPECT_GT(testsupport::distinctColours(second), 8u);
}
} // namespace
} // namespace linqora::solvenar
