#pragma once

// The kit active on the Marrowin: its name, the level and pattern mute of
// the four tracks, the voice allocation (steal mode, and per track locked
// voices, unison voices and spread, layer and voice reuse), the two voice
// mute masks, the four track sounds and the effect block.
//
// A level goes to the unit as an entry of kind 14 and a pattern mute as one
// of kind 42, both with index 0 and the track as the key's first word; every
// other kit value goes as the whole 21-byte voice configuration record.

#include "models/marrowin/model/FxDataObject.h"
#include "models/marrowin/model/MarrowinDataObject.h"
#include "models/marrowin/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace linqora::marrowin::Marrowin
{
class Sound;

// "TR 1" .. "TR 4" for the synth tracks 0..3, "Midi A" .. "Midi D" for 4..7,
// empty for any other index.
const juce::String& getTrackName(int index);

class Kit : public MarrowinDataObject
{
public:
    static constexpr uint8_t kTrackEntryKind = 14;
    static constexpr uint8_t kPatternMuteEntryKind = 42;
    static constexpr uint8_t kVoiceConfigRecordType = 16;

    explicit Kit(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Kit() override;

    // Track 0..3; a track outside is taken as the nearest.
    Sound& getSound(int track);
    const Sound& getSound(int track) const;
    int getSoundCount() const noexcept { return static_cast<int>(sounds.size()); }
    Fx& getFx() noexcept { return fx; }
    const Fx& getFx() const noexcept { return fx; }

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value as an entry; anything else as the
    // voice configuration record.
    bool transmitToMachine(const juce::Identifier& id) override;

    // The voice configuration (the steal mode, then per track locked voices,
    // unison voices, unison spread, layer and voice reuse, a byte each) as
    // the kit's values give it now; a missing value leaves its byte 0.
    LqAsyncKitVoiceConfigData makeVoiceConfig() const;
    // Writes it to the unit; whether the write was taken.
    bool sendVoiceConfig();

    // A value from the unit: clamped to its range and stored without echo
    // (the host told when notifyHost); an unranged value stored as it is.
    void setValueClamped(const juce::Identifier& id, int value, bool notifyHost);
    // The unit's voice configuration, alone or as a kit read has it, every
    // byte a signed value. Always true.
    bool applyVoiceConfig(const LqAsyncKitVoiceConfigData& config);
    bool applyVoiceConfig(const voiceConfig_t& config);

private:
    template <typename Config>
    bool applyVoiceConfigOf(const Config& config);

    editor_core::StoppedFirst<Fx> fx;
    std::vector<std::unique_ptr<Sound>> sounds;
};

// Whether the identifier is one of the kit's four pattern mutes.
bool isPatternMuteIdentifier(const juce::Identifier& id);
} // namespace linqora::marrowin::Marrowin
