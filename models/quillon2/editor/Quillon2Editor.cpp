/*
 * Turns the constants of Quillon2EditorModel and the factories of EditorPages into the one
 * description that the shared window is built from. createPluginEditor is the entry: it sets up
 * the pad buttons for the processor, then makes the window with a fresh model. The model carries
 * the page factories as functions, so the window can call them with its own processor.
 */
#include "models/quillon2/editor/Quillon2Editor.h"

#include "Quillon2EditorImageData.h"
#include "editor/components/window/KitSynthLayout.h"
#include "editor/widgets/LogoPart.h"
#include "models/quillon2/editor/EditorPages.h"
#include "models/quillon2/editor/panels/PadButton.h"

namespace linqora::quillon2
{
juce::Path Quillon2EditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::Quillon2Logo_svg,
                                           static_cast<size_t>(image_data::Quillon2Logo_svgSize));
}

void Quillon2EditorModel::layOut(editor_window::MainContentComponent& content)
{
    // The header gets 1200 px, not the content's 1209, which would carry it past the window's
    // right edge.
    editor_window::layOutKitSynthContentWithHeaderWidth(content, kBaseWidth);
}

editor_window::EditorModel Quillon2EditorModel::make()
{
    // Designated initialisers must keep the order in which EditorModel declares its members. Both
    // page factories downcast unchecked, so this model fits only a Quillon2AudioProcessor, the
    // type createPluginEditor demands.
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithStrip,
        .contentWidth = kContentWidth,
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor) -> std::unique_ptr<juce::Component>
        { return makeKitEditorPage(static_cast<Quillon2AudioProcessor&>(processor)); },
        .makeSecondPage = [](editor_core::SynthAudioProcessor& processor)
        { return makePresetBrowserPage(static_cast<Quillon2AudioProcessor&>(processor)); },
        .secondPageName = kPresetBrowserName,
        .makeChannelSet = &makeCaptureChannels,
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardOrPads,
        .padsOptions = makePadsOptions(),
        .hasSidechain = true,
        .headerButtonColours = editor_window::EditorModel::lightGlyphsOnHeaderGrey(),
        .makeLogoMark = &makeLogoMark,
        .layout = &layOut,
    };
}

juce::AudioProcessorEditor* createPluginEditor(Quillon2AudioProcessor& processor)
{
    usePadButtons(processor);
    return new editor_window::PluginAudioProcessorEditor(processor, Quillon2EditorModel::make());
}
} // namespace linqora::quillon2
