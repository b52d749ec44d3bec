/*
 * Keeps the editor's kit, sounds, settings and listings in step with the unit. A notification
 * either carries a single value, which goes straight into the object concerned, or reports a
 * changed record, which posts a read job; the job's callback decodes the answer and an apply
 * function writes it into the object. postOpenUpdates posts the reads that fill everything at the
 * start. The class owns the data objects, and they refer to one another, so the order in which
 * they are made and destroyed matters. Commands to the unit go out through the I/O processor.
 */
#include "models/pembrak/model/WembelInterface.h"

#include "editor/core/CommonReadJobs.h"
#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/KitThreads.h"
#include "editor/core/TrackSettingsIdentifiers.h"
#include "foundation/VostrelLogger.h"
#include "models/pembrak/model/data/ParameterIdentifiers.h"
#include "models/pembrak/model/data/ParameterMaps.h"
#include "models/pembrak/model/data/Serializer.h"
#include "models/pembrak/model/data/StoredRecordDecoding.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace linqora::pembrak::Wembel
{
namespace types = editor_core::AsyncObjectType;
using editor_core::LqAsyncParamData;

namespace
{
// Mute and solo values carry their state in the high byte, so on is 1 x 256.
constexpr int kMuteOn = 256;

// The name bytes up to the first zero, at most all of them.
std::string nameBytes(const uint8_t* bytes, size_t capacity)
{
    // A name that fills its field has no closing zero, so the length is bounded by the capacity:
    // sixteen nonzero bytes give sixteen characters.
    size_t length = 0;
    while (length < capacity && bytes[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

// Sound setup slot groups in record order, by modulation source.
constexpr int kSetupSourceOrder[SoundSetupRecord::kSlotGroups] = {Sound::kVelocity, Sound::kPitchBend,
                                                                  Sound::kModWheel, Sound::kBreath,
                                                                  Sound::kAftertouch, Sound::kKeyTracking};
} // namespace

WembelInterface::WembelInterface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e,
                                 editor_core::MachineDataObject::Hooks hooks)
    : worker(w), ioProcessor(w.getIoProcessor()), executor(e),
      soundStorage(ioProcessor, kPoolStorage, kLibraryStorage,
                   {[this] { refreshPoolListing(); }, [this](int bank) { refreshBank(bank); }})
{
    // The bank goes before the settings, which read it.
    globalSampleBank = std::make_unique<GlobalSampleBank>();
    // Starts with the full number of empty entries, so the bank has its final size before the
    // first listing arrives.
    globalSampleBank->setEntries(std::vector<GlobalSampleBank::Entry>(kGlobalSamples));
    kit = editor_core::makeDataObject<Kit>(ioProcessor, hooks);
    settings = editor_core::makeDataObject<Settings>(ioProcessor, globalSampleBank.get(), hooks);
    soundPool = std::make_unique<editor_core::SoundPool>(&soundStorage.poolFace());
    soundLibrary = std::make_unique<editor_core::SoundLibrary>(&soundStorage.libraryFace(), kLibraryEntries);
    totalRecallState = std::make_unique<editor_core::TotalRecallState>();
    // Registered last, so that a notification finds each object already made.
    worker.addListener(this);
}

WembelInterface::~WembelInterface()
{
    // The reverse of the constructor: no more notifications first, then the threads, which need
    // the kit and settings alive, then the objects. The settings go before the sample bank because
    // they hold a plain pointer to it.
    worker.removeListener(this);
    stopDataObjectThreads();
    totalRecallState.reset();
    soundLibrary.reset();
    soundPool.reset();
    settings.reset();
    kit.reset();
    globalSampleBank.reset();
}

// --- processor face -------------------------------------------------------------

void WembelInterface::startDataObjectThreads()
{
    editor_core::startKitThreads(*kit, kTracks, *settings);
}

void WembelInterface::stopDataObjectThreads()
{
    editor_core::stopKitThreads(*kit, kTracks, *settings);
}

void WembelInterface::reset()
{
    // Only tells the listeners; the values held by the kit, sounds and settings stay as they are.
    totalRecallState->forEachListener([](editor_core::TotalRecallState::Listener& l) { l.totalRecallReset(); });
}

void WembelInterface::postOpenUpdates()
{
    // These calls only post jobs, so the objects fill in later, as each answer is applied. Each
    // track needs two reads: the stored sound and its setup record.
    updateKitAsync();
    for (int track = 0; track < kTracks; ++track)
    {
        updateSoundAsync(track);
        updateSoundSetupAsync(track);
    }
    updateSettingsAsync();
    updateSoundPoolListingAsync();
    for (int bank = 0; bank < kLibraryBanks; ++bank)
        updateSoundLibraryBankListingAsync(bank);
    updatePatternSettingsSetupAsync();
    updateGlobalSampleBankListingAsync();
}

// --- notifications --------------------------------------------------------------

void WembelInterface::handleMachineNotification(uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data)
{
    if (! data)
        return;
    // Works on a copy and gives up the shared reference at once, so the handlers below do not keep
    // the notification's data alive.
    const LqAsyncParamData d = *data;
    data.reset();
    // For objects where the parameter number alone names the parameter; the index is then free to
    // carry the track. Numbers without an identifier are dropped.
    auto setByLogicalId = [&d](WembelDataObject& object) {
        const auto id = object.getIdentifierForLogicalId(getLogicalParamIdFromObId(d.paramId));
        if (! id.isNull())
            object.setValueFromMachine(id, d.value, true);
    };
    // For the kit and settings, where one parameter number can cover several identifiers and the
    // index tells them apart.
    auto setBySubIndex = [&d](WembelDataObject& object) {
        const auto id = object.getIdentifierForParamId(getLogicalParamIdFromObId(d.paramId), d.index);
        if (! id.isNull())
            object.setValueFromMachine(id, d.value, true);
    };
    switch (type)
    {
        case types::kSound: updateSoundAsync(d.index); break;
        // An index past the last track is limited to track 11, which keeps the lookup within the
        // kit.
        case types::kSoundParameter: setByLogicalId(kit->getSound(std::min<int>(d.index, kTracks - 1))); break;
        case types::kSoundSetup: updateSoundSetupAsync(d.index); break;
        // These two types are accepted without action; listing them keeps them out of the error
        // log in the default case.
        case 7:
        case 9: break;
        case types::kFxParameter: setByLogicalId(kit->getFx()); break;
        case types::kKit: updateKitAsync(); break;
        case types::kKitParameter: setBySubIndex(*kit); break;
        case types::kProjectSettings: updateSettingsAsync(); break;
        case types::kSettingsParameter: setBySubIndex(*settings); break;
        case SoundPoolListing::kObjectType: refreshPoolListing(); break;
        case SoundBankListing::kObjectType:
            // The value is a position in the whole library, limited to the last one. The integer
            // division gives its bank: positions 0 to kBankEntries - 1 refresh bank 0, the next
            // one bank 1.
            refreshBank(std::min<int>(d.value, kMaxLibraryPosition) / editor_core::SoundLibrary::kBankEntries);
            break;
        case types::kGlobalSampleBankListing: refreshGlobalSampleBankListing(); break;
        // Only the low byte is the state, so 0x0102 sets state 2.
        case types::kTotalRecallState: totalRecallState->setState(static_cast<uint8_t>(d.value & 0xFF)); break;
        case TotalRecallSessionIdRead::kObjectType: updateTotalRecallSessionIdAsync(); break;
        case types::kPatternMute:
            // Other indices have no mute identifier here and are ignored.
            if (d.index < kTracks)
                kit->setValueFromMachine(editor_core::getTrackPatternMuteIdentifier(d.index), d.value, false);
            break;
        case PatternSettingsSetup::kObjectType: updatePatternSettingsSetupAsync(); break;
        default: foundation::getGlobalLogger()->error("Unhandled machine notification: {} ", type); break;
    }
}

// --- update jobs ----------------------------------------------------------------

void WembelInterface::updateTotalRecallSessionIdAsync()
{
    editor_core::postSessionIdRead<TotalRecallSessionIdRead>(executor, worker, *totalRecallState);
}

void WembelInterface::updateKitAsync()
{
    postRead<kitStorageContainer_t>("UpdateKit", 0, {0, 0}, [this](std::shared_ptr<kitStorageContainer_t> stored) {
        // Decoded into a separate record on the heap, so a failed decode leaves the kit untouched
        // and the large structure stays off the job's stack.
        auto decoded = std::make_unique<kit_t>();
        if (decodeStoredKit(*stored, *decoded))
            applyKit(*decoded);
    });
}

std::shared_ptr<juce::WaitableEvent> WembelInterface::updateProjectFromMachineAsync()
{
    // A manual-reset event: once signalled it stays so, and a caller that starts waiting after the
    // job has finished returns at once. The callbacks share ownership, so it outlives a caller
    // that has stopped waiting.
    auto done = std::make_shared<juce::WaitableEvent>(true);
    postRead<TotalRecallImageRead>(
        "UpdateProject", 0, {0, 0},
        [this, done](std::vector<uint8_t> image) {
            // An empty image counts as a failed transfer. The event is signalled only on success,
            // so a caller should wait with a time limit and take its expiry as failure.
            if (image.empty())
            {
                projectTransferFailed();
                return;
            }
            foundation::getGlobalLogger()->debug("Machine total recall image received! Size={}", image.size());
            // Applied before the signal, so a woken caller finds the project data already in the
            // recall state.
            applyProjectImage(juce::MemoryBlock(image.data(), image.size()));
            done->signal();
        },
        [this] { projectTransferFailed(); });
    return done;
}

void WembelInterface::updateSoundAsync(int track)
{
    const auto t = static_cast<uint32_t>(track);
    postRead<soundStorageContainer_t>("UpdateSound", t, {t, 0},
                                      [this, track](std::shared_ptr<soundStorageContainer_t> stored) {
                                          sound_t decoded;
                                          // The sound changes only when the whole record decodes.
                                          if (decodeStoredSound(*stored, decoded))
                                              applySound(track, decoded);
                                      });
}

void WembelInterface::updateSoundSetupAsync(int track)
{
    const auto t = static_cast<uint32_t>(track);
    // Unlike the stored sound, the setup record names its own track, so the callback does not need
    // the requested one.
    postRead<LqAsyncSoundSetupData>("UpdateSoundSetup", t, {t, 0},
                                    [this](std::shared_ptr<LqAsyncSoundSetupData> r) { applySoundSetup(*r); });
}

void WembelInterface::updateSettingsAsync()
{
    postRead<projectSettingsStorage_v3_t>("UpdateSettings", 0, {0, 0},
                                          [this](std::shared_ptr<projectSettingsStorage_v3_t> stored) {
                                              projectSettings_t decoded;
                                              if (decodeStoredSettings(*stored, decoded))
                                                  applySettings(decoded);
                                          });
}

void WembelInterface::updateSoundPoolListingAsync()
{
    editor_core::postSoundPoolRead<SoundPoolListing>(executor, worker, *soundPool);
}

void WembelInterface::updateSoundLibraryBankListingAsync(int bank)
{
    editor_core::postSoundLibraryBankRead<SoundBankListing>(executor, worker, bank, *soundLibrary);
}

void WembelInterface::updatePatternSettingsSetupAsync()
{
    postRead<PatternSettingsSetup>("UpdatePatternSettings", 0, {0, 0},
                                   [this](std::shared_ptr<PatternSettingsSetup> s) { applyPatternSettingsSetup(*s); });
}

void WembelInterface::updateGlobalSampleBankListingAsync()
{
    postRead<editor_core::LqAsyncGlobalSampleBankListing>(
        "UpdateGlobalSampleBank", 0, {0, 0},
        [this](std::shared_ptr<editor_core::LqAsyncGlobalSampleBankListing> l) { applyGlobalSampleBankListing(*l); });
}

// --- what the jobs apply ------------------------------------------------------------

Sound& WembelInterface::soundOf(int track) { return kit->getSound(std::clamp(track, 0, kTracks - 1)); }

void WembelInterface::applyKit(const kit_t& record) { kit->updateFromKitRecord(record); }

void WembelInterface::applyKitSetup(const KitSetupRecord& record)
{
    // The masks below are written by position: entry i of each array belongs to the i-th layer or
    // choke identifier.
    kit->setStringValueFromMachine(Kit_Name, nameBytes(record.name.data(), record.name.size()));
    for (int i = 0; i < KitSetupRecord::kMasks; ++i)
        kit->setValueFromMachine(getLayerMaskIdentifier(static_cast<unsigned>(i)),
                                 record.layerMasks[static_cast<size_t>(i)], false);
    for (int i = 0; i < KitSetupRecord::kMasks; ++i)
        kit->setValueFromMachine(getChokeMaskIdentifier(static_cast<unsigned>(i)),
                                 record.chokeMasks[static_cast<size_t>(i)], false);
}

void WembelInterface::applyProjectImage(const juce::MemoryBlock& image) { totalRecallState->setProjectData(image); }

void WembelInterface::projectTransferFailed()
{
    foundation::getGlobalLogger()->error("Project Data Transfer From Machine Has Failed");
}

void WembelInterface::applySound(int track, const sound_t& record) { soundOf(track).updateFromSoundRecord(record); }

void WembelInterface::applySoundSetup(const LqAsyncSoundSetupData& r)
{
    // A record for a track that does not exist is dropped rather than clamped, since clamping
    // would overwrite the sound of track 11.
    if (r.track > kTracks - 1)
        return;
    Sound& sound = soundOf(r.track);

    // A name with a byte outside 1..127 before its end is not the unit's
    // text: the sound keeps the name it has.
    size_t length = 0;
    // Stays true for an empty name too, which then replaces the current one with empty text.
    bool plain = true;
    while (length < sizeof r.name && r.name[length] != 0)
    {
        if (r.name[length] >= 128)
        {
            plain = false;
            break;
        }
        ++length;
    }
    if (plain)
        sound.setStringValueFromMachine(Sound_Name, std::string(reinterpret_cast<const char*>(r.name), length));

    sound.setValueFromMachine(Sound_Tags, static_cast<int>(r.tags), false);
    sound.setValueFromMachine(Sound_MachineType, r.machineType, false);
    sound.setValueFromMachine(Sound_VelocityVolMode, r.velocityVolMode, false);
    // The setting is bit 1 of the flags: 2 and 3 turn it on, 0 and 1 turn it off.
    sound.setValueFromMachine(Sound_FilterEnvRestart, (r.flags >> 1) & 1, false);

    const auto& sources = Sound::modulationSourceMap();
    for (int group = 0; group < SoundSetupRecord::kSlotGroups; ++group)
    {
        // The record stores its groups in its own order, so the source is looked up by key. The
        // map must hold all six keys, as at() throws for a missing one.
        const auto& source = sources.at(kSetupSourceOrder[group]);
        for (int n = 0; n < SoundSetupRecord::kSlotsPerGroup; ++n)
        {
            // The slots lie in one flat array, four to a group: group 2 (mod wheel), slot 3 is
            // entry 11.
            const auto& slot = r.modulation.slots[group * SoundSetupRecord::kSlotsPerGroup + n];
            const int code = slot.code;
            // The record's code is an index into the storage order, whose entry becomes the high
            // byte of the parameter value: an entry of 5 is stored as 1280. A code past the end of
            // the table becomes 0.
            const int destination = code < static_cast<int>(soundStorageOrder.size())
                                        ? soundStorageOrder[static_cast<size_t>(code)] * 256
                                        : 0;
            // Sources may have fewer than four depths or destinations; surplus slots in the record
            // are skipped. The depth is signed, so raw 0xFF00 is read as -256.
            if (static_cast<size_t>(n) < source.depths.size())
                sound.setValueFromMachine(source.depths[static_cast<size_t>(n)], static_cast<int16_t>(slot.depth),
                                          false);
            if (static_cast<size_t>(n) < source.destinations.size())
                sound.setValueFromMachine(source.destinations[static_cast<size_t>(n)], destination, false);
        }
    }

    sound.setValueFromMachine(Sound_Portamento_Amount, r.portamentoAmount, false);
    sound.setValueFromMachine(Sound_Portamento_Gating, r.portamentoGating, false);
    sound.setValueFromMachine(Sound_Portamento_Slope, r.portamentoSlope, false);
    sound.setValueFromMachine(Sound_Portamento_Style, r.portamentoStyle, false);
    sound.setValueFromMachine(Sound_Portamento_Type, r.portamentoType, false);
    sound.setValueFromMachine(Sound_PitchBendDepth, r.pitchbendDepth, false);
    sound.setValueFromMachine(Sound_Transpose, r.transpose, false);
    sound.setValueFromMachine(Sound_PlayMode, r.playMode, false);
    sound.setValueFromMachine(Sound_MonoNotePriority, r.monoNotePriority, false);
    sound.setValueFromMachine(Sound_FilterKeyTracking, r.filterKeyTracking, false);
}

void WembelInterface::applySettings(const projectSettings_t& s)
{
    auto set = [this](const juce::Identifier& id, int value) { settings->setValueFromMachine(id, value, false); };
    set(Settings_Tempo, s.globalTempo);
    set(Settings_ActiveEditTrack, s.activeEditTrack);
    set(Settings_ActivePlayTrack, s.activePlayTrack);
    set(Settings_ActiveSynthParamPage, s.activeParamPage);
    set(Settings_ActiveScalePage, s.activeScalePage);
    set(Settings_ActiveBankGroup, s.activeBank);
    // Each mask has one bit per track, lowest bit first: a mute mask of 5 mutes tracks 0 and 2 and
    // clears the rest.
    for (unsigned track = 0; track < kTracks; ++track)
    {
        set(editor_core::getTrackMuteIdentifier(track), (s.trackMuteMask >> track) & 1 ? kMuteOn : 0);
        set(editor_core::getTrackSoloIdentifier(track), (s.trackSoloMask >> track) & 1 ? kMuteOn : 0);
    }
    set(Settings_MidiTurboSpeed, s.midiTurboSpeed);
    set(Settings_GridMode, s.stepRecordMode);
    set(Settings_ExternalInMonoStereoMode, s.dual_mono);
    set(Settings_GlobalModeMask, s.levels.globalLevels);
    // Sent once after the last value, so listeners told by it see the complete new settings.
    settings->sendChangeMessage({});
}

void WembelInterface::applyPatternSettingsSetup(const PatternSettingsSetup& setup)
{
    // Pattern mutes belong to the kit, while the track mutes are in the settings. Every track is
    // written, so a cleared bit also removes an earlier mute.
    for (unsigned track = 0; track < kTracks; ++track)
        kit->setValueFromMachine(editor_core::getTrackPatternMuteIdentifier(track),
                                 (setup.patternMuteMask >> track) & 1 ? kMuteOn : 0, false);
}

void WembelInterface::applyGlobalSampleBankListing(const editor_core::LqAsyncGlobalSampleBankListing& listing)
{
    std::vector<GlobalSampleBank::Entry> entries;
    entries.reserve(listing.entries.size());
    for (const auto& stored : listing.entries)
    {
        GlobalSampleBank::Entry entry;
        // The first byte of a stored entry says whether it is in use; the name takes the remaining
        // bytes, hence the offset and the size less one.
        entry.inUse = stored[0] != 0;
        entry.name = entry.inUse ? editor_core::fromDeviceCharacterSet(nameBytes(stored.data() + 1, stored.size() - 1))
                                 : juce::String("NO SAMPLE");
        entries.push_back(std::move(entry));
    }
    // Makes the count fixed whatever the unit sent: a short listing is filled up with default
    // entries and a long one is cut.
    entries.resize(kGlobalSamples);
    // The new list is built completely first and handed over in one step.
    globalSampleBank->setEntries(std::move(entries));
}

// --- commands -----------------------------------------------------------------------

bool WembelInterface::clearTrackSound(int track)
{
    // The track travels in the header, with no payload. The sound object here is not changed by
    // the call, and the result is that of the write alone.
    return ioProcessor.channel(1).writeHeaderOnlyTransaction(ioProcessor.nextSeqNr(), editor_core::AsyncCommand::kClear,
                                                             editor_core::AsyncObjectType::kSound,
                                                             static_cast<uint16_t>(track));
}

void WembelInterface::sendTotalRecallCommand(uint8_t operation, uint32_t argument)
{
    editor_core::writeTotalRecallCommand(ioProcessor, operation, argument);
}

void WembelInterface::sendTotalRecallProject(const juce::MemoryBlock& project)
{
    // Uses the same object type as the project read, so an image goes back under the type it was
    // fetched with.
    editor_core::writeTotalRecallProject(ioProcessor, TotalRecallImageRead::kObjectType, project);
}
} // namespace linqora::pembrak::Wembel
