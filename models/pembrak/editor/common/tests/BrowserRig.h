/*
 * Calls run in two directions through the processor's sound pool and sound library. Listings go in
 * through the report methods, and commands the code under test issues come out at the two
 * recorders, which are both built on one log. A test fills the listings, acts on a component built
 * on the processor, then compares the log with the commands it expects.
 */
#pragma once

// A Pembrak processor on a fake engine link for the browser's tests, with
// recording stand-ins for the pool's and the library's device interfaces and
// the listings filled as the unit would report them.

#include "editor/components/testsupport/BrowserTestSupport.h"
#include "editor/components/testsupport/NotificationTesting.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "foundation/GlobalPreferences.h"
#include "foundation/NotificationManager.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "foundation/ReportPrint.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace linqora::pembrak::testing
{
using editor_components::testing::StoredSound;

struct BrowserRig
{
    BrowserRig()
    {
        juce::MessageManager::getInstance();
        foundation::ScopedReportCapture quiet;
        editor_core::CommonAudioProcessor::Config config;
        config.wrapperType = juce::AudioProcessor::wrapperType_VST3;
        // The hook holds its own share of the clock, so a test sets the time by storing into
        // nowMs.
        config.hooks.nowMs = [clock = nowMs] { return clock->load(); };
        // The start hook drops the callback it is given, so no periodic update runs from it.
        config.hooks.updateTimer = {[](int, std::function<void()>) {}, [] {}};
        juce::AudioProcessor::setTypeOfNextNewPlugin(config.wrapperType);
        processor = std::make_unique<pembrak::WembelAudioProcessor>(
            std::move(config),
            std::make_shared<editor_core::SynthPluginState>(pembrak::getCompatibleProductTypes()),
            std::make_shared<foundation::GlobalPreferences>(true, false),
            std::make_unique<editor_core::testing::FakeDeviceLink>(), pembrak::WembelAudioProcessor::Options{false});
        // The type set above would otherwise carry over to the next processor made on this thread.
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        pool().setMachine(&poolCommands);
        library().setMachine(&libraryCommands);
    }
    ~BrowserRig()
    {
        if (processor == nullptr)
            return;
        // The members are still alive here, so the recorders are detached before the processor is
        // destroyed.
        pool().setMachine(nullptr);
        library().setMachine(nullptr);
    }

    // The question the notification manager shows, null when there is none.
    std::shared_ptr<foundation::Notification> findNotification(const juce::String& text)
    {
        return editor_components::testing::findNotification(processor->getNotificationManager(), text);
    }

    pembrak::Wembel::WembelInterface& model() { return processor->getWembelInterface(); }
    editor_core::SoundPool& pool() { return model().getSoundPool(); }
    editor_core::SoundLibrary& library() { return model().getSoundLibrary(); }

    void reportPool(const std::vector<StoredSound>& sounds) { editor_components::testing::reportPool(pool(), sounds); }
    // Positions count across banks: BrowserMenus reports 256 in bank 1 and finds "library to pool
    // 256 2" in the log.
    void reportBank(int bank, const std::vector<StoredSound>& sounds)
    {
        editor_components::testing::reportBank(library(), bank, sounds);
    }

    std::shared_ptr<std::atomic<double>> nowMs = std::make_shared<std::atomic<double>>(1000.0);
    // Declared ahead of the recorders built on it, and the processor last, so that it is destroyed
    // first.
    editor_components::testing::CallLog calls;
    editor_components::testing::RecordingPool poolCommands{calls};
    editor_components::testing::RecordingLibrary libraryCommands{calls};
    std::unique_ptr<pembrak::WembelAudioProcessor> processor;
};

} // namespace linqora::pembrak::testing
