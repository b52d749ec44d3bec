/*
 * Carries values both ways between parameters and widgets. A constructor prepares its widget and
 * hooks into it, but does not register the adapter as a listener of the parameter. After that, a
 * widget callback turns the shown state into a parameter value and sends it with the adapter as
 * source, while parameterValueChanged does the reverse. Widgets that count in indices divide by
 * the parameter's step on the way in and multiply on the way out. Adapters that hook into a widget
 * unhook in their destructors, so the widget must still exist then.
 */
#include "models/quillon2/editor/adapters/ValueAdapters.h"

#include "editor/widgets/SmallIndicators.h"

#include <algorithm>
#include <memory>
#include <string>

namespace linqora::quillon2
{
using editor_components::getValueStep;

namespace
{
// Decodes the bytes as UTF-8, since building a juce::String straight from a char pointer expects
// plain ASCII. The text ends at the first zero byte.
juce::String toText(const std::string& text)
{
    return juce::String::fromUTF8(text.c_str());
}

// Double-click or alt-click returns to the default; then the raw range in
// the parameter's step.
void configureSlider(juce::Slider& slider, const GuiParameterIfc& parameter)
{
    if (const auto defaultValue = parameter.getDefaultValue())
        slider.setDoubleClickReturnValue(true, *defaultValue, juce::ModifierKeys::altModifier);
    // Without a range the slider keeps the limits and interval it already has.
    if (const auto range = parameter.getRange())
        slider.setRange(range->getStart(), range->getEnd(), getValueStep(parameter));
}
} // namespace

BaseSliderAdapter::BaseSliderAdapter(widgets::BaseSlider& shown, GuiParameterIfc& followed)
    : slider(shown), parameter(followed)
{
    slider.addListener(this);
    configureSlider(slider, parameter);
    // Two tests, because the function can be absent or present but empty, and calling an empty
    // std::function throws.
    if (auto function = parameter.getStringFunction(); function && *function)
    {
        slider.valueFormatter = [text = std::move(*function)](int value) { return toText(text(value)); };
        // Asks for the text again, as what was shown until here was made without the formatter.
        slider.updateText();
    }
}

BaseSliderAdapter::~BaseSliderAdapter()
{
    // The slider holds a plain pointer to this listener, which would dangle if it stayed
    // registered.
    slider.removeListener(this);
}

void BaseSliderAdapter::sliderValueChanged(juce::Slider*)
{
    // The cast cuts toward zero, so 63.9 would go out as 63; with whole limits and a whole step
    // there is no fraction to lose.
    parameter.setValue(static_cast<int>(slider.getValue()), this);
}

void BaseSliderAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // The slider fits the value to its range and interval, so a value between two steps is shown
    // as a neighbouring one.
    slider.setValue(value, juce::dontSendNotification);
}

UniversalKnobAdapter::UniversalKnobAdapter(widgets::BaseKnob& shown, GuiParameterIfc& followed)
    : knob(shown), parameter(followed)
{
    // The cast names which of the adapter's two listener bases is handed over; the destructor
    // passes the same one, so that the removal finds it.
    knob.addListener(static_cast<widgets::BaseKnob::Listener*>(this));
    configureSlider(knob, parameter);
    if (auto function = parameter.getStringFunction(); function && *function)
    {
        // Moved in as it is, without the conversion through toText that the slider's formatter
        // needs.
        knob.valueFormatter = std::move(*function);
        knob.updateValueLabel(knob.getValue());
    }
}

UniversalKnobAdapter::~UniversalKnobAdapter()
{
    knob.removeListener(static_cast<widgets::BaseKnob::Listener*>(this));
}

void UniversalKnobAdapter::knobValueChanged(widgets::BaseKnob&, double value)
{
    parameter.setValue(static_cast<int>(value), this);
}

void UniversalKnobAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    knob.setValueFromModel(value, juce::dontSendNotification);
}

ButtonAdapter::ButtonAdapter(juce::Button& shown, GuiParameterIfc& parameter) : button(shown)
{
    if (const auto range = parameter.getRange())
    {
        offValue = range->getStart();
        onValue = range->getEnd();
    }
    // The handler keeps its own copies of the two values; the adapter takes
    // it off the button again when it goes.
    button.onClick = [&shown, &parameter, this, on = onValue, off = offValue] {
        // Reads the toggle state as the click left it: with a range of 0 to 127, on sends 127 and
        // off sends 0.
        parameter.setValue(shown.getToggleState() ? on : off, this);
    };
}

ButtonAdapter::~ButtonAdapter()
{
    button.onClick = nullptr;
}

void ButtonAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // With a range of 0 to 127 a value of 64 also shows on, though a click can send only the two
    // ends.
    button.setToggleState(value > offValue, juce::dontSendNotification);
}

// The starting values come from the caller; the parameter's own value enters them only with the
// first parameterValueChanged.
ButtonWithParamAdapterAdapter::ButtonWithParamAdapterAdapter(juce::Button& shown, ParamAdapter<int> kept,
                                                             GuiParameterIfc& followed)
    : button(shown), parameter(followed), step(getValueStep(followed)), values(kept)
{
    button.onClick = [this] { clicked(); };
}

