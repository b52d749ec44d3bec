/*
 * Describes the Torvasse to the shared window by filling an editor model with constants and
 * callbacks, then opens the window on it. The first page, channel set and logo are handed over as
 * functions, not built in make().
 */
#include "models/torvasse/editor/TorvasseEditor.h"

#include "TorvasseEditorImageData.h"
#include "models/torvasse/editor/CaptureChannelSets.h"
#include "models/torvasse/editor/KitSoundEditorPage.h"
#include "models/torvasse/editor/common/PadButton.h"

namespace linqora::torvasse
{
std::unique_ptr<juce::Drawable> TorvasseEditorModel::makeLogo()
{
    return juce::Drawable::createFromImageData(image_data::TorvasseLogo_svg,
                                               static_cast<size_t>(image_data::TorvasseLogo_svgSize));
}

editor_window::EditorModel TorvasseEditorModel::make()
{
    editor_window::EditorModel model;
    model.name = kName;
    model.colour = kColour;
    model.productTypes = getCompatibleProductTypes();
    model.baseWidth = kBaseWidth;
    model.baseHeight = kBaseHeight;
    model.baseHeightWithStrip = kBaseHeightWithStrip;
    model.contentWidth = kContentWidth;
    // The shared window knows only the base processor type. The downcast is unchecked and holds
    // because createPluginEditor accepts nothing but a TorvasseAudioProcessor; use this model with
    // no other processor.
    model.makeFirstPage = [](editor_core::SynthAudioProcessor& processor) {
        return makeKitSoundEditor(static_cast<TorvasseAudioProcessor&>(processor));
    };
    model.syncEntries = {{"No sync", 1}, {"Clock", 2}, {"Clock+Transport", 3}, {"Song Position", 4}};
    model.makeChannelSet = [] { return editor_components::toCaptureChannelSet(Torvasse::makeChannelSets()); };
    model.snapshotName = kSnapshotName;
    model.strip = editor_window::EditorModel::Strip::keyboardBesidePads;
    model.lowestKey = kLowestKey;
    model.highestKey = kHighestKey;
    model.makeLogo = &makeLogo;
    return model;
}

juce::AudioProcessorEditor* createPluginEditor(TorvasseAudioProcessor& processor)
{
    // The pad factory is set before the window is constructed, so it is already in place for
    // whatever the constructor builds.
    processor.getComponentsModel()->setPadFactory(&makePadButton);
    return new editor_window::PluginAudioProcessorEditor(processor, TorvasseEditorModel::make());
}
} // namespace linqora::torvasse
