#pragma once

// The simulated Marrowin's firmware (unit::ModelFirmware), for the Marrowin
// and the Marrowin Keys alike. Its store: the kit it plays (layout 11: four
// track sounds of layout 6, the effect block, the MIDI track blocks, the
// voice configuration), the kit's pattern mutes, the project settings
// (layout 7), the sound pool (128 slots), the sound library (16 banks of
// 256; 0..7 stored) and the project image. Its records:
//
//   13 kit                     4/t sound of track t      6/t sound setup of t
//   9/8 effect block           16 voice configuration    25 project settings
//   37 pool listing            39/b library bank b       41 session id
//   43 pattern settings        28 project image
//
// Its single values (kinds 5, 8, 14, 26, 42) go protocol number -> table row
// -> slot -> stored position; its records 6 (a sound setup) and 16 (the
// voice configuration) replace what they carry; its storage areas are the
// pool (36) and the library (38), and the delete command on a track's sound
// (4) resets it; its session reports notification 40.

#include "models/marrowin/model/data/StorageLayouts.h"
#include "platform/unit/KitUnitTypes.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SoundStorage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit_marrowin
{
class MarrowinUnit : public unit::ModelFirmware, public unit::KitRecordTypes
{
public:
    using Kit = marrowin::Marrowin::kitStorage_v11_t;
    using Sound = marrowin::Marrowin::soundStorage_v6_t;
    using Fx = marrowin::Marrowin::fxSetupStorage_v2_t;
    using Settings = marrowin::Marrowin::projectSettingsStorage_v7_t;
    using SoundSetup = marrowin::Marrowin::LqAsyncSoundSetupData;
    using VoiceConfig = marrowin::Marrowin::LqAsyncKitVoiceConfigData;

    static constexpr int kTracks = marrowin::Marrowin::kTracks;
    static constexpr int kPoolSlots = 128;
    static constexpr int kLibraryBanks = 16;
    static constexpr int kStoredBanks = 8; // positions 0..2047; banks 8..15 list nothing
    // The project image starts as the record pattern (seed 28) of this size.
    static constexpr size_t kImageBytes = 20000;
    // The effect block's record index, as the editor reads and writes it.
    static constexpr uint16_t kFxIndex = 8;

    // Record and notification types besides unit::KitRecordTypes'.
    static constexpr uint8_t kVoiceConfig = 16;
    static constexpr uint8_t kSettings = 25;
    static constexpr uint8_t kSettingsValue = 26;
    static constexpr uint8_t kImage = 28;
    static constexpr uint8_t kPool = 36;
    static constexpr uint8_t kPoolListing = 37;
    static constexpr uint8_t kLibrary = 38;
    static constexpr uint8_t kBankListing = 39;
    static constexpr uint8_t kSessionState = 40;
    static constexpr uint8_t kSessionId = 41;
    static constexpr uint8_t kPatternMuteValue = 42;
    static constexpr uint8_t kPatternSettings = 43;

    MarrowinUnit();

    // The store, host order (for tests).
    const Kit& kit() const { return kit_; }
    Sound sound(int track) const { return kit_.sounds[track]; }
    const Settings& settings() const { return settings_; }
    // Bit t for track t.
    uint8_t patternMutes() const { return patternMutes_; }
    const std::optional<Sound>& poolSound(int slot) const { return storage_.pool(slot); }
    const std::optional<Sound>& librarySound(int position) const { return storage_.library(position); }

    // A stored sound's, effect block's and MIDI track block's record from
    // the reader's host record: each slot's value at its stored position,
    // destinations as stored positions. What the readers give back.
    static Sound storedSound(const marrowin::Marrowin::sound_t& sound);
    static Fx storedFx(const marrowin::Marrowin::fx_t& fx);
    static marrowin::Marrowin::midiTrackStorage_t storedMidiTrack(const marrowin::Marrowin::midiTrack_t& track);
    // The stored position of a slot in an effect block; -1 for a slot no
    // position holds.
    static int fxPositionOfSlot(int slot);

    // The reader's default sound (the table's defaults through the slot
    // maps), named "SIM SOUND <track + 1>".
    static Sound startingSound(int track);
    // "SIMULATED KIT": starting sounds, the effect block and MIDI track
    // blocks at the table's defaults, the track levels and masks at the kit
    // reader's defaults.
    static Kit startingKit();
    // Layout 7 with every field at the value the settings reader puts in its
    // place.
    static Settings startingSettings();

private:
    // unit::ModelFirmware
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override;
    void publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t a) override;
    Outcome applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                        std::span<const uint8_t> payload) override;
    Outcome applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) override;
    void publishAll(unit::UnitBehaviourLink& unit) override;
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override;

    bool applySoundValue(uint16_t track, int row, uint16_t value);
    bool applyFxValue(int row, uint16_t value);
    bool applySettingsValue(uint16_t a, int row, uint16_t value);
    Outcome applySoundSetup(unit::UnitBehaviourLink& unit, uint16_t track, std::span<const uint8_t> payload);
    Outcome applyVoiceConfig(unit::UnitBehaviourLink& unit, std::span<const uint8_t> payload);

    // The kit record and what is read from it: the effect block and the
    // voice configuration.
    void publishKit(unit::UnitBehaviourLink& unit);
    void publishKitRecord(unit::UnitBehaviourLink& unit);
    // A track's sound and its sound setup.
    void publishTrack(unit::UnitBehaviourLink& unit, int track);
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishPatternSettings(unit::UnitBehaviourLink& unit);

    Kit kit_{};
    Settings settings_{};
    uint8_t patternMutes_ = 0;
    unit::SoundStorage<Sound> storage_;
};

// A fresh MarrowinUnit for every Marrowin and Marrowin Keys unit made from
// now on (product types 24 and 30, unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_marrowin
