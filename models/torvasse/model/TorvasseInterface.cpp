/*
 * Keeps the editor's copy of the unit's state current and sends the unit its kit and total recall
 * commands. A notification either carries a value, which is set at once, or only says that
 * something changed, which posts a read job. The job's callback decodes the stored form and an
 * apply method writes it into the kit, the settings, a listing or the total recall holder. After
 * opening, postOpenUpdates runs the same jobs once to fill everything. The worker's listener
 * registration brackets the life of the objects: made before it, destroyed after its removal.
 */
#include "models/torvasse/model/TorvasseInterface.h"

#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/KitThreads.h"
#include "foundation/VostrelLogger.h"
#include "models/torvasse/model/data/OrderTables.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/ParameterMaps.h"
#include "models/torvasse/model/data/Serializer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace linqora::torvasse::Torvasse {
namespace {
using editor_core::LqAsyncParamData;

constexpr int kDepthCentre = Sound::kDepthCentre;

// A name the unit sent: its bytes up to the first zero (all of them when
// there is none), or nothing when one of them is not plain text (1..127), so
// that the object keeps the name it has.
std::optional<std::string> plainName(const uint8_t *bytes, size_t capacity) {
  // The capacity test comes first, so a name that fills its field is never read past the end. A
  // zero in the first byte gives an empty string, which callers do apply; only nullopt makes them
  // keep the old name.
  size_t length = 0;
  while (length < capacity && bytes[length] != 0) {
    if (bytes[length] >= 128)
      return std::nullopt;
    ++length;
  }
  return std::string(reinterpret_cast<const char *>(bytes), length);
}

// Four {signed depth, destination code} pairs into the slots' identifiers.
void applyModulationSlots(Sound &sound, const int8_t *pairs,
                          const juce::Identifier &(*depthOf)(unsigned),
                          const juce::Identifier &(*destinationOf)(unsigned)) {
  for (unsigned slot = 0; slot < 4; ++slot) {
    // The bytes alternate depth and destination: slot 2 takes its depth from pairs[4] and its
    // destination from pairs[5].
    const int depth = pairs[2 * slot];
    // The code as a byte: one with its top bit set, like one past the table,
    // names no destination.
    const auto code = static_cast<uint8_t>(pairs[2 * slot + 1]);
    // Widens the signed byte to the 16-bit scale around the centre: -128 gives 0, 0 gives 32768
    // (no modulation) and 127 gives 65280. The false keeps the host out of it, unlike the single
    // changes in handleMachineNotification.
    sound.setValueFromMachine(depthOf(slot), depth * 256 + kDepthCentre, false);
    // The position sits in the high byte: position 10 is stored as 2560.
    sound.setValueFromMachine(destinationOf(slot),
                              mapSoundStorageIndex(code) * 256, false);
  }
}
} // namespace

// Builds the objects in order of need. The storage callbacks capture this and are only stored
// here; they lead back to the read jobs when a listing has to be fetched again.
TorvasseInterface::TorvasseInterface(
    editor_core::LqAsyncDataWorker &w, editor_link::JobExecutor &e,
    editor_core::MachineDataObject::Hooks hooks)
    : worker(w), ioProcessor(w.getIoProcessor()), executor(e),
      soundStorage(
          ioProcessor, kPoolStorage, kLibraryStorage,
          {[this] { updateSoundPoolListingAsync(); },
           [this](int bank) { updateSoundLibraryBankListingAsync(bank); }}) {
  kit = editor_core::makeDataObject<Kit>(ioProcessor, hooks);
  settings = editor_core::makeDataObject<Settings>(ioProcessor, hooks);
  soundPool =
      std::make_unique<editor_core::SoundPool>(&soundStorage.poolFace());
  soundLibrary = std::make_unique<editor_core::SoundLibrary>(
      &soundStorage.libraryFace(), kLibraryEntries);
  totalRecallState = std::make_unique<editor_core::TotalRecallState>();
  sampleFileSystem = std::make_unique<SampleFileSystem>(*this);
  // The link is given the file system and the two caches inside the settings, so both must exist
  // by now; the destructor drops the link before either of them.
  sampleFsLink = std::make_unique<SampleFileSystemLink>(
      ioProcessor, executor, worker, kSampleFileSystemArea,
      SampleFileSystemLink::Stores{*sampleFileSystem,
                                   settings->getSampleInfoCache(),
                                   settings->getWaveformCache()});
  // Registered last: a notification may come as soon as the worker knows this object, and its
  // handler uses the kit, settings and total recall holder without testing them.
  worker.addListener(this);
}

