#pragma once

// The kit active on the Marrowin II: its name, the level and pattern mute of
// the sixteen tracks, the voice allocation (steal mode, and per track the
// trig layer mask, locked voices, unison on/off, voice amount, unison spread
// and voice reuse), the sixteen track sounds and the effect block.
//
// A level goes to the unit as an entry of kind 14 and a pattern mute as one
// of kind 44, both with index 0 and the track as the key's first word; every
// other kit value goes as the 80-byte kit setup record (name and layer
// masks) followed, once that was written, by the 65-byte voice
// configuration.

#include "models/marrowin2/model/FxDataObject.h"
#include "models/marrowin2/model/Marrowin2DataObject.h"
#include "models/marrowin2/model/data/StorageLayouts.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace linqora::marrowin2::Ferrowane
{
class Sound;

class Kit : public Marrowin2DataObject
{
public:
    static constexpr uint8_t kTrackEntryKind = 14;
    static constexpr uint8_t kPatternMuteEntryKind = 44;
    static constexpr uint8_t kKitSetupRecordType = 15;
    static constexpr uint8_t kVoiceConfigRecordType = 16;
    // The unit takes 2..16 voices per track: a voice amount outside (the
    // registered default 0 before the unit's configuration arrives) goes out
    // as the nearest.
    static constexpr int kMinVoiceAmount = 2;
    static constexpr int kMaxVoiceAmount = 16;
    static constexpr uint8_t kUnisonOffBit = 0x80;

    explicit Kit(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Kit() override;

    // Track 0..15; a track outside is taken as the nearest.
    Sound& getSound(int track);
    const Sound& getSound(int track) const;
    Fx& getFx() noexcept { return fx; }
    const Fx& getFx() const noexcept { return fx; }

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value as an entry; anything else as the
    // kit setup and then the voice configuration; true when both were written.
    bool transmitToMachine(const juce::Identifier& id) override;

    // The two records as the kit's values give them now (host order); the
    // setup none without a name value.
    std::optional<LqAsyncKitSetupData> makeKitSetup() const;
    LqAsyncKitVoiceConfigData makeVoiceConfig() const;
    bool sendKitSetup();
    bool sendVoiceConfig();

    // What the unit sends, without telling the host: a kit read (name,
    // levels, sounds, layer masks, effect block; always true), the kit setup
    // (name and layer masks) and the voice configuration.
    bool updateFromDevice(const KitRecord& record);
    void applyKitSetup(const LqAsyncKitSetupData& record);
    void applyVoiceConfig(const LqAsyncKitVoiceConfigData& record);

private:
    void setNameFromDevice(const char* bytes, size_t capacity);

    editor_core::StoppedFirst<Fx> fx;
    std::array<std::unique_ptr<Sound>, kTracks> sounds;
};

// Whether the identifier is one of the kit's sixteen pattern mutes.
bool isPatternMuteIdentifier(const juce::Identifier& id);
} // namespace linqora::marrowin2::Ferrowane
