#include "models/marrowin2/model/Marrowin2Interface.h"

#include "editor/core/CommonReadJobs.h"
#include "editor/core/KitThreads.h"
#include "foundation/ReportPrint.h"
#include "foundation/VostrelLogger.h"
#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterTable.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageUpgrade.h"

#include <algorithm>
#include <cstring>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
using editor_core::LqAsyncParamData;

// The parameter an object registered from the row of a protocol number:
// the one with the given index where several share the row, else the first
// (index -1: always the first). Empty for a number no row of the object
// carries.
juce::Identifier identifierOfLqId(const editor_core::MachineDataObject& object, int lqId, int index)
{
    const int row = getLogicalParamIdFromLqId(lqId);
    if (row <= 0)
        return {};
    return object.getIdentifierForParamId(row, index);
}

int lastTrack(int track)
{
    return std::clamp(track, 0, Marrowin2Interface::kTracks - 1);
}
} // namespace

Marrowin2Interface::Marrowin2Interface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e,
                                       editor_core::MachineDataObject::Hooks hooks)
    : worker(w),
      ioProcessor(w.getIoProcessor()),
      executor(e),
      soundStorage(ioProcessor, kPoolArea, kLibraryArea,
                   {[this] { updateSoundPoolListingAsync(); },
                    [this](int bank) { updateSoundLibraryBankListingAsync(bank); }}),
      kitLibraryCommands(ioProcessor, kKitLibraryArea, [this](int bank) { updateKitLibraryBankListingAsync(bank); })
{
    kit = std::make_unique<Kit>(ioProcessor, hooks);
    settings = std::make_unique<Settings>(
        ioProcessor, [this] { updateKitAsync(); }, hooks);
    soundPool = std::make_unique<editor_core::SoundPool>(&soundStorage.poolFace());
    soundLibrary = std::make_unique<editor_core::SoundLibrary>(&soundStorage.libraryFace(), kLibraryEntries);
    kitLibrary = std::make_unique<quillon2::KitLibrary>(&kitLibraryCommands, kKitsPerBank, kKitBanks);
    totalRecallState = std::make_unique<editor_core::TotalRecallState>();
    // Last: no notification arrives before everything exists.
    worker.addListener(this);
}

Marrowin2Interface::~Marrowin2Interface()
{
    worker.removeListener(this);
    stopDataObjectThreads();
    totalRecallState.reset();
    kitLibrary.reset();
    soundLibrary.reset();
    soundPool.reset();
    settings.reset();
    kit.reset();
}

// --- processor face ----------------------------------------------------------

void Marrowin2Interface::startDataObjectThreads()
{
    editor_core::startKitThreads(*kit, kTracks, *settings);
}

void Marrowin2Interface::stopDataObjectThreads()
{
    editor_core::stopKitThreads(*kit, kTracks, *settings);
}

void Marrowin2Interface::reset()
{
    totalRecallState->forEachListener([](editor_core::TotalRecallState::Listener& l) { l.totalRecallReset(); });
}

void Marrowin2Interface::postOpenUpdates()
{
    updateSettingsAsync();
    updateKitAsync();
    updateKitVoiceConfigAsync();
    updateFxSetupAsync();
    updatePatternSettingsSetupAsync();
    updateSoundPoolListingAsync();
    for (int bank = 0; bank < kLibraryBanks; ++bank)
        updateSoundLibraryBankListingAsync(bank);
    for (int bank = 0; bank < kKitBanks; ++bank)
        updateKitLibraryBankListingAsync(bank);
    updateTotalRecallSessionIdAsync();
}

// --- notifications -----------------------------------------------------------