// Takes things down in the reverse order of construction. The listener goes first so that no
// further notification reaches objects about to be destroyed, then the data objects' threads stop
// while the objects still exist.
TorvasseInterface::~TorvasseInterface() {
  worker.removeListener(this);
  stopDataObjectThreads();
  {
    const juce::ScopedLock locked(kitNamesLock);
    kitNames.clear();
  }
  sampleFsLink.reset();
  sampleFileSystem.reset();
  totalRecallState.reset();
  soundLibrary.reset();
  soundPool.reset();
  settings.reset();
  kit.reset();
}

// Returns a copy, made while the lock is still held, so a caller can keep it while applyKitNames
// swaps in a new list.
juce::StringArray TorvasseInterface::getKitNames() const {
  const juce::ScopedLock locked(kitNamesLock);
  return kitNames;
}

// --- processor face ----------------------------------------------------------

void TorvasseInterface::startDataObjectThreads() {
  // Starting a running thread does nothing.
  editor_core::startKitThreads(*kit, kTracks, *settings);
}

void TorvasseInterface::stopDataObjectThreads() {
  editor_core::stopKitThreads(*kit, kTracks, *settings);
}

// Only passes the reset on to the total recall listeners; the kit, settings and listings keep
// their values.
void TorvasseInterface::reset() {
  totalRecallState->forEachListener(
      [](editor_core::TotalRecallState::Listener &l) { l.totalRecallReset(); });
}

void TorvasseInterface::postOpenUpdates() {
  // Sounds, setups and assignments come with the kit; the unit tells of
  // their later changes.
  updateKitAsync();
  updateKitNameListingAsync();
  updateActiveKitIndexAsync();
  updateSettingsAsync();
  updateGlobalsAsync();
  updateSoundPoolListingAsync();
  // The library is listed bank by bank, one job each, whereas the pool comes in a single listing.
  for (int bank = 0; bank < kLibraryBanks; ++bank)
    updateSoundLibraryBankListingAsync(bank);
  updateSampleFsDirListingAsync(kTopSampleDirectory);
}

// --- notifications
// -------------------------------------------------------------

