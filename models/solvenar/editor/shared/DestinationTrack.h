#pragma once

// A modulation source's destination row: a box listing, group by group, what
// a kind of source may target, and the slot's depth knob beside it (a plain
// bipolar knob, or the high-resolution one for depths with fine steps). The
// row writes the slot and the depth and follows both through its data-object
// listener; a right click on its controls opens the parameter menu.
//
// Kinds of source: 0 the LFO, 1 the envelope follower, 2 the control inputs.
//
// Threads: message thread; the identifiers are swapped atomically, as the
// listener reads them on its own tick.

#include "models/solvenar/editor/shared/ModulationPopupMenu.h"
#include "models/solvenar/editor/shared/SolvenarEditorModel.h"
#include "models/solvenar/editor/shared/ParameterRanges.h"
#include "models/solvenar/model/bases/SolvenarProcessorBase.h"

#include "editor/core/MachineDataObject.h"
#include "editor/widgets/BaseKnob.h"
#include "editor/widgets/HasHue.h"
#include "editor/widgets/Labels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <map>
#include <memory>

namespace linqora::solvenar
{
// The parameters a kind of source may target, by group (groups in ascending
// name order, parameters in registration order).
class DestinationData
{
public:
    DestinationData(const SolvenarDataObject& data, const SolvenarEditorModel& model, int sourceKind);
    virtual ~DestinationData() = default;

    juce::Array<juce::Identifier> getParameters(const juce::String& group) const;
    const std::map<juce::String, juce::Array<juce::Identifier>>& getGroups() const noexcept { return groups; }

private:
    std::map<juce::String, juce::Array<juce::Identifier>> groups;
};

// An identifier that one side swaps while the other reads it.
class AtomicIdentifier
{
public:
    void store(const juce::Identifier& id) { name.store(std::make_shared<const juce::Identifier>(id)); }
    juce::Identifier load() const
    {
        const auto held = name.load();
        return held != nullptr ? *held : juce::Identifier();
    }

private:
    std::atomic<std::shared_ptr<const juce::Identifier>> name;
};

class DestinationTrack : public juce::Component,
                         public widgets::BaseKnob::Listener,
                         public editor_core::MachineDataObject::Listener<int>,
                         public juce::SettableTooltipClient,
                         public widgets::HasHue,
                         public juce::ComboBox::Listener
{
public:
    static constexpr int kNoneItem = 9999;
    static constexpr const char* kHiddenGroup = "META";
    static constexpr int kRowHeight = 27;
    static constexpr int kKnobWidth = 68;
    static constexpr int kKnobGap = 8;
    static constexpr int kBoxHeight = 24;

    DestinationTrack(SolvenarProcessorBase& processor, const juce::String& labelText, SolvenarDataObject& data,
                     const SolvenarEditorModel& model, int sourceKind, const juce::String& labelTooltip,
                     bool rowLayout, float labelProportion);
    ~DestinationTrack() override;

    void setDestination(const juce::Identifier& depth, const juce::Identifier& destination);
    void showHighResKnob();
    // Lists the destinations anew, the slot's current target ticked.
    void updateDestinationList();
    // The knob the row shows.
    widgets::BaseKnob& getActiveKnob() noexcept;
    bool showsHighResKnob() const noexcept { return highResShown; }

    juce::Identifier getDepthId() const { return depthId.load(); }
    juce::Identifier getDestinationId() const { return destinationId.load(); }

    void knobValueChanged(widgets::BaseKnob& knob, double value) override;
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;
    void paint(juce::Graphics&) override {}

    juce::ComboBox destinationBox;
    widgets::SmallLabel label;
    widgets::DuodirectionalKnob depthKnob;
    SolvenarBidirectionalHighResKnob highResKnob;
    ModulationPopupMenu popupMenu;

private:
    bool isRegisteredNumber(int number) const;

    SolvenarDataObject& data;
    const SolvenarEditorModel& model;
    DestinationData destinations;
    AtomicIdentifier depthId;
    AtomicIdentifier destinationId;
    bool highResShown = false;
    const bool rowLayout;
    const float labelProportion;
};
} // namespace linqora::solvenar
