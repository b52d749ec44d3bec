/*
 * Builds a row of captioned controls from a table with one entry a column and keeps them in step
 * with a data object. Values from the unit arrive in valueChanged, are matched to a column by
 * identifier and scaled by toControl; the user's moves go back through a bound value-change
 * function or through the listener methods and send. Table, captions and controls share one index,
 * so a column without a caption or standard control keeps a null entry. The constructors build the
 * controls, finishConstruction starts the updates and stopUpdates ends them.
 */
#include "editor/components/panels/MachinePanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"

#include <algorithm>
#include <utility>

namespace linqora::editor_components
{
namespace
{
std::unique_ptr<juce::Slider> makeControl(const ColumnRow& row)
{
    std::unique_ptr<juce::Slider> control;
    switch (row.kind)
    {
    case ControlKind::tune:
    case ControlKind::wideTune:
    case ControlKind::detune:
    {
        auto knob = std::make_unique<widgets::UniHighResKnob>();
        // The reach is in device steps either side of the centre, since toControl subtracts
        // kTuneCentre without scaling.
        const double reach =
            row.kind == ControlKind::tune ? 6144.0 : row.kind == ControlKind::detune ? 4096.0 : 8192.0;
        knob->setRange(-reach, reach, 0.01);
        control = std::move(knob);
        break;
    }
    case ControlKind::highRes:
        control = std::make_unique<widgets::UniHighResKnob>();
        break;
    case ControlKind::knob:
        control = std::make_unique<widgets::UnidirectionalKnob>();
        break;
    case ControlKind::bipolarKnob:
        control = std::make_unique<widgets::DuodirectionalKnob>();
        break;
    case ControlKind::overdrive:
        control = std::make_unique<widgets::OverdriveSlider>();
        break;
    case ControlKind::custom:
        break;
    }
    // A range given by the row replaces the one set above; an empty range leaves the control's own
    // in place.
    if (control != nullptr && ! row.range.isEmpty())
        control->setRange(row.range, isHighResKnob(row.kind) ? 0.01 : 1.0);
    return control;
}

// The control's value for a device value, and back to its default.
double toControl(ControlKind kind, int device)
{
    switch (kind)
    {
    case ControlKind::tune:
    case ControlKind::wideTune:
    case ControlKind::detune:
        return device - MachinePanel::kTuneCentre;
    case ControlKind::highRes:
        return device;
    case ControlKind::bipolarKnob:
        // Integer division drops the low byte, then 64 moves the centre to zero: 0 gives -64, 64 *
        // 256 = 16384 gives 0 and 127 * 256 = 32512 gives 63.
        return device / 256 - 64;
    default:
        return device / 256;
    }
}
} // namespace

MachinePanel::MachinePanel(editor_core::SynthAudioProcessor& owner, editor_core::MachineDataObject* data,
                           std::vector<juce::Identifier> watchedIds, PanelTable&& panelTable)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, data, {}), synthProcessor(owner),
      table(std::move(panelTable)), watched(std::move(watchedIds))
{
    buildControls();
}

MachinePanel::MachinePanel(editor_core::SynthAudioProcessor& owner, editor_core::MachineDataObject* data,
                           std::vector<juce::Identifier> watchedIds, PanelTable&& panelTable, BindLater)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, data, {}), synthProcessor(owner),
      table(std::move(panelTable)), bound(false), pendingWatched(std::move(watchedIds)),
      slots(std::make_unique<juce::Identifier[]>(table.columns.size()))
{
    // The bindings read the identifier through the row's pointer when the
    // control moves: rows pointing at empty slots keep the controls silent.
    for (size_t i = 0; i < table.columns.size(); ++i)
    {
        // The real identifiers are set aside by pointer, so they must outlive the wait until
        // bindParameters. The slot array is allocated once at full size, which keeps the addresses
        // handed to the rows valid.
        pending.push_back(table.columns[i].id);
        table.columns[i].id = &slots[i];
    }
    buildControls();
}

