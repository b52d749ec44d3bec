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

Settings::Settings(QuillonLink& owner, Hooks hooks) : QuillonDataObject(owner, std::move(hooks))
{
    addTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false, 0, 0);
    addWholeWordParameter(Settings_ActiveSynthParamPage);
    // What the grid mode holds is not settled: no range, so nothing from the
    // unit changes it.
    addUnrangedParameter(Settings_GridMode);
    for (unsigned track = 0; track < kMutedTracks; ++track)
        addTableParameter(muteId(track), kMuteRow, true, static_cast<int>(track), 0);
    for (unsigned track = 0; track < kSoloTracks; ++track)
        addTableParameter(soloId(track), kSoloRow, true, static_cast<int>(track), 0);
    addTableParameter(Settings_GlobalModeMask, kGlobalModeRow, false, std::nullopt, 1);
    for (unsigned track = 0; track < kLevelTracks; ++track)
        addTableParameter(levelId(track), kLevelRow, false, static_cast<int>(track), 1);
    int mask = 0;
    getValue(Settings_GlobalModeMask, mask);
    lastGlobalModeMask = mask;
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
    if (id.isNull() || ! getParameterInfo(id))
        return false;
    return transmitCurrentValue(id);
}

void Settings::handleValueChanged(const juce::Identifier& id, int value)
{
    if (id != Settings_GlobalModeMask)
        return;
    const int previous = lastGlobalModeMask.exchange(value);
    if ((previous & (previous ^ value)) > 0)
        link.requestKitUpdate();
}

bool Settings::updateFromDevice(const SettingsRecord& record)
{
    setValueFromMachine(Settings_ActiveEditTrack, record.activeTrack, false);
    setValueFromMachine(Settings_ActiveSynthParamPage, record.activeParamPage, false);
    for (unsigned track = 0; track < kTracks; ++track)
    {
        const int32_t bit = 1 << track;
        setValueFromMachine(muteId(track), (record.trackMuteMask & bit) != 0 ? kOn : 0, false);
        setValueFromMachine(soloId(track), (record.trackSoloMask & bit) != 0 ? kOn : 0, false);
    }
    for (int slot = 0; slot < kSettingsSampleSlots; ++slot)
    {
        sampleSlots.store(slot, record.sampleSlots[slot].words);
        sendChangeMessage({});
    }
    setValueFromMachine(Settings_GlobalModeMask, record.globalModeMask, false);
    for (unsigned track = 0; track < kLevelTracks; ++track)
        setValueFromMachine(levelId(track), record.trackLevels[track], false);

    if (Kit* kit = link.getKit())
    {
        Fx& fx = kit->getFx();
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

bool Settings::findSampleSlot(int slot, SlotWords& words) const
{
    return sampleSlots.find(slot, words);
}

std::optional<juce::String> Settings::findSampleInfo(int slot) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return std::nullopt;
    juce::String name;
    if (! sampleInfoCache.getSampleName(static_cast<int>(words[1]), name))
        return std::nullopt;
    return name;
}

std::optional<torvasse::Torvasse::SampleWaveformCache::Points> Settings::findSampleOverview(int slot) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return std::nullopt;
    return waveformCache.copyPoints(static_cast<int>(words[1]));
}

void Settings::getSampleSlotNames(juce::StringArray& names) const
{
    torvasse::appendSampleSlotNames(*this, kSampleSlots, names);
}

bool Settings::getSampleName(int slot, juce::String& name) const
{
    if (slot == 0)
    {
        name = "OFF";
        return true;
    }
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return false;
    // The file system knows the names of the files it has listed; a slot's
    // sample elsewhere on the unit is named by the information the settings
    // ask for each slot's sample.
    const int hash = static_cast<int>(words[1]);
    const auto* names = link.getSampleNameCache();
    if (names != nullptr && names->getName(hash, name))
        return true;
    return sampleInfoCache.getSampleName(hash, name);
}

bool Settings::getSampleSize(int slot, int& size) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return false;
    size = static_cast<int>(words[2]);
    return true;
}

bool Settings::getSampleHash(int slot, int& hash) const
{
    SlotWords words{};
    if (! findSampleSlot(slot, words))
        return false;
    hash = static_cast<int>(words[1]);
    return true;
}
} // namespace linqora::quillon::Quillon
