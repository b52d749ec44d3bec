// The Torvasse's sound tag panel: which sound it binds, the tags both ways,
// and the call-out it closes when the edit track moves.

#include "models/torvasse/editor/panels/SoundTagPanel.h"

#include "editor/widgets/CustomCallOutBox.h"
#include "models/torvasse/editor/panels/tests/ModulationTesting.h"
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <linqora/testing/MessagePump.h>
#include <linqora/testing/Pictures.h>

namespace linqora::torvasse
{
namespace
{
// Feeds the sound tag panel values as the unit would send them, through setValueFromMachine, and
// reads the widgets after tick(). The opposite direction starts at a tag button and ends in the
// sound's stored Sound_Tags. The call-out tests change the active edit track in the shared
// settings, and need deliverPosted() after the tick as well before they look at the box.
struct TorvasseSoundTagPanelTest : testing::ModulationFixture
{
    std::unique_ptr<SoundTagPanel> make(int track)
    {
        // The tick comes before the panel is handed out, so a test stores the values it wants
        // shown before calling make().
        auto panel = std::make_unique<SoundTagPanel>(rig.processor.get(), track);
        tick();
        return panel;
    }

    // Runs the message loop until everything posted before this call has
    // been delivered.
    static bool deliverPosted()
    {
        // Both lambdas hold the flag by shared pointer, so a message delivered after pumping has
        // given up still writes to live memory.
        auto done = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([done] { *done = true; });
        return testsupport::pumpMessagesUntil([done] { return *done; });
    }

    Torvasse::Settings& settings = rig.processor->getSettings();
};

TEST_F(TorvasseSoundTagPanelTest, ATrackOutsideTheKitTakesTheNearestSound)
{
    // Pairs of the track passed in and the sound expected: 14 is held to 11, the last sound, and
    // -2 to 0.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {11, 11}, {14, 11}, {-2, 0}};
    for (const auto& [track, soundTrack] : cases)
    {
        SCOPED_TRACE(track);
        auto panel = make(track);
        EXPECT_EQ(&panel->getSound(), &kit.getSound(soundTrack));
        EXPECT_EQ(panel->getWidth(), 400);
        EXPECT_EQ(panel->getHeight(), 220);
        EXPECT_EQ(panel->tagButtons.hue, 9);
    }
}

TEST_F(TorvasseSoundTagPanelTest, TagsBothWaysUnshifted)
{
    auto panel = make(4);
    auto& sound = kit.getSound(4);
    auto& button = *panel->tagButtons.buttons.at(3);
    // Toggling silently and calling both handlers by hand takes the button's state to the mask,
    // and the mask to the sound, without waiting for messages.
    button.setToggleState(true, juce::dontSendNotification);
    panel->tagButtons.buttonClicked(&button);
    // A mask of zero could match a sound that was never written, so the comparison below needs a
    // set bit.
    ASSERT_NE(panel->tagButtons.mask, 0u);
    panel->changeListenerCallback(&panel->tagButtons);
    EXPECT_EQ(value(sound, Sound_Tags), static_cast<int>(panel->tagButtons.mask));

    // 0x5 has bits 0 and 2 set, so buttons 0 and 2 light and button 1 stays off.
    sound.setValueFromMachine(Sound_Tags, 0x5, false);
    tick();
    EXPECT_EQ(panel->tagButtons.mask, 0x5u);
    EXPECT_TRUE(panel->tagButtons.buttons.at(0)->getToggleState());
    EXPECT_FALSE(panel->tagButtons.buttons.at(1)->getToggleState());
    EXPECT_TRUE(panel->tagButtons.buttons.at(2)->getToggleState());
    EXPECT_EQ(value(sound, Sound_Tags), 0x5) << "a shown mask is not written back";
}

TEST_F(TorvasseSoundTagPanelTest, TheEditTrackAtOpeningIsTheSettingsValue)
{
    // None of these is the panel's own track 1, so the result must come from the settings; 12 is
    // kept although the sounds end at 11.
    for (int track : {0, 3, 12})
    {
        settings.setValueFromMachine(Settings_ActiveEditTrack, track, false);
        auto panel = make(1);
        EXPECT_EQ(panel->getEditTrackAtOpening(), track);
    }
}

TEST_F(TorvasseSoundTagPanelTest, AnotherEditTrackClosesTheCallOutAtTheNextTick)
{
    struct Case
    {
        const char* what;
        std::vector<int> editTracks; // set one after the other before the tick
        bool closes;
    };
    // The panel opens at track 2 and what counts is the value found at the tick, so 5 followed by
    // 2 is no change.
    const Case cases[] = {
        {"another track", {5}, true},
        {"the FX track", {12}, true},
        {"away and back before the tick", {5, 2}, false},
        {"the same track again", {2}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        settings.setValueFromMachine(Settings_ActiveEditTrack, 2, false);
        juce::Component parent;
        parent.setSize(800, 600);
        auto panel = make(2);
        // Declared after the parent and the panel it refers to, so it is destroyed before them.
        widgets::CustomCallOutBox box(*panel, {100, 100, 64, 30}, &parent);
        ASSERT_TRUE(box.isVisible());
        // Messages left from opening the box are delivered first, so a later close can be put down
        // to the edit track.
        ASSERT_TRUE(deliverPosted());
        ASSERT_TRUE(box.isVisible());

        for (int track : c.editTracks)
            settings.setValueFromMachine(Settings_ActiveEditTrack, track, false);
        ASSERT_TRUE(deliverPosted());
        EXPECT_TRUE(box.isVisible()) << "nothing closes before the tick";
        tick();
        ASSERT_TRUE(deliverPosted());
        EXPECT_EQ(box.isVisible(), ! c.closes);
    }
}

TEST_F(TorvasseSoundTagPanelTest, OutsideACallOutAnEditTrackChangeDoesNothing)
{
    settings.setValueFromMachine(Settings_ActiveEditTrack, 1, false);
    // A plain component as parent gives the panel no call-out to close, so it must stay visible
    // and attached.
    juce::Component parent;
    auto panel = make(1);
    parent.addAndMakeVisible(*panel);
    settings.setValueFromMachine(Settings_ActiveEditTrack, 7, false);
    tick();
    ASSERT_TRUE(deliverPosted());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getParentComponent(), &parent);
    EXPECT_EQ(panel->getEditTrackAtOpening(), 1) << "the stored track never moves";
}
TEST_F(TorvasseSoundTagPanelTest, Picture)
{
    // Stored before the panel is made; 0x109 sets bits 0, 3 and 8.
    kit.getSound(3).setValueFromMachine(Sound_Tags, 0x109, false);
    auto panel = make(3);
    linqora::testsupport::writeAndCheckPicture(*panel, testing::pictureFolder(), "sound-tags.png");
}
} // namespace
} // namespace linqora::torvasse
