#pragma once

// What the second-generation device interfaces (the Quillon II's and the
// related models') add alike to the kit base (KitDeviceInterface): the kit
// library (its commands, which outlive it, and its mirror) with the read of
// a bank's listing, the reads of the kit setup and of the FX track's setup,
// what the FX setup and pattern settings records do, and the way of a
// stored kit or sound through the model's upgrade and reader. The model
// gives its records (SecondGenerationRecords) and numbers
// (SecondGenerationLayout), its kit setup's conversion, its notifications
// and its reads of an open; its destructor calls stopListening() first, as
// the base's rule is.
//
// Threads: as the kit base's; the kit library's commands from any thread.

#include "editor/core/KitDeviceInterface.h"
#include "foundation/ReportPrint.h"
#include "models/quillon2/model/common/KitLibrary.h"
#include "models/quillon2/model/common/SetupHandlers.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace linqora::quillon2
{
// The records of the kit setup, the FX setup and a kit library bank, by the
// model's numbers.
template <typename KitSetupRead_, typename FxSetupRead_, typename KitBankListing_>
struct SecondGenerationRecords
{
    using KitSetupRead = KitSetupRead_;
    using FxSetupRead = FxSetupRead_;
    using KitBankListing = KitBankListing_;
};

// The FX track's index (its setup's read names it), the kit library's
// command area and size.
struct SecondGenerationLayout
{
    uint32_t fxTrack = 0;
    uint8_t kitLibraryArea = 0;
    int kitsPerBank = 0;
    int kitBanks = 0;
};

template <typename Kit, typename Settings, typename Records, typename MoreRecords>
class SecondGenerationInterface : public editor_core::KitDeviceInterface<Kit, Settings, Records>
{
    using Base = editor_core::KitDeviceInterface<Kit, Settings, Records>;

public:
    using KitSetupRead = typename MoreRecords::KitSetupRead;
    using FxSetupRead = typename MoreRecords::FxSetupRead;
    using KitBankListing = typename MoreRecords::KitBankListing;
    using PatternSettingsRead = typename Base::PatternSettingsRead;

    ~SecondGenerationInterface() override
    {
        this->stopListening();
        kitLibrary.reset();
    }

    KitLibrary& getKitLibrary() noexcept { return *kitLibrary; }
    // The kit library's commands under its area; the bank's refresh posts its
    // read.
    MachineKitLibraryIfc& getKitLibraryCommands() noexcept { return kitLibraryCommands; }

    // The reads of an open: the settings, the kit, what the model reads with
    // the kit (postKitCompanionUpdates), the FX setup, the pattern settings,
    // the pool, the sound library's banks, the kit library's banks, the
    // session id.
    void postOpenUpdates() override
    {
        this->updateSettingsAsync();
        this->updateKitAsync();
        postKitCompanionUpdates();
        updateFxSetupAsync();
        this->updatePatternSettingsSetupAsync();
        this->updateSoundPoolListingAsync();
        for (int bank = 0; bank < libraryBanks; ++bank)
            this->updateSoundLibraryBankListingAsync(bank);
        for (int bank = 0; bank < kitLibrary->getBanks(); ++bank)
            updateKitLibraryBankListingAsync(bank);
        this->updateTotalRecallSessionIdAsync();
    }

    // Update jobs: each posts one named job; a job the executor refuses is
    // dropped.
    void updateKitSetupAsync()
    {
        this->template postRead<KitSetupRead>("UpdateKitSetup", 0, {0, 0},
                                              [this](std::shared_ptr<KitSetupRead> r) { applyKitSetup(*r); });
    }
    void updateFxSetupAsync()
    {
        this->template postRead<FxSetupRead>("UpdateFxSetup", fxTrack, {fxTrack, 0},
                                             [this](std::shared_ptr<FxSetupRead> r) { applyFxSetup(*r); });
    }
    void updateKitLibraryBankListingAsync(int bank)
    {
        this->template postRead<KitBankListing>(
            "UpdateKitLibrary", static_cast<uint16_t>(bank), {0, 0},
            [this, bank](std::shared_ptr<KitBankListing> l) { applyKitBankListing(bank, *l); });
    }

    // What the jobs hand over (job threads); public for the jobs' clients.
    virtual void applyKitSetup(const KitSetupRead& record) = 0;
    void applyFxSetup(const FxSetupRead& record) { quillon2::applyFxSetup(this->kit->getFx(), record.routingMask); }
    void applyPatternSettings(const PatternSettingsRead& record) override
    {
        quillon2::applyPatternSettings(*this->kit, record.patternMuteMask);
    }
    void applyKitBankListing(int bank, const KitBankListing& listing) { kitLibrary->applyBankListing(bank, listing); }

protected:
    SecondGenerationInterface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e, int trackCount,
                              editor_core::SoundStorageLayout storage,
                              editor_core::KitNotificationTypes notificationTypes, SecondGenerationLayout layout)
        : Base(w, e, trackCount, storage, notificationTypes),
          libraryBanks(storage.libraryEntries / editor_core::SoundLibrary::kBankEntries),
          fxTrack(layout.fxTrack),
          kitLibraryCommands(this->ioProcessor, layout.kitLibraryArea,
                             [this](int bank) { updateKitLibraryBankListingAsync(bank); }),
          kitLibrary(std::make_unique<KitLibrary>(&kitLibraryCommands, layout.kitsPerBank, layout.kitBanks))
    {
    }

    // What the model reads on an open beside the kit that the kit's record
    // leaves out; nothing unless the model says.
    virtual void postKitCompanionUpdates() {}

    // The unit changed the kit library at a position: its bank is read again.
    void refreshKitLibraryPosition(int position) { kitLibrary->refreshBank(kitLibrary->bankOfPosition(position)); }

    // A kit whose first word is not the storage magic head is dropped with the
    // reader's message.
    static bool hasKitMagicHead(uint32_t head, uint32_t magicHead)
    {
        if (head == magicHead)
            return true;
        foundation::printReportAndWarn("ERROR! Serializer::read(kit_t) Wrong magic head\n");
        return false;
    }

    // A stored kit or sound upgraded in place (the job's own copy), then read
    // into a zeroed host record, which apply takes; nothing when the upgrade
    // or the reader fails.
    template <typename Decoded, typename Stored, typename Upgrade, typename Read, typename Apply>
    static void upgradeAndRead(Stored& stored, Upgrade upgrade, Read read, Apply apply)
    {
        if (! upgrade(&stored))
            return;
        auto decoded = std::make_unique<Decoded>();
        std::memset(decoded.get(), 0, sizeof(Decoded));
        if (read(decoded.get(), stored))
            apply(*decoded);
    }

private:
    const int libraryBanks;
    const uint32_t fxTrack;
    // Outlives the kit library, which holds it.
    KitLibraryCommands kitLibraryCommands;
    std::unique_ptr<KitLibrary> kitLibrary;
};
} // namespace linqora::quillon2