ButtonWithParamAdapterAdapter::~ButtonWithParamAdapterAdapter()
{
    // The handler captures this adapter, so it must not stay on the button after it.
    button.onClick = nullptr;
}

void ButtonWithParamAdapterAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // Integer division drops the low part: with a step of 256, 32600 becomes step 127. The
    // remembered step is left alone, even when the special step arrives this way.
    values.current = value / step;
    button.setToggleState(values.current == values.onValue, juce::dontSendNotification);
}

// Example with step 256, special step 127 and current step 40: switching on remembers 40 and sends
// 32512; switching off restores 40 and sends 10240.
void ButtonWithParamAdapterAdapter::clicked()
{
    const bool on = button.getToggleState();
    // Swaps only when the button and the current step disagree. Otherwise a click that leaves the
    // button on at the special step would overwrite the remembered step with the special one.
    if ((values.current == values.onValue) != on)
    {
        if (on)
        {
            values.remembered = values.current;
            values.current = values.onValue;
        }
        else
        {
            values.current = values.remembered;
        }
    }
    parameter.setValue(values.current * step, this);
}

ComboBoxAdapter::ComboBoxAdapter(juce::ComboBox& shown, GuiParameterIfc& followed, std::vector<int> valuesFirst)
    : box(shown), parameter(followed)
{
    const auto function = parameter.getStringFunction();
    const auto range = parameter.getRange();
    // If one of the three is missing, the box's items stay untouched and valuesFirst has no
    // effect.
    if (function && *function && range)
    {
        box.clear(juce::dontSendNotification);
        const auto add = [&](int value) {
            const auto text = toText((*function)(value));
            // JUCE reserves item id 0 for "nothing selected", so the value -1, which would map to
            // it, gets no item.
            if (text.isNotEmpty() && value + kItemIdOffset != 0)
                box.addItem(text, value + kItemIdOffset);
        };
        const auto inRange = [&](int value) { return value >= range->getStart() && value <= range->getEnd(); };
        for (const int value : valuesFirst)
            if (inRange(value))
                add(value);
        const int step = getValueStep(parameter);
        // Skips what was listed first, so a range of 0 to 4 with 3 in front gives 3, 0, 1, 2, 4.
        // The ids still follow the values: 4, 1, 2, 3, 5. The loop relies on a step above zero.
        for (int value = range->getStart(); value <= range->getEnd(); value += step)
            if (std::find(valuesFirst.begin(), valuesFirst.end(), value) == valuesFirst.end())
                add(value);
    }
    box.addListener(this);
}

ComboBoxAdapter::~ComboBoxAdapter()
{
    box.removeListener(this);
}

void ComboBoxAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // The id comes from the raw value, not from value / step, to match the ids given in the
    // constructor.
    box.setSelectedId(value + kItemIdOffset, juce::dontSendNotification);
}

void ComboBoxAdapter::comboBoxChanged(juce::ComboBox*)
{
    parameter.setValue(box.getSelectedId() - kItemIdOffset, this);
}

DestinationBoxAdapter::DestinationBoxAdapter(juce::ComboBox& shown, GuiParameterIfc& chosen)
    : box(shown), destination(chosen), step(getValueStep(chosen))
{
    box.setTextWhenNothingSelected("None");
    box.addListener(this);
    // Fills the box from the destination's present value, without waiting for a first
    // notification.
    buildList();
}

DestinationBoxAdapter::~DestinationBoxAdapter()
{
    box.removeListener(this);
}

std::shared_ptr<DestinationBoxAdapter>
DestinationBoxAdapter::create(juce::ComboBox& box, GuiParameterIfc& destination,
                              const std::vector<std::shared_ptr<GuiParameterIfc>>& alsoHeard)
{
    // The adapter must be owned by a shared_ptr before it can be connected, which a constructor
    // could not arrange. The destination itself is connected here only if it is in the list; null
    // entries are skipped.
    auto adapter = std::make_shared<DestinationBoxAdapter>(box, destination);
    for (const auto& parameter : alsoHeard)
        if (parameter != nullptr)
            editor_components::connectParameterToAdapter(parameter, adapter);
    return adapter;
}

void DestinationBoxAdapter::buildList()
{
    // A destination without a value counts as 0. The listed values are in steps, so the current
    // one is divided before comparing.
    const int current = destination.getValue().value_or(0) / step;
    box.clear(juce::dontSendNotification);
    // Goes to the menu directly, because the box's own addItem offers neither sub-menus nor custom
    // components.
    auto& menu = *box.getRootMenu();
    for (const auto& group : destination.getModulationDestinations())
    {
        if (group.items.size() == 1)
        {
            const auto& [value, text] = group.items.front();
            auto item = std::make_unique<widgets::ItalicComponent>();
            item->isCurrent = value == current;
            // A custom component draws itself, so it carries its own mark in isCurrent; the text
            // passed along is what the closed box shows.
            menu.addCustomItem(value + kItemIdOffset, std::move(item), nullptr, text);
            continue;
        }
        juce::PopupMenu subMenu;
        bool anyTicked = false;
        for (const auto& [value, text] : group.items)
        {
            const bool ticked = value == current;
            anyTicked = anyTicked || ticked;
            subMenu.addItem(value + kItemIdOffset, text, true, ticked);
        }
        // The heading is ticked too, so the current destination's group can be found without
        // opening each sub-menu.
        menu.addSubMenu(group.name, subMenu, true, nullptr, anyTicked);
    }
    // Clearing dropped the selection. The id is found inside sub-menus as well; a destination that
    // is not listed leaves the box on its "None" text.
    box.setSelectedId(current + kItemIdOffset, juce::dontSendNotification);
}

