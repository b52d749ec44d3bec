#pragma once

// The unit's library of stored kits as the editor mirrors it: banks of kits
// (8 of 128 on the Quillon II), each entry with its used flag, a second flag
// and its name. The device interface fills one bank at a time from the
// unit's bank listing on its update job, the panels read the entries on the
// message thread, both under the library's lock; after a bank has been
// stored the empty identifier is broadcast. Asked to refresh a bank, the
// library asks the model (MachineKitLibraryIfc), which posts the read.
//
// KitLibraryCommands is the model's side for a unit that takes the kit
// library's commands as the sound storage commands: one transaction on
// channel 1 under a fresh sequence number, header byte 15 the library's area.

#include "editor/core/AsyncIoProcessor.h"
#include "foundation/BigEndian.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace linqora::quillon2
{
struct KitLibraryEntry
{
    int kitsPerBank = 128;
    int index = 0; // bank x kitsPerBank + kit, within the library
    uint8_t used = 0;
    uint8_t flag = 0;
    juce::String name;

    bool operator==(const KitLibraryEntry&) const = default;
};

// The library's view of the model, which turns each call into a transaction
// to the unit (or, for the refresh, a read).
class MachineKitLibraryIfc
{
public:
    virtual ~MachineKitLibraryIfc() = default;

    // Stores the kit being edited at library position `position`.
    virtual void saveKit(int position) = 0;
    // Copies the kit at `position` into the project's kit.
    virtual void copyKit(int position) = 0;
    // Loads the kit at `position` as the kit being edited.
    virtual void loadKit(int position) = 0;
    virtual void deleteKit(int position) = 0;
    // Reads bank `bank` again from the unit and applies it.
    virtual void refreshBank(int bank) = 0;
};

// One entry of a kit bank listing as the unit sends it: used byte, flag
// byte, a 16-bit word, 16 name bytes in the unit's character set (zero-ended
// when shorter).
struct LqAsyncKitBankListingEntry
{
    static constexpr size_t kStoredBytes = 20;
    static constexpr size_t kNameBytes = 16;

    uint8_t used = 0;
    uint8_t flag = 0;
    uint16_t word = 0;
    std::array<uint8_t, kNameBytes> name{};

    static LqAsyncKitBankListingEntry fromStored(const uint8_t* stored) noexcept
    {
        LqAsyncKitBankListingEntry entry;
        entry.used = stored[0];
        entry.flag = stored[1];
        entry.word = foundation::readBigEndian16(stored + 2);
        for (size_t i = 0; i < kNameBytes; ++i)
            entry.name[i] = stored[4 + i];
        return entry;
    }
    bool operator==(const LqAsyncKitBankListingEntry&) const = default;
};

// One bank of 128 kits under the model's object type.
template <uint8_t ObjectType>
struct LqAsyncKitBankListing
{
    static constexpr uint8_t kObjectType = ObjectType;
    static constexpr size_t kEntries = 128;
    static constexpr size_t kStoredBytes = kEntries * LqAsyncKitBankListingEntry::kStoredBytes;

    std::array<LqAsyncKitBankListingEntry, kEntries> entries{};

    static LqAsyncKitBankListing fromStored(const uint8_t* stored) noexcept
    {
        LqAsyncKitBankListing listing;
        constexpr size_t kEntryBytes = LqAsyncKitBankListingEntry::kStoredBytes;
        for (size_t i = 0; i < kEntries; ++i)
            listing.entries[i] = LqAsyncKitBankListingEntry::fromStored(stored + i * kEntryBytes);
        return listing;
    }
};

class KitLibrary : public foundation::SafeChangeBroadcaster
{
public:
    static constexpr int kDefaultKitsPerBank = 128;
    static constexpr int kDefaultBanks = 8;

    // Entries {kitsPerBank, i, 0, 0, empty} for i = 0 .. banks x kitsPerBank - 1.
    KitLibrary(MachineKitLibraryIfc* machine, int kitsPerBank = kDefaultKitsPerBank, int banks = kDefaultBanks);
    ~KitLibrary() override;

    int getKitsPerBank() const noexcept { return kitsPerBank; }
    int getBanks() const noexcept { return banks; }
    int getNumEntries() const noexcept { return kitsPerBank * banks; }
    // The bank that holds a library position, the position clamped to the
    // library first.
    int bankOfPosition(int position) const noexcept;

    std::vector<KitLibraryEntry> getEntries() const;
    // The entry of an index clamped to the library.
    KitLibraryEntry getEntry(int index) const;

    // Asks the model to read the bank again; nothing without a model.
    void refreshBank(int bank);

    // Stores the listing's entries as bank `bank` (an entry whose used byte is
    // 0 is cleared: flags 0, empty name), each at index bank x kitsPerBank + k
    // clamped to the library, then broadcasts the empty identifier.
    template <uint8_t ObjectType>
    void applyBankListing(int bank, const LqAsyncKitBankListing<ObjectType>& listing)
    {
        applyBankEntries(bank, listing.entries.data(), listing.entries.size());
    }
    void applyBankEntries(int bank, const LqAsyncKitBankListingEntry* stored, size_t count);

    MachineKitLibraryIfc* getMachine() const noexcept { return machine.load(); }
    void setMachine(MachineKitLibraryIfc* replacement) noexcept { machine.store(replacement); }

private:
    int clampIndex(int index) const noexcept;

    const int kitsPerBank;
    const int banks;
    std::atomic<MachineKitLibraryIfc*> machine;
    mutable std::mutex mutex;
    std::vector<KitLibraryEntry> entries;
};

// The kit library's commands as transactions: save 0x44 {0, position}, copy
// 0x45 {position, 0}, load 0x43 {position, 0} with two big-endian words,
// delete 0x42 with the position as the header's argument and no payload. The
// refresh calls the model's read of the bank. Any thread: the channel's
// mutex orders the writes.
class KitLibraryCommands final : public MachineKitLibraryIfc
{
public:
    KitLibraryCommands(editor_core::AsyncIoProcessor& io, uint8_t area, std::function<void(int bank)> refresh);

    void saveKit(int position) override { writeSave(position); }
    void copyKit(int position) override { writeCopy(position); }
    void loadKit(int position) override { writeLoad(position); }
    void deleteKit(int position) override { writeDelete(position); }
    void refreshBank(int bank) override;

    // True when the transaction was written whole.
    bool writeSave(int position);
    bool writeCopy(int position);
    bool writeLoad(int position);
    bool writeDelete(int position);

private:
    bool writeTwoWords(uint8_t command, int first, int second);

    editor_core::AsyncIoProcessor& io;
    const uint8_t area;
    const std::function<void(int)> refresh;
};
} // namespace linqora::quillon2
