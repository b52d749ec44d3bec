#pragma once

// The kit the unit plays: its name, poly and voice-mute values, ten
// performance macros A..J (a name, a value, a bipolar flag and five slots of
// a target track, a destination and a depth) and five track levels, and the
// objects of its six tracks it owns: the four synth tracks' sounds, the FX
// track and the CV track. A level or a macro's value goes to the unit as a
// realtime entry of kind 14; a macro's name, flag or slots as its 38-byte
// performance slot record; everything else as the 23-byte kit setup record.

#include "models/brennic/model/BrennicDataObject.h"
#include "models/brennic/model/CvDataObject.h"
#include "models/brennic/model/FxDataObject.h"
#include "models/brennic/model/SoundDataObject.h"
#include "models/brennic/model/data/KitLayouts.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace linqora::brennic::Brennic
{
inline constexpr int kPerformances = 10; // A..J; the kit record's slots 10 and 11 are not used

// The identifiers of performance 0..9 (A..J) and of its slot 0..4 (A..E);
// past either end the one empty identifier the modulation slot lookups
// answer too. Built once, on first use, from any thread.
const juce::Identifier& getKitPerformanceNameIdentifier(unsigned performance);
const juce::Identifier& getKitPerformanceValueIdentifier(unsigned performance);
const juce::Identifier& getKitPerformanceBipolarIdentifier(unsigned performance);
const juce::Identifier& getKitPerformanceDestinationIdentifier(unsigned performance, unsigned slot);
const juce::Identifier& getKitPerformanceDepthIdentifier(unsigned performance, unsigned slot);
const juce::Identifier& getKitPerformanceTrackIdentifier(unsigned performance, unsigned slot);

class Kit : public BrennicDataObject
{
public:
    static constexpr uint8_t kEntryKind = 14;
    static constexpr uint8_t kKitSetupRecordType = 15;
    static constexpr uint8_t kPerformanceRecordType = 16;
    // The destination a performance slot holds when it moves nothing.
    static constexpr int kNoPerformanceDestination = 96;

    Kit(editor_core::AsyncIoProcessor& io, Hooks hooks = {});
    ~Kit() override;

    // Only the kit's own parameters have a wire number: anything else gives
    // false.
    bool transmitValueToMachine(const juce::Identifier& id, int value) override;
    bool transmitToMachine(const juce::Identifier& id) override;

    bool transmitKitSetup();
    // Performance 0..9; false for any other.
    bool transmitPerformance(int performance);

    // A decoded kit: name, levels, the four sounds, poly values, the ten
    // performances with their values, then the FX and CV tracks. The host is
    // not told and nothing goes back to the unit. Always true.
    bool applyKitRecord(const kit_t& record);
    // One decoded performance slot into performance 0..9 (false for any
    // other): its name, flag and slots, each slot's destination checked
    // against what its target track lets the macros move. The value is left
    // as it is.
    bool applyPerformanceRecord(const perfParam_t& record, int performance);

    // The update threads of the kit, the FX track, the four sounds and the
    // CV track, in that order; a running one is left alone.
    void startDataObjectThreads();
    // The CV setup, the sounds, the FX track and the kit, the order their
    // threads are told to stop in.
    std::vector<editor_core::MachineDataObject*> getDataObjectsInStopOrder();

    // A track outside 0..3 takes the nearest sound.
    Sound& getSound(int track);
    const Sound& getSound(int track) const;
    Fx& getFx() noexcept { return fx; }
    const Fx& getFx() const noexcept { return fx; }
    Cv& getCv() noexcept { return cv; }
    const Cv& getCv() const noexcept { return cv; }

private:
    // The ten values, names and flags, then each performance's slots.
    void declarePerformanceParameters();
    // The performance whose name, flag or slot parameter this is; none for
    // any other identifier (a value included).
    static std::optional<int> performanceOf(const juce::Identifier& id);
    // The object of track 0..5 whose parameters a performance slot may name;
    // none for any other track.
    const BrennicDataObject* slotTarget(int track) const;

    // Declared before the FX and CV objects but filled after them, so that
    // they go first when the kit is destroyed.
    std::vector<std::unique_ptr<Sound>> sounds;
    editor_core::StoppedFirst<Fx> fx;
    editor_core::StoppedFirst<Cv> cv;
};

// "Track 1" .. "Track 4" and "FX" for tracks 0..4; empty for any other.
juce::String getTrackName(int track);
// The track's name, for a synth track followed by " - " and its sound's name
// when the sound has one.
juce::String getTrackDisplayName(const Kit& kit, int track);
} // namespace linqora::brennic::Brennic
