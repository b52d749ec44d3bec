/*
 * Holds one kit as registered parameters and carries it both ways between the editor and the unit.
 * The constructor registers the parameters and builds one Sound per track; applyKitRecord spreads
 * a received kit over them, the FX object and the two assignment setups. In the other direction a
 * single value is queued as an entry, while larger parts are gathered into records. Those are
 * built in host byte order, converted last, and not written when one of their parts cannot be
 * obtained.
 */
#include "models/torvasse/model/KitDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"
#include "models/torvasse/model/data/Serializer.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

#include <algorithm>
#include <cstring>

namespace linqora::torvasse::Torvasse {
namespace {
// One entry number serves all thirteen levels; the track number passed at registration tells them
// apart.
constexpr int kLevelEntry = 10;
// The performance values take twelve entries in a row: value 1 is entry 16 and value 12 is entry
// 27.
constexpr int kFirstPerformanceEntry = 16;

const std::array<juce::Identifier, Kit::kTracks> &performanceIds() {
  static const std::array<juce::Identifier, Kit::kTracks> ids{
      Kit_Performance1Value,  Kit_Performance2Value,  Kit_Performance3Value,
      Kit_Performance4Value,  Kit_Performance5Value,  Kit_Performance6Value,
      Kit_Performance7Value,  Kit_Performance8Value,  Kit_Performance9Value,
      Kit_Performance10Value, Kit_Performance11Value, Kit_Performance12Value};
  return ids;
}

const std::array<juce::Identifier, Kit::kTracks + 1> &levelIds() {
  static const std::array<juce::Identifier, Kit::kTracks + 1> ids{
      Kit_TrackLevel1, Kit_TrackLevel2,  Kit_TrackLevel3,  Kit_TrackLevel4,
      Kit_TrackLevel5, Kit_TrackLevel6,  Kit_TrackLevel7,  Kit_TrackLevel8,
      Kit_TrackLevel9, Kit_TrackLevel10, Kit_TrackLevel11, Kit_TrackLevel12,
      Kit_TrackLevelFx};
  return ids;
}
} // namespace

juce::String getTrackName(int index) {
  static const std::array<juce::String, Kit::kTracks + 1> names{
      "BD 1", "SD 2", "RS 3",  "CP 4",  "BT 5",  "LT 6", "MT 7",
      "HT 8", "CH 9", "OH 10", "CY 11", "CB 12", "FX"};
  // Twelve passes the test, as the FX name sits one past the sound tracks.
  if (index < 0 || index > Kit::kTracks)
    return {};
  return names[static_cast<size_t>(index)];
}

// Out-of-range tracks are clamped: -3 gives the level of the first track and 20 the FX level.
const juce::Identifier &Kit::getTrackLevelIdentifier(int track) {
  return levelIds()[static_cast<size_t>(std::clamp(track, 0, kTracks))];
}

const juce::Identifier &Kit::getPerformanceValueIdentifier(int index) {
  return performanceIds()[static_cast<size_t>(
      std::clamp(index, 0, kTracks - 1))];
}

Kit::Kit(editor_core::AsyncIoProcessor &ioProcessor, Hooks hooks)
    : TorvasseDataObject(ioProcessor, hooks), fx(ioProcessor, hooks) {
  // Pushed in track order, since getSound uses the track number as the index.
  for (int track = 0; track < kTracks; ++track)
    sounds.push_back(editor_core::makeDataObject<Sound>(ioProcessor, track, hooks));

  addStringParameter(Kit_Name, "NEW KIT");
  addRangedParameter(Kit_ActiveScene, -1, {-1, 11});
  // 4095 is twelve set bits, one per sound track; the starting value -1 lies inside the range.
  addRangedParameter(Kit_TrackMuteFromMainMask, -1, {-1, 4095});
  addRangedParameter(Kit_TrackMuteFromFxMask, -1, {-1, 4095});
  // Thirteen bits: the FX track retriggers too.
  addRangedParameter(Kit_RetrigAlwaysActiveMask, -1, {-1, 8191});
  for (int k = 0; k < kTracks; ++k)
    addTableParameter(performanceIds()[static_cast<size_t>(k)],
                      kFirstPerformanceEntry + k, true);
  for (int track = 0; track <= kTracks; ++track)
    addTableParameter(levelIds()[static_cast<size_t>(track)], kLevelEntry, true,
                      track);
}

Kit::~Kit() = default;

// The clamp stops at 11, so 12, which means the FX track for names and levels, gives the last
// track's sound here.
Sound &Kit::getSound(int track) {
  return *sounds[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
}

bool Kit::transmitValueToMachine(const juce::Identifier &id, int value) {
  // Only the kit's own parameters have a number on the unit.
  return getParameterInfo(id) && queueTrackEntry(kEntryKind, 0, id, value);
}

bool Kit::transmitToMachine(const juce::Identifier &id) {
  // The name, scene and masks are registered without a table entry, so the base class is handed
  // the setup record as the other way to send.
  return transmitValueOrRecord(id, [this] { return transmitKitSetup(); });
}

// Gives nothing as soon as one value is missing, so a half-filled record is not sent.
std::optional<KitSetupRecord> Kit::makeKitSetupRecord() const {
  juce::String name;
  if (!getStringValue(Kit_Name, name))
    return std::nullopt;
  KitSetupRecord record;
  const std::string bytes =
      editor_core::toDeviceCharacterSet(name.toUpperCase());
  // A name longer than the field is cut; a shorter one leaves the rest of the field as the record
  // was created.
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.name.size()),
              record.name.begin());
  int scene = 0, main = 0, fromFx = 0, retrig = 0;
  if (!getValue(Kit_ActiveScene, scene) ||
      !getValue(Kit_TrackMuteFromMainMask, main) ||
      !getValue(Kit_TrackMuteFromFxMask, fromFx) ||
      !getValue(Kit_RetrigAlwaysActiveMask, retrig))
    return std::nullopt;
  record.activeScene = static_cast<int8_t>(scene);
  // A mask still at -1 becomes 0xFFFF, with all sixteen bits set.
  record.muteFromMainMask = static_cast<uint16_t>(main);
  record.muteFromFxMask = static_cast<uint16_t>(fromFx);
  record.retrigAlwaysActiveMask = static_cast<uint16_t>(retrig);
  return record;
}

