/*
 * Holds the filter type in the panel's own fields and brings together the three ways it can
 * change: a value from the sound, the type selector and the off button. Each way updates the type
 * and the off flag first, then the name label and the button, and ends in refresh, which redraws
 * the response graph. Only the selector and the button write to the sound, and comparing unit
 * numbers keeps a change from circling between sound and selector. The other parameters run
 * through adapters attached in bindParameters, which also fills the table that right clicks are
 * looked up in.
 */
#include "models/marrowin/editor/panels/FilterPanel.h"

#include "editor/components/panels/ParameterMenu.h"
#include "editor/widgets/LookAndFeelLookups.h"
#include "models/marrowin/model/MarrowinAudioProcessor.h"
#include "models/quillon2/editor/adapters/GraphAdapters.h"
#include "models/quillon2/editor/adapters/LabelLayout.h"

#include <algorithm>
#include <initializer_list>

namespace linqora::marrowin
{
namespace filter_type
{
// takeUnitNumber holds the reverse mapping, so a new type has to be added to both switches. If
// they disagreed, the comparisons that stop repeated changes would no longer match.
int unitNumberOf(int panelType)
{
    switch (panelType)
    {
        case kLowPass4: return 3;
        case kLowPass2: return 1;
        case kHighPass2: return 2;
        default: return 0;
    }
}

juce::String labelTextOf(int panelType)
{
    switch (panelType)
    {
        case kLowPass4: return "Low-Pass 4";
        case kLowPass2: return "Low-Pass 2";
        case kHighPass2: return "High-Pass 2";
        default: return "OFF";
    }
}
} // namespace filter_type

namespace
{
// Fixed hue the constructor uses for the connector lines and the type label, apart from the hue
// given to setHue.
constexpr int kFilterHue = 11;
constexpr int kLastHue = 17;
constexpr int kWideBox = 2;
constexpr int kNarrowBox = 0;
constexpr int kLabelTextColourId = 0x200110E;
constexpr int kLabelBackgroundColourId = 0x200111F;
constexpr int kTypeLabelHeight = 18;
constexpr int kTypeRowTop = 2;
constexpr int kTypeRowHeight = 20;
constexpr int kOffButtonMaxWidth = 32;
constexpr int kControlsTop = 8;

// The infinite-time switches' values: 127 is infinite, switching off gives
// back the kept time (126 until one was kept).
template <typename Values>
quillon2::ParamAdapter<int> infiniteTime()
{
    Values values;
    values.current = 0;
    values.remembered = 126;
    values.onValue = 127;
    return values;
}

// The shared recipe of a bound box without its parameter menu: the panel's
// right click gives the boxes the Marrowin's own menu, as on the other
// filter and the amp, and a second menu on the same press would stack.
template <typename P>
void bindBoxWithoutMenu(editor_components::Adaptable<quillon2::gui_widgets::TextBoxModSlider>& box, P& parameter)
{
    using namespace quillon2::recipe_detail;
    // The adapters receive the shared handle itself, while the description and the wheel
    // preference dereference it, so the handle must not be null.
    addValueAdapter<quillon2::TextBoxModSliderAdapter>(box, parameter);
    addChangeIndication(box, parameter);
    addModulation<quillon2::gui_widgets::TextBoxModSlider, quillon2::TextBoxModSliderModulationBar>(box, parameter);
    quillon2::describe(box, *parameter);
    followWheelPreference(box, *parameter);
}

// The infinite-time switch over its value map, without a menu: like the amp
// panel's switches it opens none.
template <typename P>
void bindSwitchWithoutMenu(editor_components::Adaptable<widgets::LabeledOnOffButton>& button,
                           quillon2::ParamAdapter<int> values, P& parameter)
{
    // The same value map goes to the button's adapter and to the registration, so both work with
    // the same on value and the same kept time.
    button.addAdapterAndParameters(
        std::make_shared<quillon2::ButtonWithParamAdapterAdapter>(button, values, *parameter), values, parameter);
    quillon2::describe(button, *parameter);
}
} // namespace

// No parameter is watched yet, as the listener base gets an empty list. A sound without a track
// index gives the menu track 0. The typeFollower function ignores the value it is handed, since
// followSelectedType asks the selector.
FilterPanel::FilterPanel(MarrowinAudioProcessor& processor, editor_core::MachineDataObject& sound)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(processor, &sound, {}),
      frequencyLabel(juce::translate("Frequency")), resonanceLabel(juce::translate("Resonance")),
      envDepthLabel(juce::translate("Env. Depth")),
      typeSelector(std::vector<vostrel::MultiModeFilterType>{filter_type::kLowPass2, filter_type::kHighPass2,
                                                    filter_type::kLowPass4}),
      offButton(juce::translate("OFF"), juce::translate("Turn off filter.")),
      typeFollower([this](int) { followSelectedType(); }), delayLabel(juce::translate("Delay")), attackLabel("A"),
      decayLabel("D"), sustainLabel("S"), releaseLabel("R"), infiniteDecayLabel(juce::CharPointer_UTF8("\xe2\x88\x9e")),
      infiniteReleaseLabel(juce::CharPointer_UTF8("\xe2\x88\x9e")), typeLabel(juce::translate("OFF")),
      modulationMenu(processor.getKit(), sound.getTrackIndex().value_or(0), ModulationPopupMenu::kAllSubmenus)
{
    typeSelector.addChangeListener(this);
    for (auto* slider : {&resonanceSlider, &frequencySlider, &envDepthSlider})
        slider->style.boxSize = kWideBox;
    frequencySlider.setNumDecimalPlacesToDisplay(2);
    filterGraph.setTooltip(
        juce::translate("Click and drag to change cutoff frequency and resonance of the multimode filter."));
    offButton.setOpaque(true);
    offButton.addListener(this);
    envelopeGraph.setTooltip(juce::translate("Click and drag to edit the control points of the envelope."));
    envelopeGraph.showDelayHandle = true;
    // A JUCE button does not change its toggle state on a click unless told to. The off button is
    // left without this, because buttonClicked and the type changes set its state.
    infiniteDecayButton.setClickingTogglesState(true);
    infiniteReleaseButton.setClickingTogglesState(true);
    infiniteDecayButton.setTooltip(juce::translate("Enable or disable infinite decay time."));
    infiniteReleaseButton.setTooltip(juce::translate("Enable or disable infinite release time."));
    const auto lineColour = widgets::hueColoursOf(*this, kFilterHue).dim;
    for (auto* line : {&decayLine, &releaseLine})
        line->setColour(widgets::RectangleWidget::kColourId, lineColour);
    typeLabel.setOpaque(true);
    for (auto* slider : {&delaySlider, &attackSlider, &decaySlider, &sustainSlider, &releaseSlider})
        slider->style.boxSize = kNarrowBox;

    for (auto* child : std::initializer_list<juce::Component*>{
             &frequencyLabel, &resonanceLabel, &envDepthLabel, &resonanceSlider, &frequencySlider,
             &envDepthSlider, &filterGraph, &typeSelector, &offButton, &envelopeGraph, &delayLabel, &attackLabel, &decayLabel,
             &sustainLabel, &releaseLabel, &infiniteDecayLabel, &infiniteReleaseLabel, &infiniteDecayButton,
             &infiniteReleaseButton, &decayLine, &releaseLine, &typeLabel, &delaySlider, &attackSlider,
             &decaySlider, &sustainSlider, &releaseSlider})
        addAndMakeVisible(child);
    for (auto* label : {&frequencyLabel, &resonanceLabel, &envDepthLabel, &delayLabel, &attackLabel, &decayLabel,
                        &sustainLabel, &releaseLabel, &infiniteDecayLabel, &infiniteReleaseLabel, &typeLabel})
        label->setJustificationType(juce::Justification::centredTop);
    // Has to come after the loop, which has just given this label centredTop like the others.
    typeLabel.setJustificationType(juce::Justification::centredBottom);
    const auto& typeColours = widgets::hueColoursOf(*this, kFilterHue);
    typeLabel.setColour(kLabelTextColourId, typeColours.bright);
    typeLabel.setColour(kLabelBackgroundColourId, typeColours.dark);
    // The type row lies over the graph's top edge: it is added after the
    // graph so that the graph does not paint over its buttons.
    // The connectors run under the boxes they start from.
    for (auto* behind : std::initializer_list<juce::Component*>{&decayLine, &releaseLine, &releaseSlider, &decaySlider})
        behind->toBack();
    // Listening to nested children lets one handler serve all boxes, which are bound without a
    // menu of their own.
    addMouseListener(this, true);
}

FilterPanel::~FilterPanel()
{
    removeMouseListener(this);
    offButton.removeListener(this);
    typeSelector.removeChangeListener(this);
}

// Attaches the controls to their parameters. All nine handles are dereferenced without a check, so
// none may be null.
void FilterPanel::bindParameters(Handle resonance, Handle frequency, Handle envDepth, Handle type, Handle attack,
                                 Handle decay, Handle sustain, Handle release, Handle envDelay)
{
    // valueChanged ignores every id but this one, so it is set before the registration.
    typeId = type->getIdentifier();
    addParameterIds({typeId});
    bindBoxWithoutMenu(resonanceSlider, resonance);
    bindBoxWithoutMenu(frequencySlider, frequency);
    bindBoxWithoutMenu(envDepthSlider, envDepth);
    // The graph takes frequency before resonance, the reverse of this method's own parameter
    // order. The five optional parameters are left out.
    quillon2::bindMultimodeFilterComponent(filterGraph, frequency, resonance, std::nullopt, std::nullopt,
                                           std::nullopt, std::nullopt, std::nullopt);
    // Ties the type parameter to followSelectedType, which brings the graph in line with the
    // selector.
    quillon2::bindFunctionWrapper(typeFollower, type);
    // The graph over the four times and the delay: the fifth value the
    // adapter draws as the delay handle.
    if (attack->getRange() && decay->getRange() && sustain->getRange() && release->getRange())
        envelopeGraph.addAdapterAndParameters(
            std::make_shared<quillon2::EnvelopePanelGraphAdapter<EnvelopeGraph&>>(
                envelopeGraph, std::ref<editor_components::GuiParameterIfc>(*attack), *decay, *sustain,
                std::ref<editor_components::GuiParameterIfc>(*release),
                std::ref<editor_components::GuiParameterIfc>(*envDelay)),
            attack, decay, sustain, release, envDelay);
    // Decay and release each drive several controls: this switch, a box below and, when the four
    // ranges exist, the envelope graph.
    bindSwitchWithoutMenu(infiniteDecayButton, infiniteTime<quillon2::DecayParamAdapter>(), decay);
    bindSwitchWithoutMenu(infiniteReleaseButton, infiniteTime<quillon2::ReleaseParamAdapter>(), release);
    bindBoxWithoutMenu(delaySlider, envDelay);
    bindBoxWithoutMenu(attackSlider, attack);
    bindBoxWithoutMenu(decaySlider, decay);
    bindBoxWithoutMenu(sustainSlider, sustain);
    bindBoxWithoutMenu(releaseSlider, release);
    // The entries point at the panel's own members and own nothing. The parameter ids are copied
    // from the handles here, so a right click needs no handle.
    menuBoxes = {{&frequencySlider, frequency->getIdentifier()}, {&resonanceSlider, resonance->getIdentifier()},
                 {&envDepthSlider, envDepth->getIdentifier()},   {&delaySlider, envDelay->getIdentifier()},
                 {&attackSlider, attack->getIdentifier()},       {&decaySlider, decay->getIdentifier()},
                 {&sustainSlider, sustain->getIdentifier()},     {&releaseSlider, release->getIdentifier()}};
}

void FilterPanel::takeUnitNumber(int unitNumber)
{
    // Unit number 2 gives panel type 3, while 5 matches no case and leaves the type as it was.
    switch (unitNumber)
    {
        case 0: filterType = filter_type::kOff; break;
        case 1: filterType = filter_type::kLowPass2; break;
        case 2: filterType = filter_type::kHighPass2; break;
        case 3: filterType = filter_type::kLowPass4; break;
        default: break;
    }
    // Derived after the switch, so type and flag agree even when the number was unknown.
    filterOff = filterType == filter_type::kOff;
}

void FilterPanel::followSelectedType()
{
    // Reads the selector rather than filterType, unlike refresh, which works from the panel's own
    // fields.
    const int type = typeSelector.getSelectedFilterType();
    filterGraph.setFilterType(type);
    filterGraph.updateCurve();
    filterGraph.repaint();
    filterGraph.setEnabled(type != filter_type::kOff);
}

void FilterPanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id != typeId)
        return;
    // The unit number sits above the low eight bits: 512 is number 2, the high-pass.
    const int unitNumber = value >> 8;
    // Also ends the echo of the panel's own writes, as the user paths set filterType before they
    // write.
    if (filter_type::unitNumberOf(filterType) == unitNumber)
        return;
    takeUnitNumber(unitNumber);
    typeLabel.setText(filter_type::labelTextOf(filterType), juce::dontSendNotification);
    offButton.setToggleState(filterOff, juce::dontSendNotification);
    // Comes after takeUnitNumber on purpose. Should the selector report this change,
    // changeListenerCallback finds equal unit numbers and returns without writing to the sound.
    typeSelector.setSelectedFilterType(filterType);
    refresh();
}

