#pragma once

// The kit's scene and performance assignments: each a list of {number,
// track, parameter, value} in the order they were made, keyed by (number,
// track, parameter). A scene sets a track's parameter to a value, a
// performance moves it by a depth; the two lists behave alike and differ
// only in which record carries them. Every change is announced with one
// change message (empty identifier), delivered on the message thread.

#include "foundation/SafeChangeBroadcaster.h"
#include "models/torvasse/model/data/DecodedRecords.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace linqora::torvasse::Torvasse {
struct Assignment {
  int32_t index = 0; // the scene or performance 0..11
  int32_t track = 0; // 0..11, 12 for the FX track
  int32_t parameter = 0;
  int32_t value = 0; // coarse x 256, signed
  bool operator==(const Assignment &) const = default;
};

class AssignmentSetup : public foundation::SafeChangeBroadcaster {
public:
  // Replaces the list with the slots whose track and number are both
  // present (neither negative as a signed byte), in slot order.
  bool setAssignments(const SetupSlot *slots);
  // Adds one assignment after removing those with its key.
  void addAssignment(const Assignment &assignment);
  // Empties the list; announces the change even when it was empty.
  void clearAssignments();
  // Removes every assignment with the key; announces only a removal.
  void removeAssignment(int index, int track, int parameter);
  // The first with the key, or null. The pointer lives until the next
  // change: hold getLock() around the call and the use.
  Assignment *findAssignment(int index, int track, int parameter);

  // The list as it is now.
  std::vector<Assignment> getAssignments() const;
  // The first 48 assignments as record slots; the rest empty (value 0,
  // track and parameter 255, number as emptyNumber).
  void fillSlots(SetupSlot *slots, int8_t emptyNumber) const;

  const juce::CriticalSection &getLock() const noexcept { return lock; }

private:
  juce::CriticalSection lock;
  std::vector<Assignment> assignments;
};

class SceneSetup final : public AssignmentSetup {};

class PerformanceSetup final : public AssignmentSetup {};
} // namespace linqora::torvasse::Torvasse
