/*
 * Keeps sliders, bars, two graphs and the stored sound parameters in step. Edits come in through
 * slider callbacks, the envelope graph's point callbacks or changeListenerCallback, and leave
 * through write. Values from the model come in through valueChanged, which sets sliders without a
 * notification so that showing a value does not write it back. The shared rule is the stored
 * format: a control's value sits above the low eight bits, with the restart switch as the
 * exception. bindParameters has to run before the identifiers mean anything.
 */
#include "models/torvasse/editor/panels/EnvelopePanel.h"

#include "editor/components/panels/EnvelopeFills.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/editor/panels/ControlMenu.h"
#include "models/torvasse/editor/panels/PanelControls.h"
#include "models/torvasse/editor/panels/EnvelopeLayout.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::torvasse
{
namespace
{
// A control at 100 is stored as 25600. Shifting back drops the low eight bits.
constexpr int kShift = 8;
// Added before a bipolar value is stored, so that it is not negative: -64 becomes 0, 0 becomes
// 16384 and 63 becomes 32512.
constexpr int kBipolarOffset = 64;
constexpr int kTitleHue = 11;
constexpr int kCaptionColourId = 0x200110E;

std::vector<vostrel::MultiModeFilterType> filterTypes() { return {0, 1, 2, 3, 4, 5, 6}; }

} // namespace

// Listens to the sound with an empty list of parameters; bindParameters adds the identifiers. The
// callbacks set here capture this and look up ids when they run, so they pick up identifiers bound
// later.
EnvelopePanel::EnvelopePanel(TorvasseAudioProcessor& processor, editor_core::MachineDataObject& sound, int track)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &sound, {}),
      typeSelector(filterTypes()), data(sound), menu(processor.getKit(), track, true)
{
    const std::pair<juce::Slider*, const char*> sliders[] = {
        {&attackSlider, "Sets the filter envelope attack time."},
        {&decaySlider, "Sets the filter envelope decay time."},
        {&sustainSlider, "Sets the filter envelope sustain level."},
        {&releaseSlider, "Sets the filter envelope release time."},
        {&resonanceSlider, "Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff "
                           "frequency. The bandstop filter mode produces a notch."},
        {&frequencySlider, "Sets the cutoff frequency of the multimode filter."},
        {&depthSlider, "Sets the amount of cutoff frequency modulation from the filter envelope. The knob is bipolar "
                       "and allows both negative and positive modulation depth."}};
    for (const auto& [slider, tooltip] : sliders)
    {
        addAndMakeVisible(slider);
        slider->setTooltip(tooltip);
    }
    // The range is -64 to 63, which the offset turns into 0 to 127 for storing.
    depthSlider.setRange(-kBipolarOffset, kBipolarOffset - 1, 1.0);

    addAndMakeVisible(restartButton);
    restartButton.setTooltip("Toggle envelope restart.");
    addAndMakeVisible(typeSelector);
    addAndMakeVisible(envelopeGraph);
    envelopeGraph.setTooltip("Click and drag to edit the control points of the envelope.");
    addAndMakeVisible(filterGraph);
    filterGraph.setTooltip("Click and drag to change cutoff frequency and resonance of the multimode filter.");

    attackSlider.onValueChange = [this] { envelopeControlChanged(attack); };
    decaySlider.onValueChange = [this] { envelopeControlChanged(decay); };
    sustainSlider.onValueChange = [this] { envelopeControlChanged(sustain); };
    releaseSlider.onValueChange = [this] { envelopeControlChanged(release); };
    // The graph takes the frequency in the stored scale, unlike the resonance below, which it
    // takes as the slider's plain value. Mixing up the two would put the curve in the wrong place
    // by a factor of 256.
    frequencySlider.onValueChange = [this] {
        const int value = static_cast<int>(frequencySlider.getValue());
        filterGraph.setFrequency(static_cast<float>(value << kShift));
        write(frequency, value << kShift);
    };
    resonanceSlider.onValueChange = [this] {
        const int value = static_cast<int>(resonanceSlider.getValue());
        filterGraph.setResonance(static_cast<float>(value));
        write(resonance, value << kShift);
    };
    depthSlider.onValueChange = [this] {
        write(depth, (static_cast<int>(depthSlider.getValue()) + kBipolarOffset) << kShift);
    };
    // Written as a plain 0 or 1 without the shift, which is what valueChanged compares against.
    restartButton.onClick = [this] {
        const bool on = restartButton.getToggleState();
        write(restart, on ? 1 : 0);
        envelopeGraph.setMarkerVisible(on);
    };

    // A dragged point shows in its control and bar and goes to the unit.
    const std::pair<Parameter, juce::Slider*> points[] = {
        {attack, &attackSlider}, {decay, &decaySlider}, {sustain, &sustainSlider}, {release, &releaseSlider}};
    const std::array<widgets::ModulationSlider*, 4> bars{&attackBar, &decayBar, &sustainBar, &releaseBar};
    for (const auto& [parameter, slider] : points)
    {
        // Parameter serves as an index here, which works because attack, decay, sustain and
        // release are the enum's first four entries, in the same order as the bars.
        auto* bar = bars[parameter];
        // Copies the parameter and the pointers, since the loop's variables are gone when a point
        // is dragged. The pointers stay valid because they lead to members of this panel.
        const auto callback = [this, parameter = parameter, slider = slider, bar] {
            // The bar and the stored value are taken from the slider afterwards, so they carry
            // whatever its range and step made of the graph's value. No notification is sent, as
            // the callback does the writing itself.
            slider->setValue(envelopeValue(parameter), juce::dontSendNotification);
            bar->setValue(slider->getValue());
            write(parameter, static_cast<int>(slider->getValue()) << kShift);
        };
        if (parameter == attack)
            envelopeGraph.onAttackChanged = callback;
        else if (parameter == decay)
            envelopeGraph.onDecayChanged = callback;
        else if (parameter == sustain)
            envelopeGraph.onSustainChanged = callback;
        else
            envelopeGraph.onReleaseChanged = callback;
    }
    filterGraph.addChangeListener(this);
    typeSelector.addChangeListener(this);

    for (auto* bar : {&attackBar, &decayBar, &sustainBar, &releaseBar, &resonanceBar, &frequencyBar, &depthBar})
        addAndMakeVisible(bar);
    // The bar needs the slider's own limits to show a negative depth in proportion.
    depthBar.minimum = -kBipolarOffset;
    depthBar.maximum = kBipolarOffset - 1;

    for (auto* caption : {&restartCaption, &attackCaption, &decayCaption, &sustainCaption, &releaseCaption,
                          &frequencyCaption, &resonanceCaption, &depthCaption})
    {
        addAndMakeVisible(caption);
        caption->setJustificationType(juce::Justification::centredTop);
    }
    for (auto* title : {&filterTitle, &envelopeTitle})
    {
        addAndMakeVisible(title);
        title->setJustificationType(juce::Justification::centredBottom);
        title->setColour(kCaptionColourId, widgets::hueColoursOf(*this, kTitleHue).bright);
    }

    // With nested children included, a click on a slider or selector also reaches this panel's
    // mouseDown.
    addMouseListener(this, true);
}

