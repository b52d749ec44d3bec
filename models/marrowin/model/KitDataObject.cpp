/*
 * Holds the active kit's own values and owns its four sounds and effect block. The constructor
 * registers the parameters that the other methods look up by per-track identifiers. Outgoing
 * changes split two ways: table parameters are queued as single entries, and the rest cause the
 * whole voice configuration to be rebuilt from the current values and written. Incoming
 * configurations take the reverse path, field by field through setValueClamped.
 */
#include "models/marrowin/model/KitDataObject.h"

#include "models/marrowin/model/SoundDataObject.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::marrowin::Marrowin
{
namespace
{
constexpr int kUnisonSpreadDefault = 32;
// Serves as both the default and the lower bound of the two mute masks, whose range is therefore
// -1 to 15.
constexpr int kNoVoiceMuteMask = -1;
constexpr int kVoiceMaskTop = 15;

} // namespace

const juce::String& getTrackName(int index)
{
    static const std::array<juce::String, 8> names{"TR 1",   "TR 2",   "TR 3",   "TR 4",
                                                   "Midi A", "Midi B", "Midi C", "Midi D"};
    static const juce::String none;
    // Returns a reference to a static string in either case, so the result outlives the call. An
    // index of -1 becomes a huge unsigned number and gets the empty name.
    return static_cast<unsigned>(index) < names.size() ? names[static_cast<std::size_t>(index)] : none;
}

bool isPatternMuteIdentifier(const juce::Identifier& id)
{
    if (id.isNull())
        return false;
    for (int track = 0; track < kTrackCount; ++track)
        if (getKitPatternTrackMuteIdentifier(track) == id)
            return true;
    return false;
}

// The hooks are passed on by name rather than moved, because the base, the effect block and each
// sound in the loop below need them.
Kit::Kit(editor_core::AsyncIoProcessor& io, Hooks hooks) : MarrowinDataObject(io, hooks), fx(io, hooks)
{
    sounds.reserve(kTrackCount);
    for (int track = 0; track < kTrackCount; ++track)
        sounds.push_back(editor_core::makeDataObject<Sound>(io, track, hooks));

    addStringParameter(Kit_Name, "NEW KIT");
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(getKitTrackLevelIdentifier(track), kTrackLevelRow, true, track);
    // Parameters added this way have no range, so setValueClamped stores what the unit sends for
    // them unchanged.
    addUnrangedParameter(Kit_VoiceAllocationVoiceSteal);
    for (int track = 0; track < kTrackCount; ++track)
    {
        addUnrangedParameter(getLockedVoicesIdentifier(track));
        addUnrangedParameter(getUnisonIdentifier(track));
        addUnrangedParameter(getLayerIdentifier(track));
        addParameter(getUnisonSpreadIdentifier(track), kUnisonSpreadDefault, {0, 127}, true);
    }
    addParameter(Kit_VoiceMuteFromMainMask, kNoVoiceMuteMask, {kNoVoiceMuteMask, kVoiceMaskTop}, true);
    addParameter(Kit_VoiceMuteFromFxMask, kNoVoiceMuteMask, {kNoVoiceMuteMask, kVoiceMaskTop}, true);
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(getKitPatternTrackMuteIdentifier(track), kPatternMuteRow, true, track);
    for (int track = 0; track < kTrackCount; ++track)
        addUnrangedParameter(getVoiceReuseIdentifier(track));
}

// Defined here because the header only declares Sound, and destroying the unique_ptr elements
// needs the complete type.
Kit::~Kit() = default;

Sound& Kit::getSound(int track)
{
    // The clamp keeps the index inside the vector: track -1 gives sound 0 and track 7 gives sound
    // 3.
    return *sounds[static_cast<std::size_t>(std::clamp(track, 0, kTrackCount - 1))];
}

const Sound& Kit::getSound(int track) const
{
    return *sounds[static_cast<std::size_t>(std::clamp(track, 0, kTrackCount - 1))];
}

bool Kit::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // Any id that is not a pattern mute gets the level's kind, so values belonging to the voice
    // configuration should go through transmitToMachine, which makes that choice.
    return queueTrackEntry(isPatternMuteIdentifier(id) ? kPatternMuteEntryKind : kTrackEntryKind, 0, id, value);
}

