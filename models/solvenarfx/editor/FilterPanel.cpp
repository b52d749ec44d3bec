/*
 * Edits the filter's settings and keeps boxes, graph and colours in agreement with the preset. The
 * type selector and the bypass button change the shared state, refresh the display and write the
 * mode word; a drag on the graph writes frequency and resonance and moves their boxes, and those
 * boxes in turn move the graph. Preset data arrives through showFromData, which refreshes the
 * views without writing the mode. Curve type, hue and colours are derived from the state in
 * updateFilterDisplay, so the state has to be set before that call.
 */
#include "models/solvenarfx/editor/FilterPanel.h"

#include "models/solvenar/model/shared/SolvenarIdentifiers.h"

#include "editor/widgets/LookAndFeelLookups.h"

namespace linqora::solvenarfx
{
namespace
{
using namespace linqora::solvenar;

// The factor between a stored word and the filter mode or the graph's resonance: a resonance word
// of 12800 is 50 on the graph.
constexpr int kStep = 256;
constexpr int kLeftColumn = 84;
constexpr int kBottomRow = 50;
constexpr int kTop = 8;
constexpr int kCaption = 16;
constexpr int kKnobHeight = 55;
constexpr int kSecondCaptionY = 88;
constexpr int kHeading = 12;
constexpr int kTypeRowY = 24;
constexpr int kTypeRow = 20;
constexpr int kTypeIndent = 8;
constexpr int kTypeTrim = 24;
constexpr int kBypassWidth = 30;
constexpr int kGraphY = 44;
constexpr int kGraphTrim = 8;
constexpr int kBox = 16;
constexpr int kBarWidth = 48;
constexpr int kBar = 8;
constexpr int kBarY = 32;
// Column offsets from the left column's edge, widths, and how much wider a
// caption is on each side than its box.
struct Column
{
    int x;
    int width;
    int captionWidening;
};
constexpr Column kFrequencyColumn{0, 50, 0};
constexpr Column kResonanceColumn{65, 56, 0};
constexpr Column kEnvDepthColumn{136, 50, 2};
constexpr Column kLfoDepthColumn{203, 52, 0};

// Clamped to the panel's height: rows shrink, never reach below it.
juce::Rectangle<int> within(int panelHeight, int x, int y, int w, int h)
{
    // In a panel 95 high, a caption at y 88 gets 7 of its 16 pixels. A row starting below the
    // panel's edge gives a negative height, which is left to clampedBounds.
    return clampedBounds(x, y, w, std::min(h, panelHeight - y));
}
} // namespace

FilterPanel::FilterPanel(SolvenarAudioProcessor& processor)
    : typeSelector(std::vector<vostrel::MultiModeFilterType>{0, 1, 2, 3, 4, 5, 6}), binding(processor, *this)
{
    typeSelector.setHue(kActiveHue);
    addAndMakeVisible(typeSelector);
    // The button must toggle itself on a click, because the handler reads the new state back from
    // it.
    bypassButton.setClickingTogglesState(true);
    bypassButton.onClick = [this] {
        state.bypassed = bypassButton.getToggleState();
        updateFilterDisplay();
        writeMode();
    };
    addAndMakeVisible(bypassButton);

    binding.bindTextBox(frequencyBox, &frequencyBar, Preset_FilterFrequency, Conversion::fine,
                        "Sets the cutoff frequency of the filter.", 74,
                        [this](double value) { graph.setFrequency(static_cast<float>(value)); });
    binding.bindTextBox(resonanceBox, &resonanceBar, Preset_FilterResonance, Conversion::fine,
                        "Sets the filter resonance. Resonance produces a peak in the spectrum at the cutoff "
                        "frequency. The bandstop filter mode produces a notch.",
                        75, [this](double value) { graph.setResonance(static_cast<float>(value) / kStep); });
    // The two depths pass no handler: the graph is given only type, frequency and resonance, so it
    // has nothing to update for them.
    binding.bindTextBox(envDepthBox, &envDepthBar, Preset_EnvFilterDepth, Conversion::halfStepBipolar,
                        "Sets the amount of cutoff frequency modulation from the envelope. The knob is bipolar and "
                        "allows both negative and positive modulation depth.",
                        77);
    binding.bindTextBox(lfoDepthBox, &lfoDepthBar, Preset_LfoFilterDepth, Conversion::halfStepBipolar,
                        "Sets the amount of cutoff frequency modulation from the LFO. The knob is bipolar and "
                        "allows both negative and positive modulation depth.",
                        78);
    binding.bindKnob(freqPanKnob, Preset_FilterFrequencyPan, Conversion::fineBipolar,
                     "Offsets the filter cutoff frequency for the left and right channel.", 79);
    binding.addMenuTarget(typeSelector, Preset_FilterMode);
    binding.bindKnob(dirtKnob, Preset_FilterDirt, Conversion::coarse,
                     "Gain into the filter (after the character circuit).", 76);
    binding.addParameterIds({Preset_FilterMode});

    for (auto* box : {&frequencyBox, &resonanceBox, &envDepthBox, &lfoDepthBox})
        box->boxSize = 2;
    // The bars copy their ends from the boxes, so this loop has to stay after the bindTextBox
    // calls that set the boxes' ranges. Taking the smaller of the two ends keeps a bar's minimum
    // from exceeding its maximum.
    for (auto [box, bar] : {std::pair{&frequencyBox, &frequencyBar}, std::pair{&resonanceBox, &resonanceBar},
                            std::pair{&envDepthBox, &envDepthBar}, std::pair{&lfoDepthBox, &lfoDepthBar}})
    {
        bar->maximum = box->getMaximum();
        bar->minimum = std::min(box->getMinimum(), box->getMaximum());
    }
    // A double-click returns the frequency and resonance to the preset's
    // defaults (the binding's ranges), the depths to no modulation.
    for (auto* box : {&envDepthBox, &lfoDepthBox})
        box->setDoubleClickReturnValue(true, 0.0, juce::ModifierKeys::altModifier);

    addAndMakeVisible(graph);
    typeSelector.addChangeListener(this);
    graph.addChangeListener(this);

    for (auto* caption : {&heading, &resonanceCaption, &frequencyCaption, &envDepthCaption, &lfoDepthCaption,
                          &freqPanCaption, &dirtCaption})
    {
        caption->setText(juce::translate(caption->getText()), juce::dontSendNotification);
        caption->setJustificationType(juce::Justification::centredTop);
        addAndMakeVisible(caption);
    }
    binding.setAlsoShow([this](const juce::Identifier& id, int raw) { showFromData(id, raw); });
    // The first display differs from the construction hue.
    hue = -1;
    // As -1 is neither the active hue 11 nor the bypassed hue 9, this call passes the hue
    // comparison for either state, and panel and bypass button are coloured before the first
    // preset value arrives.
    updateFilterDisplay();
}

FilterPanel::~FilterPanel()
{
    // Both broadcasters are members and outlive this body, so the panel has to leave their
    // listener lists here, while they still exist.
    typeSelector.removeChangeListener(this);
    graph.removeChangeListener(this);
}

void FilterPanel::writeMode()
{
    // Without a data object the controls still change state and display, but nothing is written.
    if (binding.getDataObject() != nullptr)
        binding.setValueFromGui(Preset_FilterMode, state.toValue() * kStep);
}

void FilterPanel::updateFilterDisplay()
{
    const int h = state.bypassed ? kBypassedHue : kActiveHue;
    // Bypass replaces only the type shown. state.type keeps the user's choice, so the chosen curve
    // returns when the filter is switched on again.
    graph.setFilterType(state.bypassed ? kBypassedType : state.type);
    graph.updateCurve();
    graph.repaint();
    graph.setEnabled(! state.bypassed);
    if (hue != h)
    {
        // The call has to name the base class, because this class overrides setHue with an empty
        // body.
        vostrel::Panel::setHue(h);
        bypassButton.setHue(state.bypassed ? kBypassedButtonHue : kActiveHue);
    }
    // The same shade as in paint, so that the controls blend into the panel.
    const auto plate = widgets::hueColourOf(*this, h, 3);
    // Boxes and bars are of different classes, so the casts give the list one common element type.
    for (juce::Component* box : {static_cast<juce::Component*>(&frequencyBox), static_cast<juce::Component*>(&frequencyBar),
                                 static_cast<juce::Component*>(&resonanceBox), static_cast<juce::Component*>(&resonanceBar),
                                 static_cast<juce::Component*>(&envDepthBox), static_cast<juce::Component*>(&envDepthBar),
                                 static_cast<juce::Component*>(&lfoDepthBox), static_cast<juce::Component*>(&lfoDepthBar)})
        box->setColour(juce::Slider::backgroundColourId, plate);
    freqPanKnob.setColour(kKnobBackgroundColourId, plate);
    dirtKnob.setColour(kKnobBackgroundColourId, plate);
}

void FilterPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source == &typeSelector)
    {
        // The bypass flag is left alone: a type picked while bypassed goes into the state and the
        // mode word, but the curve stays flat.
        state.type = typeSelector.getSelectedFilterType();
        updateFilterDisplay();
        writeMode();
        return;
    }
    if (source != &graph || binding.getDataObject() == nullptr)
        return;
    // The notification does not tell which coordinate moved, so frequency and resonance are both
    // written on each change. The casts drop fractions: a resonance of 50.3 becomes 12876.
    const int frequency = static_cast<int>(graph.getFrequency() * kStep);
    // Set silently, since the value is written to the preset directly in the next step and the box
    // need not report it too.
    frequencyBox.setValue(frequency, juce::dontSendNotification);
    binding.setValueFromGui(Preset_FilterFrequency, frequency);
    const int resonance = static_cast<int>(graph.getResonance() * kStep);
    resonanceBox.setValue(resonance, juce::dontSendNotification);
    binding.setValueFromGui(Preset_FilterResonance, resonance);
}

