// The Solvenar editor window against the real programs: linqora-driverd
// serving a simulated Solvenar and linqora-engine as the master, which
// starts the unit's slave. The processor is linked through the engine and
// opens the editor the deliverables hand it; the window on the display
// shows the unit's preset name and Drive, a drag on the Drive knob through
// the window's peer reaches the unit, a MIDI channel set on the unit shows
// on the settings page, and the snapshot key writes its picture. Pictures
// of both pages are kept for a person to look at. A choice in a panel's
// parameter menu reaches the unit as one entry of the slot it fills.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/solvenar/editor/panels/CharacterPanel.h"
#include "models/solvenar/editor/panels/FilterPanel.h"
#include "models/solvenar/editor/shared/ConfigPanels.h"
#include "models/solvenar/editor/shared/SettingsComponent.h"
#include "models/solvenar/editor/shared/tests/SolvenarWindowOnTheUnit.h"
#include "models/solvenar/editor/shared/tests/SolvenarWindowTesting.h"
#include "models/solvenar/editor/window/PresetEditor.h"
#include "models/solvenar/editor/window/SolvenarEditor.h"
#include "models/solvenar/model/SolvenarPluginState.h"
#include "models/solvenar/model/Sound.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/components/testsupport/MenuTesting.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/SystemTestSupport.h"
#include "platform/unit/solvenar/SolvenarUnit.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace linqora::solvenar
{
namespace
{
constexpr uint64_t kUnit = 0x5EED42;
constexpr int kPresetValueKind = 4;
constexpr int kSettingsValueKind = 7;
constexpr int kDriveId = 21;
constexpr int kMidiChannelId = 108;
// CH7 on the unit.
constexpr int kMidiChannel = 6;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

class SolvenarEditorOnTheUnit
    : public solvenar::testing::SolvenarWindowOnTheUnit<SolvenarAudioProcessor, SolvenarProcessorOptions,
                                                        SolvenarPluginState>
{
protected:
    void SetUp() override
    {
        openOnTheUnit("solvenar", kUnit, getCompatibleProductTypes(), {LINQORA_DRIVER_HOST, LINQORA_ENGINE},
                      [](SolvenarAudioProcessor& p) { return createPluginEditor(p); });
    }

    PresetEditor& presetPage()
    {
        return dynamic_cast<PresetEditor&>(*window->getMainContent().presetPage);
    }
    CharacterPanel& character()
    {
        return dynamic_cast<CharacterPanel&>(*presetPage().sections[PresetEditor::kCharacter].getContent());
    }
    bool showsTheUnitsPreset()
    {
        tick();
        const auto drive = static_cast<int>(character().driveKnob.getValue());
        return presetPage().presetNamePanel->nameEditor.getText() == "SIMULATED PRESET"
               && drive == processor->getSound().unscaleValue(Preset_DistDrive,
                                                              unit_solvenar::SolvenarUnit::kStartingDrive);
    }
    std::string whatItShows()
    {
        return fmt::format("name \"{}\", drive {}", presetPage().presetNamePanel->nameEditor.getText().toStdString(),
                           character().driveKnob.getValue());
    }
};

TEST_F(SolvenarEditorOnTheUnit, ShowsTheUnitsPresetEditsItAndFollowsItsSettings)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsPreset(); })) << whatItShows();

    auto& drive = character().driveKnob;
    const auto centre = drive.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(*window, drive, centre, drive, centre.translated(0, -40)));
    EXPECT_TRUE(until([&] {
        return editor_core::testing::unitReceivedParameterWith(
            kUnit, {fmt::format("type={}", kPresetValueKind), fmt::format("keyB={}", kDriveId)});
    })) << parameters();

    driverhost::testing::expectControl(
        fmt::format("set-param {:x} {} 0 {} {}", kUnit, kSettingsValueKind, kMidiChannelId, kMidiChannel));
    auto& content = window->getMainContent();
    auto& settings = dynamic_cast<SettingsComponent&>(*content.settingsPage);
    auto& channel = dynamic_cast<SolvenarMidiChannelPanel&>(
                        *settings.frames[SettingsComponent::kMidiChannels].getContent())
                        .channel;
    EXPECT_TRUE(until([&] {
        tick();
        return channel.getText() == "CH7";
    })) << channel.getText();

    juce::File picture;
    ASSERT_NO_FATAL_FAILURE(testing::clearSnapshotPicture(picture));
    using M = juce::ModifierKeys;
    EXPECT_TRUE(testing::pressEnd(*window, M::ctrlModifier | M::shiftModifier));
    EXPECT_TRUE(picture.existsAsFile());
    picture.deleteFile();
}

// A choice in a panel's parameter menu reaches the unit as one preset-value
// entry of the modulation slot it fills.
TEST_F(SolvenarEditorOnTheUnit, AParameterMenuChoiceReachesTheUnitAsOneEntryOfItsSlot)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsPreset(); })) << whatItShows();
    editor_components::testing::RecordingRunner runner;
    editor_components::ScopedMenuRunner scoped{runner};
    auto& filter = dynamic_cast<FilterPanel&>(*presetPage().sections[PresetEditor::kFilter].getContent());
    auto& knob = filter.frequencyKnob;
    ASSERT_TRUE(testsupport::rightClickThroughPeer(*window, knob, knob.getLocalBounds().getCentre()));
    ASSERT_TRUE(runner.pending) << "the right click opens the frequency's menu";
    // The first slot's item: the LFO's first destination takes the frequency.
    runner.answer(2);

    auto& sound = processor->getSound();
    const auto slot = sound.getParameterInfo(Preset_LfoDest1);
    ASSERT_TRUE(slot.has_value());
    const std::vector<std::string> entry{fmt::format("type={}", kPresetValueKind),
                                         fmt::format("keyB={}", slot->deviceParameterId),
                                         fmt::format("value={}", sound.deviceNumberOf(Preset_FilterFrequency) * 256)};
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameterWith(kUnit, entry); })) << parameters();
    const auto writes = driverhost::testing::reportValues(kUnit, "parameter");
    EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                            [&](const std::string& w) {
                                return w.find(fmt::format("keyB={} ", slot->deviceParameterId)) != std::string::npos;
                            }),
              1)
        << parameters();
}

// Pictures of the whole window on both pages, for a person to look at.
TEST_F(SolvenarEditorOnTheUnit, PicturesOfThePresetPageAndTheSettingsPage)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsPreset(); })) << whatItShows();
    // The open's reads all end, so the pictures show the synchronised editor.
    ASSERT_TRUE(until([&] {
        tick();
        return processor->getOutstandingJobCount() == 0;
    })) << processor->getOutstandingJobCount() << " jobs outstanding";
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    editor_window::testing::writeWindowPicture(*window, folder, "preset-editor.png");
    writeSettingsPagePicture(folder);
}
} // namespace
} // namespace linqora::solvenar
