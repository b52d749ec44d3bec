#pragma once

// The project settings the editor follows: the track being edited, the
// tracks' mutes and solos, and the 128 sample slots (which sample file, by
// hash and size, each slot plays). Every parameter goes to the unit as a
// single realtime entry of kind 25. The slots are the object's SampleSlotIfc
// face: slot changes are announced on its broadcaster, once per slot and once
// more at the end of a record, and slot names come from the sample
// information cache, which the object owns beside the waveform cache. A
// name arriving in that cache is announced on the slot face too, so that a
// slot shown as "<wait>" learns its name.

#include "models/torvasse/model/TorvasseDataObject.h"
#include "models/torvasse/model/data/DecodedRecords.h"
#include "models/torvasse/model/shared/SampleCaches.h"
#include "models/torvasse/model/shared/SampleFileSystem.h"
#include "models/torvasse/model/shared/SampleSlotMap.h"

#include <array>
#include <cstdint>

namespace linqora::torvasse::Torvasse {
class Settings : public TorvasseDataObject,
                 public SampleSlotIfc,
                 private foundation::SafeChangeListener {
public:
  static constexpr uint8_t kEntryKind = 25;
  static constexpr int kSampleSlots = 128;
  using SlotWords = SampleSlotMap::SlotWords;

  Settings(editor_core::AsyncIoProcessor &io, Hooks hooks = {});
  ~Settings() override;

  bool transmitValueToMachine(const juce::Identifier &id, int value) override;
  bool transmitToMachine(const juce::Identifier &id) override;

  bool applySettingsRecord(const SettingsRecord &record);

  // A known slot's words with words 0 and 3 cleared; false for a slot no
  // record has listed yet.
  bool findSampleSlot(int slot, SlotWords &words) const;

  // Appends the 128 slots' names: "OFF" for slot 0, the cached name of a
  // listed slot's sample, "<wait>" while it or the slot is not known yet.
  void getSampleSlotNames(juce::StringArray &names) const;

  // SampleSlotIfc
  bool getSampleName(int slot, juce::String &name) const override;
  bool getSampleSize(int slot, int &size) const override;
  bool getSampleHash(int slot, int &hash) const override;

  SampleInfoCache &getSampleInfoCache() noexcept { return sampleInfoCache; }
  const SampleInfoCache &getSampleInfoCache() const noexcept {
    return sampleInfoCache;
  }
  SampleWaveformCache &getWaveformCache() noexcept { return waveformCache; }
  const SampleWaveformCache &getWaveformCache() const noexcept {
    return waveformCache;
  }

private:
  // The information cache's messages, on the message thread.
  void changeListenerCallback(foundation::SafeChangeBroadcaster *source) override;

  SampleInfoCache sampleInfoCache;
  SampleWaveformCache waveformCache;
  SampleSlotMap sampleSlots{kSampleSlots};
};
} // namespace linqora::torvasse::Torvasse
