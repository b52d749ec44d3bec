#pragma once

// What every Quillon panel shares: it edits one data object of the track
// (a sound, or the FX track's object) and hears it through its listener; its
// owner calls the panel's set-up operation right after construction, which
// fills the identifier slots, watches them and sets the double-click values
// from the parameters' defaults. A right click on a bound control opens the
// parameter menu for that control's parameter; "Reset to default value"
// writes the default. Every 33 ms the panel shows each live control's
// realtime modulation range and fades the controls' change highlight over
// 30 ticks. Message thread only.

#include "editor/components/panels/ParameterPanel.h"
#include "editor/widgets/BaseKnob.h"
#include "models/quillon/editor/panels/ModulationPopupMenu.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>
#include <vector>

namespace linqora::quillon
{
class QuillonAudioProcessor;

class QuillonPanel : public editor_components::ParameterPanel
{
public:
    // The modulation entries of a track that a knob may show.
    static constexpr int kModulationEntries = 48;

    QuillonPanel(QuillonAudioProcessor& processor, editor_core::MachineDataObject& data, int track);
    ~QuillonPanel() override;

    void mouseDown(const juce::MouseEvent& event) override;
    // The panel's own step first (onTimerTick), then the live ranges in their
    // order, then the fade.
    void timerCallback() override;

    ModulationPopupMenu& getPopupMenu() noexcept { return menu; }
    int getTrack() const noexcept { return track; }

    // The range to draw for modulation entry n of the track: (a, max(a, b))
    // of the entry's current range (a, b), which is marked shown when it is
    // not (0, 0); (0, 0) for an entry past the track's 48 or a track without
    // entries (the FX track).
    std::pair<float, float> readModulation(int entry);

protected:
    // A control and the slot of the identifier its right click offers; the
    // first visible one under the press wins.
    using MenuPair = std::pair<juce::Component*, const juce::Identifier*>;
    void setMenuOrder(std::vector<MenuPair> pairs) { menuOrder = std::move(pairs); }
    // A knob that shows the live range of a modulation entry, in the order
    // the timer shows them; every one of them fades too.
    struct LiveKnob
    {
        widgets::BaseKnob* knob;
        int entry;
    };
    void setLiveKnobs(std::vector<LiveKnob> knobs) { liveKnobs = std::move(knobs); }
    // What the panel does on each tick before the live ranges.
    virtual void onTimerTick() {}

    // The knob's value from the unit: ignored while the user drags it,
    // clamped, the change highlight restarted when it differs.
    static void showOnKnob(widgets::BaseKnob& knob, double value);
    // Whether the knob (and the graph beside it) takes the unit's values now:
    // not while the user drags it, when both follow the drag alone.
    template <typename Knob>
    static bool takesUnitValues(const Knob& knob)
    {
        return knob.getThumbBeingDragged() < 0;
    }
    // A high-resolution knob's value from the unit: its own value, the dial
    // and the read-out; ignored while the user drags the knob, whose read-out
    // follows the drag alone until it is let go.
    template <typename Knob>
    static void showOnHighResKnob(Knob& knob, double value)
    {
        if (! takesUnitValues(knob))
            return;
        knob.highResValue = value;
        knob.setValueFromModel(value, juce::dontSendNotification);
        knob.valueChanged();
    }

    QuillonAudioProcessor& quillonProcessor;
    const int track;
    ModulationPopupMenu menu;

private:
    std::vector<MenuPair> menuOrder;
    std::vector<LiveKnob> liveKnobs;
};
} // namespace linqora::quillon
