#pragma once

// The kit the unit plays: its name, active scene, the three track masks, the
// twelve performance values and thirteen track levels, and what it owns:
// the twelve track sounds, the FX track and the scene and performance
// assignments. A performance value or level goes to the unit as a realtime
// entry of kind 14; the name, scene and masks as the 23-byte kit setup
// record; the assignments as their whole records.

#include "models/torvasse/model/AssignmentSetups.h"
#include "models/torvasse/model/FxDataObject.h"
#include "models/torvasse/model/SoundDataObject.h"
#include "models/torvasse/model/TorvasseDataObject.h"
#include "models/torvasse/model/data/DecodedRecords.h"
#include "models/torvasse/model/data/KitSetupRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace linqora::torvasse::Torvasse {
// "BD 1" .. "CB 12", "FX" for 0..12; empty for any other index.
juce::String getTrackName(int index);

class Kit : public TorvasseDataObject {
public:
  static constexpr int kTracks = 12;
  static constexpr uint8_t kEntryKind = 14;
  static constexpr uint8_t kPerformanceRecordType = 16;
  static constexpr uint8_t kSceneRecordType = 17;

  Kit(editor_core::AsyncIoProcessor &io, Hooks hooks = {});
  ~Kit() override;

  bool transmitValueToMachine(const juce::Identifier &id, int value) override;
  bool transmitToMachine(const juce::Identifier &id) override;

  bool transmitKitSetup();
  bool transmitPerformanceSetup();
  bool transmitSceneSetup();
  std::optional<KitSetupRecord> makeKitSetupRecord() const;

  bool applyKitRecord(const KitRecord &record);

  // A track's sound; a track outside 0..11 takes the nearest one.
  Sound &getSound(int track);
  Fx &getFx() noexcept { return fx; }
  SceneSetup &getSceneSetup() noexcept { return scenes; }
  PerformanceSetup &getPerformanceSetup() noexcept { return performances; }

  // "Kit_TrackLevel1" .. "Kit_TrackLevel12", "Kit_TrackLevelFx" for 12.
  static const juce::Identifier &getTrackLevelIdentifier(int track);
  // "Kit_Performance1Value" .. "Kit_Performance12Value"; an index outside
  // 0..11 takes the nearest one.
  static const juce::Identifier &getPerformanceValueIdentifier(int index);

private:
  editor_core::StoppedFirst<Fx> fx;
  PerformanceSetup performances;
  SceneSetup scenes;
  std::vector<std::unique_ptr<Sound>> sounds;
};
} // namespace linqora::torvasse::Torvasse
