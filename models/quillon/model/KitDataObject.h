#pragma once

// The kit active on the unit: its name, the eight audio tracks' levels and
// pattern mutes, and the objects of the eight sounds and the FX track. A
// level goes to the unit as an entry of kind 14 and a pattern mute as one of
// kind 41, each for its track; the name as a 16-byte record. A kit read from
// the unit fills the objects without echo, except the FX blocks that the
// settings' global mode mask gives to the settings record.

#include "models/quillon/model/QuillonDataObject.h"
#include "models/quillon/model/SoundDataObject.h"
#include "models/quillon/model/data/StorageLayouts.h"

#include <memory>
#include <vector>

namespace linqora::quillon::Quillon
{
// The default name of a track index 0..16 (the eight audio tracks, the
// eight MIDI tracks, the FX track); empty for any other index.
juce::String getTrackName(int index);

class Kit : public QuillonDataObject
{
public:
    static constexpr uint8_t kLevelEntryKind = 14;
    static constexpr uint8_t kPatternMuteEntryKind = 41;
    static constexpr uint8_t kNameRecordType = 15;

    explicit Kit(QuillonLink& link, Hooks hooks = {});
    ~Kit() override;

    // Track 0..7; a track outside is taken as the nearest.
    Sound& getSound(int track);
    const Sound& getSound(int track) const;
    Fx& getFx() noexcept { return *fx; }

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    bool updateFromDevice(const KitRecord& record);

    // The default name; for an audio track whose sound has a name (not an
    // empty one), " - " and that name after it.
    juce::String getTrackName(int track) const;

private:
    bool transmitName();

    std::unique_ptr<Fx> fx;
    std::vector<std::unique_ptr<Sound>> sounds;
};
} // namespace linqora::quillon::Quillon
