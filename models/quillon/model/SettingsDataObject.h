#pragma once

// The unit's project settings that the editor follows: the track and page
// being edited, the tracks' mutes (sixteen: the audio and the MIDI tracks)
// and solos (the eight audio tracks), the global mode mask, the settings'
// track levels, and the 128 sample slots. Every parameter goes to the unit
// as a single entry of kind 25.
//
// A set bit of the global mode mask makes an FX block global: the settings
// record, not the kit, holds its values, so a settings record applies that
// block to the kit's FX object and a kit read leaves it alone. Clearing a bit
// hands the block back to the kit, whose values the unit then holds: the
// kit is read again.
//
// The slots are the object's SampleSlotIfc face: each stored slot is
// announced on its broadcaster, and once more at the end of a record; a
// slot's name is the sample file system's name of the slot's sample, or
// the name its sample information gave, "<wait>" while neither is known.

#include "editor/core/MaskFollower.h"
#include "models/quillon/model/QuillonDataObject.h"
#include "models/quillon/model/data/StorageLayouts.h"
#include "models/torvasse/model/shared/ListedSampleSlots.h"

#include <optional>

namespace linqora::quillon::Quillon
{
class Settings : public QuillonDataObject, public torvasse::Torvasse::ListedSampleSlots
{
public:
    static constexpr uint8_t kEntryKind = 25;
    static constexpr unsigned kMutedTracks = 16;
    static constexpr unsigned kSoloTracks = 8;
    static constexpr unsigned kLevelTracks = 8;
    static constexpr int kSampleSlots = kSettingsSampleSlots;

    // Bits of the global mode mask.
    static constexpr int kGlobalInputs = 2;
    static constexpr int kGlobalCompressor = 4;
    static constexpr int kGlobalDelay = 8;
    static constexpr int kGlobalReverb = 16;

    explicit Settings(QuillonLink& link, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;
    // A mask that clears a bit of the one before asks for the kit.
    void handleValueChanged(const juce::Identifier& id, int value) override;

    bool updateFromDevice(const SettingsRecord& record);

    // The cached information (its name) of the sample a slot holds; none
    // when the slot is not listed or the sample is not in the cache.
    std::optional<juce::String> findSampleInfo(int slot) const;
    // A copy of the waveform overview of the sample a slot holds; none when
    // the slot is not listed or the overview has not arrived.
    std::optional<torvasse::Torvasse::SampleWaveformCache::Points> findSampleOverview(int slot) const;

protected:
    // The file system's name of the sample, else the one its information
    // gave.
    bool getListedSampleName(int hash, juce::String& name) const override;

private:
    editor_core::MaskFollower globalModeMask;
};
} // namespace linqora::quillon::Quillon
