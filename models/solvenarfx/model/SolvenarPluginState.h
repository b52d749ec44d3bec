#pragma once

// The +FX's saved plug-in state: the family's keys, and total recall as the
// current preset in one 304-byte preset record of the newest layout in the
// unit's byte order, stored as JUCE's base-64 text in "PresetData", with the
// effect's on/off state in "EffectActive". The processor attaches its device
// interface; without one a capture stores the empty image and a restore
// does nothing.
//
// Threads: as the base's; the interface pointer is swapped atomically.

#include "models/solvenar/model/bases/SolvenarPluginStateBase.h"

#include <atomic>
#include <set>

namespace linqora::solvenarfx
{
namespace Solvenar
{
class SolvenarInterface;
}

class SolvenarPluginState : public solvenar::SolvenarPluginStateBase
{
public:
    explicit SolvenarPluginState(std::set<int> compatibleProductTypes);
    ~SolvenarPluginState() override;

    void setInterface(Solvenar::SolvenarInterface* device) noexcept { attached.store(device); }

    // "EffectActive" from the settings; "PresetData" from the current
    // preset, when there is one.
    void captureTotalRecallState() override;
    // The settings' effect channels and on/off state to the unit, then the
    // saved preset into the editor and the unit; true when its write
    // succeeded.
    bool restoreTotalRecallState() override;

private:
    std::atomic<Solvenar::SolvenarInterface*> attached{nullptr};
};
} // namespace linqora::solvenarfx
