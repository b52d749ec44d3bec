#pragma once

// The simulated Pembrak's firmware (unit::ModelFirmware). Its store: a kit
// with its twelve track sounds, the project settings, the pattern mutes, the
// sound pool (128 slots), the sound library (16 banks of 256 positions), the
// 64 global samples and the project image. Its records:
//
//   13 kit (layout 11)        4/t sound of track t (layout 7)
//   6/t sound setup of t      24 project settings
//   31 pool listing           33/b library bank b (8..15 always empty)
//   34 global samples         36 session id       38 pattern mutes
//   27 the project image
//
// Its single values (kinds 5, 8, 14, 25, 37) land in their stored slots;
// its records 15 kit setup, 6 sound setup and 27 image change the store; its
// storage areas are the pool (30) and the library (32), and the delete
// command on a track's sound (4) resets it; its session reports
// notification 35.

#include "models/pembrak/model/data/StorageLayouts.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SoundStorage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace linqora::unit_pembrak
{
class PembrakUnit : public unit::ModelFirmware
{
public:
    static constexpr int kTracks = 12;
    static constexpr int kPoolSlots = 128;
    static constexpr int kLibraryBanks = 16;
    static constexpr int kBankPositions = 256;
    static constexpr int kStoredBanks = 8; // positions 0..2047; banks 8..15 list nothing
    static constexpr int kSamples = 64;
    static constexpr size_t kStartingImageBytes = 20000;

    // Record and notification types.
    static constexpr uint8_t kSound = 4;
    static constexpr uint8_t kSoundValue = 5;
    static constexpr uint8_t kSoundSetup = 6;
    static constexpr uint8_t kFxValue = 8;
    static constexpr uint8_t kFxRecord = 9;
    static constexpr uint8_t kKit = 13;
    static constexpr uint8_t kKitValue = 14;
    static constexpr uint8_t kKitSetup = 15;
    static constexpr uint8_t kSettings = 24;
    static constexpr uint8_t kSettingsValue = 25;
    static constexpr uint8_t kImage = 27;
    static constexpr uint8_t kPool = 30;
    static constexpr uint8_t kPoolListing = 31;
    static constexpr uint8_t kLibrary = 32;
    static constexpr uint8_t kBankListing = 33;
    static constexpr uint8_t kSampleListing = 34;
    static constexpr uint8_t kSessionState = 35;
    static constexpr uint8_t kSessionId = 36;
    static constexpr uint8_t kPatternMuteValue = 37;
    static constexpr uint8_t kPatternSettings = 38;

    // Commands.
    static constexpr uint8_t kDelete = 66;
    static constexpr uint8_t kLoad = 67;
    static constexpr uint8_t kSave = 68;
    static constexpr uint8_t kCopy = 69;
    static constexpr uint8_t kTotalRecall = 80;

    PembrakUnit();

    // The store, host order (for tests).
    const pembrak::Wembel::kitStorage_v11_t& kit() const { return kit_; }
    const pembrak::Wembel::projectSettingsStorage_v3_t& settings() const { return settings_; }
    uint16_t patternMutes() const { return patternMutes_; }
    const std::optional<pembrak::Wembel::soundStorage_v7_t>& poolSound(int slot) const { return storage_.pool(slot); }
    const std::optional<pembrak::Wembel::soundStorage_v7_t>& librarySound(int position) const
    {
        return storage_.library(position);
    }

    // The sound a track starts with: its default machine and values, named
    // "SIM SOUND n" (n = track + 1), tags 1 << track.
    static pembrak::Wembel::soundStorage_v7_t startingSound(int track);
    // The stored slot (stored index into a sound's or the FX block's values)
    // of a record slot, or -1 when the unit stores none there.
    static int storedSoundIndex(int slot);
    static int storedFxIndex(int slot);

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

    bool applySoundValue(pembrak::Wembel::soundStorage_v7_t& sound, int track, int row, uint16_t value);
    void publishKit(unit::UnitBehaviourLink& unit);
    void publishSound(unit::UnitBehaviourLink& unit, int track); // record 4, 6 and the kit
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishSamples(unit::UnitBehaviourLink& unit);
    void publishPattern(unit::UnitBehaviourLink& unit);

    pembrak::Wembel::kitStorage_v11_t kit_{};
    pembrak::Wembel::projectSettingsStorage_v3_t settings_{};
    uint16_t patternMutes_ = 0;
    unit::SoundStorage<pembrak::Wembel::soundStorage_v7_t> storage_;
    struct Sample
    {
        bool present = false;
        std::string name;
    };
    std::array<Sample, kSamples> samples_;
};

// A fresh PembrakUnit for every Pembrak unit made from now on
// (unit::setDefaultUnitBehaviour for product type 33).
void installAsDefault();
} // namespace linqora::unit_pembrak
