// The base of the models' kit and sound editors on a model of its own: the
// edit track range the model gives (not the number of pages), the page turn
// hook after the announcement, the wheel flag, and the pages under a look
// other than the family's.

#include "editor/components/KitSoundEditor.h"

#include "editor/components/testsupport/VoiceModelTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::kFocusVoice;
using testing::kVoiceName;
using testing::kVoiceTags;
using KitSoundEditorBaseTest = testing::VoiceModelTest;

constexpr int kPages = 6; // the kit, three tracks, two more

// Pages 1..3 are tracks 0..2; edit tracks 0..2 select a page, 3..5 none,
// though pages 4 and 5 are there.
KitSoundEditorBase::Options voiceOptions(bool pagesUnderAnyLook = false)
{
    KitSoundEditorBase::Options options;
    options.editTrackId = kFocusVoice;
    options.kitNameId = kVoiceName;
    options.tracks = 3;
    options.lastEditTrack = 2;
    options.bottomBand = 10;
    options.pagesUnderAnyLook = pagesUnderAnyLook;
    return options;
}

class VoiceKitEditor : public KitSoundEditorBase
{
public:
    VoiceKitEditor(testing::VoiceProcessor& owner, editor_core::MachineDataObject& kit, Options options)
        : KitSoundEditorBase(owner, owner.model.getSettings(), kit, std::move(options)), processor(owner)
    {
        if (buildsPages())
            for (int page = 0; page < kPages; ++page)
                addPage("P" + juce::String(page), std::make_unique<juce::Component>());
        finishPages();
    }

    widgets::MyTabbedButtonBar& bar() const { return getTabs().getTabbedButtonBar(); }

    // The keyboard track each time the hook ran.
    std::vector<int> turns;

private:
    juce::String kitCaption(const juce::String& name) const override { return "<" + name + ">"; }
    void pageTurned() override { turns.push_back(processor.keyboardTrack.load()); }

    testing::VoiceProcessor& processor;
};

TEST_F(KitSoundEditorBaseTest, EditTrackWithinTheModelsLastOnly)
{
    testing::VoiceSound kit(0, model().log);
    VoiceKitEditor editor(*processor, kit, voiceOptions());
    editor.setSize(400, 300);
    ASSERT_EQ(editor.getTabs().getNumTabs(), kPages);
    runUpdateTimer();
    editor.bar().dispatchPendingMessages();
    editor.turns.clear();

    const struct
    {
        int value;
        int page;
    } cases[] = {{2, 3}, {0, 1}, {3, 1}, {5, 1}, {1, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        model().setup.setValueFromMachine(kFocusVoice, c.value, false);
        runUpdateTimer();
        editor.bar().dispatchPendingMessages();
        EXPECT_EQ(editor.bar().getCurrentTabIndex(), c.page);
        EXPECT_EQ(processor->editorTab.load(), c.page);
    }
    // The hook ran once per page change, after the track was announced.
    EXPECT_EQ(editor.turns, (std::vector<int>{2, 0, 1}));

    // Below the range, or another identifier, changes nothing either.
    editor.valueChanged(&model().setup, kFocusVoice, -1);
    editor.valueChanged(&model().setup, kVoiceTags, 0);
    editor.bar().dispatchPendingMessages();
    EXPECT_EQ(editor.bar().getCurrentTabIndex(), 2);
    EXPECT_EQ(editor.turns.size(), 3u);
    EXPECT_EQ(editor.getTabs().getBounds(), juce::Rectangle<int>(0, 16, 401, 274));
}

TEST_F(KitSoundEditorBaseTest, WheelFlagFollowsThePreference)
{
    testing::VoiceSound kit(0, model().log);
    VoiceKitEditor editor(*processor, kit, voiceOptions());
    EXPECT_FALSE(editor.blockWheel);
    for (const bool enabled : {true, false, true})
    {
        editor.setMouseWheelChangesValue(enabled);
        EXPECT_EQ(editor.blockWheel, enabled);
    }
}

// Under another look that names no tab colour: no pages, or pages in
// transparent black, as the model chose; either way the edit track selects
// only a page that is there.
TEST_F(KitSoundEditorBaseTest, PagesUnderAnotherLook)
{
    juce::LookAndFeel_V4 plain;
    juce::LookAndFeel::setDefaultLookAndFeel(&plain);
    testing::VoiceSound kit(0, model().log);
    for (const bool pagesUnderAnyLook : {false, true})
    {
        SCOPED_TRACE(pagesUnderAnyLook);
        VoiceKitEditor editor(*processor, kit, voiceOptions(pagesUnderAnyLook));
        ASSERT_EQ(editor.getTabs().getNumTabs(), pagesUnderAnyLook ? kPages : 0);
        for (int page = 0; page < editor.getTabs().getNumTabs(); ++page)
            EXPECT_EQ(editor.bar().getTabBackgroundColour(page), juce::Colour()) << page;
        editor.valueChanged(&model().setup, kFocusVoice, 1);
        EXPECT_EQ(editor.bar().getCurrentTabIndex(), pagesUnderAnyLook ? 2 : -1);
    }
    juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
}
} // namespace
} // namespace linqora::editor_components
