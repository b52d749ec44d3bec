/*
 * Holds the whole kit: its own name, setup, performance and level parameters, plus the four
 * sounds, the FX object and the CV object it owns. A full record from the unit is spread over all
 * of them by applyKitRecord. In the other direction the kit sends only its own parameters, each by
 * one of three routes chosen in transmitToMachine. It also gives the orders in which the objects'
 * threads start and stop, and the track names shown to the user.
 */
#include "models/brennic/model/KitDataObject.h"

#include "editor/core/DeviceCharacterSet.h"
#include "models/brennic/model/data/ParameterIdentifiers.h"
#include "models/brennic/model/data/StorageByteOrder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace linqora::brennic::Brennic
{
namespace
{
// One row serves all the levels; the track index passed with it tells them apart.
constexpr int kTrackLevelRow = 30;
constexpr int kLevelledTracks = 5; // the synth tracks and the FX track; the CV track has no level

const std::array<juce::Identifier, kLevelledTracks>& levelIds()
{
    static const std::array<juce::Identifier, kLevelledTracks> ids{Kit_TrackLevel1, Kit_TrackLevel2,
                                                                   Kit_TrackLevel3, Kit_TrackLevel4,
                                                                   Kit_TrackLevelFx};
    return ids;
}

// The kit setup record's seven bytes after the name, in its order.
constexpr const juce::Identifier* kSetupValues[] = {
    &Kit_PolyGroup,           &Kit_PolyMode,          &Kit_PolyUseTrackSounds,    &Kit_PolyUnisonDetune,
    &Kit_PolyUnisonPanSpread, &Kit_VoiceMuteFromMainMask, &Kit_VoiceMuteFromFxMask,
};
// Ties the table to the record, so the loop in transmitKitSetup can't write past the seven bytes.
static_assert(std::size(kSetupValues) == sizeof(LqAsyncKitSetupData::values));
} // namespace

// The hooks are copied and not moved, because the base, both track objects and each sound need
// them in turn.
Kit::Kit(editor_core::AsyncIoProcessor& ioProcessor, Hooks hooks)
    : BrennicDataObject(ioProcessor, hooks), fx(ioProcessor, hooks), cv(ioProcessor, hooks)
{
    for (int track = 0; track < kSynthTracks; ++track)
        sounds.push_back(editor_core::makeDataObject<Sound>(ioProcessor, track, hooks));

    addStringParameter(Kit_Name, "NEW KIT");
    addPlainParameter(Kit_PolyGroup, 0, {0, 15});
    addPlainParameter(Kit_PolyMode, 1, {0, 3});
    addPlainParameter(Kit_PolyUseTrackSounds, 0, {0, 1});
    addPlainParameter(Kit_PolyUnisonDetune, 32, {0, 127});
    addPlainParameter(Kit_PolyUnisonPanSpread, 32, {0, 127});
    // Four voices' bits; -1 mutes none.
    addPlainParameter(Kit_VoiceMuteFromMainMask, -1, {-1, 15});
    addPlainParameter(Kit_VoiceMuteFromFxMask, -1, {-1, 15});

    declarePerformanceParameters();

    for (int track = 0; track < kLevelledTracks; ++track)
        addMachineParameterByNumber(levelIds()[static_cast<size_t>(track)], kTrackLevelRow, true, track);
}

Kit::~Kit() = default;

Sound& Kit::getSound(int track)
{
    // A track out of range gets the nearest sound and no error: -1 gives sound 0, and 4 gives
    // sound 3. Callers that must tell those apart have to check first.
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kSynthTracks - 1))];
}

const Sound& Kit::getSound(int track) const
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kSynthTracks - 1))];
}

bool Kit::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // An identifier the kit doesn't know is answered with false before anything is queued.
    return getParameterInfo(id) && queueTrackEntry(kEntryKind, 0, id, value);
}

bool Kit::transmitToMachine(const juce::Identifier& id)
{
    // The setup record is the catch-all, so both narrower routes must be tried before it; a
    // performance parameter that fell through would send the setup and not itself.
    if (isTableParameter(id))
        return transmitCurrentValue(id);
    if (const auto performance = performanceOf(id))
        return transmitPerformance(*performance);
    // The name, the poly and voice-mute values and anything the kit does not
    // know.
    return transmitKitSetup();
}

