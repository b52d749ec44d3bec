/*
 * Builds the ten queued notices, each from a text function and a timer function that look at the
 * processor afresh whenever they are called. Both hold the processor through a weak pointer locked
 * per call, so a queued notice does not keep it alive. Nine of the rules remember nothing between
 * polls: they work out their answer from the preferences, the device link, the plugin state and
 * the processor's age. The tenth keeps its progress in two flags shared by the process. Notices 1
 * and 2 also take a response, which they write into the preferences that their own rules read at
 * the next poll.
 */
#include "editor/core/processor/StandingNotifications.h"

#include "editor/core/processor/CommonAudioProcessor.h"
#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"

#include <atomic>

namespace linqora::editor_core
{
namespace ids = foundation::ids;
using foundation::Notification;
using Result = Notification::TimerFunctionResult;

namespace
{
using Weak = std::weak_ptr<CommonAudioProcessor>;
using Rule = std::function<bool(CommonAudioProcessor&)>;
using Text = std::function<juce::String(CommonAudioProcessor&)>;

// Shared by every processor of the process: the synchronisation hint shows
// once per opening, whichever editor saw the jobs.
std::atomic<bool> syncShown{false};
// Set once the jobs have run out after the hint was shown; it holds the hint back until a poll
// finds the link closed.
std::atomic<bool> syncDone{false};

// Turns a yes/no rule into a timer function. The locked pointer lives until the rule returns, so a
// rule may use its reference without checking it.
Notification::TimerFunction ruleOf(Weak weak, Rule rule)
{
    return [weak, rule]() -> Result {
        const auto processor = weak.lock();
        if (! processor)
            return Notification::Deactivate;
        return rule(*processor) ? Notification::Activate : Notification::Deactivate;
    };
}

// The text is worked out at each call, so a description follows the processor's current state.
Notification::TextFunction textOf(Weak weak, Text text)
{
    return [weak, text]() -> juce::String {
        const auto processor = weak.lock();
        return processor ? text(*processor) : juce::String("ERROR");
    };
}

// Keeps the bare pointer and builds the string later, so `text` must outlive the notification; the
// callers below pass string literals.
Notification::TextFunction fixedText(Weak weak, const char* text)
{
    return textOf(std::move(weak), [text](CommonAudioProcessor&) { return juce::String(text); });
}

// The rules below take version 0 to mean that no engine is connected.
int engineVersion(CommonAudioProcessor& p) { return p.getDeviceLink().getEngineProtocolVersion(); }

// A missing state and a missing property both give 0, which the rules read as nothing selected.
int64_t selectedUid(CommonAudioProcessor& p)
{
    const auto state = p.getPluginState();
    return state ? state->getInt64Property(ids::SelectedDeviceUID, 0) : 0;
}

// Without a state or a stored choice this answers true, which hides notice 8 and lets notice 9
// show.
bool autoSelect(CommonAudioProcessor& p)
{
    const auto state = p.getPluginState();
    return state ? state->getBoolPropertyOr(ids::AutoSelectDeviceEnabled, true) : true;
}

double age(CommonAudioProcessor& p) { return p.getNowMs() - p.getCreationTimeMs(); }
} // namespace

std::optional<int> readMinimumProcessorState()
{
    const juce::File governor("/sys/devices/system/cpu/cpu0/cpufreq/scaling_governor");
    if (! governor.existsAsFile())
        return 100;
    // The kernel ends the governor's name with a newline; without the trim the comparison would
    // never match.
    return governor.loadFileAsString().trim() == "performance" ? 100 : 0;
}

std::vector<std::shared_ptr<Notification>> makeStandingNotifications(Weak weak)
{
    std::vector<std::shared_ptr<Notification>> list;
    // Appends in call order, which is the queue order. It holds `list` by reference and so must
    // not outlive this function.
    auto add = [&list](Notification::TextFunction text, int level, std::vector<Notification::Response> buttons,
                       Notification::TimerFunction timer, Notification::ResponseCallback callback = {}) {
        list.push_back(std::make_shared<Notification>(std::move(text), level, std::move(buttons), true,
                                                      std::move(timer), std::move(callback)));
    };

    // 1: the host's buffer.
    add(textOf(weak, [](CommonAudioProcessor& p) { return p.describeHostBufferProblem(); }), Notification::Warning,
        {Notification::Dismiss}, ruleOf(weak, [](CommonAudioProcessor& p) {
            return ! p.getPreferences()->getBufferSizeNotificationDismissed() && p.hostBufferProblem();
        }),
        [weak](Notification::Response response) {
            // Only the preference changes here; the rule above reads it at the next poll and keeps
            // the notice hidden from then on.
            if (const auto p = weak.lock(); p && response == Notification::Dismiss)
                p->getPreferences()->setBufferSizeNotificationDismissed(true);
        });

    // 2: the power plan throttles the processor.
    add(fixedText(weak, "Linqora performs better if you change your Windows power plan to 'High Performance', or "
                        "disable CPU throttling in your current plan."),
        Notification::Warning, {Notification::Dismiss}, ruleOf(weak, [](CommonAudioProcessor& p) {
            if (p.getPreferences()->getWindowsPowerPlanNotificationDismissed())
                return false;
            // A value that could not be read counts as throttled: none, 0 and 99 show the notice,
            // 100 hides it.
            const auto percent = p.readMinimumProcessorState();
            return ! percent || *percent < 100;
        }),
        [weak](Notification::Response response) {
            if (const auto p = weak.lock(); p && response == Notification::Dismiss)
                p->getPreferences()->setWindowsPowerPlanNotificationDismissed(true);
        });

    // 3: the engine's stream figure says the unit's stream is stuck.
    add(fixedText(weak, "There's a problem with the Linqora Engine. Please re-plug the USB cable for this device."),
        Notification::Error, {}, ruleOf(weak, [](CommonAudioProcessor& p) {
            // The limit itself still passes: 5000 hides the notice, 5001 shows it.
            return p.getDeviceLink().getLatencySamples() > kStreamValueLimit;
        }));

    // 4: no engine.
    add(fixedText(weak, "Cannot connect to the Linqora Engine. Please start the Linqora Engine, as it is required in "
                        "order to communicate with the devices."),
        Notification::Error, {}, ruleOf(weak, [](CommonAudioProcessor& p) {
            // A new processor gets time to find the engine: with version 0 the notice is hidden at
            // an age of 999 ms and shows from 1000 ms.
            return age(p) >= kEngineGraceMs && engineVersion(p) == 0;
        }));

    // 5: the engine speaks another protocol.
    add(textOf(weak, [](CommonAudioProcessor& p) { return p.describeProtocolMismatch(); }), Notification::Error, {},
        ruleOf(weak, [](CommonAudioProcessor& p) {
            // Version 0 is left to notice 4. With the editor at 5, an engine at 4 or 6 shows this
            // notice.
            const int version = engineVersion(p);
            return version != 0 && version != kEditorProtocolVersion;
        }));

    // 6: the paired unit is gone.
    add(fixedText(weak, "The paired device is disconnected! Connect and power on this device, or unpair it to select "
                        "another device."),
        Notification::Warning, {}, ruleOf(weak, [](CommonAudioProcessor& p) {
            const int64_t uid = selectedUid(p);
            if (engineVersion(p) == 0 || uid == 0)
                return false;
            // A link that is not initialised counts as the unit being gone, and the error is
            // logged at each poll that finds it so.
            if (! p.getDeviceLink().isInitialised())
            {
                foundation::getGlobalLogger()->error("Device is not initialized.");
                return true;
            }
            const auto list = p.getDeviceLink().getDeviceList();
            // A missing list also counts as gone, whereas notice 7 takes it as nothing to report.
            // The state keeps the UID signed and the list is asked for it unsigned, with the same
            // bits.
            return list == nullptr || ! list->contains(static_cast<uint64_t>(uid));
        }));

    // 7: a listed unit runs an incompatible system.
    add(textOf(weak, [](CommonAudioProcessor& p) { return p.describeIncompatibleDevice(); }), Notification::Error, {},
        ruleOf(weak, [](CommonAudioProcessor& p) {
            // While a unit is open, incompatible ones in the list are not reported.
            if (engineVersion(p) == 0 || p.getDeviceLink().isOpen())
                return false;
            const auto list = p.getDeviceLink().getDeviceList();
            return list != nullptr && ! list->getIncompatibleDeviceUids().empty();
        }));

    // 8: nothing selected, and no automatic selection.
    add(fixedText(weak, "No device is selected. If you have multiple devices available, please select your specific "
                        "device in the options tab!"),
        Notification::Info, {}, ruleOf(weak, [](CommonAudioProcessor& p) {
            // Notices 8 and 9 share the empty selection and are told apart by autoSelect; only
            // this one waits, for 7000 ms after creation.
            return age(p) >= kSelectionGraceMs && ! autoSelect(p) && engineVersion(p) != 0 && selectedUid(p) == 0;
        }));

    // 9: an automatic selection is under way.
    add(fixedText(weak, "Attempting to auto-select a device. Please make sure your device is connected and powered on."),
        Notification::Info, {}, ruleOf(weak, [](CommonAudioProcessor& p) {
            return autoSelect(p) && engineVersion(p) != 0 && selectedUid(p) == 0;
        }));

    // 10: the data of a newly opened unit is being fetched (once per opening).
    add(fixedText(weak, "Synchronizing with the device. Please wait, this may take a short while."),
        Notification::Info, {}, [weak]() -> Result {
            // One opening, poll by poll: jobs waiting sets syncShown and shows the hint; no jobs
            // left sets syncDone and hides it; later jobs stay hidden because syncDone is checked
            // first.
            const auto p = weak.lock();
            if (! p)
                return Notification::Deactivate;
            // A closed link resets both flags, so that the next opening can show the hint again.
            if (! p->getDeviceLink().isOpen())
            {
                syncShown = false;
                syncDone = false;
                return Notification::Deactivate;
            }
            if (syncDone)
                return Notification::Deactivate;
            if (p->getOutstandingJobCount() > 0)
            {
                syncShown = true;
                return Notification::Activate;
            }
            // If no poll has seen a job yet, syncDone stays false and jobs that start later can
            // still bring up the hint.
            if (syncShown)
            {
                syncDone = true;
                syncShown = false;
            }
            return Notification::Deactivate;
        });
    return list;
}
} // namespace linqora::editor_core
