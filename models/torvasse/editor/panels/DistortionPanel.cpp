/*
 * Connects two knobs, two pre/post selectors and a graph to four parameter identifiers. The
 * constructor builds the controls and starts listening, while bindParameters supplies the
 * identifiers that tie them to the model. A value from the model arrives in valueChanged, which
 * updates the knob without a notification and then the graph. A knob moved by the user reaches the
 * graph through the callback given at construction, so both directions end in showAmount or
 * showSymmetry.
 */
#include "models/torvasse/editor/panels/DistortionPanel.h"

#include "editor/components/header/KnobBindings.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::torvasse
{
// The identifiers are still null while this runs. The menu order takes the addresses of the
// array's elements, and bindParameters later assigns to those same elements, so ids must stay a
// member with a fixed place.
DistortionPanel::DistortionPanel(TorvasseAudioProcessor& processor, Torvasse::Fx& fx, Torvasse::trackID_t track)
    : BoundPanel(processor, fx, track, true), amountKnob(std::make_unique<widgets::UnidirectionalKnob>("Amount")),
      symmetryKnob(std::make_unique<widgets::DuodirectionalKnob>("Symmetry")),
      delaySelector(std::make_unique<PrePostSelector>(processor, &fx, "Delay")),
      reverbSelector(std::make_unique<PrePostSelector>(processor, &fx, "Reverb"))
{
    addCaptions({&amountCaption, &symmetryCaption});
    addKnob(*amountKnob, "Sets the amount of distortion applied to the signal.");
    addKnob(*symmetryKnob, "Offsets the whole signal before applying distortion. This makes asymmetric distortion of "
                           "the signal possible.");
    editor_components::setOnValueChanged(*amountKnob, this, ids[amount], [this](double x) { showAmount(x); });
    editor_components::setOnValueChangedBipolar(*symmetryKnob, this, ids[symmetry],
                                                [this](double x) { showSymmetry(x); });
    addAndMakeVisible(*delaySelector);
    addAndMakeVisible(*reverbSelector);
    addAndMakeVisible(graph);
    graph.setTooltip("A representation of the distortion.");

    setMenuOrder({{amountKnob.get(), &ids[amount]},
                  {symmetryKnob.get(), &ids[symmetry]},
                  {delaySelector.get(), &ids[delayPosition]},
                  {reverbSelector.get(), &ids[reverbPosition]}});
    setGlowing({amountKnob.get(), symmetryKnob.get()});
    startListening();
}

// Members of this class are destroyed before the base class, so the timer is stopped while the
// knobs still exist.
DistortionPanel::~DistortionPanel() { stopTimer(); }

void DistortionPanel::bindParameters()
{
    // The order must follow the Parameter enum, because the array is indexed with it everywhere
    // else. The selectors and defaults below read from it, so it is filled first.
    ids = {FX_DistAmount, FX_DistSymmetry, FX_DelayDistComp, FX_ReverbDistComp};
    delaySelector->setParameterId(ids[delayPosition].toString());
    reverbSelector->setParameterId(ids[reverbPosition].toString());
    addParameterIds({ids.begin(), ids.end()});
    setDefault(*amountKnob, ids[amount], unipolar);
    setDefault(*symmetryKnob, ids[symmetry], bipolar);
}

void DistortionPanel::showAmount(double value)
{
    graph.amount = static_cast<float>(value);
    graph.repaint();
}

void DistortionPanel::showSymmetry(double value)
{
    // The knob's lowest position, -64, is drawn as -63; higher values pass unchanged. The cast
    // gives std::max two arguments of the same type.
    graph.symmetry = static_cast<float>(std::max(value, static_cast<double>(kLowestGraphSymmetry)));
    graph.repaint();
}

void DistortionPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // Before bindParameters the entries of ids are null too, so a null id would match the amount
    // and move its knob.
    if (id.isNull())
        return;
    const int v = value >> kShift;
    if (id == ids[amount])
    {
        // The knob is set without a notification, so its callback cannot be relied on to redraw
        // the graph and showAmount is called directly.
        amountKnob->setValueFromModel(v, juce::dontSendNotification);
        showAmount(v);
    }
    else if (id == ids[symmetry])
    {
        showSymmetry(v - kBipolarOffset);
        symmetryKnob->setValueFromModel(v - kBipolarOffset, juce::dontSendNotification);
    }
}

// With a width of 700 and a height of 176, e is 40, the graph spans 254 to 428, and the knobs
// start at 516 and 602.
void DistortionPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // Centres a block 96 high; e turns negative on a lower panel.
    const int e = (h - 96) / 2;

    constexpr int kSelectorsRoom = 195;
    // When the room is too narrow the selectors move left by half of what is missing: a width of
    // 150 lacks 61, so they start at 5 instead of 35.
    const int selectorShortfall = std::max(kSelectorsRoom - (w - 16), 0);
    const int selectorX = 35 - selectorShortfall / 2;
    delaySelector->setBounds(selectorX, e + 14, 140, 28);
    reverbSelector->setBounds(selectorX, e + 54, 140, 28);

    const int graphX = kSelectorsRoom + std::clamp(w - 16 - kSelectorsRoom, 0, 51) + 8;
    graph.setBounds(graphX, 8, std::clamp(w - 8 - graphX, 0, 174), std::max(h - 16, 0));

    constexpr int kKnobsRoom = 150;
    int x = graph.getRight() + 88;
    // The two knobs need 150 across. At a width of 600 only 76 remain from x, so x moves left by
    // 37 and the pair stays centred on that room.
    x -= std::max(kKnobsRoom - (w - 8 - x), 0) / 2;
    amountCaption.setBounds(x, e + 8, 64, 20);
    amountKnob->setBounds(x, e + 28, 64, 54);
    symmetryCaption.setBounds(x + 86, e + 8, 64, 20);
    symmetryKnob->setBounds(x + 86, e + 28, 64, 54);
}
} // namespace linqora::torvasse
