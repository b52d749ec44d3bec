#pragma once

// The Brennic's envelope panels. Every envelope of the unit has attack,
// decay, sustain and release (0..127 each, a release of 127 infinite) and a
// shape word that holds the shape (0..5) and a restart bit; the panels show
// them three ways at once: four value boxes, the shape row (with its RESTART
// and INFINITE toggles) and the envelope drawing, whose points the user drags.
// An edit in any of them moves the other two and is written to the data
// object; a value from the data object moves all three and writes nothing.
//
// The INFINITE toggle sets the release to 127 and disables the release box;
// switched off it brings back the release it replaced (126 when the release
// was infinite from the start).
//
// `AmpEnvelopePanel` is a track sound's amplitude envelope, with a bar under
// each box. `FilterEnvelopePanel` is a modulation envelope (a sound's filter
// and user envelopes, the CV track's two), which adds a gate length, two
// depths and the two destinations the depths act on; its owner binds it.
// Message thread only.

#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/TextBoxSliders.h"
#include "models/brennic/editor/panels/DestinationBox.h"
#include "models/brennic/editor/panels/SoundPanel.h"
#include "models/brennic/widgets/EnvelopeSelector.h"
#include "models/brennic/widgets/SelectorButtons.h"

#include <array>
#include <memory>

namespace linqora::brennic
{
namespace Brennic
{
class Sound;
}

class EnvelopeStagesPanel : public SoundPanel, public EnvelopeSelector<EnvDataInfRelease>::Listener
{
public:
    using Graph = EnvelopeSelector<EnvDataInfRelease>;
    enum Stage
    {
        attack,
        decay,
        sustain,
        release,
        stageCount
    };
    static constexpr int kInfinite = 127;
    static constexpr int kLongestRelease = 126;

    ~EnvelopeStagesPanel() override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // The graph's points dragged by the user.
    void attackChanged(Graph*, int value) override { stageDragged(attack, value); }
    void decayChanged(Graph*, int value) override { stageDragged(decay, value); }
    void sustainChanged(Graph*, int value) override { stageDragged(sustain, value); }
    void releaseChanged(Graph*, int value) override { stageDragged(release, value); }

    int getReleaseValue() const noexcept { return releaseValue; }
    int getRememberedRelease() const noexcept { return rememberedRelease; }
    juce::Slider& boxOf(Stage stage) { return *boxes[static_cast<size_t>(stage)]; }

    widgets::SmallLabel attackCaption{"Attack"}, decayCaption{"Decay"}, sustainCaption{"Sustain"},
        releaseCaption{"Release"};
    SelectEnvelopeShape shapeSelector;
    widgets::TextBoxSlider attackBox, decayBox, sustainBox, releaseBox;
    std::unique_ptr<Graph> graph;

protected:
    EnvelopeStagesPanel(BrennicAudioProcessor& processor, editor_core::MachineDataObject& data,
                        ModulationPopupMenu::TargetPage page, int sources);

    // The graph, shape row and boxes with their tooltips and callbacks.
    void addStages(const juce::String& graphTooltip);
    // A value of the data object for one of the stages or the shape; false
    // for another parameter.
    bool showStoredValue(const juce::Identifier& id, int value);
    // The box's double-click value from its parameter's default, for every stage.
    void setStageDefaults();
    // A stage's new value shown elsewhere too (the amp panel's bars).
    virtual void stageShown(Stage, int) {}

    std::array<juce::Identifier, stageCount> stageIds;
    juce::Identifier shapeId;

private:
    void boxEdited(Stage stage);
    void stageDragged(Stage stage, int value);
    int graphValue(Stage stage) const;
    void setGraphValue(Stage stage, int value);

    std::array<widgets::TextBoxSlider*, stageCount> boxes{&attackBox, &decayBox, &sustainBox, &releaseBox};
    int releaseValue = 0;
    int rememberedRelease = kLongestRelease;
};

class AmpEnvelopePanel : public EnvelopeStagesPanel
{
public:
    // page and sources of the modulation menu: the track's page (1..4) and
    // the sources its owner offers.
    AmpEnvelopePanel(BrennicAudioProcessor& processor, Brennic::Sound& sound, ModulationPopupMenu::TargetPage page,
                     int sources);

    // The sound's amp envelope parameters from now on.
    void bindParameters();

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    std::array<widgets::ModulationSlider, stageCount> displays;

protected:
    void stageShown(Stage stage, int value) override;
};

class FilterEnvelopePanel : public EnvelopeStagesPanel
{
public:
    static constexpr double kDepthTop = 32766.72;

    // data: a track's sound or the CV track; namePrefix names the second
    // destination box ("T" or "CV").
    FilterEnvelopePanel(BrennicAudioProcessor& processor, BrennicDataObject& data,
                        ModulationPopupMenu::TargetPage page, int sources, const juce::String& namePrefix);

    void setParameterIds(const juce::Identifier& depth1, const juce::Identifier& depth2,
                         const juce::Identifier& destinationA, const juce::Identifier& destinationB,
                         const juce::Identifier& shape, const juce::Identifier& attackId,
                         const juce::Identifier& decayId, const juce::Identifier& sustainId,
                         const juce::Identifier& releaseId, const juce::Identifier& gateLength);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void resized() override;
    void paint(juce::Graphics& g) override;

    DestinationBox destinationA, destinationB;
    widgets::HighResKnob depth1Knob{"Depth 1"}, depth2Knob{"Depth 2"};
    widgets::SmallLabel gateLengthCaption{"Gate Length"};
    widgets::TextBoxSlider gateLengthBox;

private:
    juce::Identifier depth1Id, depth2Id, gateLengthId;
};
} // namespace linqora::brennic
