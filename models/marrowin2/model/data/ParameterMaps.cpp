/*
 * Turns the constant parameter table into lookup maps and answers slot, control-change and NRPN
 * lookups from them. buildParameterMaps copies what the shared maps hold, lets fillParameterMaps
 * sort the rows into that copy by page, then publishes the copy entry by entry into the one
 * SharedMaps object that the lookups read. The building lock keeps builds and snapshots apart.
 * Readers take no lock; the lookups in the ordered controller maps check the built flag instead,
 * which a build sets last. getMachineParameterTableEntry joins the machine, filter and sound maps
 * into one view of a sound's slots.
 */
#include "models/marrowin2/model/data/ParameterMaps.h"

#include "foundation/ReportPrint.h"
#include "models/marrowin/model/data/PublishedMaps.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace linqora::marrowin2
{
namespace
{
// The process-wide maps. The flat entries are published maps
// (models/marrowin/model/data/PublishedMaps.h). The ordered maps are plain:
// an entry is written only where it changes, which the constant table lets
// happen only while the maps are first built, before `built` is published;
// their lookups wait for it.
template <std::size_t N>
using SharedArray = marrowin::PublishedMap<N>;
using marrowin::copyOf;
using marrowin::lookUp;
using marrowin::publish;

struct SharedMaps
{
    SharedArray<kSlotCount> sound{};
    SharedArray<kSlotCount> fx{};
    SharedArray<kSlotCount> midi{};
    SharedArray<kTrigSlotCount> trig{};
    std::array<SharedArray<kMachineSlotCount>, kMachineCount> machine{};
    std::array<SharedArray<kFilterSlotCount>, kFilterTypeCount> filter{};
    SharedArray<kCcCount> soundCc{};
    SharedArray<kCcCount> fxCc{};
    SharedArray<kCcCount> midiCc{};
    SharedArray<kNrpnCount> soundNrpn{};
    SharedArray<kNrpnCount> fxNrpn{};
    SharedArray<kNrpnCount> midiNrpn{};
    std::array<ControllerRows, kMachineCount> machineControllers{};
    std::array<ControllerRows, kFilterTypeCount> filterControllers{};
    // Stored with release after the last write of a build and loaded with acquire by the readers,
    // so a thread that sees true also sees the finished ordered maps.
    std::atomic<bool> built{false};
    // Held for a whole build and for a whole snapshot, so a copy cannot catch the ordered maps in
    // the middle of the first build's insertions.
    std::mutex building;
};

SharedMaps& shared()
{
    // A function-local static is constructed on first use, and the language makes threads that
    // arrive together wait for that one construction.
    static SharedMaps maps;
    return maps;
}

template <std::size_t N>
void enter(std::array<std::int32_t, N>& map, int index, int row)
{
    // The cast turns a negative index into a huge one, so this one test drops both a missing
    // number (-1) and a number past the end.
    if (static_cast<unsigned>(index) < N)
        map[static_cast<std::size_t>(index)] = row;
}

void enter(std::map<int, int>& map, int number, int row)
{
    // Only negative numbers are dropped; an ordered map has no end to overrun.
    if (number >= 0)
        map[number] = row;
}

// The controller maps of one space.
struct Space
{
    SlotMap& slots;
    CcMap& cc;
    NrpnMap& nrpn;
};

void enterControllers(const Space& space, const ParameterDescriptor& descriptor, int row)
{
    // The MSB is entered after the LSB, so it would hold the entry if a row gave both the same
    // number.
    enter(space.cc, descriptor.ccLsb, row);
    enter(space.cc, descriptor.ccMsb, row);
    enter(space.nrpn, descriptor.nrpn, row);
}

void enterInSpace(const Space& space, const ParameterDescriptor& descriptor, int row)
{
    enter(space.slots, descriptor.slot, row);
    enterControllers(space, descriptor, row);
}

void enterControllerRows(ControllerRows& rows, const ParameterDescriptor& descriptor, int row)
{
    enter(rows.byCc, descriptor.ccMsb, row);
    enter(rows.byNrpn, descriptor.nrpn, row);
}

void publish(std::map<int, int>& target, const std::map<int, int>& source)
{
    for (const auto& [number, row] : source)
    {
        // Searching before writing means that a rebuild from the same table finds equal entries
        // and leaves the tree untouched. Entries that the source lacks are kept, not erased.
        const auto found = target.find(number);
        if (found == target.end())
            target.emplace(number, row);
        else if (found->second != row)
            found->second = row;
    }
}

template <std::size_t N>
int lookUp(const std::array<ControllerRows, N>& rows, int index, std::map<int, int> ControllerRows::*which,
           int number)
{
    // The index is tested before the array is touched and the flag before the map is searched.
    // Either failure gives 0, the same answer as a number that no row has.
    if (static_cast<unsigned>(index) >= N || !shared().built.load(std::memory_order_acquire))
        return 0;
    const auto& map = rows[static_cast<std::size_t>(index)].*which;
    const auto found = map.find(number);
    return found == map.end() ? 0 : found->second;
}

// What the maps hold; the caller holds the building lock.
ParameterMaps snapshotOf(const SharedMaps& maps)
{
    ParameterMaps copy;
    copy.soundSlotMap = copyOf(maps.sound);
    copy.fxSlotMap = copyOf(maps.fx);
    copy.midiSlotMap = copyOf(maps.midi);
    copy.trigSlotMap = copyOf(maps.trig);
    for (std::size_t m = 0; m < maps.machine.size(); ++m)
        copy.machineSlotMap[m] = copyOf(maps.machine[m]);
    for (std::size_t f = 0; f < maps.filter.size(); ++f)
        copy.filterSlotMap[f] = copyOf(maps.filter[f]);
    copy.soundCcMap = copyOf(maps.soundCc);
    copy.fxCcMap = copyOf(maps.fxCc);
    copy.midiCcMap = copyOf(maps.midiCc);
    copy.soundNrpnMap = copyOf(maps.soundNrpn);
    copy.fxNrpnMap = copyOf(maps.fxNrpn);
    copy.midiNrpnMap = copyOf(maps.midiNrpn);
    copy.machineControllers = maps.machineControllers;
    copy.filterControllers = maps.filterControllers;
    return copy;
}
} // namespace

void fillParameterMaps(ParameterMaps& maps)
{
    maps.soundSlotMap = {};
    maps.fxSlotMap = {};
    maps.midiSlotMap = {};
    maps.trigSlotMap = {};
    maps.machineSlotMap = {};
    maps.filterSlotMap = {};
    const Space sound{maps.soundSlotMap, maps.soundCcMap, maps.soundNrpnMap};
    const Space fx{maps.fxSlotMap, maps.fxCcMap, maps.fxNrpnMap};
    const Space midi{maps.midiSlotMap, maps.midiCcMap, maps.midiNrpnMap};

    const auto table = parameterTable();
    for (int r = 0; r < kParameterCount; ++r)
    {
        const auto& descriptor = table[static_cast<std::size_t>(r)];
        const int page = descriptor.page;
        const int slot = descriptor.slot;
        if (page >= kPageFmTone && page <= kPageMidiMachine)
        {
            // A machine's page is its machine number, so no offset is taken: row 263 has page 2
            // and slot 25 and lands in machineSlotMap[2][0].
            auto& machine = maps.machineSlotMap[static_cast<std::size_t>(page)];
            enter(machine, slot - kFirstMachineSlot, r);
            enterControllerRows(maps.machineControllers[static_cast<std::size_t>(page)], descriptor, r);
        }
        else if (page >= kPageFirstFilter && page <= kPageLastFilter)
        {
            // Filter pages start at 5, so row 54 with page 8 and slot 67 belongs to filter type 3
            // and lands at index 1.
            const auto filterType = static_cast<std::size_t>(page - kPageFirstFilter);
            enter(maps.filterSlotMap[filterType], slot - kFirstFilterSlot, r);
            enterControllerRows(maps.filterControllers[filterType], descriptor, r);
        }
        else if (page >= kPageAmp && page <= kPageSoundFx)
        {
            if (isSoundParameterRow(r))
                enterInSpace(sound, descriptor, r);
        }
        else if (page >= kPageChorus && page <= kPageExternalInput)
        {
            enterInSpace(fx, descriptor, r);
        }
        else if (page >= kPageChordNotes && page <= kPageMidiCcSelect)
        {
            enterInSpace(midi, descriptor, r);
        }
        else if (page >= kPageLfo1 && page <= kPageLfo3)
        {
            // An LFO row can enter several spaces, so these are three separate tests and not a
            // chain. Row 75 enters all three; on slot 2 the sound and effect maps get row 76 and
            // the MIDI map gets row 84.
            if (isSoundParameterRow(r))
                enterInSpace(sound, descriptor, r);
            if (isMidiParameterRow(r))
                enterInSpace(midi, descriptor, r);
            if (std::ranges::find(kLfoShortMultiplierRows, r) == kLfoShortMultiplierRows.end())
                enterInSpace(fx, descriptor, r);
        }
        else if (page == kPageTrig)
        {
            // Trig settings have slots of their own, so only their controller numbers go into the
            // sound and MIDI spaces. Entering their slots there would overwrite LFO slots such as
            // 1 and 2.
            enter(maps.trigSlotMap, slot, r);
            if (isSoundParameterRow(r))
                enterControllers(sound, descriptor, r);
            // Leaves out rows 20 and 26, so NRPN 384 reaches row 20 in the sound space and nothing
            // in the MIDI space.
            if (isMidiParameterRow(r))
                enterControllers(midi, descriptor, r);
        }
        else if (page == kPageNone)
        {
            // Row 19 sits on slot 0 of all three spaces. Its controller numbers are all -1, so
            // only the slot entries are written.
            enterInSpace(sound, descriptor, r);
            enterInSpace(fx, descriptor, r);
            enterInSpace(midi, descriptor, r);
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
    // Filled on top of what the maps hold, so that the controller maps keep
    // their entries.
    ParameterMaps filled = snapshotOf(maps);
    // Works on the local copy, so the clearing at its start is not visible to readers.
    fillParameterMaps(filled);
    publish(maps.sound, filled.soundSlotMap);
    publish(maps.fx, filled.fxSlotMap);
    publish(maps.midi, filled.midiSlotMap);
    publish(maps.trig, filled.trigSlotMap);
    for (std::size_t m = 0; m < maps.machine.size(); ++m)
    {
        publish(maps.machine[m], filled.machineSlotMap[m]);
        publish(maps.machineControllers[m].byCc, filled.machineControllers[m].byCc);
        publish(maps.machineControllers[m].byNrpn, filled.machineControllers[m].byNrpn);
    }
    for (std::size_t f = 0; f < maps.filter.size(); ++f)
    {
        publish(maps.filter[f], filled.filterSlotMap[f]);
        publish(maps.filterControllers[f].byCc, filled.filterControllers[f].byCc);
        publish(maps.filterControllers[f].byNrpn, filled.filterControllers[f].byNrpn);
    }
    publish(maps.soundCc, filled.soundCcMap);
    publish(maps.fxCc, filled.fxCcMap);
    publish(maps.midiCc, filled.midiCcMap);
    publish(maps.soundNrpn, filled.soundNrpnMap);
    publish(maps.fxNrpn, filled.fxNrpnMap);
    publish(maps.midiNrpn, filled.midiNrpnMap);
    // Must stay the last step: a reader that sees true searches the ordered maps at once, without
    // the lock.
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

int trigSlotMap(int slot)
{
    return lookUp(shared().trig, slot);
}

int machineSlotMap(int machineType, int slot)
{
    // Guards the array index below; the slot is left to the lookup, which gets it relative to the
    // first machine slot.
    if (static_cast<unsigned>(machineType) >= kMachineCount)
        return 0;
    return lookUp(shared().machine[static_cast<std::size_t>(machineType)], slot - kFirstMachineSlot);
}

int filterSlotMap(int filterType, int slot)
{
    if (static_cast<unsigned>(filterType) >= kFilterTypeCount)
        return 0;
    return lookUp(shared().filter[static_cast<std::size_t>(filterType)], slot - kFirstFilterSlot);
}

int soundCcMap(int cc)
{
    return lookUp(shared().soundCc, cc);
}

int fxCcMap(int cc)
{
    return lookUp(shared().fxCc, cc);
}

int midiCcMap(int cc)
{
    return lookUp(shared().midiCc, cc);
}

int soundNrpnMap(int nrpn)
{
    return lookUp(shared().soundNrpn, nrpn);
}

int fxNrpnMap(int nrpn)
{
    return lookUp(shared().fxNrpn, nrpn);
}

int midiNrpnMap(int nrpn)
{
    return lookUp(shared().midiNrpn, nrpn);
}

// Control-change numbers are kept per machine because the machines reuse them: 40 reaches row 200
// on machine 0 and row 263 on machine 2.
int machineRowForCc(int machineType, int cc)
{
    return lookUp(shared().machineControllers, machineType, &ControllerRows::byCc, cc);
}

int machineRowForNrpn(int machineType, int nrpn)
{
    return lookUp(shared().machineControllers, machineType, &ControllerRows::byNrpn, nrpn);
}

int filterRowForCc(int filterType, int cc)
{
    return lookUp(shared().filterControllers, filterType, &ControllerRows::byCc, cc);
}

int filterRowForNrpn(int filterType, int nrpn)
{
    return lookUp(shared().filterControllers, filterType, &ControllerRows::byNrpn, nrpn);
}

int getMachineParameterTableEntry(int slot, int machineType, int filterType)
{
    if (static_cast<unsigned>(slot) >= kSlotCount)
    {
        foundation::printReport("invalid parameter request\n");
        return 0;
    }
    // The machine type matters only on these slots and the filter type only on the next range.
    // Slot 67 gives row 36 for filter type 0 and row 54 for filter type 3.
    if (slot >= kFirstMachineSlot && slot < kFirstMachineSlot + kMachineSlotCount)
        return machineSlotMap(machineType, slot);
    if (slot >= kFirstFilterSlot && slot < kFirstFilterSlot + kFilterSlotCount)
        return filterSlotMap(filterType, slot);
    // Takes the slots on either side of the two ranges and slot 65 between them, which has no
    // sound row and so gives 0.
    return soundSlotMap(slot);
}

ParameterMaps currentParameterMaps()
{
    auto& maps = shared();
    const std::lock_guard lock(maps.building);
    return snapshotOf(maps);
}
} // namespace linqora::marrowin2