void FilterPanel::changeListenerCallback(foundation::SafeChangeBroadcaster* source)
{
    if (source != &typeSelector)
        return;
    // A selector type outside the three filters maps to 0 and so counts as off.
    const int unitNumber = filter_type::unitNumberOf(typeSelector.getSelectedFilterType());
    if (unitNumber == filter_type::unitNumberOf(filterType))
        return;
    // Going through the unit number sets type and flag together: selector type 3 becomes number 2
    // and comes back as type 3.
    takeUnitNumber(unitNumber);
    filterGraph.setFilterType(filterType);
    typeLabel.setText(filter_type::labelTextOf(filterType), juce::dontSendNotification);
    offButton.setToggleState(filterOff, juce::dontSendNotification);
    // Written only once the fields hold the new type, so a notification caused by this write stops
    // at the comparison in valueChanged. High-pass is stored as 2 << 8 = 512.
    setValueFromGui(typeId, unitNumber << 8);
    refresh();
}

void FilterPanel::buttonClicked(juce::Button* button)
{
    if (button != &offButton)
        return;
    // The fields change before the selector does, so a report from the selector finds nothing new
    // to write.
    filterType = filter_type::kOff;
    filterOff = true;
    typeLabel.setText(filter_type::labelTextOf(filterType), juce::dontSendNotification);
    // Set to true rather than flipped: a click while the filter is already off leaves it off.
    // Turning it on again takes the selector or a value from the sound.
    offButton.setToggleState(true, juce::dontSendNotification);
    typeSelector.setSelectedFilterType(filter_type::kOff);
    // Every click writes: the unit may have turned the filter on meanwhile.
    setValueFromGui(typeId, 0);
    refresh();
}

