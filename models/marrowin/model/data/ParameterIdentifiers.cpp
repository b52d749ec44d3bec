/*
 * Builds the Marrowin's juce::Identifier constants and the lookup lists over them. The names live
 * in .inc files that are included repeatedly with the macros redefined, so the constants, the own
 * keys and the shared sources come from one listing and cannot drift apart. The track getters each
 * keep a four-entry table and leave the index check to entryOf(), while allParameterIdentifiers()
 * joins the other two lists. The tables copy the constants on first call, so those calls must wait
 * until the constants are constructed.
 */
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::marrowin
{
// The header's extern declarations must be in view here: a namespace-scope const would otherwise
// have internal linkage, and other files could not link to it.
#define LINQORA_MARROWIN_IDENTIFIER(name) const juce::Identifier name{#name};
#define LINQORA_MARROWIN_COMMON_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/marrowin/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN_COMMON_IDENTIFIER
#undef LINQORA_MARROWIN_IDENTIFIER

namespace
{
using TrackIdentifiers = std::array<juce::Identifier, kTrackCount>;

const juce::Identifier& entryOf(const TrackIdentifiers& list, int track)
{
    // Static because a reference to it is returned and has to outlive the call.
    static const juce::Identifier none;
    // Taken unsigned, so a negative track falls outside too.
    const auto index = static_cast<unsigned>(track);
    return index < list.size() ? list[index] : none;
}
} // namespace

const juce::Identifier& getKitTrackLevelIdentifier(int track)
{
    static const TrackIdentifiers keys{Kit_TrackLevel1, Kit_TrackLevel2, Kit_TrackLevel3, Kit_TrackLevel4};
    return entryOf(keys, track);
}

const juce::Identifier& getKitPatternTrackMuteIdentifier(int track)
{
    static const TrackIdentifiers keys{Kit_PatternTrackMute1, Kit_PatternTrackMute2, Kit_PatternTrackMute3,
                                       Kit_PatternTrackMute4};
    return entryOf(keys, track);
}

const juce::Identifier& getLockedVoicesIdentifier(int track)
{
    static const TrackIdentifiers keys{Kit_LockedVoices1, Kit_LockedVoices2, Kit_LockedVoices3, Kit_LockedVoices4};
    return entryOf(keys, track);
}

const juce::Identifier& getUnisonIdentifier(int track)
{
    static const TrackIdentifiers keys{Kit_Unison1, Kit_Unison2, Kit_Unison3, Kit_Unison4};
    return entryOf(keys, track);
}

const juce::Identifier& getUnisonSpreadIdentifier(int track)
{
    static const TrackIdentifiers keys{Kit_UnisonSpread1, Kit_UnisonSpread2, Kit_UnisonSpread3, Kit_UnisonSpread4};
    return entryOf(keys, track);
}

const juce::Identifier& getLayerIdentifier(int track)
{
    static const TrackIdentifiers keys{Kit_Layer1, Kit_Layer2, Kit_Layer3, Kit_Layer4};
    return entryOf(keys, track);
}

const juce::Identifier& getVoiceReuseIdentifier(int track)
{
    static const TrackIdentifiers keys{Kit_VoiceReuse1, Kit_VoiceReuse2, Kit_VoiceReuse3, Kit_VoiceReuse4};
    return entryOf(keys, track);
}

const std::vector<juce::Identifier>& ownParameterIdentifiers()
{
    // The common macro expands to nothing here, which leaves those keys to
    // sharedIdentifierSources().
    static const std::vector<juce::Identifier> own{
#define LINQORA_MARROWIN_IDENTIFIER(name) name,
#define LINQORA_MARROWIN_COMMON_IDENTIFIER(name)
#include "models/marrowin/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN_COMMON_IDENTIFIER
#undef LINQORA_MARROWIN_IDENTIFIER
    };
    return own;
}

const std::vector<SharedIdentifierSource>& sharedIdentifierSources()
{
    // Holds addresses rather than copies, so an entry leads to the very constant its library
    // defines.
    static const std::vector<SharedIdentifierSource> sources{
#define LINQORA_MARROWIN_IDENTIFIER(name)
#define LINQORA_MARROWIN_COMMON_IDENTIFIER(name) {&name, #name, "marrowin"},
#include "models/marrowin/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN_COMMON_IDENTIFIER
#undef LINQORA_MARROWIN_IDENTIFIER
#define LINQORA_MARROWIN_SHARED_IDENTIFIER(model, name) {&linqora::model::name, #name, #model},
#include "models/marrowin/model/data/SharedIdentifiers.inc"
#undef LINQORA_MARROWIN_SHARED_IDENTIFIER
    };
    return sources;
}

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    static const std::vector<juce::Identifier> all = [] {
        // Works on a copy, so appending leaves the own list as it is. Nothing filters duplicates:
        // a key listed twice appears twice.
        std::vector<juce::Identifier> keys = ownParameterIdentifiers();
        for (const auto& source : sharedIdentifierSources())
            keys.push_back(*source.identifier);
        return keys;
    }();
    return all;
}
} // namespace linqora::marrowin
