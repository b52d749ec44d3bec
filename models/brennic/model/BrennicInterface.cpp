/*
 * Keeps the editor's copy of the unit's state: kit, settings, globals, sound pool, library, kit
 * names and total recall. A change reported by the unit arrives in handleMachineNotification,
 * which either sets one parameter directly or posts a read of the whole record. The read's
 * callback decodes the answer and applies it to the data objects, in some cases after upgrading
 * the stored form. Opening posts the same reads for the full state. The data objects must exist
 * before the interface listens to the worker, and their threads must stop before the objects are
 * freed.
 */
#include "models/brennic/model/BrennicInterface.h"

#include "editor/core/CommonReadJobs.h"
#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/KitThreads.h"
#include "foundation/VostrelLogger.h"
#include "models/brennic/model/ModulationKeys.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/ParameterTable.h"
#include "models/brennic/model/data/Serializer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace linqora::brennic::Brennic
{
namespace
{
using editor_core::LqAsyncParamData;

// A name that fills its field has no closing zero; the search then stops at the capacity and all
// bytes are taken, so nothing after the field is read.
std::string bytesUpToZero(const uint8_t* bytes, size_t capacity)
{
    return std::string(bytes, std::find(bytes, bytes + capacity, uint8_t{0}));
}
} // namespace

BrennicInterface::BrennicInterface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e,
                                   editor_core::MachineDataObject::Hooks hooks)
    : worker(w), ioProcessor(w.getIoProcessor()), executor(e),
      soundStorage(ioProcessor, kPoolStorage, kLibraryStorage,
                   {[this] { updateSoundPoolListingAsync(); },
                    [this](int bank) { updateSoundLibraryBankListingAsync(bank); }})
{
    kit = editor_core::makeDataObject<Kit>(ioProcessor, hooks);
    settings = editor_core::makeDataObject<Settings>(ioProcessor, hooks);
    globals = editor_core::makeDataObject<Globals>(ioProcessor, hooks);
    // The pool and the library take pointers to the faces of soundStorage, which therefore has to
    // outlive them.
    soundPool = std::make_unique<editor_core::SoundPool>(&soundStorage.poolFace());
    soundLibrary = std::make_unique<editor_core::SoundLibrary>(&soundStorage.libraryFace(), kLibraryEntries);
    totalRecallState = std::make_unique<editor_core::TotalRecallState>();
    // Listening starts last, because a notification goes straight to kit, settings, globals and
    // the recall state without checking that they exist.
    worker.addListener(this);
}

// Undoes the constructor in reverse. Listening ends first, then the threads stop while kit,
// settings and globals can still be reached, and only then are the objects freed. The pool and
// library go here in the body, before the member soundStorage they point into.
BrennicInterface::~BrennicInterface()
{
    worker.removeListener(this);
    stopDataObjectThreads();
    totalRecallState.reset();
    soundLibrary.reset();
    soundPool.reset();
    globals.reset();
    settings.reset();
    kit.reset();
}

juce::StringArray BrennicInterface::getKitNames() const
{
    // The caller gets a copy made under the lock, so a later applyKitNames cannot change the list
    // in its hands.
    const std::lock_guard locked(kitNamesLock);
    return kitNames;
}

// --- processor face ----------------------------------------------------------

void BrennicInterface::startDataObjectThreads()
{
    kit->startDataObjectThreads();
    settings->startThreadIfStopped();
    globals->startThreadIfStopped();
}

void BrennicInterface::stopDataObjectThreads()
{
    // The kit gives its own objects in the order they have to stop; the globals and settings are
    // put in front. The pointers are only borrowed for the call.
    std::vector<editor_core::MachineDataObject*> objects{globals.get(), settings.get()};
    const auto kitObjects = kit->getDataObjectsInStopOrder();
    objects.insert(objects.end(), kitObjects.begin(), kitObjects.end());
    editor_core::stopThreadsTogether(objects);
}

void BrennicInterface::reset()
{
    // Only the listeners are told. The data objects, listings and recall state are not changed
    // here.
    totalRecallState->forEachListener([](editor_core::TotalRecallState::Listener& l) { l.totalRecallReset(); });
}

// Asks for the complete state, with a separate read for each library bank. Each call only posts
// its job, so the values are not there yet when this returns.
void BrennicInterface::postOpenUpdates()
{
    updateKitAsync();
    updateKitNameListingAsync();
    updateActiveKitIndexAsync();
    updateSettingsAsync();
    updateGlobalsAsync();
    updateSoundPoolListingAsync();
    for (int bank = 0; bank < kLibraryBanks; ++bank)
        updateSoundLibraryBankListingAsync(bank);
}

void BrennicInterface::sendTotalRecallCommand(uint8_t operation, uint32_t argument)
{
    editor_core::writeTotalRecallCommand(ioProcessor, operation, argument);
}

