#pragma once

// The plug-in state of the synthesizer and drum-machine models: the device
// selection of PluginState plus the sequencer sync mode, the routing of the
// unit's eight audio inputs to tracks, the keyboard flag and the total recall
// data, a copy of the unit's project that lets a reopened host project
// restore the unit.

#include "editor/core/PluginState.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace linqora::editor_core
{
class SynthPluginState : public PluginState
{
public:
    static constexpr int kNumAudioInputs = 8;

    // Turns what a model's older versions kept in a form of their own into
    // today's properties; answers whether it changed anything. It runs with
    // the state lock held, on the settings child of the tree being adopted.
    using LegacyImport = std::function<bool(SynthPluginState& state, juce::ValueTree& settings)>;

    explicit SynthPluginState(std::set<int> compatibleProductTypes);
    ~SynthPluginState() override;

    // The model's processor installs its import before any state is
    // restored; every later addMissingDefaults() runs it after the old sync
    // flags are migrated and before the misnamed auto-sync flag is corrected.
    // Empty: none.
    void setLegacyImport(LegacyImport import);

    // Announces "PluginSettings": a whole state has been restored.
    void stateRestored() override;

    // The base's defaults, then the conversions of old keys, then this
    // class's defaults, each announced.
    void addMissingDefaults() override;

    // A session id other than 0 and stored project data.
    bool hasTotalRecallSession() const;

    // Decodes the stored project data into `out`; false when there is none or
    // the stored text does not decode (logged), true when `out` holds bytes.
    bool getTotalRecallData(juce::MemoryBlock& out) const;

    // Stores `data` and stamps it with the current time (0 for no data).
    void setTotalRecallData(const juce::MemoryBlock& data);

    // The track that input `index` (0..7) feeds, -1 for none or another index.
    int getAudioInputRouting(int index) const;

    // Routes input `index` (0..7) to `track` (-1 for none); an input that fed
    // the same track before is set to -1 first, so no two inputs feed one
    // track. Nothing happens for another index.
    void setAudioInputRouting(int index, int track);

private:
    LegacyImport legacyImport;
};
} // namespace linqora::editor_core
