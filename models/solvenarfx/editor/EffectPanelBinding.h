#pragma once

// How every +FX panel ties its controls to the preset: one row per control
// (identifier, control, conversion, table index for its modulation ring),
// bound when the row is added (shown, mouse wheel per the user's preference,
// tooltip, the parameter's range, the value-change handler). A user's change
// lights the knob and writes the converted value once; the data-update
// timer's first tick shows every value, later ticks the ones that changed,
// without a change notification (a knob being dragged keeps its place); the
// 33 ms timer passes the unit's modulation ranges while the panel is shown
// and fades the highlights; a right press over a control, in row order,
// opens its parameter menu.
//
// Threads: message thread only (the data-update timer runs there too).

#include "models/solvenarfx/model/SolvenarAudioProcessor.h"
#include "models/solvenarfx/model/Sound.h"

#include "models/solvenar/editor/shared/ModulationPopupMenu.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/TextBoxSliders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace linqora::solvenarfx
{
// The panels' timer period.
inline constexpr int kPanelTimerMs = 33;
// A change highlight fades out over thirty ticks.
inline constexpr float kHighlightFadeStep = 1.0f / 30.0f;
inline constexpr float kHighlightRestart = -1.0f;
// No modulation ring for this control.
inline constexpr int kNoRing = -1;

// The ways a control's value maps onto the preset's 16-bit word.
enum class Conversion
{
    coarse,          // 0..127, 256 a step
    coarseBipolar,   // -64..63 about 16384
    fine,            // the word itself
    fineBipolar,     // the word about 16384
    halfStepBipolar, // half a word a step about 16384
};

// The word for a control value (truncated toward zero), and back.
int rawFromControl(Conversion conversion, double value);
int controlFromRaw(Conversion conversion, int raw);

// Bounds whose negative sizes are clamped to 0.
inline juce::Rectangle<int> clampedBounds(int x, int y, int w, int h) { return {x, y, std::max(0, w), std::max(0, h)}; }

class EffectPanelBinding : public editor_core::MachineDataObject::Listener<int>,
                           public juce::MouseListener,
                           public juce::Timer
{
public:
    // What a control does before its value is written (a graph following).
    using BeforeWrite = std::function<void(double value)>;
    // What else follows a value from the data (a graph); the control is set.
    using AlsoShow = std::function<void(const juce::Identifier& id, int raw)>;

    // Listens on the panel (and its children) for right presses; with its
    // own timer, the timer starts with the first row. A panel with a timer
    // of its own calls showRings and fadeHighlights from it.
    EffectPanelBinding(SolvenarAudioProcessor& processor, juce::Component& panel, bool ownTimer = true);
    ~EffectPanelBinding() override;

    // `rawOffset` is added to the word both ways (a list whose entries the
    // unit takes one above their steps).
    void bindKnob(widgets::BaseKnob& knob, const juce::Identifier& id, Conversion conversion,
                  const juce::String& tooltip, int tableIndex, BeforeWrite before = {}, int rawOffset = 0);
    // A value box, with the modulation bar under it when it has one.
    void bindTextBox(juce::Slider& box, widgets::ModulationSlider* display, const juce::Identifier& id,
                     Conversion conversion, const juce::String& tooltip, int tableIndex, BeforeWrite before = {});
    // A right press over the control opens the parameter's menu, though the
    // control is bound elsewhere (a selector, a graph).
    void addMenuTarget(juce::Component& control, const juce::Identifier& id);

    void setAlsoShow(AlsoShow function) { alsoShow = std::move(function); }

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int raw) override;
    // The rings and the highlights; nothing while the panel is hidden.
    void timerCallback() override;
    void showRings();
    void fadeHighlights();
    void mouseDown(const juce::MouseEvent& e) override;

    solvenar::ModulationPopupMenu& getMenu() noexcept { return menu; }
    Solvenar::Sound& getSound() noexcept { return sound; }

private:
    struct Row
    {
        juce::Identifier id;
        juce::Component* control = nullptr;
        widgets::BaseKnob* knob = nullptr;
        juce::Slider* box = nullptr;
        widgets::ModulationSlider* display = nullptr;
        Conversion conversion = Conversion::coarse;
        int tableIndex = kNoRing;
        int rawOffset = 0;
    };

    void addRow(Row row, BeforeWrite before);
    void write(const Row& row, double value);

    SolvenarAudioProcessor& processor;
    juce::Component& panel;
    Solvenar::Sound& sound;
    solvenar::ModulationPopupMenu menu;
    // Stable addresses: the handlers refer to their rows.
    std::vector<std::unique_ptr<Row>> rows;
    std::vector<std::pair<juce::Component*, juce::Identifier>> menuOrder;
    AlsoShow alsoShow;
    const bool ownTimer;
};

// The conversion the data object's scaling of the parameter amounts to;
// none for a parameter it does not register or scales otherwise.
std::optional<Conversion> conversionOf(const solvenar::SolvenarDataObject& data, const juce::Identifier& id);
} // namespace linqora::solvenarfx
