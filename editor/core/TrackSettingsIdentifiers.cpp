#include "editor/core/TrackSettingsIdentifiers.h"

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

const juce::Identifier& entryOf(const std::vector<juce::Identifier>& table, unsigned track)
{
    static const juce::Identifier none;
    return track < table.size() ? table[track] : none;
}
} // namespace

const juce::Identifier& getTrackMuteIdentifier(unsigned track)
{
    static const std::vector<juce::Identifier> table = numbered("Settings_TrackMute", kTrackSettingsTracks);
    return entryOf(table, track);
}

const juce::Identifier& getTrackSoloIdentifier(unsigned track)
{
    static const std::vector<juce::Identifier> table = numbered("Settings_TrackSolo", kTrackSettingsTracks);
    return entryOf(table, track);
}

const juce::Identifier& getSettingsTrackLevelIdentifier(unsigned track)
{
    static const std::vector<juce::Identifier> table = [] {
        auto levels = numbered("Settings_TrackLevel", kTrackSettingsTracks);
        levels.emplace_back("Settings_TrackLevelFX");
        return levels;
    }();
    return entryOf(table, track);
}

const juce::Identifier& getTrackPatternMuteIdentifier(unsigned track)
{
    static const std::vector<juce::Identifier> table = numbered("Kit_TrackPatternMute", kTrackSettingsTracks);
    return entryOf(table, track);
}
} // namespace linqora::editor_core
