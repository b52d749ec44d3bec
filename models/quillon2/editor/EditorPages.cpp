/*
 * Makes the two pages of the window and its capture and pad settings from the panels; each page is
 * a new object that the caller owns. EditorPagesStandIn.cpp defines the same four functions, so
 * one program can link only one of the two files.
 */
#include "models/quillon2/editor/EditorPages.h"

#include "models/quillon2/editor/panels/ChannelSets.h"
#include "models/quillon2/editor/panels/PadButton.h"
#include "models/quillon2/editor/panels/PageSources.h"
#include "models/quillon2/editor/panels/PresetBrowser.h"
#include "models/quillon2/editor/panels/SoundEditor.h"

namespace linqora::quillon2
{
std::unique_ptr<juce::Component> makeKitEditorPage(Quillon2AudioProcessor& processor)
{
    return std::make_unique<SoundEditor>(soundEditorSources(processor));
}

std::unique_ptr<editor_components::SoundBrowser> makePresetBrowserPage(Quillon2AudioProcessor& processor)
{
    return std::make_unique<PresetBrowser>(processor);
}

editor_components::CaptureChannelSet makeCaptureChannels()
{
    return editor_components::toCaptureChannelSet(makeChannelSets());
}

editor_components::MidiPadsOptions makePadsOptions() { return padsOptions(); }
} // namespace linqora::quillon2
