#pragma once

// A model's sound pool and sound library as its firmware keeps them: pool
// slots and library positions (banks of 256), each empty or holding a sound
// in the model's stored layout (host order), published as listings of
// 24-byte entries and changed by the storage commands. The commands name the
// pool or the library by their data type (header byte 15); the payload words
// are big-endian:
//
//   66 delete   the 16-bit argument: the slot or position
//   67 load     {source slot or position, track}: into the track's sound
//   68 save     {track, slot or position}
//   69 copy     pool type: {slot, position}; library type: {position, slot}
//
// Each change is published and announced: the pool listing (c = the slot) or
// the bank listing (c = the position); a load goes to the model, which
// announces the track. A command without a source or a place changes
// nothing.
//
// A listing entry: status 0 (used) or 255, flag 0, the entry's own position
// (16-bit), the sound's tags (32-bit), its 16 name bytes.

#include "platform/unit/RecordBytes.h"
#include "platform/unit/StorageCommands.h"
#include "platform/unit/UnitBehaviour.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace linqora::unit
{
struct SoundStorageLayout
{
    uint8_t pool = 0;        // the pool's data type in commands
    uint8_t poolListing = 0; // its listing's record and notification
    uint8_t library = 0;     // the library's data type in commands
    uint8_t bankListing = 0; // a bank listing's record (index: the bank) and notification
    int poolSlots = 128;
    int libraryBanks = 16;
    int storedBanks = 16; // banks from this one on list nothing and take nothing
};

inline constexpr int kBankPositions = 256;
inline constexpr size_t kListingEntryBytes = 24;

// One listing entry; name16 is the sound's 16 name bytes, or null for an
// empty place.
void putListingEntry(uint8_t* entry, uint16_t position, uint32_t tags, const void* name16);

// Sound: a stored layout with `tags` and a 16-byte `name`.
template <class Sound>
class SoundStorage
{
public:
    // The model's tracks, as the commands reach them.
    struct Tracks
    {
        // The sound of a track; none for a track the model does not have.
        std::function<std::optional<Sound>(uint32_t track)> sound;
        // Gives a track a stored sound (and announces it); false for a track
        // the model does not have.
        std::function<bool(uint32_t track, const Sound&)> load;
    };

    // The tracks of a kit of `count` sounds; `loaded` publishes and
    // announces a track whose sound a load replaced.
    static Tracks kitTracks(Sound* sounds, uint32_t count, std::function<void(uint32_t track)> loaded)
    {
        return {[sounds, count](uint32_t track) -> std::optional<Sound> {
                    if (track >= count)
                        return std::nullopt;
                    return sounds[track];
                },
                [sounds, count, loaded = std::move(loaded)](uint32_t track, const Sound& sound) {
                    if (track >= count)
                        return false;
                    sounds[track] = sound;
                    loaded(track);
                    return true;
                }};
    }

    explicit SoundStorage(SoundStorageLayout layout)
        : layout_(layout), pool_(static_cast<size_t>(layout.poolSlots)),
          library_(static_cast<size_t>(layout.storedBanks * kBankPositions))
    {
    }

    const SoundStorageLayout& layout() const { return layout_; }

    // Whether a command is one of the store's.
    bool takes(uint8_t command, uint8_t type) const
    {
        return storage_commands::isStorageCommand(command) && (type == layout_.pool || type == layout_.library);
    }

    // A command the store takes; false when it changed nothing.
    bool command(UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                 std::span<const uint8_t> payload, const Tracks& tracks)
    {
        if (!takes(command, type))
            return false;
        if (command == storage_commands::kDelete)
        {
            auto* place = at(type, index);
            if (!place)
                return false;
            place->reset();
            announce(unit, type, index);
            return true;
        }
        const auto words = commandWords(payload);
        if (!words)
            return false;
        switch (command)
        {
        case storage_commands::kLoad:
        {
            auto* from = at(type, words->first);
            return from && *from && tracks.load && tracks.load(words->second, **from);
        }
        case storage_commands::kSave:
        {
            auto* to = at(type, words->second);
            const auto sound = tracks.sound ? tracks.sound(words->first) : std::nullopt;
            if (!to || !sound)
                return false;
            *to = *sound;
            announce(unit, type, words->second);
            return true;
        }
        default: // copy, to the other place
        {
            const uint8_t target = type == layout_.pool ? layout_.library : layout_.pool;
            auto* from = at(type, words->first);
            auto* to = at(target, words->second);
            if (!from || !*from || !to)
                return false;
            *to = **from;
            announce(unit, target, words->second);
            return true;
        }
        }
    }

    // The pool listing and every bank listing.
    void publish(UnitBehaviourLink& unit) const
    {
        publishPool(unit);
        for (int bank = 0; bank < layout_.libraryBanks; ++bank)
            publishBank(unit, bank);
    }

    const std::optional<Sound>& pool(int slot) const
    {
        return slot >= 0 && slot < layout_.poolSlots ? pool_[static_cast<size_t>(slot)] : none();
    }
    const std::optional<Sound>& library(int position) const
    {
        return position >= 0 && static_cast<size_t>(position) < library_.size() ? library_[static_cast<size_t>(position)]
                                                                                  : none();
    }
    // The starting store (nothing published or announced).
    void setPool(int slot, std::optional<Sound> sound)
    {
        if (slot >= 0 && slot < layout_.poolSlots)
            pool_[static_cast<size_t>(slot)] = std::move(sound);
    }
    void setLibrary(int position, std::optional<Sound> sound)
    {
        if (position >= 0 && static_cast<size_t>(position) < library_.size())
            library_[static_cast<size_t>(position)] = std::move(sound);
    }
    // What every model's unit starts with, and the models' editors expect
    // after their full read: pool slots 0..3 "POOL SOUND n" and library
    // positions 0..15 "LIB SOUND n", each the starting sound of a track, the
    // tracks in turn.
    void setStartingSounds(const std::function<Sound(int track)>& startingSound, int tracks)
    {
        const auto named = [&](int n, const std::string& name) {
            Sound sound = startingSound(n % tracks);
            putName(sound.name, name + std::to_string(n + 1));
            return sound;
        };
        for (int slot = 0; slot < 4; ++slot)
            setPool(slot, named(slot, "POOL SOUND "));
        for (int position = 0; position < 16; ++position)
            setLibrary(position, named(position, "LIB SOUND "));
    }

private:
    static const std::optional<Sound>& none()
    {
        static const std::optional<Sound> empty;
        return empty;
    }

    std::optional<Sound>* at(uint8_t type, uint32_t n)
    {
        if (type == layout_.pool)
            return n < pool_.size() ? &pool_[n] : nullptr;
        if (type == layout_.library)
            return n < library_.size() ? &library_[n] : nullptr;
        return nullptr;
    }

    void announce(UnitBehaviourLink& unit, uint8_t type, uint32_t n) const
    {
        if (type == layout_.pool)
        {
            publishPool(unit);
            unit.notify(layout_.poolListing, 0, 0, static_cast<uint16_t>(n));
        }
        else
        {
            publishBank(unit, static_cast<int>(n / kBankPositions));
            unit.notify(layout_.bankListing, 0, 0, static_cast<uint16_t>(n));
        }
    }

    static void putEntry(uint8_t* entry, const std::optional<Sound>& sound, uint16_t position)
    {
        putListingEntry(entry, position, sound ? static_cast<uint32_t>(sound->tags) : 0,
                        sound ? static_cast<const void*>(sound->name) : nullptr);
    }

    void publishPool(UnitBehaviourLink& unit) const
    {
        std::vector<uint8_t> bytes(pool_.size() * kListingEntryBytes, 0);
        for (size_t slot = 0; slot < pool_.size(); ++slot)
            putEntry(&bytes[slot * kListingEntryBytes], pool_[slot], static_cast<uint16_t>(slot));
        unit.records().set(layout_.poolListing, 0, std::move(bytes));
    }

    void publishBank(UnitBehaviourLink& unit, int bank) const
    {
        std::vector<uint8_t> bytes(kBankPositions * kListingEntryBytes, 0);
        for (int n = 0; n < kBankPositions; ++n)
        {
            const int position = bank * kBankPositions + n;
            putEntry(&bytes[static_cast<size_t>(n) * kListingEntryBytes], library(position),
                     static_cast<uint16_t>(position));
        }
        unit.records().set(layout_.bankListing, static_cast<uint16_t>(bank), std::move(bytes));
    }

    SoundStorageLayout layout_;
    std::vector<std::optional<Sound>> pool_;
    std::vector<std::optional<Sound>> library_; // storedBanks * 256
};
} // namespace linqora::unit
