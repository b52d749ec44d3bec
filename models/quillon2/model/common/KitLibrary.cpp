/*
 * Keeps a fixed-size list of kit entries behind a mutex and turns kit actions into transactions to
 * the unit. A refresh only passes a request on, through the model pointer to the function
 * KitLibraryCommands was given. The list itself changes in applyBankEntries alone, which replaces
 * entries in place and then notifies listeners, so its size and order stay as the constructor set
 * them.
 */
#include "models/quillon2/model/common/KitLibrary.h"

#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/LqAsyncDataHeader.h"

#include <algorithm>
#include <string>

namespace linqora::quillon2
{
// Both counts are raised to at least 1, so the list is never empty and clampIndex always has a
// valid upper bound.
KitLibrary::KitLibrary(MachineKitLibraryIfc* machineIfc, int perBank, int bankCount)
    : kitsPerBank(std::max(perBank, 1)), banks(std::max(bankCount, 1)), machine(machineIfc)
{
    entries.reserve(static_cast<size_t>(kitsPerBank * banks));
    for (int i = 0; i < kitsPerBank * banks; ++i)
        entries.push_back({kitsPerBank, i, 0, 0, {}});
}

KitLibrary::~KitLibrary() = default;

int KitLibrary::clampIndex(int index) const noexcept
{
    return std::clamp(index, 0, getNumEntries() - 1);
}

int KitLibrary::bankOfPosition(int position) const noexcept
{
    // With 8 banks of 128, position 300 gives bank 2, and 5000 is clamped to 1023 and gives bank
    // 7.
    return clampIndex(position) / kitsPerBank;
}

std::vector<KitLibraryEntry> KitLibrary::getEntries() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return entries;
}

KitLibraryEntry KitLibrary::getEntry(int index) const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return entries[static_cast<size_t>(clampIndex(index))];
}

void KitLibrary::refreshBank(int bank)
{
    // The pointer is loaded once, so the null test and the call see the same model even if
    // setMachine swaps it in between.
    if (auto* model = machine.load())
        model->refreshBank(bank);
}

void KitLibrary::applyBankEntries(int bank, const LqAsyncKitBankListingEntry* stored, size_t count)
{
    // A bank the library does not mirror would land every entry on the last
    // index: it is dropped whole.
    if (stored == nullptr || bank < 0 || bank >= banks)
        return;
    std::vector<KitLibraryEntry> bankEntries;
    // A longer listing is cut at the bank's end; a shorter one leaves the bank's remaining entries
    // as they were.
    const size_t kits = std::min(count, static_cast<size_t>(kitsPerBank));
    bankEntries.reserve(kits);
    for (size_t k = 0; k < kits; ++k)
    {
        const auto& record = stored[k];
        KitLibraryEntry entry;
        entry.kitsPerBank = kitsPerBank;
        entry.index = clampIndex(bank * kitsPerBank + static_cast<int>(k));
        if (record.used != 0)
        {
            entry.used = 1;
            entry.flag = record.flag != 0 ? 1 : 0;
            // A name that fills all its bytes has no zero, and end is then the array's end.
            const auto end = std::find(record.name.begin(), record.name.end(), uint8_t{0});
            entry.name = editor_core::fromDeviceCharacterSet(std::string(record.name.begin(), end));
        }
        bankEntries.push_back(std::move(entry));
    }
    {
        // The entries were converted before locking, so readers wait only for the moves.
        const std::lock_guard<std::mutex> lock(mutex);
        for (auto& entry : bankEntries)
            entries[static_cast<size_t>(entry.index)] = std::move(entry);
    }
    // Sent after the lock is released, because the mutex is not recursive and a listener may call
    // getEntries.
    sendChangeMessage({});
}

KitLibraryCommands::KitLibraryCommands(editor_core::AsyncIoProcessor& processor, uint8_t libraryArea,
                                       std::function<void(int)> refreshRead)
    : io(processor), area(libraryArea), refresh(std::move(refreshRead))
{
}

void KitLibraryCommands::refreshBank(int bank)
{
    // Calling an empty std::function would throw.
    if (refresh)
        refresh(bank);
}

bool KitLibraryCommands::writeTwoWords(uint8_t command, int first, int second)
{
    return io.channel(1).writeTwoWordTransaction(io.nextSeqNr(), command, area, 0, static_cast<uint32_t>(first),
                                                 static_cast<uint32_t>(second));
}

// The kit being edited is place 0 of the two words.
bool KitLibraryCommands::writeSave(int position)
{
    return writeTwoWords(editor_core::AsyncCommand::kSave, 0, position);
}

bool KitLibraryCommands::writeCopy(int position)
{
    return writeTwoWords(editor_core::AsyncCommand::kCopy, position, 0);
}

bool KitLibraryCommands::writeLoad(int position)
{
    return writeTwoWords(editor_core::AsyncCommand::kLoad, position, 0);
}

bool KitLibraryCommands::writeDelete(int position)
{
    return io.channel(1).writeHeaderOnlyTransaction(io.nextSeqNr(), editor_core::AsyncCommand::kClear, area,
                                                    static_cast<uint16_t>(position));
}
} // namespace linqora::quillon2
