#pragma once

// The unit's global configuration as the editor shows it: the four CV
// outputs, the click, the MIDI configuration, the master tune, a few global
// switches and the 128 multi-map entries. The editor never changes it on the
// unit: nothing of it is ever sent. Its values are plain numbers in the
// record's own units (no 256 scale) held in unranged parameters, which a
// value from the unit passes by: a globals record stores them directly. The
// multi-map is a block of its own, and "Globals_MultiMap" counts the blocks
// copied so that a listener of it learns of each new one.

#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/model/data/ProjectLayouts.h"

#include <juce_core/juce_core.h>

#include <array>
#include <mutex>

namespace linqora::brennic::Brennic
{
class Globals : public BrennicDataObject
{
public:
    using MultiMap = std::array<multiMapEntry_t, kMultiMapEntries>;
    static constexpr int kMultiMapBytes = 2048;

    // The processor is never used: the base asks for one.
    Globals(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Globals() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // A ranged parameter takes the value clamped, as a value from the unit
    // the host is not told of; an unranged one (every globals value) takes
    // it as it is.
    void setOrStoreValue(const juce::Identifier& id, int value);

    // Every value the record holds, then its multi-map, then one more on the
    // multi-map counter.
    bool updateFromDevice(const globals_t& record);

    // The multi-map of the last record (all zero before the first).
    MultiMap getMultiMap() const;

private:
    mutable std::mutex multiMapMutex;
    MultiMap multiMap{};
};

static_assert(sizeof(Globals::MultiMap) == Globals::kMultiMapBytes);
} // namespace linqora::brennic::Brennic