// The broadcasters are members, so the panel takes itself off their lists before they are
// destroyed.
EnvelopePanel::~EnvelopePanel()
{
    removeMouseListener(this);
    filterGraph.removeChangeListener(this);
    typeSelector.removeChangeListener(this);
}

void EnvelopePanel::write(Parameter parameter, int stored) { setValueFromGui(ids[parameter], stored); }

// Returns a reference so that one lookup serves both reading a dragged point and storing a
// slider's value. Call it with the four envelope stages alone: another parameter would fall
// through to the release.
int& EnvelopePanel::envelopeValue(Parameter parameter)
{
    auto& envelope = envelopeGraph.envelope;
    switch (parameter)
    {
    case attack:
        return envelope.attack;
    case decay:
        return envelope.decay;
    case sustain:
        return envelope.sustain;
    default:
        return envelope.release;
    }
}

// Runs when one of the four envelope sliders notifies. The graph's value is set before its shape
// is rebuilt, and the stored value goes out last. The parameter indexes both arrays, so it must
// lie between attack and release.
void EnvelopePanel::envelopeControlChanged(Parameter parameter)
{
    const std::array<juce::Slider*, 4> sliders{&attackSlider, &decaySlider, &sustainSlider, &releaseSlider};
    const std::array<widgets::ModulationSlider*, 4> bars{&attackBar, &decayBar, &sustainBar, &releaseBar};
    const int value = static_cast<int>(sliders[parameter]->getValue());
    envelopeValue(parameter) = value;
    envelopeGraph.updateShape();
    envelopeGraph.repaint();
    bars[parameter]->setValue(value);
    write(parameter, value << kShift);
}

