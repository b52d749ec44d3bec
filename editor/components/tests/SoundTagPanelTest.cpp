// The tag panel of a sound name panel's Save, on a model of its own: which
// sound it binds, its size and hue as the model asks, the tags both ways,
// and the call-out it closes when the edit track moves.

#include "editor/components/browser/SoundTagPanel.h"

#include "editor/components/testsupport/VoiceModelTesting.h"
#include "editor/widgets/CustomCallOutBox.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/Pictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
namespace
{
using testing::kFocusVoice;
using testing::kVoiceTags;
using SecondModel = testing::VoiceModelTest;

// Tests share this model, whose values they set as the machine would, and they step the panel by
// hand with runUpdateTimer instead of waiting for a timer.
struct SoundTagPanelTest : SecondModel
{
    // The panel has been through one update tick by the time a test sees it, so model values it
    // should show at the start have to be set before this call.
    std::unique_ptr<SoundTagPanel> make(int track, int width = 400, int height = 220, int hue = 9)
    {
        auto panel = std::make_unique<SoundTagPanel>(processor.get(), track, width, height, hue);
        runUpdateTimer();
        return panel;
    }

    // Runs the message loop until everything posted before this call has
    // been delivered.
    static bool deliverPosted()
    {
        // The flag is shared with the posted lambda because that lambda may still be queued if the
        // pump gives up, when a reference to a local would dangle.
        auto done = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([done] { *done = true; });
        return testsupport::pumpMessagesUntil([done] { return *done; });
    }

