#pragma once

// Two small filter panels of a Quillon track's sound.
//
// The base-width filter: the band's lower edge ("Base") and its width, each a
// value box with the live modulation under it, and a band-pass graph that
// follows both and can itself be dragged; a drag writes the base and then the
// width. The track tab binds it with listenToParameters and gives it its hue.
//
// The sample rate reduction: its amount, and whether it is applied before or
// after the filters. It binds itself and takes its own hue.
//
// A right click on a value box (or the routing list) opens that parameter's
// menu; the graph has none. Message thread only.

#include "editor/widgets/FilterGraph.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/TextBoxSliders.h"
#include "editor/widgets/DottedRadioButtonGroupSelector.h"
#include "models/quillon/editor/panels/QuillonPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class BaseWidthFilterPanel : public QuillonPanel
{
public:
    BaseWidthFilterPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~BaseWidthFilterPanel() override;

    // Binds the base and the width, watches them and sets the boxes'
    // double-click values from their defaults. Once, right after
    // construction.
    void listenToParameters();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    // The graph was dragged.
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    const juce::Identifier& getBaseId() const noexcept { return baseId; }
    const juce::Identifier& getWidthId() const noexcept { return widthId; }

    widgets::SmallLabel titleLabel;
    widgets::SmallLabel baseLabel;
    widgets::SmallLabel widthLabel;
    widgets::TextBoxSlider baseSlider;
    widgets::TextBoxSlider widthSlider;
    widgets::ModulationSlider baseDisplay;
    widgets::ModulationSlider widthDisplay;
    widgets::BPFilter graph;

private:
    void onTimerTick() override;
    void showWidth(int width);

    juce::Identifier baseId;
    juce::Identifier widthId;
};

class SampleRateReductionPanel : public QuillonPanel, public juce::ChangeListener
{
public:
    static constexpr int kHue = 13;

    SampleRateReductionPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& sound, int track);
    ~SampleRateReductionPanel() override;

    // Watches the amount and the routing and sets the amount's double-click
    // value; the constructor calls it.
    void listenToParameters();

    void setHue(int newHue) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    using QuillonPanel::changeListenerCallback;
    // The routing list was clicked.
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    const juce::Identifier& getAmountId() const noexcept { return amountId; }
    const juce::Identifier& getRoutingId() const noexcept { return routingId; }

    widgets::SmallLabel amountLabel;
    widgets::SmallLabel routingLabel;
    widgets::TextBoxSlider amountSlider;
    widgets::DottedRadioButtonGroupSelector routingSelector;
    widgets::ModulationSlider amountDisplay;

private:
    void onTimerTick() override;

    juce::Identifier amountId;
    juce::Identifier routingId;
};
} // namespace linqora::quillon
