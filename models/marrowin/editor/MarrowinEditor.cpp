/*
 * Describes the Marrowin to the shared editor window instead of subclassing it. createPluginEditor
 * asks MarrowinEditorModel::make for a model of constants and callbacks and hands it to the window
 * with the processor. The logo, first page, capture channels and layout are passed as functions,
 * so make itself builds none of them.
 */
#include "models/marrowin/editor/MarrowinEditor.h"

#include "MarrowinEditorImageData.h"
#include "editor/components/capturepanel/CaptureChannelSet.h"
#include "editor/components/window/KitSynthLayout.h"
#include "editor/components/window/PluginAudioProcessorEditor.h"
#include "editor/widgets/LogoPart.h"
#include "models/marrowin/editor/ChannelSets.h"
#include "models/marrowin/editor/panels/SoundEditor.h"

namespace linqora::marrowin
{
namespace
{
using Item = editor_window::KitSynthArrangement::Item;
} // namespace

juce::Path MarrowinEditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::MarrowinLogo_svg,
                                           static_cast<size_t>(image_data::MarrowinLogo_svgSize));
}

// The arrangement is a static constant, built on the first call and reused by later layouts, so
// nothing in it may depend on c. The entries of fromTheRight take 186 + 32 + 40 + 40 + 28 + 160 =
// 486 units together.
void layOutMainContent(editor_window::MainContentComponent& c)
{
    // The zoom box over the logo's strip; the unit selector right of the
    // logo in a slot of its own; no sidechain; the keyboard across the whole
    // width.
    static const editor_window::KitSynthArrangement arrangement{
        .zoomPlace = juce::Rectangle<int>(190, 8, 60, 16),
        .unitSlot = 300,
        .unitInset = 54,
        .unitWidth = 244,
        .fromTheRight = {{Item::sectionTabs, 186},
                         {Item::gap, 32},
                         {Item::keyboardToggle, 40},
                         {Item::capture, 40},
                         {Item::gap, 28},
                         {Item::syncSettings, 160}},
        .stripWidth = editor_window::KitSynthArrangement::kWholeWidth,
    };
    editor_window::layOutKitSynthContentAs(c, arrangement);
}

// The first page's callback downcasts the processor without a check, so this model may only be
// paired with a MarrowinAudioProcessor. The capture callback converts channelSet alone and leaves
// toUnitSet out. Showing the keyboard adds 892 - 832 = 60 units of height.
editor_window::EditorModel MarrowinEditorModel::make()
{
    // Designated initialisers must follow the order in which EditorModel declares its fields, so a
    // new one goes in at its declared place.
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithKeyboard,
        .contentWidth = kContentWidth,
        .browserOptions = editor_components::SoundBrowserOptions::fourTrackSynth(),
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor) -> std::unique_ptr<juce::Component>
        { return std::make_unique<SoundEditor>(static_cast<MarrowinAudioProcessor&>(processor)); },
        .makeChannelSet = [] { return editor_components::toCaptureChannelSet(Marrowin::makeChannelSets().channelSet); },
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardOnly,
        .keyboardProperty = kKeyboardProperty,
        .sizeFollowsKeyboardToggle = true,
        .hasSidechain = false,
        .headerButtonColours = editor_window::EditorModel::lightGlyphsOnHeaderGrey(),
        .makeLogoMark = &makeLogoMark,
        .layout = &layOutMainContent,
    };
}

// Returns a bare pointer, as JUCE expects of an editor factory; whoever receives it owns the
// editor.
juce::AudioProcessorEditor* createPluginEditor(MarrowinAudioProcessor& processor)
{
    return new editor_window::PluginAudioProcessorEditor(processor, MarrowinEditorModel::make());
}
} // namespace linqora::marrowin
