/*
 * Turns what the unit sends into values of the kit and the settings, and passes total recall
 * requests the other way. Some notifications carry a single value, which is stored at once; others
 * say only that a record changed and lead to a read job. The job's callback decodes the record and
 * applies it, and a kit, sound or settings record that fails to decode leaves the objects as they
 * were. The sample link refers to the file system and to caches inside the settings, which rules
 * the order of construction and destruction.
 */
#include "models/quillon/model/QuillonInterface.h"

#include "editor/core/CommonReadJobs.h"
#include "editor/core/KitThreads.h"
#include "foundation/VostrelLogger.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"
#include "models/quillon/model/data/ParameterMaps.h"
#include "models/quillon/model/data/ParameterTable.h"
#include "models/quillon/model/data/StorageUpgrade.h"
#include "models/torvasse/model/shared/SampleUpdates.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace linqora::quillon::Quillon
{
namespace
{
using editor_core::LqAsyncParamData;

// What applyPatternSettings stores for a muted track; an unmuted one gets 0.
constexpr int kOn = 256;

// The length is bounded by the field, because a name that fills it has no closing zero. Four
// letters followed by zeros give four characters; a full 16-byte field gives all 16.
std::string nameOf(const char* bytes, size_t capacity)
{
    return std::string(bytes, strnlen(bytes, capacity));
}

// Row 0 gives 0 without a look into the table. Other defaults keep their low 16 bits, so a default
// of -1 would be held as 65535.
uint16_t defaultOfRow(int row)
{
    return row == 0 ? uint16_t{0} : static_cast<uint16_t>(getParamMapEntry(row).defaultValue);
}
} // namespace

StorageDefaults makeStorageDefaults()
{
    StorageDefaults defaults;
    for (int device = 0; device < kDeviceParameters; ++device)
    {
        const auto d = static_cast<size_t>(device);
        // One device number can lead to a different row for each machine, so every machine type
        // gets its own column of defaults.
        for (int machine = 0; machine < kMachineTypeCount; ++machine)
            defaults.sound[static_cast<size_t>(machine)][d] = defaultOfRow(soundParamForMachine(device, machine));
        // Machine -1 asks for the row that applies when a sound has no machine type.
        defaults.soundWithoutMachine[d] = defaultOfRow(soundParamForMachine(device, -1));
        defaults.fx[d] = defaultOfRow(fxParamByDevice(device));
        defaults.midi[d] = defaultOfRow(midiParamByDevice(device));
    }
    return defaults;
}

QuillonInterface::QuillonInterface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e,
                                   editor_core::MachineDataObject::Hooks hooks)
    : worker(w),
      ioProcessor(w.getIoProcessor()),
      executor(e),
      defaults(makeStorageDefaults()),
      soundStorage(ioProcessor, kPoolStorage, kLibraryStorage,
                   {[this] { updateSoundPoolListingAsync(); },
                    [this](int bank) { updateSoundLibraryBankListingAsync(bank); }})
{
    // The kit and the settings receive this object as their link while it is still being built.
    // The kit comes first, so getSettings() is still null during its construction, and
    // getSampleNameCache() is null for both.
    kit = editor_core::makeDataObject<Kit>(*this, hooks);
    settings = editor_core::makeDataObject<Settings>(*this, hooks);
    soundPool = std::make_unique<editor_core::SoundPool>(&soundStorage.poolFace());
    soundLibrary = std::make_unique<editor_core::SoundLibrary>(&soundStorage.libraryFace(), kLibraryEntries);
    totalRecallState = std::make_unique<editor_core::TotalRecallState>();
    sampleFileSystem = std::make_unique<torvasse::SampleFileSystem>(*this);
    // Needs the file system and the settings to exist, since it is handed the file system itself
    // and the two caches the settings own.
    sampleLink = std::make_unique<torvasse::SampleFileSystemLink>(
        ioProcessor, executor, worker, kSampleFileSystemArea,
        torvasse::SampleFileSystemLink::Stores{*sampleFileSystem, settings->getSampleInfoCache(),
                                               settings->getWaveformCache()});
    // Last: no notification arrives before everything exists.
    worker.addListener(this);
}

