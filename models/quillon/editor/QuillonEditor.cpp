/*
 * Fills in the model from which the shared editor window is built, and creates the window.
 * createPluginEditor sets up the pads on the processor and then passes the result of make() to the
 * window. That model carries plain values and, next to them, callbacks for the first page, the
 * channel set, the logo and the layout. make() stores these callbacks without calling them, so
 * their work is left to the window.
 */
#include "models/quillon/editor/QuillonEditor.h"

#include "QuillonEditorImageData.h"
#include "editor/components/window/KitSynthLayout.h"
#include "editor/widgets/LogoPart.h"
#include "models/quillon/editor/CaptureChannelSets.h"
#include "models/quillon/editor/SoundBrowserTab.h"
#include "models/quillon/editor/SoundEditor.h"
#include "models/quillon/editor/PadButton.h"

namespace linqora::quillon
{
namespace
{
using Item = editor_window::KitSynthArrangement::Item;
} // namespace

juce::Path QuillonEditorModel::makeLogoMark()
{
    return widgets::LogoPart::outlineOfSvg(image_data::QuillonLogo_svg,
                                           static_cast<size_t>(image_data::QuillonLogo_svgSize));
}

// The arrangement is static, built on the first call and shared by later ones, so it must not
// depend on the content passed in. The unit selector's inset and width add up to 56 + 242 = 298,
// which stays under the slot's 300.
void layOutMainContent(editor_window::MainContentComponent& c)
{
    // The zoom box over the logo's strip; the unit selector right of the
    // logo in a slot of its own; no sidechain; the notice label left where
    // it is.
    static const editor_window::KitSynthArrangement arrangement{
        .zoomPlace = juce::Rectangle<int>(188, 8, 60, 16),
        .unitSlot = 300,
        .unitInset = 56,
        .unitWidth = 242,
        .fromTheRight = {{Item::sectionTabs, 186},
                         {Item::gap, 32},
                         {Item::keyboardToggle, 40},
                         {Item::capture, 40},
                         {Item::gap, 28},
                         {Item::syncSettings, 160}},
        .placeNoticeLabel = false,
    };
    editor_window::layOutKitSynthContentAs(c, arrangement);
}

editor_window::EditorModel QuillonEditorModel::make()
{
    // Designated initialisers must follow the order in which EditorModel declares its fields. The
    // page callback downcasts its processor unchecked, so this model may only be used with a
    // QuillonAudioProcessor, the type createPluginEditor takes.
    return {
        .name = kName,
        .colour = kColour,
        .productTypes = getCompatibleProductTypes(),
        .baseWidth = kBaseWidth,
        .baseHeight = kBaseHeight,
        .baseHeightWithStrip = kBaseHeightWithStrip,
        .contentWidth = kContentWidth,
        .browserOptions = soundBrowserOptions(),
        .makeFirstPage = [](editor_core::SynthAudioProcessor& processor) -> std::unique_ptr<juce::Component>
        { return std::make_unique<SoundEditor>(static_cast<QuillonAudioProcessor&>(processor)); },
        .makeChannelSet = [] { return editor_components::toCaptureChannelSet(makeOutputRoutingNames().channelSet); },
        .snapshotName = kSnapshotName,
        .strip = editor_window::EditorModel::Strip::keyboardBesidePads,
        .keyboardProperty = kKeyboardProperty,
        .sizeFollowsKeyboardToggle = true,
        .padsOptions = padsOptions(),
        .hasSidechain = false,
        .lowestKey = kLowestKey,
        .highestKey = kHighestKey,
        .makeLogoMark = &makeLogoMark,
        .layout = &layOutMainContent,
    };
}

juce::AudioProcessorEditor* createPluginEditor(QuillonAudioProcessor& processor)
{
    // The strip's pads show their tracks' samples.
    usePadButtons(processor);
    // The caller owns the returned window, as JUCE expects of an editor factory.
    return new editor_window::PluginAudioProcessorEditor(processor, QuillonEditorModel::make());
}
} // namespace linqora::quillon
