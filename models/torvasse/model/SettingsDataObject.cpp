/*
 * Keeps the project settings as registered parameters, together with the list of sample slots. A
 * received record is spread over both by applySettingsRecord, which turns the two track masks into
 * one value per track; a changed value goes out as a queued entry. From construction to
 * destruction the object listens to its sample information cache and passes those messages on to
 * the slot listeners.
 */
#include "models/torvasse/model/SettingsDataObject.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/torvasse/model/data/MachineTable.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse::Torvasse {
namespace {
constexpr int kActiveTrackEntry = 15;
constexpr int kMuteEntry = 9;
constexpr int kSoloEntry = 8;
constexpr int kOn = 256;
} // namespace

Settings::Settings(editor_core::AsyncIoProcessor &ioProcessor, Hooks hooks)
    : TorvasseDataObject(ioProcessor, std::move(hooks)),
      ListedSampleSlots(kSampleSlots) {
  addTableParameter(Settings_ActiveEditTrack, kActiveTrackEntry, false);
  // What these two hold is not settled: they keep no range, so a record
  // leaves them as they are.
  addUnrangedParameter(Settings_GridMode);
  addUnrangedParameter(Settings_GlobalSlot);
  // The mutes share entry 9 and the solos entry 8, so the track number is what separates them.
  for (unsigned track = 0; track < kTrackCount; ++track)
    addTableParameter(editor_core::getTrackMuteIdentifier(track), kMuteEntry,
                      true, static_cast<int>(track));
  for (unsigned track = 0; track < kTrackCount; ++track)
    addTableParameter(editor_core::getTrackSoloIdentifier(track), kSoloEntry,
                      true, static_cast<int>(track));
  getSampleInfoCache().addChangeListener(this);
}

Settings::~Settings() {
  // Taken off while the cache still exists; left on, it could call into a destroyed object.
  getSampleInfoCache().removeChangeListener(this);
}

bool Settings::transmitValueToMachine(const juce::Identifier &id, int value) {
  return queueTrackEntry(kEntryKind, 0, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier &id) {
  return transmitRegisteredValue(id);
}

bool Settings::applySettingsRecord(const SettingsRecord &record) {
  setValueFromMachine(Settings_ActiveEditTrack, record.activeEditTrack, false);
  setValueFromMachine(Settings_GridMode, record.gridMode, false);
  setValueFromMachine(Settings_GlobalSlot, record.globalSlot, false);
  for (unsigned track = 0; track < kTrackCount; ++track) {
    // Bit 0 is the first track: a mute mask of 5 turns on tracks 0 and 2 and sets the others to 0.
    const int32_t bit = 1 << track;
    setValueFromMachine(editor_core::getTrackMuteIdentifier(track),
                        (record.trackMuteMask & bit) != 0 ? kOn : 0, false);
    setValueFromMachine(editor_core::getTrackSoloIdentifier(track),
                        (record.trackSoloMask & bit) != 0 ? kOn : 0, false);
  }
  for (int slot = 0; slot < kSampleSlots; ++slot) {
    // Stored before the message goes out, so a listener that reads the slot finds the new words.
    storeSampleSlot(slot, record.sampleSlots[slot]);
    sendChangeMessage({});
  }
  sendChangeMessage({});
  return true;
}

void Settings::changeListenerCallback(foundation::SafeChangeBroadcaster *) {
  SampleSlotIfc::sendChangeMessage({});
}

bool Settings::findSampleSlot(int slot, SlotWords &words) const {
  // The base class has to be named, or the call would come back to this override without end.
  if (!ListedSampleSlots::findSampleSlot(slot, words))
    return false;
  words[0] = 0;
  words[3] = 0;
  return true;
}
} // namespace linqora::torvasse::Torvasse
