#include "models/quillon/model/KitDataObject.h"

#include "models/quillon/model/SettingsDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace linqora::quillon::Quillon
{
namespace
{
constexpr int kLevelRow = 10;
constexpr int kPatternMuteRow = 9;
constexpr int kLevelTag = 0;
constexpr int kPatternMuteTag = 1;

bool isPatternMute(const juce::Identifier& id)
{
    for (int track = 0; track < kTracks; ++track)
        if (kitPatternMuteIdentifier(track) == id)
            return true;
    return false;
}
} // namespace

juce::String getTrackName(int index)
{
    static const std::array<juce::String, 17> names{
        "1:Kick", "2:Snare", "3:Tom",  "4:Clap", "5:Cowbell", "6:Cl.Hat", "7:O.Hat", "8:Cymbal", "Midi A",
        "Midi B", "Midi C",  "Midi D", "Midi E", "Midi F",    "Midi G",   "Midi H",  "FX"};
    if (index < 0 || index >= static_cast<int>(names.size()))
        return {};
    return names[static_cast<size_t>(index)];
}

Kit::Kit(QuillonLink& owner, Hooks hooks)
    : QuillonDataObject(owner, hooks), fx(editor_core::makeDataObject<Fx>(owner, hooks))
{
    for (int track = 0; track < kTracks; ++track)
        sounds.push_back(editor_core::makeDataObject<Sound>(owner, track, hooks));

    addStringParameter(Kit_Name, "NEW KIT");
    for (int track = 0; track < kTracks; ++track)
        addTableParameter(kitTrackLevelIdentifier(track), kLevelRow, true, track, kLevelTag);
    for (int track = 0; track < kTracks; ++track)
        addTableParameter(kitPatternMuteIdentifier(track), kPatternMuteRow, true, track,
                          kPatternMuteTag);
}

Kit::~Kit() = default;

Sound& Kit::getSound(int track)
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
}

const Sound& Kit::getSound(int track) const
{
    return *sounds[static_cast<size_t>(std::clamp(track, 0, kTracks - 1))];
}

bool Kit::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueTrackEntry(isPatternMute(id) ? kPatternMuteEntryKind : kLevelEntryKind, 0, id, value);
}

bool Kit::transmitToMachine(const juce::Identifier& id)
{
    return transmitValueOrRecord(id, [this] { return transmitName(); });
}

bool Kit::transmitName()
{
    juce::String name;
    if (! getStringValue(Kit_Name, name))
        return false;
    const auto field = toDeviceName(name);
    return writeRecord(kNameRecordType, 0, reinterpret_cast<const uint8_t*>(field.data()),
                       static_cast<int>(field.size()));
}

bool Kit::updateFromDevice(const KitRecord& record)
{
    setStringValueFromMachine(Kit_Name, std::string(record.name, strnlen(record.name, sizeof record.name)));
    for (int track = 0; track < kTracks; ++track)
        setValueFromMachine(kitTrackLevelIdentifier(track), record.trackLevels[track], false);
    for (int track = 0; track < kTracks; ++track)
        getSound(track).updateFromDevice(record.sounds[track]);

    // A block the settings make global keeps the settings record's values.
    int mask = 0;
    const Settings* settings = link.getSettings();
    if (settings == nullptr || ! settings->getValue(Settings_GlobalModeMask, mask))
        mask = 0;
    const std::span<const uint16_t, kDeviceParameters> values(record.fx.values);
    if ((mask & Settings::kGlobalInputs) == 0)
        fx->setParams43To52(values.subspan<43, 10>());
    if ((mask & Settings::kGlobalCompressor) == 0)
        fx->setParams33To42(values.subspan<33, 10>());
    if ((mask & Settings::kGlobalDelay) == 0)
        fx->setParams17To24(values.subspan<17, 8>());
    if ((mask & Settings::kGlobalReverb) == 0)
        fx->setParams25To32(values.subspan<25, 8>());
    return true;
}

juce::String Kit::getTrackName(int track) const
{
    juce::String name = Quillon::getTrackName(track);
    if (track < 0 || track >= kTracks)
        return name;
    juce::String soundName;
    if (getSound(track).getStringValue(Sound_Name, soundName) && soundName.isNotEmpty())
        name << " - " << soundName;
    return name;
}
} // namespace linqora::quillon::Quillon
