#pragma once

// The Torvasse's device interface: the model's side of the processor. It owns
// the kit (with its twelve sounds, FX track and assignments), the settings
// (with the sample caches), the sound pool, the sound library, the total
// recall holder, the sample file system, the kit names and the active kit.
// The unit's notifications become values at once or named update jobs, each
// of which reads one record and applies it here; the pool's, the library's,
// the sample file system's and total recall's commands go out as
// transactions on channel 1; the sample file system's commands and read jobs
// are the shared SampleFileSystemLink's, under area 34.
//
// Threads: notifications on "LqAsyncDataWorker"; the update jobs and what
// they apply on the processor's job threads (each object under its own lock);
// the commands from any thread. The processor stops its jobs before this goes.

#include "editor/core/LqAsyncDataWorker.h"
#include "editor/core/ReadRequests.h"
#include "editor/core/SoundLibrary.h"
#include "editor/core/SoundPool.h"
#include "editor/core/SoundStorageCommands.h"
#include "editor/core/TotalRecallDevice.h"
#include "editor/core/TotalRecallState.h"
#include "editor/core/link/JobExecutor.h"
#include "editor/core/processor/ProcessorModelInterface.h"
#include "models/torvasse/model/KitDataObject.h"
#include "models/torvasse/model/ReadRecords.h"
#include "models/torvasse/model/SettingsDataObject.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/SampleFileSystemLink.h"
#include "models/torvasse/model/shared/SampleRecords.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace linqora::torvasse::Torvasse {
class TorvasseInterface : public MachineSampleFileSystemIfc,
                          public editor_core::ProcessorModelInterface,
                          public editor_core::TotalRecallDevice,
                          public editor_core::LqAsyncDataWorker::Listener {
public:
  static constexpr int kTracks = Kit::kTracks;
  static constexpr int kLibraryEntries = 4096;
  static constexpr int kLibraryBanks =
      kLibraryEntries / editor_core::SoundLibrary::kBankEntries;
  static constexpr int kKits = static_cast<int>(LqAsyncKitNameListing::kKits);
  // The directory the editor lists when the unit opens: the top of the
  // sample tree.
  static constexpr int kTopSampleDirectory = 2;

  // The storage areas of the commands (header byte 15).
  static constexpr uint8_t kSampleFileSystemArea = 34;
  static constexpr uint8_t kPoolStorage = 35;
  static constexpr uint8_t kLibraryStorage = 37;
  // Command bytes of the sample file system's slot and preview commands.
  static constexpr uint8_t kAssignSampleCommand =
      SampleFileSystemLink::kAssignSampleCommand;
  static constexpr uint8_t kPreviewCommand =
      SampleFileSystemLink::kPreviewCommand;

  TorvasseInterface(editor_core::LqAsyncDataWorker &worker,
                    editor_link::JobExecutor &executor,
                    editor_core::MachineDataObject::Hooks dataObjectHooks = {});
  ~TorvasseInterface() override;

  Kit &getKit() noexcept { return *kit; }
  Settings &getSettings() noexcept { return *settings; }
  // The names the shared kit processor reads them by.
  Kit &getKitObject() noexcept { return *kit; }
  Settings &getSettingsObject() noexcept { return *settings; }
  editor_core::SoundPool &getSoundPool() noexcept { return *soundPool; }
  editor_core::SoundLibrary &getSoundLibrary() noexcept {
    return *soundLibrary;
  }
  SampleFileSystem &getSampleFileSystem() noexcept { return *sampleFileSystem; }
  // The pool's and the library's commands (true when the transaction was
  // written whole), and their faces the two lists hold.
  editor_core::SoundStorageCommands &getSoundStorage() noexcept {
    return soundStorage;
  }
  // "001 NAME" .. "128 --", as the last kit-name listing said; empty before.
  juce::StringArray getKitNames() const;
  int getActiveKitIndex() const noexcept { return activeKitIndex.load(); }

  // ProcessorModelInterface
  // The kit, its FX track, the sounds in track order, the settings.
  void startDataObjectThreads() override;
  // The settings, the sounds in track order, the FX track, the kit.
  void stopDataObjectThreads() override;
  // The unit is gone, and its session with it.
  void reset() override;
  // The 23 reads of an open: kit, kit names, active kit, settings, globals,
  // pool, library banks 0..15, the top sample directory.
  void postOpenUpdates() override;
  editor_core::TotalRecallDevice *getTotalRecallDevice() override {
    return this;
  }

  // TotalRecallDevice
  editor_core::TotalRecallState &getTotalRecallState() override {
    return *totalRecallState;
  }
  void sendTotalRecallCommand(uint8_t operation, uint32_t argument) override;
  void sendTotalRecallProject(const juce::MemoryBlock &project) override;
  std::shared_ptr<juce::WaitableEvent> requestProjectUpdate() override {
    return updateProjectFromMachineAsync();
  }

  // LqAsyncDataWorker::Listener
  void handleMachineNotification(
      uint8_t type, uint16_t index,
      std::shared_ptr<editor_core::LqAsyncParamData> data) override;

  // MachineSampleFileSystemIfc: the sample file system link's, under
  // kSampleFileSystemArea.
  void assignSampleToSlot(int slot, int hash, int size) override {
    sampleFsLink->assignSampleToSlot(slot, hash, size);
  }
  void clearSampleSlot(int slot) override {
    sampleFsLink->clearSampleSlot(slot);
  }
  void startSamplePreview(int hash, int size, int track) override {
    sampleFsLink->startSamplePreview(hash, size, track);
  }
  void stopSamplePreview() override { sampleFsLink->stopSamplePreview(); }
  void requestSampleDirListing(int directory) override {
    sampleFsLink->requestSampleDirListing(directory);
  }

  // A command on the kit itself (reload 64, save 65, clear 66, load 67 and
  // save to 68, the last two with a kit slot): one header-only transaction;
  // true when it was written.
  bool sendKitCommand(uint8_t command, uint16_t slot = 0);

  // Update jobs: each posts one named job (never merged with another); a
  // job the executor refuses is dropped.
  void updateTotalRecallSessionIdAsync();
  // Signalled once a non-empty image has reached the holder, and on no
  // other outcome: a waiter needs a time-out.
  std::shared_ptr<juce::WaitableEvent> updateProjectFromMachineAsync();
  void updateKitAsync();
  void updateActiveKitIndexAsync();
  void updateSoundAsync(int track);
  void updateKitSetupAsync();
  void updatePerfSetupAsync(int index);
  void updateSceneSetupAsync();
  void updateSoundSetupAsync(int track);
  void updateFxSetupAsync();
  void updateSettingsAsync();
  void updateGlobalsAsync();
  void updateSoundPoolListingAsync();
  void updateSoundLibraryBankListingAsync(int bank);
  void updateKitNameListingAsync();
  // The sample file system's jobs, the link's.
  void updateSampleFsSampleInfoAsync(SampleKey sample) {
    sampleFsLink->postSampleInfo(sample);
  }
  void updateSampleFsSampleWaveformAsync(SampleKey sample) {
    sampleFsLink->postSampleWaveform(sample);
  }
  void updateSampleFsFileNameAsync(int node) {
    sampleFsLink->postFileName(node);
  }
  void updateSampleFsDirListingAsync(int directory) {
    sampleFsLink->postDirListing(directory);
  }
  // Remove the queued jobs of that name.
  void cancelUpdateSampleFsSampleInfoAsync() {
    sampleFsLink->cancelSampleInfo();
  }
  void cancelUpdateSampleFsSampleWaveformAsync() {
    sampleFsLink->cancelSampleWaveform();
  }

  // What the jobs apply (job threads); public for the jobs' clients.
  void applyKit(const KitRecord &record);
  void applySound(int track, const SoundRecord &record);
  void applyKitSetup(const KitSetupRecord &record);
  // A track of 12 or more changes nothing.
  void applySoundSetup(int track, const LqAsyncSoundSetupData &record);
  // The settings take the record; then the sample reads of the old record
  // still queued go, and the samples the caches lack are asked for.
  void applySettings(const SettingsRecord &record);
  void applyKitNames(const LqAsyncKitNameListing &listing);

private:
  template <typename T>
  void postRead(const char *name, uint32_t index, std::array<uint32_t, 2> words,
                editor_core::ReadClient<T> apply,
                std::function<void()> failure = {}) {
    editor_core::postReadJob<T>(executor, worker, name, index, words,
                                std::move(apply), std::move(failure));
  }

  editor_core::LqAsyncDataWorker &worker;
  editor_core::AsyncIoProcessor &ioProcessor;
  editor_link::JobExecutor &executor;
  // Outlives the pool and the library, which hold its faces.
  editor_core::SoundStorageCommands soundStorage;
  std::unique_ptr<Kit> kit;
  std::unique_ptr<Settings> settings;
  std::unique_ptr<editor_core::SoundPool> soundPool;
  std::unique_ptr<editor_core::SoundLibrary> soundLibrary;
  std::unique_ptr<editor_core::TotalRecallState> totalRecallState;
  std::unique_ptr<SampleFileSystem> sampleFileSystem;
  // On the file system and the settings' caches; goes before them.
  std::unique_ptr<SampleFileSystemLink> sampleFsLink;
  mutable juce::CriticalSection kitNamesLock;
  juce::StringArray kitNames;
  std::atomic<int> activeKitIndex{0};
};
} // namespace linqora::torvasse::Torvasse
