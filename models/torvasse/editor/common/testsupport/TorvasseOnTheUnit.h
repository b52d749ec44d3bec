#pragma once

// For the Torvasse editor pieces' end-to-end tests: a Torvasse processor in
// the test's process against the real programs, linqora-driverd serving a
// simulated Torvasse and linqora-engine as the master (which starts the
// unit's slave), the editor's look in force, and the unit's report read back.
// A test's SetUp calls start() and its TearDown stop(); the processor's
// update timer runs only under an open editor, so a test ticks it itself.

#include "editor/core/RemoteDeviceClientFactory.h"
#include "editor/core/SynthPluginState.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/ReportPrint.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/UnitAndEngine.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace linqora::torvasse::testing
{
class TorvasseOnTheUnit
{
public:
    static constexpr std::chrono::milliseconds kUnitLimit{30000};

    // The programs with a simulated Torvasse of this id, then the processor
    // linked to the engine with the options given; false when the programs did
    // not start.
    bool start(uint64_t unitId, const char* driverHost, const char* engine, TorvasseProcessorOptions options = {})
    {
        unit = unitId;
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        if (! programs.start(driverHost, {"--unit", fmt::format("torvasse:{:x}", unit)}, engine))
            return false;

        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        auto preferences = std::make_shared<foundation::GlobalPreferences>(true, false);
        auto pluginState = std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes());
        auto client = editor_core::createRemoteDeviceClient(getCompatibleProductTypes(), pluginState, preferences,
                                                            programs.masterPort);
        editor_core::CommonAudioProcessor::Config config;
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        {
            foundation::ScopedReportCapture quiet;
            processor = std::make_unique<TorvasseAudioProcessor>(
                std::move(config), pluginState, preferences, editor_core::makeProcessorDeviceLink(std::move(client)),
                std::move(options));
        }
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        return true;
    }

    // After the test's components have gone.
    void stop()
    {
        processor.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
        programs.stop();
    }

    static bool until(const std::function<bool()>& done) { return testsupport::pumpMessagesUntil(done, kUnitLimit); }

    void tick() { processor->getMachineDataUpdateTimer().timerCallback(); }

    // The window a test shows its component in, at (10, 10) with the
    // component filling it; true once the window has its peer.
    bool showInWindow(juce::Component& content, int width, int height)
    {
        window.setBounds(10, 10, width, height);
        window.addAndMakeVisible(content);
        content.setBounds(0, 0, width, height);
        window.addToDesktop(0);
        window.setVisible(true);
        return testsupport::pumpMessagesUntil([&] { return window.getPeer() != nullptr; });
    }
    // Before the component goes.
    void closeWindow()
    {
        window.removeFromDesktop();
        window.removeAllChildren();
    }

    // The unit's report of parameter entries and of transactions, a line each.
    std::string parameters() const { return report("parameter"); }
    std::string transactions() const { return report("transaction"); }

    uint64_t unit = 0;
    testsupport::UnitAndEngine programs;
    widgets::LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<TorvasseAudioProcessor> processor;
    juce::Component window;

private:
    std::string report(const char* key) const
    {
        return fmt::format("{}", fmt::join(driverhost::testing::reportValues(unit, key), "\n"));
    }
};
} // namespace linqora::torvasse::testing
