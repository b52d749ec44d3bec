/*
 * Keeps an owner informed of one sound's slot value while the parameter holding it changes with
 * the machine. The wrapper itself listens for the machine type, and a second listener feeds slot
 * reports into the same handler, which compares each identifier with the current one. A machine
 * change rebinds first and reads the value afterwards, so the owner gets the new machine's slot.
 */
#include "models/quillon/editor/common/SampleSlotWrapper.h"

namespace linqora::quillon
{
const juce::Identifier& SampleSlotWrapper::machineTypeIdentifier()
{
    static const juce::Identifier id("Sound_MachineType");
    return id;
}

// Starts with no identifiers, so no slot is watched until a machine type has been set.
SampleSlotWrapper::InternalListener::InternalListener(SampleSlotWrapper& w,
                                                      editor_core::MachineDataUpdateTimer::Provider& provider,
                                                      editor_core::MachineDataObject& sound)
    : editor_core::MachineDataObject::Listener<int>(provider, &sound, {}), wrapper(w)
{
}

void SampleSlotWrapper::InternalListener::valueChanged(editor_core::MachineDataObject* source,
                                                       const juce::Identifier& id, int value)
{
    wrapper.valueChanged(source, id, value);
}

SampleSlotWrapper::SampleSlotWrapper(Listener& o, editor_core::MachineDataUpdateTimer::Provider& provider,
                                     editor_core::MachineDataObject& s)
    : editor_core::MachineDataObject::Listener<int>(provider, &s, {machineTypeIdentifier()}), owner(o), sound(s),
      internalListener(std::make_unique<InternalListener>(*this, provider, s))
{
}

SampleSlotWrapper::~SampleSlotWrapper()
{
    // The slot listener reports to this wrapper: it leaves the timer first.
    internalListener.reset();
}

void SampleSlotWrapper::setMachineType(int machineType)
{
    // Stored before the null check, so for a machine without a slot the old parameter's reports no
    // longer match and are dropped.
    sampleSlotIdentifier = owner.getSampleSlotIdentifier(machineType);
    if (sampleSlotIdentifier.isNull())
        return;
    // Without clearing, the previous machine's parameter would stay watched beside the new one.
    internalListener->clearParameterIds();
    internalListener->addParameterIds({sampleSlotIdentifier});
}

std::optional<int> SampleSlotWrapper::getSampleSlotValue() const
{
    int value = 0;
    if (sampleSlotIdentifier.isNull() || ! sound.getValue(sampleSlotIdentifier, value))
        return std::nullopt;
    return value;
}

void SampleSlotWrapper::valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value)
{
    if (id == machineTypeIdentifier())
    {
        // Must come before the read below, which uses the identifier set here.
        setMachineType(value);
        owner.sampleSlotChanged(getSampleSlotValue());
    }
    else if (sampleSlotIdentifier.isValid() && id == sampleSlotIdentifier)
        owner.sampleSlotChanged(value);
}

std::unique_ptr<SampleSlotWrapper> makeSampleSlotWrapper(SampleSlotWrapper::Listener& owner,
                                                         editor_core::MachineDataUpdateTimer::Provider& provider,
                                                         editor_core::MachineDataObject& sound)
{
    auto wrapper = std::make_unique<SampleSlotWrapper>(owner, provider, sound);
    int machineType = 0;
    // Binding here does not call sampleSlotChanged; the owner hears the first value from a later
    // poll.
    if (sound.getValue(SampleSlotWrapper::machineTypeIdentifier(), machineType))
        wrapper->setMachineType(machineType);
    return wrapper;
}
} // namespace linqora::quillon
