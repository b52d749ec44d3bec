#pragma once

#include "foundation/HookableTimer.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_data_structures/juce_data_structures.h>

namespace linqora::foundation
{
// One program's own settings file, "<program name>.settings" in the family
// folder beside the shared preferences. Every change notification of the file
// is passed on as the change message "ApplicationPreferences". Used on the
// message thread.
class ApplicationPreferences : public SafeChangeBroadcaster, public juce::ChangeListener
{
public:
    static constexpr int kWriteDelayMs = 3000;

    // The write delay is a juce::Timer on the message thread; tests pass their own.
    explicit ApplicationPreferences(juce::String applicationName,
                                    TimerHooks writeTimerHooks = {});
    ~ApplicationPreferences() override;

    // Callers read and write their keys here; changes are written 3 s after the last one.
    juce::PropertiesFile* getUserSettings() { return properties.getUserSettings(); }
    juce::ApplicationProperties& getApplicationProperties() noexcept { return properties; }

    // An integer setting that takes effect on screen, written at once rather
    // than after the delay. 100 when the key is absent, 0 when the file cannot
    // be opened (setZoom then does nothing).
    int getZoom(const juce::String& key);
    void setZoom(const juce::String& key, int value);

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    void writeTimerTick();

    juce::ApplicationProperties properties;
    // The file never writes itself: each of its change notifications restarts
    // this timer, and its tick writes.
    HookableTimer writeTimer;

    JUCE_DECLARE_NON_COPYABLE(ApplicationPreferences)
};
} // namespace linqora::foundation
