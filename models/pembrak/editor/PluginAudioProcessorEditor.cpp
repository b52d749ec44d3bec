/*
 * Opens the shared window on the Pembrak's model and hands it a closure that builds the matching
 * content from the model it is given.
 */
#include "models/pembrak/editor/PluginAudioProcessorEditor.h"

namespace linqora::pembrak
{
PluginAudioProcessorEditor::PluginAudioProcessorEditor(WembelAudioProcessor& owner, KitEditorPages::Factory pages)
    : editor_window::PluginAudioProcessorEditor(
          owner, MainContentComponent::makeEditorModel(std::move(pages)),
          [&owner](editor_core::SynthAudioProcessor&, editor_window::EditorModel model) {
              // Uses the captured owner, which already has the concrete type, so the argument
              // needs no cast.
              return std::make_unique<MainContentComponent>(owner, std::move(model));
          })
{
}

juce::AudioProcessorEditor* createPluginEditor(WembelAudioProcessor& processor)
{
    return new PluginAudioProcessorEditor(processor);
}
} // namespace linqora::pembrak
