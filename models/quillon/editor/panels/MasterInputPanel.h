#pragma once

// The FX track's external input: its level, pan, delay send and reverb send,
// either as one stereo input or, with "Dual Mono" on, as a left and a right
// input. The left (or stereo) controls always write the stereo parameters and
// show the left input's values too; the right ones write the second input's.
// The mode switch writes the mode only: the panel shows one set or both once
// the mode comes back from the FX object. The captions turn dark on light
// while the project's global input settings are in force. Nothing is written
// before listenToParameters. Message thread only.

#include "editor/components/panels/GlobalMode.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "editor/widgets/Labels.h"
#include "models/quillon/editor/panels/QuillonPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

namespace linqora::quillon
{
namespace Quillon
{
class Fx;
}

class MasterInputPanel : public QuillonPanel
{
public:
    enum Slot : size_t
    {
        stereoLevel,
        stereoPan,
        stereoDelay,
        stereoReverb,
        level1,
        pan1,
        delay1,
        reverb1,
        level2,
        pan2,
        delay2,
        reverb2,
        dualMono,
        slotCount
    };

    static constexpr int kCaptionW = 49;
    static constexpr int kCaptionH = 14;

    MasterInputPanel(QuillonAudioProcessor& processor, Quillon::Fx& fx, int track);
    ~MasterInputPanel() override;

    void listenToParameters();

    void paint(juce::Graphics&) override {}
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    const juce::Identifier& getId(Slot slot) const { return ids[slot]; }
    bool isInGlobalMode() const noexcept { return globalMode; }
    bool isDualMono() const { return modeButton.getToggleState(); }
    // The twelve captions and the mode switch's.
    std::vector<juce::Component*> captions();

    widgets::SmallLabel inLR{"In LR"}, inR{"In R"}, inL{"In L"}, panLR{"Pan LR"}, panR{"Pan R"}, panL{"Pan L"},
        revLR{"Rev LR"}, revR{"Rev R"}, revL{"Rev L"}, delayLR{"Delay LR"}, delayR{"Delay R"}, delayL{"Delay L"};
    widgets::UniHighResKnob leftLevel{"Level L"}, rightLevel{"Level R"};
    widgets::DuodirectionalKnob leftPan{"Pan L"}, rightPan{"Pan R"};
    widgets::CircleSlider leftDelay{1}, rightDelay{1};
    widgets::CubeSlider leftReverb{1}, rightReverb{1};
    widgets::SmallLabel dualMonoCaption{"Dual Mono"};
    widgets::LabeledOnOffButton modeButton;

private:
    void onTimerTick() override;
    // Shows one set of controls or both by the mode switch's state.
    void updateForDualMono();
    void showGlobalMode(int mask);

    std::array<juce::Identifier, slotCount> ids;
    bool globalMode = false;
    editor_components::GlobalModeWatcher globalModeWatcher;
};
} // namespace linqora::quillon
