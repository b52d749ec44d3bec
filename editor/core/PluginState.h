#pragma once

// The state of one plug-in instance that the host saves with its project: the
// device selection, the editor's scale and keyboard flag and the routing of
// the unit's channels to the plug-in's output buses.
//
// The root tree has the type "PluginSettings" and holds one child of the same
// type; every property lives in that child. Every change of a property is
// announced by sending the property's identifier as a change message, so that
// the processor, the device client and the editor follow the state on the
// message thread without polling it.

#include "foundation/SafeChangeBroadcaster.h"

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <set>

namespace linqora::editor_core
{
class PluginState : public foundation::SafeChangeBroadcaster
{
public:
    // Adds the device-selection defaults at once.
    explicit PluginState(std::set<int> compatibleProductTypes);
    ~PluginState() override;

    // Decodes JUCE's MemoryBlock base-64 text into `out`; false, with `out`
    // empty, for a text of any other form. The text comes from the host's
    // project file, so it is checked before JUCE's decoder sees it.
    static bool decodeBase64Text(const juce::String& text, juce::MemoryBlock& out);

    // Called just before the root tree is written into the host's chunk.
    virtual void prepareForSave();

    // Called after restoreState() has adopted a tree.
    virtual void stateRestored();

    // Adopts `tree` itself (shared, not copied) when it has a child of type
    // "PluginSettings", then adds what is missing and calls stateRestored();
    // otherwise leaves the current state alone and returns false.
    virtual bool restoreState(const juce::ValueTree& tree);

    // Gives every missing property of the settings child its default and
    // announces every property it covers, present or not; a property that is
    // present is never changed.
    virtual void addMissingDefaults();

    // Typed reads: the default when there is no settings child at all; a
    // property missing from an existing child reads as 0 or false.
    // The property, or `fallback` when it (or the settings child) is absent:
    // unlike getBoolProperty, which reads an absent property as false.
    bool getBoolPropertyOr(const juce::Identifier& id, bool fallback) const;
    int getIntProperty(const juce::Identifier& id, int defaultValue) const;
    bool getBoolProperty(const juce::Identifier& id, bool defaultValue) const;
    juce::int64 getInt64Property(const juce::Identifier& id, juce::int64 defaultValue) const;
    // Unlike the reads above, a property missing from an existing child
    // reads as the default too.
    juce::String getStringProperty(const juce::Identifier& id, const juce::String& defaultText) const;
    double getDoubleProperty(const juce::Identifier& id, double defaultValue) const;

    // Typed writes: create the settings child when needed, set the property and
    // always send the change message `id`, changed or not.
    void setIntProperty(const juce::Identifier& id, int value);
    void setBoolProperty(const juce::Identifier& id, bool value);
    void setInt64Property(const juce::Identifier& id, juce::int64 value);
    void setStringProperty(const juce::Identifier& id, const juce::String& text);
    void setDoubleProperty(const juce::Identifier& id, double value);

    // "SelectedDeviceName": the empty text when the child lacks it, the given
    // default when there is no settings child.
    juce::String getSelectedDeviceName() const;
    juce::String getSelectedDeviceName(const juce::String& defaultName) const;
    void setSelectedDeviceName(const juce::String& name);

    // "OutputBusRouting" (a copy): void when the child lacks it, the default
    // routing when there is no settings child.
    juce::var getOutputBusRouting() const;

    // Entry `index` of the output routing; empty for a negative index, an index
    // past the end or a value that is not an array.
    std::optional<int> getOutputBusRoutingEntry(int index) const;

    // Sets entry `channel` of the output routing to `value`, leaving every
    // other channel as it is (two channels may share an output), and sends
    // the change message "OutputBusRouting". False, with nothing changed or
    // sent, for a negative channel or one past the end of the routing.
    bool setChannelOutputRouting(int channel, int value);

    // Element `index` of the array property `id`; empty when the property is
    // missing, is no array or is shorter.
    std::optional<juce::var> getArrayPropertyElement(const juce::Identifier& id, int index) const;

    // Sets `id` in `tree` only when it is absent, and sends the change message
    // `id` in every case.
    void setMissingProperty(juce::ValueTree& tree, const juce::Identifier& id, const juce::var& value);

    // The identity routing over the most channels from the unit that any of the
    // compatible product types has.
    const juce::var& getDefaultOutputBusRouting() const noexcept { return defaultOutputBusRouting; }
    const std::set<int>& getCompatibleProductTypes() const noexcept { return compatibleProductTypes; }

    // The state lock (re-entrant). Hold it while reading the root tree for the
    // host's chunk.
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    // The root tree, shared. Read it under getLock().
    juce::ValueTree getState() const;

protected:
    // The settings child, or an invalid tree. Call with the lock held.
    juce::ValueTree getSettings() const;

    // The settings child, created and appended when there is none. Call with
    // the lock held.
    juce::ValueTree getOrCreateSettings();

private:
    // The one form of the typed writes above.
    void setSettingsProperty(const juce::Identifier& id, const juce::var& value);

    static juce::var makeDefaultOutputBusRouting(const std::set<int>& productTypes);

    juce::CriticalSection lock;
    juce::ValueTree state;
    std::set<int> compatibleProductTypes;
    juce::var defaultOutputBusRouting;

    JUCE_DECLARE_NON_COPYABLE(PluginState)
};
} // namespace linqora::editor_core