bool Kit::transmitKitSetup() {
  const auto record = makeKitSetupRecord();
  if (!record)
    return false;
  const auto bytes = record->toBigEndian();
  return writeRecord(KitSetupRecord::kRecordType, 0, bytes.data(),
                     KitSetupRecord::kBytes);
}

bool Kit::transmitPerformanceSetup() {
  SetupSlot slots[kSetupSlots];
  performances.fillSlots(slots, -1);
  // Zeroed first, so bytes the serializer leaves alone go out as zero.
  perfParamStorage_v0_t record{};
  if (!Serializer::writePerformanceSlots(&record, slots))
    return false;
  perfParamStorage_v0_t wire{};
  swapByteOrder(record, wire);
  return writeRecord(kPerformanceRecordType, 0,
                     reinterpret_cast<const uint8_t *>(&wire), sizeof wire);
}

bool Kit::transmitSceneSetup() {
  SetupSlot slots[kSetupSlots];
  scenes.fillSlots(slots, -1);
  sceneStorage_v0_t record{};
  if (!Serializer::writeSceneSlots(&record, slots))
    return false;
  sceneStorage_v0_t wire{};
  swapByteOrder(record, wire);
  return writeRecord(kSceneRecordType, 0,
                     reinterpret_cast<const uint8_t *>(&wire), sizeof wire);
}

bool Kit::applyKitRecord(const KitRecord &record) {
  // The length is bounded by the field, because a name that fills it has no terminator.
  setStringValueFromMachine(
      Kit_Name,
      std::string(record.name, strnlen(record.name, sizeof record.name)));
  for (int track = 0; track <= kTracks; ++track) {
    // The sixteen bits are read as a signed number: 0xFFFF becomes -1, not 65535.
    const uint16_t level = record.trackLevels[track];
    setValueFromMachine(levelIds()[static_cast<size_t>(track)],
                        static_cast<int16_t>(level), false);
  }
  for (int track = 0; track < kTracks; ++track)
    getSound(track).applySoundRecord(record.sounds[track]);
  setValueFromMachine(Kit_ActiveScene, record.activeScene, false);
  setValueFromMachine(Kit_TrackMuteFromMainMask, record.trackMuteFromMainMask,
                      false);
  setValueFromMachine(Kit_TrackMuteFromFxMask, record.trackMuteFromFxMask,
                      false);
  setValueFromMachine(Kit_RetrigAlwaysActiveMask, record.retrigAlwaysActiveMask,
                      false);
  fx.applyFxRecord(record.fx);
  performances.setAssignments(record.performanceSlots);
  scenes.setAssignments(record.sceneSlots);
  return true;
}
} // namespace linqora::torvasse::Torvasse
