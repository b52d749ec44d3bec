#pragma once

// The simulated Quillon II's firmware (unit::KitFirmware). Its store: the
// kit the unit plays (its sixteen track sounds, the FX block, the sixteen
// MIDI setups), the kit's pattern mutes, the project settings with their
// 1024 sample slots, the sound pool (128 slots), the sound library (8 banks
// of 256), the kit library (8 banks of 128 kits), a small sample file system
// whose records tell a file's channels, and the project image. Its records:
//
//   14 kit (version 4)          4/t sound of track t (version 3)
//   6/t sound setup of t        7/t slices of t         10/16 FX setup
//   16 kit setup                26 project settings     29 project image
//   38 pool listing             40/b library bank b     42/b kit bank b
//   44 session id               46 pattern settings
//
// and the sample file system's reads: 32 file information and 33 waveform by
// sample key, 34 file information by node, 35 a directory listing.
//
// Its single values (kinds 5, 9, 15, 27 and 45) are keyed by Lq id and land
// in their stored values by the parameter's block or on the track page's
// rows; its records 6, 16, 10 and 29 replace what they carry; its storage
// areas are the sample slots, the pool, the library and the kit library;
// its preview command is counted; its session reports notification 43.

#include "models/quillon2/model/data/CommandAreas.h"
#include "models/quillon2/model/data/ParameterTable.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/SetupRecords.h"
#include "models/quillon2/model/data/StorageByteOrder.h"
#include "models/quillon2/model/data/StorageLayouts.h"
#include "platform/unit/KitFirmware.h"
#include "platform/unit/SampleFileTree.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit_quillon2
{
// The Quillon II's layouts and numbers (unit::KitFirmware).
struct Quillon2Layouts : unit::KitLayoutDefaults
{
    using Kit = quillon2::Ferrowane::kitStorage_v4_t;
    using Sound = quillon2::Ferrowane::soundStorage_v3_t;
    using Settings = quillon2::Ferrowane::projectSettingsStorage_v1_t;
    using SoundSetup = quillon2::LqAsyncSoundSetupData;
    static void toWire(const Kit& kit, Kit& wire) { quillon2::Ferrowane::swapByteOrder(kit, wire); }
    static void toWire(const Sound& sound, Sound& wire) { quillon2::Ferrowane::swapByteOrder(sound, wire); }
    static void toWire(const Settings& settings, Settings& wire) { quillon2::Ferrowane::swapByteOrder(settings, wire); }
    // Where the settings keep the track page's values.
    static void setActiveTrack(Settings& settings, int8_t track) { settings.activeEditTrack = track; }
    static void setGlobalMode(Settings& settings, int16_t mask) { settings.levels.values[0] = mask; }
    static void setTrackLevel(Settings& settings, int track, int16_t level)
    {
        settings.levels.values[1 + track] = level;
    }
    static int16_t mutes(const Settings& settings) { return settings.trackMuteMask; }
    static void setMutes(Settings& settings, int16_t mutes) { settings.trackMuteMask = mutes; }
    // A sound's stored values and the block each holds.
    static uint16_t* soundValues(Sound& sound) { return sound.values; }
    static const auto& storedSlots() { return quillon2::storageToBlockIndex; }
    static constexpr int kLqIdCount = quillon2::kLqIdCount;
    static constexpr int (*kRowOfLqId)(int lqId) = &quillon2::getLogicalParamIdFromLqId;

    static constexpr int kTracks = quillon2::Ferrowane::kTracks;
    static constexpr size_t kNameBytes = 16;
    static constexpr uint32_t kStorageMagicHead = quillon2::Ferrowane::kStorageMagicHead;
    static constexpr uint32_t kStorageMagicTail = quillon2::Ferrowane::kStorageMagicTail;
    static constexpr uint32_t kKitVersion = quillon2::Ferrowane::kCurrentKitVersion;
    static constexpr uint32_t kSoundVersion = quillon2::Ferrowane::kCurrentSoundVersion;
    static constexpr uint32_t kFxVersion = quillon2::Ferrowane::kCurrentFxVersion;
    static constexpr uint32_t kMidiSetupVersion = quillon2::Ferrowane::kCurrentMidiSetupVersion;
    static constexpr int kSoloRow = quillon2::kSoloRow;
    static constexpr int kMuteRow = quillon2::kMuteRow;
    static constexpr int kPatternMuteRow = quillon2::kPatternMuteRow;
    static constexpr int kLevelRow = quillon2::kLevelRow;
    static constexpr int kActiveTrackRow = quillon2::kActiveTrackRow;
    static constexpr int kGlobalModeRow = quillon2::kGlobalModeRow;

    // Record and notification types.
    static constexpr uint8_t kSound = 4;
    static constexpr uint8_t kSoundValue = 5;
    static constexpr uint8_t kSoundSetup = 6;
    static constexpr uint8_t kSampleSlices = 7;
    static constexpr uint8_t kFxValue = 9;
    static constexpr uint8_t kFxSetup = 10;
    static constexpr uint8_t kKit = 14;
    static constexpr uint8_t kKitValue = 15;
    static constexpr uint8_t kKitSetup = 16;
    static constexpr uint8_t kSettings = 26;
    static constexpr uint8_t kSettingsValue = 27;
    static constexpr uint8_t kImage = 29;
    static constexpr uint8_t kSampleInfo = 32;
    static constexpr uint8_t kSampleWaveform = 33;
    static constexpr uint8_t kFileName = 34;
    static constexpr uint8_t kDirListing = 35;
    static constexpr uint8_t kPoolListing = 38;
    static constexpr uint8_t kBankListing = 40;
    static constexpr uint8_t kKitBankListing = 42;
    static constexpr uint8_t kSessionState = 43;
    static constexpr uint8_t kSessionId = 44;
    static constexpr uint8_t kPatternMuteValue = 45;
    static constexpr uint8_t kPatternSettings = 46;

    // The storage areas of the commands (unit::storage_commands, and the
    // sample slots' two of them).
    static constexpr uint8_t kSampleFileSystem = quillon2::CommandArea::kSampleFileSystem;
    static constexpr uint8_t kPool = quillon2::CommandArea::kPool;
    static constexpr uint8_t kLibrary = quillon2::CommandArea::kLibrary;
    static constexpr uint8_t kKitLibrary = quillon2::CommandArea::kKitLibrary;
};

class Quillon2Unit : public unit::KitFirmware<Quillon2Layouts>
{
public:
    using KitSetup = quillon2::LqAsyncKitSetupData;

    static constexpr int kSampleSlots = quillon2::Ferrowane::kSampleSlotEntries;
    static constexpr size_t kSlicesBytes = 64 * 12;

    // The block index of a sound's sample slot.
    static constexpr int kSampleSlotBlock = 28;

    // One node of the sample file system.
    using Node = unit::SampleFileTree::Node;
    // The nodes: 1 the top's parent, 2 the top (the directory the editor
    // lists first), 3 a folder in it, 4..7 the four files in it (5 and 7
    // stereo), which the project's sample slots 1..4 hold.
    static std::span<const Node> nodes();
    // The numbers and form of the sample file system's records.
    static const unit::SampleFileTree::Records& fileRecords();

    Quillon2Unit();

    uint64_t previews() const { return previews_; }

    // The stored index of a block index in the FX block's stored values, or
    // -1 for a block no stored value holds.
    static int fxStoredIndexOfBlock(int block);

    // Records in the stored layouts from the readers' host records: what
    // the readers give back (the values the readers do not take are 0).
    static Sound storedSound(const quillon2::Ferrowane::sound_t& sound);
    static Fx storedFx(const quillon2::Ferrowane::fxParams_t& fx);
    static MidiSetup storedMidiSetup(const quillon2::Ferrowane::midiSetup_t& setup);

    // The default sound of machine type 0 and filter type 0 (the readers'
    // defaults) on sample slot n (1..4, track n - 1, then again) with the
    // slot's sample, named "SIM SOUND <track + 1>".
    static Sound startingSound(int track);
    // "SIMULATED KIT" with the storage magic words: starting sounds, the FX
    // block and MIDI setups at the default builders' values, the track
    // levels and masks at the kit reader's defaults.
    static Kit startingKit();
    // Version 1 with every field at the value the settings reader puts in its
    // place, sample slots 1..4 holding the four files.
    static Settings startingSettings();

private:
    // What a write or the unit's own controls bring (unit::KitFirmware):
    // a sound's and the FX block's values by block, the track page's rows of
    // the kit and the settings, whole records, the commands of the storage
    // areas and the preview, a sample slot's new sample.
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override;
    bool applySoundValue(uint16_t track, int row, uint16_t value);
    bool applyFxValue(int row, uint16_t value);
    Outcome applyKitRecord(unit::UnitBehaviourLink& unit, uint8_t type, std::span<const uint8_t> payload) override;
    // A setup the sound reader takes.
    bool takeSoundSetup(Sound& sound, uint16_t track, const SoundSetup& wire) override;
    Outcome applyKitSetup(unit::UnitBehaviourLink& unit, std::span<const uint8_t> payload);
    Outcome applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) override;
    void sampleSlotChanged(unit::UnitBehaviourLink& unit, uint16_t slot,
                           const unit::SampleFileTree::SlotSample& sample) override;

    // What the unit reads from the kit besides its record and the FX setup:
    // the kit setup; from a track's sound: its setup and slices.
    void publishKitParts(unit::UnitRecords& records) override;
    void publishTrackParts(unit::UnitRecords& records, uint16_t track, const Sound& sound) override;
    // KitFirmware's lines and the previews.
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override;

    uint64_t previews_ = 0;
};

// A fresh Quillon2Unit for every Quillon II unit made from now on (product
// type 39, unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_quillon2
