/*
 * Builds the filter, amplifier and effect sections of a sound, binding their controls to parameter
 * handles and laying them out. FilterPanel makes its own handles through a factory, keeps one
 * panel per filter type and shows the one that a watched parameter names; the others receive
 * theirs through bindParameters. In FilterPanel the panels have to be created before a type is
 * shown or listened to, because a type without a panel is ignored.
 */
#include "models/quillon2/editor/panels/SoundSectionPanels.h"

#include "models/quillon2/editor/adapters/LabelLayout.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"

#include "foundation/VostrelLogger.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace linqora::quillon2
{
namespace
{
constexpr int kMargin = 8;

// The sides use kMargin, while top and bottom are the caller's: a 300 by 200 component with top 8
// and bottom 12 gives x 8, y 8, width 284 and height 180.
juce::Rectangle<int> innerArea(const juce::Component& component, int top, int bottom)
{
    return {kMargin, top, component.getWidth() - 2 * kMargin, component.getHeight() - top - bottom};
}

// Fills with equal margins on all sides. Callers lay out their controls with larger top or bottom
// insets, so some of the fill shows around them.
void fillInner(const juce::Component& component, int hue, juce::Graphics& g)
{
    g.setColour(paletteColour(component, hue, 3));
    g.fillRect(innerArea(component, kMargin, kMargin));
}

void addCaptions(juce::Component& parent, std::initializer_list<juce::Label*> labels)
{
    for (auto* label : labels)
    {
        label->setJustificationType(juce::Justification::centredTop);
        parent.addAndMakeVisible(*label);
    }
}

// Cuts the top part off `area`, keeps `fixed` pixels at the bottom with
// `gap` pixels between them, and answers the two (either may be empty).
std::pair<juce::Rectangle<int>, juce::Rectangle<int>> splitOffBottom(juce::Rectangle<int> area, int fixed, int gap)
{
    // The vector is sized beforehand because both parts are read back by index. With an area 200
    // high, `fixed` 60 and `gap` 8, the upper part gets 132.
    std::vector<juce::Rectangle<int>> parts(2);
    vostrel::splitRectangle(area, {vostrel::PartSpecification{1, vostrel::PartSpecification::proportional},
                             vostrel::PartSpecification{fixed, vostrel::PartSpecification::fixed}},
                            parts, vostrel::Orientation::vertical, gap);
    return {parts[0], parts[1]};
}
} // namespace

// ---------------------------------------------------------------------------

FilterPanel::FilterPanel(ParameterFactory parameterFactory,
                         editor_core::MachineDataUpdateTimer::Provider& timerProvider,
                         editor_core::MachineDataObject& soundObject)
    : Listener(timerProvider, &soundObject, {}), factory(std::move(parameterFactory)), sound(soundObject)
{
}

FilterPanel::~FilterPanel() = default;

std::shared_ptr<GuiParameterIfc> FilterPanel::make(const juce::Identifier& id)
{
    return factory(sound, id);
}

void FilterPanel::createFilterPanels()
{
    // The map owns the panels. Destroying one also takes it off this component's child list, so
    // pointers from getFilterPanel do not survive this call.
    filterPanels.clear();
    // Forgetting the shown type matters on a rebuild: if type 2 was showing, showFilterType(2)
    // would otherwise return early and leave all the new panels visible on top of each other.
    currentType = -1;
    for (int type = 0; type <= static_cast<int>(FilterMachine::combPlus); ++type)
        createFilterPanel(type);
    // One envelope serves every filter type, so it is bound once here, outside the loop.
    envelopePanel.bindParameters(make(Sound_FilterAttack), make(Sound_FilterDecay), make(Sound_FilterSustain),
                                 make(Sound_FilterRelease), make(Sound_FilterEnvDelay), make(Sound_FilterEnvReset));
    addAndMakeVisible(envelopePanel);
    // Adding children does not make JUCE call resized(), and the new panels have no bounds yet.
    resized();
}

// Sets just the handles that the type uses and leaves the other fields of `p` at their defaults.
// Type 1, for example, gets frequency, resonance, envelope depth and key tracking, and nothing
// else.
void FilterPanel::createFilterPanel(int type)
{
    FilterPanelParameters p;
    // Every type shares these two parameters, whereas each case names a frequency parameter of its
    // own.
    const auto common = [&] {
        p.envDepth = make(Sound_FilterEnvDepth);
        p.keyTracking = make(Sound_FilterKeytrack);
    };
    switch (type)
    {
    case 0:
        p.frequency = make(Sound_MultiModeFilterFrequency);
        p.resonance = make(Sound_MultiModeFilterResonance);
        common();
        p.mode = make(Sound_MultiModeFilterMode);
        break;
    case 1:
        p.frequency = make(Sound_Lp4FilterFrequency);
        p.resonance = make(Sound_Lp4FilterResonance);
        common();
        break;
    case 2:
        p.frequency = make(Sound_EqFilterFrequency);
        common();
        p.gain = make(Sound_EqFilterGain);
        p.eqMode = make(Sound_EqFilterMode);
        break;
    // Types 3 and 5 fill the same fields, with feedback and low-pass in place of resonance, but
    // from separate parameters.
    case 3:
        p.frequency = make(Sound_CombFilterFrequency);
        common();
        p.feedback = make(Sound_CombFilterFeedback);
        p.lowPass = make(Sound_CombFilterLpf);
        break;
    case 4:
        p.frequency = make(Sound_LegacyFilterFrequency);
        p.resonance = make(Sound_LegacyFilterResonance);
        common();
        p.filterSwitch = make(Sound_LegacyFilterSwitch);
        break;
    case 5:
        p.frequency = make(Sound_CombPlusFilterFrequency);
        common();
        p.feedback = make(Sound_CombPlusFilterFeedback);
        p.lowPass = make(Sound_CombPlusFilterLpf);
        break;
    // Returning here leaves no map entry, so a later showFilterType with this number changes
    // nothing.
    default: foundation::getGlobalLogger()->error("Unknown filter type: {}", type); return;
    }
    // The cast relies on the case labels above matching the numeric values of FilterMachine;
    // reordering that enumeration would pair a panel with another type's handles.
    auto panel = makeGenericFilterPanel(static_cast<FilterMachine>(type), p, true);
    panel->setHue(hue);
    addAndMakeVisible(*panel);
    filterPanels[type] = std::move(panel);
}

// Answers null for a type that has no panel.
GenericFilterPanel* FilterPanel::getFilterPanel(int type) const
{
    const auto found = filterPanels.find(type);
    return found == filterPanels.end() ? nullptr : found->second.get();
}

// New panels all start visible, so the first successful call also hides the rest. A type without a
// panel leaves the current one showing: with type 1 shown, a request for 9 keeps 1.
void FilterPanel::showFilterType(int type)
{
    const auto found = filterPanels.find(type);
    if (found == filterPanels.end() || type == currentType)
        return;
    currentType = type;
    for (auto& [unused, panel] : filterPanels)
        panel->setVisible(false);
    found->second->setVisible(true);
}

void FilterPanel::listenToFilterType(const juce::Identifier& id)
{
    watchedId = id;
    // Clearing first makes this call replace the earlier subscription instead of adding to it.
    clearParameterIds();
    addParameterIds({id});
    int value = 0;
    // Listening reports later changes, so the present value is read once here. If the read fails,
    // the visible panels stay as they are.
    if (sound.getValue(id, value))
        showFilterType(value);
}

void FilterPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == watchedId)
        showFilterType(value);
}

