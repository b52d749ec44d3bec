#include "editor/core/TrackSettingsIdentifiers.h"

#include <algorithm>
#include <vector>

namespace linqora::editor_core
{
namespace
{
std::vector<juce::Identifier> numbered(const char* prefix, unsigned count)
{
    std::vector<juce::Identifier> table;
    for (unsigned n = 1; n <= count; ++n)
        table.emplace_back(juce::String(prefix) + juce::String(n));
    return table;
}

const juce::Identifier& none()
{
    static const juce::Identifier empty;
    return empty;
}

const juce::Identifier& entryOf(const std::vector<juce::Identifier>& table, unsigned track, unsigned count)
{
    const auto used = std::min(static_cast<size_t>(count), table.size());
    return track < used ? table[track] : none();
}
} // namespace

const juce::Identifier& getTrackMuteIdentifier(unsigned track, unsigned count)
{
    static const std::vector<juce::Identifier> table = numbered("Settings_TrackMute", kTrackSettingsMaxTracks);
    return entryOf(table, track, count);
}

const juce::Identifier& getTrackSoloIdentifier(unsigned track, unsigned count)
{
    static const std::vector<juce::Identifier> table = numbered("Settings_TrackSolo", kTrackSettingsMaxTracks);
    return entryOf(table, track, count);
}

const juce::Identifier& getSettingsTrackLevelIdentifier(unsigned track, unsigned count)
{
    static const std::vector<juce::Identifier> table = numbered("Settings_TrackLevel", kTrackSettingsMaxTracks);
    static const juce::Identifier fx{"Settings_TrackLevelFX"};
    if (count == kTrackSettingsTracks && track == kTrackSettingsTracks)
        return fx;
    return entryOf(table, track, count);
}

const juce::Identifier& getTrackPatternMuteIdentifier(unsigned track)
{
    static const std::vector<juce::Identifier> table = numbered("Kit_TrackPatternMute", kTrackSettingsTracks);
    return entryOf(table, track, kTrackSettingsTracks);
}
} // namespace linqora::editor_core
