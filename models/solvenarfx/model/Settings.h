#pragma once

// Solvenar::Settings, the +FX's global settings: 37 values registered from
// the parameter table, none of them a host parameter. A value goes to the
// unit as one parameter entry of kind 7; a settings record from the unit
// sets every value at once.
//
// Threads: as Sound's.

#include "models/solvenar/model/bases/SolvenarDataObject.h"
#include "models/solvenarfx/model/data/StorageLayouts.h"

#include <utility>
#include <vector>

namespace linqora::solvenarfx::Solvenar
{
class SolvenarInterface;

class Settings : public solvenar::SolvenarDataObject
{
public:
    static constexpr uint8_t kSettingsValueKind = 7;

    Settings(editor_core::AsyncIoProcessor& io, SolvenarInterface* owner, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    // Each value from its field, in registration order, the host not told.
    // True.
    bool updateFromDevice(const SettingsValues& settings);

    SolvenarInterface* getOwner() const noexcept { return owner; }

private:
    SolvenarInterface* const owner;
    // Each registered value with its field in SettingsValues.
    std::vector<std::pair<juce::Identifier, int>> fields;
};
} // namespace linqora::solvenarfx::Solvenar
