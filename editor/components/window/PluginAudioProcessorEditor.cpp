/*
 * Joins a synth model's content to the shared window shell: it copies the shell's settings from
 * the model record, builds and owns the content, and reports a height that depends on the strip.
 */
#include "editor/components/window/PluginAudioProcessorEditor.h"

namespace linqora::editor_window
{
namespace
{
WindowSettings windowSettingsOf(const EditorModel& model)
{
    return {.baseWidth = model.baseWidth,
            .contentWidth = model.contentWidth,
            .snapshotName = model.snapshotName,
            .useOpenGL = model.useOpenGL,
            .consumeAltTab = model.consumeAltTab};
}
} // namespace

PluginAudioProcessorEditor::PluginAudioProcessorEditor(editor_core::SynthAudioProcessor& owner, EditorModel model,
                                                       const ContentFactory& makeContent)
    : WindowShell(owner, windowSettingsOf(model)), processor(owner)
{
    // The base initialiser has already copied its settings out of the model, so the record can be
    // moved on here.
    mainContent = makeContent ? makeContent(processor, std::move(model))
                              : std::make_unique<MainContentComponent>(processor, std::move(model));
    processor.getEditorBroadcaster().addChangeListener(this);
    openContent(*mainContent, *mainContent);
}

PluginAudioProcessorEditor::~PluginAudioProcessorEditor()
{
    // Must run while the content still exists, since it unregisters from it; the base destructor's
    // own call then finds nothing open.
    closeContent();
    processor.getEditorBroadcaster().removeChangeListener(this);
    mainContent.reset();
}

int PluginAudioProcessorEditor::baseHeight() const
{
    const auto& model = mainContent->getModel();
    return mainContent->isStripOpen() ? model.baseHeightWithStrip : model.baseHeight;
}
} // namespace linqora::editor_window