QuillonInterface::~QuillonInterface()
{
    // The listener goes first, so that no new notification reaches objects about to be destroyed.
    // The threads stop next, while the kit and settings they serve still exist. The objects then
    // go in the reverse order of their making, the sample link before the stores it refers to.
    worker.removeListener(this);
    stopDataObjectThreads();
    sampleLink.reset();
    sampleFileSystem.reset();
    totalRecallState.reset();
    soundLibrary.reset();
    soundPool.reset();
    settings.reset();
    kit.reset();
}

const torvasse::SampleFileSystemNameCacheIfc* QuillonInterface::getSampleNameCache() const
{
    // Null while the kit and settings are being constructed and again once the destructor has
    // dropped the file system, so the data objects must expect it.
    return sampleFileSystem ? sampleFileSystem->getNameCache() : nullptr;
}

// --- processor face ----------------------------------------------------------

void QuillonInterface::startDataObjectThreads()
{
    editor_core::startKitThreads(*kit, kTracks, *settings);
}

void QuillonInterface::stopDataObjectThreads()
{
    editor_core::stopKitThreads(*kit, kTracks, *settings);
}

void QuillonInterface::reset()
{
    totalRecallState->forEachListener([](editor_core::TotalRecallState::Listener& l) { l.totalRecallReset(); });
}

void QuillonInterface::postOpenUpdates()
{
    updateSettingsAsync();
    updateKitAsync();
    updatePatternSettingsSetupAsync();
    updateSoundPoolListingAsync();
    for (int bank = 0; bank < kLibraryBanks; ++bank)
        updateSoundLibraryBankListingAsync(bank);
    updateTotalRecallSessionIdAsync();
    sampleLink->postDirListing(kTopSampleDirectory);
}

// --- notifications -----------------------------------------------------------

void QuillonInterface::handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data)
{
    if (! data)
        return;
    // The values are copied and the shared record released at once, so it is not held while the
    // change is handled.
    const LqAsyncParamData d = *data;
    data.reset();
    // The table row of the parameter the unit names. Only the single-value cases use it, to find
    // the identifier in the object concerned.
    const int row = getLogicalParamIdFromObId(d.paramId);
    // The unit's own change: the host hears of it too.
    auto setIfFound = [&d](editor_core::MachineDataObject& object, const juce::Identifier& id) {
        // A null identifier means the object has no parameter for this row; the value is then
        // dropped without a log entry.
        if (! id.isNull())
            object.setValueFromMachine(id, d.value, true);
    };
    switch (type)
    {
        case ReadType::kSound:
            updateSoundAsync(d.index);
            break;
        case 5:
        {
            // An index past the last track is taken as the last one: index 9 becomes min(9, 7) =
            // 7.
            auto& sound = kit->getSound(std::min<int>(d.index, kTracks - 1));
            setIfFound(sound, sound.getIdentifierForRow(row));
            break;
        }
        case ReadType::kSoundSetup:
            updateSoundSetupAsync(d.index);
            break;
        case 7:
        case ReadType::kFxSetup:
            updateFxSetupAsync();
            break;
        case 8:
            setIfFound(kit->getFx(), kit->getFx().getIdentifierForRow(row));
            break;
        case ReadType::kKit:
            updateKitAsync();
            break;
        case 14:
            // The kit and the settings look up by row and index together, because the row alone
            // does not settle which parameter is meant.
            setIfFound(*kit, kit->getIdentifierForParamId(row, d.index));
            break;
        case ReadType::kKitSetup:
            updateKitSetupAsync();
            break;
        // Known types that need no action. They are listed so that they do not reach the default
        // case and fill the log with errors.
        case 16:
        case 17:
        case 21:
            break;
        case ReadType::kSettings:
            updateSettingsAsync();
            break;
        case 25:
            setIfFound(*settings, settings->getIdentifierForParamId(row, d.index));
            break;
        case ReadType::kSoundPoolListing:
            soundStorage.poolFace().refreshListing();
            break;
        case ReadType::kSoundBankListing:
            // The value is a position in the library, not a bank. It is limited first and then
            // divided by the 256 entries of a bank, so position 700 refreshes bank 2, which holds
            // 512 to 767.
            soundStorage.libraryFace().refreshBank(std::min<int>(d.value, editor_core::SoundLibrary::kMaxPosition)
                                                   / editor_core::SoundLibrary::kBankEntries);
            break;
        case 39:
            // The state is the low byte alone: 0x103 would set state 3.
            totalRecallState->setState(static_cast<uint8_t>(d.value & 0xFF));
            break;
        case ReadType::kTotalRecallSessionId:
            updateTotalRecallSessionIdAsync();
            break;
        // One track's mute, stored as it arrives; the mutes of all tracks together come through
        // applyPatternSettings.
        case 41:
            // The audio tracks only; the editor's own change, not the host's.
            if (d.index < kTracks)
                kit->setValueFromMachine(kitPatternMuteIdentifier(d.index), d.value, false);
            break;
        case ReadType::kPatternSettings:
            updatePatternSettingsSetupAsync();
            break;
        default:
            foundation::getGlobalLogger()->error("Unhandled machine notification: {}", type);
            break;
    }
}

