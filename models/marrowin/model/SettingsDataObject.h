#pragma once

// The Marrowin's project settings that the editor follows: the track and
// pages being edited, the active bank, the grid mode, the mute and solo of
// eight tracks, the level of the four synth tracks, and the global mode mask
// that says which effect groups the unit takes from the project (FxGroupBit).
// A value goes to the unit as an entry of kind 26, index 0, with the
// parameter's index (0 when none) as the key's first word; the values
// without a protocol number (pages, bank, grid mode) are not sent.
//
// A mask that clears a bit of the one before hands that group back to the
// kit, whose values the unit then holds: the owner's kit read is asked for.
// Masks may arrive on the worker, the job threads and the editor at once:
// the last one is exchanged atomically, so each clearing asks once.
//
// After a settings read the object sends an unnamed change message (message
// thread), which the mixer and the effect pages listen to.

#include "editor/core/MaskFollower.h"
#include "foundation/SafeChangeBroadcaster.h"
#include "models/marrowin/model/MarrowinDataObject.h"
#include "models/marrowin/model/data/StorageLayouts.h"

#include <cstdint>
#include <functional>

namespace linqora::marrowin::Marrowin
{
class Fx;

class Settings : public MarrowinDataObject, public foundation::SafeChangeBroadcaster
{
public:
    static constexpr uint8_t kEntryKind = 26;
    static constexpr int kMuteSoloTracks = 8;

    // Posts the owner's "UpdateKit" job; may be empty (nothing is asked).
    using KitReadRequest = std::function<void()>;

    Settings(editor_core::AsyncIoProcessor& io, KitReadRequest requestKitRead, Hooks hooks = {});
    ~Settings() override;

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value; the others send nothing.
    bool transmitToMachine(const juce::Identifier& id) override;
    void handleValueChanged(const juce::Identifier& id, int value) override;

    // The mask, 0 while it has no value (read under the object's lock).
    int getGlobalModeMask() const;

    // A settings read, without telling the host: the pages and bank, the
    // mutes, solos and levels of tracks 1..4, the grid mode, the mask, and
    // into the effect block the groups the mask makes global. Then the
    // change message. Always true.
    bool updateFromDevice(const settings_t& record, Fx& fx);

private:
    const KitReadRequest requestKitRead;
    editor_core::MaskFollower globalModeMask;
};
} // namespace linqora::marrowin::Marrowin
