#pragma once

// The processor of the synthesizer and drum models: the common processor,
// plus the host's MIDI as the unit's notes and track controllers, total
// recall (a session started on every open and every restored state, the
// question which state to keep, the session's progress as a notification),
// the sequencer's sync mode and the routing of the host's sidechain inputs to
// tracks.
//
// Threads: change messages on the message thread; deviceOpened/Closed on the
// client's job thread; the recall and question jobs on the processor's job
// threads; getStateInformation on the host's thread, where sync-on-save
// blocks for at most getSyncOnSaveWaitMs(); handleHostMidiMessage on the
// host's audio thread.

#include "editor/core/MachineDataObject.h"
#include "editor/core/SynthPluginState.h"
#include "editor/core/TotalRecallManager.h"
#include "editor/core/processor/CommonAudioProcessor.h"
#include "editor/core/processor/ComponentsModelInterface.h"
#include "foundation/Notification.h"

#include <atomic>
#include <memory>
#include <vector>

namespace linqora::editor_core
{
class SynthAudioProcessor : public CommonAudioProcessor
{
public:
    static constexpr int kDefaultSyncOnSaveWaitMs = 10000;

    // Total recall needs a SynthPluginState and a model whose interface has a
    // TotalRecallDevice; without either the processor runs without it.
    SynthAudioProcessor(Config config, std::shared_ptr<PluginState> pluginState,
                        std::shared_ptr<foundation::GlobalPreferencesIfc> preferences,
                        std::unique_ptr<ProcessorDeviceLink> deviceLink);
    ~SynthAudioProcessor() override;

    // Refreshes the stored project from the unit first when a session is
    // active and auto-sync is on (it saves even when the unit never answers).
    void getStateInformation(juce::MemoryBlock& destination) override;

    // The last "SyncMode" of the plug-in state (0 before the first).
    int getTransportSyncMode() override { return syncMode.load(); }

    // The host's MIDI to the unit (host audio thread: no allocation, lock or
    // wait). A note-on with a velocity on channel 16 is a note of the unit's
    // note queue; on the track channels 1..getTrackCount(), channel pressure,
    // modulation wheel (controller 1), breath (controller 2), each value ×
    // 256, and pitch bend (14 bits × 2) are the track's realtime
    // controllers. Everything else, system messages included, is ignored.
    void handleHostMidiMessage(const juce::MidiMessage& message) override;

    void deviceOpened() override;
    void deviceClosed() override;
    void changeListenerCallback(foundation::SafeChangeBroadcaster* source) override;

    // Asks the unit to recall the stored session (a job), when one is stored
    // and a unit is open.
    void initiateTotalRecallSession();

    std::shared_ptr<TotalRecallManager> getTotalRecallManager() const { return totalRecall; }
    // The question last posted (message thread).
    std::shared_ptr<foundation::Notification> getTotalRecallQuestion() const { return question; }
    std::shared_ptr<foundation::Notification> getTotalRecallStatus() const { return status; }
    // The track host sidechain channel `input` feeds (-1 none), and whether
    // any channel feeds `track`.
    int getInputRoute(int input) const { return getSidechainTarget(input); }
    bool isTrackRouted(int track) const { return isUnitChannelInUse(track); }

    int getSyncOnSaveWaitMs() const { return syncOnSaveWaitMs.load(); }
    void setSyncOnSaveWaitMs(int ms) { syncOnSaveWaitMs = ms; }

    // The status notification's text for a manager's state.
    static juce::String describeTotalRecallState(uint8_t state);

    // The editor's shared view of the model's kit editor: the track whose
    // MIDI channel the on-screen keyboard plays (-1 none) and the kit
    // editor's current tab. Each write is followed by a plain message on
    // getEditorBroadcaster(), which the main content answers.
    std::atomic<int> keyboardTrack{0};
    std::atomic<int> editorTab{0};
    foundation::SafeChangeBroadcaster& getEditorBroadcaster() noexcept { return editorBroadcaster; }

    // The model's face for the shared editor components; a processor whose
    // model offers none gets none of those components.
    virtual ComponentsModelInterface* getComponentsModel() { return nullptr; }

protected:
    // Ends every weak reference to the processor: a model's destructor calls
    // it once its jobs have ended, before its own parts go.
    void clearWeakReferences() { masterReference.clear(); }

    // Posts the direction question while the unit waits for it (state 8) and
    // answers the unit in a job once the user has chosen.
    void requestTotalRecallSyncDirection();

private:
    void applyAudioInputRouting();

    std::shared_ptr<SynthPluginState> synthState;
    std::shared_ptr<TotalRecallManager> totalRecall;
    std::atomic<int> syncMode{0};
    std::shared_ptr<foundation::Notification> question;
    std::shared_ptr<foundation::Notification> status;
    std::atomic<bool> unitOpen{false};
    std::atomic<int> syncOnSaveWaitMs{kDefaultSyncOnSaveWaitMs};
    foundation::SafeChangeBroadcaster editorBroadcaster;

    juce::WeakReference<SynthAudioProcessor>::Master masterReference;
    friend class juce::WeakReference<SynthAudioProcessor>;
};
} // namespace linqora::editor_core
