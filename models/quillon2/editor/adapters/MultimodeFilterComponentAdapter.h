#pragma once

// The multimode filter's response graph over up to seven parameters of a
// filter, by role: frequency, resonance mapped from its range onto 0..127,
// gain, resonance in steps, curve parameter 1, level and curve parameter 3.
// The graph follows every change; a drag of its control point writes
// frequency, mapped resonance, gain and level back. Frequency, gain and level
// from the unit are dropped while the user drags, so the echo of a drag does
// not fight the pointer; the curve parameters are applied at any time.
// Message thread only.

#include "editor/components/binding/GuiParameter.h"
#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/FilterComponents.h"

#include "foundation/SafeChangeBroadcaster.h"

#include <functional>
#include <optional>

namespace linqora::quillon2
{
using editor_components::GuiParameterIfc;

class MultimodeFilterComponentAdapter : public foundation::SafeChangeListener, public GuiParameterIfc::Listener
{
public:
    using Role = std::optional<std::reference_wrapper<GuiParameterIfc>>;

    static constexpr double kResonanceDisplayMin = 0.0;
    static constexpr double kResonanceDisplayMax = 127.0;

    MultimodeFilterComponentAdapter(vostrel::MultimodeFilterComponent& graph, Role frequency, Role mappedResonance,
                                    Role gain, Role steppedResonance, Role curve1, Role level, Role curve3);
    ~MultimodeFilterComponentAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

private:
    struct Bound
    {
        GuiParameterIfc* parameter = nullptr;
        int step = 1;
    };
    static Bound bind(Role role);
    bool dragging();
    void recompute();

    vostrel::MultimodeFilterComponent& graph;
    Bound frequency;
    Bound mappedResonance;
    Bound gain;
    Bound steppedResonance;
    Bound curve1;
    Bound level;
    Bound curve3;
    double resonanceMin = 0.0;
    double resonanceMax = 0.0;
};
} // namespace linqora::quillon2
