#pragma once

// The FX track's LFO (see LfoSection for the controls): the destination box
// offers the FX track's destinations, and a right click on the graph offers
// the depth's menu. Nothing is written until bindParameters. Message thread
// only.

#include "models/torvasse/editor/panels/LfoSection.h"
#include "models/torvasse/model/FxDataObject.h"
#include "models/torvasse/model/data/MachineTable.h"

namespace linqora::torvasse
{
class LfoFxPanel : public LfoSection
{
public:
    static constexpr double kDepthMaximum = 32762.88;

    LfoFxPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track);

    void resized() override;
    void paint(juce::Graphics& g) override;
};
} // namespace linqora::torvasse
