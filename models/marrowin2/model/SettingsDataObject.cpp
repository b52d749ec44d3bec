#include "models/marrowin2/model/SettingsDataObject.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"

namespace linqora::marrowin2::Ferrowane
{
namespace
{
constexpr int kOn = 256;
constexpr int kLastSynthPage = 9;
// The settings record's level words: the global mode mask, then the tracks'.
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

Settings::Settings(editor_core::AsyncIoProcessor& io, KitReadRequest kitRead, Hooks hooks)
    : Marrowin2DataObject(io, std::move(hooks)), requestKitRead(std::move(kitRead))
{
    registerTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false, 0);
    addParameter(Settings_ActiveSynthParamPage, 0, {0, kLastSynthPage}, true);
    addUnrangedParameter(Settings_GridMode);
    for (int track = 0; track < kTrackCount; ++track)
        registerTableParameter(muteId(track), kMuteRow, true, track);
    for (int track = 0; track < kTrackCount; ++track)
        registerTableParameter(soloId(track), kSoloRow, true, track);
    registerTableParameter(Settings_GlobalModeMask, kGlobalModeRow, false);
    for (int track = 0; track < kTrackCount; ++track)
        registerTableParameter(levelId(track), kTrackLevelRow, false, track);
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
    if (globalModeMask.clearsBits(value) && requestKitRead)
        requestKitRead();
}

bool Settings::updateFromDevice(const quillon2::Ferrowane::settings_t& record)
{
    setValueFromMachine(Settings_ActiveEditTrack, record.activeEditTrack, false);
    setValueFromMachine(Settings_ActiveSynthParamPage, record.activeParamPage, false);
    for (int track = 0; track < kTrackCount; ++track)
    {
        const int32_t bit = int32_t{1} << track;
        setValueFromMachine(muteId(track), (record.trackMuteMask & bit) != 0 ? kOn : 0, false);
        setValueFromMachine(soloId(track), (record.trackSoloMask & bit) != 0 ? kOn : 0, false);
    }
    setValueFromMachine(Settings_GlobalModeMask, record.levels[kGlobalModeMaskValue], false);
    for (int track = 0; track < kTrackCount; ++track)
        setValueFromMachine(levelId(track), record.levels[kFirstTrackLevelValue + track], false);
    sendChangeMessage({});
    return true;
}
} // namespace linqora::marrowin2::Ferrowane