void EnvelopePanel::bindParameters()
{
    // Must list the identifiers in the order of the Parameter enum. The defaults below and the
    // listener registration both use this array, so it is filled before them.
    ids = {Sound_FilterAttack,     Sound_FilterDecay, Sound_FilterSustain,   Sound_FilterRelease,
           Sound_FilterEnvRestart, Sound_FilterType,  Sound_FilterFrequency, Sound_FilterResonance,
           Sound_FilterEnvDepth};
    const std::pair<juce::Slider*, Parameter> defaults[] = {
        {&attackSlider, attack},     {&decaySlider, decay},         {&sustainSlider, sustain},
        {&releaseSlider, release},   {&frequencySlider, frequency}, {&resonanceSlider, resonance},
        {&depthSlider, depth}};
    // The conversion turns a stored default into a slider position. A stored 24576 is 96 on a
    // unipolar slider and 32 on the depth slider, where 64 is taken off.
    for (const auto& [slider, parameter] : defaults)
        setDoubleClickDefault(data, *slider, ids[parameter], [parameter = parameter](int stored) {
            return (stored >> kShift) - (parameter == depth ? kBipolarOffset : 0);
        });
    addParameterIds({ids.begin(), ids.end()});
}

// Shows a value that comes from the model, without writing anything back itself. Each branch takes
// the value in the form its control needs: shifted down, shifted and centred for the depth, or raw
// for the restart switch.
void EnvelopePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    // The entries of ids are null until bindParameters, so a null id would otherwise be taken for
    // the attack.
    if (id.isNull())
        return;
    const int c = value >> kShift;
    // The bar reads the slider back, so the two agree even if the slider limits the value.
    const auto show = [](juce::Slider& slider, widgets::ModulationSlider& bar, int shown) {
        slider.setValue(shown, juce::dontSendNotification);
        bar.setValue(slider.getValue());
    };
    if (id == ids[attack] || id == ids[release])
    {
        // Attack and release share a branch because both are set directly in the envelope and need
        // the shape rebuilt afterwards; sustain and decay go through the graph's own setters.
        const bool isAttack = id == ids[attack];
        (isAttack ? envelopeGraph.envelope.attack : envelopeGraph.envelope.release) = c;
        envelopeGraph.updateShape();
        envelopeGraph.repaint();
        if (isAttack)
            show(attackSlider, attackBar, c);
        else
            show(releaseSlider, releaseBar, c);
    }
    else if (id == ids[sustain])
    {
        envelopeGraph.setSustain(c);
        show(sustainSlider, sustainBar, c);
    }
    else if (id == ids[decay])
    {
        envelopeGraph.setDecay(c);
        show(decaySlider, decayBar, c);
    }
    else if (id == ids[restart])
    {
        // The unit keeps the switch unshifted: 256 is not "on".
        restartButton.setToggleState(value == 1, juce::dontSendNotification);
        // Uses the button's state, so the marker and the switch cannot disagree.
        envelopeGraph.setMarkerVisible(restartButton.getToggleState());
    }
    else if (id == ids[frequency])
    {
        show(frequencySlider, frequencyBar, c);
        // Gets the unshifted value, low bits included: for a stored 16512 the slider shows 64
        // while the graph receives 16512.
        filterGraph.setFrequency(static_cast<float>(value));
    }
    else if (id == ids[resonance])
    {
        filterGraph.setResonance(static_cast<float>(c));
        show(resonanceSlider, resonanceBar, c);
    }
    else if (id == ids[depth])
        show(depthSlider, depthBar, c - kBipolarOffset);
    else if (id == ids[type])
    {
        typeSelector.setSelectedFilterType(c);
        filterGraph.setFilterType(c);
    }
}

