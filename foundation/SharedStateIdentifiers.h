#pragma once

// The process-wide identifiers that name the properties of the plug-in state
// and its settings and the change messages of notifications and application
// preferences. They are built in static initialisation and live until exit,
// so every user compares the same interned names.

#include <juce_core/juce_core.h>

#include <array>

namespace linqora::foundation
{
namespace ids
{
// Change messages of notifications.
inline const juce::Identifier ActivateNotification{"ActivateNotification"};
inline const juce::Identifier UpdateNotification{"UpdateNotification"};
inline const juce::Identifier DeactivateNotification{"DeactivateNotification"};

// Plug-in state properties.
inline const juce::Identifier SeqSyncEnabled{"SeqSyncEnabled"};
inline const juce::Identifier SeqSyncSppEnabled{"SeqSyncSppEnabled"};
inline const juce::Identifier SyncMode{"SyncMode"};
inline const juce::Identifier TotalRecallAutoSyncEnabled{"TotalRecallAutoSyncEnabled"};
inline const juce::Identifier TotalRecallTimestamp{"TotalRecallTimestamp"};
inline const juce::Identifier TotalRecallData{"TotalRecallData"}; // no property of this name is written
inline const juce::Identifier TotalRecallDataCompressed{"TotalRecallDataCompressed"};
inline const juce::Identifier TotalRecallSessionId{"TotalRecallSessionId"};
inline const juce::Identifier OpenedKeyboard{"OpenedKeyboard"};
inline const juce::Identifier OpenedPads{"OpenedPads"};

// Audio input routing, one per input 0..7.
inline const std::array<juce::Identifier, 8> AudioInputRouting{
    juce::Identifier{"AudioInputRouting1"}, juce::Identifier{"AudioInputRouting2"},
    juce::Identifier{"AudioInputRouting3"}, juce::Identifier{"AudioInputRouting4"},
    juce::Identifier{"AudioInputRouting5"}, juce::Identifier{"AudioInputRouting6"},
    juce::Identifier{"AudioInputRouting7"}, juce::Identifier{"AudioInputRouting8"}};

// Plug-in settings; "PluginSettings" is also the type of the state tree.
inline const juce::Identifier PluginSettings{"PluginSettings"};
inline const juce::Identifier AutoSelectDeviceEnabled{"AutoSelectDeviceEnabled"};
inline const juce::Identifier SelectedDeviceUID{"SelectedDeviceUID"};
inline const juce::Identifier SelectedDeviceName{"SelectedDeviceName"};
inline const juce::Identifier UIScale{"UIScale"};
inline const juce::Identifier ShowKeyboard{"ShowKeyboard"};
inline const juce::Identifier OutputBusRouting{"OutputBusRouting"};

// Change message of ApplicationPreferences.
inline const juce::Identifier ApplicationPreferences{"ApplicationPreferences"};
} // namespace ids
} // namespace linqora::foundation
