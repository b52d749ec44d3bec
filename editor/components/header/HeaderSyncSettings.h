#pragma once

// The header's sync box: the caption "Sync" and the modes the unit can follow
// the host by, kept in the plug-in state's "SyncMode" (item id = mode + 1).
// The model names its modes; by default "No sync", "Clock" and
// "Clock+Transport". A mode the box has no item for shows an empty box. In the
// standalone program there is no host to follow: the component lays itself
// out empty. Message thread only.

#include "editor/core/PluginState.h"
#include "editor/widgets/Labels.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace linqora::editor_components
{
class HeaderSyncSettings : public juce::Component,
                           public juce::ComboBox::Listener,
                           public foundation::SafeChangeListener
{
public:
    static constexpr int kHighestMode = 3;

    // One mode of the box: its text and its item id (mode + 1).
    struct Entry
    {
        juce::String text;
        int id = 0;
    };
    static std::vector<Entry> defaultEntries();

    explicit HeaderSyncSettings(std::shared_ptr<editor_core::PluginState> pluginState,
                                juce::AudioProcessor::WrapperType wrapperType = juce::PluginHostType::getPluginLoadedAs(),
                                std::vector<Entry> entries = defaultEntries());
    ~HeaderSyncSettings() override;

    void resized() override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    const std::shared_ptr<editor_core::PluginState> pluginState;
    widgets::SmallLabel caption{"Sync"};
    juce::ComboBox modeBox;

private:
    const juce::AudioProcessor::WrapperType wrapperType;
};
} // namespace linqora::editor_components
