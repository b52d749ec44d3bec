#pragma once

// The editor-side handle of one data-object parameter as the widget adapters
// see it: its description, its value and its listeners. The model's editor
// implements it over its data objects; the adapters here only use it.
//
// Message thread only.

#include "editor/core/MachineDataObject.h"
#include "editor/core/processor/ModulationListenerHandle.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
// A section of a destination menu: its title and its (value, text) items.
struct NamedItemGroup
{
    juce::String name;
    std::vector<std::pair<int, juce::String>> items;
};

class GuiParameterIfc
{
public:
    // Names one registered modulation callback; the default names none.
    using RealtimeModulationHandle = editor_core::ModulationListenerHandle;
    // The span (low <= 0 <= high) by which the unit's live modulation moves
    // the parameter.
    using RealtimeModulationCallback = std::function<void(float low, float high)>;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        // `source` is the handle whose value changed.
        virtual void parameterValueChanged(int newValue, GuiParameterIfc* source) = 0;
    };

    virtual ~GuiParameterIfc() = default;

    virtual void addListener(std::shared_ptr<Listener> listener) = 0;
    // Removes every entry of that listener.
    virtual void removeListener(std::shared_ptr<Listener> listener) = 0;
    virtual std::optional<juce::Range<int>> getRange() const = 0;
    virtual std::optional<int> getDefaultValue() const = 0;
    virtual juce::Identifier getIdentifier() const = 0;
    virtual std::optional<std::function<std::string(int)>> getStringFunction() const = 0;
    virtual std::optional<bool> isHighResolution() const = 0;
    virtual std::optional<int> getValue() const = 0;
    virtual std::optional<std::string> getName() const = 0;
    virtual bool supportsRealtimeModulation() const = 0;
    // Several callbacks may follow one parameter (one per control showing
    // it); each registration answers its own handle, invalid when nothing was
    // registered. Removing an invalid or removed handle does nothing.
    virtual RealtimeModulationHandle addRealtimeModulationCallback(RealtimeModulationCallback callback) = 0;
    virtual void removeRealtimeModulationCallback(RealtimeModulationHandle handle) = 0;
    virtual std::optional<std::string> getTooltip() const = 0;
    // Writes the value and tells every listener but `source` (may be null).
    virtual void setValue(int value, Listener* source) = 0;
    virtual std::vector<editor_core::ModulationSlotGroup> getModulationSlotGroups() const = 0;
    virtual void assignToModulationSlot(const juce::Identifier& slot) = 0;
    virtual juce::Value& getMouseWheelValue() = 0;
    virtual std::vector<NamedItemGroup> getModulationDestinations() const = 0;
};
} // namespace linqora::editor_components
