/*
 * Brings stored kits, sounds and FX setups up to date by editing their host-order bytes at fixed
 * offsets. Each container upgrade walks the source versions upwards; a step runs only when the
 * record's version word equals its source, and then writes the next number so that the following
 * step matches. Some kit steps also raise the sounds, FX setup or MIDI setups inside the kit,
 * which must be at the version that step expects.
 */
#include "models/quillon/model/data/StorageUpgrade.h"

#include "models/quillon/model/data/Serializer.h"
#include "models/quillon/model/data/StorageChecks.h"

#include <cstddef>
#include <cstring>
#include <memory>

namespace linqora::quillon
{
using namespace Quillon;

namespace
{
uint16_t word(const uint8_t* bytes, size_t offset)
{
    uint16_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

void setWord(uint8_t* bytes, size_t offset, uint16_t value)
{
    std::memcpy(bytes + offset, &value, sizeof value);
}

uint32_t versionAt(const uint8_t* bytes, size_t offset)
{
    uint32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

void setVersion(uint8_t* bytes, size_t offset, uint32_t version)
{
    std::memcpy(bytes + offset, &version, sizeof version);
}

template <typename Record>
uint8_t* bytesOf(Record& record)
{
    return reinterpret_cast<uint8_t*>(&record);
}

constexpr size_t kSoundVersion = 0x04;
constexpr size_t kKitSounds = 0x024;
constexpr size_t kKitFx = 0x524;
constexpr size_t kKitMidi = 0x590;
constexpr size_t kKitMasks = 0x8F0;

// An LFO's eight words in device order 1..8 (speed, multiplier, fade,
// destination, waveform, start phase, trig mode, depth).
constexpr uint16_t kSoundLfo2[8] = {0x7000, 1024, 16384, 0, 256, 0, 0, 16384};
constexpr uint16_t kMidiLfo2[8] = {0x7000, 768, 16384, 0, 256, 0, 0, 16384};
constexpr uint16_t kCompressorWords[10] = {8192, 6144, 8192, 16384, 768, 0, 20480, 0, 32512, 0};
constexpr uint16_t kInputWords[9] = {0, 16384, 0, 16384, 0, 0, 0, 0, 256};

// The stored destination word's high byte through an old destination table.
uint16_t oldDestination(uint16_t stored, const std::array<uint8_t, 33>& table)
{
    return convertLfoDestination(stored, table);
}

void soundVersion0To1(uint8_t* s)
{
    // Old and new layouts overlap, so words are read from this snapshot. Without it, LFO 2's speed
    // written to 0x20 would overwrite LFO 1's multiplier before it was moved.
    uint8_t old[160];
    std::memcpy(old, s, sizeof old);
    std::memset(s + 0x1E, 0, 0x7C - 0x1E);
    for (size_t k = 0; k < 8; ++k)
    {
        // Eight adjacent words become pairs of LFO 1 and LFO 2. For k = 3 the destination moves
        // from 0x24 to 0x2A, and LFO 2's goes to 0x2C.
        uint16_t lfo1 = word(old, 0x1E + 2 * k);
        if (k == 3)
            lfo1 = oldDestination(lfo1, soundVersion0DestinationTable);
        setWord(s, 0x1E + 4 * k, lfo1);
        setWord(s, 0x1E + 4 * k + 2, kSoundLfo2[k]);
    }
    // These 16 words end at 0x5D, just below the three new ones. The word at 0x64 keeps its zero
    // from the memset, and the last nine words follow at 0x66.
    std::memcpy(s + 0x3E, old + 0x2E, 16 * 2);
    setWord(s, 0x5E, 0);
    setWord(s, 0x60, 0x7F00);
    setWord(s, 0x62, 0);
    std::memcpy(s + 0x66, old + 0x4E, 9 * 2);
    setVersion(s, kSoundVersion, 1);
}

void soundVersion1To2(uint8_t* s)
{
    // The copy must come before the clearing: the ninth word of the block at 0x66 moves from 0x76
    // to 0x78, and 0x76 becomes a new zero word.
    setWord(s, 0x78, word(s, 0x76));
    setWord(s, 0x76, 0);
    setWord(s, 0x64, 0);
    s[0x7C] = 0;
    setVersion(s, kSoundVersion, 2);
}

void soundVersion2To3(uint8_t* s)
{
    // 0x2E and 0x30 hold the waveforms of LFO 1 and LFO 2, 0x32 and 0x34 their start phases. A
    // waveform word of 6 resets the phase of its own LFO only.
    if (word(s, 0x2E) == 6)
        setWord(s, 0x32, 0);
    if (word(s, 0x30) == 6)
        setWord(s, 0x34, 0);
    setVersion(s, kSoundVersion, 3);
}
} // namespace

bool upgradeSoundStep(soundStorageContainer_t& sound, uint32_t from)
{
    uint8_t* s = bytesOf(sound);
    if (versionAt(s, kSoundVersion) != from)
        return false;
    if (from == 0)
        soundVersion0To1(s);
    else if (from == 1)
        soundVersion1To2(s);
    else if (from == 2)
        soundVersion2To3(s);
    else
        return false;
    return true;
}

bool upgradeMidiSetupVersion0(midiSetupStorageContainer_t& setup)
{
    uint8_t* m = bytesOf(setup);
    if (versionAt(m, 0) != 0)
        return false;
    uint8_t old[108];
    std::memcpy(old, m, sizeof old);
    for (size_t k = 0; k < 8; ++k)
    {
        uint16_t lfo1 = word(old, 0x06 + 2 * k);
        if (k == 3)
            lfo1 = oldDestination(lfo1, midiVersion0DestinationTable);
        setWord(m, 0x06 + 4 * k, lfo1);
        setWord(m, 0x06 + 4 * k + 2, kMidiLfo2[k]);
    }
    // The rest moves up 16 bytes to make room for LFO 2. It is 62 bytes long; the bytes from 0x64
    // on stay as they were.
    std::memcpy(m + 0x26, old + 0x16, 0x64 - 0x26);
    setVersion(m, 0, 1);
    return true;
}

bool upgradeFxStep(fxSetupStorageContainer_t& fx, uint32_t from)
{
    uint8_t* f = bytesOf(fx);
    if (versionAt(f, 0) != from || from > 2)
        return false;
    // Versions 0 and 1 both write the compressor words at 0x26 to 0x39, so a version 0 setup gets
    // them twice on its way to 2. Version 2 fills the input words right behind them, from 0x3A.
    if (from <= 1)
        for (size_t i = 0; i < 10; ++i)
            setWord(f, 0x26 + 2 * i, kCompressorWords[i]);
    else
        for (size_t i = 0; i < 9; ++i)
            setWord(f, 0x3A + 2 * i, kInputWords[i]);
    setVersion(f, 0, from + 1);
    return true;
}

namespace
{
soundStorageContainer_t& soundOf(kitStorageContainer_t& kit, int track)
{
    return kit.v10.sounds[track];
}

// Stops at the first sound that is at another version, with earlier tracks already raised, so the
// caller must pass a kit it can throw away.
bool raiseSounds(kitStorageContainer_t& kit, uint32_t from)
{
    for (int t = 0; t < kTracks; ++t)
        if (! upgradeSoundStep(soundOf(kit, t), from))
            return false;
    return true;
}

// One kit step on a copy; false when a sub-record is not where it must be.
bool kitStep(kitStorageContainer_t& kit, uint32_t from)
{
    uint8_t* k = bytesOf(kit);
    switch (from)
    {
        case 0:
        case 1:
            if (! upgradeFxStep(kit.v10.fx, from))
                return false;
            break;
        case 2:
            setWord(k, kKitMasks, 0xFFFF);
            setWord(k, kKitMasks + 2, 0xFFFF);
            break;
        case 5:
            if (! raiseSounds(kit, 0) || ! upgradeFxStep(kit.v10.fx, 2))
                return false;
            for (int t = 0; t < kTracks; ++t)
                if (! upgradeMidiSetupVersion0(kit.v10.midi[t]))
                    return false;
            break;
        case 7:
            if (! raiseSounds(kit, 1))
                return false;
            break;
        case 9:
            if (! raiseSounds(kit, 2))
                return false;
            break;
        // Source versions 3, 4, 6 and 8 change nothing but the version word.
        default:
            break;
    }
    setVersion(k, 0, from + 1);
    return true;
}
} // namespace

bool upgradeKitStorage(kitStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    for (uint32_t from = 0; from < kCurrentKitVersion; ++from)
    {
        if (versionAt(bytesOf(*container), 0) != from)
            continue;
        auto next = std::make_unique<kitStorageContainer_t>();
        std::memcpy(next.get(), container, sizeof *container);
        // A failed step leaves the container at its version, so no later pass matches and the
        // check below reports it. A version 5 kit with one sound already at 1 stays at 5 with none
        // of its sounds raised.
        if (kitStep(*next, from))
            std::memcpy(container, next.get(), sizeof *container);
    }
    if (versionAt(bytesOf(*container), 0) == kCurrentKitVersion)
        return true;
    reportNotFullyUpgraded();
    return false;
}

bool upgradeSoundStorage(soundStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    // The results are ignored because a mismatch is normal: a sound at version 1 skips pass 0,
    // then takes passes 1 and 2.
    for (uint32_t from = 0; from < kCurrentSoundVersion; ++from)
        upgradeSoundStep(*container, from);
    if (versionAt(bytesOf(*container), kSoundVersion) == kCurrentSoundVersion)
        return true;
    reportNotFullyUpgraded();
    return false;
}

bool upgradeFxSetupStorage(fxSetupStorageContainer_t* container)
{
    if (container == nullptr)
        return false;
    for (uint32_t from = 0; from < kCurrentFxVersion; ++from)
        upgradeFxStep(*container, from);
    if (versionAt(bytesOf(*container), 0) == kCurrentFxVersion)
        return true;
    reportNotFullyUpgraded();
    return false;
}
} // namespace linqora::quillon
