/*
 * Keeps the editor's kit, settings and sample file system in step with the unit.
 * handleNotification either stores a single changed value at once or posts a read job for the
 * record behind it; the job's answer goes to an apply method, which writes it into the data
 * objects. New settings also start reads for the samples they name. The handlers dereference the
 * data objects, so listening starts after these are built and stops before they go.
 */
#include "models/quillon2/model/Quillon2Interface.h"

#include "editor/core/CommonReadJobs.h"
#include "editor/core/DeviceCharacterSet.h"
#include "editor/core/ModulationSlots.h"
#include "editor/core/link/JobNamePredicate.h"
#include "models/quillon2/model/KitDataObject.h"
#include "models/quillon2/model/SettingsDataObject.h"
#include "models/quillon2/model/SoundDataObject.h"
#include "models/quillon2/model/common/SoundModulation.h"
#include "models/quillon2/model/data/ParameterIdentifiers.h"
#include "models/quillon2/model/data/ParameterTable.h"
#include "models/quillon2/model/data/Serializer.h"
#include "models/quillon2/model/data/StorageUpgrade.h"
#include "models/torvasse/model/shared/SampleUpdates.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace linqora::quillon2::Ferrowane
{
namespace
{
using editor_core::LqAsyncParamData;

// A name that fills its field has no closing zero, so the length is capped: KICK and a zero give
// four bytes, sixteen letters in a 16-byte field give sixteen.
std::string bytesUpToZero(const uint8_t* bytes, size_t capacity)
{
    return std::string(reinterpret_cast<const char*>(bytes),
                       strnlen(reinterpret_cast<const char*>(bytes), capacity));
}

// The notifications the shared base takes, by the unit's numbers.
constexpr editor_core::KitNotificationTypes kNotifications{
    .rowOfNumber = getLogicalParamIdFromLqId, .sound = 4, .soundSetup = 6, .kit = 14, .settings = 26,
    .settingsValue = 27, .patternSettings = 46, .soundPool = 38, .soundLibrary = 40, .totalRecallState = 43,
    .totalRecallSessionId = 44};
} // namespace

Quillon2Interface::Quillon2Interface(editor_core::LqAsyncDataWorker& w, editor_link::JobExecutor& e,
                                     editor_core::MachineDataObject::Hooks hooks)
    : Quillon2InterfaceBase(w, e, kTracks, {kPoolArea, kLibraryArea, kLibraryEntries, kLastLibraryPosition},
                            kNotifications, {kFxTrack, kKitLibraryArea, kKitsPerBank, kKitBanks}),
      sampleCommands(ioProcessor, kSampleFileSystemArea)
{
    kit = editor_core::makeDataObject<Kit>(ioProcessor, hooks);
    settings = editor_core::makeDataObject<Settings>(
        ioProcessor, [this] { updateKitAsync(); }, hooks);
    sampleFileSystem = std::make_unique<torvasse::SampleFileSystem>(*this);
    // Last, since a notification may reach the kit, the settings or the file system as soon as
    // listening starts.
    startListening();
}

Quillon2Interface::~Quillon2Interface()
{
    // Listening ends before the file system goes, because the answers to file name and listing
    // reads are written into it.
    stopListening();
    sampleFileSystem.reset();
}

std::optional<SampleDetails> Quillon2Interface::getSampleDetails(uint32_t sampleKey) const
{
    // The key is looked up as an int, the same conversion applySampleInfo stores it with, so keys
    // above 0x7fffffff still match.
    return settings->getSampleDetails(static_cast<int>(sampleKey));
}

// --- notifications -----------------------------------------------------------

bool Quillon2Interface::handleNotification(uint8_t type, const LqAsyncParamData& d)
{
    // True means the type is dealt with, even if nothing was changed; an unlisted type returns
    // false to the caller.
    switch (type)
    {
        case 5:
        {
            auto& sound = kit->getSound(std::min<int>(d.index, kTracks - 1));
            setFromMachine(sound, firstIdentifierOfNumber(sound, d.paramId), d.value);
            break;
        }
        case 7:
            updateSampleSlicesAsync(d.index);
            break;
        case 8:
        case 10:
            updateFxSetupAsync();
            break;
        case 9:
            setFromMachine(kit->getFx(), firstIdentifierOfNumber(kit->getFx(), d.paramId), d.value);
            break;
        case 15:
            // Unlike for a sound or the FX track, the number alone is not enough here: the kit
            // keeps a level per track, and the index takes part in finding it.
            setFromMachine(*kit, identifierOfNumber(*kit, d.paramId, d.index), d.value);
            break;
        case 16:
            updateKitSetupAsync();
            break;
        case 18:
        case 19:
        case 23:
            break;
        case 42:
            refreshKitLibraryPosition(d.value);
            break;
        case 45:
            // The editor's own copy of the unit's change, not the host's.
            if (d.index < kTracks)
                kit->setValueFromMachine(getTrackPatternMuteIdentifier(d.index), d.value, false);
            break;
        default:
            return false;
    }
    return true;
}

// --- update jobs -------------------------------------------------------------

void Quillon2Interface::updateSampleSlicesAsync(int track)
{
    // The captured track decides where the answer goes; applySampleSlices drops the answer if the
    // track is out of range.
    const auto t = static_cast<uint32_t>(track);
    postRead<LqAsyncSampleSlicesData>(
        "UpdateSampleSlices", t, {t, 0},
        [this, track](std::shared_ptr<LqAsyncSampleSlicesData> r) { applySampleSlices(track, *r); });
}

void Quillon2Interface::updateSampleInfoAsync(uint32_t first, uint32_t second)
{
    // Runs under the name that fetchMissingSamples removes by, so a newer settings record can
    // withdraw it. The waveform read below works the same way.
    postRead<LqAsyncSampleFsFileInfo>(torvasse::kSampleInfoJobName, 0, {first, second},
                                      [this](std::shared_ptr<LqAsyncSampleFsFileInfo> r) { applySampleInfo(*r); });
}

void Quillon2Interface::updateSampleWaveformAsync(uint32_t first, uint32_t second)
{
    postRead<LqAsyncSampleWaveformInfo>(
        torvasse::kSampleWaveformJobName, 0, {first, second},
        [this](std::shared_ptr<LqAsyncSampleWaveformInfo> r) { applySampleWaveform(*r); });
}

void Quillon2Interface::updateSampleFilenameAsync(int node)
{
    // The file information record, asked for by node number.
    editor_core::postReadJob<LqAsyncSampleFsFileInfo>(
        ReadType::kFileName, executor, worker, torvasse::kFileNameJobName, 0, {static_cast<uint32_t>(node), 0},
        [this](std::shared_ptr<LqAsyncSampleFsFileInfo> info) {
            // Filed under the node the answer names, not the one asked for.
            sampleFileSystem->setFileName(static_cast<int>(info->node()),
                                          editor_core::fromDeviceCharacterSet(info->nameBytes()));
        });
}

void Quillon2Interface::updateSampleDirListingAsync(int directory)
{
    editor_core::postReadJob<SampleDirListing>(
        ReadType::kDirListing, executor, worker, torvasse::kDirListingJobName, 0,
        {static_cast<uint32_t>(directory), 0}, [this](std::shared_ptr<SampleDirListing> listing) {
            // A node handed back through the callback gets its own file name read, whose answer
            // ends in setFileName.
            torvasse::applyDirectoryListing(*sampleFileSystem, *listing,
                                            [this](int node) { updateSampleFilenameAsync(node); });
        });
}

// --- what the jobs hand over -------------------------------------------------

void Quillon2Interface::applyKit(kitStorageContainer_t& stored)
{
    // A record without the expected head is dropped and the kit keeps what it has.
    if (! hasKitMagicHead(stored.header.head, kStorageMagicHead))
        return;
    upgradeAndRead<kit_t>(
        stored, upgradeKitStorage,
        [](kit_t* decoded, const kitStorageContainer_t& upgraded) {
            // Reads only the v4 form, so the upgrade has to come first.
            return Serializer::readKit(decoded, &upgraded.v4);
        },
        [this](const kit_t& decoded) { kit->updateFromDevice(decoded); });
}

void Quillon2Interface::applySound(int track, soundStorageContainer_t& stored)
{
    upgradeAndRead<sound_t>(
        stored, upgradeSoundStorage,
        [](sound_t* decoded, const soundStorageContainer_t& upgraded) {
            return Serializer::readSound(decoded, &upgraded.v3);
        },
        [this, track](const sound_t& decoded) {
            // Clamped, so -1 writes track 0 and 16 writes track 15.
            kit->getSound(std::clamp(track, 0, kTracks - 1)).updateFromDevice(decoded);
        });
}

void Quillon2Interface::applySettings(const projectSettingsStorage_v1_t& stored)
{
    auto decoded = std::make_unique<settings_t>();
    // The record starts as zeros, so whatever the reader leaves alone is zero.
    std::memset(decoded.get(), 0, sizeof(settings_t));
    // On failure the settings stay as they are and no sample is fetched.
    if (! Serializer::readSettings(decoded.get(), &stored))
        return;
    settings->updateFromDevice(*decoded);
    fetchMissingSamples(*decoded);
}

void Quillon2Interface::fetchMissingSamples(const settings_t& record)
{
    // Reads queued for an earlier record are withdrawn first, or they would run beside the ones
    // posted below, for samples the new record may no longer name.
    executor.removeJobs(editor_link::JobNamePredicate(torvasse::kSampleInfoJobName));
    executor.removeJobs(editor_link::JobNamePredicate(torvasse::kSampleWaveformJobName));
    std::vector<torvasse::SampleKey> samples;
    samples.reserve(kSampleSlotEntries);
    // Each slot's words 1 and 2: the sample key and the second value.
    for (const auto& slot : record.sampleSlots)
        samples.push_back({static_cast<int>(slot.words[1]), static_cast<int>(slot.words[2])});
    // The first callback asks for a sample's information, the second for its waveform. Casting
    // each word to int and back keeps its bits: 0xffffffff becomes -1 and then 0xffffffff again.
    torvasse::postSampleFetches(
        samples, settings->getSampleInfoCache(), settings->getWaveformCache(),
        [this](torvasse::SampleKey s) {
            updateSampleInfoAsync(static_cast<uint32_t>(s.hash), static_cast<uint32_t>(s.size));
        },
        [this](torvasse::SampleKey s) {
            updateSampleWaveformAsync(static_cast<uint32_t>(s.hash), static_cast<uint32_t>(s.size));
        });
}

void Quillon2Interface::applyKitSetup(const LqAsyncKitSetupData& record)
{
    kit->setStringValueFromMachine(Kit_Name, bytesUpToZero(record.name, sizeof record.name));
}

void Quillon2Interface::applySoundSetup(const LqAsyncSoundSetupData& r)
{
    // A record for a track out of range is dropped here, because getSound would turn it into the
    // last track.
    if (r.track >= kTracks)
        return;
    Sound& sound = kit->getSound(r.track);
    sound.setStringValueFromMachine(Sound_Name, bytesUpToZero(r.name, sizeof r.name));
    sound.setValueFromMachine(Sound_Tags, static_cast<int32_t>(r.tags), false);
    const std::pair<const juce::Identifier*, uint8_t> bytes[] = {
        {&Sound_MachineType, r.machineType},
        {&Sound_FilterMachineType, r.filterMachineType},
        {&Sound_VelocityVolMode, r.velocityVolMode},
        {&Sound_PitchBendDepth, r.pitchBendDepth},
        {&Sound_Transpose, static_cast<uint8_t>(r.transpose)},
        {&Sound_PlayMode, r.playMode},
        {&Sound_MonoNotePriority, r.monoNotePriority},
        {&Sound_Portamento_Type, r.portamentoType},
        {&Sound_Portamento_Slope, r.portamentoSlope},
        {&Sound_Portamento_Amount, r.portamentoAmount},
        {&Sound_Portamento_Style, r.portamentoStyle},
        {&Sound_Portamento_Gating, r.portamentoGating},
    };
    // The table carries bytes unsigned and the sign comes back here: a transpose of -12 is held as
    // 244 and stored as -12. A byte of 128 or more turns negative in any row, so only signed
    // values may use that range.
    for (const auto& [id, value] : bytes)
        sound.setValueFromMachine(*id, static_cast<int8_t>(value), false);

    // The six controller sources in record order; a slot's destination is a
    // stored index, which the parameter holds as its block index << 8.
    const auto& sources = soundModulationSources();
    for (int s = 0; s < 6; ++s)
    {
        // Relies on the source numbers being consecutive: with velocity at 3, the record's rows 0
        // to 5 are sources 3 to 8. A source not in the map is skipped and its slots stay
        // unchanged.
        const auto found = sources.find(kSourceVelocity + s);
        if (found == sources.end())
            continue;
        std::array<editor_core::ModulationSlot, 4> slots;
        for (size_t slot = 0; slot < slots.size(); ++slot)
        {
            const auto& stored = r.modulation[s][slot];
            slots[slot] = {stored.depth, blockIndexOfStoredIndex(stored.destination)};
        }
        editor_core::setModulationSlots(sound, found->second, slots);
    }
}

void Quillon2Interface::applySampleSlices(int track, const LqAsyncSampleSlicesData& record)
{
    // Tracks are not clamped here, or the slices of a track past the end would go to track 15.
    if (track < 0 || track >= kTracks)
        return;
    kit->getSound(track).getSlicesCache().setSlices(std::span<const slice_t>(record.slices));
}

void Quillon2Interface::applySampleInfo(const LqAsyncSampleFsFileInfo& record)
{
    settings->storeSampleInfo(static_cast<int>(record.sampleKey()),
                              editor_core::fromDeviceCharacterSet(record.nameBytes()),
                              {record.stereo != 0, record.frames()});
}

void Quillon2Interface::applySampleWaveform(const LqAsyncSampleWaveformInfo& record)
{
    // Each channel's first outline is its upper, its second the lower.
    const auto& o = record.outlines;
    // Outlines 0 and 1 belong to the first channel, 2 and 3 to the second, so o[2] is the second
    // channel's upper.
    settings->getWaveformCache().addWaveform(record.head, record.secondChannel != 0, o[0].data(), o[1].data(),
                                             o[2].data(), o[3].data());
}

} // namespace linqora::quillon2::Ferrowane
