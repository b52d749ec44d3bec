#pragma once

// The sound of one of the Marrowin's four tracks: the FM engine, filter, amp,
// two LFOs, portamento, arpeggiator defaults, key scaling and the five
// controller sources (velocity, aftertouch, pitch bend, mod wheel, breath)
// with four destinations each.
//
// A table parameter goes to the unit as one entry of kind 5 with the track
// as index and first word; everything else (name, tags, modulation
// assignments, arpeggiator and portamento settings, ...) goes as the whole
// 119-byte sound setup record, at most one per second per sound: a change
// within a second of the last record replaces the one waiting, which the
// object's worker sends when the second is up, so the last change always
// reaches the unit.

#include "editor/core/ModulationSlots.h"
#include "models/marrowin/model/MarrowinDataObject.h"
#include "models/marrowin/model/data/StorageLayouts.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace linqora::marrowin::Marrowin
{
// The sources' keys: the two LFOs, then the controllers 3..7.
enum ModulationSourceKey : int
{
    kSourceLfo1 = 0,
    kSourceLfo2 = 1,
    kSourceVelocity = 3,
    kSourcePitchBend = 4,
    kSourceModWheel = 5,
    kSourceBreath = 6,
    kSourceAftertouch = 7,
};

// The sources and the parameters each reaches; built once on first use
// (safe from any thread), constant from then on.
const editor_core::ModulationSourceMap& soundModulationSources();

class Sound : public MarrowinDataObject
{
public:
    static constexpr uint8_t kEntryKind = 5;
    static constexpr uint8_t kSetupRecordType = 6;
    static constexpr int64_t kSetupIntervalMs = 1000;

    // The track is clamped to 0..3.
    Sound(editor_core::AsyncIoProcessor& io, int track, Hooks hooks = {});
    ~Sound() override;

    int getTrack() const noexcept { return track; }
    std::optional<int> getTrackIndex() const override { return track; }

    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    // A table parameter's current value as an entry; anything else as the
    // sound setup record (false, nothing sent, while one of its values is
    // missing).
    bool transmitToMachine(const juce::Identifier& id) override;
    const ModulationSources& getModulationSources() const override;
    std::vector<juce::Identifier> getModulationSlotIds(int sourceKey) const override;
    // None, LFO1, LFO2, the FM engine, the filter and the amp, whatever the
    // destination parameter.
    std::vector<ParameterGroup> getParameterGroups(const juce::Identifier& id, int n) const override;

    // The name as the unit's character set has it (up to 16 bytes, or up to
    // its first zero), stored as the current and the last received name,
    // then announced.
    void setNameFromDevice(const std::string& deviceBytes);

    // The setup record as the sound's values give it now, in host order;
    // none when the tags, the name, the mono note priority, the play mode or
    // a modulation assignment has no value. A destination past the last slot
    // goes as position 0 ("None").
    std::optional<LqAsyncSoundSetupData> makeSetupRecord() const;
    // The unit's setup record (host order), without telling the host.
    void applySetup(const LqAsyncSoundSetupData& record);
    // A sound read from the unit, without telling the host: its slot values,
    // name, tags, modulation and the settings the record carries. The
    // arpeggiator pattern and the velocity mode come with the setup record
    // instead. Always true.
    bool updateFromDevice(const sound_t& sound);

private:
    const int track;
};
} // namespace linqora::marrowin::Marrowin
