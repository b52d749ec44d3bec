#pragma once

// What the FX track's panels (delay, reverb, external input, overdrive)
// share: a watcher of settings parameters that hands each new value to its
// panel, the way a high-resolution knob shows a value from the unit, the live
// modulation pair of a parameter on a control. Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/KnobVariants.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

// A panel watches one data object itself and any other through a watcher
// like this (one class cannot derive twice from the same listener).
class DataWatcher : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    using Changed = std::function<void(const juce::Identifier&, int)>;
    DataWatcher(WembelAudioProcessor& processor, editor_core::MachineDataObject* object, Changed changed);
    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override;

private:
    Changed changed;
};

// The watcher of the processor's settings object.
class SettingsWatcher : public DataWatcher
{
public:
    SettingsWatcher(WembelAudioProcessor& processor, Changed changed);
};

// A value from the unit on a high-resolution knob: its own value, the dial
// without notification, and the read-out.
template <typename Knob>
void showOnHighResKnob(Knob& knob, double value)
{
    knob.highResValue = value;
    knob.setValueFromModel(value, juce::dontSendNotification);
    knob.valueChanged();
}

// The parameter's live modulation on a knob or drawn slider; nothing for a
// parameter the unit cannot modulate.
template <typename Control>
void showLiveModulation(WembelAudioProcessor& processor, const editor_core::MachineDataObject& data,
                        const juce::Identifier& id, Control& control)
{
    if (! id.isValid())
        return;
    const int track = data.getTrackIndex().value_or(ModulationPopupMenu::kFxTrack);
    if (const auto pair = getModulationDisplay(processor, track, data, id))
        control.setModulationValues(pair->first, pair->second);
}

// The change highlight of every control goes down by one tick's step.
constexpr float kHighlightStep = 1.0f / 30.0f;
} // namespace linqora::pembrak