bool Kit::transmitToMachine(const juce::Identifier& id)
{
    // The lambda is the fallback for ids without an entry of their own. One changed voice value
    // therefore rewrites the steal mode and the settings of all four tracks.
    return transmitValueOrRecord(id, [this] { return sendVoiceConfig(); });
}

LqAsyncKitVoiceConfigData Kit::makeVoiceConfig() const
{
    LqAsyncKitVoiceConfigData config{};
    // Keeps the low eight bits and reinterprets them as signed: 32 stays 32, -1 becomes 0xFF and
    // reads back as -1, and 300 is cut to 44.
    auto byte = [this](const juce::Identifier& id) { return static_cast<int8_t>(valueOr0(id) & 0xFF); };
    config.voiceSteal = byte(Kit_VoiceAllocationVoiceSteal);
    for (int track = 0; track < kTrackCount; ++track)
    {
        auto& entry = config.voicePerTrack[track];
        entry.lockedVoices = byte(getLockedVoicesIdentifier(track));
        entry.unison = byte(getUnisonIdentifier(track));
        entry.unisonSpread = byte(getUnisonSpreadIdentifier(track));
        entry.layer = byte(getLayerIdentifier(track));
        entry.voice_reuse = byte(getVoiceReuseIdentifier(track));
    }
    return config;
}

bool Kit::sendVoiceConfig()
{
    // Byte fields only: the same in either byte order.
    const auto config = makeVoiceConfig();
    // The structure's memory is sent as it stands, so its field order and size are the wire
    // format: one steal byte plus four tracks of five bytes makes 21. Adding or reordering a field
    // changes what the unit receives.
    return writeRecord(kVoiceConfigRecordType, 0, reinterpret_cast<const uint8_t*>(&config),
                       static_cast<int>(sizeof config));
}

// The range lookup decides the path. A unison spread of -5 is stored as 0, since its range is 0 to
// 127. On the unranged path notifyHost has no effect.
void Kit::setValueClamped(const juce::Identifier& id, int value, bool notifyHost)
{
    int min = 0;
    int max = 0;
    if (getRange(id, min, max))
        setValueFromMachine(id, std::clamp(value, min, max), notifyHost);
    else
        storeUnrangedValue(id, value);
}

bool Kit::applyVoiceConfig(const LqAsyncKitVoiceConfigData& config)
{
    return applyVoiceConfigOf(config);
}

bool Kit::applyVoiceConfig(const voiceConfig_t& config)
{
    return applyVoiceConfigOf(config);
}

// One body serves both record types, which need only share these field names. A field added to the
// configuration must be handled both here and in makeVoiceConfig, or it will travel in one
// direction only.
template <typename Config>
bool Kit::applyVoiceConfigOf(const Config& config)
{
    // The host is not notified of any of these values. The kit's name, levels, pattern mutes and
    // mute masks are not part of the configuration and stay untouched.
    setValueClamped(Kit_VoiceAllocationVoiceSteal, config.voiceSteal, false);
    for (int track = 0; track < kTrackCount; ++track)
    {
        const auto& entry = config.voicePerTrack[track];
        setValueClamped(getLayerIdentifier(track), entry.layer, false);
        setValueClamped(getLockedVoicesIdentifier(track), entry.lockedVoices, false);
        setValueClamped(getUnisonIdentifier(track), entry.unison, false);
        setValueClamped(getUnisonSpreadIdentifier(track), entry.unisonSpread, false);
        setValueClamped(getVoiceReuseIdentifier(track), entry.voice_reuse, false);
    }
    return true;
}
} // namespace linqora::marrowin::Marrowin
