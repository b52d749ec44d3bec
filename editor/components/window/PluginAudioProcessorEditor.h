#pragma once

// A synth model editor's window, as a host or the standalone program shows
// it: the shared window part (WindowShell.h) around the shell's content over
// the model's record, its height following the open strip.
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MainContentComponent.h"
#include "editor/components/window/WindowShell.h"
#include "editor/core/processor/SynthAudioProcessor.h"

#include <functional>
#include <memory>

namespace linqora::editor_window
{
class PluginAudioProcessorEditor : public WindowShell
{
public:
    // Makes the content once the look-and-feel is in place; empty: the
    // shell's own content over the model.
    using ContentFactory =
        std::function<std::unique_ptr<MainContentComponent>(editor_core::SynthAudioProcessor&, EditorModel)>;

    PluginAudioProcessorEditor(editor_core::SynthAudioProcessor& processor, EditorModel model,
                               const ContentFactory& makeContent = {});
    ~PluginAudioProcessorEditor() override;

    // The closed or the open base height, as the strip stands.
    int baseHeight() const override;

    MainContentComponent& getMainContent() { return *mainContent; }

private:
    editor_core::SynthAudioProcessor& processor;
    std::unique_ptr<MainContentComponent> mainContent;
};
} // namespace linqora::editor_window
