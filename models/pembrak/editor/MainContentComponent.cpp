/*
 * Fills in the model from which the shared window sets itself up, then builds the window content
 * on it. The constructor that takes a page factory makes the model first and delegates to the one
 * that takes a finished model, so both end in the same base constructor.
 */
#include "models/pembrak/editor/MainContentComponent.h"

#include "models/pembrak/editor/WembelKitSoundEditor.h"
#include "models/pembrak/editor/common/CaptureChannels.h"
#include "models/pembrak/editor/common/ChannelInfo.h"

namespace linqora::pembrak
{
editor_window::EditorModel MainContentComponent::makeEditorModel(KitEditorPages::Factory pages)
{
    editor_window::EditorModel model;
    model.name = "Pembrak";
    model.colour = kModelHue;
    model.productTypes = getCompatibleProductTypes();
    model.baseWidth = kBaseWidth;
    model.baseHeight = kBaseHeight;
    model.baseHeightWithStrip = kBaseHeightWithStrip;
    model.contentWidth = kContentWidth;
    // The closure keeps the factory and copies it into each page it makes, so it can be called
    // again. The cast is unchecked: the processor must be a WembelAudioProcessor.
    model.makeFirstPage = [pages = std::move(pages)](editor_core::SynthAudioProcessor& processor) {
        return std::make_unique<WembelKitSoundEditor>(static_cast<WembelAudioProcessor&>(processor), pages);
    };
    model.makeChannelSet = [] { return toCaptureChannelSet(buildChannelInfo().channelSet); };
    model.snapshotName = kSnapshotName;
    model.strip = editor_window::EditorModel::Strip::keyboardOrPads;
    model.lowestKey = 0;
    model.highestKey = 127;
    model.headerSeparatorX = kHeaderSeparatorX;
    return model;
}

// The base is constructed before kitEditor, so firstPage can be read here. A model whose first
// page is of another type leaves kitEditor null.
MainContentComponent::MainContentComponent(WembelAudioProcessor& owner, editor_window::EditorModel model)
    : editor_window::MainContentComponent(owner, std::move(model)),
      kitEditor(dynamic_cast<WembelKitSoundEditor*>(firstPage))
{
}

MainContentComponent::MainContentComponent(WembelAudioProcessor& owner, KitEditorPages::Factory pages)
    : MainContentComponent(owner, makeEditorModel(std::move(pages)))
{
}
} // namespace linqora::pembrak
