#pragma once

// The Pembrak editor's window: the shared window with the Pembrak's content.
//
// Message thread only.

#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "models/pembrak/editor/KitEditorPages.h"
#include "models/pembrak/editor/MainContentComponent.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

namespace linqora::pembrak
{
class PluginAudioProcessorEditor : public editor_window::PluginAudioProcessorEditor
{
public:
    static constexpr int kBaseWidth = MainContentComponent::kBaseWidth;
    static constexpr int kBaseHeight = MainContentComponent::kBaseHeight;
    static constexpr int kBaseHeightWithStrip = MainContentComponent::kBaseHeightWithStrip;
    static constexpr int kContentWidth = MainContentComponent::kContentWidth;
    static constexpr const char* kSnapshotName = MainContentComponent::kSnapshotName;

    explicit PluginAudioProcessorEditor(WembelAudioProcessor& processor, KitEditorPages::Factory pages = {});

    MainContentComponent& getMainContent()
    {
        return static_cast<MainContentComponent&>(editor_window::PluginAudioProcessorEditor::getMainContent());
    }
};

// What the deliverables hand to the processor as its editor factory: this
// window with the build's own pages.
juce::AudioProcessorEditor* createPluginEditor(WembelAudioProcessor& processor);
} // namespace linqora::pembrak