void FilterPanel::mouseDown(const juce::MouseEvent& e)
{
    // The data object is dereferenced below, so a panel without one opens no menu.
    if (! e.mods.isRightButtonDown() || getDataObject() == nullptr)
        return;
    const auto id = editor_components::findControlUnder(e, menuBoxes);
    // A null id means the press hit none of the listed boxes.
    if (id.isNull())
        return;
    auto& sound = *getDataObject();
    modulationMenu.setParameterName(id.toString());
    // The destination number is moved above the low eight bits, so 3 becomes 768.
    if (const auto info = sound.getParameterInfo(id))
        modulationMenu.destinationCode = info->destinationNumber << 8;
    editor_components::showParameterPopupMenu(sound, modulationMenu, *this);
}

void FilterPanel::refresh()
{
    // The off flag wins over the type. The type is set before updateCurve, so the curve is worked
    // out for the new type and then repainted.
    filterGraph.setFilterType(filterOff ? filter_type::kOff : filterType);
    filterGraph.updateCurve();
    filterGraph.repaint();
    filterGraph.setEnabled(! filterOff);
    // A hue is passed on only when it differs from the panel's current one. Until setHue is
    // called, pendingHue has its starting value 17, so the first refresh may apply that.
    if (pendingHue != hue)
    {
        // The base class is named explicitly. A plain setHue would call this class's override,
        // which calls refresh again before the hue has changed, and so on without end.
        vostrel::Panel::setHue(pendingHue);
        offButton.setHue(pendingHue);
    }
}

