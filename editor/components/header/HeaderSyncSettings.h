#pragma once

// The header's sync box: the caption "Sync" and the modes the unit can follow
// the host by, kept in the plug-in state's "SyncMode" (item id = mode + 1).
// A mode this editor has no item for (3) shows an empty box. In the
// standalone program there is no host to follow: the component lays itself
// out empty. Message thread only.

#include "editor/core/PluginState.h"
#include "editor/widgets/Labels.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace linqora::editor_components
{
class HeaderSyncSettings : public juce::Component,
                           public juce::ComboBox::Listener,
                           public foundation::SafeChangeListener
{
public:
    static constexpr int kHighestMode = 3;

    explicit HeaderSyncSettings(std::shared_ptr<editor_core::PluginState> pluginState,
                                juce::AudioProcessor::WrapperType wrapperType = juce::PluginHostType::getPluginLoadedAs());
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
