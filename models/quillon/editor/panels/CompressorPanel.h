#pragma once

// The FX track's master compressor: threshold (also dragged on the knee
// graph), ratio, attack, release, makeup gain, dry/wet mix, level, and the
// sidechain's source and filter (the band graph beside the filter knob is
// dragged sideways, one pixel a filter step). A meter shows the gain
// reduction the unit reports, read from the processor's realtime state on
// the panel's timer. The captions turn dark on light while the project's
// global compressor settings are in force. Nothing is written before
// listenToParameters. Message thread only.

#include "editor/components/panels/GlobalMode.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/ReductionIndicatorComponent.h"
#include "models/quillon/editor/panels/QuillonPanel.h"
#include "models/torvasse/editor/widgets/KneeGraph.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::quillon
{
namespace Quillon
{
class Fx;
}

class CompressorPanel : public QuillonPanel
{
public:
    enum Slot : size_t
    {
        threshold,
        makeupGain,
        dryWet,
        ratio,
        sidechainSource,
        sidechainFilter,
        attack,
        release,
        level,
        slotCount
    };

    static constexpr int kRatios = 8;
    static constexpr int kSources = 11;

    CompressorPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int track);
    ~CompressorPanel() override;

    void listenToParameters();

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // The ratio knob's text: "1.5", "2", "3", "4", "6", "8", "16", "20".
    static juce::String ratioText(double position);
    // The ratio of a position 0..7 (clamped).
    static float ratioOf(int position);

    const juce::Identifier& getId(Slot slot) const { return ids[slot]; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    std::vector<juce::Component*> captions();

    widgets::SmallLabel attackCaption{"Attack"}, releaseCaption{"Release"}, gainCaption{"Gain"},
        dryWetCaption{"Dry/Wet"}, ratioCaption{"Ratio"}, sourceCaption{"Source"}, frequencyCaption{"Frequency"},
        levelCaption{"Pattern Vol"}, thresholdCaption{"Threshold"};
    widgets::UnidirectionalKnob thresholdKnob{"Threshold"};
    widgets::UnidirectionalKnob attackKnob{"Attack"};
    widgets::UnidirectionalKnob releaseKnob{"Release"};
    widgets::ListKnob ratioKnob;
    widgets::ListKnob gainKnob;
    widgets::UnidirectionalKnob dryWetKnob{"Dry/Wet"};
    widgets::UnidirectionalKnob levelKnob{"Pattern Vol"};
    widgets::DuodirectionalKnob sidechainKnob{"Frequency"};
    juce::ComboBox sourceBox;
    torvasse::KneeGraph kneeGraph;
    widgets::BPFilter sidechainGraph;
    widgets::ReductionIndicatorComponent meter;

private:
    void onTimerTick() override;
    // The band from the filter value -64..63: a positive value raises its
    // bottom, a negative one lowers its top, 0 is the full band.
    void showSidechain(int filter);
    void showGlobalMode(int mask);

    std::array<juce::Identifier, slotCount> ids;
    bool globalMode = false;
    int dragStart = 0;
    bool dragging = false;
    editor_components::GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::quillon
