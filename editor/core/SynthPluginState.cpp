/*
 * Keeps a synth model's settings as properties of the settings tree and guards them with the state
 * lock. addMissingDefaults() first converts old keys and then fills the gaps, at construction and
 * again whenever it is called later. The total recall accessors turn bytes into base64 text and
 * back, and the routing accessors keep a track from being fed by two inputs.
 */
#include "editor/core/SynthPluginState.h"

#include "foundation/SharedStateIdentifiers.h"
#include "foundation/VostrelLogger.h"


namespace linqora::editor_core
{
namespace ids = linqora::foundation::ids;

namespace
{
// These numbers are stored in the SyncMode property, so changing one would alter the meaning of
// saved states.
constexpr int kSyncOff = 1;
constexpr int kSync = 2;
constexpr int kSyncWithSongPosition = 3;

} // namespace

SynthPluginState::SynthPluginState(std::set<int> compatibleProductTypes)
    : PluginState(std::move(compatibleProductTypes))
{
    // Virtual calls in a constructor do not reach derived overrides, so the qualified name says
    // which version runs. No import is installed at this point.
    SynthPluginState::addMissingDefaults();
}

SynthPluginState::~SynthPluginState() = default;

void SynthPluginState::setLegacyImport(LegacyImport import)
{
    const juce::ScopedLock scopedLock(getLock());
    legacyImport = std::move(import);
}

void SynthPluginState::stateRestored()
{
    sendChangeMessage(ids::PluginSettings);
}

void SynthPluginState::addMissingDefaults()
{
    const juce::ScopedLock scopedLock(getLock());
    PluginState::addMissingDefaults();

    auto settings = getOrCreateSettings();

    // States of older versions kept two sync flags.
    if (settings.hasProperty(ids::SeqSyncEnabled) && settings.hasProperty(ids::SeqSyncSppEnabled))
    {
        const bool syncEnabled = settings.getProperty(ids::SeqSyncEnabled);
        const bool songPositionEnabled = settings.getProperty(ids::SeqSyncSppEnabled);
        // Sync off gives 1 whatever the song position flag says; sync on gives 2 without it and 3
        // with it.
        const int mode = ! syncEnabled ? kSyncOff : (songPositionEnabled ? kSyncWithSongPosition : kSync);
        settings.setProperty(ids::SyncMode, mode, nullptr);
        // Removing the old flags makes this a one-time conversion; if they stayed, the next call
        // would overwrite a newer SyncMode.
        settings.removeProperty(ids::SeqSyncEnabled, nullptr);
        settings.removeProperty(ids::SeqSyncSppEnabled, nullptr);
    }

    // Runs before this class's defaults are filled in, so the import can still tell a property the
    // tree lacks from a defaulted one.
    if (legacyImport)
        legacyImport(*this, settings);

    // Some older versions stored the auto-sync flag under the tree's own type name.
    if (settings.hasProperty(ids::PluginSettings))
    {
        foundation::getGlobalLogger()->debug("Correcting property ID for TotalRecallAutoSyncEnabled");
        settings.setProperty(ids::TotalRecallAutoSyncEnabled, settings.getProperty(ids::PluginSettings), nullptr);
        settings.removeProperty(ids::PluginSettings, nullptr);
    }

    setMissingProperty(settings, ids::SyncMode, kSync);
    setMissingProperty(settings, ids::TotalRecallAutoSyncEnabled, false);
    setMissingProperty(settings, ids::TotalRecallTimestamp, juce::int64{0});
    setMissingProperty(settings, ids::TotalRecallDataCompressed, juce::String());
    setMissingProperty(settings, ids::TotalRecallSessionId, 0);
    for (const auto& id : ids::AudioInputRouting)
        setMissingProperty(settings, id, -1);
    setMissingProperty(settings, ids::OpenedKeyboard, false);
}

bool SynthPluginState::hasTotalRecallSession() const
{
    const juce::ScopedLock scopedLock(getLock());
    // Session id 0 is the default and means no session, even if data is stored.
    if (getIntProperty(ids::TotalRecallSessionId, 0) == 0)
        return false;
    const auto settings = getSettings();
    // The text is not decoded here, so getTotalRecallData() can still fail after a true answer.
    return settings.isValid() && settings.getProperty(ids::TotalRecallDataCompressed).toString().isNotEmpty();
}

bool SynthPluginState::getTotalRecallData(juce::MemoryBlock& out) const
{
    const juce::ScopedLock scopedLock(getLock());
    const auto settings = getSettings();
    if (! settings.isValid() || ! settings.hasProperty(ids::TotalRecallDataCompressed))
        return false;

    const auto text = settings.getProperty(ids::TotalRecallDataCompressed).toString();
    if (text.isEmpty())
        return false;

    if (! decodeBase64Text(text, out))
    {
        foundation::getGlobalLogger()->error("Error decoding base64 total recall data");
        return false;
    }
    return ! out.isEmpty();
}

void SynthPluginState::setTotalRecallData(const juce::MemoryBlock& data)
{
    // JUCE writes "0." for an empty block; no data is stored as the empty text.
    const auto text = data.isEmpty() ? juce::String() : data.toBase64Encoding();

    // Encoding is done before locking to keep the hold short; text and timestamp then change under
    // one hold.
    const juce::ScopedLock scopedLock(getLock());
    getOrCreateSettings().setProperty(ids::TotalRecallDataCompressed, text, nullptr);
    setInt64Property(ids::TotalRecallTimestamp, data.isEmpty() ? 0 : juce::Time::currentTimeMillis());
    sendChangeMessage(ids::TotalRecallDataCompressed);
}

int SynthPluginState::getAudioInputRouting(int index) const
{
    if (index < 0 || index >= kNumAudioInputs)
        return -1;
    return getIntProperty(ids::AudioInputRouting[static_cast<size_t>(index)], -1);
}

void SynthPluginState::setAudioInputRouting(int index, int track)
{
    if (index < 0 || index >= kNumAudioInputs)
        return;

    const juce::ScopedLock scopedLock(getLock());
    // -1 is exempt because several inputs may be unrouted at once. With input 0 on track 5,
    // routing input 3 to track 5 first sets input 0 to -1; that nested call skips this loop and
    // takes the re-entrant lock again.
    if (track >= 0)
        for (int other = 0; other < kNumAudioInputs; ++other)
            if (other != index && getAudioInputRouting(other) == track)
                setAudioInputRouting(other, -1);

    setIntProperty(ids::AudioInputRouting[static_cast<size_t>(index)], track);
}
} // namespace linqora::editor_core