void DestinationBoxAdapter::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // Only the destination's own value names an entry; a value from another parameter just causes
    // the rebuild.
    if (source == &destination)
    {
        // Shown at once when listed; the rebuild below marks it either way.
        const int id = value / step + kItemIdOffset;
        if (box.indexOfItemId(id) >= 0)
            box.setSelectedId(id, juce::dontSendNotification);
    }
    buildList();
}

void DestinationBoxAdapter::comboBoxChanged(juce::ComboBox*)
{
    const int id = box.getSelectedId();
    // Id 0 means nothing is selected; going on would send minus one step.
    if (id == 0)
        return;
    destination.setValue((id - kItemIdOffset) * step, this);
    // The handle does not report this edit back at once, so the ticks are moved here. It must
    // follow setValue, since buildList reads the destination's value.
    buildList();
}

SelectFilterTypeAdapter::SelectFilterTypeAdapter(vostrel::SelectFilterType& shown, GuiParameterIfc& followed)
    : selector(shown), parameter(followed), step(getValueStep(followed))
{
    selector.addChangeListener(this);
}

SelectFilterTypeAdapter::~SelectFilterTypeAdapter()
{
    selector.removeChangeListener(this);
}

void SelectFilterTypeAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    const int index = value / step;
    if (index >= 0 && index < static_cast<int>(selector.entries.size()))
        selector.setSelectedFilterType(selector.entries[static_cast<size_t>(index)].second);
}

void SelectFilterTypeAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    const auto& entries = selector.entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) {
        return entry.second == selector.getSelectedFilterType();
    });
    const int position = found == entries.end() ? 0 : static_cast<int>(found - entries.begin());
    // The order of the entries decides what is sent: with a step of 256 the third entry sends 512.
    parameter.setValue(position * step, this);
}

SelectLFOWaveformAdapter::SelectLFOWaveformAdapter(widgets::SelectLFOWaveform& shown, GuiParameterIfc& followed)
    : selector(shown), parameter(followed), step(getValueStep(followed))
{
    selector.addChangeListener(this);
}

SelectLFOWaveformAdapter::~SelectLFOWaveformAdapter()
{
    selector.removeChangeListener(this);
}

void SelectLFOWaveformAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // The selector refuses a waveform it has no button for.
    const int index = value / step;
    if (index >= 0 && index < static_cast<int>(selector.waveformButtons.size()))
        selector.setSelectedWaveform(index, false);
}

void SelectLFOWaveformAdapter::changeListenerCallback(foundation::SafeChangeBroadcaster*)
{
    parameter.setValue(selector.getSelectedWaveform() * step, this);
}

DottedRadioButtonGroupSelectorAdapter::DottedRadioButtonGroupSelectorAdapter(
    widgets::DottedRadioButtonGroupSelector& shown, GuiParameterIfc& followed)
    : selector(shown), parameter(followed), step(getValueStep(followed))
{
    selector.addChangeListener(this);
    if (const auto function = parameter.getStringFunction(); function && *function)
    {
        std::vector<widgets::DottedRadioButtonGroupSelector::ButtonConfig> options;
        // Option i stands for start + i x step, while the selection uses value / step, so the two
        // agree for a range that starts at 0. From 0 to 768 in steps of 256 there are four
        // options, and 512 selects index 2.
        if (const auto range = parameter.getRange())
            for (int value = range->getStart(); value <= range->getEnd(); value += step)
                options.push_back({(*function)(value), {}});
        selector.addOptions(options);
    }
}

DottedRadioButtonGroupSelectorAdapter::~DottedRadioButtonGroupSelectorAdapter()
{
    selector.removeChangeListener(this);
}

void DottedRadioButtonGroupSelectorAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    selector.setSelectedIndex(value / step);
}

void DottedRadioButtonGroupSelectorAdapter::changeListenerCallback(juce::ChangeBroadcaster*)
{
    parameter.setValue(selector.getSelectedIndex() * step, this);
}

// The parameter is needed only for its step and is not kept; the wrapper is held by reference and
// must outlive the adapter.
FunctionWrapperAdapter::FunctionWrapperAdapter(FunctionWrapper& called, GuiParameterIfc& parameter)
    : wrapper(called), step(getValueStep(parameter))
{
}

void FunctionWrapperAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    wrapper(value / step);
}
} // namespace linqora::quillon2