void FilterPanel::setHue(int newHue)
{
    // Only noted here; refresh applies it and redraws the graph in the same pass.
    pendingHue = newHue;
    refresh();
}

void FilterPanel::resized()
{
    const juce::Rectangle<int> inner(kInset, kInset, std::max(0, getWidth() - 2 * kInset),
                                     std::max(0, getHeight() - 2 * kInset));
    // Both halves are kept in fields because paint fills exactly these areas.
    const auto halves = vostrel::splitRectangleInHalves(vostrel::Orientation::horizontal, inner, kHalfGap);
    leftArea = halves[0];
    rightArea = halves[1];

    const int x = leftArea.getX();
    const int y = leftArea.getY();
    const int w = leftArea.getWidth();
    const int h = leftArea.getHeight();
    const int m = w / 2;
    // The label takes the right half of the left area, and the two type controls share the rest.
    // At a width of 200 the label starts at 100, the off button covers 8 to 40 and the selector 40
    // to 100, so they meet without overlapping.
    typeLabel.setBounds(x + w - m, y, m, kTypeLabelHeight);
    const int r = std::max(0, w - m - kInset);
    // In a narrow panel the off button shrinks first to what is left, and the selector's width
    // then becomes 0, not negative.
    const int offWidth = std::min(r, kOffButtonMaxWidth);
    offButton.setBounds(x + kInset, y + kTypeRowTop, offWidth, kTypeRowHeight);
    typeSelector.setBounds(x + kInset + offWidth, y + kTypeRowTop, r - offWidth, kTypeRowHeight);

    // This area starts 8 pixels down while the type row reaches from 2 to 22, so the row overlaps
    // its top.
    vostrel::layoutHeaderAndShortComponents(
        {x, y + kControlsTop, w, std::max(0, h - kControlsTop)}, {std::nullopt, &filterGraph, vostrel::ItemKind::none},
        {{&frequencyLabel, &frequencySlider, {}}, {&resonanceLabel, &resonanceSlider, {}},
         {&envDepthLabel, &envDepthSlider, {}}},
        {});
    // Each infinite-time switch is listed directly after the box of its time, and the connector
    // lines below join the two.
    vostrel::layoutHeaderAndShortComponents(
        rightArea, {std::nullopt, &envelopeGraph, vostrel::ItemKind::none},
        {{&delayLabel, &delaySlider, {}},
         {&attackLabel, &attackSlider, {}},
         {&decayLabel, &decaySlider, {}},
         {&infiniteDecayLabel, &infiniteDecayButton, {}},
         {&sustainLabel, &sustainSlider, {}},
         {&releaseLabel, &releaseSlider, {}},
         {&infiniteReleaseLabel, &infiniteReleaseButton, {}}},
        {});
    // Has to follow the layout above, since each line is placed by the box and the switch it
    // joins.
    vostrel::setConnectorLineBounds(decayLine, decaySlider, infiniteDecayButton);
    vostrel::setConnectorLineBounds(releaseLine, releaseSlider, infiniteReleaseButton);
}

void FilterPanel::paint(juce::Graphics& g)
{
    // Fills only the two halves, so the inset and the gap between them keep the panel's
    // background. Before the first resized call both areas are empty and nothing is filled.
    g.setColour(widgets::hueColoursOf(*this, std::min(hue, kLastHue)).dark);
    g.fillRect(leftArea);
    g.fillRect(rightArea);
}
} // namespace linqora::marrowin
