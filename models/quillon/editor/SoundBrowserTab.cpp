/*
 * Takes the shared browser's default options, overrides those listed here and builds the browser
 * from the result. The editor model uses the same function, so both get the same settings.
 */
#include "models/quillon/editor/SoundBrowserTab.h"

#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/QuillonAudioProcessor.h"

namespace linqora::quillon
{
editor_components::SoundBrowserOptions soundBrowserOptions()
{
    using Options = editor_components::SoundBrowserOptions;
    // Options not set below keep the shared defaults and follow any change to them.
    Options options;
    options.voiceButtons = false;
    options.filterLayout = Options::FilterLayout::compact;
    options.hideButtonArrowDownWhileHidden = true;
    options.poolClearButton = false;
    options.poolHeaderLine = false;
    options.poolScrollBarColours = false;
    options.keysFollowTables = false;
    options.opaque = true;
    options.overviewLayout = editor_components::TrackOverviewLayout::grid;
    options.sectionLayout = Options::SectionLayout::twoRowOverview;
    options.titlePointHeight = 12.0f;
    // Captures nothing, so the options can be kept after this function returns.
    options.trackName = [](int track) { return Quillon::getTrackName(track); };
    return options;
}

std::unique_ptr<editor_components::SoundBrowser> makeSoundBrowser(QuillonAudioProcessor& processor)
{
    return std::make_unique<editor_components::SoundBrowser>(processor, soundBrowserOptions());
}
} // namespace linqora::quillon
