/*
 * Defines the parameter identifiers and offers them as lists and by track. The two .inc files are
 * the single source of names: each inclusion expands them with the macro defined just before it,
 * so the constants and the lists cannot disagree. The combined list is built from the own and the
 * shared one. The per-track getters pick from fixed families through entryOf, which also handles
 * tracks out of range.
 */
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::marrowin2
{
// The name serves as both the constant and its text: an entry Foo becomes an identifier Foo
// holding "Foo". The #undef after the inclusion is needed because the macro is defined again,
// differently, below.
#define LINQORA_MARROWIN2_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/marrowin2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN2_IDENTIFIER

const std::vector<juce::Identifier>& ownParameterIdentifiers()
{
    // The list copies the constants on the first call. It must not be called while another source
    // file's globals are being initialised, since the constants may not be constructed yet and the
    // copies would stay wrong.
    static const std::vector<juce::Identifier> own{
#define LINQORA_MARROWIN2_IDENTIFIER(name) name,
#include "models/marrowin2/model/data/ParameterIdentifiers.inc"
#undef LINQORA_MARROWIN2_IDENTIFIER
    };
    return own;
}

const std::vector<SharedIdentifierSource>& sharedIdentifierSources()
{
    // Holds addresses, with the name and model as text, so the shared identifiers are not copied
    // here.
    static const std::vector<SharedIdentifierSource> sources{
#define LINQORA_MARROWIN2_SHARED_IDENTIFIER(model, name) {&linqora::model::name, #name, #model},
#include "models/marrowin2/model/data/SharedIdentifiers.inc"
#undef LINQORA_MARROWIN2_SHARED_IDENTIFIER
    };
    return sources;
}

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    // Own identifiers come first, then the shared ones, in file order. Duplicates are not removed:
    // a name in both lists appears twice.
    static const std::vector<juce::Identifier> all = [] {
        std::vector<juce::Identifier> keys = ownParameterIdentifiers();
        for (const auto& source : sharedIdentifierSources())
            keys.push_back(*source.identifier);
        return keys;
    }();
    return all;
}
namespace
{
using TrackIdentifiers = std::array<juce::Identifier, kTrackCount>;

// Tracks count from 0 while the names count from 1: track 0 gives the entry ending in 1, track 15
// the one ending in 16. Track 16, or -1 made huge by the unsigned cast, gives the empty
// identifier, so callers always get a valid reference.
const juce::Identifier& entryOf(const TrackIdentifiers& family, int track)
{
    static const juce::Identifier none;
    return static_cast<unsigned>(track) < family.size() ? family[static_cast<size_t>(track)] : none;
}
} // namespace

const juce::Identifier& getKitLayerMaskIdentifier(int track)
{
    // The position is the track, so the order matters, here and in the families below. A forgotten
    // last name would still compile and leave an empty identifier for track 15.
    static const TrackIdentifiers family{
        Kit_LayerMask1, Kit_LayerMask2, Kit_LayerMask3, Kit_LayerMask4, Kit_LayerMask5, Kit_LayerMask6,
        Kit_LayerMask7, Kit_LayerMask8, Kit_LayerMask9, Kit_LayerMask10, Kit_LayerMask11, Kit_LayerMask12,
        Kit_LayerMask13, Kit_LayerMask14, Kit_LayerMask15, Kit_LayerMask16,
    };
    return entryOf(family, track);
}

const juce::Identifier& getKitLockedVoicesIdentifier(int track)
{
    static const TrackIdentifiers family{
        Kit_LockedVoices1, Kit_LockedVoices2, Kit_LockedVoices3, Kit_LockedVoices4, Kit_LockedVoices5,
        Kit_LockedVoices6, Kit_LockedVoices7, Kit_LockedVoices8, Kit_LockedVoices9, Kit_LockedVoices10,
        Kit_LockedVoices11, Kit_LockedVoices12, Kit_LockedVoices13, Kit_LockedVoices14, Kit_LockedVoices15,
        Kit_LockedVoices16,
    };
    return entryOf(family, track);
}

const juce::Identifier& getKitUnisonIdentifier(int track)
{
    static const TrackIdentifiers family{
        Kit_Unison1, Kit_Unison2, Kit_Unison3, Kit_Unison4, Kit_Unison5, Kit_Unison6, Kit_Unison7,
        Kit_Unison8, Kit_Unison9, Kit_Unison10, Kit_Unison11, Kit_Unison12, Kit_Unison13, Kit_Unison14,
        Kit_Unison15, Kit_Unison16,
    };
    return entryOf(family, track);
}

const juce::Identifier& getKitUnisonSpreadIdentifier(int track)
{
    static const TrackIdentifiers family{
        Kit_UnisonSpread1, Kit_UnisonSpread2, Kit_UnisonSpread3, Kit_UnisonSpread4, Kit_UnisonSpread5,
        Kit_UnisonSpread6, Kit_UnisonSpread7, Kit_UnisonSpread8, Kit_UnisonSpread9, Kit_UnisonSpread10,
        Kit_UnisonSpread11, Kit_UnisonSpread12, Kit_UnisonSpread13, Kit_UnisonSpread14, Kit_UnisonSpread15,
        Kit_UnisonSpread16,
    };
    return entryOf(family, track);
}

const juce::Identifier& getKitVoiceReuseIdentifier(int track)
{
    static const TrackIdentifiers family{
        Kit_VoiceReuse1, Kit_VoiceReuse2, Kit_VoiceReuse3, Kit_VoiceReuse4, Kit_VoiceReuse5, Kit_VoiceReuse6,
        Kit_VoiceReuse7, Kit_VoiceReuse8, Kit_VoiceReuse9, Kit_VoiceReuse10, Kit_VoiceReuse11,
        Kit_VoiceReuse12, Kit_VoiceReuse13, Kit_VoiceReuse14, Kit_VoiceReuse15, Kit_VoiceReuse16,
    };
    return entryOf(family, track);
}

const juce::Identifier& getKitVoiceAmountIdentifier(int track)
{
    static const TrackIdentifiers family{
        Kit_VoiceAmount1, Kit_VoiceAmount2, Kit_VoiceAmount3, Kit_VoiceAmount4, Kit_VoiceAmount5,
        Kit_VoiceAmount6, Kit_VoiceAmount7, Kit_VoiceAmount8, Kit_VoiceAmount9, Kit_VoiceAmount10,
        Kit_VoiceAmount11, Kit_VoiceAmount12, Kit_VoiceAmount13, Kit_VoiceAmount14, Kit_VoiceAmount15,
        Kit_VoiceAmount16,
    };
    return entryOf(family, track);
}
} // namespace linqora::marrowin2