void BrennicInterface::sendTotalRecallProject(const juce::MemoryBlock& project)
{
    editor_core::writeTotalRecallProject(ioProcessor, ReadType::kProject, project);
}

// --- notifications -----------------------------------------------------------

void BrennicInterface::handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data)
{
    if (! data)
        return;
    // The values are copied and the shared message is let go before the work starts. The lambdas
    // below refer to this copy, which lives until the end of the call.
    const LqAsyncParamData d = *data;
    data.reset();
    // The unit's own change: the host hears of it too.
    auto setIfFound = [&d](editor_core::MachineDataObject& object, const juce::Identifier& id) {
        // A row that no parameter was declared for gives a null identifier, and the value is
        // dropped without a log line.
        if (! id.isNull())
            object.setValueFromMachine(id, d.value, true);
    };
    // Translates the unit's parameter number into a row number. It is a lambda so that only the
    // cases carrying a single value do the lookup.
    auto row = [&d] { return getLogicalParamIdFromLqId(d.paramId); };
    // Single values are set at once from the message. Where a whole record changed, the message
    // does not carry the contents, so a read is posted and the data arrives later through its
    // callback.
    switch (type)
    {
        case ReadType::kSound: updateSoundAsync(d.index); break;
        case 5:
        {
            // An index past the last sound lands on the last one, so the access stays within the
            // kit.
            auto& sound = kit->getSound(std::min<int>(d.index, kSounds - 1));
            setIfFound(sound, sound.getIdentifierForRowNumber(row()));
            break;
        }
        case ReadType::kSoundSetup: updateSoundSetupAsync(d.index); break;
        case 7:
        case ReadType::kFxSetup: updateFxSetupAsync(); break;
        case 8: setIfFound(kit->getFx(), kit->getFx().getIdentifierForRowNumber(row())); break;
        case 10:
        case ReadType::kCvSetup: updateCvSetupAsync(); break;
        case 11: setIfFound(kit->getCv(), kit->getCv().getIdentifierForRowNumber(row())); break;
        case ReadType::kKit: updateKitAsync(); break;
        // The kit needs row and index together to name a parameter, as the settings do; for a
        // sound, the FX track and the CV track the row is enough.
        case 14: setIfFound(*kit, kit->getIdentifierForParamId(row(), d.index)); break;
        case ReadType::kKitSetup: updateKitSetupAsync(); break;
        // The slot is in the message's value, not in its index as the track of a sound is.
        case ReadType::kPerformanceSlot: updatePerfSetupAsync(d.value); break;
        case ReadType::kProjectGlobals: updateGlobalsAsync(); break;
        case ReadType::kProjectSettings: updateSettingsAsync(); break;
        case 25: setIfFound(*settings, settings->getIdentifierForParamId(row(), d.index)); break;
        case ReadType::kSoundPoolListing: soundStorage.poolFace().refreshListing(); break;
        case ReadType::kSoundBankListing:
            // The value is a position in the library, not a bank: position kBankEntries + 3
            // belongs to bank 1. Limiting the position before the division keeps the result at or
            // below the last bank.
            soundStorage.libraryFace().refreshBank(std::min<int>(d.value, editor_core::SoundLibrary::kMaxPosition)
                                                   / editor_core::SoundLibrary::kBankEntries);
            break;
        // The state is the low byte alone: 0x0102 sets state 2.
        case 39: totalRecallState->setState(static_cast<uint8_t>(d.value & 0xFF)); break;
        case ReadType::kTotalRecallSessionId: updateTotalRecallSessionIdAsync(); break;
        case ReadType::kKitNameListing: updateKitNameListingAsync(); break;
        // The word as it came, never a negative kit.
        case ReadType::kActiveKitIndex: activeKitIndex.exchange(d.value); break;
        default: foundation::getGlobalLogger()->error("Unhandled machine notification: {}", type); break;
    }
}

// --- update jobs -------------------------------------------------------------

void BrennicInterface::updateTotalRecallSessionIdAsync()
{
    editor_core::postSessionIdRead<TotalRecallSessionIdRead>(executor, worker, *totalRecallState);
}

std::shared_ptr<juce::WaitableEvent> BrennicInterface::updateProjectFromMachineAsync()
{
    // Unlike the other updates, this one hands back an event, so a caller can wait for the project
    // image.
    return editor_core::postProjectImageRead<TotalRecallImageRead>(executor, worker, *totalRecallState);
}

void BrennicInterface::updateKitNameListingAsync()
{
    postRead<KitNameListing>("UpdateKitNameListing", 0, {0, 0},
                             [this](std::shared_ptr<KitNameListing> l) { applyKitNames(*l); });
}

