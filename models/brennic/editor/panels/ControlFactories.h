#pragma once

// What the Brennic's panels build and bind their controls with: the knob
// bindings of the shared components (a control's value as the unit's 16-bit
// word: plain x * 256, bipolar (x + 64) * 256, high-resolution x itself), the
// LFO multiplier knob, the poly configuration's and the voice routing's
// toggles, the external inputs' fader, and the deferred opening of a box's
// popup. Message thread only.

#include "editor/components/header/KnobBindings.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/VerticalSlider.h"
#include "models/brennic/editor/panels/PolyConfigPanel.h"
#include "models/brennic/editor/panels/VoiceRoutingPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace linqora::brennic
{
using editor_components::setOnValueChanged;
using editor_components::setOnValueChangedBipolar;
using editor_components::setOnValueChangedHighRes;

// The LFO multiplier: entries 0..maximumIndex read 2 to the power (entry mod
// 12), "1" .. "512", "1k", "2k", with the sync mark of entry / 12 in front (a
// cross synced to the tempo, a dot running free, the third mark synced to the
// oscillator). The caller owns it.
std::unique_ptr<widgets::ListKnob> makeListKnob(const juce::String& name, int maximumIndex);

// A voice or method button of the poly configuration: that text, the neutral
// hue 9, opaque, a click toggling it. The caller owns it.
std::unique_ptr<PolyConfig::PolyButton> makePolyButton(const juce::String& text);

// The external input panel's fader, as it comes.
std::unique_ptr<widgets::VerticalSlider::ExtendedSlider> makeExtendedSlider();

// A voice routing toggle with that text: hue 9, toggled by a click, opaque.
// The caller owns it.
std::unique_ptr<VoiceRouting::VoiceButton> makeVoiceButton(const juce::String& text);

// Opens a box's popup once the mouse event that asked for it is over: the
// menu then grabs the mouse cleanly. A box deleted before the message loop
// gets there opens nothing.
template <typename Box>
void postPopup(Box& box, void (Box::*open)())
{
    juce::MessageManager::callAsync([safe = juce::Component::SafePointer<Box>(&box), open] {
        if (Box* still = safe.getComponent())
            (still->*open)();
    });
}
} // namespace linqora::brennic
