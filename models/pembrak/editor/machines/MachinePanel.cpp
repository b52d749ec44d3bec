#include "models/pembrak/editor/machines/MachinePanel.h"

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/MouseWheelValueChangeEnabler.h"
#include "models/pembrak/editor/machines/BassDrumPanels.h"
#include "models/pembrak/editor/machines/BassDrumPanels2.h"
#include "models/pembrak/editor/machines/CowbellPanels.h"
#include "models/pembrak/editor/machines/CymbalPanels.h"
#include "models/pembrak/editor/machines/HihatPanels.h"
#include "models/pembrak/editor/machines/DualVcoPanels.h"
#include "models/pembrak/editor/machines/RimshotPanels.h"
#include "models/pembrak/editor/machines/SnareDrumPanels.h"
#include "models/pembrak/editor/machines/SyChipPanel.h"
#include "models/pembrak/editor/machines/VoicePanels.h"
#include "models/pembrak/model/WembelAudioProcessor.h"
#include "models/pembrak/model/data/ParameterLists.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace linqora::pembrak
{
namespace
{
std::unique_ptr<juce::Slider> makeControl(ControlKind kind)
{
    switch (kind)
    {
    case ControlKind::tune:
    case ControlKind::wideTune:
    case ControlKind::detune:
    {
        auto knob = std::make_unique<widgets::UniHighResKnob>();
        const double reach = kind == ControlKind::tune ? 6144.0 : kind == ControlKind::detune ? 4096.0 : 8192.0;
        knob->setRange(-reach, reach, 0.01);
        return knob;
    }
    case ControlKind::highRes:
        return std::make_unique<widgets::UniHighResKnob>();
    case ControlKind::knob:
        return std::make_unique<widgets::UnidirectionalKnob>();
    case ControlKind::bipolarKnob:
        return std::make_unique<widgets::DuodirectionalKnob>();
    case ControlKind::overdrive:
        return std::make_unique<widgets::OverdriveSlider>();
    case ControlKind::custom:
        break;
    }
    return nullptr;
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
        return device / 256 - 64;
    default:
        return device / 256;
    }
}
} // namespace

MachinePanel::MachinePanel(WembelAudioProcessor& owner, Wembel::trackID_enum track, PanelTable panelTable)
    : editor_core::MachineDataObject::Listener<int, juce::Identifier>(owner, &owner.getWembelInterface().getKit().getTrackDataObject(track), {}), processor(owner),
      popupMenu(owner, track, true, true), table(std::move(panelTable))
{
    auto& wheel = processor.getPreferences()->getSliderMouseWheelValue();
    for (const auto& row : table.columns)
    {
        std::unique_ptr<widgets::SmallLabel> caption;
        if (row.caption != nullptr)
        {
            caption = std::make_unique<widgets::SmallLabel>(juce::translate(row.caption));
            caption->setJustificationType(juce::Justification::centredTop);
            addAndShow(*caption);
        }
        captions.push_back(std::move(caption));

        auto control = row.makeControl != nullptr ? row.makeControl() : makeControl(row.kind);
        if (control != nullptr)
        {
            addAndShow(*control, juce::translate(row.tooltip));
            const bool onWheel = row.kind != ControlKind::overdrive || table.form.sliderOnWheelPreference;
            if (auto* enabler = dynamic_cast<widgets::MouseWheelValueChangeEnabler*>(control.get()); enabler && onWheel)
                enabler->referToValue(wheel);
            auto* knob = dynamic_cast<widgets::BaseKnob*>(control.get());
            const juce::Identifier& id = *row.id;
            if (isTune(row.kind))
                editor_components::setOnValueChangedBipolarHighRes(*control, this, id, [](double) {});
            else if (row.kind == ControlKind::highRes)
                editor_components::setOnValueChangedHighRes(*control, this, id, [](double) {});
            else if (row.style == BindingStyle::valueChange && row.kind == ControlKind::bipolarKnob)
                editor_components::setOnValueChangedBipolar(*control, this, id, [](double) {});
            else if (row.style == BindingStyle::valueChange)
                editor_components::setOnValueChanged(*control, this, id, [](double) {});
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
    if (stopped)
        return;
    stopped = true;
    stopTimer();
    processor.getMachineDataUpdateTimer().removeClient(this);
}

void MachinePanel::finishConstruction()
{
    addParameterIds(watchedIds());
    auto* data = getDataObject();
    for (size_t i = 0; i < controls.size(); ++i)
    {
        int value = 0;
        if (controls[i] != nullptr && data != nullptr && data->getDefaultValue(*table.columns[i].id, value))
            controls[i]->setDoubleClickReturnValue(true, toControl(table.columns[i].kind, value),
                                                   juce::ModifierKeys::altModifier);
    }
    addMouseListener(this, true);
    startTimer(kTimerMs);
    if (table.form.hue != hue)
        setHue(table.form.hue);
}

std::vector<juce::Identifier> MachinePanel::watchedIds() const
{
    return table.parameterIds != nullptr ? *table.parameterIds : getMachineParameterIds(table.machineType);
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
    if (id.isNull())
        return;
    if (auto* data = getDataObject())
        data->setValueFromGui(id, value);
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
        refreshCustom(*table.columns[column].id, value);
        return;
    }
    const double shown = toControl(kind, value);
    if (isTune(kind))
    {
        auto& tune = static_cast<widgets::UniHighResKnob&>(*control);
        tune.highResValue = shown;
        tune.setValueFromModel(shown, juce::dontSendNotification);
        tune.updateValueLabel(shown);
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
    if (! isShowing() || data == nullptr)
        return;
    for (const auto& id : watchedIds())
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
            send(*table.columns[i].id, editor_components::knob_binding::encodeUnipolar(value)
                                          + (table.columns[i].kind == ControlKind::bipolarKnob ? 64 * 256 : 0));
            return;
        }
}

void MachinePanel::sliderValueChanged(juce::Slider* slider)
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == slider && table.columns[i].kind == ControlKind::overdrive)
        {
            send(*table.columns[i].id, editor_components::knob_binding::encodeUnipolar(slider->getValue()));
            return;
        }
}

