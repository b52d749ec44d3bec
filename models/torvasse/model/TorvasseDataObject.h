#pragma once

// The common base of the Torvasse's data objects (the kit, its twelve sounds
// and FX track, the settings): the table form of a declaration. A parameter
// declared from the parameter table carries its entry number as its
// parameter id (logicalNumber), the entry's object id as its device id and
// the entry's index, the number scene and performance assignments store, as
// its destination number. The entries and records the objects send are the
// editor core's (TransmittingDataObject).

#include "editor/core/TransmittingDataObject.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

namespace linqora::torvasse {
class TorvasseDataObject : public editor_core::TransmittingDataObject {
public:
  TorvasseDataObject(editor_core::AsyncIoProcessor &io, Hooks hooks);

  // The first identifier declared with a parameter id; empty for none.
  juce::Identifier getIdentifierForParameterId(int parameterId) const;

  // One declaration of a list: an identifier and its parameter-table entry.
  struct TableDeclaration {
    const juce::Identifier *id;
    int parameterId;
  };

protected:
  // Declares a parameter from its table entry (range, default, resolution,
  // names, object id, index and flags); the host name carries "T<track + 1> "
  // when a track is given.
  void addTableParameter(const juce::Identifier &id, int parameterId,
                         bool hostParameter,
                         std::optional<int> track = std::nullopt,
                         int hostGroup = 0);
  // Parameters outside the table: parameter id -1, object id 0.
  void addRangedParameter(const juce::Identifier &id, int initialValue,
                          Range range);

private:
  // Filled by the constructors only and read without a lock.
  std::vector<juce::Identifier> idsByParameterId;
};
} // namespace linqora::torvasse
