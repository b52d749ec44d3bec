#pragma once

// The control panel's record of one attached unit: its properties and stream
// settings read into a "settings" document that the user interface edits, a
// copy as last read (the two differ exactly while edits are unapplied), and
// the write of an edited stream configuration with a revert when the unit
// refuses it. Message thread only, except the level snapshot, which the
// meters' timer copies under its own mutex.

#include "controlpanel/model/ControlPanelDeviceIfc.h"
#include "controlpanel/model/StreamSettings.h"

#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <mutex>

namespace linqora::controlpanel_model
{
namespace SettingsIds
{
inline const juce::Identifier settings{"settings"};
inline const juce::Identifier name{"name"};
inline const juce::Identifier id{"id"};
inline const juce::Identifier osVersion{"osVersion"};
inline const juce::Identifier osName{"osName"};
inline const juce::Identifier driverVersion{"driverVersion"};
inline const juce::Identifier inputBitDepth{"inputBitDepth"};
inline const juce::Identifier outputBitDepth{"outputBitDepth"};
inline const juce::Identifier inputConfig{"inputConfig"};
inline const juce::Identifier outputConfig{"outputConfig"};
} // namespace SettingsIds

class LinqoraDevice
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void deviceChanged() = 0;
    };

    // Reads the product type and the ready flag; the document stays empty
    // until the owner calls refresh.
    explicit LinqoraDevice(std::shared_ptr<ControlPanelDeviceIfc> access);

    // Re-reads the unit (dropping unapplied edits) and tells the listeners.
    void refresh();
    // Tells the listeners of an edit of the document.
    void notifyChanged();
    // The document holds edits that the unit does not have yet.
    bool hasPendingChanges() const { return ! document.isEquivalentTo(lastRead); }

    void addListener(Listener* listener) { listeners.add(listener); }
    void removeListener(Listener* listener) { listeners.remove(listener); }

    juce::ValueTree& getDocument() { return document; }
    const juce::ValueTree& getLastReadDocument() const { return lastRead; }

    bool isReady() const { return ready; }
    int getProductType() const { return productType; }
    const std::shared_ptr<ControlPanelDeviceIfc>& getAccess() const { return access; }

    std::string getName() const;
    std::string getDisplayName() const; // ASCII only
    uint64_t getUid() const;
    int getInputBitDepth() const;
    int getOutputBitDepth() const;
    int getInputConfig() const;
    int getOutputConfig() const;
    std::string getInputChannelName(int index) const;
    std::string getOutputChannelName(int index) const;
    bool hasFixedChannels() const;
    // "\"name\", model, 0x<16 upper-case hex digits>", for log lines.
    std::string describe() const;

    StreamSettings getStreamSettings() const;
    // Validates, writes, and re-reads on success; on a refused write puts the
    // unit back on its old settings and keeps the edits in the document.
    bool applyConfig();

    // The meters' copy of the unit's levels.
    DeviceLevels getLevelSnapshot() const;
    void setLevelSnapshot(const DeviceLevels& levels);

private:
    void readFromDevice();
    std::string modelName() const;

    std::shared_ptr<ControlPanelDeviceIfc> access;
    int productType = 0;
    bool ready = false;
    juce::ValueTree document{SettingsIds::settings};
    juce::ValueTree lastRead{SettingsIds::settings};
    juce::ListenerList<Listener> listeners;

    mutable std::mutex levelsMutex;
    DeviceLevels levels;
};
} // namespace linqora::controlpanel_model
