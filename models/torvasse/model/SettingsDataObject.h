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
#include "models/torvasse/model/shared/ListedSampleSlots.h"

#include <array>
#include <cstdint>

namespace linqora::torvasse::Torvasse {
class Settings : public TorvasseDataObject,
                 public ListedSampleSlots,
                 private foundation::SafeChangeListener {
public:
  static constexpr uint8_t kEntryKind = 25;
  static constexpr int kSampleSlots = 128;

  Settings(editor_core::AsyncIoProcessor &io, Hooks hooks = {});
  ~Settings() override;

  bool transmitValueToMachine(const juce::Identifier &id, int value) override;
  bool transmitToMachine(const juce::Identifier &id) override;

  bool applySettingsRecord(const SettingsRecord &record);

  // A known slot's words with words 0 and 3 cleared; false for a slot no
  // record has listed yet.
  bool findSampleSlot(int slot, SlotWords &words) const override;

private:
  // The information cache's messages, on the message thread.
  void changeListenerCallback(foundation::SafeChangeBroadcaster *source) override;
};
} // namespace linqora::torvasse::Torvasse
