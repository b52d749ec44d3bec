#pragma once

// A model's kit slots as its firmware keeps them: the project's saved kits
// (each empty or a kit in the model's stored layout, host order), the slot
// the unit plays, and the kit commands that move kits between the kit the
// unit plays and the slots. The kit's commands name the kit's data type and
// carry the slot as their 16-bit argument; a track sound's commands name the
// sound's data type and carry the track:
//
//   64 reload    the active slot's kit again         announces the kit
//   65 save      the kit into the active slot        announces the kit names
//   66 clear     a cleared kit                       announces the kit
//   67 load      the slot's kit, the slot active     announces the kit, then the active kit (c = slot)
//   68 save to   the kit into the slot               announces the kit names
//   0x40 reload  the track's sound of the active slot announces the sound (a = track)
//   0x42 clear   the track's cleared sound           announces the sound (a = track)
//
// An empty slot, a slot or track beyond the model's, changes nothing. The
// kit names: 16 bytes a slot (zeros for an empty one); the active kit: one
// byte.

#include "platform/unit/RecordBytes.h"
#include "platform/unit/UnitBehaviour.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linqora::unit
{
// The data types the kit slots answer to and announce.
struct KitSlotTypes
{
    uint8_t kit = 0;       // the kit's commands, record and notification
    uint8_t sound = 0;     // a track sound's commands and notification
    uint8_t kitNames = 0;  // the names' record and notification
    uint8_t activeKit = 0; // the active slot's record and notification
};

namespace kit_commands
{
inline constexpr uint8_t kReload = 64;
inline constexpr uint8_t kSave = 65;
inline constexpr uint8_t kClear = 66;
inline constexpr uint8_t kLoad = 67;
inline constexpr uint8_t kSaveTo = 68;
inline constexpr uint8_t kReloadSound = 0x40;
inline constexpr uint8_t kClearSound = 0x42;
} // namespace kit_commands

inline constexpr size_t kKitNameBytes = 16;

// Kit: a stored layout with a 16-byte `name`; Sound: its track sounds' layout.
template <class Kit, class Sound>
class KitSlots
{
public:
    // What only the model knows of its kit.
    struct Model
    {
        int tracks = 0;
        // What a cleared kit and a cleared track sound hold.
        std::function<Kit()> clearedKit;
        std::function<Sound(int track)> clearedSound;
        // The kit's sound of a track (one of `tracks`).
        std::function<Sound&(Kit&, int track)> sound;
        // Publishes the kit the unit plays and everything read from it.
        std::function<void(UnitBehaviourLink&)> publishKit;
    };

    KitSlots(KitSlotTypes types, int slots, Model model)
        : types_(types), model_(std::move(model)), saved_(static_cast<size_t>(slots))
    {
    }

    Kit& kit() { return kit_; }
    const Kit& kit() const { return kit_; }
    int active() const { return active_; }
    int slots() const { return static_cast<int>(saved_.size()); }
    const std::optional<Kit>& saved(int slot) const
    {
        static const std::optional<Kit> none;
        return slot >= 0 && slot < slots() ? saved_[static_cast<size_t>(slot)] : none;
    }
    // The starting store (nothing published or announced).
    void setSaved(int slot, std::optional<Kit> kit)
    {
        if (slot >= 0 && slot < slots())
            saved_[static_cast<size_t>(slot)] = std::move(kit);
    }
    // The kit slots every model's unit starts with: slot 0 holds the kit the
    // unit plays, slots 1 .. count - 1 the same kit named "SIM KIT 2" and on,
    // the others nothing.
    void setStartingSlots(int count)
    {
        for (int slot = 0; slot < count && slot < slots(); ++slot)
        {
            Kit copy = kit_;
            if (slot > 0)
                putName(copy.name, "SIM KIT " + std::to_string(slot + 1));
            saved_[static_cast<size_t>(slot)] = copy;
        }
    }

    // Whether a command is one of the slots'.
    bool takes(uint8_t command, uint8_t type) const
    {
        if (type == types_.kit)
            return command >= kit_commands::kReload && command <= kit_commands::kSaveTo;
        return type == types_.sound && (command == kit_commands::kReloadSound || command == kit_commands::kClearSound);
    }

    // A command the slots take; false when it changed nothing.
    bool command(UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t argument)
    {
        if (!takes(command, type))
            return false;
        if (type == types_.sound)
            return soundCommand(unit, command, argument);
        auto& activeSlot = saved_[static_cast<size_t>(active_)];
        switch (command)
        {
        case kit_commands::kReload:
            if (!activeSlot)
                return false;
            kit_ = *activeSlot;
            break;
        case kit_commands::kSave:
            activeSlot = kit_;
            announceNames(unit);
            return true;
        case kit_commands::kClear:
            kit_ = model_.clearedKit();
            break;
        case kit_commands::kLoad:
            if (argument >= saved_.size() || !saved_[argument])
                return false;
            kit_ = *saved_[argument];
            active_ = argument;
            model_.publishKit(unit);
            publishActive(unit);
            unit.notify(types_.kit, 0, 0, 0);
            unit.notify(types_.activeKit, 0, 0, argument);
            return true;
        default: // save to a slot
            if (argument >= saved_.size())
                return false;
            saved_[argument] = kit_;
            announceNames(unit);
            return true;
        }
        model_.publishKit(unit);
        unit.notify(types_.kit, 0, 0, 0);
        return true;
    }

    // The kit names and the active kit.
    void publish(UnitBehaviourLink& unit) const
    {
        publishNames(unit);
        publishActive(unit);
    }

private:
    bool soundCommand(UnitBehaviourLink& unit, uint8_t command, uint16_t track)
    {
        if (track >= model_.tracks)
            return false;
        if (command == kit_commands::kReloadSound)
        {
            // The sound as the active slot keeps it.
            auto& activeSlot = saved_[static_cast<size_t>(active_)];
            if (!activeSlot)
                return false;
            model_.sound(kit_, track) = model_.sound(*activeSlot, track);
        }
        else
            model_.sound(kit_, track) = model_.clearedSound(track);
        model_.publishKit(unit);
        unit.notify(types_.sound, track, 0, 0);
        return true;
    }

    void announceNames(UnitBehaviourLink& unit) const
    {
        publishNames(unit);
        unit.notify(types_.kitNames, 0, 0, 0);
    }

    void publishNames(UnitBehaviourLink& unit) const
    {
        std::vector<uint8_t> bytes(saved_.size() * kKitNameBytes, 0);
        for (size_t slot = 0; slot < saved_.size(); ++slot)
            if (saved_[slot])
                std::memcpy(&bytes[slot * kKitNameBytes], saved_[slot]->name, kKitNameBytes);
        unit.records().set(types_.kitNames, 0, std::move(bytes));
    }

    void publishActive(UnitBehaviourLink& unit) const
    {
        unit.records().set(types_.activeKit, 0, {static_cast<uint8_t>(active_)});
    }

    KitSlotTypes types_;
    Model model_;
    Kit kit_{};
    std::vector<std::optional<Kit>> saved_;
    int active_ = 0;
};
} // namespace linqora::unit
