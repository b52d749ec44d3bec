#pragma once

// A parameter handle of no data object for the tests of adapters, wrappers
// and updaters: it keeps its value and listeners itself, tells its listeners
// as the real handle does (every one but the source, in order) and answers
// live modulation as it is told to, keeping each callback by its handle.

#include "editor/components/header/GuiParameterIfc.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace linqora::editor_components::testing
{
class FakeParameter : public GuiParameterIfc
{
public:
    explicit FakeParameter(juce::Identifier id = "Fake_Parameter") : identifier(std::move(id)) {}

    void addListener(std::shared_ptr<Listener> listener) override { listeners.push_back(std::move(listener)); }
    void removeListener(std::shared_ptr<Listener> listener) override
    {
        std::erase_if(listeners, [&](const auto& entry) { return entry.get() == listener.get(); });
    }
    std::optional<juce::Range<int>> getRange() const override { return range; }
    std::optional<int> getDefaultValue() const override { return defaultValue; }
    juce::Identifier getIdentifier() const override { return identifier; }
    std::optional<std::function<std::string(int)>> getStringFunction() const override { return {}; }
    std::optional<bool> isHighResolution() const override { return highResolution; }
    std::optional<int> getValue() const override { return value; }
    std::optional<std::string> getName() const override { return identifier.toString().toStdString(); }

    bool supportsRealtimeModulation() const override { return modulated; }
    RealtimeModulationHandle addRealtimeModulationCallback(RealtimeModulationCallback callback) override
    {
        if (! modulated)
            return {};
        const RealtimeModulationHandle handle{0, nextHandle++};
        callbacks.emplace(handle.id, std::move(callback));
        return handle;
    }
    void removeRealtimeModulationCallback(RealtimeModulationHandle handle) override
    {
        ++removals;
        callbacks.erase(handle.id);
    }

    std::optional<std::string> getTooltip() const override { return {}; }
    void setValue(int newValue, Listener* source) override
    {
        value = newValue;
        const auto current = listeners;
        for (const auto& listener : current)
            if (listener.get() != source)
                listener->parameterValueChanged(newValue, this);
    }
    std::vector<editor_core::ModulationSlotGroup> getModulationSlotGroups() const override { return {}; }
    void assignToModulationSlot(const juce::Identifier&) override {}
    juce::Value& getMouseWheelValue() override { return mouseWheel; }
    std::vector<NamedItemGroup> getModulationDestinations() const override { return {}; }

    // As the unit's modulation reaches every registered callback.
    void modulate(float low, float high)
    {
        for (auto& [id, callback] : callbacks)
            callback(low, high);
    }

    // How many entries of the list point at the listener.
    std::size_t countOf(const Listener* listener) const
    {
        return static_cast<std::size_t>(
            std::count_if(listeners.begin(), listeners.end(), [&](const auto& entry) { return entry.get() == listener; }));
    }

    juce::Identifier identifier;
    std::optional<juce::Range<int>> range;
    std::optional<int> defaultValue;
    std::optional<bool> highResolution;
    std::optional<int> value;
    bool modulated = false;
    std::vector<std::shared_ptr<Listener>> listeners;
    std::map<uint64_t, RealtimeModulationCallback> callbacks;
    int removals = 0;
    juce::Value mouseWheel;

private:
    uint64_t nextHandle = 1;
};
} // namespace linqora::editor_components::testing
