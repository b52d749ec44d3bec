#include "models/brennic/editor/BrennicEditor.h"

#include "BrennicEditorImageData.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/components/window/KitSynthLayout.h"
#include "editor/widgets/LogoPart.h"
#include "models/brennic/editor/CaptureChannelSets.h"
#include "models/brennic/editor/KitSoundEditorPage.h"

namespace linqora::brennic
{
namespace
{
using Item = editor_window::KitSynthArrangement::Item;
} // namespace

juce::Path BrennicEditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::BrennicLogo_svg,
                                           static_cast<size_t>(image_data::BrennicLogo_svgSize));
}

void layOutMainContent(editor_window::MainContentComponent& c)
{
    // A wider logo with the zoom box right of it, over the unit selector's
    // slot; the sidechain between the section tabs and the keyboard toggle;
    // the sync settings reaching 8 pixels over their neighbour's slot; the
    // keyboard across the whole width. The pages keep the window's full
    // height whatever the strip and footer take: they reach under both.
    static const editor_window::KitSynthArrangement arrangement{
        .logoWidth = 214,
        .zoomPlace = juce::Rectangle<int>(214, 8, 60, 16),
        .unitSlot = 300,
        .unitInset = 64,
        .unitWidth = 234,
        .fromTheRight = {{Item::sectionTabs, 186},
                         {Item::gap, 28},
                         {Item::sidechain, 36},
                         {Item::keyboardToggle, 40},
                         {Item::capture, 40},
                         {Item::syncSettings, 160, 8}},
        .stripWidth = editor_window::KitSynthArrangement::kWholeWidth,
        .pagesUnderlap = 76,
    };
    editor_window::layOutKitSynthContentAs(c, arrangement);
}

editor_window::EditorModel BrennicEditorModel::make()
{
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithStrip,
        .contentWidth = kContentWidth,
        .browserOptions = editor_components::SoundBrowserOptions::fourTrackSynth(),
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor)
        { return makeKitSoundEditor(static_cast<BrennicAudioProcessor&>(processor)); },
        .makeChannelSet = [] { return editor_components::toCaptureChannelSet(Brennic::makeChannelSets()); },
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardOnly,
        .makeLogoMark = &makeLogoMark,
        .consumeAltTab = true,
        .layout = &layOutMainContent,
    };
}

juce::AudioProcessorEditor* createPluginEditor(BrennicAudioProcessor& processor, editor_window::EditorModel record)
{
    return new editor_window::PluginAudioProcessorEditor(processor, std::move(record));
}

juce::AudioProcessorEditor* createPluginEditor(BrennicAudioProcessor& processor)
{
    return createPluginEditor(processor, BrennicEditorModel::make());
}
} // namespace linqora::brennic
