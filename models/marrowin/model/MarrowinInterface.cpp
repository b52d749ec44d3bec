/*
 * Keeps the editor's kit and settings in step with the unit. A notification either sets one value
 * at once or posts a read job, and the job later hands its record to the matching apply method.
 * Stored kits and sounds are upgraded, then decoded, and only then reach the data objects, so a
 * rejected record leaves the earlier values in place. The kit and the settings depend on each
 * other: a kit is applied with the settings' mask of global effect groups, and settings are
 * applied with the kit's effect block at hand.
 */
#include "models/marrowin/model/MarrowinInterface.h"

#include "foundation/VostrelLogger.h"
#include "models/marrowin/model/KitDataObject.h"
#include "models/marrowin/model/SettingsDataObject.h"
#include "models/marrowin/model/SoundDataObject.h"
#include "models/marrowin/model/data/ParameterIdentifiers.h"
#include "models/marrowin/model/data/ParameterTable.h"
#include "models/marrowin/model/data/Serializer.h"
#include "models/marrowin/model/data/StorageUpgrade.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

namespace linqora::marrowin::Marrowin
{
namespace
{
using editor_core::LqAsyncParamData;

// The mute parameter takes this value when a track is muted and 0 when it is not.
constexpr int kPatternMuteOn = 256;

int lastTrack(int track)
{
    // Bends a bad index to the nearest track instead of rejecting it: 9 gives 3 and -1 gives 0, so
    // the result can index the sounds directly.
    return std::clamp(track, 0, MarrowinInterface::kTracks - 1);
}

// The notifications the shared base takes, by the unit's numbers.
constexpr editor_core::KitNotificationTypes kNotifications{
    .rowOfNumber = getLogicalParamIdFromLqId, .sound = 4, .soundSetup = 6, .kit = 13, .settings = 25,
    .settingsValue = 26, .patternSettings = 43, .soundPool = 37, .soundLibrary = 39, .totalRecallState = 40,
    .totalRecallSessionId = 41};
} // namespace

MarrowinInterface::MarrowinInterface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e,
                                     editor_core::MachineDataObject::Hooks hooks)
    : MarrowinInterfaceBase(w, e, kTracks, {kPoolArea, kLibraryArea, kLibraryEntries, kLastLibraryPosition},
                            kNotifications)
{
    kit = editor_core::makeDataObject<Kit>(ioProcessor, hooks);
    // The callback posts a fresh kit read, because applyKit filters the effect block by the mask
    // the settings hold at that moment.
    settings = editor_core::makeDataObject<Settings>(
        ioProcessor, [this] { updateKitAsync(); }, hooks);
    // Last, because a notification may arrive as soon as listening starts and its handler
    // dereferences both the kit and the settings.
    startListening();
}

MarrowinInterface::~MarrowinInterface()
{
    // Must happen here and not in a base destructor: after this body the kit and settings go, and
    // a virtual call would no longer reach this class's handleNotification.
    stopListening();
}

// --- processor face ----------------------------------------------------------

void MarrowinInterface::postOpenUpdates()
{
    // The settings first: a kit read leaves out the effect groups they hold.
    updateSettingsAsync();
    updateKitAsync();
    for (int track = 0; track < kTracks; ++track)
        updateSoundSetupAsync(track);
    updatePatternSettingsSetupAsync();
    updateSoundPoolListingAsync();
    for (int bank = 0; bank < kLibraryBanks; ++bank)
        updateSoundLibraryBankListingAsync(bank);
    updateTotalRecallSessionIdAsync();
}

// --- notifications -----------------------------------------------------------

bool MarrowinInterface::handleNotification(uint8_t type, const LqAsyncParamData& d)
{
    // The result tells the caller whether the type was recognised. Types 17, 18 and 22 count as
    // recognised but change nothing, while an unlisted type returns false.
    switch (type)
    {
        case 5:
        {
            auto& sound = kit->getSound(lastTrack(d.index));
            setFromMachine(sound, firstIdentifierOfNumber(sound, d.paramId), d.value);
            break;
        }
        case 7:
            updateFxSetupAsync();
            break;
        case 8:
            setFromMachine(kit->getFx(), firstIdentifierOfNumber(kit->getFx(), d.paramId), d.value);
            break;
        case 14:
        {
            // The number alone does not settle a kit parameter, so the index goes into the lookup
            // too. A pair that matches nothing yields a null identifier and the value is dropped.
            const auto id = identifierOfNumber(*kit, d.paramId, d.index);
            if (! id.isNull())
                kit->setValueClamped(id, d.value, true);
            break;
        }
        case 16:
            updateKitVoiceConfigAsync();
            break;
        case 17:
        case 18:
        case 22:
            break;
        case 42:
            // The editor's own copy of the unit's change, not the host's.
            if (d.index < kTracks)
                kit->setValueClamped(getKitPatternTrackMuteIdentifier(d.index), d.value, false);
            break;
        default:
            return false;
    }
    return true;
}

