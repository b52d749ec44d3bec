#pragma once

// The FX track (track 12): delay, reverb, distortion, compressor and the
// track's LFO. Every parameter comes from the table and goes to the unit as
// a realtime entry of kind 8 for index 12; the LFO shares its table entries,
// and so its object ids, with a sound's LFO: the kind tells them apart.

#include "models/torvasse/model/TorvasseDataObject.h"
#include "models/torvasse/model/data/DecodedRecords.h"

#include <cstdint>

namespace linqora::torvasse::Torvasse {
class Fx : public TorvasseDataObject {
public:
  static constexpr int kTrack = 12;
  static constexpr uint8_t kEntryKind = 8;
  static constexpr uint8_t kRecordType = 9;
  static constexpr int kRecordBytes = 16;

  Fx(editor_core::AsyncIoProcessor &io, Hooks hooks = {});
  ~Fx() override;

  std::optional<int> getTrackIndex() const override { return kTrack; }
  bool transmitValueToMachine(const juce::Identifier &id, int value) override;
  bool transmitToMachine(const juce::Identifier &id) override;

  // Position L of a decoded FX record to the parameter of that position,
  // without telling the host; positions without a parameter change nothing.
  void applyFxRecord(const FxRecord &record);
};
} // namespace linqora::torvasse::Torvasse