void FilterPanel::showFromData(const juce::Identifier& id, int raw)
{
    if (id == Preset_FilterMode)
    {
        // The word carries type and bypass together, so the whole state is replaced before
        // selector, button and display are set from it.
        state = FilterMode::fromValue(raw / kStep);
        typeSelector.setSelectedFilterType(state.type);
        // With a notification the button would run its click handler and write the mode that has
        // just been read.
        bypassButton.setToggleState(state.bypassed, juce::dontSendNotification);
        updateFilterDisplay();
    }
    else if (id == Preset_FilterFrequency)
        graph.setFrequency(static_cast<float>(raw));
    else if (id == Preset_FilterResonance)
        graph.setResonance(static_cast<float>(raw) / kStep);
    else if (id == Preset_FilterFrequencyPan)
        freqPanKnob.setHighResValue(controlFromRaw(Conversion::fineBipolar, raw));
}

void FilterPanel::paint(juce::Graphics& g) { g.fillAll(widgets::hueColourOf(*this, hue, 3)); }

void FilterPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    const int left = std::min(w, kLeftColumn);
    const int right = w - left;
    const int bottom = std::min(h, kBottomRow);
    const int y0 = h - bottom;
    // Bypass button and type selector share this width, the button first. With 256 pixels right of
    // the left column the row is 232: 30 for the button and 202 for the selector, which leaves 16
    // free at the right edge.
    const int typeRow = std::max(right - kTypeTrim, 0);
    const int bypass = std::min(typeRow, kBypassWidth);

    dirtCaption.setBounds(within(h, 0, kTop, left, kCaption));
    dirtKnob.setBounds(within(h, 0, kTop + kCaption, left, kKnobHeight));
    freqPanCaption.setBounds(within(h, 0, kSecondCaptionY, left, kCaption));
    freqPanKnob.setBounds(within(h, 0, kSecondCaptionY + kCaption, left, kKnobHeight));
    heading.setBounds(within(h, left, kTop, right, kHeading));
    bypassButton.setBounds(within(h, left + kTypeIndent, kTypeRowY, bypass, kTypeRow));
    typeSelector.setBounds(within(h, left + kTypeIndent + bypass, kTypeRowY, typeRow - bypass, kTypeRow));
    // The graph fills what lies between the type row and the bottom row: 106 pixels at a panel
    // height of 200. Below a height of 94 the difference is negative and clampedBounds has to deal
    // with it.
    graph.setBounds(clampedBounds(left, kGraphY, std::max(right - kGraphTrim, 0), y0 - kGraphY));

    const std::array<std::tuple<juce::Component*, juce::Component*, juce::Component*, Column>, 4> columns{
        {{&frequencyCaption, &frequencyBox, &frequencyBar, kFrequencyColumn},
         {&resonanceCaption, &resonanceBox, &resonanceBar, kResonanceColumn},
         {&envDepthCaption, &envDepthBox, &envDepthBar, kEnvDepthColumn},
         {&lfoDepthCaption, &lfoDepthBox, &lfoDepthBar, kLfoDepthColumn}}};
    for (const auto& [caption, box, bar, column] : columns)
    {
        const int x = left + column.x;
        // The widening is applied on both sides, so the caption stays centred over its box: the
        // envelope depth's is 54 wide over a box of 50.
        caption->setBounds(within(h, x - column.captionWidening, y0, column.width + 2 * column.captionWidening, kCaption));
        box->setBounds(within(h, x, y0 + kCaption, column.width, kBox));
        // Centres the bar under its box: 4 pixels in for the resonance's 56, 1 pixel in for a
        // width of 50.
        bar->setBounds(within(h, x + (column.width - kBarWidth) / 2, y0 + kBarY, kBarWidth, kBar));
    }
}
} // namespace linqora::solvenarfx
