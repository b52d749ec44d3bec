#include "models/quillon2/model/SettingsDataObject.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterTable.h"

#include <algorithm>

namespace linqora::quillon2::Ferrowane
{
namespace
{
constexpr int kOn = 256;
constexpr int kSynthPages = 10; // pages 0..9

// The level block's value 0 is the global mode mask, 1..16 the track levels.
constexpr int kGlobalModeMaskValue = 0;
constexpr int kFirstTrackLevelValue = 1;

const juce::Identifier& muteId(int track)
{
    return editor_core::getTrackMuteIdentifier(static_cast<unsigned>(track), kTrackCount);
}

const juce::Identifier& soloId(int track)
{
    return editor_core::getTrackSoloIdentifier(static_cast<unsigned>(track), kTrackCount);
}

const juce::Identifier& levelId(int track)
{
    return editor_core::getSettingsTrackLevelIdentifier(static_cast<unsigned>(track), kTrackCount);
}
} // namespace

Settings::Settings(editor_core::AsyncIoProcessor& io, KitUpdateRequest kitUpdate, Hooks hooks)
    : Quillon2DataObject(io, std::move(hooks)), ListedSampleSlots(kSampleSlots), requestKitUpdate(std::move(kitUpdate))
{
    addTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false, 0);
    addParameter(Settings_ActiveSynthParamPage, 0, {0, kSynthPages - 1}, true);
    describeParameter(Settings_ActiveSynthParamPage, [](ParameterInfo& info) { info.exposedToHost = true; });
    addUnrangedParameter(Settings_GridMode);
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(muteId(track), kMuteRow, true, track);
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(soloId(track), kSoloRow, true, track);
    addTableParameter(Settings_GlobalModeMask, kGlobalModeRow, false);
    for (int track = 0; track < kTrackCount; ++track)
        addTableParameter(levelId(track), kLevelRow, false, track);
}

Settings::~Settings()
{
    // The worker calls this object's transmit operations.
    stopThreadIfRunning();
}

bool Settings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    return queueTrackEntry(kEntryKind, 0, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier& id)
{
    return transmitRegisteredValue(id);
}

void Settings::handleValueChanged(const juce::Identifier& id, int value)
{
    if (id != Settings_GlobalModeMask)
        return;
    if (globalModeMask.clearsBits(value) && requestKitUpdate)
        requestKitUpdate();
}

bool Settings::updateFromDevice(const settings_t& record)
{
    setValueFromMachine(Settings_ActiveEditTrack, record.activeEditTrack, false);
    setValueFromMachine(Settings_ActiveSynthParamPage, record.activeParamPage, false);
    for (int track = 0; track < kTrackCount; ++track)
    {
        const int32_t bit = int32_t{1} << track;
        setValueFromMachine(muteId(track), (record.trackMuteMask & bit) != 0 ? kOn : 0, false);
        setValueFromMachine(soloId(track), (record.trackSoloMask & bit) != 0 ? kOn : 0, false);
    }
    for (int slot = 0; slot < kSampleSlots; ++slot)
    {
        storeSampleSlot(slot, record.sampleSlots[slot].words);
        sendChangeMessage({});
    }
    setValueFromMachine(Settings_GlobalModeMask, record.levels[kGlobalModeMaskValue], false);
    for (int track = 0; track < kTrackCount; ++track)
        setValueFromMachine(levelId(track), record.levels[kFirstTrackLevelValue + track], false);
    sendChangeMessage({});
    return true;
}
} // namespace linqora::quillon2::Ferrowane
