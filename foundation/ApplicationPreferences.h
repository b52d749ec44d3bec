#pragma once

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
    explicit ApplicationPreferences(juce::String applicationName);
    ~ApplicationPreferences() override;

    // Callers read and write their keys here; changes are written 3 s after the last one.
    juce::PropertiesFile* getUserSettings() { return properties.getUserSettings(); }
    juce::ApplicationProperties& getApplicationProperties() noexcept { return properties; }

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

private:
    juce::ApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE(ApplicationPreferences)
};
} // namespace linqora::foundation