void FilterPanel::resized()
{
    const auto halves = vostrel::splitRectangleInHalves(vostrel::Orientation::vertical,
                                                        innerArea(*this, kMargin, kMargin), 6);
    // Hidden panels get the same bounds as the shown one, so changing the type needs no new
    // layout.
    for (auto& [unused, panel] : filterPanels)
        panel->setBounds(halves[0]);
    envelopePanel.setBounds(halves[1]);
}

// ---------------------------------------------------------------------------

BaseWidthFilterPanel::BaseWidthFilterPanel()
{
    // The casts give the braced list a single element type, which the range-based loop needs to
    // deduce it.
    for (juce::Component* control : {static_cast<juce::Component*>(&graph), static_cast<juce::Component*>(&baseSlider),
                                     static_cast<juce::Component*>(&widthSlider),
                                     static_cast<juce::Component*>(&routingSelector)})
        addAndMakeVisible(*control);
    baseSlider.style.boxSize = 1;
    widthSlider.style.boxSize = 1;
    addCaptions(*this, {&baseLabel, &widthLabel, &routingLabel});
    // Passing true also delivers the mouse events that land on nested children, which the panel
    // would not hear otherwise.
    addMouseListener(this, true);
}

BaseWidthFilterPanel::~BaseWidthFilterPanel()
{
    // Runs before the members are destroyed, so the registration is gone by the time the child
    // controls are torn down.
    removeMouseListener(this);
}

