/*
 * Answers the shared components from the model's Config, clamping track numbers for names but
 * refusing outside ones for machine checks.
 */
#include "editor/core/processor/KitComponentsModel.h"

#include <algorithm>
#include <utility>

namespace linqora::editor_core
{
KitComponentsModel::KitComponentsModel(Config chosen) : config(std::move(chosen)) {}

int KitComponentsModel::kitTrack(int track) const noexcept
{
    // With 6 tracks, 9 gives 5; the inner max keeps std::clamp's upper bound from falling below
    // its lower one when tracks is 0.
    return std::clamp(track, 0, std::max(config.tracks - 1, 0));
}

juce::String KitComponentsModel::getTrackShortName(int track) const
{
    if (config.trackShortName)
        return config.trackShortName(kitTrack(track));
    return "TRK " + juce::String(kitTrack(track) + 1);
}

bool KitComponentsModel::machineRunsOnTrack(int machineType, int track) const
{
    // Not clamped: of 6 tracks, track 6 is refused.
    return config.isMachineType(machineType) && track >= 0 && track < config.tracks;
}

std::unique_ptr<juce::Button> KitComponentsModel::createPadButton(int track)
{
    // The factory receives the track number as passed, unclamped.
    if (padFactory)
        return padFactory(track);
    return std::make_unique<juce::TextButton>(getTrackShortName(track));
}
} // namespace linqora::editor_core
