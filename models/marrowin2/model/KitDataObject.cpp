/*
 * Keeps the active kit's values and translates them between parameters and the unit's records. The
 * constructor creates the sixteen sounds and registers the per-track parameters, and the effect
 * block is a member that handles its own traffic. Outgoing values leave as single entries or as
 * two records that are built in host order from the current parameters, converted, and written one
 * after the other. Incoming records go the opposite way through updateFromDevice, applyKitSetup
 * and applyVoiceConfig. The packing in makeVoiceConfig and the unpacking in applyVoiceConfig have
 * to stay mirror images.
 */
#include "models/marrowin2/model/KitDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/marrowin2/model/SoundDataObject.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
constexpr int kUnisonSpreadDefault = 32;
constexpr int kVoiceAmountDefault = 0; // below the range until the unit's configuration arrives
constexpr int kMaxLockedVoices = 16;
// The seven bits beside kUnisonOffBit; they hold the voice amount less one.
constexpr int kVoiceAmountBits = 0x7F;
constexpr size_t kLayerMaskWord = 1; // the kit words: word 0, then the layer masks of tracks 1..16

const juce::Identifier& levelId(int track)
{
    return quillon2::getTrackLevelIdentifier(track);
}

const juce::Identifier& patternMuteId(int track)
{
    return quillon2::getTrackPatternMuteIdentifier(track);
}
} // namespace

bool isPatternMuteIdentifier(const juce::Identifier& id)
{
    // A null identifier is answered at once and never compared with the track identifiers.
    if (id.isNull())
        return false;
    for (int track = 0; track < kTracks; ++track)
        if (patternMuteId(track) == id)
            return true;
    return false;
}

// The hooks are copied to the base, the effect block and then each sound, so they must not be
// moved into the base here.
Kit::Kit(editor_core::AsyncIoProcessor& io, Hooks hooks) : Marrowin2DataObject(io, hooks), fx(io, hooks)
{
    // Every place is filled here, because getSound dereferences the pointer without a check.
    for (int track = 0; track < kTracks; ++track)
        sounds[static_cast<size_t>(track)] = editor_core::makeDataObject<Sound>(io, track, hooks);

    addStringParameter(Kit_Name, "NEW KIT");
    // The names cover 0 to 2 and 3 falls through to "High". The unsigned cast sends a negative
    // value there too, instead of indexing before the array.
    addParameter(Kit_VoiceAllocationVoiceSteal, 0, {0, 3}, true, juce::String("Voice Stealing Behaviour"),
                 ValueToText([](int value) {
                     static const std::array<std::string, 3> names{"Cycle", "Track", "Low"};
                     return static_cast<unsigned>(value) < names.size() ? names[static_cast<size_t>(value)]
                                                                        : std::string("High");
                 }));
    for (int track = 0; track < kTracks; ++track)
    {
        // All tracks share one table row for the level and one for the mute; the track argument
        // tells the sixteen parameters apart.
        registerTableParameter(levelId(track), kTrackLevelRow, true, track);
        registerTableParameter(patternMuteId(track), kPatternMuteRow, true, track);
        addParameter(getKitLayerMaskIdentifier(track), 0,
                     {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}, true,
                     juce::String("Track Trig Mask"));
        addParameter(getKitLockedVoicesIdentifier(track), 0, {0, kMaxLockedVoices}, true,
                     juce::String("Track Locked Voices"),
                     ValueToText([](int value) { return value == 0 ? std::string("Dyn") : std::to_string(value); }));
        addParameter(getKitUnisonIdentifier(track), 0, {0, 1}, true, juce::String("Unison"));
        addParameter(getKitUnisonSpreadIdentifier(track), kUnisonSpreadDefault, {0, 127}, true,
                     juce::String("Unison Spread"));
        addParameter(getKitVoiceReuseIdentifier(track), 0, {0, 1}, true, juce::String("Voice Reuse"));
        addParameter(getKitVoiceAmountIdentifier(track), kVoiceAmountDefault, {kMinVoiceAmount, kMaxVoiceAmount},
                     true, juce::String("Voice Amount"));
    }
}

Kit::~Kit() = default;

Sound& Kit::getSound(int track)
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
}

const Sound& Kit::getSound(int track) const
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
}

bool Kit::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // Whatever is not a pattern mute gets the level's kind, so a new kind of per-track entry needs
    // its own case here.
    return queueTrackEntry(isPatternMuteIdentifier(id) ? kPatternMuteEntryKind : kTrackEntryKind, 0, id, value);
}

bool Kit::transmitToMachine(const juce::Identifier& id)
{
    // Both records are rebuilt from all current values, so changing one track's unison sends the
    // whole setup and voice configuration again.
    return transmitValueOrRecord(id, [this] { return sendKitSetup() && sendVoiceConfig(); });
}

std::optional<LqAsyncKitSetupData> Kit::makeKitSetup() const
{
    juce::String name;
    if (! getStringValue(Kit_Name, name))
        return std::nullopt;
    // Zeroing the record first pads a short name.
    LqAsyncKitSetupData record{};
    const std::string bytes = editor_core::toDeviceCharacterSet(name);
    // The length is that of the converted bytes. A longer name is cut at the field size, and one
    // that fills the field has no terminator, which setNameFromDevice allows for.
    std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));
    // The parameter is a full int, but the record keeps its low 16 bits, one for each track.
    for (int track = 0; track < kTracks; ++track)
        record.layerMasks[track] = static_cast<uint16_t>(valueOr0(getKitLayerMaskIdentifier(track)));
    return record;
}

