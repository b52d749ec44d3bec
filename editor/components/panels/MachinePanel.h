#pragma once

// The page that edits one track's machine, for every model: a table of
// columns (caption, control kind, parameter, tooltip, binding style) read by
// one base class, which builds the standard controls, lays them out on an
// eight-column grid, sends the user's edits, shows the unit's values and
// fades each knob's change highlight. A panel adds only what a table cannot
// say (selectors, packed values) through the custom-column hooks; a model
// adds its right-click menu and any live modulation through the model hooks.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/SynthAudioProcessor.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
enum class ControlKind
{
    tune,        // UniHighResKnob, -6144..6144 about 0x4000
    wideTune,    // UniHighResKnob, -8192..8192 about 0x4000
    knob,        // UnidirectionalKnob, 7-bit
    bipolarKnob, // DuodirectionalKnob, -64..63
    overdrive,   // OverdriveSlider, 7-bit
    highRes,     // UniHighResKnob whose own value is the device value, sent unshifted
    detune,      // UniHighResKnob, -4096..4096 about 0x4000
    custom       // built, placed and refreshed by the panel's hooks
};

// Value-change: a function on the control sends; listener: the panel hears
// the control and restarts its change highlight first. Tune is always sent
// by its value-change function.
enum class BindingStyle
{
    valueChange,
    listener
};

constexpr bool isTune(ControlKind kind)
{
    return kind == ControlKind::tune || kind == ControlKind::wideTune || kind == ControlKind::detune;
}

constexpr bool isHighResKnob(ControlKind kind) { return isTune(kind) || kind == ControlKind::highRes; }

struct ColumnRow
{
    const char* caption; // nullptr: the control draws its own
    ControlKind kind;
    const juce::Identifier* id;
    const char* tooltip;
    BindingStyle style = BindingStyle::valueChange;
    int captionGrowth = 0; // pixels the caption reaches past each side of its column
    int widthChange = 0;   // pixels the column is wider (negative: narrower) than the grid's cell
    // A knob column's own control (a list knob, say) in place of the kind's
    // stock one; it keeps the kind's encoding.
    std::unique_ptr<juce::Slider> (*makeControl)() = nullptr;
    // The control's range in place of the kind's own (empty: the kind's);
    // steps of 0.01 on a high-resolution knob, whole steps on any other.
    juce::Range<double> range = {};
    // The control's height in place of the kind's own (0: the kind's).
    int controlHeight = 0;
};

// What a family of panels decides once for all its columns.
struct PanelForm
{
    bool compactKnobs = false; // every knob compact, not only the listener-bound ones
    bool sliderOnWheelPreference = true;
    int hue = 9;
    // Centred: the 86-pixel grid sits in the middle of the panel's height and
    // a custom column's box is 86 high. Top: captions from y 0 and a custom
    // column's box is the panel's whole height.
    bool gridAtTop = false;
    int highResKnobHeight = 54;
};

struct PanelTable
{
    int machineType;
    std::vector<ColumnRow> columns; // left to right
    PanelForm form = {};
    // The parameters watched and walked on showing, when not the machine type's own list.
    const std::vector<juce::Identifier>* parameterIds = nullptr;
};

class MachinePanel : public vostrel::Panel,
                     public editor_core::MachineDataObject::Listener<int, juce::Identifier>,
                     public widgets::BaseKnob::Listener,
                     public juce::Slider::Listener,
                     public juce::Timer
{
public:
    static constexpr int kTimerMs = 33;
    static constexpr int kTuneCentre = 0x4000;
    static constexpr float kHighlightStep = 1.0f / 30.0f;
    static constexpr juce::uint32 kBackground = 0xFF1E1E1E;
    static constexpr int kGridHeight = 86;

    // The panel edits `data` (not owned; null edits nothing) and watches the
    // `watched` parameters of it, walking them in that order when shown.
    MachinePanel(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject* data,
                 std::vector<juce::Identifier> watched, PanelTable&& table);
    // A panel whose owner binds it: every column's identifier stays empty,
    // so a control moved before then sends nothing, and nothing is watched
    // until bindParameters.
    struct BindLater
    {
    };
    MachinePanel(editor_core::SynthAudioProcessor& processor, editor_core::MachineDataObject* data,
                 std::vector<juce::Identifier> watched, PanelTable&& table, BindLater);
    ~MachinePanel() override;

    // Of a panel built to bind later: gives each column the identifier its
    // row named, watches the list and sets the double-click defaults. Once;
    // a panel bound at construction ignores it.
    void bindParameters();
    bool isBound() const noexcept { return bound; }

    const PanelTable& getTable() const noexcept { return table; }
    const std::vector<juce::Identifier>& getWatchedIds() const noexcept { return watched; }
    // The standard control of a column; null for a custom column.
    juce::Slider* getControl(size_t column) const;
    widgets::SmallLabel* getCaption(size_t column) const;
    // Every component that stands for the column's parameter (hit-test order).
    std::vector<juce::Component*> getColumnComponents(size_t column);

    // One tick of the modulation display and highlight fade.
    void timerCallback() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void visibilityChanged() override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void sliderValueChanged(juce::Slider* slider) override;

protected:
    // Call first in the panel's constructor body after its controls exist:
    // registers the parameters, sets defaults, mouse listening and the timer.
    void finishConstruction();
    // Call first in a panel's destructor: nothing reaches the controls after.
    void stopUpdates();
    // Sends a device value for a parameter; nothing without an id or object.
    void send(const juce::Identifier& id, int value);
    void addAndShow(juce::Component& component, const juce::String& tooltip = {});
    // Moves a column's knob `shift` pixels right and makes it `narrowing`
    // narrower (never below 0); its caption spans the knob widened by
    // `captionGrowth` each side. For a resized override, after the grid.
    void insetControl(size_t column, int shift, int narrowing, int captionGrowth);

    // Hooks of custom columns.
    virtual void placeCustom(size_t /*column*/, juce::Rectangle<int> /*column box from y0*/) {}
    virtual void refreshCustom(const juce::Identifier& /*id*/, int /*device value*/) {}
    virtual std::vector<juce::Component*> customComponents(size_t /*column*/) { return {}; }

    // Hooks of the model: the right button on a parameter's control (the
    // model's parameter menu), and the live modulation (low, high) to draw on
    // a knob, none to leave it as it is.
    virtual void openParameterMenu(const juce::Identifier& id) = 0;
    virtual std::optional<std::pair<float, float>> getModulation(const juce::Identifier& /*id*/)
    {
        return std::nullopt;
    }

    editor_core::SynthAudioProcessor& synthProcessor;

private:
    void applyValue(size_t column, int value);
    int findColumn(const juce::Identifier& id) const;
    void showModulation(size_t column);
    int gridTop() const;
    void buildControls();
    void setDoubleClickDefaults();

    PanelTable table;
    std::vector<juce::Identifier> watched;
    // Bind later: the identifiers the rows named (the rows point at `slots`)
    // and the list to watch; both empty once bound.
    bool bound = true;
    std::vector<const juce::Identifier*> pending;
    std::vector<juce::Identifier> pendingWatched;
    std::unique_ptr<juce::Identifier[]> slots;
    std::vector<std::unique_ptr<widgets::SmallLabel>> captions;
    std::vector<std::unique_ptr<juce::Slider>> controls;
    bool stopped = false;
};
} // namespace linqora::editor_components
