/*
 * Keeps a list of assignments behind a lock, converts it from and to arrays of kSetupSlots record
 * slots, and sends a change message after edits. Only addAssignment keeps the keys unique;
 * setAssignments takes over duplicates as they come.
 */
#include "models/torvasse/model/AssignmentSetups.h"

#include <algorithm>

namespace linqora::torvasse::Torvasse {
bool AssignmentSetup::setAssignments(const SetupSlot *slots) {
  const juce::ScopedLock scoped(lock);
  assignments.clear();
  for (int k = 0; k < kSetupSlots; ++k) {
    const SetupSlot slot = slots[k];
    // As a signed byte 255 becomes -1, so the one test for negative values catches both empty and
    // cleared slots.
    const auto track = static_cast<int8_t>(slot.track);
    const int8_t number = slot.number;
    // An empty slot has track 255, a cleared one every byte 0xFF.
    if (track < 0 || number < 0)
      continue;
    assignments.push_back(
        {number, track, static_cast<int8_t>(slot.parameter), slot.value});
  }
  sendChangeMessage({});
  return true;
}

void AssignmentSetup::addAssignment(const Assignment &assignment) {
  const juce::ScopedLock scoped(lock);
  // Enters the lock a second time, which a juce::CriticalSection allows on the same thread. A
  // replaced assignment moves to the end of the list, and so to a later slot in fillSlots.
  removeAssignment(assignment.index, assignment.track, assignment.parameter);
  assignments.push_back(assignment);
  sendChangeMessage({});
}

void AssignmentSetup::clearAssignments() {
  const juce::ScopedLock scoped(lock);
  assignments.clear();
  sendChangeMessage({});
}

void AssignmentSetup::removeAssignment(int index, int track, int parameter) {
  const juce::ScopedLock scoped(lock);
  const auto removed = std::erase_if(assignments, [&](const Assignment &a) {
    return a.index == index && a.track == track && a.parameter == parameter;
  });
  if (removed > 0)
    sendChangeMessage({});
}

Assignment *AssignmentSetup::findAssignment(int index, int track,
                                            int parameter) {
  const juce::ScopedLock scoped(lock);
  const auto found = std::find_if(
      assignments.begin(), assignments.end(), [&](const Assignment &a) {
        return a.index == index && a.track == track && a.parameter == parameter;
      });
  return found == assignments.end() ? nullptr : &*found;
}

std::vector<Assignment> AssignmentSetup::getAssignments() const {
  const juce::ScopedLock scoped(lock);
  // The copy is made before the lock is released, so callers can walk it while the list changes.
  return assignments;
}

void AssignmentSetup::fillSlots(SetupSlot *slots, int8_t emptyNumber) const {
  // Every slot is emptied first, so those past the last assignment need no further step. This
  // touches only the caller's array and can run before the lock.
  for (int k = 0; k < kSetupSlots; ++k)
    slots[k] = {0, 255, 255, emptyNumber};
  const juce::ScopedLock scoped(lock);
  const size_t count =
      std::min(assignments.size(), static_cast<size_t>(kSetupSlots));
  for (size_t k = 0; k < count; ++k) {
    const Assignment &a = assignments[k];
    slots[k] = {static_cast<int16_t>(a.value), static_cast<uint8_t>(a.track),
                static_cast<uint8_t>(a.parameter),
                static_cast<int8_t>(a.index)};
  }
}
} // namespace linqora::torvasse::Torvasse
