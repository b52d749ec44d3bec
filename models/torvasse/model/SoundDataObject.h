#pragma once

// A track's sound (tracks 0..11): the 42 parameters of its record by
// logical position, its machine's own eight, the modulation slots, flags,
// name and sample. A table parameter goes to the unit as one realtime entry
// of kind 5 for its track; anything else (name, machine, flags, modulation,
// sample) as the whole 59-byte sound setup record.

#include "models/torvasse/model/TorvasseDataObject.h"
#include "models/torvasse/model/data/DecodedRecords.h"

#include <cstdint>

namespace linqora::torvasse::Torvasse {
// The identifiers of a sound's modulation slots A..D (slot 0..3): each
// slot's depth (32768 is no modulation) and its destination (a logical
// position x 256). A slot above 3 gives the empty identifier. Built once, on
// first use, from any thread.
const juce::Identifier &getSoundVelocityDestinationIdentifier(unsigned slot);
const juce::Identifier &getSoundVelocityDepthIdentifier(unsigned slot);
const juce::Identifier &getSoundAftertouchDestinationIdentifier(unsigned slot);
const juce::Identifier &getSoundAftertouchDepthIdentifier(unsigned slot);

class Sound : public TorvasseDataObject {
public:
  static constexpr uint8_t kEntryKind = 5;
  static constexpr uint8_t kSetupRecordType = 6;
  static constexpr int kDepthCentre = 32768;

  Sound(editor_core::AsyncIoProcessor &io, int track, Hooks hooks = {});
  ~Sound() override;

  std::optional<int> getTrackIndex() const override { return track; }
  // The parameter a destination slot targets now (its value >> 8, a logical
  // position): the current machine's own parameter for the machine positions
  // 9..16, every machine's being declared on every sound; the first record
  // with that destination number for the rest. Empty for none.
  juce::String getDestinationName(const juce::Identifier &id) const override;
  bool transmitValueToMachine(const juce::Identifier &id, int value) override;
  bool transmitToMachine(const juce::Identifier &id) override;

  // Applies a decoded record without sending anything back. A machine the
  // track cannot play (or none: -1, or above 52) becomes the disabled one.
  bool applySoundRecord(const SoundRecord &record);

  // The setup record as it leaves, in host order; none when a value it
  // needs is missing.
  std::optional<LqAsyncSoundSetupData> makeSetupRecord() const;
  bool transmitSetupRecord();

  // The machine a record's machine type plays on the track.
  static int checkedMachine(int machineType, int track);

private:
  const int track;
};
} // namespace linqora::torvasse::Torvasse
