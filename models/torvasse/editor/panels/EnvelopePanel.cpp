#include "models/torvasse/editor/panels/EnvelopePanel.h"

#include "editor/components/panels/EnvelopeFills.h"
#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/torvasse/model/TorvasseAudioProcessor.h"
#include "models/torvasse/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <utility>

namespace linqora::torvasse
{
namespace
{
constexpr int kShift = 8;
constexpr int kBipolarOffset = 64;
constexpr int kTitleHue = 11;
constexpr int kCaptionColourId = 0x200110E;
constexpr int kRowHeight = 44;
constexpr int kCaptionHeight = 12;
constexpr int kControlHeight = 20;
constexpr int kBarWidth = 24;
constexpr int kBarHeight = 8;

std::vector<vostrel::MultiModeFilterType> filterTypes() { return {0, 1, 2, 3, 4, 5, 6}; }

// A column of a value row: its caption, the control under it and the bar
// centred under the control.
void placeColumn(int x, int y, int width, int rowHeight, juce::Component& caption, juce::Component& control,
                 juce::Component& bar)
{
    const int captionHeight = std::min(rowHeight, kCaptionHeight);
    const int controlHeight = std::min(rowHeight - captionHeight, kControlHeight);
    caption.setBounds(x, y, width, captionHeight);
    control.setBounds(x, y + captionHeight, width, controlHeight);
    bar.setBounds(x + (width - kBarWidth) / 2, y + captionHeight + controlHeight, kBarWidth, kBarHeight);
}
} // namespace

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
        auto* bar = bars[parameter];
        const auto callback = [this, parameter = parameter, slider = slider, bar] {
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

    addMouseListener(this, true);
}

EnvelopePanel::~EnvelopePanel()
{
    removeMouseListener(this);
    filterGraph.removeChangeListener(this);
    typeSelector.removeChangeListener(this);
}

void EnvelopePanel::write(Parameter parameter, int stored) { setValueFromGui(ids[parameter], stored); }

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
    ids = {Sound_FilterAttack,     Sound_FilterDecay, Sound_FilterSustain,   Sound_FilterRelease,
           Sound_FilterEnvRestart, Sound_FilterType,  Sound_FilterFrequency, Sound_FilterResonance,
           Sound_FilterEnvDepth};
    const std::pair<juce::Slider*, Parameter> defaults[] = {
        {&attackSlider, attack},     {&decaySlider, decay},         {&sustainSlider, sustain},
        {&releaseSlider, release},   {&frequencySlider, frequency}, {&resonanceSlider, resonance},
        {&depthSlider, depth}};
    for (const auto& [slider, parameter] : defaults)
        if (int stored = 0; data.getDefaultValue(ids[parameter], stored))
            slider->setDoubleClickReturnValue(true, (stored >> kShift) - (parameter == depth ? kBipolarOffset : 0),
                                              juce::ModifierKeys::altModifier);
    addParameterIds({ids.begin(), ids.end()});
}

void EnvelopePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id.isNull())
        return;
    const int c = value >> kShift;
    const auto show = [](juce::Slider& slider, widgets::ModulationSlider& bar, int shown) {
        slider.setValue(shown, juce::dontSendNotification);
        bar.setValue(slider.getValue());
    };
    if (id == ids[attack] || id == ids[release])
    {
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
        envelopeGraph.setMarkerVisible(restartButton.getToggleState());
    }
    else if (id == ids[frequency])
    {
        show(frequencySlider, frequencyBar, c);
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

void EnvelopePanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &typeSelector)
    {
        const int chosen = typeSelector.getSelectedFilterType();
        filterGraph.setFilterType(chosen);
        filterGraph.updateCurve();
        filterGraph.repaint();
        write(type, chosen << kShift);
    }
    else if (source == &filterGraph)
    {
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
    if (! event.mods.isRightButtonDown())
        return;
    const auto point = event.getEventRelativeTo(this).getPosition();
    const std::pair<juce::Component*, Parameter> order[] = {
        {&attackSlider, attack},   {&decaySlider, decay},         {&sustainSlider, sustain},
        {&releaseSlider, release}, {&resonanceSlider, resonance}, {&frequencySlider, frequency},
        {&depthSlider, depth},     {&typeSelector, type}};
    for (const auto& [control, parameter] : order)
        if (control->getBounds().contains(point))
        {
            if (ids[parameter].isNull())
                return;
            menu.setParameterName(ids[parameter]);
            editor_components::showParameterPopupMenu(data, menu, *this);
            return;
        }
}

void EnvelopePanel::paint(juce::Graphics& g)
{
    editor_components::paintEnvelopeFills(g, *this, hue, editor_components::EnvelopeHalves::both);
}

void EnvelopePanel::resized()
{
    const int height = getHeight();
    const int half = std::min(height, juce::roundToInt(static_cast<float>(height) * 0.5f));
    const int w = std::max(getWidth() - 16, 0);
    const int h = std::max(half - 16, 0);

    // Upper half: the title and the graph above the envelope row.
    const int row = std::min(h, kRowHeight);
    const int rowTop = 8 + h - row;
    const int column = w / 5;
    const std::tuple<juce::Component*, juce::Component*, juce::Component*> envelopeColumns[] = {
        {&attackCaption, &attackSlider, &attackBar},
        {&decayCaption, &decaySlider, &decayBar},
        {&sustainCaption, &sustainSlider, &sustainBar},
        {&releaseCaption, &releaseSlider, &releaseBar}};
    int x = 8;
    for (const auto& [caption, control, bar] : envelopeColumns)
    {
        placeColumn(x, rowTop, column, row, *caption, *control, *bar);
        x += column;
    }
    releaseCaption.setBounds(releaseCaption.getX() - 4, rowTop, column + 8, releaseCaption.getHeight());
    const int restartCaptionHeight = std::min(row, kCaptionHeight);
    restartCaption.setBounds(x, rowTop, column, restartCaptionHeight);
    restartButton.setBounds(x + (column - 16) / 2, rowTop + restartCaptionHeight + 8, 16, 8);

    const int above = h - row;
    const int title = std::min(above, 20);
    envelopeTitle.setBounds(8, 8, w, title);
    envelopeGraph.setBounds(16, title + 16, std::max(w - 16, 0), std::max(above - title - 16, 0));

    // Lower half: the filter's title, type and graph above its row.
    const int top = height - half + 8;
    const int lowerRow = std::min(h, kRowHeight);
    const int lowerRowTop = top + h - lowerRow;
    const int third = w / 3;
    placeColumn(8, lowerRowTop, third, lowerRow, frequencyCaption, frequencySlider, frequencyBar);
    placeColumn(8 + third, lowerRowTop, third, lowerRow, resonanceCaption, resonanceSlider, resonanceBar);
    placeColumn(8 + 2 * third, lowerRowTop, third, lowerRow, depthCaption, depthSlider, depthBar);

    int left = h - lowerRow;
    const int filterTitleHeight = std::min(left, 20);
    left -= filterTitleHeight;
    const int gap = std::min(left, 8);
    left -= gap;
    const int selector = std::min(left, 12);
    left -= selector;
    filterTitle.setBounds(8, top, w, filterTitleHeight);
    typeSelector.setBounds(8, top + filterTitleHeight + gap, w, selector);
    filterGraph.setBounds(16, typeSelector.getBottom() + 8, std::max(w - 16, 0), std::max(left - 16, 0));
}
} // namespace linqora::torvasse
