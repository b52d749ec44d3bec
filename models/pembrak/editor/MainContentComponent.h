#pragma once

// The Pembrak's window content: the shared main content configured as the
// Pembrak (its colour and name, its kit editor as the first page, its
// capture channels, the keyboard and the pads taking turns in the strip,
// the separator beside the sidechain button).
//
// Message thread only.

#include "editor/components/window/EditorModel.h"
#include "editor/components/window/MainContentComponent.h"
#include "models/pembrak/editor/KitEditorPages.h"
#include "models/pembrak/model/WembelAudioProcessor.h"

namespace linqora::pembrak
{
class WembelKitSoundEditor;

namespace view_settings = editor_window::view_settings;

class MainContentComponent : public editor_window::MainContentComponent
{
public:
    static constexpr juce::uint32 kModelHue = 0xFFCB555Du;
    static constexpr int kBaseWidth = 1200;
    static constexpr int kBaseHeight = 612;
    static constexpr int kBaseHeightWithStrip = 672;
    static constexpr int kContentWidth = 1209;
    static constexpr int kHeaderSeparatorX = 936;
    static constexpr const char* kSnapshotName = "Pembrak Linqora Plugin";

    // The Pembrak as the shared window sees it; `pages` makes the kit
    // editor's pages (empty: the build's own).
    static editor_window::EditorModel makeEditorModel(KitEditorPages::Factory pages = {});

    MainContentComponent(WembelAudioProcessor& processor, editor_window::EditorModel model);
    explicit MainContentComponent(WembelAudioProcessor& processor, KitEditorPages::Factory pages = {});

    WembelKitSoundEditor* kitEditor = nullptr;
};
} // namespace linqora::pembrak
