/*
 * Defines the identifier constants from one shared name list and finds them again by track or in
 * bulk. The list is expanded into definitions and then into a vector, so both hold the same keys
 * in the same order. The per-track getters keep their tables in local statics and share one bounds
 * check, which answers a track outside the table with a reference to an empty identifier, so the
 * returned reference stays valid.
 */
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::quillon2
{
// A const object at namespace scope is private to its file unless an extern declaration came
// first; the header's own expansion of the list supplies that declaration.
#define LINQORA_QUILLON2_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/quillon2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_QUILLON2_IDENTIFIER

namespace
{
const juce::Identifier& noIdentifier()
{
    static const juce::Identifier none;
    return none;
}

using TrackIdentifiers = std::array<juce::Identifier, kTrackCount>;

const juce::Identifier& entryOf(const TrackIdentifiers& list, int track)
{
    // Taken unsigned, so a negative track falls outside too.
    const auto index = static_cast<unsigned>(track);
    return index < list.size() ? list[index] : noIdentifier();
}
} // namespace

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    // Copies the constants on the first call, so that call must come after they are built and not
    // from another file's static initialiser.
    static const std::vector<juce::Identifier> all{
#define LINQORA_QUILLON2_IDENTIFIER(name) name,
#include "models/quillon2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_QUILLON2_IDENTIFIER
    };
    return all;
}

const juce::Identifier& getTrackLevelIdentifier(int track)
{
    static const TrackIdentifiers levels{
        Kit_TrackLevel1,  Kit_TrackLevel2,  Kit_TrackLevel3,  Kit_TrackLevel4,  Kit_TrackLevel5,  Kit_TrackLevel6,
        Kit_TrackLevel7,  Kit_TrackLevel8,  Kit_TrackLevel9,  Kit_TrackLevel10, Kit_TrackLevel11, Kit_TrackLevel12,
        Kit_TrackLevel13, Kit_TrackLevel14, Kit_TrackLevel15, Kit_TrackLevel16,
    };
    return entryOf(levels, track);
}

const juce::Identifier& getTrackPatternMuteIdentifier(int track)
{
    static const TrackIdentifiers mutes{
        Kit_PatternTrackMute1,  Kit_PatternTrackMute2,  Kit_PatternTrackMute3,  Kit_PatternTrackMute4,
        Kit_PatternTrackMute5,  Kit_PatternTrackMute6,  Kit_PatternTrackMute7,  Kit_PatternTrackMute8,
        Kit_PatternTrackMute9,  Kit_PatternTrackMute10, Kit_PatternTrackMute11, Kit_PatternTrackMute12,
        Kit_PatternTrackMute13, Kit_PatternTrackMute14, Kit_PatternTrackMute15, Kit_PatternTrackMute16,
    };
    return entryOf(mutes, track);
}

const juce::String& getTrackShortName(int index)
{
    // One entry longer than the track tables, because the FX track's index 16 has a label too.
    static const std::array<juce::String, kTrackCount + 1> names{
        "TRK 1",  "TRK 2",  "TRK 3",  "TRK 4",  "TRK 5",  "TRK 6",  "TRK 7",  "TRK 8", "TRK 9",
        "TRK 10", "TRK 11", "TRK 12", "TRK 13", "TRK 14", "TRK 15", "TRK 16", "FX",
    };
    static const juce::String none;
    const auto position = static_cast<unsigned>(index);
    return position < names.size() ? names[position] : none;
}
} // namespace linqora::quillon2
