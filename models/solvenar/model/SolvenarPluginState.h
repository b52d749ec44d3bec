#pragma once

// The Solvenar's saved plug-in state: the family's keys, and total recall as
// the active preset in one preset record of the newest layout, stored as
// JUCE's base-64 text in "PresetData", with the effect's on/off state in
// "EffectActive". The processor attaches its device interface; without one
// a capture stores the empty image and a restore does nothing.
//
// Threads: as the base's; the interface pointer is swapped atomically.

#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"

#include <atomic>
#include <set>

namespace linqora::solvenar
{
namespace Solvenar
{
class SolvenarInterface;
}

class SolvenarPluginState : public SolvenarPluginStateBase
{
public:
    explicit SolvenarPluginState(std::set<int> compatibleProductTypes);
    ~SolvenarPluginState() override;

    void setInterface(Solvenar::SolvenarInterface* device) noexcept { attached.store(device); }

    // "EffectActive" from the settings; "PresetData" from the current
    // preset, when there is one.
    void captureTotalRecallState() override;
    // The settings' effect channels and on/off state to the unit, then the
    // stored preset into the editor and the unit; true when the preset's
    // write succeeded.
    bool restoreTotalRecallState() override;

private:
    std::atomic<Solvenar::SolvenarInterface*> attached{nullptr};
};
} // namespace linqora::solvenar
