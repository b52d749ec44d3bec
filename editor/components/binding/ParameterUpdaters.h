#pragma once

// The two companions bound to most value controls next to their value
// adapter: the change indication, which lights the control up when its
// parameter changes (from the user, another control or the unit) and lets the
// light fade out over about a second, and the modulation display, which
// shows how far the unit's live modulation moves the parameter right now.
// The widgets keep the highlight level and the modulation span and draw them;
// these only drive them.
//
// Message thread only.

#include "editor/components/header/GuiParameterIfc.h"
#include "foundation/HookableTimer.h"

#include <utility>

namespace linqora::editor_components
{
// How a widget's change highlight is driven: a negative step lights it fully,
// a step of zero or more lowers a lit highlight by the step; false (and no
// repaint) once the highlight is out. A widget whose operation is named
// otherwise specialises this.
template <typename Widget>
struct ChangeHighlight
{
    static bool update(Widget& widget, float step) { return widget.updateChangeHighlight(step); }
};

// How a widget shows the live modulation span (low <= 0 <= high). A widget
// that draws it otherwise specialises this.
template <typename Widget>
struct ModulationDisplay
{
    static void show(Widget& widget, float low, float high) { widget.setModulationValues(low, high); }
};

template <typename Widget, typename Highlight = ChangeHighlight<Widget>>
class ParamChangedIndicationUpdater : public GuiParameterIfc::Listener
{
public:
    static constexpr int kFadeIntervalMs = 33;
    // Thirty ticks from full to out: about a second.
    static constexpr float kFadeStep = 1.0f / 30.0f;

    // The timer stays stopped until the first change; empty hooks make it a
    // juce::Timer.
    explicit ParamChangedIndicationUpdater(Widget& shown, foundation::TimerHooks hooks = {})
        : widget(shown), timer(std::move(hooks), [this] { timerCallback(); })
    {
    }

    // Every change starts the fade afresh from full.
    void parameterValueChanged(int, GuiParameterIfc*) override
    {
        if (Highlight::update(widget, -1.0f))
            timer.start(kFadeIntervalMs);
    }

    // One step of the fade; the tick that finds the highlight out stops the
    // timer.
    void timerCallback()
    {
        if (! Highlight::update(widget, kFadeStep))
            timer.stop();
    }

private:
    Widget& widget;
    foundation::HookableTimer timer;
};

// Follows the unit's live modulation of one parameter on one widget. It
// registers with the parameter when the parameter shows live modulation and
// always removes its registration again when it goes. The registration
// refers to this object, so it is made with std::make_shared and never
// copied or moved.
template <typename Widget, typename Display = ModulationDisplay<Widget>>
class RealtimeModulationUpdater
{
public:
    RealtimeModulationUpdater(Widget& shown, GuiParameterIfc& followed) : widget(shown), parameter(followed)
    {
        if (parameter.supportsRealtimeModulation())
            handle = parameter.addRealtimeModulationCallback([this](float low, float high) { show(low, high); });
    }

    ~RealtimeModulationUpdater() { parameter.removeRealtimeModulationCallback(handle); }

    RealtimeModulationUpdater(const RealtimeModulationUpdater&) = delete;
    RealtimeModulationUpdater& operator=(const RealtimeModulationUpdater&) = delete;

    bool isRegistered() const noexcept { return handle.isValid(); }

    // A span equal to the one shown last leaves the widget alone.
    void show(float low, float high)
    {
        if (low == shownLow && high == shownHigh)
            return;
        shownLow = low;
        shownHigh = high;
        Display::show(widget, low, high);
    }

private:
    Widget& widget;
    GuiParameterIfc& parameter;
    GuiParameterIfc::RealtimeModulationHandle handle;
    float shownLow = 0.0f;
    float shownHigh = 0.0f;
};
} // namespace linqora::editor_components