void MachinePanel::bindParameters()
{
    if (bound)
        return;
    // Filling the slots makes the rows' pointers lead to real identifiers without touching the
    // controls. This has to come before setDoubleClickDefaults, which looks the defaults up
    // through those same pointers.
    bound = true;
    for (size_t i = 0; i < pending.size(); ++i)
        slots[i] = *pending[i];
    pending.clear();
    watched = std::exchange(pendingWatched, {});
    addParameterIds(watched);
    setDoubleClickDefaults();
}

void MachinePanel::buildControls()
{
    auto& wheel = synthProcessor.getPreferences()->getSliderMouseWheelValue();
    for (const auto& row : table.columns)
    {
        std::unique_ptr<widgets::SmallLabel> caption;
        if (row.caption != nullptr)
        {
            caption = std::make_unique<widgets::SmallLabel>(juce::translate(row.caption));
            caption->setJustificationType(juce::Justification::centredTop);
            addAndShow(*caption);
        }
        // Pushed even when null, as the control is below, so that a column's index fits both
        // lists.
        captions.push_back(std::move(caption));

        // A row's own factory takes precedence over its kind. What it returns must still be the
        // widget class that the kind implies, because applyValue casts by kind without checking.
        auto control = row.makeControl != nullptr ? row.makeControl() : makeControl(row);
        if (control != nullptr)
        {
            addAndShow(*control, juce::translate(row.tooltip));
            const bool onWheel = row.kind != ControlKind::overdrive || table.form.sliderOnWheelPreference;
            if (auto* enabler = dynamic_cast<widgets::MouseWheelValueChangeEnabler*>(control.get()); enabler && onWheel)
                enabler->referToValue(wheel);
            auto* knob = dynamic_cast<widgets::BaseKnob*>(control.get());
            const juce::Identifier& id = *row.id;
            // The order of these tests matters: tune and high-resolution kinds are bound by
            // function whatever the row's style says. Other listener-style rows end in the last
            // two branches, where knobs report to knobValueChanged and plain sliders to
            // sliderValueChanged.
            if (isTune(row.kind))
                setOnValueChangedBipolarHighRes(*control, this, id, [](double) {});
            else if (row.kind == ControlKind::highRes)
                setOnValueChangedHighRes(*control, this, id, [](double) {});
            else if (row.style == BindingStyle::valueChange && row.kind == ControlKind::bipolarKnob)
                setOnValueChangedBipolar(*control, this, id, [](double) {});
            else if (row.style == BindingStyle::valueChange)
                setOnValueChanged(*control, this, id, [](double) {});
            else if (knob != nullptr)
                knob->addListener(static_cast<widgets::BaseKnob::Listener*>(this));
            else
                control->addListener(static_cast<juce::Slider::Listener*>(this));
            if (knob != nullptr)
                knob->setCompact(row.style == BindingStyle::listener || table.form.compactKnobs);
        }
        controls.push_back(std::move(control));
    }
}

MachinePanel::~MachinePanel() { stopUpdates(); }

void MachinePanel::stopUpdates()
{
    // A derived class may stop the updates early; the destructor's call then does nothing.
    if (stopped)
        return;
    stopped = true;
    stopTimer();
    synthProcessor.getMachineDataUpdateTimer().removeClient(this);
}

void MachinePanel::finishConstruction()
{
    // A panel built with BindLater and not yet bound has null identifiers here, so watching and
    // defaults are left to bindParameters.
    if (isBound())
    {
        addParameterIds(watched);
        setDoubleClickDefaults();
    }
    // Listening to nested children too lets mouseDown see right clicks that land on the controls.
    addMouseListener(this, true);
    startTimer(kTimerMs);
    if (table.form.hue != hue)
        setHue(table.form.hue);
}

void MachinePanel::setDoubleClickDefaults()
{
    auto* data = getDataObject();
    for (size_t i = 0; i < controls.size(); ++i)
    {
        int value = 0;
        // Columns without a control, or without a known default, keep their double-click
        // behaviour. The modifier makes a single click with Alt held reset the control as well.
        if (controls[i] != nullptr && data != nullptr && data->getDefaultValue(*table.columns[i].id, value))
            controls[i]->setDoubleClickReturnValue(true, toControl(table.columns[i].kind, value),
                                                   juce::ModifierKeys::altModifier);
    }
}

