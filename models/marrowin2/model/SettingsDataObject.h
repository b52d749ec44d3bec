#pragma once

// The Marrowin II's project settings that the editor follows: the track and
// synth page being edited, the grid mode, the mute, solo and level of the
// sixteen tracks, and the global mode mask (bit 0 the track levels and
// mutes, 1 the external input, 2 chorus, 3 delay, 4 reverb, 5 master
// overdrive taken from the project instead of the pattern). A value goes to
// the unit as an entry of kind 26, index 0, with the parameter's index (0
// when none) as the key's first word.
//
// A mask that clears a bit of the one before hands that section back to the
// kit, whose values the unit then holds: the owner's kit read is asked for.
// Masks arrive on the data worker, the job threads and the editor's thread:
// the last one is exchanged atomically, so each clearing asks once.
//
// After a settings read the object sends an unnamed change message (message
// thread), which the mixer and the effect pages listen to.

#include "editor/core/MaskFollower.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/marrowin2/model/Marrowin2DataObject.h"
#include "models/quillon2/model/data/StorageLayouts.h"

#include <functional>

namespace linqora::marrowin2::Ferrowane
{
class Settings : public Marrowin2DataObject, public foundation::SafeChangeBroadcaster
{
public:
    static constexpr uint8_t kEntryKind = 26;

    // Posts the owner's "UpdateKit" job; may be empty (nothing is asked).
    using KitReadRequest = std::function<void()>;

    Settings(editor_core::AsyncIoProcessor& io, KitReadRequest requestKitRead, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A registered parameter's current value; false for any other.
    bool transmitToMachine(const juce::Identifier& id) override;
    void handleValueChanged(const juce::Identifier& id, int value) override;

    // A settings read, without telling the host: the active track and page,
    // the mutes and solos from their masks, the global mode mask and the
    // track levels; then the change message. Always true.
    bool updateFromDevice(const quillon2::Ferrowane::settings_t& record);

private:
    const KitReadRequest requestKitRead;
    editor_core::MaskFollower globalModeMask;
};
} // namespace linqora::marrowin2::Ferrowane
