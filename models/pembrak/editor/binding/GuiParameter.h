#pragma once

// The handle of one data-object parameter that the widget adapters bind to:
// its description and value read from the data object at each call, writes
// through the data object, and its listeners told of every change, whether
// the unit, the host or another widget made it. A data-object listener base
// polls the parameter, so a value written here comes back to every listener,
// the writer included, at the next update tick when the stored value differs
// from the one last reported.
//
// Message thread only. Handles live in shared pointers; they own their
// listeners, and whoever binds a widget removes its adapter again.

#include "editor/components/header/GuiParameterIfc.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace linqora::pembrak
{
template <typename Processor, typename DataObject, typename DataListener>
class GuiParameter : public editor_components::GuiParameterIfc, public DataListener
{
public:
    using Listener = editor_components::GuiParameterIfc::Listener;

    GuiParameter(Processor& owner, DataObject& dataObject, const juce::Identifier& id)
        : DataListener(static_cast<editor_core::MachineDataUpdateTimer::Provider&>(owner), &dataObject, {}),
          processor(owner), data(dataObject), identifier(id)
    {
        // Watching marks the value changed, so the first tick reports it.
        this->addParameterIds({identifier});
    }

    void addListener(std::shared_ptr<Listener> listener) override { listeners.push_back(std::move(listener)); }

    void removeListener(std::shared_ptr<Listener> listener) override
    {
        std::erase_if(listeners, [&](const auto& entry) { return entry.get() == listener.get(); });
    }

    std::optional<juce::Range<int>> getRange() const override
    {
        int min = 0, max = 0;
        if (! data.getRange(identifier, min, max))
            return std::nullopt;
        return juce::Range<int>(min, std::max(min, max));
    }

    std::optional<int> getDefaultValue() const override
    {
        int value = 0;
        if (! data.getDefaultValue(identifier, value))
            return std::nullopt;
        return value;
    }

    juce::Identifier getIdentifier() const override { return identifier; }

    std::optional<std::function<std::string(int)>> getStringFunction() const override
    {
        return data.getStringFunction(identifier);
    }

    std::optional<bool> isHighResolution() const override { return data.getHighResolutionFlag(identifier); }

    std::optional<int> getValue() const override
    {
        int value = 0;
        if (! data.getValue(identifier, value))
            return std::nullopt;
        return value;
    }

    std::optional<std::string> getName() const override
    {
        return data.getParameterName(identifier).toStdString();
    }

    bool supportsRealtimeModulation() const override { return false; }
    void addRealtimeModulationCallback(std::function<void(float, float)>) override {}
    void removeRealtimeModulationCallback() override {}

    std::optional<std::string> getTooltip() const override
    {
        const auto info = data.getParameterInfo(identifier);
        if (! info || ! info->helpText)
            return std::nullopt;
        return info->helpText->toStdString();
    }

    void setValue(int value, Listener* source) override
    {
        if (identifier.isValid() && this->getDataObject() != nullptr)
            this->getDataObject()->setValueFromGui(identifier, value);
        notifyListeners(value, source);
    }

    std::vector<editor_core::ModulationSlotGroup> getModulationSlotGroups() const override
    {
        return data.getModulationTargets(identifier);
    }

    // The slot holds this parameter's destination code in its high byte.
    void assignToModulationSlot(const juce::Identifier& slot) override
    {
        const auto info = data.getParameterInfo(identifier);
        if (! info || info->destinationNumber < 0)
            return;
        data.setValueFromGui(slot, info->destinationNumber * 256);
    }

    juce::Value& getMouseWheelValue() override { return processor.getPreferences()->getSliderMouseWheelValue(); }

    std::vector<editor_components::NamedItemGroup> getModulationDestinations() const override
    {
        std::vector<editor_components::NamedItemGroup> groups;
        for (const auto& [name, items] : data.buildParameterGroupList(identifier, 0))
            groups.push_back({name, {items.begin(), items.end()}});
        return groups;
    }

    void valueChanged(editor_core::MachineDataObject*, const juce::Identifier&, int value) override
    {
        notifyListeners(value, nullptr);
    }

    // Every listener but the source hears the value, in registration order.
    void notifyListeners(int value, Listener* source)
    {
        const auto current = listeners; // a listener may remove itself
        for (const auto& listener : current)
            if (listener.get() != source)
                listener->parameterValueChanged(value, this);
    }

private:
    Processor& processor;
    DataObject& data;
    const juce::Identifier identifier;
    std::vector<std::shared_ptr<Listener>> listeners;
};

// Attaches an adapter to a parameter: the parameter shares ownership of the
// adapter through its listener face.
template <typename Adapter>
void connectParameterToAdapter(const std::shared_ptr<editor_components::GuiParameterIfc>& parameter,
                               const std::shared_ptr<Adapter>& adapter)
{
    parameter->addListener(std::shared_ptr<editor_components::GuiParameterIfc::Listener>(
        adapter, static_cast<editor_components::GuiParameterIfc::Listener*>(adapter.get())));
}
} // namespace linqora::pembrak
