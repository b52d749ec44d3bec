// A Torvasse track's sound name panel of a processor against the real
// programs: linqora-driverd serving a simulated Torvasse and linqora-engine
// as the master. Reload and Clear, clicked through the window's peer, reach
// the unit as the sound commands of the panel's track; Save... opens the tag
// panel's call-out inside the scaled main content, which closes when the
// edit track moves.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/torvasse/editor/panels/SoundNamePanel.h"

#include "editor/components/browser/SoundTagPanel.h"
#include "editor/components/panels/ScaledMainContent.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "editor/widgets/CustomCallOutBox.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "models/torvasse/editor/common/testsupport/TorvasseOnTheUnit.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <gtest/gtest.h>

namespace linqora::torvasse
{
namespace
{
constexpr uint64_t kUnit = 0x5EED25;
constexpr int kTrack = 1;
constexpr int kSoundType = 4;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

struct MainContent : juce::Component, editor_components::ScaledMainContent
{
};

class TorvasseSoundNamePanelOnTheUnit : public ::testing::Test, protected testing::TorvasseOnTheUnit
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start(kUnit, LINQORA_DRIVER_HOST, LINQORA_ENGINE));
        panel = std::make_unique<SoundNamePanel>(*processor, kTrack);
        panel->bindParameters();
        window.setBounds(10, 10, 1000, 200);
        content.setBounds(0, 0, 960, 180);
        content.setTransform(juce::AffineTransform::scale(1.25f));
        window.addAndMakeVisible(content);
        content.addAndMakeVisible(*panel);
        panel->setBounds(0, 20, 916, 60);
        window.addToDesktop(0);
        window.setVisible(true);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return window.getPeer() != nullptr; }));
        // The open's reads bring the unit's sound of track 2, an SD Hard.
        auto& sound = processor->getKit().getSound(kTrack);
        ASSERT_TRUE(until([&] {
            int machine = -1;
            return sound.getValue(Sound_MachineType, machine) && machine == 2;
        }));
        tick();
    }

    void TearDown() override
    {
        window.removeFromDesktop();
        window.removeAllChildren();
        content.removeAllChildren();
        panel.reset();
        stop();
    }

    bool click(juce::Component& button)
    {
        const auto centre = button.getLocalBounds().getCentre();
        return testsupport::dragThroughPeer(window, button, centre, button, centre, 1);
    }

    std::unique_ptr<SoundNamePanel> panel;
    MainContent content;
};

TEST_F(TorvasseSoundNamePanelOnTheUnit, ReloadAndClearReachTheUnitAsTheTracksSoundCommands)
{
    for (auto [button, command] : {std::pair{&panel->reloadButton, SoundNamePanel::kReloadCommand},
                                   std::pair{&panel->clearButton, SoundNamePanel::kClearCommand}})
    {
        SCOPED_TRACE(button->getButtonText());
        const auto received = [command = command](int index) {
            return editor_core::testing::unitTransactions(kUnit, command, kSoundType, index);
        };
        ASSERT_TRUE(click(*button));
        ASSERT_TRUE(until([&] { return ! received(kTrack).empty(); })) << transactions();
        const auto transaction = received(kTrack).front();
        EXPECT_NE(transaction.find(" payloadBytes=0 "), std::string::npos) << transaction;
        EXPECT_TRUE(received(0).empty()) << "only the panel's own track";
    }
    // The unit has a cleared sound for every track (a reload needs a saved
    // kit, which the simulated unit may lack).
    const auto clear =
        editor_core::testing::unitTransactions(kUnit, SoundNamePanel::kClearCommand, kSoundType, kTrack).front();
    EXPECT_NE(clear.find(" outcome=ok"), std::string::npos) << clear;
}

TEST_F(TorvasseSoundNamePanelOnTheUnit, SaveOpensTheTagsAtTheButtonAndAnotherEditTrackClosesThem)
{
    auto& settings = processor->getSettings();
    int editTrack = -1;
    ASSERT_TRUE(settings.getValue(Settings_ActiveEditTrack, editTrack));

    ASSERT_TRUE(click(panel->saveButton));
    widgets::CustomCallOutBox* box = nullptr;
    ASSERT_TRUE(until([&] {
        box = dynamic_cast<widgets::CustomCallOutBox*>(juce::Component::getCurrentlyModalComponent());
        return box != nullptr && box->isShowing();
    }));
    EXPECT_EQ(box->getParentComponent(), &content);
    EXPECT_EQ(box->getTargetArea(), editor_components::getUnscaledAreaIn(panel->saveButton, content));
    ASSERT_EQ(box->getNumChildComponents(), 1);
    auto* tags = dynamic_cast<editor_components::SoundTagPanel*>(box->getChildComponent(0));
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(&tags->getSound(), &processor->getKit().getSound(kTrack));
    EXPECT_EQ(tags->getEditTrackAtOpening(), editTrack);

    juce::Component::SafePointer<juce::Component> open(box);
    tick();
    settings.setValueFromMachine(Settings_ActiveEditTrack, (editTrack + 1) % 12, false);
    tick();
    EXPECT_TRUE(until([&] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
    EXPECT_TRUE(open == nullptr || ! open->isVisible());
}
} // namespace
} // namespace linqora::torvasse
