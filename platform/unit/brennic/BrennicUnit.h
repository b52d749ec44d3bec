#pragma once

// The simulated Brennic's firmware: the least of the unit's side that runs
// the editor's flows. It keeps the kit the unit plays (its four track
// sounds, the FX and CV setups, the twelve performance slots and the poly
// bytes), the 128 kit slots of the project with their names, the project
// settings and globals, the sound pool (128 slots) and library (16 banks of
// 256, of which the first two take sounds) and the total recall session with
// its project image, all in the stored layouts, and publishes each as the
// record the editor's reads ask for:
//
//   13 kit (layout 11)           4/t sound of track t (layout 6)
//   6/t sound setup of t         9/4 FX setup          12/5 CV setup
//   15 kit setup                 16/n performance slot n
//   24 project settings          21 project globals    27 project image
//   36 pool listing              38/b library bank b   40 session id
//   41 kit names                 42 active kit
//
// The editor's single values land in their stored words and are never
// echoed: kinds 5 (sound of track a), 8 (FX) and 11 (CV) by the row of
// their wire number and its group index; 14 the track levels and the
// performance macros; 25 the track mutes and the active edit track. Whole
// records (6 sound setup, 9 FX and 12 CV modulation, 15 kit setup, 16
// performance slot, 27 image) change the store; the kit, sound, pool and
// library commands change it and announce each change; the total recall
// command (0x50) moves the session through its states, each reported as
// notification 39. The realtime controllers and note events the processor
// streams are counted. A change made on the unit (changeOnUnit) is stored,
// then announced.

#include "models/brennic/model/data/KitLayouts.h"
#include "models/brennic/model/data/ProjectLayouts.h"
#include "platform/unit/KitSlots.h"
#include "platform/unit/ModelFirmware.h"
#include "platform/unit/SoundStorage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::unit_brennic
{
class BrennicUnit : public unit::ModelFirmware
{
public:
    using Kit = brennic::Brennic::kitStorage_v11_t;
    using Sound = brennic::Brennic::soundStorage_v6_t;
    using Fx = brennic::Brennic::fxSetupStorage_v4_t;
    using Cv = brennic::Brennic::cvSetupStorage_v5_t;
    using Performance = brennic::Brennic::perfParamStorage_v0_t;
    using Settings = brennic::Brennic::projectSettingsStorage_v5_t;
    using Globals = brennic::Brennic::projectGlobalsStorage_v11_t;

    static constexpr int kTracks = brennic::Brennic::kSynthTracks;
    static constexpr int kFxTrack = 4;
    static constexpr int kCvTrack = 5;
    static constexpr int kAllTracks = brennic::Brennic::kTracks;
    static constexpr int kPerformanceSlots = brennic::Brennic::kPerformanceSlots;
    static constexpr int kKits = 128;
    static constexpr int kPoolSlots = 128;
    static constexpr int kLibraryBanks = 16;
    static constexpr int kStoredBanks = 2;

    // What a sound read answers: the editor's container, the layout first
    // and zeros after it.
    static constexpr size_t kSoundBytes = sizeof(brennic::Brennic::soundStorageContainer_t);

    // Record, notification, value and command data types.
    static constexpr uint8_t kRealtimeControllers = 2;
    static constexpr uint8_t kNoteEvents = 3;
    static constexpr uint8_t kSound = 4;
    static constexpr uint8_t kSoundValue = 5;
    static constexpr uint8_t kSoundSetup = 6;
    static constexpr uint8_t kFxValue = 8;
    static constexpr uint8_t kFxSetup = 9;
    static constexpr uint8_t kCvValue = 11;
    static constexpr uint8_t kCvSetup = 12;
    static constexpr uint8_t kKit = 13;
    static constexpr uint8_t kKitValue = 14;
    static constexpr uint8_t kKitSetup = 15;
    static constexpr uint8_t kPerformance = 16;
    static constexpr uint8_t kGlobals = 21;
    static constexpr uint8_t kSettings = 24;
    static constexpr uint8_t kSettingsValue = 25;
    static constexpr uint8_t kImage = 27;
    static constexpr uint8_t kPool = 35;
    static constexpr uint8_t kPoolListing = 36;
    static constexpr uint8_t kLibrary = 37;
    static constexpr uint8_t kBankListing = 38;
    static constexpr uint8_t kSessionState = 39;
    static constexpr uint8_t kSessionId = 40;
    static constexpr uint8_t kKitNames = 41;
    static constexpr uint8_t kActiveKit = 42;

    // Commands besides the kit slots' (KitSlots.h), the storage's
    // (SoundStorage.h) and total recall: what the processor streams.
    static constexpr uint8_t kRealtimeController = 0x32;
    static constexpr uint8_t kNoteEvent = 0x33;

    BrennicUnit();

    // The store, host order (for tests).
    const Kit& kit() const { return slots_.kit(); }
    const std::optional<Kit>& savedKit(int slot) const { return slots_.saved(slot); }
    int activeKit() const { return slots_.active(); }
    const Settings& settings() const { return settings_; }
    const Globals& globals() const { return globals_; }
    const std::optional<Sound>& poolSound(int slot) const { return storage_.pool(slot); }
    const std::optional<Sound>& librarySound(int position) const { return storage_.library(position); }
    uint64_t controllersReceived() const { return controllers_; }
    uint64_t noteEventsReceived() const { return noteEvents_; }

    // A track's sound at the reader's defaults, named "NEW SOUND" (what a
    // cleared sound holds).
    static Sound clearedSound(int track);
    // The sound a track starts with: the cleared sound named "SIM SOUND n"
    // (n = track + 1).
    static Sound startingSound(int track);
    // "NEW KIT" of cleared sounds, the FX and CV setups at their defaults,
    // the performance slots unrouted (what a cleared kit holds).
    static Kit clearedKit();
    // "SIMULATED KIT" of starting sounds.
    static Kit startingKit();
    // The image the session starts with: 20,000 bytes of the record pattern
    // (seed 27).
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

    bool applyKitValue(int row, uint16_t a, uint16_t value);
    bool applySettingsValue(int row, uint16_t a, uint16_t value);
    // The kit and everything read from it: its sounds, their setups, the FX,
    // CV and kit setups and the performance slots.
    void publishKit(unit::UnitBehaviourLink& unit);
    void publishSettings(unit::UnitBehaviourLink& unit);
    void publishGlobals(unit::UnitBehaviourLink& unit);

    unit::KitSlots<Kit, Sound> slots_;
    Kit& kit_ = slots_.kit();
    Settings settings_{};
    Globals globals_{};
    unit::SoundStorage<Sound> storage_;
    uint64_t controllers_ = 0;
    uint64_t noteEvents_ = 0;
};

// A fresh BrennicUnit for every Brennic unit made from now on (product types
// 2, 5 and 17, unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_brennic
