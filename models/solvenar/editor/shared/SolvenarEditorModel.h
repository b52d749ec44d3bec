#pragma once

// What the shared preset-editor pieces (the parameter menu, the destination
// rows) ask of the model they serve: which destination slots may target a
// parameter, whether a kind of modulation source may target it, how one group
// of a destination list enters the list's menu, and which parameter stands
// for an empty slot. Each Solvenar model gives one such face; it holds no
// state, so any thread may read it.

#include "models/solvenar/model/bases/SolvenarDataObject.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace linqora::solvenar
{
class SolvenarEditorModel
{
public:
    virtual ~SolvenarEditorModel() = default;

    // The slots that may name the parameter as their target, in slot order;
    // none for a parameter the data object does not register.
    virtual std::vector<juce::Identifier> getAssignableSlots(const SolvenarDataObject& data,
                                                             const juce::Identifier& parameter) const = 0;
    // Whether a source of the kind may target the parameter; false for an
    // unknown kind or parameter.
    virtual bool isTargetOf(const SolvenarDataObject& data, int sourceKind, const juce::Identifier& parameter) const = 0;
    // Adds one group of a destination list (its parameters in registration
    // order) to the list's menu; `currentTarget` is the device number the
    // slot names now.
    virtual void addDestinationGroup(const SolvenarDataObject& data, juce::PopupMenu& menu, const juce::String& group,
                                     const juce::Array<juce::Identifier>& parameters, int currentTarget) const = 0;
    // The parameter an empty slot names.
    virtual juce::Identifier getNoneParameter() const = 0;
};

// One sub-menu under the group's name: an item per parameter (id its device
// number, text its long name), ticked at the current target, the sub-menu
// ticked when it holds it.
void addGroupSubMenu(const SolvenarDataObject& data, juce::PopupMenu& menu, const juce::String& group,
                     const juce::Array<juce::Identifier>& parameters, int currentTarget);

// The slots both models' lists end with, appended where the model lets the
// source kind target the parameter: the envelope follower's two destinations
// (kind `envelopeSource`), then the control inputs' CV A, CV B, expression A
// and expression B (kind `controlInputSource`).
void appendFollowerAndControlSlots(const SolvenarEditorModel& model, const SolvenarDataObject& data,
                                   const juce::Identifier& parameter, int envelopeSource, int controlInputSource,
                                   std::vector<juce::Identifier>& slots);

// The filter mode word as the filter panels read and write it: the type in
// the upper bits, bit 0 set while the filter runs.
struct FilterMode
{
    int type = 0;
    bool bypassed = false;

    static FilterMode fromValue(int value) noexcept { return {value >> 1, (value & 1) == 0}; }
    int toValue() const noexcept { return type * 2 + (bypassed ? 0 : 1); }
};

// The follower's mode word as the follower panels read and write it: the
// mode times 42 plus the input gain (0..41).
struct FollowerMode
{
    static constexpr int kGainSteps = 42;
    static constexpr int kLargestGain = kGainSteps - 1;
    int mode = 0;
    int gain = 0;

    static FollowerMode fromValue(int value) noexcept
    {
        const int mode = value / kGainSteps;
        return {mode, value - kGainSteps * mode};
    }
    int toValue() const noexcept { return mode * kGainSteps + gain; }

    // Takes the follower-mode box's chosen item (item ids are the modes
    // from 1) into `mode` when the box is the one that changed and shows an
    // item; false, `mode` untouched, otherwise.
    static bool takeChoice(const juce::ComboBox* changed, const juce::ComboBox& box, int& mode)
    {
        if (changed != &box || box.getSelectedId() == 0)
            return false;
        mode = box.getSelectedId() - 1;
        return true;
    }
};
} // namespace linqora::solvenar
