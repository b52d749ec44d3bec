#pragma once

// The kit's ten performance macros and the modulation slots of the one being
// edited.
//
// `PerformancePanel` shows the macros in two rows of five: a button with the
// macro's name and under it a knob for its value. The knob shows 0..127, or
// -64..63 while the macro is bipolar, and writes knob × 256 (+ 0x4000 when
// bipolar), so both modes cover 0..0x7F00. A click on a button selects that
// macro: its name goes to the heading and the modulation content below is
// bound to its slots; a double click opens a name editor over the button,
// ENTER writes the name, ESCAPE or leaving it writes nothing.
//
// `ModulationPerformanceContent` edits the five slots of one macro: per slot
// the target track (TRK 1..4, FX, CV), the destination on that track's
// parameters and a depth (-128..127 about 32768), and the macro's "Bipolar"
// switch (stored 1 when on; anything else shows it off). Its owner drops the
// bindings before binding another macro; the new macro's values show at the
// next update tick.
//
// Values from the unit move the controls and write nothing; nothing is
// written while unbound. No control has a modulation menu. Message thread
// only.

#include "editor/components/panels/ParameterPanel.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/KnobVariants.h"
#include "editor/widgets/LabeledOnOffButton.h"
#include "models/brennic/editor/panels/DestinationBox.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace linqora::brennic
{
class BrennicAudioProcessor;
namespace Brennic
{
class Kit;
}

class ModulationPerformanceContent : public editor_components::ParameterPanel, public juce::ComboBox::Listener
{
public:
    static constexpr int kSlots = 5;
    static constexpr int kTracks = 6; // TRK 1..4, FX, CV
    static constexpr int kFxTrack = 4;
    static constexpr int kCvTrack = 5;

    // name: not shown; slots: how many the owner binds (the kit tab's five).
    ModulationPerformanceContent(BrennicAudioProcessor& processor, const juce::String& name, int slots);
    ~ModulationPerformanceContent() override;

    // Binds slot 0..slots - 1; any other slot binds nothing.
    void setSlotParameterIds(int slot, const juce::Identifier& depth, const juce::Identifier& destination,
                             const juce::Identifier& track);
    // The macro's bipolar flag.
    void setParameterId(const juce::Identifier& bipolar);
    // Forgets every binding: the controls write nothing and hear nothing until
    // bound again.
    void dropBindings();
    // Drops the bindings and binds macro 0..9's flag and slots.
    void bindPerformance(int performance);

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void comboBoxChanged(juce::ComboBox* chooser) override;
    void timerCallback() override;
    void resized() override;

    // A slot's destination box offers the parameters of its track: a synth
    // track's sound modulators, the FX or the CV track's.
    static int sourceTypeOf(int track);

    int getSlotCount() const noexcept { return static_cast<int>(slots.size()); }
    juce::ComboBox& trackChooserOf(int slot) { return *slots[static_cast<size_t>(slot)].track; }
    PerformanceDestinationBox& destinationOf(int slot) { return *slots[static_cast<size_t>(slot)].destination; }
    widgets::DuodirectionalKnob& depthOf(int slot) { return *slots[static_cast<size_t>(slot)].depth; }
    const juce::Identifier& depthIdOf(int slot) const { return slots[static_cast<size_t>(slot)].depthId; }
    const juce::Identifier& trackIdOf(int slot) const { return slots[static_cast<size_t>(slot)].trackId; }
    const juce::Identifier& getBipolarId() const noexcept { return bipolarId; }

    widgets::LabeledOnOffButton bipolarSwitch;

private:
    struct Slot
    {
        std::unique_ptr<PerformanceDestinationBox> destination;
        std::unique_ptr<juce::ComboBox> track;
        std::unique_ptr<widgets::DuodirectionalKnob> depth;
        juce::Identifier depthId, trackId;
    };

    // The box lists and names the parameters of the track.
    static void pointAt(PerformanceDestinationBox& box, int track);

    std::vector<Slot> slots;
    juce::Identifier bipolarId;
};

class PerformancePanel : public editor_components::ParameterPanel, public widgets::BaseKnob::Listener
{
public:
    static constexpr int kPerformances = 10;
    static constexpr int kPerRow = 5;
    static constexpr int kBipolarBase = 0x4000;

    // A macro's button: its name, lit while the macro is selected (a
    // juce::Button has its settable tooltip already).
    class PerformanceButton : public juce::Button, public widgets::HasHue
    {
    public:
        PerformanceButton();
        void paintButton(juce::Graphics& g, bool highlighted, bool down) override;
    };

    // The heading over the modulation content: an edit mark, the selected
    // macro's name and a rule.
    class SelectedPerformanceInfo : public juce::Component
    {
    public:
        SelectedPerformanceInfo();
        void setText(const juce::String& newText);
        const juce::String& getText() const noexcept { return text; }
        void paint(juce::Graphics& g) override;

    private:
        juce::String text{"MACRO A"};
    };

    explicit PerformancePanel(BrennicAudioProcessor& processor);
    ~PerformancePanel() override;

    // Selects macro 0..9 for the modulation content.
    void selectPerformance(int index);
    // The macro whose button is lit.
    int getSelectedPerformance() const;

    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void nameChanged(const juce::Identifier& id, const juce::String& name);
    void knobValueChanged(widgets::BaseKnob&, double) override {}
    // Over a button: its name editor opens.
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void timerCallback() override;
    void resized() override;

    // A knob's value as stored, and a stored value as the knob shows it.
    static int toStored(int shown, bool bipolar) { return shown * 256 + (bipolar ? kBipolarBase : 0); }
    static int toShown(int stored, int knobMinimum) { return (stored >> kShift) + knobMinimum; }

    const juce::Identifier& getEditingNameId() const noexcept { return editingNameId; }
    bool isEditingName() const { return nameEditor.getWidth() > 0; }

    std::vector<std::unique_ptr<PerformanceButton>> buttons;
    std::vector<std::unique_ptr<widgets::PerformanceKnob>> knobs;
    ModulationPerformanceContent modulation;
    juce::TextEditor nameEditor;
    SelectedPerformanceInfo heading;

private:
    // The kit's names, which are texts.
    class NameListener : public editor_core::MachineDataObject::Listener<juce::String, juce::Identifier>
    {
    public:
        NameListener(PerformancePanel& owner, BrennicAudioProcessor& processor, Brennic::Kit& kit);
        void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, juce::String value) override
        {
            owner.nameChanged(id, value);
        }

    private:
        PerformancePanel& owner;
    };

    void knobMoved(int index);
    void closeNameEditor();

    Brennic::Kit& kit;
    juce::Identifier editingNameId;
    NameListener names;
};
} // namespace linqora::brennic
