#pragma once

// A model's kit library as its firmware keeps it: banks of kit places, each
// empty or holding a kit in the model's stored layout (host order),
// published as bank listings of 20-byte entries and changed by the library's
// commands. The commands name the library by its data type (header byte 15);
// the payload words are big-endian:
//
//   66 delete   the 16-bit argument: the position
//   67 load     {position, 0}: the kit the unit plays becomes the position's
//   68 save     {0, position}: the kit the unit plays into the position
//   69 copy     {position, 0}: as load, the project's kit from the position
//
// A change of the library is published and announced: the bank's listing
// (c = the position). A load or a copy goes to the model, which publishes
// and announces its kit. A command without a kit or a place changes nothing.
//
// A listing entry: used 1 or 0, flag 0, the entry's own position (16-bit),
// the kit's 16 name bytes (zeros for an empty place).

#include "platform/unit/RecordBytes.h"
#include "platform/unit/StorageCommands.h"
#include "platform/unit/UnitBehaviour.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace linqora::unit
{
struct KitLibraryLayout
{
    uint8_t library = 0;     // the library's data type in commands
    uint8_t bankListing = 0; // a bank listing's record (index: the bank) and notification
    int banks = 8;
    int kitsPerBank = 128;
};

inline constexpr size_t kKitListingEntryBytes = 20;

// Kit: a stored layout; the model says where its 16 name bytes lie.
template <class Kit>
class KitLibrary
{
public:
    // The kit the unit plays, as the commands reach it.
    struct Played
    {
        std::function<Kit()> kit;
        // Gives the unit a kit to play (and publishes and announces it).
        std::function<void(const Kit&)> load;
    };
    using NameOf = std::function<const void*(const Kit&)>;

    // The kit a model keeps as the one the unit plays: a load replaces it,
    // then `loaded` publishes and announces it.
    static Played playing(Kit& kit, std::function<void()> loaded)
    {
        return {[&kit] { return kit; }, [&kit, loaded = std::move(loaded)](const Kit& given) {
                    kit = given;
                    loaded();
                }};
    }

    KitLibrary(KitLibraryLayout layout, NameOf nameOf) : layout_(layout), nameOf_(std::move(nameOf)) {}

    const KitLibraryLayout& layout() const { return layout_; }
    int positions() const { return layout_.banks * layout_.kitsPerBank; }

    bool takes(uint8_t command, uint8_t type) const
    {
        return type == layout_.library && storage_commands::isStorageCommand(command);
    }

    // A command the library takes; false when it changed nothing.
    bool command(UnitBehaviourLink& unit, uint8_t command, uint8_t type, uint16_t index,
                 std::span<const uint8_t> payload, const Played& played)
    {
        if (!takes(command, type))
            return false;
        if (command == storage_commands::kDelete)
        {
            if (!holds(index))
                return false;
            kits_.erase(index);
            announce(unit, index);
            return true;
        }
        const auto words = commandWords(payload);
        if (!words)
            return false;
        if (command == storage_commands::kSave)
        {
            if (!holds(words->second) || !played.kit)
                return false;
            kits_.insert_or_assign(words->second, played.kit());
            announce(unit, words->second);
            return true;
        }
        // Load and copy: the position's kit to the unit.
        const auto kit = kits_.find(words->first);
        if (kit == kits_.end() || !played.load)
            return false;
        played.load(kit->second);
        return true;
    }

    // Every bank listing.
    void publish(UnitBehaviourLink& unit) const
    {
        for (int bank = 0; bank < layout_.banks; ++bank)
            publishBank(unit, bank);
    }

    // The kit at a position; none for an empty place.
    const Kit* kit(int position) const
    {
        const auto found = position >= 0 ? kits_.find(static_cast<uint32_t>(position)) : kits_.end();
        return found == kits_.end() ? nullptr : &found->second;
    }
    // The starting store (nothing published or announced).
    void setKit(int position, const Kit& kit)
    {
        if (position >= 0 && holds(static_cast<uint32_t>(position)))
            kits_.insert_or_assign(static_cast<uint32_t>(position), kit);
    }
    // The kit library every model's unit starts with, as its kit slots do:
    // position 0 holds the kit the unit plays, positions 1 .. count - 1 the
    // same kit named "SIM KIT 2" and on, the others nothing.
    void setStartingKits(const Kit& played, int count)
    {
        // The name lies at the same place in every kit of the layout.
        const auto nameAt = static_cast<const uint8_t*>(nameOf_(played)) - reinterpret_cast<const uint8_t*>(&played);
        for (int position = 0; position < count; ++position)
        {
            Kit copy = played;
            if (position > 0)
            {
                char name[16];
                putName(name, "SIM KIT " + std::to_string(position + 1));
                std::memcpy(reinterpret_cast<uint8_t*>(&copy) + nameAt, name, sizeof name);
            }
            setKit(position, copy);
        }
    }

private:
    bool holds(uint32_t position) const { return position < static_cast<uint32_t>(positions()); }

    void announce(UnitBehaviourLink& unit, uint32_t position) const
    {
        publishBank(unit, static_cast<int>(position) / layout_.kitsPerBank);
        unit.notify(layout_.bankListing, 0, 0, static_cast<uint16_t>(position));
    }

    void publishBank(UnitBehaviourLink& unit, int bank) const
    {
        std::vector<uint8_t> bytes(static_cast<size_t>(layout_.kitsPerBank) * kKitListingEntryBytes, 0);
        for (int n = 0; n < layout_.kitsPerBank; ++n)
        {
            const int position = bank * layout_.kitsPerBank + n;
            uint8_t* entry = &bytes[static_cast<size_t>(n) * kKitListingEntryBytes];
            const Kit* place = kit(position);
            entry[0] = place ? 1 : 0;
            putBigEndian16(entry + 2, static_cast<uint16_t>(position));
            if (place)
                std::memcpy(entry + 4, nameOf_(*place), 16);
        }
        unit.records().set(layout_.bankListing, static_cast<uint16_t>(bank), std::move(bytes));
    }

    KitLibraryLayout layout_;
    NameOf nameOf_;
    // Only the places that hold a kit: a kit layout is large, a library
    // mostly empty.
    std::map<uint32_t, Kit> kits_;
};
} // namespace linqora::unit
