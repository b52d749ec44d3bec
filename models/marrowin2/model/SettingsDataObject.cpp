/*
 * Registers the settings parameters, queues single values as entries for the unit and copies a
 * settings read back into the object. The constructor hands the shared track helper a callback, so
 * that the mute, solo, global mode and level rows are registered through this object too. A
 * changed global mode mask passes through handleValueChanged, which decides whether the kit has to
 * be read again.
 */
#include "models/marrowin2/model/SettingsDataObject.h"

#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/common/TrackSettings.h"

#include <optional>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
constexpr int kLastSynthPage = 9;
} // namespace

Settings::Settings(editor_core::AsyncIoProcessor& io, KitReadRequest kitRead, Hooks hooks)
    : Marrowin2DataObject(io, std::move(hooks)), requestKitRead(std::move(kitRead))
{
    registerTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false, 0);
    addParameter(Settings_ActiveSynthParamPage, 0, {0, kLastSynthPage}, true);
    addUnrangedParameter(Settings_GridMode);
    quillon2::addTrackSettingsParameters(
        Settings_GlobalModeMask, {kMuteRow, kSoloRow, kGlobalModeRow, kTrackLevelRow},
        [this](const juce::Identifier& id, int row, bool exposed, std::optional<int> index) {
            registerTableParameter(id, row, exposed, index);
        });
}

Settings::~Settings() = default;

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
    // clearsBits comes first so that the new mask is taken in even when no kit read was supplied.
    // Going from 0b101 to 0b001 drops bit 2 and asks for a read; going on to 0b011 only adds a bit
    // and asks for nothing.
    if (globalModeMask.clearsBits(value) && requestKitRead)
        requestKitRead();
}

bool Settings::updateFromDevice(const quillon2::Ferrowane::settings_t& record)
{
    setValueFromMachine(Settings_ActiveEditTrack, record.activeEditTrack, false);
    setValueFromMachine(Settings_ActiveSynthParamPage, record.activeParamPage, false);
    quillon2::applyTrackMutes(*this, record);
    quillon2::applyTrackLevels(*this, Settings_GlobalModeMask, record);
    sendChangeMessage({});
    return true;
}
} // namespace linqora::marrowin2::Ferrowane