// --- update jobs -------------------------------------------------------------

void MarrowinInterface::updateFxSetupAsync()
{
    postRead<fxSetupStorageContainer_t>(
        "UpdateFxSetup", Fx::kEntryIndex, {Fx::kEntryIndex, 0},
        [this](std::shared_ptr<fxSetupStorageContainer_t> stored) { applyFxSetup(*stored); });
}

void MarrowinInterface::updateKitVoiceConfigAsync()
{
    postRead<LqAsyncKitVoiceConfigData>(
        "UpdateKitSetup", 0, {0, 0},
        [this](std::shared_ptr<LqAsyncKitVoiceConfigData> r) { applyKitVoiceConfig(*r); });
}

// --- what the jobs hand over -------------------------------------------------

void MarrowinInterface::applyKit(kitStorageContainer_t& stored)
{
    // The upgrade works in place, on the job's own copy.
    if (! upgradeKitStorage(&stored))
        return;
    auto decoded = std::make_unique<kit_t>();
    // The decoder takes the v11 layout, which the stored record has only after the upgrade above,
    // so the two steps cannot be swapped.
    if (! Serializer::readKit(decoded.get(), &stored.v11))
        return;
    // The kit record is the one place the unit tells the kit's name; the
    // field is full without a terminator.
    kit->setStringValueFromMachine(Kit_Name,
                                   std::string(decoded->name, strnlen(decoded->name, sizeof decoded->name)));
    for (int track = 0; track < kTracks; ++track)
        kit->setValueClamped(getKitTrackLevelIdentifier(track), decoded->trackLevel[track], false);
    // The same call serves a voice configuration that arrives alone, so both routes end in the
    // same kit state.
    kit->applyVoiceConfig(decoded->voiceConfig);
    for (int track = 0; track < kTracks; ++track)
        kit->getSound(track).updateFromDevice(decoded->sounds[track]);
    kit->getFx().updateFromDevice(decoded->fx, settings->getGlobalModeMask());
}

void MarrowinInterface::applySound(int track, soundStorageContainer_t& stored)
{
    if (! upgradeSoundStorage(&stored))
        return;
    auto decoded = std::make_unique<sound_t>();
    // A track out of range is clamped here, so the sound still lands on an existing track;
    // applySoundSetup drops such a record instead.
    if (Serializer::readSound(decoded.get(), &stored.v6))
        kit->getSound(lastTrack(track)).updateFromDevice(*decoded);
}

void MarrowinInterface::applyFxSetup(fxSetupStorageContainer_t& stored)
{
    if (! upgradeFxSetupStorage(&stored))
        return;
    auto decoded = std::make_unique<fx_t>();
    // Checked, and left there: the kit and the single values carry the block.
    Serializer::readFxParams(decoded.get(), &stored.v2);
}

void MarrowinInterface::applySettings(const projectSettingsStorage_v7_t& stored)
{
    auto decoded = std::make_unique<settings_t>();
    if (Serializer::readSettings(decoded.get(), &stored))
        settings->updateFromDevice(*decoded, kit->getFx());
}

void MarrowinInterface::applySoundSetup(const LqAsyncSoundSetupData& record)
{
    if (record.track >= kTracks)
        return;
    kit->getSound(record.track).applySetup(record);
}

void MarrowinInterface::applyPatternSettings(const PatternSettingsSetup& record)
{
    // The record's first byte is the track mask, bit t for track t + 1.
    const auto trackMask = static_cast<uint8_t>(record.patternMuteMask >> 8);
    for (int track = 0; track < kTracks; ++track)
        kit->setValueClamped(getKitPatternTrackMuteIdentifier(track),
                             ((trackMask >> track) & 1) != 0 ? kPatternMuteOn : 0, false);
}

void MarrowinInterface::applyKitVoiceConfig(const LqAsyncKitVoiceConfigData& record)
{
    kit->applyVoiceConfig(record);
}

} // namespace linqora::marrowin::Marrowin
