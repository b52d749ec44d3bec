#pragma once

// One data object a panel watches besides (or instead of) its own: the
// object's changes, delivered by the processor's data-update timer on the
// message thread, go to the owner's handler; writes go to that object. It
// watches nothing until the owner adds identifiers. Message thread only.

#include "editor/core/MachineDataObject.h"

#include <functional>

namespace linqora::marrowin
{
class DataFace : public editor_core::MachineDataObject::Listener<int, juce::Identifier>
{
public:
    using Handler = std::function<void(const juce::Identifier&, int)>;

    DataFace(editor_core::MachineDataUpdateTimer::Provider& timers, editor_core::MachineDataObject& data,
             Handler onChange)
        : Listener(timers, &data, {}), handler(std::move(onChange))
    {
    }

    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier& id, int value) override
    {
        handler(id, value);
    }

private:
    Handler handler;
};
} // namespace linqora::marrowin