// --- update jobs -------------------------------------------------------------

void QuillonInterface::updateTotalRecallSessionIdAsync()
{
    editor_core::postSessionIdRead<TotalRecallSessionIdRead>(executor, worker, *totalRecallState);
}

std::shared_ptr<juce::WaitableEvent> QuillonInterface::updateProjectFromMachineAsync()
{
    return editor_core::postProjectImageRead<TotalRecallImageRead>(executor, worker, *totalRecallState);
}

void QuillonInterface::updateKitAsync()
{
    postRead<kitStorageContainer_t>("UpdateKit", 0, {0, 0}, [this](std::shared_ptr<kitStorageContainer_t> stored) {
        // The upgrade works in place, on the job's own copy.
        auto decoded = std::make_unique<KitRecord>();
        // Each byte is zero before decoding, so a field the reader does not fill is 0.
        std::memset(decoded.get(), 0, sizeof(KitRecord));
        // The upgrade must come first, because the reader expects the current layout. If either
        // step fails the kit keeps its values. The defaults stand in for the parts of the kit that
        // cannot be read.
        if (upgradeKitStorage(stored.get()) && Serializer::readKit(decoded.get(), stored.get(), defaults))
            kit->updateFromDevice(*decoded);
    });
}

void QuillonInterface::updateSoundAsync(int track)
{
    // The track serves as the job's index and as the first word of the request. The callback
    // applies the answer to the track asked for, whereas a sound setup names its track itself.
    const auto t = static_cast<uint32_t>(track);
    postRead<soundStorageContainer_t>("UpdateSound", t, {t, 0},
                                      [this, track](std::shared_ptr<soundStorageContainer_t> stored) {
                                          SoundRecord decoded{};
                                          if (upgradeSoundStorage(stored.get())
                                              && Serializer::readSound(&decoded, stored.get()))
                                              kit->getSound(track).updateFromDevice(decoded);
                                      });
}

void QuillonInterface::updateKitSetupAsync()
{
    postRead<KitNameRead>("UpdateKitSetup", 0, {0, 0},
                          [this](std::shared_ptr<KitNameRead> read) { applyKitName(read->data); });
}

void QuillonInterface::updateSoundSetupAsync(int track)
{
    const auto t = static_cast<uint32_t>(track);
    // The callback does not keep the track: applySoundSetup takes it from the record and checks it
    // there.
    postRead<LqAsyncSoundSetupData>("UpdateSoundSetup", t, {t, 0},
                                    [this](std::shared_ptr<LqAsyncSoundSetupData> r) { applySoundSetup(*r); });
}

void QuillonInterface::updateFxSetupAsync()
{
    // Read, and applied nowhere: the FX values come with the kit and the
    // settings, and as single values.
    postRead<fxSetupStorageContainer_t>("UpdateFxSetup", Fx::kTrack, {Fx::kTrack, 0},
                                        [](std::shared_ptr<fxSetupStorageContainer_t>) {});
}

void QuillonInterface::updateSettingsAsync()
{
    postRead<projectSettingsStorage_v7_t>("UpdateSettings", 0, {0, 0},
                                          [this](std::shared_ptr<projectSettingsStorage_v7_t> stored) {
                                              auto decoded = std::make_unique<SettingsRecord>();
                                              std::memset(decoded.get(), 0, sizeof(SettingsRecord));
                                              // On failure applySettings is not called at all, so
                                              // the old settings stay and no samples are fetched
                                              // for a broken record.
                                              if (Serializer::readSettings(decoded.get(), stored.get()))
                                                  applySettings(*decoded);
                                          });
}