bool Kit::transmitKitSetup()
{
    // The setup goes out whole even when one value changed. Everything is gathered first, so a
    // missing name or value returns false with nothing written.
    juce::String name;
    if (! getStringValue(Kit_Name, name))
        return false;
    // Zeroed first, so a short name is padded with zeros; a name that fills the field has no
    // terminator, and a longer one is cut.
    LqAsyncKitSetupData record{};
    const std::string bytes = editor_core::toDeviceCharacterSet(name.toUpperCase());
    std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof record.name));
    for (size_t i = 0; i < std::size(kSetupValues); ++i)
    {
        int value = 0;
        if (! getValue(*kSetupValues[i], value))
            return false;
        // The ranges declared in the constructor lie within -1 to 127, so the narrowing loses
        // nothing and -1 stays -1.
        record.values[i] = static_cast<int8_t>(value);
    }
    LqAsyncKitSetupData unitOrder{};
    swapByteOrder(record, unitOrder);
    return writeRecord(kKitSetupRecordType, 0, reinterpret_cast<const uint8_t*>(&unitOrder),
                       static_cast<int>(sizeof unitOrder));
}

bool Kit::applyKitRecord(const kit_t& record)
{
    // The name may fill its field without a terminator, so the length search stops at the field's
    // size.
    setStringValueFromMachine(Kit_Name, std::string(record.name, strnlen(record.name, sizeof record.name)));
    for (int track = 0; track < kLevelledTracks; ++track)
        setValueFromMachine(levelIds()[static_cast<size_t>(track)], record.trackLevel[track], false);
    for (int track = 0; track < kSynthTracks; ++track)
        sounds[static_cast<size_t>(track)]->updateFromDevice(record.sound[track]);

    // Must follow the order of kSetupValues, since the two are matched by position;
    // polyLayeringEnabled, for one, feeds Kit_PolyUseTrackSounds. The assertion below checks the
    // count, not the order.
    const int32_t setupValues[] = {record.polyGroup,           record.polyMode,
                                   record.polyLayeringEnabled, record.polyUnisonDetune,
                                   record.polyUnisonPanSpread, record.voiceMuteFromMainMask,
                                   record.voiceMuteFromFxMask};
    static_assert(std::size(setupValues) == std::size(kSetupValues));
    for (size_t i = 0; i < std::size(kSetupValues); ++i)
        setValueFromMachine(*kSetupValues[i], setupValues[i], false);

    for (int performance = 0; performance < kPerformances; ++performance)
    {
        const perfParam_t& slot = record.perf[performance];
        // The value is read as a signed byte and scaled by 256: 64 becomes 16384 and -3 becomes
        // -768.
        setValueFromMachine(getKitPerformanceValueIdentifier(static_cast<unsigned>(performance)),
                            static_cast<int8_t>(slot.value) * 256, false);
        applyPerformanceRecord(slot, performance);
    }

    fx.updateFromDevice(record.fx);
    cv.updateFromDevice(record.cv);
    return true;
}

void Kit::startDataObjectThreads()
{
    startThreadIfStopped();
    fx.startThreadIfStopped();
    for (auto& sound : sounds)
        sound->startThreadIfStopped();
    cv.startThreadIfStopped();
}

std::vector<editor_core::MachineDataObject*> Kit::getDataObjectsInStopOrder()
{
    // The kit itself comes last, after the objects it owns. The pointers are borrowed and hold
    // only while the kit lives.
    std::vector<editor_core::MachineDataObject*> objects{&cv};
    for (auto& sound : sounds)
        objects.push_back(sound.get());
    objects.push_back(&fx);
    objects.push_back(this);
    return objects;
}

juce::String getTrackName(int track)
{
    static const std::array<juce::String, kLevelledTracks> names{"Track 1", "Track 2", "Track 3", "Track 4", "FX"};
    // The CV track, number 5, has no name here and gets an empty string like any other number
    // outside 0 to 4.
    if (track < 0 || track >= kLevelledTracks)
        return {};
    return names[static_cast<size_t>(track)];
}

juce::String getTrackDisplayName(const Kit& kit, int track)
{
    const juce::String name = getTrackName(track);
    // Needed before getSound, which clamps: the FX track would otherwise be shown with the name of
    // track 4's sound.
    if (track < 0 || track >= kSynthTracks)
        return name;
    juce::String soundName;
    if (kit.getSound(track).getStringValue(Sound_Name, soundName) && soundName.isNotEmpty())
        return name + " - " + soundName;
    return name;
}
} // namespace linqora::brennic::Brennic