void TorvasseInterface::handleMachineNotification(
    uint8_t type, uint16_t, std::shared_ptr<LqAsyncParamData> data) {
  if (!data)
    return;
  // Works on its own copy and lets go of the shared data before any dispatching, so the buffer
  // isn't held during the work below.
  const LqAsyncParamData d = *data;
  data.reset();
  // The unit names a parameter by object id, while the data objects are searched by table number.
  // A number that no object declared ends as a null identifier, and setIfFound then drops the
  // change.
  const int parameterId = getLogicalParamIdFromObId(d.paramId);
  // The unit's own change: the host hears of it too.
  auto setIfFound = [&d](editor_core::MachineDataObject &object,
                         const juce::Identifier &id) {
    if (!id.isNull())
      object.setValueFromMachine(id, d.value, true);
  };
  switch (type) {
  case 4:
    updateSoundAsync(d.index);
    break;
  case 5: {
    // The index is limited to the last track: 12 or more lands on track 11.
    auto &sound = kit->getSound(std::min<int>(d.index, kTracks - 1));
    setIfFound(sound, sound.getIdentifierForParameterId(parameterId));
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
    setIfFound(kit->getFx(),
               kit->getFx().getIdentifierForParameterId(parameterId));
    break;
  case 13:
    updateKitAsync();
    break;
  case 14:
    // The kit's lookup takes the index along with the table number, unlike the one used for the
    // sounds and the FX track; the settings below do the same.
    setIfFound(*kit, kit->getIdentifierForParamId(parameterId, d.index));
    break;
  case 15:
    updateKitSetupAsync();
    break;
  case 16:
    // One performance setup: whatever the notification names, it is 0.
    updatePerfSetupAsync(0);
    break;
  case 17:
    updateSceneSetupAsync();
    break;
  case 21:
    updateGlobalsAsync();
    break;
  case 24:
    updateSettingsAsync();
    break;
  case 25:
    setIfFound(*settings,
               settings->getIdentifierForParamId(parameterId, d.index));
    break;
  case ReadType::kSoundPoolListing:
    soundStorage.poolFace().refreshListing();
    break;
  case ReadType::kSoundBankListing:
    // The value is a position in the library. It is limited to the last position before the
    // division, so a larger one picks the last bank, and the whole-number division drops the place
    // within the bank.
    soundStorage.libraryFace().refreshBank(
        std::min<int>(d.value, editor_core::SoundLibrary::kMaxPosition) /
        editor_core::SoundLibrary::kBankEntries);
    break;
  case 39:
    // Only the low byte is the state: 0x0102 gives 2.
    totalRecallState->setState(static_cast<uint8_t>(d.value & 0xFF));
    break;
  case ReadType::kTotalRecallSessionId:
    updateTotalRecallSessionIdAsync();
    break;
  case ReadType::kKitNames:
    updateKitNameListingAsync();
    break;
  case ReadType::kActiveKit:
    // The notification carries the new index itself, so no read is needed here, unlike for the kit
    // names.
    activeKitIndex.exchange(d.value);
    break;
  default:
    foundation::getGlobalLogger()->error("Unhandled machine notification: {} ",
                                         type);
    break;
  }
}

// --- update jobs
// -----------------------------------------------------------------

void TorvasseInterface::updateTotalRecallSessionIdAsync() {
  postRead<TotalRecallSessionId>(
      "UpdateTotalRecallSessionId", 0, {0, 0},
      [this](std::shared_ptr<TotalRecallSessionId> id) {
        // The holder logs the id and tells its listeners under its lock.
        totalRecallState->setSessionId(id->value);
      });
}

std::shared_ptr<juce::WaitableEvent>
TorvasseInterface::updateProjectFromMachineAsync() {
  // Manual reset: once signalled, the event stays so, and a caller that starts waiting after the
  // image has come still gets through. The job and the caller share ownership, so either may let
  // go first.
  auto done = std::make_shared<juce::WaitableEvent>(true);
  // An empty image and a failed read leave the holder as it is: the total
  // recall manager sees the event stay unsignalled.
  postRead<LqAsyncProjectImage>(
      "UpdateProject", 0, {0, 0}, [this, done](std::vector<uint8_t> image) {
        if (image.empty())
          return;
        foundation::getGlobalLogger()->debug(
            "Machine total recall image received! Size={}", image.size());
        totalRecallState->setProjectData(
            juce::MemoryBlock(image.data(), image.size()));
        // Signalled only after the holder has the data, so that a woken waiter finds the new image
        // there.
        done->signal();
      });
  return done;
}

void TorvasseInterface::updateKitAsync() {
  postRead<kitStorageContainer_t>(
      "UpdateKit", 0, {0, 0},
      [this](std::shared_ptr<kitStorageContainer_t> stored) {
        // The upgrade works in place, on the job's own copy.
        auto decoded = std::make_unique<KitRecord>();
        std::memset(decoded.get(), 0, sizeof(KitRecord));
        // The order matters: reading expects the upgraded layout, and the && skips it when the
        // upgrade fails. If either step fails, the kit keeps its present values.
        if (Serializer::upgradeKit(stored.get()) &&
            Serializer::readKit(decoded.get(), stored.get()))
          applyKit(*decoded);
      });
}

void TorvasseInterface::updateActiveKitIndexAsync() {
  postRead<ActiveKitIndex>("UpdateActiveKitIndex", 0, {0, 0},
                           [this](std::shared_ptr<ActiveKitIndex> index) {
                             activeKitIndex.exchange(index->value);
                           });
}

// Reads one track's sound again. The track number travels in the callback, because applySound
// takes it from there and not from the reply.
void TorvasseInterface::updateSoundAsync(int track) {
  const auto t = static_cast<uint32_t>(track);
  postRead<soundStorageContainer_t>(
      "UpdateSound", t, {t, 0},
      [this, track](std::shared_ptr<soundStorageContainer_t> stored) {
        // Zeroed first, so a field the reader doesn't fill is 0 and not a leftover from the stack.
        SoundRecord decoded{};
        if (Serializer::upgradeSound(stored.get()) &&
            Serializer::readSound(&decoded, stored.get()))
          applySound(track, decoded);
      });
}

void TorvasseInterface::updateKitSetupAsync() {
  postRead<KitSetupRecord>(
      "UpdateKitSetup", 0, {0, 0},
      [this](std::shared_ptr<KitSetupRecord> r) { applyKitSetup(*r); });
}

void TorvasseInterface::updatePerfSetupAsync(int index) {
  postRead<perfParamStorage_v0_t>(
      "UpdatePerfSetup", static_cast<uint32_t>(index), {0, 0},
      [this](std::shared_ptr<perfParamStorage_v0_t> stored) {
        SetupSlot slots[kSetupSlots];
        // The assignments are replaced only after a successful conversion; a reply that can't be
        // converted leaves the present ones in place. Scene slots follow the same rule with their
        // own converter.
        if (Serializer::convertPerformanceSlots(slots, stored.get()))
          kit->getPerformanceSetup().setAssignments(slots);
      });
}

void TorvasseInterface::updateSceneSetupAsync() {
  postRead<sceneStorage_v0_t>(
      "UpdateSceneSetup", 0, {0, 0},
      [this](std::shared_ptr<sceneStorage_v0_t> stored) {
        SetupSlot slots[kSetupSlots];
        if (Serializer::convertKitSlots(slots, stored.get()))
          kit->getSceneSetup().setAssignments(slots);
      });
}

void TorvasseInterface::updateSoundSetupAsync(int track) {
  const auto t = static_cast<uint32_t>(track);
  postRead<LqAsyncSoundSetupData>(
      "UpdateSoundSetup", t, {t, 0},
      [this, track](std::shared_ptr<LqAsyncSoundSetupData> r) {
        applySoundSetup(track, *r);
      });
}

void TorvasseInterface::updateFxSetupAsync() {
  // Read, and applied nowhere: the FX track takes its values from its
  // parameter notifications (type 8) and from the kit.
  postRead<fxSetupStorageContainer_t>(
      "UpdateFxSetup", Fx::kTrack, {Fx::kTrack, 0},
      [](std::shared_ptr<fxSetupStorageContainer_t>) {});
}

void TorvasseInterface::updateSettingsAsync() {
  postRead<projectSettingsStorage_v3_t>(
      "UpdateSettings", 0, {0, 0},
      [this](std::shared_ptr<projectSettingsStorage_v3_t> stored) {
        auto decoded = std::make_unique<SettingsRecord>();
        std::memset(decoded.get(), 0, sizeof(SettingsRecord));
        // Settings are read directly, with no upgrade step as kits and sounds have; a failed read
        // applies nothing.
        if (Serializer::readSettings(decoded.get(), stored.get()))
          applySettings(*decoded);
      });
}

void TorvasseInterface::updateGlobalsAsync() {
  // Read, and applied nowhere: no data object of the editor holds the
  // unit's global settings.
  postRead<projectGlobalsStorage_v2_t>(
      "UpdateGlobals", 0, {0, 0},
      [](std::shared_ptr<projectGlobalsStorage_v2_t>) {});
}

void TorvasseInterface::updateSoundPoolListingAsync() {
  postRead<LqAsyncSoundPoolListing>(
      "UpdateSoundPool", 0, {0, 0},
      [this](std::shared_ptr<LqAsyncSoundPoolListing> l) {
        soundPool->applyListing(*l);
      });
}

void TorvasseInterface::updateSoundLibraryBankListingAsync(int bank) {
  // Each record names its own position, limited to 4095.
  postRead<LqAsyncSoundBankListing>(
      "UpdateSoundLibrary", static_cast<uint16_t>(bank), {0, 0},
      [this](std::shared_ptr<LqAsyncSoundBankListing> l) {
        soundLibrary->applyBankListing(*l);
      });
}

void TorvasseInterface::updateKitNameListingAsync() {
  postRead<LqAsyncKitNameListing>(
      "UpdateKitNameListing", 0, {0, 0},
      [this](std::shared_ptr<LqAsyncKitNameListing> l) { applyKitNames(*l); });
}

// --- what the jobs apply
// -----------------------------------------------------------

void TorvasseInterface::applyKit(const KitRecord &record) {
  kit->applyKitRecord(record);
}

void TorvasseInterface::applySound(int track, const SoundRecord &record) {
  kit->getSound(track).applySoundRecord(record);
}

void TorvasseInterface::applyKitSetup(const KitSetupRecord &record) {
  // A name with a byte of 128 or above is skipped alone: the scene and the masks below are still
  // applied.
  if (const auto name = plainName(record.name.data(), record.name.size()))
    kit->setStringValueFromMachine(Kit_Name, *name);
  kit->setValueFromMachine(Kit_ActiveScene, record.activeScene, false);
  kit->setValueFromMachine(Kit_TrackMuteFromMainMask, record.muteFromMainMask,
                           false);
  kit->setValueFromMachine(Kit_TrackMuteFromFxMask, record.muteFromFxMask,
                           false);
  kit->setValueFromMachine(Kit_RetrigAlwaysActiveMask,
                           record.retrigAlwaysActiveMask, false);
}

void TorvasseInterface::applySoundSetup(int track,
                                        const LqAsyncSoundSetupData &r) {
  // The track comes from a notification's index and may be out of range. Such a record is dropped,
  // where a single parameter change is moved to the last track.
  if (track < 0 || track >= kTracks)
    return;
  Sound &sound = kit->getSound(track);
  // The cast to unsigned bytes is needed for the plain text test, since a signed char would never
  // reach 128. The sizeof gives the whole field, the limit for a name without a closing zero.
  if (const auto name =
          plainName(reinterpret_cast<const uint8_t *>(r.name), sizeof r.name))
    sound.setStringValueFromMachine(Sound_Name, *name);
  sound.setValueFromMachine(Sound_Tags, static_cast<int32_t>(r.tags), false);
  sound.setValueFromMachine(Sound_MachineType, r.machineType, false);
  // Read as a signed byte, so 0xFF arrives as -1 and not 255.
  sound.setValueFromMachine(Sound_VelocityVolMode,
                            static_cast<int8_t>(r.velocityVolumeMode), false);
  // Two switches share one byte, synth in bit 0 and sample in bit 1: 3 turns both on, 2 only the
  // sample one. The envelope restart byte below is split the same way, amp in bit 0 and filter in
  // bit 1.
  sound.setValueFromMachine(Sound_ChromaticEnabledSynth, r.chromaticFlags & 1,
                            false);
  sound.setValueFromMachine(Sound_ChromaticEnabledSample,
                            (r.chromaticFlags >> 1) & 1, false);
  sound.setValueFromMachine(Sound_LegacyFxSend, r.legacyFxSend & 1, false);
  sound.setValueFromMachine(Sound_AmpEnvRestart, r.envelopeRestart & 1, false);
  sound.setValueFromMachine(Sound_FilterEnvRestart,
                            (r.envelopeRestart >> 1) & 1, false);
  // Velocity and aftertouch have the same layout, so one helper serves both and the getters passed
  // in decide which identifiers are written.
  applyModulationSlots(sound, r.velocityModulation,
                       &getSoundVelocityDepthIdentifier,
                       &getSoundVelocityDestinationIdentifier);
  applyModulationSlots(sound, r.aftertouchModulation,
                       &getSoundAftertouchDepthIdentifier,
                       &getSoundAftertouchDestinationIdentifier);
}

void TorvasseInterface::applySettings(const SettingsRecord &record) {
  settings->applySettingsRecord(record);
  std::vector<SampleKey> samples;
  samples.reserve(Settings::kSampleSlots);
  // Each slot's words 1 and 2: the sample's hash and size.
  for (const auto &slot : record.sampleSlots)
    samples.push_back({static_cast<int>(slot[1]), static_cast<int>(slot[2])});
  // Every slot's key is in the list, with no filtering here of empty or repeated ones; sorting out
  // what to fetch is left to the link.
  sampleFsLink->fetchMissingSamples(samples);
}

void TorvasseInterface::applyKitNames(const LqAsyncKitNameListing &listing) {
  juce::StringArray names;
  // The number shown starts at 1 and has three digits: index 0 without a name becomes "001 --".
  for (int i = 0; i < kKits; ++i) {
    const auto name = editor_core::fromDeviceCharacterSet(listing.nameBytes(i));
    names.add(juce::String::formatted("%03d ", i + 1) +
              (name.isEmpty() ? juce::String("--") : name));
  }
  // The list is built before the lock is taken, so readers wait only for the swap. The old names
  // are freed after the unlock, because names was declared before the lock.
  const juce::ScopedLock locked(kitNamesLock);
  kitNames.swapWith(names);
}

// --- commands
// ------------------------------------------------------------------------

bool TorvasseInterface::sendKitCommand(uint8_t command, uint16_t slot) {
  // Only a header goes out, with the slot as its argument; the result of the write goes back to
  // the caller, while the two total recall senders below report nothing.
  return ioProcessor.channel(1).writeHeaderOnlyTransaction(
      ioProcessor.nextSeqNr(), command, slot);
}

void TorvasseInterface::sendTotalRecallCommand(uint8_t operation,
                                               uint32_t argument) {
  editor_core::writeTotalRecallCommand(ioProcessor, operation, argument);
}

void TorvasseInterface::sendTotalRecallProject(
    const juce::MemoryBlock &project) {
  editor_core::writeTotalRecallProject(ioProcessor, ReadType::kProjectImage,
                                       project);
}
} // namespace linqora::torvasse::Torvasse
