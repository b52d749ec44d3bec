#pragma once

// The saved plug-in state of the Solvenar family: the editor core's
// PluginState with the family's ten keys (the effect's on/off state, the
// input trim, the channel mode, the waveform panel's choices and the total
// recall image) and total recall: the current preset as one record image,
// JUCE's base-64 text in "PresetData", with the effect's on/off state in
// "EffectActive". The image is captured before the host saves the state
// (and by the processor when the unit closes) and restored after the host
// loaded one (and by the processor when the unit opens); what an image is,
// is the model's device interface's, which the processor attaches. Without
// one a capture stores the empty image and a restore does nothing.
//
// Threads: as PluginState's; capture and restore run on their caller's
// thread (the host's for saving and loading, the remote client's for opening
// and closing); the interface pointer is swapped atomically.

#include "editor/core/PluginState.h"
#include "models/solvenar/model/bases/SolvenarDataObject.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <optional>
#include <set>

namespace linqora::solvenar
{
// What total recall asks of a model's device interface.
class TotalRecallImages
{
public:
    virtual ~TotalRecallImages() = default;
    // The object holding Settings_Active and Setting_FxActiveOnChannels.
    virtual SolvenarDataObject& recallSettings() = 0;
    // The current preset's record in the unit's byte order; none before a
    // preset was read or restored.
    virtual std::optional<juce::MemoryBlock> currentPresetImage() = 0;
    // A saved image, zero-padded to the model's record, checked, shown and
    // sent to the unit; true only when its write succeeded.
    virtual bool restorePresetImage(const juce::MemoryBlock& image) = 0;
};

class SolvenarPluginStateBase : public editor_core::PluginState
{
public:
    static constexpr int kDefaultWaveformPanelSpeed = 1;

    // The base from its product types, then the family's defaults.
    explicit SolvenarPluginStateBase(std::set<int> compatibleProductTypes);
    ~SolvenarPluginStateBase() override;

    void setInterface(TotalRecallImages* device) noexcept { attached.store(device); }

    // "EffectActive" from the settings; "PresetData" from the current
    // preset, when there is one.
    virtual void captureTotalRecallState();
    // The settings' effect channels and on/off state to the unit, then the
    // saved preset into the editor and the unit; true when its write
    // succeeded.
    virtual bool restoreTotalRecallState();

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

private:
    std::atomic<TotalRecallImages*> attached{nullptr};
};
} // namespace linqora::solvenar
