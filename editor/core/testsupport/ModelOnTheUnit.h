#pragma once

// For the model editors' end-to-end tests: a model's processor in the test's
// process against the real programs, linqora-driverd serving a simulated
// unit and linqora-engine as the master (which starts the unit's slave), the
// editor's look in force, the unit's report read back and, under a
// PlayingHost (PlayingHost.h), the unit's audio reaching the processor. A
// test's SetUp calls its model's start and its TearDown stop(); the
// processor's update timer runs only under an open editor, so a test ticks
// it itself.

#include "editor/core/testsupport/ProcessorOnTheEngine.h"
#include "editor/widgets/LookAndFeelVostrel.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/UnitAndEngine.h"
#include "platform/driverhost/testsupport/ControlTestSupport.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace linqora::editor_core::testing
{
template <typename Processor, typename Options, typename State = SynthPluginState>
class ModelOnTheUnit
{
public:
    static constexpr std::chrono::milliseconds kUnitLimit{30000};
    static constexpr int64_t kStreamedFrames = 4800;

    // The programs with a simulated unit of the model's key ("torvasse",
    // "brennic" ..) and this id, then the processor of those product types
    // linked to the engine with the options given; false when the programs
    // did not start.
    bool startModel(const char* unitKey, uint64_t unitId, const std::set<int>& productTypes, const char* driverHost,
                    const char* engine, Options options = {})
    {
        unit = unitId;
        foundation::GlobalPreferences settings(true);
        settings.setCheckForUpdates(false);
        settings.setLinqoraBufferSize(128);
        std::vector<std::string> arguments{"--unit", fmt::format("{}:{:x}", unitKey, unit)};
        arguments.insert(arguments.end(), hostArguments.begin(), hostArguments.end());
        if (! programs.start(driverHost, arguments, engine, beforeMaster))
            return false;

        juce::LookAndFeel::setDefaultLookAndFeel(&lookAndFeel);
        processor = makeProcessorOnTheEngineOf<Processor, State>(productTypes, programs.masterPort, protocolVersion,
                                                                 std::move(options));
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

    // Until the unit's audio reaches the processor: a tenth of a second of
    // its 48 kHz blocks taken up since its streams were last configured
    // (a PlayingHost must have prepared it). Whatever a test has the unit
    // send beside its audio waits for this: the unit keeps the bytes until
    // its stream runs, the engine's stream to the client only starts once
    // the open is done, and the client passes nothing of the stream's first
    // blocks on while it takes up their frame count, so bytes sent before
    // would be lost.
    bool streams() const
    {
        return until([&] { return processor->getInputStream().getFramesWritten() >= kStreamedFrames; });
    }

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
    // Set before the start: more of the driver host's options (a tone, ..),
    // and what the test has the unit hold before the master first reads it.
    std::vector<std::string> hostArguments;
    std::function<void()> beforeMaster;
    // The family protocol the model opens its units with.
    uint16_t protocolVersion = kSupportedLinqoraProtocolVersion;
    testsupport::UnitAndEngine programs;
    widgets::LookAndFeelVostrel lookAndFeel;
    std::unique_ptr<Processor> processor;
    juce::Component window;

private:
    std::string report(const char* key) const
    {
        return fmt::format("{}", fmt::join(driverhost::testing::reportValues(unit, key), "\n"));
    }
};
} // namespace linqora::editor_core::testing
