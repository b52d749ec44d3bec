/*
 * Declares the panel that ties the FX track's compressor controls to eight parameters. Each
 * parameter has a slot in ids, picked by its Parameter value. Changes reach the panel by two
 * routes: valueChanged delivers a data object's identifier and new number, and
 * changeListenerCallback delivers notices from a broadcaster.
 */
#pragma once

// The FX track's compressor: threshold (also dragged on the knee graph),
// attack, release, makeup gain, ratio, sidechain equaliser, mix and volume,
// following the FX object and lighting up what the unit changed.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "models/torvasse/editor/panels/BoundPanel.h"
#include "models/torvasse/editor/widgets/KneeGraph.h"
#include "models/torvasse/editor/widgets/Selectors.h"
#include "models/torvasse/model/FxDataObject.h"
#include "models/torvasse/model/data/MachineTable.h"

#include <array>

namespace linqora::torvasse
{

class CompressorPanel : public BoundPanel
{
public:
    // These values index ids, so parameterCount has to stay last: threshold is 0 and volume is 7,
    // which makes the array 8 long. A new parameter goes before it.
    enum Parameter : size_t
    {
        threshold = 0,
        makeupGain,
        mix,
        ratio,
        sidechainEq,
        attack,
        release,
        volume,
        parameterCount
    };

    CompressorPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track);
    ~CompressorPanel() override;

    void bindParameters();

    void resized() override;
    void paint(juce::Graphics& g) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    widgets::SmallLabel thresholdCaption{"Threshold"}, mixCaption{"Mix"}, attackCaption{"Attack (ms)"},
        releaseCaption{"Release (s)"}, makeupCaption{"Makeup Gain"}, volumeCaption{"Volume"};
    widgets::UnidirectionalKnob thresholdKnob{"Threshold"};
    widgets::UnidirectionalKnob mixKnob{"Mix"};
    widgets::ListKnob attackKnob;
    widgets::ListKnob releaseKnob;
    widgets::UnidirectionalKnob volumeKnob{"Volume Level"};
    widgets::UnidirectionalKnob makeupKnob{"Makeup Gain"};
    CompressionRatioSelector ratioSelector;
    SidechainEQSelector sidechainSelector;
    KneeGraph kneeGraph;

private:
    // The elements start as null identifiers, because a default-built juce::Identifier is null.
    // Two null identifiers compare equal, so comparing against an unfilled slot can match by
    // accident.
    std::array<juce::Identifier, parameterCount> ids;
};
} // namespace linqora::torvasse
