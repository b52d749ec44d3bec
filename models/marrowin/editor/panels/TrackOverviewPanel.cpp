/*
 * Gives each track a key built from one of the kit's sounds and shares the width equally among the
 * keys.
 */
#include "models/marrowin/editor/panels/TrackOverviewPanel.h"

#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"

#include <algorithm>

namespace linqora::marrowin
{
TrackOverviewPanel::TrackOverviewPanel(MarrowinAudioProcessor& processor)
{
    auto& kit = processor.getKit();
    for (int i = 0; i < kTracks; ++i)
    {
        // The index stops at the kit's last sound: with two sounds, i = 0 to 3 gives 0, 1, 1, 1.
        auto& sound = kit.getSound(std::min(i, std::max(0, kit.getSoundCount() - 1)));
        auto row = std::make_unique<editor_components::TrackComponent>(processor, Marrowin::getTrackName(i), sound,
                                                                       "Sound");
        addAndMakeVisible(*row);
        rows[static_cast<size_t>(i)] = std::move(row);
    }
}

void TrackOverviewPanel::resized()
{
    int left = std::max(getWidth() - 2 * kInset, 0);
    // Integer division leaves the remainder unused at the right: 403 pixels give columns of 100
    // and 3 spare.
    const int column = left / kTracks;
    int x = kInset;
    for (auto& row : rows)
    {
        const int width = std::min(column, left);
        row->setBounds(x + kRowInset, kInset + kRowInset, std::max(width - 2 * kRowInset, 0),
                       std::max(getHeight() - 2 * (kInset + kRowInset), 0));
        x += width;
        left -= width;
    }
}
} // namespace linqora::marrowin
