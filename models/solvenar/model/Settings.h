#pragma once

// Solvenar::Settings, the unit's global settings: 36 values registered from
// the parameter table, none of them a host parameter. A value goes to the
// unit as one parameter message of the settings-value item; a settings
// record from the unit sets every value at once.
//
// Threads: as Sound's.

#include "models/solvenar/model/bases/SolvenarDataObject.h"
#include "models/solvenar/model/data/StorageLayouts.h"

#include <utility>
#include <vector>

namespace linqora::solvenar::Solvenar
{
class SolvenarInterface;

class Settings : public SolvenarDataObject
{
public:
    Settings(editor_core::AsyncIoProcessor& io, SolvenarInterface* owner, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // Each value from its record offset, in registration order, the host
    // not told. Always true.
    bool updateFromDevice(const settings_t& settings);

    SolvenarInterface* getOwner() const noexcept { return owner; }

private:
    SolvenarInterface* const owner;
    // Each registered value with its offset in settings_t.
    std::vector<std::pair<juce::Identifier, int>> recordOffsets;
};
} // namespace linqora::solvenar::Solvenar
