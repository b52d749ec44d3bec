/*
 * Carries values both ways between Marrowin II widgets and their integer parameters. A user's move
 * arrives through the widget's callback and is written with setValue, naming the adapter as the
 * source; a parameter change arrives through parameterValueChanged and is put on the widget. The
 * adapters attach themselves to the widget and detach in their destructors, so the widget must
 * outlive them, while registering them with the parameters is left to the caller. The
 * locked-voices adapter also keeps a count shared by all tracks and checks each move against it.
 */
#include "models/marrowin2/editor/Marrowin2Adapters.h"

#include "editor/components/binding/GuiParameter.h"

#include <string>
#include <utility>

namespace linqora::marrowin2
{
namespace
{
// The parameter's default on a double-click (Alt-click too) and its range in
// its step.
void takeDefaultAndRange(widgets::HorizontalSlider& shown, const GuiParameterIfc& parameter)
{
    auto& slider = shown.getSlider();
    // A parameter without a default or without a range leaves that setting of the slider as it
    // was.
    if (const auto defaultValue = parameter.getDefaultValue())
        slider.setDoubleClickReturnValue(true, *defaultValue, juce::ModifierKeys::altModifier);
    if (const auto range = parameter.getRange())
        slider.setRange(range->getStart(), range->getEnd(), editor_components::getValueStep(parameter));
}
} // namespace

// ---- the single-choice groups

SingleSelectionButtonGroupAdapter::SingleSelectionButtonGroupAdapter(SingleSelectionButtonGroupIfc& shown,
                                                                     GuiParameterIfc& followed)
    : parameter(followed), group(shown), divisor(editor_components::getValueStep(followed))
{
    group.addListener(this);
}

SingleSelectionButtonGroupAdapter::~SingleSelectionButtonGroupAdapter()
{
    group.removeListener(this);
}

void SingleSelectionButtonGroupAdapter::selectionChanged(SingleSelectionButtonGroupIfc& changed)
{
    // The divisor was read once at construction. With a step of 256, picking index 3 writes 768.
    parameter.setValue(changed.getSelectedIndex() * divisor, this);
}

void SingleSelectionButtonGroupAdapter::parameterValueChanged(int value, GuiParameterIfc*)
{
    // Integer division rounds a value between two steps down: 800 / 256 selects index 3.
    group.setSelectedIndex(value / divisor);
}

// ---- the horizontal fader

SliderAdapter<widgets::HorizontalSlider>::SliderAdapter(widgets::HorizontalSlider& shown, GuiParameterIfc& followed)
    : slider(shown), parameter(followed)
{
    slider.getSlider().addListener(this);
    takeDefaultAndRange(slider, parameter);
    // Both tests matter: the first asks whether there is a function at all, the second whether it
    // can be called. Otherwise the fader keeps its own text.
    if (auto text = parameter.getStringFunction(); text && *text)
        slider.setValueToString(std::move(*text));
    slider.updateValueLabel();
}

SliderAdapter<widgets::HorizontalSlider>::~SliderAdapter()
{
    slider.getSlider().removeListener(this);
}

void SliderAdapter<widgets::HorizontalSlider>::parameterValueChanged(int value, GuiParameterIfc*)
{
    // Without dontSendNotification the move would come back through sliderValueChanged and be
    // written to the parameter again.
    slider.setValueFromModel(value, juce::dontSendNotification);
}

void SliderAdapter<widgets::HorizontalSlider>::sliderValueChanged(juce::Slider* changed)
{
    parameter.setValue(static_cast<int>(changed->getValue()), this);
}

// ---- the locked voices

std::shared_ptr<SliderAdapterForTrackedLockedVoices>
SliderAdapterForTrackedLockedVoices::create(widgets::HorizontalSlider& slider, GuiParameterIfc& parameter,
                                            std::vector<std::shared_ptr<GuiParameterIfc>> allTracks)
{
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    std::shared_ptr<SliderAdapterForTrackedLockedVoices> adapter(
        new SliderAdapterForTrackedLockedVoices(slider, parameter, std::move(allTracks)));
    // Has to wait until the shared pointer owns the adapter: inside the constructor
    // weak_from_this() would still be empty and the callbacks would never find their adapter.
    adapter->connect();
    return adapter;
}

SliderAdapterForTrackedLockedVoices::SliderAdapterForTrackedLockedVoices(
    widgets::HorizontalSlider& shown, GuiParameterIfc& followed,
    std::vector<std::shared_ptr<GuiParameterIfc>> tracks)
    : slider(shown), parameter(followed), allTracks(std::move(tracks))
{
    // A provisional count that treats every voice as free; recomputeFreeVoices replaces it with
    // the real one.
    if (const auto range = parameter.getRange())
        freeVoices = range->getEnd();
    if (const auto defaultValue = parameter.getDefaultValue())
        lastValue = *defaultValue;
    takeDefaultAndRange(slider, parameter);
}

// The fader's callback holds the adapter weakly, so a fader that outlives
// it calls nothing.
void SliderAdapterForTrackedLockedVoices::connect()
{
    slider.getSlider().onValueChange = [weak = weak_from_this()] {
        if (const auto self = weak.lock())
            self->onSliderValueChange(static_cast<int>(self->slider.getSlider().getValue()));
    };
    if (auto text = parameter.getStringFunction(); text && *text)
        slider.setValueToString([format = std::move(*text), weak = weak_from_this()](int value) {
            // The destructor clears onValueChange but not this formatter, so the fader may still
            // call it after the adapter is gone; the count then reads 0.
            const auto self = weak.lock();
            return format(value) + "(" + std::to_string(self ? self->freeVoices : 0) + ")";
        });
    slider.updateValueLabel();
}

SliderAdapterForTrackedLockedVoices::~SliderAdapterForTrackedLockedVoices()
{
    slider.getSlider().onValueChange = nullptr;
}

void SliderAdapterForTrackedLockedVoices::onSliderValueChange(int value)
{
    // Only the difference from the last accepted value uses up voices. With 2 free and a last
    // value of 3, moving to 5 leaves 0 and passes, while moving to 6 gives -1 and puts the fader
    // back on 3.
    if (freeVoices - (value - lastValue) < 0)
    {
        slider.setValueFromModel(lastValue, juce::dontSendNotification);
        return;
    }
    // Set before the write, so that anything called from within setValue already sees the new
    // value.
    lastValue = value;
    parameter.setValue(value, this);
    recomputeFreeVoices();
}

void SliderAdapterForTrackedLockedVoices::parameterValueChanged(int value, GuiParameterIfc* source)
{
    // Only this track's own handle moves the fader; a change from any other source affects just
    // the count.
    if (source != &parameter)
    {
        recomputeFreeVoices();
        return;
    }
    lastValue = value;
    slider.setValueFromModel(value, juce::dontSendNotification);
}

void SliderAdapterForTrackedLockedVoices::recomputeFreeVoices()
{
    const auto range = parameter.getRange();
    int locked = 0;
    // A track with no value counts as locking none. With a range maximum of 16 and tracks holding
    // 4, 2 and 0, the count is 10.
    for (const auto& track : allTracks)
        locked += track->getValue().value_or(0);
    const int free = (range ? range->getEnd() : 0) - locked;
    if (free == freeVoices)
        return;
    freeVoices = free;
    slider.updateValueLabel();
}
} // namespace linqora::marrowin2
