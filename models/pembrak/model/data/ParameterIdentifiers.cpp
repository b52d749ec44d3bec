#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::pembrak
{
// The constants first: everything below in this file copies them while the
// program starts, and within one translation unit that order is guaranteed.
#define LINQORA_PEMBRAK_IDENTIFIER(name) const juce::Identifier name{#name};
#include "models/pembrak/model/data/ParameterIdentifiers.inc"
#undef LINQORA_PEMBRAK_IDENTIFIER

const std::vector<juce::Identifier>& allParameterIdentifiers()
{
    static const std::vector<juce::Identifier> all{
#define LINQORA_PEMBRAK_IDENTIFIER(name) name,
#include "models/pembrak/model/data/ParameterIdentifiers.inc"
#undef LINQORA_PEMBRAK_IDENTIFIER
    };
    return all;
}

namespace
{
template <std::size_t size>
const juce::Identifier& entryOf(const std::array<juce::Identifier, size>& table, unsigned index)
{
    static const juce::Identifier none;
    return index < table.size() ? table[index] : none;
}
} // namespace

const juce::Identifier& getTrackLevelIdentifier(unsigned track)
{
    static const std::array<juce::Identifier, 13> table{
        Kit_TrackLevel1, Kit_TrackLevel2,  Kit_TrackLevel3,  Kit_TrackLevel4, Kit_TrackLevel5,
        Kit_TrackLevel6, Kit_TrackLevel7,  Kit_TrackLevel8,  Kit_TrackLevel9, Kit_TrackLevel10,
        Kit_TrackLevel11, Kit_TrackLevel12, Kit_TrackLevelFx};
    return entryOf(table, track);
}

const juce::Identifier& getLayerMaskIdentifier(unsigned track)
{
    static const std::array<juce::Identifier, 13> table{
        Kit_LayerMask1, Kit_LayerMask2,  Kit_LayerMask3,  Kit_LayerMask4,  Kit_LayerMask5,
        Kit_LayerMask6, Kit_LayerMask7,  Kit_LayerMask8,  Kit_LayerMask9,  Kit_LayerMask10,
        Kit_LayerMask11, Kit_LayerMask12, Kit_LayerMask13};
    return entryOf(table, track);
}

const juce::Identifier& getChokeMaskIdentifier(unsigned track)
{
    static const std::array<juce::Identifier, 13> table{
        Kit_ChokeMask1, Kit_ChokeMask2,  Kit_ChokeMask3,  Kit_ChokeMask4,  Kit_ChokeMask5,
        Kit_ChokeMask6, Kit_ChokeMask7,  Kit_ChokeMask8,  Kit_ChokeMask9,  Kit_ChokeMask10,
        Kit_ChokeMask11, Kit_ChokeMask12, Kit_ChokeMask13};
    return entryOf(table, track);
}
} // namespace linqora::pembrak
