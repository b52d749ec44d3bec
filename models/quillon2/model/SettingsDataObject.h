#pragma once

// The unit's project settings that the editor follows: the track and synth
// page being edited, the grid mode, the mute, solo and level of the sixteen
// tracks, the global mix mode mask, and the project's 1024 sample slots.
// Every parameter goes to the unit as a single entry of kind 27, index 0,
// with the track (0 when none) as the key's first word.
//
// A global mode mask that clears a bit of the one before hands that block
// back to the kit, whose values the unit then holds: the owner's kit update
// is asked for (the kit is read again). The first mask after construction
// clears nothing.
//
// The slots are the object's SampleSlotIfc face: slot 0 is "OFF"; a listed
// slot is named by the sample information cache from the sample key of its
// entry (word 1), "<wait>" while the cache lacks it; word 2 is the entry's
// second value. A settings record stores each slot with a change message on
// the slot broadcaster, and sends one more at its end.
//
// Beside each sample's name the object keeps what the unit's sample
// information says of it (its channels and its length in frames), under the
// information cache's mutex; the name is stored last, so that its change
// message finds both.

#include "editor/core/MaskFollower.h"
#include "models/quillon2/model/common/Quillon2DataObject.h"
#include "models/quillon2/model/data/StorageLayouts.h"
#include "models/torvasse/model/shared/ListedSampleSlots.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace linqora::quillon2::Ferrowane
{
// What the unit's information on a sample says beside its name: whether it
// has a second channel, and its length in frames.
struct SampleDetails
{
    bool stereo = false;
    uint32_t frames = 0;
    bool operator==(const SampleDetails&) const = default;
};

class Settings : public Quillon2DataObject, public torvasse::Torvasse::ListedSampleSlots
{
public:
    static constexpr uint8_t kEntryKind = 27;
    static constexpr int kSampleSlots = kSampleSlotEntries;

    // Posts the owner's "UpdateKit" job; may be empty (nothing is asked).
    using KitUpdateRequest = std::function<void()>;

    Settings(editor_core::AsyncIoProcessor& io, KitUpdateRequest requestKitUpdate, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // Any registered parameter with a value, whatever registered it.
    bool transmitToMachine(const juce::Identifier& id) override;
    void handleValueChanged(const juce::Identifier& id, int value) override;

    // Applies a settings record in host order; always true.
    bool updateFromDevice(const settings_t& record);

    // A sample's information from the unit, replacing what the key had; any
    // thread. The name's change message goes out after the details are in.
    void storeSampleInfo(int sampleKey, juce::String name, SampleDetails details);
    std::optional<SampleDetails> getSampleDetails(int sampleKey) const;
    // The sample's length in frames; false, and the length untouched, while
    // its information has not come.
    bool getSampleLength(int sampleKey, int& frames) const;

private:
    const KitUpdateRequest requestKitUpdate;
    editor_core::MaskFollower globalModeMask;
    // Guarded by the information cache's mutex.
    std::unordered_map<int, SampleDetails> sampleDetails;
};
} // namespace linqora::quillon2::Ferrowane
