/*
 * Registers the unit's project-wide values, sends changes to them and lists the names in the
 * sample bank. The constructor ties ids to table rows, so the twelve tracks share one row per kind
 * of value and differ by index. A change enters through transmitToMachine, which answers for
 * values without a device number itself and passes the others on; transmitValueToMachine queues a
 * single entry. The bank can be replaced while it is being read, so its methods share one mutex
 * and hand out copies.
 */
#include "models/pembrak/model/SettingsDataObject.h"

#include "models/pembrak/model/data/ParameterIdentifiers.h"

#include <algorithm>

namespace linqora::pembrak::Wembel
{
namespace
{
constexpr int kActiveTrackRow = 15;
constexpr int kMuteRow = 8;
constexpr int kSoloRow = 7;
constexpr int kTrackLevelRow = 10;
constexpr int kGlobalMixModeRow = 16;

// Addresses are stored, not copies, so these tables do not depend on the identifiers being
// constructed first. The position is the track index: entry 0 is track 1.
const juce::Identifier* const kMutes[Settings::kTracks] = {
    &Settings_TrackMute1, &Settings_TrackMute2, &Settings_TrackMute3,  &Settings_TrackMute4,
    &Settings_TrackMute5, &Settings_TrackMute6, &Settings_TrackMute7,  &Settings_TrackMute8,
    &Settings_TrackMute9, &Settings_TrackMute10, &Settings_TrackMute11, &Settings_TrackMute12};
const juce::Identifier* const kSolos[Settings::kTracks] = {
    &Settings_TrackSolo1, &Settings_TrackSolo2, &Settings_TrackSolo3,  &Settings_TrackSolo4,
    &Settings_TrackSolo5, &Settings_TrackSolo6, &Settings_TrackSolo7,  &Settings_TrackSolo8,
    &Settings_TrackSolo9, &Settings_TrackSolo10, &Settings_TrackSolo11, &Settings_TrackSolo12};
// One entry longer than the mutes and solos: index 12 is the FX level, which the constructor
// reaches by looping up to and including kTracks.
const juce::Identifier* const kLevels[Settings::kTracks + 1] = {
    &Settings_TrackLevel1, &Settings_TrackLevel2,  &Settings_TrackLevel3,  &Settings_TrackLevel4,
    &Settings_TrackLevel5, &Settings_TrackLevel6,  &Settings_TrackLevel7,  &Settings_TrackLevel8,
    &Settings_TrackLevel9, &Settings_TrackLevel10, &Settings_TrackLevel11, &Settings_TrackLevel12,
    &Settings_TrackLevelFX};
} // namespace

void GlobalSampleBank::setEntries(std::vector<Entry> newEntries)
{
    const std::lock_guard<std::mutex> lock(mutex);
    entries = std::move(newEntries);
}

std::vector<GlobalSampleBank::Entry> GlobalSampleBank::getEntries() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The copy is made before the lock is released, so callers can walk it without holding the
    // mutex.
    return entries;
}

int GlobalSampleBank::size() const
{
    const std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(entries.size());
}

// ---------------------------------------------------------------------------

Settings::Settings(editor_core::AsyncIoProcessor& ioProcessor, const GlobalSampleBank* bank, Hooks hooks)
    : WembelDataObject(ioProcessor, std::move(hooks)), sampleBank(bank)
{
    addTableParameter(Settings_ActiveEditTrack, kActiveTrackRow, false);
    addUnrangedValue(Settings_GridMode);
    addUnrangedValue(Settings_GlobalSlot);
    for (int track = 0; track < kTracks; ++track)
        addTableParameter(*kMutes[track], kMuteRow, true, track);
    for (int track = 0; track < kTracks; ++track)
        addTableParameter(*kSolos[track], kSoloRow, true, track);
    // No row: its entries carry device id 0, which the unit takes for it.
    addExplicitParameter(Settings_ExternalInMonoStereoMode, {0, 1}, 1, true);
    for (int track = 0; track <= kTracks; ++track)
        addTableParameter(*kLevels[track], kTrackLevelRow, false, track);
    addTableParameter(Settings_GlobalModeMask, kGlobalMixModeRow, false);
}

Settings::~Settings() = default;

bool Settings::transmitValueToMachine(const juce::Identifier& id, int value)
{
    // The 0 is the same for every parameter, so only the id tells one track's mute from another's.
    return queueTrackEntry(kEntryKind, 0, id, value);
}

bool Settings::transmitToMachine(const juce::Identifier& id)
{
    // The grid mode and the global slot are the editor's own: the unit has
    // no number for them, and any number sent would name another value.
    const auto info = getParameterInfo(id);
    // True reports the change as handled although nothing was queued. Device id 0 is not negative,
    // so such a value is still sent.
    if (info && info->deviceParameterId < 0)
        return true;
    return transmitRegisteredValue(id);
}

void Settings::getSampleNames(juce::StringArray& names) const
{
    if (sampleBank == nullptr)
        return;
    // The listing's lock is held only while it is copied.
    for (const auto& entry : sampleBank->getEntries())
        names.add(entry.inUse ? entry.name : juce::String("---"));
}

int Settings::getNumSamples() const
{
    // Unused entries count too, which matches the one text per entry from getSampleNames.
    return sampleBank == nullptr ? 0 : sampleBank->size();
}
} // namespace linqora::pembrak::Wembel
