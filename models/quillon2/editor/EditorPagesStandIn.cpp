// The window's pages before the track, preset and sample assignment panels
// are part of the build: the sound editor's twenty tabs over empty pages, the
// shared sound browser, no capture channels, sixteen pads.

#include "models/quillon2/editor/EditorPages.h"

#include "models/quillon2/editor/panels/SoundEditor.h"

namespace linqora::quillon2
{
namespace
{
std::unique_ptr<juce::Component> emptyPage() { return std::make_unique<juce::Component>(); }
} // namespace

std::unique_ptr<juce::Component> makeKitEditorPage(Quillon2AudioProcessor& processor)
{
    return std::make_unique<SoundEditor>(SoundEditor::Sources{
        processor, processor.getSettings(), processor.getKit(), [](int) { return 0.0f; }, emptyPage,
        [](int) { return emptyPage(); }, emptyPage, emptyPage, emptyPage});
}

std::unique_ptr<editor_components::SoundBrowser> makePresetBrowserPage(Quillon2AudioProcessor& processor)
{
    return std::make_unique<editor_components::SoundBrowser>(processor, editor_components::SoundBrowserOptions{});
}

editor_components::CaptureChannelSet makeCaptureChannels() { return {}; }

editor_components::MidiPadsOptions makePadsOptions()
{
    editor_components::MidiPadsOptions options;
    options.pads = Quillon2AudioProcessor::kTracks;
    return options;
}
} // namespace linqora::quillon2