juce::Slider* MachinePanel::getControl(size_t column) const
{
    return column < controls.size() ? controls[column].get() : nullptr;
}

widgets::SmallLabel* MachinePanel::getCaption(size_t column) const
{
    return column < captions.size() ? captions[column].get() : nullptr;
}

std::vector<juce::Component*> MachinePanel::getColumnComponents(size_t column)
{
    if (column >= controls.size())
        return {};
    if (controls[column] != nullptr)
        return {controls[column].get()};
    // A column with no standard control is represented by its custom components, so the hit test
    // in mouseDown covers both sorts.
    return customComponents(column);
}

void MachinePanel::addAndShow(juce::Component& component, const juce::String& tooltip)
{
    addAndMakeVisible(component);
    if (tooltip.isNotEmpty())
        if (auto* client = dynamic_cast<juce::SettableTooltipClient*>(&component))
            client->setTooltip(tooltip);
}

void MachinePanel::send(const juce::Identifier& id, int value)
{
    // The identifier is null while a BindLater panel is unbound, so moves made then are dropped.
    if (id.isNull())
        return;
    setValueFromGui(id, value);
}

int MachinePanel::findColumn(const juce::Identifier& id) const
{
    for (size_t i = 0; i < table.columns.size(); ++i)
        if (*table.columns[i].id == id)
            return static_cast<int>(i);
    return -1;
}

void MachinePanel::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    const int column = findColumn(id);
    if (column < 0)
        return;
    applyValue(static_cast<size_t>(column), value);
}

void MachinePanel::applyValue(size_t column, int value)
{
    const auto kind = table.columns[column].kind;
    auto* control = controls[column].get();
    if (control == nullptr)
    {
        // Custom columns get the raw device value, without the scaling of toControl.
        refreshCustom(*table.columns[column].id, value);
        return;
    }
    const double shown = toControl(kind, value);
    if (isTune(kind))
    {
        auto& tune = static_cast<widgets::UniHighResKnob&>(*control);
        tune.highResValue = shown;
        // Sending no notification keeps a value that came from the unit from going back to it as a
        // user's edit.
        tune.setValueFromModel(shown, juce::dontSendNotification);
        tune.updateValueLabel(shown);
        tune.valueChanged(); // the read-out the user sees is the high-resolution one
    }
    else if (kind == ControlKind::highRes)
    {
        auto& knob = static_cast<widgets::UniHighResKnob&>(*control);
        knob.highResValue = shown;
        knob.setValueFromModel(shown, juce::dontSendNotification);
        knob.valueChanged(); // its read-out, through the knob's own text
    }
    else if (kind == ControlKind::overdrive)
    {
        static_cast<widgets::OverdriveSlider&>(*control).setValueFromModel(shown);
    }
    else
    {
        static_cast<widgets::BaseKnob&>(*control).setValueFromModel(shown, juce::dontSendNotification);
    }
}

void MachinePanel::visibilityChanged()
{
    auto* data = getDataObject();
    // Values are pulled afresh when the panel comes into view. If a parent is still hidden,
    // isShowing is false and nothing is read.
    if (! isShowing() || data == nullptr)
        return;
    for (const auto& id : watched)
    {
        int value = 0;
        if (data->getValue(id, value)) // takes and releases the object's lock
            valueChanged(data, id, value);
    }
}

void MachinePanel::knobValueChanged(widgets::BaseKnob& knob, double value)
{
    knob.updateChangeHighlight(-1.0f);
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == &knob && table.columns[i].style == BindingStyle::listener
            && ! isTune(table.columns[i].kind))
        {
            // Adds back the 64 steps that toControl takes off bipolar values, 64 * 256 = 16384 in
            // device terms. Rows of the value-change style are skipped above because their bound
            // function does the writing.
            send(*table.columns[i].id, knob_binding::encodeUnipolar(value)
                                          + (table.columns[i].kind == ControlKind::bipolarKnob ? 64 * 256 : 0));
            return;
        }
}

void MachinePanel::sliderValueChanged(juce::Slider* slider)
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == slider && table.columns[i].kind == ControlKind::overdrive)
        {
            send(*table.columns[i].id, knob_binding::encodeUnipolar(slider->getValue()));
            return;
        }
}

void MachinePanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;
    // Screen coordinates are used because the event may come from a child, whose local position
    // would not fit the panel's.
    const auto point = event.getScreenPosition();
    for (size_t i = 0; i < table.columns.size(); ++i)
        for (auto* component : getColumnComponents(i))
            if (component != nullptr && component->getScreenBounds().contains(point))
            {
                if (getDataObject() != nullptr)
                    openParameterMenu(*table.columns[i].id);
                // The first column hit ends the search, even when there is no data object and so
                // no menu.
                return;
            }
}

void MachinePanel::showModulation(size_t column)
{
    auto* control = controls[column].get();
    if (control == nullptr || getDataObject() == nullptr)
        return;
    const auto pair = getModulation(*table.columns[column].id);
    if (auto* knob = dynamic_cast<widgets::BaseKnob*>(control))
    {
        // Without a pair the last modulation values stay set, but the highlight is still stepped
        // on each timer tick.
        if (pair)
            knob->setModulationValues(pair->first, pair->second);
        knob->updateChangeHighlight(kHighlightStep);
    }
    else if (auto* slider = dynamic_cast<widgets::OverdriveSlider*>(control))
    {
        if (pair)
            slider->setModulationValues(pair->first, pair->second);
        slider->updateChangeHighlight(kHighlightStep);
    }
}

void MachinePanel::timerCallback()
{
    for (size_t i = 0; i < controls.size(); ++i)
        showModulation(i);
}

void MachinePanel::paint(juce::Graphics& g) { g.fillAll(juce::Colour(kBackground)); }

// Centres the grid; the result is negative when the panel is shorter than the grid.
int MachinePanel::gridTop() const { return table.form.gridAtTop ? 0 : (getHeight() - kGridHeight) / 2; }

void MachinePanel::resized()
{
    const int y0 = gridTop();
    const int boxHeight = table.form.gridAtTop ? getHeight() : kGridHeight;
    // The division drops the remainder: a width of 1003 gives cells of 125 and leaves 3 px over.
    const int cell = getWidth() / 8;
    int x = 0;
    for (size_t i = 0; i < table.columns.size(); ++i)
    {
        const auto kind = table.columns[i].kind;
        // A column is cut to the space that remains, down to zero. With cells of 100, a
        // widthChange of 84 makes a column 184 wide and pushes the following ones right by 84.
        const int w = std::max(0, std::min(cell + table.columns[i].widthChange, getWidth() - x));
        if (captions[i] != nullptr)
        {
            // Growth widens the caption on both sides without moving the columns: 4 px on a column
            // from 100 to 200 gives a caption from 96 to 204.
            const int growth = table.columns[i].captionGrowth;
            captions[i]->setBounds(x - growth, y0, std::max(w + 2 * growth, 0), 20);
        }
        // The row's own height wins over the defaults by kind. A custom column receives the whole
        // box instead, including the 20 px caption strip.
        if (auto* control = controls[i].get())
            control->setBounds(x, y0 + 20, w,
                               table.columns[i].controlHeight > 0 ? table.columns[i].controlHeight
                               : kind == ControlKind::overdrive   ? 57
                               : isHighResKnob(kind)              ? table.form.highResKnobHeight
                                                                  : 54);
        else
            placeCustom(i, {x, y0, w, boxHeight});
        x += w;
    }
}

void MachinePanel::insetControl(size_t column, int shift, int narrowing, int captionGrowth)
{
    auto* caption = getCaption(column);
    auto* control = getControl(column);
    if (control == nullptr)
        return;
    // Works from the current bounds, so it must follow a fresh grid layout; repeated calls would
    // add up. A control at 100, 100 wide, with shift 4, narrowing 8 and growth 2 ends at 104, 92
    // wide, its caption at 102, 96 wide. The caption is placed first because it reads the
    // control's position before the shift.
    const int w = std::max(control->getWidth() - narrowing, 0);
    if (caption != nullptr)
        caption->setBounds(control->getX() + shift - captionGrowth, caption->getY(), w + 2 * captionGrowth, 20);
    control->setBounds(control->getX() + shift, control->getY(), w, control->getHeight());
}
} // namespace linqora::editor_components
