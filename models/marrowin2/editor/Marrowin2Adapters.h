#pragma once

// The adapters the Marrowin II's controls add to the family's: a single-
// choice button group on a parameter, the horizontal fader on a parameter,
// and the locked-voices fader that keeps the sixteen tracks' locked voices
// within the unit's voices and shows how many are left free.
//
// A coarse parameter (its fine flag present and false) moves in steps of
// 256: a group shows value / 256 as its index, the faders step by 256. Each
// adapter is made with std::make_shared and kept by its widget's wrapper,
// which detaches it from its parameters before the widget goes. Message
// thread only.

#include "models/marrowin2/editor/SingleSelectionButtonGroupIfc.h"

#include "editor/components/header/GuiParameterIfc.h"
#include "editor/widgets/HorizontalSlider.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::marrowin2
{
using editor_components::GuiParameterIfc;

// The user's pick writes index x divisor; a new value selects value /
// divisor (the group clamps it), telling nobody.
class SingleSelectionButtonGroupAdapter : public SingleSelectionButtonGroupIfc::Listener,
                                          public GuiParameterIfc::Listener
{
public:
    SingleSelectionButtonGroupAdapter(SingleSelectionButtonGroupIfc& group, GuiParameterIfc& parameter);
    ~SingleSelectionButtonGroupAdapter() override;

    void selectionChanged(SingleSelectionButtonGroupIfc& changed) override;
    void parameterValueChanged(int value, GuiParameterIfc* source) override;

private:
    GuiParameterIfc& parameter;
    SingleSelectionButtonGroupIfc& group;
    const int divisor;
};

template <typename Slider>
class SliderAdapter;

// The fader and its parameter both ways: the parameter's default on a
// double-click (or Alt-click), its range and step and its value text; a new
// value moves the fader without notification and lights it when it moved.
template <>
class SliderAdapter<widgets::HorizontalSlider> : public GuiParameterIfc::Listener, public juce::Slider::Listener
{
public:
    SliderAdapter(widgets::HorizontalSlider& slider, GuiParameterIfc& parameter);
    ~SliderAdapter() override;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    void sliderValueChanged(juce::Slider* changed) override;

private:
    widgets::HorizontalSlider& slider;
    GuiParameterIfc& parameter;
};

// One track's locked voices on its fader, with the count of voices no track
// has locked after its value ("4(12)"). A raise beyond the free voices is
// refused: nothing is sent and the fader goes back. It follows this track's
// handle for the value and every track's handle (this one's among them) for
// the count.
class SliderAdapterForTrackedLockedVoices : public GuiParameterIfc::Listener,
                                            public std::enable_shared_from_this<SliderAdapterForTrackedLockedVoices>
{
public:
    // The adapter takes the fader's value changes; the caller registers it
    // with `parameter` and with every handle of `allTracks`.
    static std::shared_ptr<SliderAdapterForTrackedLockedVoices>
    create(widgets::HorizontalSlider& slider, GuiParameterIfc& parameter,
           std::vector<std::shared_ptr<GuiParameterIfc>> allTracks);
    ~SliderAdapterForTrackedLockedVoices() override;

    SliderAdapterForTrackedLockedVoices(const SliderAdapterForTrackedLockedVoices&) = delete;
    SliderAdapterForTrackedLockedVoices& operator=(const SliderAdapterForTrackedLockedVoices&) = delete;

    void parameterValueChanged(int value, GuiParameterIfc* source) override;
    // The user moved the fader to `value`.
    void onSliderValueChange(int value);
    // The range maximum less every track's locked voices; the label is
    // rewritten when the count changed.
    void recomputeFreeVoices();

    int getFreeVoices() const noexcept { return freeVoices; }
    int getLastValue() const noexcept { return lastValue; }

private:
    SliderAdapterForTrackedLockedVoices(widgets::HorizontalSlider& slider, GuiParameterIfc& parameter,
                                        std::vector<std::shared_ptr<GuiParameterIfc>> allTracks);
    void connect();

    widgets::HorizontalSlider& slider;
    GuiParameterIfc& parameter;
    const std::vector<std::shared_ptr<GuiParameterIfc>> allTracks;
    int freeVoices = 0;
    int lastValue = 0;
};
} // namespace linqora::marrowin2
