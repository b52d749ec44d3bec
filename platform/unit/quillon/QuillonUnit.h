#pragma once

// The simulated Quillon's firmware (unit::ModelFirmware). Its store: the kit
// the unit plays (its eight track sounds, the FX setup, the MIDI setups), the
// kit's pattern mutes, the project settings with their sample slots, the
// sound pool (128 slots) and library (8 banks of 256), a small sample file
// system and the project image. Its records:
//
//   13 kit (version 10)          4/t sound of track t (version 3)
//   6/t sound setup of t         9/16 FX setup          15 kit name
//   24 project settings (v7)     27 project image       36 pool listing
//   38/b library bank b          40 session id          42 pattern mutes
//
// and the sample file system's reads: 30 file information and 31 waveform
// by sample key, 32 file information by node, 33 a directory listing.
//
// Its single values (kinds 5, 8, 14, 25 and 41) land in their stored words
// by device number or on the track rows; its records 6, 9, 15 and 27
// replace what they carry; its storage areas are the sample slots (34), the
// pool (35) and the library (37); its preview command is counted; its
// session reports notification 39.

#include "models/quillon/model/data/StorageLayouts.h"
#include "platform/unit/KitUnitTypes.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SampleFileTree.h"
#include "platform/unit/SoundStorage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace linqora::unit_quillon
{
class QuillonUnit : public unit::ModelFirmware, public unit::SampleKitTypes
{
public:
    using Kit = quillon::Quillon::kitStorage_v10_t;
    using Sound = quillon::Quillon::soundStorage_v3_t;
    using Fx = quillon::Quillon::fxSetupStorage_v3_t;
    using MidiSetup = quillon::Quillon::midiSetupStorage_v1_t;
    using Settings = quillon::Quillon::projectSettingsStorage_v7_t;
    using SoundSetup = quillon::Quillon::LqAsyncSoundSetupData;

    static constexpr int kTracks = quillon::Quillon::kTracks;
    static constexpr int kMutedTracks = 16; // the audio and the MIDI tracks
    static constexpr uint16_t kFxTrack = 16;
    static constexpr int kSampleSlots = quillon::Quillon::kSettingsSampleSlots;
    static constexpr int kPoolSlots = 128;
    static constexpr int kLibraryBanks = 8;
    static constexpr size_t kImageBytes = 20000;

    // Record and notification types besides the shared ones
    // (unit::SampleKitTypes).
    static constexpr uint8_t kKitName = 15;
    static constexpr uint8_t kPatternMuteValue = 41;
    static constexpr uint8_t kPatternSettings = 42;

    // The parameter table's rows of the kit's and the settings' values.
    static constexpr int kSoloRow = 7;
    static constexpr int kMuteRow = 8;
    static constexpr int kPatternMuteRow = 9;
    static constexpr int kLevelRow = 10;
    static constexpr int kActiveTrackRow = 15;
    static constexpr int kGlobalModeRow = 16;

    // One node of the sample file system.
    using Node = unit::SampleFileTree::Node;
    // The nodes: 1 the top's parent, 2 the top (the directory the editor
    // lists first), 3 a folder in it, 4..7 the four files in it, which the
    // project's sample slots 1..4 hold.
    static std::span<const Node> nodes();
    // A file with this key; none for any other key.
    static const Node* fileWithKey(uint32_t hash, uint32_t size);

    QuillonUnit();

    // The store, host order (for tests).
    const Kit& kit() const { return kit_; }
    const Sound& sound(int track) const { return kit_.sounds[track].v3; }
    const Settings& settings() const { return settings_; }
    // The settings' solo bits (the word after the mutes, which the editor
    // does not read).
    uint16_t soloMask() const { return settings_.notRead0E; }
    uint8_t patternMutes() const { return patternMutes_; }
    const std::optional<Sound>& poolSound(int slot) const { return storage_.pool(slot); }
    const std::optional<Sound>& librarySound(int position) const { return storage_.library(position); }
    uint64_t previews() const { return previews_; }

    // The parameter table's defaults of a sound by device number for a
    // machine (0..3), of the FX and of the MIDI setups (0 where the record's
    // map has no row).
    static std::array<uint16_t, quillon::Quillon::kDeviceParameters> soundDefaults(int machine);
    static std::array<uint16_t, quillon::Quillon::kDeviceParameters> fxDefaults();
    static std::array<uint16_t, quillon::Quillon::kDeviceParameters> midiDefaults();
    // The stored word of a device number in a sound, an FX or a MIDI setup
    // record, or -1 for a number the record does not store.
    static int soundWordOf(int device);
    static int fxWordOf(int device);
    static int midiWordOf(int device);

    // Machine type 0 at the table's defaults on sample slot n (track n - 1)
    // with the slot's sample, named "SIM SOUND n".
    static Sound startingSound(int track);
    // "SIMULATED KIT" of starting sounds, the FX and MIDI setups at their
    // defaults, the track levels and masks at the kit reader's defaults.
    static Kit startingKit();
    // Version 7 at the settings reader's defaults, sample slots 1..4 holding
    // the four files.
    static Settings startingSettings();
    // The record pattern (seed 27) of 20,000 bytes.
    static const std::vector<uint8_t>& startingImage();

private:
    // unit::ModelFirmware
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override;
    // Settings values publish the settings, pattern mutes their record,
    // every other kind the kit.
    void publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t a) override;
    Outcome applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                        std::span<const uint8_t> payload) override;
    Outcome applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) override;
    void publishAll(unit::UnitBehaviourLink& unit) override;
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override;

    bool applySoundValue(uint16_t track, int row, uint16_t value);
    bool applyFxValue(int row, uint16_t value);
    bool applySettingsValue(uint16_t track, int row, uint16_t value);
    void sampleSlotChanged(unit::UnitBehaviourLink& unit, uint16_t slot,
                           const unit::SampleFileTree::SlotSample& sample) override;
    // The kit and everything read from it: its sounds, their setups, the FX
    // setup and the kit name.
    void publishKit(unit::UnitBehaviourLink& unit);
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishPatternSettings(unit::UnitBehaviourLink& unit);

    Kit kit_{};
    Settings settings_{};
    uint8_t patternMutes_ = 0;
    unit::SoundStorage<Sound> storage_;
    uint64_t previews_ = 0;
};

// A fresh QuillonUnit for every Quillon unit made from now on (product type
// 14, unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_quillon
