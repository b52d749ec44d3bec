#pragma once

// The simulated Marrowin II's firmware (unit::KitFirmware). Its store: the
// kit the unit plays (layout 3: sixteen track sounds of layout 2 over the
// five machines, the effect block, the sixteen MIDI setups, the voice
// configuration, the layer masks), the kit's pattern mutes, the project
// settings, the sound pool (128 slots), the sound library (8 banks of 256),
// the kit library (8 banks of 128 kits) and the project image. Its records:
//
//   13 kit                      4/t sound of track t        6/t sound setup of t
//   15 kit setup                16 kit voice configuration  9/16 effect setup
//   25 project settings         45 pattern settings         37 pool listing
//   39/b library bank b         41/b kit bank b             43 session id
//   28 project image
//
// Its single values (kinds 5, 8, 14, 26 and 44) go protocol number -> table
// row -> slot -> stored word (storedWordSlotMap's inverse; a machine's or a
// filter type's row only while the sound plays it); its records 6, 15, 16
// and 9 replace what they carry; its storage areas are the pool (36), the
// library (38) and the kit library (40), and the delete command on a track's
// sound (4) resets it; its session reports notification 42.
//
// Runs where unit::KitFirmware says: under the unit's lock.

#include "models/marrowin2/model/data/ParameterTable.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageByteOrder.h"
#include "models/marrowin2/model/data/StorageLayouts.h"
#include "platform/unit/KitFirmware.h"
#include "platform/unit/KitUnitTypes.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace linqora::unit_marrowin2
{
// The Marrowin II's layouts and numbers (unit::KitFirmware).
struct Marrowin2Layouts : unit::KitLayoutDefaults, unit::KitRecordTypes
{
    using Kit = marrowin2::Ferrowane::kitStorage_v3_t;
    using Sound = marrowin2::Ferrowane::soundStorage_v2_t;
    using Settings = marrowin2::Ferrowane::projectSettingsStorage_v1_t;
    using SoundSetup = marrowin2::Ferrowane::LqAsyncSoundSetupData;
    static void toWire(const Kit& kit, Kit& wire) { marrowin2::Ferrowane::byteSwapKitStorageV3(kit, wire); }
    static void toWire(const Sound& sound, Sound& wire) { marrowin2::Ferrowane::byteSwapSoundStorageV2(sound, wire); }
    static void toWire(const Settings& settings, Settings& wire)
    {
        marrowin2::Ferrowane::byteSwapProjectSettings(settings, wire);
    }
    // Where the settings keep the track page's values: the active track's
    // byte (offset 7), the global mode mask and the track levels among the
    // level words (offsets 94 and 96), the mutes in the pattern word.
    static void setActiveTrack(Settings& settings, int8_t track) { settings.bytes6[1] = track; }
    static void setGlobalMode(Settings& settings, int16_t mask) { settings.levelWords[0] = mask; }
    static void setTrackLevel(Settings& settings, int track, int16_t level) { settings.levelWords[1 + track] = level; }
    static int16_t mutes(const Settings& settings) { return settings.patternWord; }
    static void setMutes(Settings& settings, int16_t mutes) { settings.patternWord = mutes; }
    // A sound's stored words and the slot each holds.
    static uint16_t* soundValues(Sound& sound) { return sound.params; }
    static const auto& storedSlots() { return marrowin2::storedWordSlotMap; }
    static constexpr int kLqIdCount = marrowin2::kLqIdCount;
    static constexpr int (*kRowOfLqId)(int lqId) = &marrowin2::getLogicalParamIdFromLqId;

    static constexpr int kTracks = marrowin2::Ferrowane::kTracks;
    static constexpr size_t kNameBytes = marrowin2::Ferrowane::kNameLength;
    static constexpr uint32_t kStorageMagicHead = marrowin2::Ferrowane::kStorageMagicHead;
    static constexpr uint32_t kStorageMagicTail = marrowin2::Ferrowane::kStorageMagicTail;
    static constexpr uint32_t kKitVersion = marrowin2::Ferrowane::kCurrentKitVersion;
    static constexpr uint32_t kSoundVersion = marrowin2::Ferrowane::kCurrentSoundVersion;
    static constexpr uint32_t kFxVersion = marrowin2::Ferrowane::kCurrentFxVersion;
    static constexpr uint32_t kMidiSetupVersion = marrowin2::Ferrowane::kCurrentMidiSetupVersion;
    static constexpr int kSoloRow = marrowin2::kSoloRow;
    static constexpr int kMuteRow = marrowin2::kMuteRow;
    static constexpr int kPatternMuteRow = marrowin2::kPatternMuteRow;
    static constexpr int kLevelRow = marrowin2::kTrackLevelRow;
    static constexpr int kActiveTrackRow = marrowin2::kActiveTrackRow;
    static constexpr int kGlobalModeRow = marrowin2::kGlobalModeRow;

    // Record and notification types besides unit::KitRecordTypes'.
    static constexpr uint8_t kKitSetup = 15;
    static constexpr uint8_t kVoiceConfig = 16;
    static constexpr uint8_t kSettings = 25;
    static constexpr uint8_t kSettingsValue = 26;
    static constexpr uint8_t kImage = 28;
    static constexpr uint8_t kPool = 36;
    static constexpr uint8_t kPoolListing = 37;
    static constexpr uint8_t kLibrary = 38;
    static constexpr uint8_t kBankListing = 39;
    static constexpr uint8_t kKitLibrary = 40;
    static constexpr uint8_t kKitBankListing = 41;
    static constexpr uint8_t kSessionState = 42;
    static constexpr uint8_t kSessionId = 43;
    static constexpr uint8_t kPatternMuteValue = 44;
    static constexpr uint8_t kPatternSettings = 45;
};

class Marrowin2Unit : public unit::KitFirmware<Marrowin2Layouts>
{
public:
    using KitSetup = marrowin2::Ferrowane::LqAsyncKitSetupData;
    using VoiceConfig = marrowin2::Ferrowane::LqAsyncKitVoiceConfigData;

    static constexpr int kMachines = 5;

    Marrowin2Unit();

    // The effect block's word that holds a slot, or -1 for a slot no word
    // holds.
    static int fxWordOfSlot(int slot);

    // Records in the stored layouts from the readers' host records: what
    // the readers give back.
    static Sound storedSound(const marrowin2::Ferrowane::SoundRecord& sound);
    static Fx storedFx(const marrowin2::Ferrowane::FxParamsRecord& fx);
    static MidiSetup storedMidiSetup(const marrowin2::Ferrowane::MidiSetupRecord& setup);

    // The reader's default sound of machine (track mod 5) and filter type 0,
    // named "SIM SOUND <track + 1>".
    static Sound startingSound(int track);
    // "SIMULATED KIT" with its magic words: starting sounds, the effect
    // block, MIDI setups and voice configuration at the default builders'
    // values, the track levels and masks at the kit reader's defaults.
    static Kit startingKit();
    // Every field at the value the settings reader puts in its place.
    static Settings startingSettings();

private:
    // What a write or the unit's own controls bring (unit::KitFirmware).
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override;
    bool applySoundValue(uint16_t track, int row, uint16_t value);
    bool applyFxValue(int row, uint16_t value);
    Outcome applyKitRecord(unit::UnitBehaviourLink& unit, uint8_t type, std::span<const uint8_t> payload) override;
    // A setup whose track is its record's and that the sound reader takes.
    bool takeSoundSetup(Sound& sound, uint16_t track, const SoundSetup& wire) override;
    Outcome applyKitSetup(unit::UnitBehaviourLink& unit, std::span<const uint8_t> payload);
    Outcome applyVoiceConfig(unit::UnitBehaviourLink& unit, std::span<const uint8_t> payload);
    Outcome applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) override;

    // What the unit reads from the kit besides its record and the effect
    // setup: the kit setup and the voice configuration; from a track's
    // sound: its setup.
    void publishKitParts(unit::UnitRecords& records) override;
    void publishTrackParts(unit::UnitRecords& records, uint16_t track, const Sound& sound) override;
};

// A fresh Marrowin2Unit for every Marrowin II unit made from now on (product
// type 42, unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_marrowin2
