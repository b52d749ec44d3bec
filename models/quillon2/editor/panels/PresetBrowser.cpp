/*
 * Turns the shared sound browser into the preset browser: presetBrowserOptions fills in the option
 * set, and the constructor hands it to SoundBrowser together with the processor; the class adds no
 * state or behaviour of its own.
 */
#include "models/quillon2/editor/panels/PresetBrowser.h"

namespace linqora::quillon2
{
namespace
{
constexpr float kTitleHeight = 20.0f;
} // namespace

editor_components::SoundBrowserOptions presetBrowserOptions()
{
    using Options = editor_components::SoundBrowserOptions;
    Options options;
    options.itemName = "Preset";
    options.voiceButtons = false;
    options.poolClearButton = false;
    options.poolHeaderLine = false;
    options.poolScrollBarColours = false;
    options.keysFollowTables = false;
    options.opaque = true;
    options.sectionLayout = Options::SectionLayout::fourRowOverview;
    options.titleHeight = kTitleHeight;
    return options;
}

PresetBrowser::PresetBrowser(editor_core::SynthAudioProcessor& processor)
    : SoundBrowser(processor, presetBrowserOptions())
{
}
} // namespace linqora::quillon2
