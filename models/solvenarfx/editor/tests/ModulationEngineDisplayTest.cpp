// The +FX modulation tab against the real programs: linqora-driverd serving
// a simulated Solvenar +FX and linqora-engine as the master, which starts
// the unit's slave. The processor is linked through the engine; the tab,
// in a window of the test's own on the display, shows the LFO 1 speed the
// unit was given before anyone read it, and a drag on that knob through the
// window's peer reaches the unit as one preset-value entry.
// Pictures of every modulator page, the follower and the waveform panel are
// kept for a person to look at.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "models/solvenarfx/editor/ModulationTab.h"
#include "models/solvenarfx/editor/tests/FxOnTheUnit.h"
#include "models/solvenarfx/editor/WaveformPanel.h"
#include "models/solvenar/model/shared/SolvenarIdentifiers.h"
#include "models/solvenarfx/model/Sound.h"

#include "editor/components/window/testsupport/WindowPictures.h"
#include "editor/core/testsupport/HeadlessEngineTestSupport.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/SystemTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

namespace linqora::solvenarfx
{
namespace
{
constexpr uint64_t kUnit = 0x5EED47;
// LFO 1's speed on the unit, and a speed no fresh unit holds.
constexpr int kLfo1SpeedId = 44;
constexpr int kGivenSpeed = 16384 + 40 * 256;
constexpr int kTabWidth = 1160;
constexpr int kTabHeight = 300;
constexpr int kWaveformWidth = 1000;
constexpr int kWaveformHeight = 180;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// The preset editor's frame around the waveform panel: its dark plate, the
// panel in hue 9 over the display's background colour.
struct WaveformFrame : juce::Component
{
    static constexpr juce::uint32 kPlate = 0xff1e1e1e;
    static constexpr juce::uint32 kDisplayBackground = 0xff131313;
    static constexpr int kHue = 9;

    explicit WaveformFrame(SolvenarAudioProcessor& processor) : panel(processor)
    {
        panel.setColour(solvenar::WaveformPanelBase::kBackgroundColourId, juce::Colour(kDisplayBackground));
        panel.setHue(kHue);
        addAndMakeVisible(panel);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(kPlate)); }
    void resized() override { panel.setBounds(getLocalBounds()); }

    WaveformPanel panel;
};

class ModulationTabOnTheUnit : public testing::FxOnTheUnit<ModulationTab>
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(
            startOnTheUnit(kUnit, {LINQORA_DRIVER_HOST, LINQORA_ENGINE}, PresetValue{kLfo1SpeedId, kGivenSpeed}));
        processor->getPreferences()->setDisableOpenGL(true);
        processor->getPreferences()->setShowWelcomeScreen(false);
        show(kTabWidth, kTabHeight);
    }

    widgets::DuodirectionalKnob& speedKnob() { return shown->getLfo(0).speedKnob; }
    double shownSpeed(int raw) const
    {
        return controlFromRaw(*conversionOf(processor->getSound(), solvenar::Preset_LfoSpeed), raw);
    }
    std::string whatItShows()
    {
        int raw = 0;
        processor->getSound().getValue(solvenar::Preset_LfoSpeed, raw);
        return fmt::format("knob {}, preset word {}, wanted {}; jobs {}; {}", speedKnob().getValue(), raw,
                           shownSpeed(kGivenSpeed), processor->getOutstandingJobCount(), transactions());
    }
    bool showsTheUnitsSpeed()
    {
        tick();
        return speedKnob().getValue() == shownSpeed(kGivenSpeed);
    }
    // Until the open's reads have all ended, so pictures show the synchronised tab.
    bool settled()
    {
        return until([&] {
            tick();
            return processor->getOutstandingJobCount() == 0;
        });
    }
};

TEST_F(ModulationTabOnTheUnit, ShowsTheUnitsLfoSpeedAndADragReachesTheUnitAsOneEntry)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsSpeed(); })) << whatItShows();
    const auto info = processor->getSound().getParameterInfo(solvenar::Preset_LfoSpeed);
    ASSERT_TRUE(info.has_value());
    ASSERT_EQ(info->deviceParameterId, kLfo1SpeedId);
    ASSERT_TRUE(settled());
    const auto before = driverhost::testing::reportValues(kUnit, "parameter").size();

    auto& knob = speedKnob();
    const auto centre = knob.getLocalBounds().getCentre();
    // One move with the button held: one change of the knob.
    ASSERT_TRUE(testsupport::dragThroughPeer(window, knob, centre, knob, centre.translated(0, -40), 1));
    ASSERT_NE(knob.getValue(), shownSpeed(kGivenSpeed));
    int raw = 0;
    ASSERT_TRUE(processor->getSound().getValue(solvenar::Preset_LfoSpeed, raw));
    const std::vector<std::string> last{fmt::format("type={}", kPresetValueKind),
                                        fmt::format("keyB={}", kLfo1SpeedId), fmt::format("value={}", raw)};
    EXPECT_TRUE(until([&] { return editor_core::testing::unitReceivedParameterWith(kUnit, last); })) << parameters();
    // The change's one entry, and nothing else went out.
    const auto writes = driverhost::testing::reportValues(kUnit, "parameter");
    EXPECT_EQ(writes.size(), before + 1) << parameters();
}

// Pictures of the follower beside each modulator page, then of the waveform
// panel on the same processor, for a person to look at.
TEST_F(ModulationTabOnTheUnit, PicturesOfEveryPageAndTheWaveformPanel)
{
    ASSERT_TRUE(until([&] { return showsTheUnitsSpeed(); })) << whatItShows();
    ASSERT_TRUE(settled());
    const juce::File folder(LINQORA_SCREENSHOT_FOLDER);
    static constexpr std::array<const char*, 4> kPages = {"lfo-1", "lfo-2", "lfo-3", "other"};
    for (size_t page = 0; page < kPages.size(); ++page)
    {
        shown->modulators.setCurrentTabIndex(static_cast<int>(page));
        tick();
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return true; }));
        editor_window::testing::writeWindowPicture(window, folder, juce::String(kPages[page]) + ".png");
    }
    closeWindow();

    WaveformFrame waveforms(*processor);
    ASSERT_TRUE(showInWindow(waveforms, kWaveformWidth, kWaveformHeight));
    editor_window::testing::writeWindowPicture(window, folder, "waveform-panel.png");
    closeWindow();
}
} // namespace
} // namespace linqora::solvenarfx
