// The Pembrak editor window against the real programs: linqora-driverd
// serving a simulated Pembrak and linqora-engine as the master, which starts
// the unit's slave. The processor is linked through the engine and makes its
// window with the factory the deliverables give it; the window on the
// display shows what the unit holds, a knob dragged through the window's
// peer reaches the unit, and a value the unit changes moves the knob.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/pembrak/editor/PluginAudioProcessorEditor.h"

#include "editor/components/window/testsupport/WindowChecks.h"
#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/Pictures.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/UnitAndEngine.h"
#include "models/pembrak/editor/WembelKitSoundEditor.h"
#include "models/pembrak/editor/common/testsupport/PembrakProcessorRig.h"
#include "models/pembrak/editor/panels/AmpEnvelopePanel.h"
#include "models/pembrak/editor/panels/DelayPanel.h"
#include "models/pembrak/editor/tabs/FxTab.h"
#include "models/pembrak/editor/track/SoundNamePanel.h"
#include "models/pembrak/editor/track/TrackTab.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterTable.h"
#include "foundation/ReportPrint.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <optional>
#include <sstream>

namespace linqora::pembrak
{
namespace
{
using namespace std::chrono_literals;

constexpr uint64_t kUnit = 0x5EED52;
constexpr auto kUnitLimit = 30000ms;
// The unit's kinds of value: a track's sound, the FX track.
constexpr int kSoundKind = 5;
constexpr int kFxKind = 8;
// Set on the unit before the processor opens it: no default of the unit or
// the model, so the window can only show it from the unit's kit.
constexpr int kUnitsDelayTime = 42 * 256;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// The device id of a parameter of the model's data object, from its row.
int deviceIdOf(const Wembel::WembelDataObject& object, const juce::Identifier& id)
{
    for (int logicalId = 0; logicalId < kParameterTableSize; ++logicalId)
        if (object.getIdentifierForLogicalId(logicalId) == id)
            return getParameterTableEntry(logicalId).deviceParameterId;
    return 0;
}

// The unit's last sound entry for `track` and the device id, as its report
// lists them ("type=5 index=0 keyA=0 keyB=90 value=16384").
std::optional<int> lastSoundEntry(int track, int deviceId)
{
    std::optional<int> found;
    const auto start = fmt::format("type={} index={} ", kSoundKind, track);
    const auto key = fmt::format(" keyB={} ", deviceId);
    for (const auto& value : driverhost::testing::reportValues(kUnit, "parameter"))
    {
        const auto at = value.find(" value=");
        if (value.rfind(start, 0) == 0 && value.find(key) != std::string::npos && at != std::string::npos)
            found = std::stoi(value.substr(at + 7));
    }
    return found;
}

// The unit's machine type of `track`, from its report's list in track order.
int unitsMachine(int track)
{
    const auto types = driverhost::testing::reportValues(kUnit, "pembrakMachineTypes");
    std::istringstream in(types.empty() ? std::string() : types.front());
    int type = -1;
    for (int i = 0; i <= track && in >> type; ++i)
    {
    }
    return type;
}

class EditorOnTheUnit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        // The model's device ids, from a processor of no unit.
        const int delayTimeId = [] {
            testing::PembrakRig model;
            return deviceIdOf(model.processor->getWembelInterface().getKit().getFx(), FX_DelayTime);
        }();
        ASSERT_GT(delayTimeId, 0);
        ASSERT_TRUE(programs.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("pembrak:{:x}", kUnit)}, LINQORA_ENGINE, [&] {
            driverhost::testing::expectControl(
                fmt::format("set-param {:x} {} 0 {} {}", kUnit, kFxKind, delayTimeId, kUnitsDelayTime));
        }));
        const int masterPort = programs.masterPort;

        preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
        auto pluginState = std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes());
        auto client =
            editor_core::createRemoteDeviceClient(getCompatibleProductTypes(), pluginState, preferences, masterPort);
        editor_core::CommonAudioProcessor::Config config;
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        {
            foundation::ScopedReportCapture quiet;
            WembelAudioProcessor::Options options;
            options.editorFactory = createPluginEditor;
            processor = std::make_unique<WembelAudioProcessor>(std::move(config), pluginState, preferences,
                                                               editor_core::makeProcessorDeviceLink(std::move(client)),
                                                               std::move(options));
        }
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);

        ASSERT_TRUE(desktop.open(*processor)) << "the processor made another editor than the window";
        window = dynamic_cast<PluginAudioProcessorEditor*>(desktop.window);
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        // A drag may leave an animation on the desktop, which the close
        // waits out.
        desktop.close();
        window = nullptr;
        processor.reset();
        programs.stop();
    }

    static bool until(const std::function<bool()>& done) { return testsupport::pumpMessagesUntil(done, kUnitLimit); }

    WembelKitSoundEditor& kit() { return *window->getMainContent().kitEditor; }
    TrackTab& trackTab(int track)
    {
        auto* tab = dynamic_cast<TrackTab*>(kit().getTabs().getTabContentComponent(track));
        EXPECT_NE(tab, nullptr);
        return *tab;
    }
    AmpEnvelopePanel& ampPanel(int track)
    {
        auto* panel = dynamic_cast<AmpEnvelopePanel*>(trackTab(track).ampPanel.getContent());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    juce::String soundName(int track)
    {
        auto* names = dynamic_cast<SoundNamePanel*>(trackTab(track).soundSettingsTabs.pages[0].get());
        return names == nullptr ? juce::String() : names->nameEditor.getText();
    }
    DelayPanel& delayPanel()
    {
        auto* fx = dynamic_cast<FxTab*>(kit().getTabs().getTabContentComponent(KitEditorPages::kEffectsTab));
        EXPECT_NE(fx, nullptr);
        auto* panel = dynamic_cast<DelayPanel*>(fx->delaySection.getContent());
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    // The kit as the unit holds it, once the open's reads are in.
    bool showsTheUnitsKit()
    {
        auto& tenth = trackTab(9);
        return tenth.shownMachine == 15 && tenth.machineSelector.getSelectedId() == 15 + 1
               && soundName(0) == "SIM SOUND 1"
               && delayPanel().timeKnob.getValue() == static_cast<double>(kUnitsDelayTime + 256);
    }
    std::string whatItShows()
    {
        return fmt::format("TRK 10 machine {} (selector id {}), TRK 1 name \"{}\", delay time {}",
                           trackTab(9).shownMachine, trackTab(9).machineSelector.getSelectedId(),
                           soundName(0).toStdString(), delayPanel().timeKnob.getValue());
    }

    testsupport::UnitAndEngine programs;
    std::shared_ptr<foundation::GlobalPreferences> preferences;
    std::unique_ptr<WembelAudioProcessor> processor;
    editor_window::testing::WindowOnTheDesktop desktop;
    PluginAudioProcessorEditor* window = nullptr;
};

TEST_F(EditorOnTheUnit, ShowsTheUnitsKitAndEditsItBothWays)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    EXPECT_EQ(unitsMachine(9), 15);
    EXPECT_EQ(delayPanel().timeKnob.highResLabel.getText(), "43.00");

    // TRK 1's Volume knob, dragged down through the window's peer: the
    // unit gets the knob's new value as track 1's sound entry.
    kit().getTabs().setCurrentTabIndex(0);
    auto& amp = ampPanel(0);
    auto& knob = amp.amp.volumeKnob;
    ASSERT_TRUE(until([&] { return knob.isShowing(); }));
    const int volumeId = deviceIdOf(processor->getWembelInterface().getKit().getSound(0), Sound_AmpVolume);
    ASSERT_GT(volumeId, 0);
    const double before = knob.getValue();
    const auto centre = knob.getLocalBounds().getCentre();
    ASSERT_TRUE(testsupport::dragThroughPeer(*window, knob, centre, knob, centre.translated(0, 60)));
    const int turned = static_cast<int>(knob.getValue());
    ASSERT_NE(knob.getValue(), before) << "the drag did not turn the knob";
    EXPECT_TRUE(until([&] { return lastSoundEntry(0, volumeId) == turned; }))
        << "knob " << turned << ", unit's entries:\n"
        << fmt::format("{}", fmt::join(driverhost::testing::reportValues(kUnit, "parameter"), "\n"));

    // A volume the unit sets moves the knob.
    const int fromUnit = turned == 12800 ? 12544 : 12800;
    driverhost::testing::expectControl(fmt::format("set-param {:x} {} 0 {} {}", kUnit, kSoundKind, volumeId, fromUnit));
    EXPECT_TRUE(until([&] { return knob.getValue() == static_cast<double>(fromUnit); })) << knob.getValue();
}

// Pictures of the whole window on every kit tab and on the browser against
// the unit, for a person to look at.
TEST_F(EditorOnTheUnit, ScreenshotsOfEveryTabAndTheBrowser)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsKit(); })) << whatItShows();
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    ASSERT_EQ(kit().getTabs().getNumTabs(), KitEditorPages::kTabs);
    editor_window::testing::writePictureOfEveryTab(*window, kit().getTabs(), folder, until);
    if (HasFatalFailure())
        return;
    auto& content = window->getMainContent();
    content.sectionTabBar.tabButtons[1]->triggerClick();
    auto* browser = content.soundBrowser;
    ASSERT_NE(browser, nullptr);
    // The unit's pool, as the browser lists it once its reads are in.
    ASSERT_TRUE(until([&] {
        const auto& rows = browser->poolPanel.table.getRows();
        return browser->isShowing() && ! rows.empty() && rows[0].name == "POOL SOUND 1";
    }));
    editor_window::testing::writeWindowPicture(*window, folder, "sound-browser.png");
}
} // namespace
} // namespace linqora::pembrak