void BrennicInterface::updateKitAsync()
{
    postRead<kitStorageContainer_t>("UpdateKit", 0, {0, 0}, [this](std::shared_ptr<kitStorageContainer_t> stored) {
        // The upgrade works in place, on the job's own copy.
        auto record = std::make_unique<kit_t>();
        // Cleared first, so that a field the reader does not fill is 0 and not leftover memory.
        std::memset(record.get(), 0, sizeof(kit_t));
        // The order matters: readKit expects the upgraded form, and a failed upgrade skips it. If
        // either step fails, the kit keeps its present values.
        if (Serializer::upgradeKit(stored.get()) && Serializer::readKit(record.get(), stored.get()))
            kit->applyKitRecord(*record);
    });
}

void BrennicInterface::updateActiveKitIndexAsync()
{
    // The notification for the active kit writes the same variable, so whichever arrives last
    // stands.
    postRead<ActiveKitIndex>("UpdateActiveKitIndex", 0, {0, 0},
                             [this](std::shared_ptr<ActiveKitIndex> index) { activeKitIndex.exchange(index->value); });
}

void BrennicInterface::updateSoundAsync(int track)
{
    const auto t = static_cast<uint32_t>(track);
    postRead<soundStorageContainer_t>("UpdateSound", t, {t, 0},
                                      [this, track](std::shared_ptr<soundStorageContainer_t> stored) {
                                          auto record = std::make_unique<sound_t>();
                                          std::memset(record.get(), 0, sizeof(sound_t));
                                          if (! Serializer::upgradeSound(stored.get()))
                                              return;
                                          // The container may be viewed as version 6 only after
                                          // upgradeSound has succeeded, which is why the failure
                                          // returns above. The same pattern serves the FX and CV
                                          // setups with their own versions.
                                          const auto block = stored->as<soundStorage_v6_t>();
                                          if (Serializer::readSound(record.get(), &block))
                                              kit->getSound(std::clamp(track, 0, kSounds - 1))
                                                  .updateFromDevice(*record);
                                      });
}

void BrennicInterface::updateKitSetupAsync()
{
    postRead<LqAsyncKitSetupData>("UpdateKitSetup", 0, {0, 0},
                                  [this](std::shared_ptr<LqAsyncKitSetupData> r) { applyKitSetup(*r); });
}

void BrennicInterface::updatePerfSetupAsync(int slot)
{
    // The slot is captured because the decoded record is applied under the number that was asked
    // for. There is no upgrade step: the answer is read as version 0 directly.
    postRead<perfParamStorage_v0_t>("UpdatePerfSetup", static_cast<uint32_t>(slot), {0, 0},
                                    [this, slot](std::shared_ptr<perfParamStorage_v0_t> stored) {
                                        perfParam_t record{};
                                        if (Serializer::readPerfParam(&record, stored.get()))
                                            kit->applyPerformanceRecord(record, slot);
                                    });
}

void BrennicInterface::updateSoundSetupAsync(int track)
{
    // The record names its own track: the one asked for is only the request's.
    const auto t = static_cast<uint32_t>(track);
    postRead<LqAsyncSoundSetupData>("UpdateSoundSetup", t, {t, 0},
                                    [this](std::shared_ptr<LqAsyncSoundSetupData> r) { applySoundSetup(*r); });
}

void BrennicInterface::updateFxSetupAsync()
{
    // Only the modulation slots: the FX words come with the kit and as single
    // values.
    constexpr auto track = static_cast<uint32_t>(Fx::kTrack);
    postRead<fxSetupStorageContainer_t>(
        "UpdateFxSetup", track, {track, 0}, [this](std::shared_ptr<fxSetupStorageContainer_t> stored) {
            fxParams_t record{};
            if (! Serializer::upgradeFxParams(stored.get()))
                return;
            const auto block = stored->as<fxSetupStorage_v4_t>();
            if (Serializer::readFxParams(&record, &block))
                kit->getFx().applyModulationSlots(fxModulationKeys(), record.modulation);
        });
}

void BrennicInterface::updateCvSetupAsync()
{
    constexpr auto track = static_cast<uint32_t>(Cv::kTrack);
    // Only the modulation slots of the decoded record are used, as for the FX track. The CV
    // track's bipolar flag keeps its value, so applyModulation, which would set it, is not the
    // call to use here.
    postRead<cvSetupStorageContainer_t>(
        "UpdateCvSetup", track, {track, 0}, [this](std::shared_ptr<cvSetupStorageContainer_t> stored) {
            cvParams_t record{};
            if (! Serializer::upgradeCvParams(stored.get()))
                return;
            const auto block = stored->as<cvSetupStorage_v5_t>();
            if (Serializer::readCvParams(&record, &block))
                kit->getCv().applyModulationSlots(cvModulationKeys(), record.modulation);
        });
}

