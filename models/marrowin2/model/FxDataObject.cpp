/*
 * Holds the effect block's parameters and moves their values to and from the unit. The constructor
 * registers the effects from a list of table rows, and the same row numbers later lead from a slot
 * of a received block back to its parameter. On the way out a table value becomes a queued entry,
 * while the compressor's routing mask, which has no row in the list, is written as a record of its
 * own. Received values pass through a separate call. The class also supplies the pages offered as
 * modulation destinations.
 */
#include "models/marrowin2/model/FxDataObject.h"

#include "foundation/BigEndian.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterMaps.h"

#include <array>
#include <limits>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
// The identifier is held by address, so building the list does not read the identifier objects
// themselves.
struct FxRow
{
    const juce::Identifier* id;
    int row;
};

// Registration order: chorus, delay, reverb, external input, overdrive,
// master level, compressor.
const std::array<FxRow, 55>& fxRows()
{
    // Built on the first call and shared afterwards. The rows cover 105 to 159 once each, but not
    // in ascending order: the master level, 159, is registered before the compressor's 150 to 158.
    // A row must match the parameter map, since updateFromDevice finds the parameter by it.
    static const std::array<FxRow, 55> rows{{
        {&FX_ChorusDepth, 105}, {&FX_ChorusSpeed, 106}, {&FX_ChorusHighPass, 107},
        {&FX_ChorusWidth, 108}, {&FX_ChorusDelaySend, 109}, {&FX_ChorusReverbSend, 110},
        {&FX_ChorusMixVolumeMeta, 111}, {&FX_ChorusMixVolume, 112},

        {&FX_DelayTime, 113}, {&FX_DelayMode, 114}, {&FX_DelayStereoWidth, 115},
        {&FX_DelayFeedback, 116}, {&FX_DelayHpFilter, 117}, {&FX_DelayLpFilter, 118},
        {&FX_DelayReverbSend, 119}, {&FX_DelayMixLevelMeta, 120}, {&FX_DelayMixLevel, 121},
        {&FX_DelayPrePost, 122},

        {&FX_ReverbPreDelay, 123}, {&FX_ReverbDecayTime, 124}, {&FX_ReverbShelvingFrequency, 125},
        {&FX_ReverbShelvingGain, 126}, {&FX_ReverbHpFilter, 127}, {&FX_ReverbLpFilter, 128},
        {&FX_ReverbMixVolumeMeta, 129}, {&FX_ReverbMixVolume, 130}, {&FX_ReverbPrePost, 131},

        {&FX_ExtInInputLevelMeta, 132}, {&FX_ExtInStereoInputLevel, 133}, {&FX_ExtInInputLevel1, 134},
        {&FX_ExtInInputLevel2, 135}, {&FX_ExtInStereoInputPan, 136}, {&FX_ExtInInputPan1, 137},
        {&FX_ExtInInputPan2, 138}, {&FX_ExtInStereoChorusSend, 139}, {&FX_ExtInChorusSend1, 140},
        {&FX_ExtInChorusSend2, 141}, {&FX_ExtInStereoDelaySend, 142}, {&FX_ExtInDelaySend1, 143},
        {&FX_ExtInDelaySend2, 144}, {&FX_ExtInStereoReverbSend, 145}, {&FX_ExtInReverbSend1, 146},
        {&FX_ExtInReverbSend2, 147}, {&FX_ExtInDualMono, 148},

        {&FX_MasterOverdrive, 149}, {&FX_MasterLevel, 159},

        {&FX_CompressorThreshold, 150}, {&FX_CompressorAttack, 151}, {&FX_CompressorRelease, 152},
        {&FX_CompressorMakeupGain, 153}, {&FX_CompressorRatio, 154}, {&FX_CompressorSidechainSource, 155},
        {&FX_CompressorSidechainSourceDualMono, 156}, {&FX_CompressorSidechainFilter, 157},
        {&FX_CompressorDryWetMix, 158},
    }};
    return rows;
}

// The pages a destination list offers, in the order it shows them.
constexpr std::array<int, 7> kDestinationPages{kPageNone,          kPageChorus,     kPageDelay, kPageReverb,
                                               kPageExternalInput, kPageCompressor, kPageMaster};
} // namespace

Fx::Fx(editor_core::AsyncIoProcessor& io, Hooks hooks) : Marrowin2DataObject(io, std::move(hooks))
{
    for (const auto& [id, row] : fxRows())
        registerTableParameter(*id, row, true);
    // All 32 bits may be in use, and with bit 31 set the mask is a negative int, hence the full
    // int range.
    addParameter(FX_IdCompressorRoutingMask, 0,
                 {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, false,
                 juce::String("Compressor Routing"));
    registerTableParameter(FX_None, kNoneRow, false);
}

Fx::~Fx() = default;

bool Fx::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // 16 is one past the last track index, 15, and marks the effect block where a track would
    // stand.
    return queueEntry(kEntryKind, kTrackIndex, kTrackIndex, id, value);
}

bool Fx::transmitToMachine(const juce::Identifier& id)
{
    // The lambda is the record path. The mask is cast to unsigned so that its bits go out
    // unchanged, highest byte first: 0x102 becomes 00 00 01 02.
    return transmitValueOrRecord(id, [this, &id] {
        int mask = 0;
        if (! getValue(id, mask))
            return false;
        std::array<uint8_t, 4> bytes{};
        foundation::writeBigEndian32(bytes.data(), static_cast<uint32_t>(mask));
        return writeRecord(kSetupRecordType, kTrackIndex, bytes.data(), static_cast<int>(bytes.size()));
    });
}

std::vector<Fx::ParameterGroup> Fx::getParameterGroups(const juce::Identifier&, int) const
{
    // Both arguments are ignored, so the same destinations are offered whichever parameter asks.
    return getModulationGroups();
}

std::vector<Fx::ParameterGroup> Fx::getModulationGroups() const
{
    std::vector<ParameterGroup> groups;
    groups.reserve(kDestinationPages.size());
    for (const int page : kDestinationPages)
        groups.push_back(getTitledGroup(page));
    return groups;
}

void Fx::updateFromDevice(const FxParamsRecord& record)
{
    // Slots mapped to row 0, or to a row under which nothing is registered, are skipped. Otherwise
    // the first identifier found for the row takes the value: a slot mapped to row 113 sets the
    // delay time.
    for (int slot = 0; slot < kSlots; ++slot)
    {
        const int row = fxSlotMap(slot);
        if (row == 0)
            continue;
        const auto ids = getIdsForNumber(row);
        if (! ids.empty())
            setValueFromMachine(ids.front(), record.values[slot], false);
    }
}
} // namespace linqora::marrowin2::Ferrowane
