#pragma once

// The page that edits one track's machine: a table of columns (caption,
// control kind, parameter, tooltip, binding style) read by one base class,
// which builds the standard controls, lays them out on an eight-column grid,
// sends the user's edits, shows the unit's values, opens the parameter menu
// on a right-click and draws the live modulation. A panel adds only what a
// table cannot say (selectors, packed values) through the hooks below.
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/DrawnSliders.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/Labels.h"
#include "editor/widgets/Panel.h"
#include "models/pembrak/editor/binding/ModulationPopupMenu.h"
#include "models/pembrak/model/WembelInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace linqora::pembrak
{
class WembelAudioProcessor;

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
};

// What a family of panels decides once for all its columns.
struct PanelForm
{
    bool compactKnobs = false;   // every knob compact, not only the listener-bound ones
    bool sliderOnWheelPreference = true;
    int hue = 9;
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

    MachinePanel(WembelAudioProcessor& processor, Wembel::trackID_enum track, PanelTable table);
    ~MachinePanel() override;

    const PanelTable& getTable() const noexcept { return table; }
    // The standard control of a column; null for a custom column.
    juce::Slider* getControl(size_t column) const;
    widgets::SmallLabel* getCaption(size_t column) const;
    // Every component that stands for the column's parameter (hit-test order).
    std::vector<juce::Component*> getColumnComponents(size_t column);
    ModulationPopupMenu& getPopupMenu() noexcept { return popupMenu; }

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

    // Hooks of custom columns.
    virtual void placeCustom(size_t /*column*/, juce::Rectangle<int> /*column box from y0*/) {}
    virtual void refreshCustom(const juce::Identifier& /*id*/, int /*device value*/) {}
    virtual std::vector<juce::Component*> customComponents(size_t /*column*/) { return {}; }

    WembelAudioProcessor& processor;
    ModulationPopupMenu popupMenu;

private:
    std::vector<juce::Identifier> watchedIds() const;
    void applyValue(size_t column, int value);
    int findColumn(const juce::Identifier& id) const;
    void showModulation(size_t column);

    PanelTable table;
    std::vector<std::unique_ptr<widgets::SmallLabel>> captions;
    std::vector<std::unique_ptr<juce::Slider>> controls;
    bool stopped = false;
};

// The panel of a machine type this library builds; null for any other type.
std::unique_ptr<MachinePanel> makeAnalogMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                     Wembel::trackID_enum track);
// The same for the digital machines (DigitalPanels.h).
std::unique_ptr<MachinePanel> makeDigitalMachinePanel(int machineType, WembelAudioProcessor& processor,
                                                      Wembel::trackID_enum track);
} // namespace linqora::pembrak
