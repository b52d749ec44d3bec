/*
 * Describes the Marrowin II to the shared editor window and creates that window. The description
 * holds fixed sizes and names along with callbacks that build the pages, the channel set, the logo
 * and the layout, so those parts are made when the window asks for them and not while the
 * description is put together.
 */
#include "models/marrowin2/editor/Marrowin2Editor.h"

#include "Marrowin2EditorImageData.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/components/window/KitSynthLayout.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "editor/widgets/LogoPart.h"
#include "models/marrowin2/editor/SoundEditor.h"
#include "models/quillon2/editor/panels/ChannelSets.h"
#include "models/quillon2/editor/panels/PresetBrowser.h"

namespace linqora::marrowin2
{
juce::Path Marrowin2EditorModel::makeLogoMark()
{
    // The logo is an SVG embedded in the binary; its length is passed along explicitly, converted
    // to size_t.
    return widgets::LogoPart::outlineOfSvg(image_data::Marrowin2Logo_svg,
                                           static_cast<size_t>(image_data::Marrowin2Logo_svgSize));
}

void Marrowin2EditorModel::layOut(editor_window::MainContentComponent& content)
{
    editor_window::layOutKitSynthContentWithHeaderWidth(content, kBaseWidth);
}

editor_window::EditorModel Marrowin2EditorModel::make()
{
    // Designated initialisers must follow the order in which EditorModel declares its fields, so a
    // new entry has to go in its matching place.
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithKeyboard,
        .contentWidth = kContentWidth,
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor) -> std::unique_ptr<juce::Component>
        { return makeSoundEditor(static_cast<Marrowin2AudioProcessor&>(processor)); },
        .makeSecondPage = [](editor_core::SynthAudioProcessor& processor)
            -> std::unique_ptr<editor_components::SoundBrowser>
        { return std::make_unique<quillon2::PresetBrowser>(processor); },
        .secondPageName = kPresetBrowserName,
        // The unit streams the same twenty-one pairs as the Quillon II.
        .makeChannelSet = [] { return editor_components::toCaptureChannelSet(quillon2::makeChannelSets()); },
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardOnly,
        .hasSidechain = true,
        .headerButtonColours = editor_window::EditorModel::lightGlyphsOnHeaderGrey(),
        .makeLogoMark = &makeLogoMark,
        .layout = &layOut,
    };
}

juce::AudioProcessorEditor* createPluginEditor(Marrowin2AudioProcessor& processor)
{
    // Returned as a raw pointer, as JUCE expects of an editor factory; the caller takes ownership.
    return new editor_window::PluginAudioProcessorEditor(processor, Marrowin2EditorModel::make());
}
} // namespace linqora::marrowin2
