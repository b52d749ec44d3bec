/*
 * Carries the project settings between the editor and the unit. The constructor registers the
 * parameters; an edit then leaves as one queued entry, while a received record is written into the
 * parameters and the sample slots and, for the blocks its mask marks as global, into the kit's FX
 * object. Lookups by slot go through the stored slot words to the sample caches.
 */
#include "models/quillon/model/SettingsDataObject.h"

#include "editor/core/TrackSettingsIdentifiers.h"
#include "models/quillon/model/KitDataObject.h"
#include "models/quillon/model/data/ParameterIdentifiers.h"

namespace linqora::quillon::Quillon
{
namespace
{
constexpr int kActiveTrackRow = 15;
constexpr int kMuteRow = 8;
constexpr int kSoloRow = 7;
constexpr int kGlobalModeRow = 16;
constexpr int kLevelRow = 10;
constexpr int kOn = 256;

const juce::Identifier& muteId(unsigned track)
{
    return editor_core::getTrackMuteIdentifier(track, Settings::kMutedTracks);
}

const juce::Identifier& soloId(unsigned track)
{
    return editor_core::getTrackSoloIdentifier(track, Settings::kSoloTracks);
}

const juce::Identifier& levelId(unsigned track)
{
    return editor_core::getSettingsTrackLevelIdentifier(track, Settings::kLevelTracks);
}
} // namespace

Settings::Settings(QuillonLink& owner, Hooks hooks)
    : QuillonDataObject(owner, std::move(hooks)), ListedSampleSlots(kSampleSlots)
{
    addTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false, 0, 0);
    addWholeWordParameter(Settings_ActiveSynthParamPage);
    // What the grid mode holds is not settled: no range, so nothing from the
    // unit changes it.
    addUnrangedParameter(Settings_GridMode);
    // The tracks share one table row and are told apart by the index in the fourth argument: track
    // 5's mute is row 8 with index 5.
    for (unsigned track = 0; track < kMutedTracks; ++track)
        addTableParameter(muteId(track), kMuteRow, true, static_cast<int>(track), 0);
    for (unsigned track = 0; track < kSoloTracks; ++track)
        addTableParameter(soloId(track), kSoloRow, true, static_cast<int>(track), 0);
    addTableParameter(Settings_GlobalModeMask, kGlobalModeRow, false, std::nullopt, 1);
    for (unsigned track = 0; track < kLevelTracks; ++track)
        addTableParameter(levelId(track), kLevelRow, false, static_cast<int>(track), 1);
    // Gives the follower the registered start value, so that the first change has a mask to be
    // compared with. This has to come after the mask's registration, which provides that value.
    globalModeMask.set(valueOr0(Settings_GlobalModeMask));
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
    // A change from 6 to 4 clears the inputs' bit and requests the kit; a change from 4 to 6 only
    // sets a bit and requests nothing.
    if (globalModeMask.clearsBits(value))
        link.requestKitUpdate();
}

bool Settings::updateFromDevice(const SettingsRecord& record)
{
    setValueFromMachine(Settings_ActiveEditTrack, record.activeTrack, false);
    setValueFromMachine(Settings_ActiveSynthParamPage, record.activeParamPage, false);
    for (unsigned track = 0; track < kTracks; ++track)
    {
        // Tracks count from zero: a mute mask of 10 has bits 1 and 3 set, so those two tracks'
        // mutes become 256, not 1, and the others 0.
        const int32_t bit = 1 << track;
        setValueFromMachine(muteId(track), (record.trackMuteMask & bit) != 0 ? kOn : 0, false);
        setValueFromMachine(soloId(track), (record.trackSoloMask & bit) != 0 ? kOn : 0, false);
    }
    for (int slot = 0; slot < kSampleSlots; ++slot)
    {
        storeSampleSlot(slot, record.sampleSlots[slot].words);
        sendChangeMessage({});
    }
    setValueFromMachine(Settings_GlobalModeMask, record.globalModeMask, false);
    for (unsigned track = 0; track < kLevelTracks; ++track)
        setValueFromMachine(levelId(track), record.trackLevels[track], false);

    // Without a kit the global blocks are skipped, but the parameters and slots above are already
    // stored and the update still returns true.
    if (Kit* kit = link.getKit())
    {
        Fx& fx = kit->getFx();
        // The record's own mask picks the blocks: 10 is 2 plus 8, so the inputs and the delay are
        // applied and the compressor and reverb are left alone.
        const int mask = record.globalModeMask;
        if ((mask & kGlobalInputs) != 0)
            fx.setParams43To52(record.inputFx);
        if ((mask & kGlobalCompressor) != 0)
            fx.setParams33To42(record.compressorFx);
        if ((mask & kGlobalDelay) != 0)
            fx.setParams17To24(record.delayFx);
        if ((mask & kGlobalReverb) != 0)
            fx.setParams25To32(record.reverbFx);
    }
    sendChangeMessage({});
    return true;
}

std::optional<juce::String> Settings::findSampleInfo(int slot) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return std::nullopt;
    juce::String name;
    if (! getSampleInfoCache().getSampleName(static_cast<int>(words[1]), name))
        return std::nullopt;
    return name;
}

std::optional<torvasse::Torvasse::SampleWaveformCache::Points> Settings::findSampleOverview(int slot) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return std::nullopt;
    return getWaveformCache().copyPoints(static_cast<int>(words[1]));
}

bool Settings::getListedSampleName(int hash, juce::String& name) const
{
    // The file system knows the names of the files it has listed; a slot's
    // sample elsewhere on the unit is named by the information the settings
    // ask for each slot's sample.
    const auto* names = link.getSampleNameCache();
    // A null cache counts as a miss and falls through to the base class, just like a hash the file
    // system cannot name.
    if (names != nullptr && names->getName(hash, name))
        return true;
    return ListedSampleSlots::getListedSampleName(hash, name);
}
} // namespace linqora::quillon::Quillon
