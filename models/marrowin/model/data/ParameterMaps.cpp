/*
 * Turns the parameter table into three slot-to-row arrays and shares them across the process.
 * fillParameterMaps() sorts the rows by page into a plain ParameterMaps; buildParameterMaps()
 * fills a local one, publishes it to shared() and then raises the built flag. Lookups read the
 * shared arrays without the mutex, which only orders builders among themselves.
 */
#include "models/marrowin/model/data/ParameterMaps.h"

#include "foundation/ReportPrint.h"
#include "models/marrowin/model/data/PublishedMaps.h"

#include <mutex>

namespace linqora::marrowin
{
namespace
{
// The process-wide maps (PublishedMaps.h).
using SharedSlotMap = PublishedMap<kSlotCount>;

struct SharedMaps
{
    SharedSlotMap sound{};
    SharedSlotMap fx{};
    SharedSlotMap midi{};
    std::atomic<bool> built{false};
    std::mutex building;
};

SharedMaps& shared()
{
    static SharedMaps maps;
    return maps;
}

// A slot outside the array, negative ones included, is dropped, so no row can write past the end.
void enter(SlotMap& map, int slot, int row)
{
    if (static_cast<unsigned>(slot) < map.size())
        map[static_cast<std::size_t>(slot)] = row;
}

// The LFO multipliers: each LFO has a 24-step one for the sound and a
// 12-step one for the MIDI track on the same slot.
constexpr int kLfo1SoundMultiplierRow = 50;
constexpr int kLfo1MidiMultiplierRow = 57;
constexpr int kLfo2SoundMultiplierRow = 59;
constexpr int kLfo2MidiMultiplierRow = 66;
} // namespace

void fillParameterMaps(ParameterMaps& maps)
{
    // Cleared first, so entries from an earlier filling cannot linger on slots that no row claims.
    maps = ParameterMaps{};
    const auto table = parameterTable();
    for (int r = 0; r < kParameterCount; ++r)
    {
        const auto& descriptor = table[static_cast<std::size_t>(r)];
        const int page = descriptor.page;
        const int slot = descriptor.slot;
        if (page >= kPageFm && page <= kPageSoundSettings)
        {
            enter(maps.soundSlotMap, slot, r);
        }
        else if (page >= kPageReverb && page <= 8)
        {
            enter(maps.fxSlotMap, slot, r);
        }
        else if (page >= 9 && page <= kPageMidiCcSelect)
        {
            enter(maps.midiSlotMap, slot, r);
        }
        else if (page == kPageLfo1 || page == kPageLfo2)
        {
            // The other LFO rows enter both maps. On slot 2, row 50 goes to the sound map and row
            // 57 to the MIDI map; without these tests row 57, coming later, would take both.
            if (r != kLfo1MidiMultiplierRow && r != kLfo2MidiMultiplierRow)
                enter(maps.soundSlotMap, slot, r);
            if (r != kLfo1SoundMultiplierRow && r != kLfo2SoundMultiplierRow)
                enter(maps.midiSlotMap, slot, r);
        }
        else if (page == kPageTrig)
        {
            // Trig values travel in no array.
        }
        else if (page == kPageNone)
        {
            enter(maps.soundSlotMap, slot, r);
            enter(maps.fxSlotMap, slot, r);
            enter(maps.midiSlotMap, slot, r);
        }
        else
        {
            foundation::printReport("unmapped parameter: %d\n", r);
        }
    }
}

void buildParameterMaps()
{
    auto& maps = shared();
    const std::lock_guard lock(maps.building);
    if (maps.built.load(std::memory_order_acquire))
        foundation::printReport("Parameter maps already built. Check for redundant call to buildParameterMaps().\n");
    ParameterMaps filled;
    fillParameterMaps(filled);
    publish(maps.sound, filled.soundSlotMap);
    publish(maps.fx, filled.fxSlotMap);
    publish(maps.midi, filled.midiSlotMap);
    // Stored last and with release order, so a thread that reads true through the acquire load
    // also sees the published rows.
    maps.built.store(true, std::memory_order_release);
}

bool parameterMapsBuilt()
{
    return shared().built.load(std::memory_order_acquire);
}

int soundSlotMap(int slot)
{
    return lookUp(shared().sound, slot);
}

int fxSlotMap(int slot)
{
    return lookUp(shared().fx, slot);
}

int midiSlotMap(int slot)
{
    return lookUp(shared().midi, slot);
}

// Copies map by map without the lock; the set is complete once parameterMapsBuilt() has returned
// true.
ParameterMaps currentParameterMaps()
{
    const auto& maps = shared();
    return {copyOf(maps.sound), copyOf(maps.fx), copyOf(maps.midi)};
}
} // namespace linqora::marrowin