void QuillonInterface::updatePatternSettingsSetupAsync()
{
    postRead<PatternSettingsSetup>("UpdatePatternSettings", 0, {0, 0},
                                   [this](std::shared_ptr<PatternSettingsSetup> r) { applyPatternSettings(*r); });
}

// Runs as a step of the open and as the callback soundStorage was constructed with.
void QuillonInterface::updateSoundPoolListingAsync()
{
    editor_core::postSoundPoolRead<SoundPoolListing>(executor, worker, *soundPool);
}

void QuillonInterface::updateSoundLibraryBankListingAsync(int bank)
{
    // Positions past the library's 2048 are left out.
    editor_core::postSoundLibraryBankRead<SoundBankListing>(executor, worker, bank, *soundLibrary);
}

// --- what the jobs apply -----------------------------------------------------

void QuillonInterface::applyKitName(const KitSetupData& setup)
{
    kit->setStringValueFromMachine(Kit_Name, nameOf(setup.name.data(), setup.name.size()));
}

void QuillonInterface::applySoundSetup(const LqAsyncSoundSetupData& r)
{
    if (r.track >= kTracks)
        return;
    // The values below are set with false as the last argument, so the host is not told of them,
    // unlike the single values from a notification.
    Sound& sound = kit->getSound(r.track);
    sound.setStringValueFromMachine(Sound_Name, nameOf(r.name, sizeof r.name));
    // The tags are a word of bits, so a word with bit 31 set is stored as a negative number.
    sound.setValueFromMachine(Sound_Tags, static_cast<int32_t>(r.tags), false);
    // The signed byte matters: 0xFF becomes -1, the number that stands for no machine in
    // makeStorageDefaults.
    sound.setValueFromMachine(Sound_MachineType, static_cast<int8_t>(r.machineType), false);
    sound.setValueFromMachine(Sound_VelocityVolMode, static_cast<int8_t>(r.velocityVolMode), false);
    // Bit 0 is the amp envelope's restart and bit 1 the filter envelope's. A mask of 2 therefore
    // stores 0 for the amp and 1 for the filter.
    sound.setValueFromMachine(Sound_AmpEnvRestart, r.envResetMask & 1, false);
    sound.setValueFromMachine(Sound_FilterEnvRestart, (r.envResetMask >> 1) & 1, false);
}

void QuillonInterface::applySettings(const SettingsRecord& record)
{
    settings->updateFromDevice(record);
    std::vector<torvasse::SampleKey> samples;
    // Each slot is listed as it stands, with no test for empty or repeated ones, so the list has
    // one key per slot of the record.
    samples.reserve(kSettingsSampleSlots);
    // Each slot's words 1 and 2: the sample's hash and size.
    for (const auto& slot : record.sampleSlots)
        samples.push_back({static_cast<int>(slot.words[1]), static_cast<int>(slot.words[2])});
    sampleLink->fetchMissingSamples(samples);
}

void QuillonInterface::applyPatternSettings(const PatternSettingsSetup& record)
{
    // Bit t belongs to track t, counted from 0. With muteBits 5, binary 101, tracks 0 and 2 get
    // 256 and the others 0; writing the zeros too is what clears a mute that was lifted.
    for (int track = 0; track < kTracks; ++track)
        kit->setValueFromMachine(kitPatternMuteIdentifier(track), (record.muteBits >> track) & 1 ? kOn : 0, false);
}

// --- commands ----------------------------------------------------------------

void QuillonInterface::sendTotalRecallCommand(uint8_t operation, uint32_t sessionId)
{
    foundation::getGlobalLogger()->debug("Total recall request: sessionId={}", sessionId);
    // Written straight to the unit rather than posted as a job, so the call does not wait behind
    // queued reads.
    editor_core::writeTotalRecallCommand(ioProcessor, operation, sessionId);
}

void QuillonInterface::sendTotalRecallProject(const juce::MemoryBlock& project)
{
    // The image goes out under the type number that also names the project image among the reads.
    editor_core::writeTotalRecallProject(ioProcessor, ReadType::kProjectImage, project);
}
} // namespace linqora::quillon::Quillon
