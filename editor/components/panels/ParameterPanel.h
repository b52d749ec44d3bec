#pragma once

// The base of a model's hand-written parameter panel: it edits one data
// object and hears its changes through a data-object listener polled by the
// processor's update timer, hears the change messages of its graphs and
// selectors, and runs a 33 ms timer on which its controls' change light
// fades over 30 ticks. The stored values are 16-bit words whose high byte is
// the value shown (bipolar values about 64). Identifiers stay empty until the
// panel binds them, and nothing is written for an empty one. Message thread
// only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/widgets/Panel.h"
#include "foundation/SafeChangeBroadcaster.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace linqora::editor_components
{
class ParameterPanel : public vostrel::Panel,
                       public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                       public foundation::SafeChangeListener,
                       public juce::Timer
{
public:
    static constexpr int kShift = 8;
    static constexpr int kBipolarOffset = 64;
    static constexpr int kFadeMs = 33;
    static constexpr float kFadeStep = 1.0f / 30.0f;

    ParameterPanel(editor_core::MachineDataUpdateTimer::Provider& processor, editor_core::MachineDataObject& data);
    ~ParameterPanel() override;

    void changeListenerCallback(foundation::SafeChangeBroadcaster*) override {}

    // A stored word's value shown (an arithmetic shift), plain and bipolar.
    static int unipolar(int stored) { return stored >> kShift; }
    static int bipolar(int stored) { return (stored >> kShift) - kBipolarOffset; }

protected:
    void addCaptions(std::initializer_list<juce::Label*> captions);
    // Called last in a panel's constructor: the panel hears the presses on
    // itself and its children and, when something fades, starts its timer.
    void startListening(bool fades = true);

    // Written only once bound.
    void write(const juce::Identifier& id, int stored);
    // The control's double-click (and Alt-click) value from its parameter's
    // default, in the control's units; none while unbound or without one.
    void setDefault(juce::Slider& control, const juce::Identifier& id, int (*toControl)(int stored)) const;

    editor_core::MachineDataObject& data;
};
} // namespace linqora::editor_components
