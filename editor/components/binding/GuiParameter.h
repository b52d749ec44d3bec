#pragma once

// The handle of one data-object parameter that the widget adapters bind to:
// its description and value read from the data object at each call, writes
// through the data object, and its listeners told of every change, whether
// the unit, the host or another widget made it. A data-object listener base
// polls the parameter, so a value written here comes back to every listener,
// the writer included, at the next update tick when the stored value differs
// from the one last reported.
//
// The handle shows no live modulation; a model whose processor keeps the
// unit's modulation per track derives its handle from this one and answers
// the three modulation operations itself.
//
// Message thread only. Handles live in shared pointers; they own their
// listeners, and whoever binds a widget removes its adapter again.

#include "editor/components/header/GuiParameterIfc.h"
#include "editor/core/MachineDataObject.h"
#include "editor/core/MachineDataUpdateTimer.h"
#include "editor/core/processor/RealtimeModulationStates.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace linqora::editor_components
{
// The step of the values an adapter sends and shows: a parameter that is not
// high-resolution keeps its value in the high byte.
inline constexpr int kCoarseValueStep = 256;

inline int getValueStep(const GuiParameterIfc& parameter)
{
    const auto highResolution = parameter.isHighResolution();
    return highResolution.has_value() && ! *highResolution ? kCoarseValueStep : 1;
}

template <typename Processor, typename DataObject, typename DataListener>
class GuiParameter : public GuiParameterIfc, public DataListener
{
public:
    using Listener = GuiParameterIfc::Listener;

    GuiParameter(Processor& owner, DataObject& dataObject, const juce::Identifier& id)
        : DataListener(static_cast<editor_core::MachineDataUpdateTimer::Provider&>(owner), &dataObject, {}),
          processor(owner), data(dataObject), identifier(id), destinationNumber(findDestinationNumber(dataObject, id))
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
    RealtimeModulationHandle addRealtimeModulationCallback(RealtimeModulationCallback) override { return {}; }
    void removeRealtimeModulationCallback(RealtimeModulationHandle) override {}

    std::optional<std::string> getTooltip() const override
    {
        const auto info = data.getParameterInfo(identifier);
        if (! info || ! info->helpText)
            return std::nullopt;
        return info->helpText->toStdString();
    }

    void setValue(int value, Listener* source) override
    {
        // Through the listener, so that its next tick reports what the data
        // object holds even when the unit refuses the value.
        DataListener::setValueFromGui(identifier, value);
        notifyListeners(value, source);
    }

    std::vector<editor_core::ModulationSlotGroup> getModulationSlotGroups() const override
    {
        return data.getModulationTargets(identifier);
    }

    // The slot holds this parameter's destination number in its high byte.
    void assignToModulationSlot(const juce::Identifier& slot) override
    {
        if (destinationNumber && *destinationNumber >= 0)
            data.setValueFromGui(slot, *destinationNumber * kCoarseValueStep);
    }

    juce::Value& getMouseWheelValue() override { return processor.getPreferences()->getSliderMouseWheelValue(); }

    std::vector<NamedItemGroup> getModulationDestinations() const override
    {
        std::vector<NamedItemGroup> groups;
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

    // The parameter's number among the unit's modulation destinations, kept
    // from the data object's record when the handle was made; none when the
    // data object did not know the parameter then.
    std::optional<int> getDestinationNumber() const noexcept { return destinationNumber; }

protected:
    Processor& getProcessor() const noexcept { return processor; }
    DataObject& getData() const noexcept { return data; }

private:
    static std::optional<int> findDestinationNumber(const DataObject& dataObject, const juce::Identifier& id)
    {
        if (const auto info = dataObject.getParameterInfo(id))
            return info->destinationNumber;
        return std::nullopt;
    }

    Processor& processor;
    DataObject& data;
    const juce::Identifier identifier;
    std::vector<std::shared_ptr<Listener>> listeners;
    const std::optional<int> destinationNumber;
};

// The states that keep the live modulation of a parameter of `track` at
// `destination`: those of the track when it is one of the processor's first
// `trackCount` tracks (getModulationStates) and they hold the destination;
// none for a parameter without a track (kit, settings), of a track beyond
// them (FX) or without a destination number they hold.
template <typename Processor>
editor_core::RealtimeModulationStates* findTrackModulationStates(Processor& processor, int trackCount,
                                                                 std::optional<int> track,
                                                                 std::optional<int> destination)
{
    if (! track || *track < 0 || *track >= trackCount || ! destination)
        return nullptr;
    auto& states = processor.getModulationStates(*track);
    return states.holdsSlot(*destination) ? &states : nullptr;
}

// A handle over a processor that keeps the unit's live modulation per track
// for its first `Tracks` tracks: a parameter of one of those tracks' data
// objects follows its destination's entry there, every other parameter shows
// no modulation.
template <typename Processor, typename DataObject, typename DataListener, int Tracks>
class TrackModulatedGuiParameter : public GuiParameter<Processor, DataObject, DataListener>
{
public:
    using GuiParameter<Processor, DataObject, DataListener>::GuiParameter;

    bool supportsRealtimeModulation() const override { return findStates() != nullptr; }

    GuiParameterIfc::RealtimeModulationHandle
    addRealtimeModulationCallback(GuiParameterIfc::RealtimeModulationCallback callback) override
    {
        if (auto* states = findStates())
            return states->addListener(*this->getDestinationNumber(), std::move(callback));
        return {};
    }

    void removeRealtimeModulationCallback(GuiParameterIfc::RealtimeModulationHandle handle) override
    {
        if (auto* states = findStates())
            states->removeListener(handle);
    }

private:
    editor_core::RealtimeModulationStates* findStates() const
    {
        return findTrackModulationStates(this->getProcessor(), Tracks, this->getData().getTrackIndex(),
                                         this->getDestinationNumber());
    }
};

// Whether an adapter listens to its parameters (a value adapter, a change
// indication) or only rides along with its widget (a modulation display, a
// menu).
template <typename Adapter>
inline constexpr bool isListenerAdapter = std::is_base_of_v<GuiParameterIfc::Listener, Adapter>;

// Attaches a listener adapter to a parameter: the parameter shares ownership
// of the adapter through its listener face. Any other adapter is left alone.
template <typename Adapter>
void connectParameterToAdapter(std::shared_ptr<GuiParameterIfc> parameter, const std::shared_ptr<Adapter>& adapter)
{
    if constexpr (isListenerAdapter<Adapter>)
        parameter->addListener(
            std::shared_ptr<GuiParameterIfc::Listener>(adapter, static_cast<GuiParameterIfc::Listener*>(adapter.get())));
}
} // namespace linqora::editor_components