LqAsyncKitVoiceConfigData Kit::makeVoiceConfig() const
{
    LqAsyncKitVoiceConfigData record{};
    // Keeps the low byte, so -1 goes out as 0xFF and applyVoiceConfig, reading it as signed, gets
    // -1 again.
    auto byte = [this](const juce::Identifier& id) { return static_cast<uint8_t>(valueOr0(id) & 0xFF); };
    record.voiceSteal = byte(Kit_VoiceAllocationVoiceSteal);
    for (int track = 0; track < kTracks; ++track)
    {
        auto& entry = record.tracks[track];
        entry[0] = byte(getKitLockedVoicesIdentifier(track));
        // The unit refuses a voice amount outside 2..16: an untouched track
        // (amount 0) goes as 2 voices, not as 0xFF.
        const int amount = std::clamp(valueOr0(getKitVoiceAmountIdentifier(track)), kMinVoiceAmount, kMaxVoiceAmount);
        // The amount is stored less one and shares its byte with an inverted unison flag: 4 voices
        // give 0x03 with unison on and 0x83 with it off. After the clamp the amount part is 1 to
        // 15, so it cannot reach the flag bit.
        uint8_t unison = static_cast<uint8_t>(amount - 1);
        int on = 0;
        if (getValue(getKitUnisonIdentifier(track), on))
            unison = static_cast<uint8_t>(on != 0 ? unison & ~kUnisonOffBit : unison | kUnisonOffBit);
        entry[1] = unison;
        entry[2] = byte(getKitUnisonSpreadIdentifier(track));
        entry[3] = byte(getKitVoiceReuseIdentifier(track));
    }
    return record;
}

bool Kit::sendKitSetup()
{
    const auto record = makeKitSetup();
    if (! record)
        return false;
    // The struct's memory is sent as it stands, so the multi-byte fields must be in the unit's
    // order before the cast to bytes.
    LqAsyncKitSetupData unitOrder{};
    byteSwapKitSetup(*record, unitOrder);
    return writeRecord(kKitSetupRecordType, 0, reinterpret_cast<const uint8_t*>(&unitOrder),
                       static_cast<int>(sizeof unitOrder));
}

bool Kit::sendVoiceConfig()
{
    const auto record = makeVoiceConfig();
    LqAsyncKitVoiceConfigData unitOrder{};
    // Every field is a single byte, 1 for the steal mode and 4 for each of 16 tracks, which gives
    // the 65 bytes and leaves no byte order to swap.
    copyKitVoiceConfigMessage(record, unitOrder);
    return writeRecord(kVoiceConfigRecordType, 0, reinterpret_cast<const uint8_t*>(&unitOrder),
                       static_cast<int>(sizeof unitOrder));
}

// capacity must be the size of the field itself, since it is what stops the length search when no
// terminator is present.
void Kit::setNameFromDevice(const char* bytes, size_t capacity)
{
    // The field is zero-padded, and full without a terminator.
    setStringValueFromMachine(Kit_Name, std::string(bytes, strnlen(bytes, capacity)));
}

// Pattern mutes, steal mode and the per-track voice settings are not touched here; the voice
// settings arrive through applyVoiceConfig.
bool Kit::updateFromDevice(const KitRecord& record)
{
    setNameFromDevice(record.name, sizeof record.name);
    for (int track = 0; track < kTracks; ++track)
        setValueFromMachine(levelId(track), record.trackLevel[track], false);
    for (int track = 0; track < kTracks; ++track)
        getSound(track).updateFromDevice(record.sounds[track]);
    // Track 0's mask is in word 1 and track 15's in word 16. The unsigned cast keeps a mask with
    // the top bit set at 32768 rather than a negative number.
    for (int track = 0; track < kTracks; ++track)
        setValueFromMachine(getKitLayerMaskIdentifier(track),
                            static_cast<uint16_t>(record.kitWords[kLayerMaskWord + static_cast<size_t>(track)]),
                            false);
    fx.updateFromDevice(record.fx);
    return true;
}

void Kit::applyKitSetup(const LqAsyncKitSetupData& record)
{
    setNameFromDevice(record.name, sizeof record.name);
    for (int track = 0; track < kTracks; ++track)
        setValueFromMachine(getKitLayerMaskIdentifier(track), static_cast<uint16_t>(record.layerMasks[track]), false);
}

void Kit::applyVoiceConfig(const LqAsyncKitVoiceConfigData& record)
{
    // Bytes above 0x7F count as negative, so 0xFF is read as -1 and not 255.
    auto signedByte = [](uint8_t byte) { return static_cast<int>(static_cast<int8_t>(byte)); };
    setValueFromMachine(Kit_VoiceAllocationVoiceSteal, signedByte(record.voiceSteal), false);
    for (int track = 0; track < kTracks; ++track)
    {
        const auto& entry = record.tracks[track];
        setValueFromMachine(getKitLockedVoicesIdentifier(track), signedByte(entry[0]), false);
        // The flag means off, so a clear bit sets unison to 1.
        setValueFromMachine(getKitUnisonIdentifier(track), (entry[1] & kUnisonOffBit) == 0 ? 1 : 0, false);
        // Undoes the packing: 0x83 gives 3 + 1 = 4 voices, and the mask keeps the unison flag from
        // adding 128 to the amount.
        setValueFromMachine(getKitVoiceAmountIdentifier(track), (entry[1] & kVoiceAmountBits) + 1, false);
        setValueFromMachine(getKitUnisonSpreadIdentifier(track), signedByte(entry[2]), false);
        setValueFromMachine(getKitVoiceReuseIdentifier(track), signedByte(entry[3]), false);
    }
}
} // namespace linqora::marrowin2::Ferrowane
