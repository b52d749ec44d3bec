/*
 * Holds the kit's own values and the objects of its thirteen tracks, and turns them into what the
 * unit receives. Single changes go out as realtime entries, while the name and masks are gathered
 * into one KitSetupRecord, serialized and written whole. In the other direction,
 * updateFromKitRecord spreads a decoded kit over the kit's parameters, the sounds and the FX
 * track. Index 12 means the FX track throughout, so loops over levels and masks run to 12 and
 * loops over sounds and pattern mutes stop at 11.
 */
#include "models/pembrak/model/KitDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace linqora::pembrak::Wembel
{
namespace
{
constexpr int kTrackLevelRow = 10;
constexpr int kPatternMuteRow = 9;

// The position in this list is the track index under which the constructor registers the mute, so
// the order must stay that of the tracks.
const std::array<juce::Identifier, Kit::kTracks>& patternMuteIds()
{
    static const std::array<juce::Identifier, Kit::kTracks> ids{
        Kit_TrackPatternMute1, Kit_TrackPatternMute2,  Kit_TrackPatternMute3,  Kit_TrackPatternMute4,
        Kit_TrackPatternMute5, Kit_TrackPatternMute6,  Kit_TrackPatternMute7,  Kit_TrackPatternMute8,
        Kit_TrackPatternMute9, Kit_TrackPatternMute10, Kit_TrackPatternMute11, Kit_TrackPatternMute12};
    return ids;
}

bool isPatternMute(const juce::Identifier& id)
{
    const auto& ids = patternMuteIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

// The layout is the 16 name bytes, layer masks at 16 to 41 and choke masks at 42 to 67. Track t's
// layer mask starts at 16 + 2t and its choke mask at 42 + 2t, so the FX track's choke mask fills
// bytes 66 and 67.
std::array<uint8_t, KitSetupRecord::kBytes> KitSetupRecord::toBigEndian() const
{
    std::array<uint8_t, kBytes> bytes{};
    std::copy(name.begin(), name.end(), bytes.begin());
    size_t at = kNameBytes;
    for (const auto* masks : {&layerMasks, &chokeMasks})
        for (const uint16_t mask : *masks)
        {
            // High byte first, whatever the host's byte order: 0x0102 is written as 01, then 02.
            bytes[at] = static_cast<uint8_t>(mask >> 8);
            bytes[at + 1] = static_cast<uint8_t>(mask);
            at += 2;
        }
    return bytes;
}

juce::String getTrackShortName(int track)
{
    static const std::array<juce::String, Kit::kTracks + 1> names = [] {
        std::array<juce::String, Kit::kTracks + 1> list;
        for (int t = 0; t < Kit::kTracks; ++t)
            list[static_cast<size_t>(t)] = "TRK " + juce::String(t + 1);
        list[Kit::kTracks] = "FX";
        return list;
    }();
    // Index 12 passes because the list has thirteen names, the last being "FX".
    if (track < 0 || track > Kit::kTracks)
        return {};
    return names[static_cast<size_t>(track)];
}

// ---------------------------------------------------------------------------

Kit::Kit(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : WembelDataObject(ioProcessor, hooks), fx(ioProcessor, hooks)
{
    // The hooks are copied for the base, the FX track and each sound; moving them earlier would
    // leave the later objects without them.
    for (int track = 0; track < kTracks; ++track)
        sounds.push_back(editor_core::makeDataObject<Sound>(ioProcessor, track, hooks));

    addTextParameter(Kit_Name, "NEW KIT");
    addExplicitParameter(Kit_RetrigAlwaysActiveMask, {-1, 14}, -1, true, Kit_RetrigAlwaysActiveMask.toString());
    for (unsigned track = 0; track <= kTracks; ++track)
        addTableParameter(getTrackLevelIdentifier(track), kTrackLevelRow, true, static_cast<int>(track));
    for (int track = 0; track < kTracks; ++track)
        addTableParameter(patternMuteIds()[static_cast<size_t>(track)], kPatternMuteRow, true, track);
    // The masks accept any int here; makeKitSetupRecord cuts them to 16 bits when they are sent.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (unsigned track = 0; track <= kTracks; ++track)
        addExplicitParameter(getLayerMaskIdentifier(track), {kMin, kMax}, 0, true, juce::String("Track Layers"));
    for (unsigned track = 0; track <= kTracks; ++track)
        addExplicitParameter(getChokeMaskIdentifier(track), {kMin, kMax}, 0, true, juce::String("Track Chokes"));
}

Kit::~Kit() = default;

WembelDataObject& Kit::getTrackDataObject(int track)
{
    // This test must precede getSound, whose clamp would turn 12 into 11 and return the last
    // sound.
    if (track == Fx::kTrack)
        return fx;
    return getSound(track);
}

Sound& Kit::getSound(int track)
{
    // An index out of range gives the nearest sound, not a failure: -3 gives track 0 and 40 gives
    // track 11.
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
}

const Sound& Kit::getSound(int track) const
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
}

juce::String Kit::getTrackLabel(int track) const
{
    juce::String label = getTrackShortName(track);
    // The FX track keeps its plain short name and an invalid index its empty one; neither may
    // index the sounds.
    if (track < 0 || track >= kTracks)
        return label;
    juce::String name;
    if (sounds[static_cast<size_t>(track)]->getStringValue(Sound_Name, name))
        label << " - " << name;
    return label;
}

bool Kit::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // The kind alone tells the unit a mute from the kit's other entries: 37 for a pattern mute, 14
    // for everything else.
    const uint8_t kind = isPatternMute(id) ? kPatternMuteKind : kEntryKind;
    return queueTrackEntry(kind, 0, id, value);
}

bool Kit::transmitToMachine(const juce::Identifier& id)
{
    // The retrigger mask is no part of the record: it sends the rest as it is.
    return transmitValueOrRecord(id, [this] { return transmitKitSetup(); });
}

std::optional<KitSetupRecord> Kit::makeKitSetupRecord() const
{
    juce::String name;
    if (! getStringValue(Kit_Name, name))
        return std::nullopt;
    KitSetupRecord record;
    const std::string bytes = editor_core::toDeviceCharacterSet(name.toUpperCase());
    // The record's name starts zeroed, so a shorter name is padded with zeros: seven bytes leave
    // nine. A name of 16 bytes or more is cut at 16 and has no ending zero.
    std::memcpy(record.name.data(), bytes.data(), std::min(bytes.size(), record.name.size()));
    // Only the low 16 bits survive: 0x12345 becomes 0x2345, and -1 becomes 0xFFFF.
    for (unsigned track = 0; track < KitSetupRecord::kMasks; ++track)
        record.layerMasks[track] = static_cast<uint16_t>(valueOr0(getLayerMaskIdentifier(track)) & 0xFFFF);
    for (unsigned track = 0; track < KitSetupRecord::kMasks; ++track)
        record.chokeMasks[track] = static_cast<uint16_t>(valueOr0(getChokeMaskIdentifier(track)) & 0xFFFF);
    return record;
}

bool Kit::transmitKitSetup()
{
    const auto record = makeKitSetupRecord();
    // Without a name nothing is written and the caller gets false.
    if (! record)
        return false;
    const auto bytes = record->toBigEndian();
    return writeRecord(KitSetupRecord::kRecordType, 0, bytes.data(), KitSetupRecord::kBytes);
}

bool Kit::updateFromKitRecord(const kit_t& kit)
{
    // The search stops at the end of the field, so a name that fills it without a zero is taken at
    // full length and nothing beyond it is read.
    const size_t nameLength = std::find(kit.name, kit.name + sizeof(kit.name), '\0') - kit.name;
    setStringValueFromMachine(Kit_Name, std::string(kit.name, nameLength));
    // The FX track's level is not the kit record's to give.
    for (unsigned track = 0; track < kTracks; ++track)
        setValueFromMachine(getTrackLevelIdentifier(track), kit.trackLevel[track], false);
    for (int track = 0; track < kTracks; ++track)
        getSound(track).updateFromSoundRecord(kit.sounds[track]);
    for (unsigned track = 0; track < KitSetupRecord::kMasks; ++track)
        setValueFromMachine(getLayerMaskIdentifier(track), kit.layerMask[track], false);
    for (unsigned track = 0; track < KitSetupRecord::kMasks; ++track)
        setValueFromMachine(getChokeMaskIdentifier(track), kit.chokeMask[track], false);
    fx.updateFromFxRecord(kit.fx);
    // Reached on every normal return: no value of the kit makes the update report failure.
    return true;
}
} // namespace linqora::pembrak::Wembel
