/*
 * Connects the editor's plain envelope record to the shared envelope graph template. The record
 * builds its outline and handles through the shared layout code, then decides which handles show,
 * and maps a handle index to the field behind it and that field's range. The template is
 * instantiated here for this record.
 */
#include "models/torvasse/editor/widgets/EnvelopeGraph.h"

#include "editor/widgets/EnvelopePanelGraphDefinitions.h"

namespace linqora::torvasse
{
widgets::EnvelopeShape EnvData::makeShape() const
{
    // The shared layouts read the values and the first range only; nothing of
    // this record is infinite.
    widgets::EnvDataInfDecayInfRelease layout;
    layout.attack = attack;
    layout.decay = decay;
    layout.sustain = sustain;
    layout.release = release;
    layout.kind = kind;
    layout.delay = delay;
    layout.skipNoteHold = skipNoteHold;
    layout.attackRange = attackRange;
    layout.decayRange = decayRange;
    layout.releaseRange = releaseRange;
    layout.delayRange = delayRange;
    return widgets::makeEnvelopeShape(layout, false, false);
}

void EnvData::showHandles(std::vector<widgets::GraphHandle>& handles, const widgets::EnvelopeShape& fresh,
                          bool firstPointShown) const
{
    handles.resize(fresh.handles.size());
    // Only visibility is taken from the fresh shape, so the other state of handles that already
    // exist survives.
    for (size_t i = 0; i < handles.size(); ++i)
        handles[i].visible = fresh.handles[i].visible;
    // Checking the attack index covers the delay handle too, which comes before it.
    if (handles.size() > widgets::envelopeAttackHandle)
    {
        handles[widgets::envelopeDelayHandle].visible = firstPointShown;
        handles[widgets::envelopeAttackHandle].visible = attackRange.min != attackRange.max;
    }
}

// The pointer reaches into this record and dies with it; an index without a value gives null,
// which callers must check.
int* EnvData::valueOf(size_t handle)
{
    switch (handle)
    {
    case widgets::envelopeDelayHandle:
        return &delay;
    case widgets::envelopeAttackHandle:
        return &attack;
    case widgets::envelopeDecayHandle:
        return &decay;
    case widgets::envelopeSustainHandle:
        return &sustain;
    case widgets::envelopeReleaseHandle:
        return &release;
    default:
        return nullptr;
    }
}

widgets::EnvelopeValueRange EnvData::rangeOf(size_t handle) const
{
    switch (handle)
    {
    case widgets::envelopeDelayHandle:
        return delayRange;
    case widgets::envelopeAttackHandle:
        return attackRange;
    case widgets::envelopeDecayHandle:
        return decayRange;
    case widgets::envelopeReleaseHandle:
        return releaseRange;
    // Sustain ends up here too, as it has no range field of its own.
    default:
        return {0, 127};
    }
}
} // namespace linqora::torvasse

namespace linqora::widgets
{
template class EnvelopePanelGraph<torvasse::EnvData>;
} // namespace linqora::widgets