void BaseWidthFilterPanel::bindParameters(Handle base, Handle width, Handle routing)
{
    bindTextBoxModSlider(baseSlider, base);
    bindTextBoxModSlider(widthSlider, width);
    bindDottedRadioButtonGroupSelector(routingSelector, routing);
    // The graph gets the same two handles as the sliders, so both show and edit one pair of
    // values. The handles are therefore not moved from in the calls above.
    bindBPFilter(graph, base, width);
}

void BaseWidthFilterPanel::paint(juce::Graphics& g)
{
    fillInner(*this, hue, g);
}

void BaseWidthFilterPanel::resized()
{
    // The bottom inset of 12 against the fill's 8 leaves 4 pixels of colour under the control row.
    const auto [graphPart, row] = splitOffBottom(innerArea(*this, kMargin, 12), kRowHeight, 0);
    graph.setBounds(graphPart.reduced(kMargin));
    vostrel::layoutLabelsAndShortComponents(vostrel::Orientation::horizontal, row,
                                            {{&baseLabel, &baseSlider, {}},
                                             {&widthLabel, &widthSlider, {}},
                                             {&routingLabel, &routingSelector, {}}});
}

// ---------------------------------------------------------------------------

AmpPanel::AmpPanel()
{
    addAndMakeVisible(envelopePanel);
    addAndMakeVisible(panKnob);
    addAndMakeVisible(volumeKnob);
    addAndMakeVisible(trackLevelSlider);
    // The value box under the fader is read-only, 40 by 16 pixels, so the level is set by the
    // fader and not by typing.
    trackLevelSlider.setTextBoxStyle(juce::Slider::TextBoxBelow, true, 40, 16);
    addCaptions(*this, {&panLabel, &volumeLabel, &trackLevelLabel});
    addMouseListener(this, true);
}

AmpPanel::~AmpPanel()
{
    removeMouseListener(this);
}

void AmpPanel::bindParameters(Handle attack, Handle hold, Handle decay, Handle sustain, Handle release, Handle reset,
                              Handle mode, Handle pan, Handle volume, Handle trackLevel)
{
    // These seven handles are used nowhere else in this method and can be moved; they are empty
    // after this call.
    envelopePanel.bindParameters(std::move(attack), std::move(hold), std::move(decay), std::move(sustain),
                                 std::move(release), std::move(reset), std::move(mode));
    bindUniversalKnob(panKnob, pan);
    bindUniversalKnob(volumeKnob, volume);
    bindTrackVolumeSlider(trackLevelSlider, trackLevel);
}

void AmpPanel::resized()
{
    const auto [envelopePart, row] = splitOffBottom(innerArea(*this, kMargin, kMargin), kControlRowHeight, 8);
    envelopePanel.setBounds(envelopePart);
    // Integer division can leave up to two pixels unused at the right: a row 284 wide gives
    // columns of 94, starting at x 8, 102 and 196.
    const int columnWidth = row.getWidth() / 3;
    const auto place = [&](int column, juce::Component& label, juce::Component& control, int controlHeight) {
        auto cell = row.withX(row.getX() + column * columnWidth).withWidth(columnWidth);
        // The caption takes its height first and the control gets what remains, so in a row that
        // is too short the control shrinks, down to nothing, before the caption does.
        label.setBounds(cell.removeFromTop(std::min(cell.getHeight(), kLabelHeight)));
        control.setBounds(cell.removeFromTop(std::min(cell.getHeight(), controlHeight)));
    };
    place(0, panLabel, panKnob, kKnobHeight);
    place(1, volumeLabel, volumeKnob, kKnobHeight);
    place(2, trackLevelLabel, trackLevelSlider, kFaderHeight);
}

// ---------------------------------------------------------------------------

