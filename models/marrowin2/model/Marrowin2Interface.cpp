/*
 * Turns the unit's notifications into changes of the kit, its sounds and effect block, and the
 * settings. A notification that carries a value is written to its object at once, while one that
 * announces a changed record starts an update job whose result comes back through an apply method.
 * Stored kits and sounds pass through an upgrade and a reader before their object sees them; setup
 * records go to it directly. The data objects must exist for as long as the interface listens,
 * since the handler uses them.
 */
#include "models/marrowin2/model/Marrowin2Interface.h"

#include "models/marrowin2/model/KitDataObject.h"
#include "models/marrowin2/model/SettingsDataObject.h"
#include "models/marrowin2/model/SoundDataObject.h"
#include "models/marrowin2/model/data/ParameterIdentifiers.h"
#include "models/marrowin2/model/data/ParameterTable.h"
#include "models/marrowin2/model/data/Serializer.h"
#include "models/marrowin2/model/data/StorageUpgrade.h"

#include <algorithm>
#include <cstring>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
using editor_core::LqAsyncParamData;

// Brings a track into 0..15: -3 gives 0 and 20 gives 15.
int lastTrack(int track)
{
    return std::clamp(track, 0, Marrowin2Interface::kTracks - 1);
}

// The notifications the shared base takes, by the unit's numbers.
constexpr editor_core::KitNotificationTypes kNotifications{
    .rowOfNumber = getLogicalParamIdFromLqId, .sound = 4, .soundSetup = 6, .kit = 13, .settings = 25,
    .settingsValue = 26, .patternSettings = 45, .soundPool = 37, .soundLibrary = 39, .totalRecallState = 42,
    .totalRecallSessionId = 43};
} // namespace

Marrowin2Interface::Marrowin2Interface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e,
                                       editor_core::MachineDataObject::Hooks hooks)
    : Marrowin2InterfaceBase(w, e, kTracks, {kPoolArea, kLibraryArea, kLibraryEntries, kLastLibraryPosition},
                             kNotifications, {kFxTrack, kKitLibraryArea, kKitsPerBank, kKitBanks})
{
    kit = editor_core::makeDataObject<Kit>(ioProcessor, hooks);
    // The callback lets the settings object ask for a fresh read of the kit without knowing this
    // interface.
    settings = editor_core::makeDataObject<Settings>(
        ioProcessor, [this] { updateKitAsync(); }, hooks);
    // Comes last because a notification may arrive from here on, and its handler uses kit and
    // settings.
    startListening();
}

Marrowin2Interface::~Marrowin2Interface()
{
    // The data objects are destroyed only after this body, so they are still there for a
    // notification handled before listening ends.
    stopListening();
}

// --- notifications -----------------------------------------------------------

bool Marrowin2Interface::handleNotification(uint8_t type, const LqAsyncParamData& d)
{
    switch (type)
    {
        case 5:
        {
            // An index past the last sound falls on the last one: 20 reaches sound 15.
            auto& sound = kit->getSound(std::min<int>(d.index, kTracks - 1));
            setFromMachine(sound, identifierOfNumber(sound, d.paramId, -1), d.value);
            break;
        }
        case 7:
        case 9:
            updateFxSetupAsync();
            break;
        case 8:
            setFromMachine(kit->getFx(), identifierOfNumber(kit->getFx(), d.paramId, -1), d.value);
            break;
        case 14:
            // The lookup gets the notification's index as well; for a sound the index has already
            // chosen the object, so that lookup passes -1.
            setFromMachine(*kit, identifierOfNumber(*kit, d.paramId, d.index), d.value);
            break;
        case 15:
            updateKitSetupAsync();
            break;
        case 16:
            updateKitVoiceConfigAsync();
            break;
        // Taken without effect: they end in the true below instead of the default's false.
        case 17:
        case 18:
        case 22:
            break;
        case 41:
            refreshKitLibraryPosition(d.value);
            break;
        case 44:
            // The editor's own copy of the unit's change, not the host's.
            if (d.index < kTracks)
                kit->setValueFromMachine(quillon2::getTrackPatternMuteIdentifier(d.index), d.value, false);
            break;
        // Tells the caller that the number was not handled here.
        default:
            return false;
    }
    return true;
}

// --- update jobs -------------------------------------------------------------

void Marrowin2Interface::updateKitVoiceConfigAsync()
{
    postRead<LqAsyncKitVoiceConfigData>(
        "UpdateKitSetup", 0, {0, 0},
        [this](std::shared_ptr<LqAsyncKitVoiceConfigData> r) { applyKitVoiceConfig(*r); });
}


// --- what the jobs hand over -------------------------------------------------

void Marrowin2Interface::applyKit(kitStorageContainer_t& stored)
{
    // A container with another head ends here, before the upgrade touches it, and the kit keeps
    // its values.
    if (! hasKitMagicHead(stored.header.head, kStorageMagicHead))
        return;
    // The upgrade brings the container to layout v3, the one readKit takes; the kit itself changes
    // only in the last step, from the decoded record.
    upgradeAndRead<KitRecord>(
        stored, upgradeKitStorage,
        [](KitRecord* decoded, const kitStorageContainer_t& upgraded) {
            return Serializer::readKit(decoded, &upgraded.v3);
        },
        [this](const KitRecord& decoded) { kit->updateFromDevice(decoded); });
}

void Marrowin2Interface::applySound(int track, soundStorageContainer_t& stored)
{
    // The same path as the kit's, but ending in layout v1 and without a test of the head here.
    upgradeAndRead<SoundRecord>(
        stored, upgradeSoundStorage,
        [](SoundRecord* decoded, const soundStorageContainer_t& upgraded) {
            return Serializer::readSound(decoded, &upgraded.v1);
        },
        [this, track](const SoundRecord& decoded) { kit->getSound(lastTrack(track)).updateFromDevice(decoded); });
}

void Marrowin2Interface::applySettings(const projectSettingsStorage_v1_t& stored)
{
    // Decoded into a separate, zeroed record, so that a read that fails leaves the settings object
    // as it was.
    auto decoded = std::make_unique<quillon2::Ferrowane::settings_t>();
    std::memset(decoded.get(), 0, sizeof(quillon2::Ferrowane::settings_t));
    if (Serializer::readSettings(decoded.get(), &stored))
        settings->updateFromDevice(*decoded);
}

void Marrowin2Interface::applyKitSetup(const LqAsyncKitSetupData& record)
{
    kit->applyKitSetup(record);
}

void Marrowin2Interface::applyKitVoiceConfig(const LqAsyncKitVoiceConfigData& record)
{
    kit->applyVoiceConfig(record);
}

void Marrowin2Interface::applySoundSetup(const LqAsyncSoundSetupData& record)
{
    // Dropped, not clamped as in applySound: clamping would put a setup for track 16 on sound 15.
    if (record.track >= kTracks)
        return;
    kit->getSound(record.track).applySetup(record);
}

} // namespace linqora::marrowin2::Ferrowane
