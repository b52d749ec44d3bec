#pragma once

// The simulated Quillon II's firmware: the least of the unit's side that
// runs the editor's flows. It keeps the kit the unit plays (its sixteen
// track sounds, the FX block, the sixteen MIDI setups), the kit's pattern
// mutes, the project settings with their 1024 sample slots, the sound pool
// (128 slots), the sound library (8 banks of 256), the kit library (8 banks
// of 128 kits), a small sample file system and the total recall session with
// its project image, all in the stored layouts, and publishes each as the
// record the editor's reads ask for:
//
//   14 kit (version 4)          4/t sound of track t (version 3)
//   6/t sound setup of t        7/t slices of t         10/16 FX setup
//   16 kit setup                26 project settings     29 project image
//   38 pool listing             40/b library bank b     42/b kit bank b
//   44 session id               46 pattern settings
//
// The sample file system's reads (32 file information and 33 waveform by
// sample key, 34 file information by node, 35 a directory listing) and the
// sample slot commands are unit::SampleFileTree's in the form that tells a
// file's channels, over the unit's nodes.
//
// The editor's single values (kinds 5, 9, 15, 27 and 45, keyed by Lq id)
// land in their stored values by the parameter's block and are never
// echoed; whole records (6 sound setup, 16 kit setup, 10 FX setup, 29 image)
// replace what they carry; the pool, library, kit library and sample slot
// commands change the store and announce each change; the preview command
// is counted; the total recall command (0x50) moves the session through its
// states, each reported as notification 43. A change made on the unit
// (changeOnUnit) is stored, then announced.

#include "models/quillon2/model/data/SetupRecords.h"
#include "models/quillon2/model/data/StorageLayouts.h"
#include "platform/unit/KitLibrary.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SampleFileTree.h"
#include "platform/unit/SoundStorage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace linqora::unit_quillon2
{
class Quillon2Unit : public unit::ModelFirmware
{
public:
    using Kit = quillon2::Ferrowane::kitStorage_v4_t;
    using Sound = quillon2::Ferrowane::soundStorage_v3_t;
    using Fx = quillon2::Ferrowane::fxParamsStorage_t;
    using MidiSetup = quillon2::Ferrowane::midiSetupStorage_t;
    using Settings = quillon2::Ferrowane::projectSettingsStorage_v1_t;
    using SoundSetup = quillon2::LqAsyncSoundSetupData;
    using KitSetup = quillon2::LqAsyncKitSetupData;

    static constexpr int kTracks = quillon2::Ferrowane::kTracks;
    static constexpr uint16_t kFxTrack = 16;
    static constexpr int kSampleSlots = quillon2::Ferrowane::kSampleSlotEntries;
    static constexpr int kPoolSlots = 128;
    static constexpr int kLibraryBanks = 8;
    static constexpr int kKitBanks = 8;
    static constexpr int kKitsPerBank = 128;
    static constexpr int kStartingKits = 4;
    static constexpr size_t kImageBytes = 20000;
    static constexpr size_t kSlicesBytes = 64 * 12;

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

    // The storage areas of the commands (header byte 15).
    static constexpr uint8_t kSampleFileSystem = 0x24;
    static constexpr uint8_t kPool = 0x25;
    static constexpr uint8_t kLibrary = 0x27;
    static constexpr uint8_t kKitLibrary = 0x29;

    // Commands: the storage areas' (0x42..0x45, SoundStorage's, KitLibrary's
    // and the sample slots'), the preview and total recall.
    static constexpr uint8_t kClearSampleSlot = unit::SampleFileTree::kClearSampleSlot;
    static constexpr uint8_t kAssignSample = unit::SampleFileTree::kAssignSample;
    static constexpr uint8_t kPreview = 52;
    static constexpr uint8_t kTotalRecall = 0x50;

    // The parameter table's rows of the kit's and the settings' values.
    static constexpr int kSoloRow = 7;
    static constexpr int kMuteRow = 8;
    static constexpr int kPatternMuteRow = 9;
    static constexpr int kLevelRow = 10;
    static constexpr int kActiveTrackRow = 15;
    static constexpr int kGlobalModeRow = 16;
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

    // The store, host order (for tests).
    const Kit& kit() const { return kit_; }
    const Sound& sound(int track) const { return kit_.sounds[track]; }
    const Settings& settings() const { return settings_; }
    // The settings' solo bits (the word after the mutes, which the editor
    // does not read).
    uint16_t soloMask() const { return static_cast<uint16_t>(settings_.notRead14); }
    uint16_t patternMutes() const { return patternMutes_; }
    const std::optional<Sound>& poolSound(int slot) const { return storage_.pool(slot); }
    const std::optional<Sound>& librarySound(int position) const { return storage_.library(position); }
    // The kit library's kit at a position; none for an empty place.
    const Kit* libraryKit(int position) const { return kits_.kit(position); }
    uint64_t previews() const { return previews_; }

    // The stored index of a block index in a sound's stored values (the one
    // the reader takes last), or -1 for a block no stored value holds.
    static int storedIndexOfBlock(int block);
    // The same in the FX block's stored values.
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
    // The record pattern (seed 29) of 20,000 bytes.
    static const std::vector<uint8_t>& startingImage();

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

    // unit::UnitBehaviour
    // The sample file system's reads, answered from their words (refused
    // when nothing answers them); every other read is the records'.
    std::optional<unit::ReadAnswer> answerRead(unit::UnitBehaviourLink& unit,
                                               const unit::AsyncPacket& request) override;

    bool applySoundValue(uint16_t track, int row, uint16_t value);
    bool applyFxValue(int row, uint16_t value);
    bool applySettingsValue(uint16_t track, int row, uint16_t value);
    bool sampleSlotCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint16_t slot,
                           std::span<const uint8_t> payload);
    // The kit and everything read from it: its sounds with their setups and
    // slices, the FX setup and the kit setup.
    void publishKit(unit::UnitBehaviourLink& unit);
    void publishKitRecord(unit::UnitBehaviourLink& unit);
    void publishTrack(unit::UnitBehaviourLink& unit, int track);
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishPatternSettings(unit::UnitBehaviourLink& unit);

    Kit kit_{};
    Settings settings_{};
    uint16_t patternMutes_ = 0;
    unit::SoundStorage<Sound> storage_;
    unit::KitLibrary<Kit> kits_;
    uint64_t previews_ = 0;
};

// A fresh Quillon2Unit for every Quillon II unit made from now on (product
// type 39, unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_quillon2