FxPanel::FxPanel()
{
    // Base class pointers let one loop add knobs, sliders and selectors alike, each right after
    // its caption.
    const std::vector<std::pair<juce::Label*, juce::Component*>> pairs{
        {&bitReductionLabel, &bitReductionKnob},
        {&sampleRateReductionLabel, &sampleRateReductionKnob},
        {&sampleRateReductionRoutingLabel, &sampleRateReductionRouting},
        {&overdriveLabel, &overdriveSlider},
        {&overdriveRoutingLabel, &overdriveRouting},
        {&delaySendLabel, &delaySendSlider},
        {&reverbSendLabel, &reverbSendSlider},
        {&chorusSendLabel, &chorusSendSlider}};
    for (const auto& [label, control] : pairs)
    {
        addCaptions(*this, {label});
        addAndMakeVisible(*control);
    }
    // This colour lasts until the first setHue, which gives the slider the same dark shade as the
    // others.
    chorusSendSlider.setColour(juce::Slider::backgroundColourId, juce::Colour(kChorusSendBackground));
    chorusSendSlider.setOpaque(true);
    addMouseListener(this, true);
}

FxPanel::~FxPanel()
{
    removeMouseListener(this);
}

// The argument order is not the order on screen: the three sends come before the overdrive and its
// routing. As all eight share a type, a mix-up would still compile.
void FxPanel::bindParameters(Handle bitReduction, Handle sampleRateReduction, Handle sampleRateReductionRoutingId,
                             Handle delaySend, Handle reverbSend, Handle chorusSend, Handle overdrive,
                             Handle overdriveRoutingId)
{
    bindUniversalKnob(bitReductionKnob, bitReduction);
    bindUniversalKnob(sampleRateReductionKnob, sampleRateReduction);
    bindCircleSlider(delaySendSlider, delaySend);
    bindCubeSlider(reverbSendSlider, reverbSend);
    bindDottedRadioButtonGroupSelector(sampleRateReductionRouting, sampleRateReductionRoutingId);
    bindDottedRadioButtonGroupSelector(overdriveRouting, overdriveRoutingId);
    bindOverdriveSlider(overdriveSlider, overdrive);
    bindConeSlider(chorusSendSlider, chorusSend);
}

void FxPanel::setHue(int newHue)
{
    HasHue::setHue(newHue);
    // Shade 3 is also what fillInner paints with, so the control backgrounds blend into the panel.
    const auto dark = paletteColour(*this, newHue, 3);
    // Knobs and sliders need separate loops because they look up their background under different
    // colour ids.
    for (auto* knob : {&sampleRateReductionKnob, &bitReductionKnob})
        knob->setColour(widgets::BaseKnob::backgroundColourId, dark);
    for (juce::Slider* slider : {static_cast<juce::Slider*>(&overdriveSlider),
                                 static_cast<juce::Slider*>(&delaySendSlider),
                                 static_cast<juce::Slider*>(&reverbSendSlider),
                                 static_cast<juce::Slider*>(&chorusSendSlider)})
        slider->setColour(juce::Slider::backgroundColourId, dark);
}

void FxPanel::paint(juce::Graphics& g)
{
    fillInner(*this, hue, g);
}

void FxPanel::resized()
{
    // The insets of 12 and 10 keep the controls 4 pixels below the top of the painted area and 2
    // above its bottom.
    const auto rows = vostrel::splitRectangleInHalves(vostrel::Orientation::vertical, innerArea(*this, 12, 10), 4);
    vostrel::layoutLabelsAndTallComponents(vostrel::Orientation::horizontal, rows[0],
                                           {{&sampleRateReductionLabel, &sampleRateReductionKnob, {}},
                                            {&sampleRateReductionRoutingLabel, &sampleRateReductionRouting, {}},
                                            {&overdriveLabel, &overdriveSlider, {}},
                                            {&overdriveRoutingLabel, &overdriveRouting, {}}});
    vostrel::layoutLabelsAndTallComponents(vostrel::Orientation::horizontal, rows[1],
                                           {{&bitReductionLabel, &bitReductionKnob, {}},
                                            {&delaySendLabel, &delaySendSlider, {}},
                                            {&reverbSendLabel, &reverbSendSlider, {}},
                                            {&chorusSendLabel, &chorusSendSlider, {}}});
}
} // namespace linqora::quillon2