// Handles edits made in the type selector and in the filter graph. The source is compared by
// address, as the notification carries nothing else.
void EnvelopePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &typeSelector)
    {
        // The selector already shows the choice, so only the graph and the stored value have to
        // follow.
        const int chosen = typeSelector.getSelectedFilterType();
        filterGraph.setFilterType(chosen);
        filterGraph.updateCurve();
        filterGraph.repaint();
        write(type, chosen << kShift);
    }
    else if (source == &filterGraph)
    {
        // The notification does not say whether frequency or resonance moved, so both are read,
        // shown and written. The sliders stay silent, or their callbacks would write the same
        // values again.
        const int f = static_cast<int>(filterGraph.getFrequency());
        const int r = static_cast<int>(filterGraph.getResonance());
        frequencySlider.setValue(f, juce::dontSendNotification);
        resonanceSlider.setValue(r, juce::dontSendNotification);
        frequencyBar.setValue(frequencySlider.getValue());
        resonanceBar.setValue(resonanceSlider.getValue());
        write(frequency, f << kShift);
        write(resonance, r << kShift);
    }
}

void EnvelopePanel::mouseDown(const juce::MouseEvent& event)
{
    // Pairs each control with its place in ids. The restart button and both graphs are not in the
    // list.
    const std::pair<juce::Component*, Parameter> order[] = {
        {&attackSlider, attack},   {&decaySlider, decay},         {&sustainSlider, sustain},
        {&releaseSlider, release}, {&resonanceSlider, resonance}, {&frequencySlider, frequency},
        {&depthSlider, depth},     {&typeSelector, type}};
    showMenuOfControlAt(event, *this, order, ids, menu, data);
}

void EnvelopePanel::paint(juce::Graphics& g)
{
    editor_components::paintEnvelopeFills(g, *this, hue, editor_components::EnvelopeHalves::both);
}

// At a size of 300 by 305 each half has an inner size of 284 by 136. The five envelope columns are
// then 56 wide and the three filter columns 94; what the division leaves over stays empty at the
// right.
void EnvelopePanel::resized()
{
    using namespace envelope_layout;
    const auto halves = halvesOf(getWidth(), getHeight());
    const int w = halves.width;

    // Upper half: the title and the graph above the envelope row.
    const auto row = valueRowAtBottom(8, halves.height);
    const int column = w / 5;
    row.placeControl(8, column, attackCaption, attackSlider, attackBar);
    row.placeControl(8 + column, column, decayCaption, decaySlider, decayBar);
    row.placeControl(8 + 2 * column, column, sustainCaption, sustainSlider, sustainBar);
    row.placeControl(8 + 3 * column, column, releaseCaption, releaseSlider, releaseBar);
    // Gives the caption 4 more pixels on both sides than its column. It has to follow
    // placeControl, which sets the bounds that are widened.
    releaseCaption.setBounds(releaseCaption.getBounds().expanded(4, 0));
    row.placeSwitch(8 + 4 * column, column, restartCaption, restartButton, 8);
    placeTitleAndGraph(halves, row, envelopeTitle, envelopeGraph, 16);

    // Lower half: the filter's title, type and graph above its row.
    const int top = halves.lowerTop;
    const auto lowerRow = valueRowAtBottom(top, halves.height);
    const int third = w / 3;
    lowerRow.placeControl(8, third, frequencyCaption, frequencySlider, frequencyBar);
    lowerRow.placeControl(8 + third, third, resonanceCaption, resonanceSlider, resonanceBar);
    lowerRow.placeControl(8 + 2 * third, third, depthCaption, depthSlider, depthBar);

    // Counts down the height above the row, so on a low panel the title is served first, then the
    // gap, the selector and the graph. From 92 these take 20, 8 and 12, which leaves 52.
    int left = halves.height - lowerRow.height;
    const int filterTitleHeight = std::min(left, 20);
    left -= filterTitleHeight;
    const int gap = std::min(left, 8);
    left -= gap;
    const int selector = std::min(left, 12);
    left -= selector;
    filterTitle.setBounds(8, top, w, filterTitleHeight);
    typeSelector.setBounds(8, top + filterTitleHeight + gap, w, selector);
    // The 16 taken off keep 8 pixels above and below the graph: of the 52 left, it gets 36.
    filterGraph.setBounds(16, typeSelector.getBottom() + 8, std::max(w - 16, 0), std::max(left - 16, 0));
}
} // namespace linqora::torvasse
