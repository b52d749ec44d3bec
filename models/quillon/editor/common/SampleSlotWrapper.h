#pragma once

// Follows the sample slot of one sound whatever its machine: each machine
// keeps its slot in a parameter of its own, so the wrapper watches the
// sound's "Sound_MachineType" and, through a second listener, the slot
// parameter of the machine the sound has now. Its owner names that parameter
// for each machine and hears the slot's value: once when the machine changes
// (the new machine's current slot) and after that on every change of it.
//
// Both listeners are polled by the processor's data-update timer, so
// everything here runs on the message thread.

#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace linqora::quillon
{
class SampleSlotWrapper : public editor_core::MachineDataObject::Listener<int>
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The sound's slot value (the slot number times 256); none when the
        // sound's machine has no slot parameter or the sound holds no value
        // for it.
        virtual void sampleSlotChanged(std::optional<int> value) = 0;
        // The parameter that holds the slot for a machine; empty for a
        // machine without one.
        virtual juce::Identifier getSampleSlotIdentifier(int machineType) = 0;
    };

    // Neither the owner, the timer's provider nor the sound is owned; all
    // three outlive the wrapper. Watches the machine type and no slot yet:
    // makeSampleSlotWrapper binds the slot at once when it can.
    SampleSlotWrapper(Listener& owner, editor_core::MachineDataUpdateTimer::Provider& provider,
                      editor_core::MachineDataObject& sound);
    ~SampleSlotWrapper() override;

    // The slot parameter becomes the owner's for this machine. When there is
    // one, the slot listener watches it alone and reports its value at the
    // next poll; for a machine without one the slot listener is left as it
    // was, and its reports, no longer of the current parameter, are dropped.
    void setMachineType(int machineType);

    // A new machine: its slot parameter, and the sound's value of it to the
    // owner. The current slot parameter: its value to the owner. Anything
    // else: nothing.
    void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    // Empty until a machine type is known, and for a machine without a slot.
    const juce::Identifier& getSampleSlotIdentifier() const noexcept { return sampleSlotIdentifier; }
    // The sound's value of the current slot parameter; none without one.
    std::optional<int> getSampleSlotValue() const;
    editor_core::MachineDataObject& getSound() const noexcept { return sound; }

    // "Sound_MachineType", the parameter the wrapper follows.
    static const juce::Identifier& machineTypeIdentifier();

private:
    // The listener on the current slot parameter; it hands every report to
    // the wrapper.
    class InternalListener : public editor_core::MachineDataObject::Listener<int>
    {
    public:
        InternalListener(SampleSlotWrapper& wrapper, editor_core::MachineDataUpdateTimer::Provider& provider,
                         editor_core::MachineDataObject& sound);
        void valueChanged(editor_core::MachineDataObject* source, const juce::Identifier& id, int value) override;

    private:
        SampleSlotWrapper& wrapper;
    };

    Listener& owner;
    editor_core::MachineDataObject& sound;
    juce::Identifier sampleSlotIdentifier;
    std::unique_ptr<InternalListener> internalListener;

    JUCE_DECLARE_NON_COPYABLE(SampleSlotWrapper)
};

// A wrapper on the sound, bound to the slot of the sound's current machine
// when the sound holds a machine type.
std::unique_ptr<SampleSlotWrapper> makeSampleSlotWrapper(SampleSlotWrapper::Listener& owner,
                                                         editor_core::MachineDataUpdateTimer::Provider& provider,
                                                         editor_core::MachineDataObject& sound);
} // namespace linqora::quillon