    void focus(int voice) { model().setup.setValueFromMachine(kFocusVoice, voice, false); }
    int tagsOf(int voice)
    {
        // A failed read leaves -1 here, which matches none of the masks the tests expect.
        int value = -1;
        EXPECT_TRUE(model().sounds[static_cast<size_t>(voice)]->getValue(kVoiceTags, value));
        return value;
    }
};

TEST_F(SoundTagPanelTest, ATrackOutsideTheKitTakesTheNearestSoundInTheModelsSizeAndHue)
{
    struct Case
    {
        int track;
        int voice;
        int width;
        int height;
        int hue;
    };
    // Tracks 0, 4 and 5 bind their own sound. Track 14 lies past the last one and lands on 5, and
    // track -2 lies below the first and lands on 0.
    const Case cases[] = {{0, 0, 400, 220, 9}, {4, 4, 400, 208, 9}, {5, 5, 400, 220, 3}, {14, 5, 400, 208, 9},
                          {-2, 0, 400, 220, 9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.track);
        auto panel = make(c.track, c.width, c.height, c.hue);
        // Addresses are compared, so the panel has to hold the model's own sound and not an equal
        // copy.
        EXPECT_EQ(&panel->getSound(), model().sounds[static_cast<size_t>(c.voice)].get());
        EXPECT_EQ(panel->getWidth(), c.width);
        EXPECT_EQ(panel->getHeight(), c.height);
        EXPECT_EQ(panel->tagButtons.hue, c.hue);
    }
}

TEST_F(SoundTagPanelTest, TagsBothWaysUnshifted)
{
    auto panel = make(4);
    auto& button = *panel->tagButtons.buttons.at(3);
    // The state is set silently and both callbacks are then called by hand, so the path from
    // button to mask to sound runs at once, without the message loop.
    button.setToggleState(true, juce::dontSendNotification);
    panel->tagButtons.buttonClicked(&button);
    ASSERT_NE(panel->tagButtons.mask, 0u);
    panel->changeListenerCallback(&panel->tagButtons);
    EXPECT_EQ(tagsOf(4), static_cast<int>(panel->tagButtons.mask));
    // The sound already holds the new mask, but the log is read only after its pending updates
    // have run. Button 3 is bit 3, so the value sent is 8.
    model().sounds[4]->processPendingUpdates();
    EXPECT_EQ(model().log.sent, (std::vector<std::string>{"Voice_Labels@4=8"}));

    // 0x5 is bits 0 and 2, so those buttons light, and bit 3 from the first half drops out of the
    // mask.
    model().sounds[4]->setValueFromMachine(kVoiceTags, 0x5, false);
    runUpdateTimer();
    EXPECT_EQ(panel->tagButtons.mask, 0x5u);
    EXPECT_TRUE(panel->tagButtons.buttons.at(0)->getToggleState());
    EXPECT_FALSE(panel->tagButtons.buttons.at(1)->getToggleState());
    EXPECT_TRUE(panel->tagButtons.buttons.at(2)->getToggleState());
    EXPECT_EQ(tagsOf(4), 0x5) << "a shown mask is not written back";
    model().sounds[4]->processPendingUpdates();
    // The single entry is the 8 sent earlier; a second one would mean that showing the machine's
    // mask had sent it back.
    EXPECT_EQ(model().log.sent.size(), 1u);
}

TEST_F(SoundTagPanelTest, TheEditTrackAtOpeningIsTheSettingsValue)
{
    for (int voice : {0, 3, 5})
    {
        focus(voice);
        // The panel is built for track 1 each time while the setting is 0, 3 or 5, so the stored
        // track cannot come from the constructor's argument.
        auto panel = make(1);
        EXPECT_EQ(panel->getEditTrackAtOpening(), voice);
    }
}

TEST_F(SoundTagPanelTest, AnotherEditTrackClosesTheCallOutAtTheNextTick)
{
    struct Case
    {
        const char* what;
        std::vector<int> editTracks; // set one after the other before the tick
        bool closes;
    };
    // Each case opens with the edit track at 2. What counts is the value at the tick, not the
    // changes on the way: 5 then 2 compares equal and keeps the box open, while 0 is a track like
    // the others and closes it.
    const Case cases[] = {
        {"another track", {5}, true},
        {"the first track", {0}, true},
        {"away and back before the tick", {5, 2}, false},
        {"the same track again", {2}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        focus(2);
        // Declared before the panel and the box, so it is destroyed after both of them.
        juce::Component parent;
        parent.setSize(800, 600);
        auto panel = make(2);
        widgets::CustomCallOutBox box(*panel, {100, 100, 64, 30}, &parent);
        ASSERT_TRUE(box.isVisible());
        // Clears whatever opening the box has posted, so that a later close can only come from the
        // edit track.
        ASSERT_TRUE(deliverPosted());
        ASSERT_TRUE(box.isVisible());

        for (int track : c.editTracks)
            focus(track);
        ASSERT_TRUE(deliverPosted());
        EXPECT_TRUE(box.isVisible()) << "nothing closes before the tick";
        runUpdateTimer();
        // The close may arrive as a posted message, so the loop runs once more before the box is
        // checked.
        ASSERT_TRUE(deliverPosted());
        EXPECT_EQ(box.isVisible(), ! c.closes);
    }
}

TEST_F(SoundTagPanelTest, OutsideACallOutAnEditTrackChangeDoesNothing)
{
    focus(1);
    juce::Component parent;
    auto panel = make(1);
    // The panel is a plain child here, with no call-out around it, so the tick sees 4 against the
    // stored 1 and has nothing to close.
    parent.addAndMakeVisible(*panel);
    focus(4);
    runUpdateTimer();
    ASSERT_TRUE(deliverPosted());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getParentComponent(), &parent);
    EXPECT_EQ(panel->getEditTrackAtOpening(), 1) << "the stored track never moves";
}

TEST_F(SoundTagPanelTest, Picture)
{
    // 0x109 is bits 0, 3 and 8. It is set before make, whose tick brings it into the picture.
    model().sounds[3]->setValueFromMachine(kVoiceTags, 0x109, false);
    auto panel = make(3);
    testsupport::writeAndCheckPicture(*panel, juce::File(LINQORA_BROWSER_PICTURE_FOLDER), "sound-tags.png");
}
} // namespace
} // namespace linqora::editor_components