void MachinePanel::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
        return;
    const auto point = event.getScreenPosition();
    for (size_t i = 0; i < table.columns.size(); ++i)
        for (auto* component : getColumnComponents(i))
            if (component != nullptr && component->getScreenBounds().contains(point))
            {
                auto* data = getDataObject();
                if (data == nullptr)
                    return;
                popupMenu.setParameterName(table.columns[i].id->toString());
                editor_components::showParameterPopupMenu(*data, popupMenu, *this);
                return;
            }
}

void MachinePanel::showModulation(size_t column)
{
    auto* control = controls[column].get();
    auto* data = getDataObject();
    if (control == nullptr || data == nullptr)
        return;
    // An object without a track (the FX track's) has nothing to draw: (0, 0).
    std::optional<std::pair<float, float>> pair = std::make_pair(0.0f, 0.0f);
    if (const auto track = data->getTrackIndex())
        pair = getModulationDisplay(processor, *track, *data, *table.columns[column].id);
    if (auto* knob = dynamic_cast<widgets::BaseKnob*>(control))
    {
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

void MachinePanel::resized()
{
    const int y0 = (getHeight() - 86) / 2;
    const int cell = getWidth() / 8;
    int x = 0;
    for (size_t i = 0; i < table.columns.size(); ++i)
    {
        const int w = std::max(0, std::min(cell + table.columns[i].widthChange, getWidth() - x));
        if (captions[i] != nullptr)
        {
            const int growth = table.columns[i].captionGrowth;
            captions[i]->setBounds(x - growth, y0, std::max(w + 2 * growth, 0), 20);
        }
        if (auto* control = controls[i].get())
            control->setBounds(x, y0 + 20, w, table.columns[i].kind == ControlKind::overdrive ? 57 : 54);
        else
            placeCustom(i, {x, y0, w, 86});
        x += w;
    }
}

std::unique_ptr<MachinePanel> makeAnalogMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                     Wembel::trackID_enum track)
{
    switch (machineType)
    {
    case kBassDrumAcousticType:
        return std::make_unique<BassDrumAcousticPanel>(processor, track);
    case kBassDrumClassicType:
        return std::make_unique<BassDrumClassicPanel>(processor, track);
    case kSnareDrumAcousticType:
        return std::make_unique<SnareDrumAcousticPanel>(processor, track);
    case kSnareDrumClassicType:
        return std::make_unique<SnareDrumClassicPanel>(processor, track);
    case kSnareDrumFMType:
        return std::make_unique<SnareDrumFMPanel>(processor, track);
    case kSnareDrumHardType:
        return std::make_unique<SnareDrumHardPanel>(processor, track);
    case kSnareDrumNaturalType:
        return std::make_unique<SnareDrumNaturalPanel>(processor, track);
    case kRimshotClassicType:
        return std::make_unique<RimshotClassicPanel>(processor, track);
    case kRimshotHardType:
        return std::make_unique<RimshotHardPanel>(processor, track);
    case kBassDrumHardType:
        return std::make_unique<BassDrumHardPanel>(processor, track);
    case kBassDrumFMType:
        return std::make_unique<BassDrumFMPanel>(processor, track);
    case kBassDrumPlasticType:
        return std::make_unique<BassDrumPlasticPanel>(processor, track);
    case kBassDrumSilkyType:
        return std::make_unique<BassDrumSilkyPanel>(processor, track);
    case kBassDrumSharpType:
        return std::make_unique<BassDrumSharpPanel>(processor, track);
    case kClosedHihatClassicType:
        return std::make_unique<ClosedHihatClassicPanel>(processor, track);
    case kOpenHihatClassicType:
        return std::make_unique<OpenHihatClassicPanel>(processor, track);
    case kCymbalClassicType:
        return std::make_unique<CymbalClassicPanel>(processor, track);
    case kCowbellClassicType:
        return std::make_unique<CowbellClassicPanel>(processor, track);
    case kClosedHihatMetallicType:
        return std::make_unique<ClosedHihatMetallicPanel>(processor, track);
    case kOpenHihatMetallicType:
        return std::make_unique<OpenHihatMetallicPanel>(processor, track);
    case kCymbalMetallicType:
        return std::make_unique<CymbalMetallicPanel>(processor, track);
    case kCowbellMetallicType:
        return std::make_unique<CowbellMetallicPanel>(processor, track);
    case kCymbalRideType:
        return std::make_unique<CymbalRidePanel>(processor, track);
    case kHihatBasicType:
        return std::make_unique<HihatBasicPanel>(processor, track);
    case kHandClapClassicType:
        return std::make_unique<HandClapClassicPanel>(processor, track);
    case kHihatLabType:
        return std::make_unique<HihatLabPanel>(processor, track);
    case kNoiseGenType:
        return std::make_unique<NoiseGenPanel>(processor, track);
    case kNoMachineType:
        return std::make_unique<NoMachinePanel>(processor, track);
    case kImpulseType:
        return std::make_unique<ImpulsePanel>(processor, track);
    case kDualVcoType:
        return std::make_unique<DualVCOPanel>(processor, track);
    case kVcoType:
        return std::make_unique<VCOPanel>(processor, track);
    case kChipType:
        return std::make_unique<ChipPanel>(processor, track);
    default:
        return nullptr;
    }
}
} // namespace linqora::pembrak
