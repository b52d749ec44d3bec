/*
 * Holds a kit's state, one sound per track plus the shared effects, and moves it between the
 * editor and the unit. The constructors register the parameters against table rows; after that,
 * edits leave through the transmit methods, either as single entries or as whole records. In the
 * other direction Kit::updateFromDevice takes a received kit apart, handing each sound its own
 * part and the effects their block. Values from the unit go in through the FromMachine setters,
 * the edits through transmitValueToMachine and transmitToMachine.
 */
#include "models/quillon2/model/KitDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "foundation/BigEndian.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterMaps.h"
#include "models/quillon2/model/data/ParameterTable.h"
#include "models/quillon2/model/data/SetupRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>

namespace linqora::quillon2::Ferrowane
{
namespace
{
// The host groups keep the two per-track families apart: levels are registered under 0, pattern
// mutes under 1.
constexpr int kLevelHostGroup = 0;
constexpr int kPatternMuteHostGroup = 1;
constexpr int kFxNoneRow = 19;

// Ties an identifier to its parameter table row. It holds a pointer, so building the list only
// takes addresses and copies no identifier.
struct FxRow
{
    const juce::Identifier* id;
    int row;
};

// Registration order: the rows up to the overdrive, the pattern volume, then
// the compressor's rows. The routing mask and "none" follow them.
const std::array<FxRow, 55>& fxRows()
{
    // The size must match the entries: 45 rows from 105 to 149, then 159, then the nine from 150
    // to 158, which makes 55. With fewer entries the rest would hold null pointers, which the Fx
    // constructor dereferences.
    static const std::array<FxRow, 55> rows{{
        {&FX_ChorusDepth, 105},
        {&FX_ChorusSpeed, 106},
        {&FX_ChorusHighPass, 107},
        {&FX_ChorusWidth, 108},
        {&FX_ChorusDelaySend, 109},
        {&FX_ChorusReverbSend, 110},
        {&FX_ChorusMixVolumeMeta, 111},
        {&FX_ChorusMixVolume, 112},
        {&FX_DelayTime, 113},
        {&FX_DelayMode, 114},
        {&FX_DelayStereoWidth, 115},
        {&FX_DelayFeedback, 116},
        {&FX_DelayHpFilter, 117},
        {&FX_DelayLpFilter, 118},
        {&FX_DelayReverbSend, 119},
        {&FX_DelayMixLevelMeta, 120},
        {&FX_DelayMixLevel, 121},
        {&FX_DelayPrePost, 122},
        {&FX_ReverbPreDelay, 123},
        {&FX_ReverbDecayTime, 124},
        {&FX_ReverbShelvingFrequency, 125},
        {&FX_ReverbShelvingGain, 126},
        {&FX_ReverbHpFilter, 127},
        {&FX_ReverbLpFilter, 128},
        {&FX_ReverbMixVolumeMeta, 129},
        {&FX_ReverbMixVolume, 130},
        {&FX_ReverbPrePost, 131},
        {&FX_ExtInInputLevelMeta, 132},
        {&FX_ExtInStereoInputLevel, 133},
        {&FX_ExtInInputLevel1, 134},
        {&FX_ExtInInputLevel2, 135},
        {&FX_ExtInStereoInputPan, 136},
        {&FX_ExtInInputPan1, 137},
        {&FX_ExtInInputPan2, 138},
        {&FX_ExtInStereoChorusSend, 139},
        {&FX_ExtInChorusSend1, 140},
        {&FX_ExtInChorusSend2, 141},
        {&FX_ExtInStereoDelaySend, 142},
        {&FX_ExtInDelaySend1, 143},
        {&FX_ExtInDelaySend2, 144},
        {&FX_ExtInStereoReverbSend, 145},
        {&FX_ExtInReverbSend1, 146},
        {&FX_ExtInReverbSend2, 147},
        {&FX_ExtInDualMono, 148},
        {&FX_MasterOverdrive, 149},
        {&FX_MasterLevel, 159},
        {&FX_CompressorThreshold, 150},
        {&FX_CompressorAttack, 151},
        {&FX_CompressorRelease, 152},
        {&FX_CompressorMakeupGain, 153},
        {&FX_CompressorRatio, 154},
        {&FX_CompressorSidechainSource, 155},
        {&FX_CompressorSidechainSourceDualMono, 156},
        {&FX_CompressorSidechainFilter, 157},
        {&FX_CompressorDryWetMix, 158},
    }};
    return rows;
}

// The destination lists' pages, in the order the lists show them.
constexpr std::array<int, 7> kFxDestinationPages{
    kPageNone, kPageChorus, kPageDelay, kPageReverb, kPageExternalInput, kPageCompressor, kPageMaster,
};

// The name as the kit setup record carries it: upper case, the unit's
// character set, cut to the field (a full field has no terminator).
std::array<uint8_t, Kit::kNameBytes> toNameField(const juce::String& name)
{
    // Starts as all zeros, so a shorter name is padded with zeros and a longer one loses its tail.
    // The cut is made on the converted bytes, not on the characters of the original string.
    std::array<uint8_t, Kit::kNameBytes> field{};
    const std::string bytes = editor_core::toDeviceCharacterSet(name.toUpperCase());
    std::copy_n(bytes.begin(), std::min(bytes.size(), field.size()), field.begin());
    return field;
}
} // namespace

// Tells the mutes from the kit's other parameters by comparing with each track's mute identifier;
// Kit::transmitValueToMachine picks the entry kind by it.
bool isPatternMuteIdentifier(const juce::Identifier& id)
{
    if (id.isNull())
        return false;
    for (int track = 0; track < kTrackCount; ++track)
        if (getTrackPatternMuteIdentifier(track) == id)
            return true;
    return false;
}

// --- Fx ------------------------------------------------------------------------

Fx::Fx(editor_core::AsyncIoProcessor& io, Hooks hooks) : Quillon2DataObject(io, std::move(hooks))
{
    // Registration follows the list's order, not the row numbers, which is why row 159 comes
    // before 150.
    for (const auto& [id, row] : fxRows())
        addTableParameter(*id, row, true);
    // The mask has no row: a whole 32-bit word the unit keeps as it is.
    addParameter(FX_IdCompressorRoutingMask, 0,
                 {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, true,
                 juce::String("Compressor Routing"));
    describeParameter(FX_IdCompressorRoutingMask, [](ParameterInfo& info) { info.exposedToHost = true; });
    addTableParameter(FX_None, kFxNoneRow, false);
}

Fx::~Fx() = default;

std::optional<int> Fx::getTrackIndex() const
{
    return kFxTrackIndex;
}

bool Fx::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueEntry(kEntryKind, kEntryIndex, kEntryFirstWord, id, value);
}

// The lambda is the record form of the edit: it sends the routing mask as four bytes, highest
// first, so 0x00000102 leaves as 00 01 02 preceded by another 00. The cast to unsigned keeps the
// bit pattern, so -1 leaves as four FF bytes. Without a stored value it returns false and writes
// nothing.
bool Fx::transmitToMachine(const juce::Identifier& id)
{
    return transmitValueOrRecord(id, [this, &id] {
        int mask = 0;
        if (! getValue(id, mask))
            return false;
        std::array<uint8_t, 4> payload{};
        foundation::writeBigEndian32(payload.data(), static_cast<uint32_t>(mask));
        return writeRecord(kRoutingMaskRecordType, kRoutingMaskRecordArgument, payload.data(),
                           static_cast<int>(payload.size()));
    });
}

// Both arguments are ignored: every destination parameter gets the same seven pages, in the order
// of kFxDestinationPages.
std::vector<Fx::ParameterGroup> Fx::getParameterGroups(const juce::Identifier&, int) const
{
    std::vector<ParameterGroup> groups;
    groups.reserve(kFxDestinationPages.size());
    for (const int page : kFxDestinationPages)
        groups.push_back(getParameterGroup(page));
    return groups;
}

// Walks the block by position and lets fxBlockMap name the table row for each word. A word mapped
// to row 113, for example, sets FX_DelayTime. Positions mapped to zero or below carry nothing for
// this object and are skipped.
void Fx::updateFromBlock(const int16_t (&block)[kBlockValues])
{
    const auto& rows = fxBlockMap();
    for (int index = 0; index < kBlockValues; ++index)
    {
        const int row = rows[static_cast<size_t>(index)];
        if (row <= 0)
            continue;
        // The LFO entries' rows are the sounds', not this object's.
        const juce::Identifier id = getIdentifierForParamId(row, -1);
        // A row this object didn't register has no usable identifier, so its word is dropped
        // rather than stored under an empty name.
        if (id.isNull() || id.toString().isEmpty())
            continue;
        setValueFromMachine(id, block[index], false);
    }
}

// --- Kit -----------------------------------------------------------------------

Kit::Kit(editor_core::AsyncIoProcessor& io, Hooks hooks) : Quillon2DataObject(io, hooks), fx(io, hooks)
{
    // Each sound is built with its track number and pushed in that order, so the index in the
    // vector is the track; getSound depends on this.
    sounds.reserve(kTrackCount);
    for (int track = 0; track < kTrackCount; ++track)
        sounds.push_back(editor_core::makeDataObject<Sound>(io, track, hooks));

    addStringParameter(Kit_Name, "NEW KIT");
    // All tracks share one table row here, and the track number passed along tells their
    // parameters apart. The mutes below work the same way.
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(getTrackLevelIdentifier(track), kLevelRow, true, track, kLevelHostGroup);
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(getTrackPatternMuteIdentifier(track), kPatternMuteRow, true, track,
                          kPatternMuteHostGroup);
}

Kit::~Kit() = default;

// Clamps instead of failing: a negative track gives the first sound and one past the end gives the
// last, so a caller that must notice a bad number has to check it first.
Sound& Kit::getSound(int track)
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTrackCount - 1))];
}