void BrennicInterface::updateSettingsAsync()
{
    // The settings are requested in one fixed version, so they are decoded without an upgrade. A
    // failed decode leaves the present settings as they are.
    postRead<projectSettingsStorage_v5_t>("UpdateSettings", 0, {0, 0},
                                          [this](std::shared_ptr<projectSettingsStorage_v5_t> stored) {
                                              settings_t record{};
                                              if (Serializer::readSettings(&record, stored.get()))
                                                  settings->updateFromDevice(record);
                                          });
}

void BrennicInterface::updateGlobalsAsync()
{
    postRead<projectGlobalsStorage_v11_t>("UpdateGlobals", 0, {0, 0},
                                          [this](std::shared_ptr<projectGlobalsStorage_v11_t> stored) {
                                              auto record = std::make_unique<globals_t>();
                                              std::memset(record.get(), 0, sizeof(globals_t));
                                              if (Serializer::readGlobals(record.get(), stored.get()))
                                                  globals->updateFromDevice(*record);
                                          });
}

void BrennicInterface::updateSoundPoolListingAsync()
{
    // Besides the opening reads, soundStorage reaches this through the callback given to it in the
    // constructor. The same holds for the library bank read below.
    editor_core::postSoundPoolRead<SoundPoolListing>(executor, worker, *soundPool);
}

void BrennicInterface::updateSoundLibraryBankListingAsync(int bank)
{
    editor_core::postSoundLibraryBankRead<SoundBankListing>(executor, worker, bank, *soundLibrary);
}

// --- what the jobs apply -----------------------------------------------------

void BrennicInterface::applyKitSetup(const LqAsyncKitSetupData& record)
{
    kit->setStringValueFromMachine(Kit_Name, bytesUpToZero(record.name, sizeof record.name));
    // The order is that of record.values: entry 0 is the poly group, entry 6 the mute mask from
    // FX. The assertion checks only the count, so two swapped names would still compile and put
    // each value into the wrong parameter.
    const juce::Identifier* const ids[] = {&Kit_PolyGroup,           &Kit_PolyMode,
                                           &Kit_PolyUseTrackSounds,  &Kit_PolyUnisonDetune,
                                           &Kit_PolyUnisonPanSpread, &Kit_VoiceMuteFromMainMask,
                                           &Kit_VoiceMuteFromFxMask};
    static_assert(std::size(ids) == std::size(LqAsyncKitSetupData{}.values));
    // The last argument is false, so the host is not told, unlike for a single value in a
    // notification.
    for (size_t i = 0; i < std::size(ids); ++i)
        kit->setValueFromMachine(*ids[i], record.values[i], false);
}

void BrennicInterface::applySoundSetup(const LqAsyncSoundSetupData& record)
{
    // The track comes from the record itself. One out of range drops the whole record, name
    // included, because clamping would overwrite another track's sound.
    if (record.track < 0 || record.track >= kSounds)
        return;
    auto& sound = kit->getSound(record.track);
    sound.setStringValueFromMachine(Sound_Name, bytesUpToZero(record.name, sizeof record.name));
    // The cast keeps the bits: a tag word of 0x80000000 becomes a negative number, but the same
    // tag stays set.
    sound.setValueFromMachine(Sound_Tags, static_cast<int32_t>(record.tags), false);
    sound.setValueFromMachine(Sound_OscillatorDrift, record.oscillatorDrift, false);
    sound.setValueFromMachine(Sound_PortamentoMode, record.portamentoMode, false);
    sound.setValueFromMachine(Sound_LegatoMode, record.legatoMode, false);
    sound.setValueFromMachine(Sound_VelocityVolMode, record.velocityVolMode, false);
    sound.setValueFromMachine(Sound_ResonanceBoost, record.resonanceBoost, false);
    const auto& keys = soundModulationKeys();
    // This record carries the bipolar flag, and applyModulationSlots leaves it out, so it is set
    // separately.
    sound.setValueFromMachine(*keys.bipolar, record.modulation.velocity.bipolar, false);
    sound.applyModulationSlots(keys, record.modulation);
}

void BrennicInterface::applyKitNames(const KitNameListing& listing)
{
    juce::StringArray names;
    // The names are converted before the lock is taken, so getKitNames waits only for the swap. An
    // entry is added for each kit, even when its name is empty, so the position in the list stays
    // the kit's number.
    for (int k = 0; k < kKits; ++k)
        names.add(editor_core::fromDeviceCharacterSet(listing.nameBytes(k)));
    const std::lock_guard locked(kitNamesLock);
    // After the swap, names holds the old list. It was declared before the lock, so it is freed
    // after the lock is released.
    kitNames.swapWith(names);
}
} // namespace linqora::brennic::Brennic
