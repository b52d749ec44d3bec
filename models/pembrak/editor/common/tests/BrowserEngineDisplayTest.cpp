// The sound browser of a Pembrak processor against the real programs:
// linqora-driverd serving a simulated Pembrak and linqora-engine as the
// master, which starts the unit's slave. The browser shows what the unit
// stores; rows and keys dragged with the pointer's events become the unit's
// commands, and the unit's new listings come back into the browser.
//
// As root the test runs in network and mount namespaces of its own (the
// display's socket stays reachable through the shared /tmp); the master gets
// a port of its own either way.

#include "editor/components/browser/SoundBrowser.h"

#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/PeerGestures.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/UnitAndEngine.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "foundation/ReportPrint.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <unistd.h>

#include <chrono>

namespace linqora::editor_components
{
namespace
{
using namespace std::chrono_literals;

constexpr uint64_t kUnit = 0x5EED41;
constexpr auto kUnitLimit = 30000ms;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

// The unit's transactions of one command and storage kind, as its report
// lists them ("... cmd=0x43 type=32 ... wire=<bytes>").
std::vector<std::string> commandsOf(int command, int type)
{
    std::vector<std::string> found;
    const auto key = fmt::format("cmd=0x{:02X} type={} ", command, type);
    for (const auto& value : driverhost::testing::reportValues(kUnit, "transaction"))
        if (value.find(key) != std::string::npos)
            found.push_back(value);
    return found;
}

// The two payload words as the wire ends with them.
std::string payloadWords(uint32_t first, uint32_t second)
{
    const auto bytes = [](uint32_t v) {
        return fmt::format("{:02X} {:02X} {:02X} {:02X}", v >> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    };
    return bytes(first) + " " + bytes(second);
}

class BrowserOnTheUnit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        ASSERT_TRUE(programs.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format("pembrak:{:x}", kUnit)}, LINQORA_ENGINE));
        const int masterPort = programs.masterPort;

        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
        auto pluginState = std::make_shared<editor_core::SynthPluginState>(pembrak::getCompatibleProductTypes());
        auto client = editor_core::createRemoteDeviceClient(pembrak::getCompatibleProductTypes(), pluginState,
                                                            preferences, masterPort);
        editor_core::CommonAudioProcessor::Config config;
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        {
            foundation::ScopedReportCapture quiet;
            processor = std::make_unique<pembrak::WembelAudioProcessor>(
                std::move(config), pluginState, preferences, editor_core::makeProcessorDeviceLink(std::move(client)));
        }
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        // As a host makes it: while it exists the data objects' timer runs.
        editor.reset(processor->createEditorIfNeeded());

        browser = std::make_unique<SoundBrowser>(*processor);
        browser->setBounds(10, 10, 1000, 540);
        browser->addToDesktop(0);
        browser->setVisible(true);
        ASSERT_TRUE(testsupport::pumpMessagesUntil([&] { return browser->getPeer() != nullptr; }));
    }

    void TearDown() override
    {
        // A drop fades its drag image out on the desktop; the display must
        // outlive that animation.
        EXPECT_TRUE(testsupport::pumpMessagesUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
        if (browser != nullptr)
            browser->removeFromDesktop();
        browser.reset();
        if (processor != nullptr)
            processor->editorBeingDeleted(editor.get());
        editor.reset();
        processor.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        programs.stop();
    }

    bool until(const std::function<bool()>& done) { return testsupport::pumpMessagesUntil(done, kUnitLimit); }

    // One pointer gesture through the window's peer, as the window system
    // hands it over: press at `from`, moves in steps to `to`, release there.
    void drag(juce::Component& fromComponent, juce::Point<int> from, juce::Component& toComponent,
              juce::Point<int> to)
    {
        ASSERT_TRUE(testsupport::dragThroughPeer(*browser, fromComponent, from, toComponent, to));
    }

    juce::Point<int> rowCentre(juce::TableListBox& table, int row)
    {
        return table.getRowPosition(row, true).getCentre();
    }

    int libraryRowOf(int position)
    {
        for (const auto& r : browser->libraryPanel.table.getRows())
            if (r.position == position)
                return r.rowIndex;
        return -1;
    }

    testsupport::UnitAndEngine programs;
    widgets::LookAndFeelVostrel lookAndFeel;
    std::shared_ptr<foundation::GlobalPreferences> preferences;
    std::unique_ptr<pembrak::WembelAudioProcessor> processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<SoundBrowser> browser;
};

// What the unit stores, as the browser shows it once the open's reads are in.
bool showsTheUnitsStorage(SoundBrowser& browser)
{
    auto& pool = browser.poolPanel.table;
    auto& library = browser.libraryPanel.table;
    return pool.getRows()[0].name == "POOL SOUND 1" && library.getNumRows() == 256 &&
           library.getRows()[5].name == "LIB SOUND 6" &&
           browser.trackOverview.getRow(2).getNameLabel().getText() == " SIM SOUND 3";
}

TEST_F(BrowserOnTheUnit, ALibraryRowDroppedOnTrackThreesKeyLoadsItThere)
{
    auto& library = browser->libraryPanel.table;
    auto& third = browser->trackOverview.getRow(2);
    ASSERT_TRUE(until([&] { return showsTheUnitsStorage(*browser); }))
        << "pool 0 \"" << browser->poolPanel.table.getRows()[0].name << "\", library rows " << library.getNumRows()
        << ", key \"" << third.getNameLabel().getText() << "\"";
    EXPECT_EQ(third.getTrackLabel().getText(), "TRK 3 ");
    EXPECT_EQ(SoundExplorerTable::positionText(library.getRows()[0]), "A001");
    EXPECT_FALSE(browser->poolPanel.table.getRows()[4].used);

    const int row = libraryRowOf(5);
    ASSERT_GE(row, 0);
    drag(library, rowCentre(library, row), third, third.getLocalBounds().getCentre());
    ASSERT_TRUE(until([&] { return ! commandsOf(0x43, 32).empty(); }));
    const auto loads = commandsOf(0x43, 32);
    ASSERT_EQ(loads.size(), 1u);
    // position 5 into track index 2
    EXPECT_NE(loads[0].find(payloadWords(5, 2)), std::string::npos) << loads[0];
    EXPECT_TRUE(until([&] { return third.getNameLabel().getText() == " LIB SOUND 6"; }))
        << third.getNameLabel().getText();
}

TEST_F(BrowserOnTheUnit, TheFirstKeyDroppedOnAFreePoolRowIsSavedThere)
{
    auto& pool = browser->poolPanel.table;
    auto& first = browser->trackOverview.getRow(0);
    ASSERT_TRUE(until([&] { return showsTheUnitsStorage(*browser); }));
    ASSERT_FALSE(pool.getRows()[10].used);
    drag(first, first.getLocalBounds().getCentre(), pool, rowCentre(pool, 10).translated(0, 8));
    ASSERT_TRUE(until([&] { return ! commandsOf(0x44, 30).empty(); }));
    const auto saves = commandsOf(0x44, 30);
    ASSERT_EQ(saves.size(), 1u);
    // track index 0 into slot 10
    EXPECT_NE(saves[0].find(payloadWords(0, 10)), std::string::npos) << saves[0];
    EXPECT_TRUE(until([&] { return pool.getRows()[10].used && pool.getRows()[10].name == "SIM SOUND 1"; }))
        << "\"" << pool.getRows()[10].name << "\"";
}
} // namespace
} // namespace linqora::editor_components