const Sound& Kit::getSound(int track) const
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTrackCount - 1))];
}

// Mutes and the other track values travel under different entry kinds, so the identifier decides
// the kind before the value is queued.
bool Kit::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueTrackEntry(isPatternMuteIdentifier(id) ? kPatternMuteEntryKind : kTrackEntryKind, 0, id, value);
}

// The record form doesn't depend on the identifier: it sends the whole kit setup record, built
// from the current name.
bool Kit::transmitToMachine(const juce::Identifier& id)
{
    return transmitValueOrRecord(id, [this] { return sendKitSetup(); });
}

// Returns false before anything is written if the kit has no name value; otherwise the result is
// that of writeRecord.
bool Kit::sendKitSetup()
{
    juce::String name;
    if (! getStringValue(Kit_Name, name))
        return false;
    // Zeroed first, since only the name is filled in; every other field goes out as zero.
    LqAsyncKitSetupData record{};
    const auto field = toNameField(name);
    std::copy(field.begin(), field.end(), record.name);
    // The swap gives a separate copy in the unit's byte order, and it is this copy, not the
    // record, whose bytes are sent.
    const LqAsyncKitSetupData wire = byteSwapKitSetupData(record);
    return writeRecord(kKitSetupRecordType, 0, reinterpret_cast<const uint8_t*>(&wire),
                       static_cast<int>(sizeof wire));
}

// Takes over a received kit in the order name, track levels, sounds, effects. The pattern mutes
// are not touched here and keep their values.
bool Kit::updateFromDevice(const kit_t& record)
{
    // The length is bounded by the field because a name that fills it has no terminator; reading
    // on to a zero would run into the fields behind it.
    setStringValueFromMachine(Kit_Name, std::string(record.name, strnlen(record.name, sizeof record.name)));
    for (int track = 0; track < kTrackCount; ++track)
        setValueFromMachine(getTrackLevelIdentifier(track), record.trackLevel[track], false);
    for (int track = 0; track < kTrackCount; ++track)
        getSound(track).updateFromDevice(record.sounds[track]);
    fx.updateFromBlock(record.fx.block);
    return true;
}
} // namespace linqora::quillon2::Ferrowane