void Marrowin2Interface::handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data)
{
    if (! data)
        return;
    const LqAsyncParamData d = *data;
    data.reset();
    // The unit's own change: the host hears of it too.
    auto setIfFound = [&d](editor_core::MachineDataObject& object, const juce::Identifier& id) {
        if (! id.isNull())
            object.setValueFromMachine(id, d.value, true);
    };
    switch (type)
    {
        case 4:
            updateSoundAsync(d.index);
            break;
        case 5:
        {
            auto& sound = kit->getSound(std::min<int>(d.index, kTracks - 1));
            setIfFound(sound, identifierOfLqId(sound, d.paramId, -1));
            break;
        }
        case 6:
            updateSoundSetupAsync(d.index);
            break;
        case 7:
        case 9:
            updateFxSetupAsync();
            break;
        case 8:
            setIfFound(kit->getFx(), identifierOfLqId(kit->getFx(), d.paramId, -1));
            break;
        case 13:
            updateKitAsync();
            break;
        case 14:
            setIfFound(*kit, identifierOfLqId(*kit, d.paramId, d.index));
            break;
        case 15:
            updateKitSetupAsync();
            break;
        case 16:
            updateKitVoiceConfigAsync();
            break;
        case 17:
        case 18:
        case 22:
            break;
        case 25:
            updateSettingsAsync();
            break;
        case 26:
            setIfFound(*settings, identifierOfLqId(*settings, d.paramId, d.index));
            break;
        case 37:
            soundStorage.poolFace().refreshListing();
            break;
        case 39:
            soundStorage.libraryFace().refreshBank(std::min<int>(d.value, kLastLibraryPosition)
                                                   / editor_core::SoundLibrary::kBankEntries);
            break;
        case 41:
            kitLibrary->refreshBank(kitLibrary->bankOfPosition(d.value));
            break;
        case 42:
            totalRecallState->setState(static_cast<uint8_t>(d.value & 0xFF));
            break;
        case 43:
            updateTotalRecallSessionIdAsync();
            break;
        case 44:
            // The editor's own copy of the unit's change, not the host's.
            if (d.index < kTracks)
                kit->setValueFromMachine(quillon2::getTrackPatternMuteIdentifier(d.index), d.value, false);
            break;
        case 45:
            updatePatternSettingsSetupAsync();
            break;
        default:
            foundation::getGlobalLogger()->error("Unhandled machine notification: {}", type);
            break;
    }
}

// --- update jobs -------------------------------------------------------------

void Marrowin2Interface::updateTotalRecallSessionIdAsync()
{
    editor_core::postSessionIdRead<TotalRecallSessionIdRead>(executor, worker, *totalRecallState);
}

std::shared_ptr<juce::WaitableEvent> Marrowin2Interface::updateProjectFromMachineAsync()
{
    return editor_core::postProjectImageRead<TotalRecallImageRead>(executor, worker, *totalRecallState);
}

void Marrowin2Interface::updateKitAsync()
{
    postRead<kitStorageContainer_t>("UpdateKit", 0, {0, 0},
                                    [this](std::shared_ptr<kitStorageContainer_t> stored) { applyKit(*stored); });
}

void Marrowin2Interface::updateSoundAsync(int track)
{
    const auto t = static_cast<uint32_t>(track);
    postRead<soundStorageContainer_t>(
        "UpdateSound", t, {t, 0},
        [this, track](std::shared_ptr<soundStorageContainer_t> stored) { applySound(track, *stored); });
}

void Marrowin2Interface::updateKitSetupAsync()
{
    postRead<LqAsyncKitSetupData>("UpdateKitSetup", 0, {0, 0},
                                  [this](std::shared_ptr<LqAsyncKitSetupData> r) { applyKitSetup(*r); });
}

void Marrowin2Interface::updateKitVoiceConfigAsync()
{
    postRead<LqAsyncKitVoiceConfigData>(
        "UpdateKitSetup", 0, {0, 0},
        [this](std::shared_ptr<LqAsyncKitVoiceConfigData> r) { applyKitVoiceConfig(*r); });
}

void Marrowin2Interface::updateSoundSetupAsync(int track)
{
    const auto t = static_cast<uint32_t>(track);
    postRead<LqAsyncSoundSetupData>("UpdateSoundSetup", t, {t, 0},
                                    [this](std::shared_ptr<LqAsyncSoundSetupData> r) { applySoundSetup(*r); });
}

void Marrowin2Interface::updateFxSetupAsync()
{
    postRead<FxSetupRecord>("UpdateFxSetup", kFxTrack, {kFxTrack, 0},
                            [this](std::shared_ptr<FxSetupRecord> r) { applyFxSetup(*r); });
}

