#pragma once

// The simulated Torvasse's firmware (unit::ModelFirmware). Its store: the kit
// the unit plays (its twelve track sounds, the FX setup, the performance and
// scene assignments), the 128 kit slots of the project with their names, the
// project settings with their sample slots, one global slot, the sound pool
// (128 slots) and library (16 banks of 256), a small sample file system and
// the project image. Its records:
//
//   13 kit (layout 6)            4/t sound of track t (layout 4)
//   6/t sound setup of t         9/12 FX setup         15 kit setup
//   16 performance setup         17 scene setup        21 global slot
//   24 project settings          27 project image      36 pool listing
//   38/b library bank b          40 session id         41 kit names
//   42 active kit
//
// and the sample file system's reads: 30 file information and 31 waveform
// by sample key, 32 file information by node, 33 a directory listing.
//
// Its single values (kinds 5, 8, 14, 25) land in their stored slots by
// logical position; its records 6, 15, 16, 17 and 27 change the store; its
// commands are the kit slots' and a track sound's (unit::KitSlots), the
// storage areas' (the sample slots 34, the pool 35, the library 37) and the
// preview, which plays a sample on a track; its session reports
// notification 39.

#include "models/torvasse/model/data/StorageLayouts.h"
#include "platform/unit/KitSlots.h"
#include "platform/unit/KitUnitTypes.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SampleFileTree.h"
#include "platform/unit/SoundStorage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace linqora::unit_torvasse
{
class TorvasseUnit : public unit::ModelFirmware, public unit::SampleKitTypes
{
public:
    using Kit = torvasse::Torvasse::kitStorage_v6_t;
    using Sound = torvasse::Torvasse::soundStorage_v4_t;
    using Settings = torvasse::Torvasse::projectSettingsStorage_v3_t;
    using Globals = torvasse::Torvasse::projectGlobalsStorage_v2_t;

    static constexpr int kTracks = 12;
    static constexpr int kFxTrack = 12;
    static constexpr int kKits = 128;
    static constexpr int kSampleSlots = 128;
    static constexpr int kPoolSlots = 128;
    static constexpr int kLibraryBanks = 16;

    // What each read answers: the sizes the editor's receptions take (a kit
    // and a sound fill the editor's containers, the newest layout first and
    // zeros after it).
    static constexpr size_t kKitBytes = 2695;
    static constexpr size_t kSoundBytes = 172;

    // Record and notification types besides the shared ones
    // (unit::SampleKitTypes).
    static constexpr uint8_t kKitSetup = 15;
    static constexpr uint8_t kPerformanceSetup = 16;
    static constexpr uint8_t kSceneSetup = 17;
    static constexpr uint8_t kGlobals = 21;
    static constexpr uint8_t kKitNames = 41;
    static constexpr uint8_t kActiveKit = 42;

    // Commands. The kit's (data type 13) and a track sound's (data type 4)
    // take their 16-bit argument.
    static constexpr uint8_t kReloadKit = unit::kit_commands::kReload;
    static constexpr uint8_t kSaveKit = unit::kit_commands::kSave;
    static constexpr uint8_t kClearKit = unit::kit_commands::kClear;
    static constexpr uint8_t kLoadKit = unit::kit_commands::kLoad;
    static constexpr uint8_t kSaveKitTo = unit::kit_commands::kSaveTo;
    static constexpr uint8_t kReloadSound = unit::kit_commands::kReloadSound;
    static constexpr uint8_t kClearSound = unit::kit_commands::kClearSound;

    // One node of the sample file system.
    using Node = unit::SampleFileTree::Node;
    // The nodes: 1 the top's parent, 2 the top (the directory the editor
    // lists first), 3 a folder in it, 4..7 the four files in it.
    static std::span<const Node> nodes();
    // A file with this key; none for any other key.
    static const Node* fileWithKey(uint32_t hash, uint32_t size);

    struct Preview
    {
        bool playing = false;
        int track = 0;
        uint32_t hash = 0;
        uint32_t size = 0;
    };

    TorvasseUnit();

    // The store, host order (for tests).
    const Kit& kit() const { return kit_; }
    const std::optional<Kit>& savedKit(int slot) const { return slots_.saved(slot); }
    int activeKit() const { return slots_.active(); }
    const Settings& settings() const { return settings_; }
    const Globals& globals() const { return globals_; }
    const std::optional<Sound>& poolSound(int slot) const { return storage_.pool(slot); }
    const std::optional<Sound>& librarySound(int position) const { return storage_.library(position); }
    const Preview& preview() const { return preview_; }

    // A track's sound as the editor's defaults make it: the track's default
    // machine and the table's defaults, through the slot maps, no tags,
    // named "NEW SOUND" (what a cleared sound holds).
    static Sound clearedSound(int track);
    // The sound a track starts with: the cleared sound named "SIM SOUND n"
    // (n = track + 1), tags 1 << track.
    static Sound startingSound(int track);
    // "NEW KIT" of cleared sounds, the FX track at its defaults, no
    // assignments (what a cleared kit holds).
    static Kit clearedKit();
    // "SIMULATED KIT" of starting sounds.
    static Kit startingKit();
    // The stored index of a sound's or the FX track's logical position, or
    // -1 outside the stored positions.
    static int storedSoundIndex(int position);
    static int storedFxIndex(int position);
    // The image the session starts with: the record pattern (seed 27) of a
    // version 8 image's size, its version word set.
    static const std::vector<uint8_t>& startingImage();

private:
    // unit::ModelFirmware
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override;
    // Settings values publish the settings, every other kind the kit.
    void publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t a) override;
    Outcome applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                        std::span<const uint8_t> payload) override;
    Outcome applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) override;
    void publishAll(unit::UnitBehaviourLink& unit) override;
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override;

    void sampleSlotChanged(unit::UnitBehaviourLink& unit, uint16_t slot,
                           const unit::SampleFileTree::SlotSample& sample) override;
    bool previewCommand(std::span<const uint8_t> payload);
    // The kit and everything read from it: its sounds, their setups, the FX,
    // kit, performance and scene setups.
    void publishKit(unit::UnitBehaviourLink& unit);
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishGlobals(unit::UnitBehaviourLink& unit);

    unit::KitSlots<Kit, Sound> slots_; // kKits
    Kit& kit_ = slots_.kit();
    Settings settings_{};
    Globals globals_{};
    unit::SoundStorage<Sound> storage_;
    Preview preview_;
};

// A fresh TorvasseUnit for every Torvasse unit made from now on (product
// types 8 and 20, unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_torvasse
