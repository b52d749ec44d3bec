/*
 * Mirrors the unit's project settings as parameters, sends edits back and passes global effect
 * levels on to the effect block. The constructor registers the parameters, some from table rows
 * and some without a range. Edits leave as track entries, while updateFromDevice takes in a whole
 * settings record: first the plain values, then the mask, then the effect groups that the mask
 * makes global. handleValueChanged reacts to the mask alone, since losing a global group means the
 * kit's own values are needed again.
 */
#include "models/marrowin/model/SettingsDataObject.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/marrowin/model/FxDataObject.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"

#include <array>

namespace linqora::marrowin::Marrowin
{
namespace
{
constexpr int kSettingsStageTwo = 1; // the mask and the levels follow the older settings
// The value of a mute or solo that is on; off is 0.
constexpr int kOn = 256;

// Where each group's values start among the global levels' effect values:
// master, overdrive, chorus, delay, reverb, in the order the unit stores them.
struct StoredGroup
{
    int bit;
    int firstSlot;
    int lastSlot;
    int firstValue;
};
// The five ranges cover effect values 0 to 33 without gap or overlap: master 0..10, overdrive 11,
// chorus 12..18, delay 19..26, reverb 27..33. A group that grows moves the firstValue of those
// stored after it.
constexpr std::array<StoredGroup, 5> kStoredGroups{{
    {kGlobalChorus, 17, 23, 12},
    {kGlobalDelay, 24, 31, 19},
    {kGlobalReverb, 32, 38, 27},
    {kGlobalMaster, 39, 49, 0},
    {kGlobalOverdrive, 50, 50, 11},
}};

const juce::Identifier& muteId(int track)
{
    return editor_core::getTrackMuteIdentifier(static_cast<unsigned>(track), Settings::kMuteSoloTracks);
}

const juce::Identifier& soloId(int track)
{
    return editor_core::getTrackSoloIdentifier(static_cast<unsigned>(track), Settings::kMuteSoloTracks);
}

const juce::Identifier& levelId(int track)
{
    return editor_core::getSettingsTrackLevelIdentifier(static_cast<unsigned>(track), kTrackCount);
}
} // namespace

Settings::Settings(editor_core::AsyncIoProcessor& io, KitReadRequest kitRead, Hooks hooks)
    : MarrowinDataObject(io, std::move(hooks)), requestKitRead(std::move(kitRead))
{
    addTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false);
    addUnrangedParameter(Settings_ActiveSynthParamPage);
    addUnrangedParameter(Settings_ActiveScalePage);
    addUnrangedParameter(Settings_ActiveBank);
    addUnrangedParameter(Settings_GridMode);
    for (int track = 0; track < kMuteSoloTracks; ++track)
        addTableParameter(muteId(track), kMuteRow, true, track);
    for (int track = 0; track < kMuteSoloTracks; ++track)
        addTableParameter(soloId(track), kSoloRow, true, track);
    addTableParameter(Settings_GlobalModeMask, kGlobalModeRow, false, std::nullopt, kSettingsStageTwo);
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(levelId(track), kTrackLevelRow, false, track, kSettingsStageTwo);
}

Settings::~Settings() = default;

bool Settings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueTrackEntry(kEntryKind, 0, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier& id)
{
    if (! isTableParameter(id))
        return false;
    return transmitCurrentValue(id);
}

void Settings::handleValueChanged(const juce::Identifier& id, int value)
{
    if (id != Settings_GlobalModeMask)
        return;
    // clearsBits stands first so that the follower sees each new mask even when no kit read was
    // supplied. Going from 6 to 4 clears a bit and asks for the kit; going from 4 to 6 clears
    // none.
    if (globalModeMask.clearsBits(value) && requestKitRead)
        requestKitRead();
}

int Settings::getGlobalModeMask() const
{
    return valueOr0(Settings_GlobalModeMask);
}

bool Settings::updateFromDevice(const settings_t& record, Fx& fx)
{
    // The pages, the bank and the grid mode have no range: stored as they are.
    storeUnrangedValue(Settings_ActiveSynthParamPage, record.activeParamPage);
    storeUnrangedValue(Settings_ActiveScalePage, record.activeScalePage);
    storeUnrangedValue(Settings_ActiveBank, record.activeBank);
    setValueFromMachine(Settings_ActiveEditTrack, record.activeTrack, false);
    for (int track = 0; track < kTrackCount; ++track)
    {
        // Track 2 gives bit 4, so a mute mask of 5 mutes tracks 0 and 2. The mutes and solos of
        // tracks 4 to 7 are left as they were.
        const int bit = 1 << track;
        setValueFromMachine(muteId(track), (record.trackMuteMask & bit) != 0 ? kOn : 0, false);
        setValueFromMachine(soloId(track), (record.trackSoloMask & bit) != 0 ? kOn : 0, false);
        setValueFromMachine(levelId(track), record.levels.trackLevel[track], false);
    }
    storeUnrangedValue(Settings_GridMode, record.stepRecordMode);

    const int mask = record.levels.globalLevels;
    setValueFromMachine(Settings_GlobalModeMask, mask, false);
    for (const auto& group : kStoredGroups)
    {
        if ((mask & group.bit) == 0)
            continue;
        // For the delay, slot 26 reads effect value 19 + 26 - 24 = 21.
        for (int slot = group.firstSlot; slot <= group.lastSlot; ++slot)
            fx.setSlot(slot, record.levels.effectLevels[group.firstValue + slot - group.firstSlot]);
    }
    sendChangeMessage({});
    return true;
}
} // namespace linqora::marrowin::Marrowin