void Marrowin2Interface::updateSettingsAsync()
{
    postRead<projectSettingsStorage_v1_t>(
        "UpdateSettings", 0, {0, 0},
        [this](std::shared_ptr<projectSettingsStorage_v1_t> stored) { applySettings(*stored); });
}

void Marrowin2Interface::updatePatternSettingsSetupAsync()
{
    postRead<PatternSettingsSetup>("UpdatePatternSettings", 0, {0, 0},
                                   [this](std::shared_ptr<PatternSettingsSetup> r) { applyPatternSettings(*r); });
}

void Marrowin2Interface::updateSoundPoolListingAsync()
{
    editor_core::postSoundPoolRead<SoundPoolListing>(executor, worker, *soundPool);
}

void Marrowin2Interface::updateSoundLibraryBankListingAsync(int bank)
{
    editor_core::postSoundLibraryBankRead<SoundBankListing>(executor, worker, bank, *soundLibrary);
}

void Marrowin2Interface::updateKitLibraryBankListingAsync(int bank)
{
    postRead<KitBankListing>("UpdateKitLibrary", static_cast<uint16_t>(bank), {0, 0},
                             [this, bank](std::shared_ptr<KitBankListing> l) { applyKitBankListing(bank, *l); });
}

// --- what the jobs hand over -------------------------------------------------

void Marrowin2Interface::applyKit(kitStorageContainer_t& stored)
{
    if (stored.header.head != kStorageMagicHead)
    {
        foundation::printReportAndWarn("ERROR! Serializer::read(kit_t) Wrong magic head\n");
        return;
    }
    // The upgrade works in place, on the job's own copy.
    if (! upgradeKitStorage(&stored))
        return;
    auto decoded = std::make_unique<KitRecord>();
    std::memset(decoded.get(), 0, sizeof(KitRecord));
    if (Serializer::readKit(decoded.get(), &stored.v3))
        kit->updateFromDevice(*decoded);
}

void Marrowin2Interface::applySound(int track, soundStorageContainer_t& stored)
{
    if (! upgradeSoundStorage(&stored))
        return;
    auto decoded = std::make_unique<SoundRecord>();
    std::memset(decoded.get(), 0, sizeof(SoundRecord));
    if (Serializer::readSound(decoded.get(), &stored.v1))
        kit->getSound(lastTrack(track)).updateFromDevice(*decoded);
}

void Marrowin2Interface::applySettings(const projectSettingsStorage_v1_t& stored)
{
    auto decoded = std::make_unique<quillon2::Ferrowane::settings_t>();
    std::memset(decoded.get(), 0, sizeof(quillon2::Ferrowane::settings_t));
    if (Serializer::readSettings(decoded.get(), &stored))
        settings->updateFromDevice(*decoded);
}

void Marrowin2Interface::applyKitSetup(const LqAsyncKitSetupData& record)
{
    kit->applyKitSetup(record);
}

void Marrowin2Interface::applyKitVoiceConfig(const LqAsyncKitVoiceConfigData& record)
{
    kit->applyVoiceConfig(record);
}

void Marrowin2Interface::applySoundSetup(const LqAsyncSoundSetupData& record)
{
    if (record.track >= kTracks)
        return;
    kit->getSound(record.track).applySetup(record);
}

void Marrowin2Interface::applyFxSetup(const FxSetupRecord& record)
{
    quillon2::applyFxSetup(kit->getFx(), record.routingMask);
}

void Marrowin2Interface::applyPatternSettings(const PatternSettingsSetup& record)
{
    quillon2::applyPatternSettings(*kit, record.patternMuteMask);
}

void Marrowin2Interface::applyKitBankListing(int bank, const KitBankListing& listing)
{
    kitLibrary->applyBankListing(bank, listing);
}

// --- commands ----------------------------------------------------------------

void Marrowin2Interface::sendTotalRecallCommand(uint8_t request, uint32_t sessionId)
{
    foundation::getGlobalLogger()->debug("Total recall request: sessionId={}", sessionId);
    editor_core::writeTotalRecallCommand(ioProcessor, request, sessionId);
}

void Marrowin2Interface::sendTotalRecallProject(const juce::MemoryBlock& project)
{
    editor_core::writeTotalRecallProject(ioProcessor, ReadType::kProjectImage, project);
}
} // namespace linqora::marrowin2::Ferrowane
