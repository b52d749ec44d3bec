#pragma once

// What a Brennic keeps and answers, as little of it as the Brennic model's
// flows need (the reads of an open, edits, kit and sound commands, pool and
// library, changes made on the unit, total recall), on the framework's
// firmware (unit::ModelFirmware) and its shared pieces: the kit slots, the
// sound storage and the total recall session.
//
// Everything is held in the layouts of linqora::brennic_data, host order,
// and goes out big-endian through the data library's swapByteOrder: the kit
// played (layout 11: four sounds of layout 6, the FX and CV setups, twelve
// performance slots, the poly bytes), 128 kit slots with their names, the
// project settings and globals, a pool of 128 and a library of 16 banks (the
// first two stored), the session with its project image. Each record the
// model reads (ReadRequests.h) is published at the size its row names, under
// the type and argument its request goes out with:
//
//   kit 13          sound 4/track   sound setup 6/track   FX setup 9/4
//   CV setup 12/5   kit setup 15    performance 16/slot   settings 24
//   globals 21      image 27        pool 36               bank 38/bank
//   session id 40   kit names 41    active kit 42
//
// A single value names its row by its wire number: a sound's (kind 5, a the
// track), the FX track's (8) and the CV track's (11) land in the record word
// of the row's group index; the kit's (14) are the track levels and the
// performance macros, the settings' (25) the track mutes and the active edit
// track. None is echoed back. Record writes of the sound setup, the FX and CV
// modulation, the kit setup, a performance slot and the image replace what
// they carry. The realtime controllers and note events the processor
// streams are only counted.

#include "models/brennic/model/data/KitLayouts.h"
#include "models/brennic/model/data/ProjectLayouts.h"
#include "models/brennic/model/data/ReadRequests.h"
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
    // The data types of records, notifications, values and commands: the
    // model's read types where it reads them.
    enum : uint8_t
    {
        kRealtimeControllers = 2,
        kNoteEvents = 3,
        kSound = brennic::Brennic::ReadType::kSound,
        kSoundValue = 5,
        kSoundSetup = brennic::Brennic::ReadType::kSoundSetup,
        kFxValue = 8,
        kFxSetup = brennic::Brennic::ReadType::kFxSetup,
        kCvValue = 11,
        kCvSetup = brennic::Brennic::ReadType::kCvSetup,
        kKit = brennic::Brennic::ReadType::kKit,
        kKitValue = 14,
        kKitSetup = brennic::Brennic::ReadType::kKitSetup,
        kPerformance = brennic::Brennic::ReadType::kPerformanceSlot,
        kGlobals = brennic::Brennic::ReadType::kProjectGlobals,
        kSettings = brennic::Brennic::ReadType::kProjectSettings,
        kSettingsValue = 25,
        kImage = brennic::Brennic::ReadType::kProject,
        kPool = 35,
        kPoolListing = brennic::Brennic::ReadType::kSoundPoolListing,
        kLibrary = 37,
        kBankListing = brennic::Brennic::ReadType::kSoundBankListing,
        kSessionState = 39,
        kSessionId = brennic::Brennic::ReadType::kTotalRecallSessionId,
        kKitNames = brennic::Brennic::ReadType::kKitNameListing,
        kActiveKit = brennic::Brennic::ReadType::kActiveKitIndex,
        // What the processor streams (commands, besides the kit slots',
        // the storage's and total recall's).
        kRealtimeController = 0x32,
        kNoteEvent = 0x33,
    };

    // The arguments the FX and CV setups are read with, and the unit's sizes.
    enum : int
    {
        kTracks = brennic::Brennic::kSynthTracks,
        kFxTrack = 4,
        kCvTrack = 5,
        kKits = 128,
        kPoolSlots = 128,
        kLibraryBanks = 16,
        kStoredBanks = 2,
    };

    using Kit = brennic::Brennic::kitStorage_v11_t;
    using Sound = brennic::Brennic::soundStorage_v6_t;
    using Fx = brennic::Brennic::fxSetupStorage_v4_t;
    using Cv = brennic::Brennic::cvSetupStorage_v5_t;
    using Performance = brennic::Brennic::perfParamStorage_v0_t;
    using Settings = brennic::Brennic::projectSettingsStorage_v5_t;
    using Globals = brennic::Brennic::projectGlobalsStorage_v11_t;

    BrennicUnit();

    // Cleared: every value at its reader's default, "NEW SOUND" and "NEW
    // KIT" (the performance slots unrouted). Starting: the same, the sounds
    // "SIM SOUND n" (n = track + 1) in "SIMULATED KIT".
    static Sound clearedSound(int track);
    static Sound startingSound(int track);
    static Kit clearedKit();
    static Kit startingKit();

    // For tests: the store, host order, and what is only counted.
    const Kit& kit() const { return slots_.kit(); }
    const unit::KitSlots<Kit, Sound>& kitSlots() const { return slots_; }
    const unit::SoundStorage<Sound>& soundStorage() const { return storage_; }
    const Settings& settings() const { return settings_; }
    uint64_t controllersReceived() const { return controllers_; }
    uint64_t noteEventsReceived() const { return noteEvents_; }

private:
    // What a write or the unit's own panel brings (unit::ModelFirmware).
    bool applyValue(uint8_t kind, uint16_t a, uint16_t id, uint16_t value) override;
    bool kitValue(int row, uint16_t a, uint16_t value);
    bool settingsValue(int row, uint16_t a, uint16_t value);
    Outcome applyRecord(unit::UnitBehaviourLink& unit, uint8_t type, uint16_t index,
                        std::span<const uint8_t> payload) override;
    Outcome applyCommand(unit::UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                         std::span<const uint8_t> payload) override;

    // What the unit shows (unit::ModelFirmware): a settings value publishes
    // the settings, any other the kit with everything read from it (its
    // sounds, their setups, the FX, CV and kit setups, the performance
    // slots).
    void publishValue(unit::UnitBehaviourLink& unit, uint8_t kind, uint16_t a) override;
    void publishKit(unit::UnitBehaviourLink& unit);
    void publishAll(unit::UnitBehaviourLink& unit) override;
    void describeModel(std::vector<std::pair<std::string, std::string>>& lines) const override;

    unit::KitSlots<Kit, Sound> slots_;
    Kit& kit_ = slots_.kit();
    Settings settings_;
    Globals globals_;
    unit::SoundStorage<Sound> storage_;
    uint64_t controllers_ = 0;
    uint64_t noteEvents_ = 0;
};

// Every Brennic unit made from now on runs a fresh BrennicUnit: product
// types 2, 17 and 5 (unit::setDefaultUnitBehaviour).
void installAsDefault();
} // namespace linqora::unit_brennic
