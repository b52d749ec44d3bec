#pragma once

// The saved plug-in state of the Solvenar family: the editor core's
// PluginState with the family's ten keys (the effect's on/off state, the
// input trim, the channel mode, the waveform panel's choices and the total
// recall image) and the hooks of total recall. The image is captured before
// the host saves the state (and by the processor when the unit closes) and
// restored after the host loaded one (and by the processor when the unit
// opens); what an image is, is the model's.
//
// Threads: as PluginState's; capture and restore run on their caller's
// thread (the host's for saving and loading, the remote client's for opening
// and closing).

#include "editor/core/PluginState.h"

#include <juce_core/juce_core.h>

#include <set>

namespace linqora::solvenar
{
class SolvenarPluginStateBase : public editor_core::PluginState
{
public:
    static constexpr int kDefaultWaveformPanelSpeed = 1;

    // The base from its product types, then the family's defaults.
    explicit SolvenarPluginStateBase(std::set<int> compatibleProductTypes);
    ~SolvenarPluginStateBase() override;

    // The image of the current preset into the state.
    virtual void captureTotalRecallState() = 0;
    // The image into the unit; true when a preset was sent.
    virtual bool restoreTotalRecallState() = 0;

    // Captures before the host writes the state.
    void prepareForSave() override;
    // Restores the image of the state the host loaded.
    void stateRestored() override;

    // The base's defaults, then each absent key of the family's (the image
    // last); every key is announced, present or not.
    void addMissingDefaults() override;

    double getInputTrimGainDb() const;
    void setInputTrimGainDb(double decibels);
    juce::String getPresetData() const;
    void setPresetData(const juce::String& text);
};
} // namespace linqora::solvenar
