/*
 * Converts records between big-endian and host order. Each swapping converter built here copies
 * the whole record, turns the multi-byte fields of the copy around and writes the copy out, so
 * single bytes travel with the copy and need no code. One template serves all sound layouts and
 * another all kit layouts, with compile-time tests for fields that only later layouts have. A kit
 * conversion runs through its nested sounds, effect block and MIDI setups.
 */
#include "models/marrowin2/model/data/StorageByteOrder.h"

#include "foundation/ByteSwap.h"
#include "models/quillon2/model/data/StorageByteOrder.h"

#include <cstring>
#include <type_traits>

namespace linqora::marrowin2::Ferrowane
{
namespace
{
// The records are packed: their arrays are counted by their type and their
// fields read and written by value, never bound to a reference.
using foundation::byteswap::copyOf;
using foundation::byteswap::swapped;

// Every word of a packed array field, by value.
#define LINQORA_SWAP_WORDS(field)                                                                                 \
    for (size_t j = 0; j < std::extent_v<decltype(field)>; ++j)                                                 \
    (field)[j] = swapped((field)[j])

// A stored slot is 3 bytes long, so depths fall on odd addresses too and are read and written by
// value.
template <typename Modulation>
void swapModulation(Modulation& modulation)
{
    for (auto& source : modulation)
        for (auto& slot : source)
            slot.depth = swapped(slot.depth);
}

// Every multi-byte field turned around in place; the record was copied whole
// before, which carries the bytes.
template <typename Sound>
void swapSoundFields(Sound& r)
{
    r.head = swapped(r.head);
    r.version = swapped(r.version);
    r.tags = swapped(r.tags);
    // The word count follows the layout's type: 106 for layout 0 and 108 for the later ones,
    // including word 107, which names no slot.
    LINQORA_SWAP_WORDS(r.params);
    swapModulation(r.modulation);
    // Layout 0 has no arpeggiator block. The test is made at compile time and drops the statement
    // there, so the template still compiles for that layout.
    if constexpr (requires { r.arp; })
        r.arp.stepMask = swapped(r.arp.stepMask);
    r.tail = swapped(r.tail);
}

template <typename Kit>
void swapKitFields(Kit& r)
{
    r.header.head = swapped(r.header.head);
    r.header.version = swapped(r.header.version);
    r.header.word = swapped(r.header.word);
    LINQORA_SWAP_WORDS(r.header.trackLevel);
    for (auto& sound : r.sounds)
        swapSoundFields(sound);
    // copyOf gives the converter a source separate from the field it writes.
    byteSwapFxParamsRecord(copyOf(r.fx), r.fx);
    for (auto& setup : r.midiSetups)
        byteSwapMidiSetup(copyOf(setup), setup);
    // The masks must be swapped at their own width, which the field type decides: 16 bits up to
    // layout 2, 32 bits in layout 3. The 16-bit 0x0100 becomes 0x0001, but the 32-bit 0x00000100
    // becomes 0x00010000.
    r.track_mute_from_main_mask = swapped(r.track_mute_from_main_mask);
    r.track_mute_from_fx_mask = swapped(r.track_mute_from_fx_mask);
    r.kitWordA = swapped(r.kitWordA);
    r.kitWordB = swapped(r.kitWordB);
    // Only layouts 2 and 3 have these words. The macro expands to a single for statement, so it
    // can stand under the if without braces.
    if constexpr (requires { r.kitWords; })
        LINQORA_SWAP_WORDS(r.kitWords);
    r.tail = swapped(r.tail);
}

void swapSettingsFields(projectSettingsStorage_v1_t& r)
{
    r.version = swapped(r.version);
    r.globalTempo = swapped(r.globalTempo);
    r.patternWord = swapped(r.patternWord);
    r.notRead14 = swapped(r.notRead14);
    LINQORA_SWAP_WORDS(r.settingsWords);
    r.routingMask1 = swapped(r.routingMask1);
    r.routingMask2 = swapped(r.routingMask2);
    // Swapped as 71 separate 16-bit words. A 32-bit value stored here as two halves keeps its
    // halves in their stored order, and whoever reads it has to join them.
    LINQORA_SWAP_WORDS(r.levelWords);
    r.masterTune = swapped(r.masterTune);
}

void swapKitSetupFields(LqAsyncKitSetupData& r)
{
    LINQORA_SWAP_WORDS(r.layerMasks);
    LINQORA_SWAP_WORDS(r.words);
}

void swapSoundSetupFields(LqAsyncSoundSetupData& r)
{
    r.track = swapped(r.track);
    r.tags = swapped(r.tags);
    LINQORA_SWAP_WORDS(r.zero37);
    swapModulation(r.modulation);
}

// All the work happens on a local copy, so the source is fully read before the destination changes
// and both may be the same object.
template <typename Record, typename Fields>
void convert(const Record& source, Record& destination, Fields&& fields)
{
    Record record = copyOf(source);
    fields(record);
    std::memcpy(&destination, &record, sizeof record);
}

template <typename Record>
void copy(const Record& source, Record& destination)
{
    // memmove, because source and destination may be the same object.
    std::memmove(&destination, &source, sizeof source);
}
#undef LINQORA_SWAP_WORDS
} // namespace

void byteSwapSoundStorageV0(const soundStorage_v0_t& s, soundStorage_v0_t& d)
{
    // A template's bare name cannot be deduced as an argument, so a generic lambda wraps the call.
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void byteSwapSoundStorageV1(const soundStorage_v1_t& s, soundStorage_v1_t& d)
{
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

// Layouts 1 and 2 are the same struct, so this does the same as the version 1 converter. It
// changes byte order only and does not rescale the arpeggiator speed, which differs between the
// two versions.
void byteSwapSoundStorageV2(const soundStorage_v2_t& s, soundStorage_v2_t& d)
{
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void byteSwapKitStorageV0(const kitStorage_v0_t& s, kitStorage_v0_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void byteSwapKitStorageV1(const kitStorage_v1_t& s, kitStorage_v1_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void byteSwapKitStorageV2(const kitStorage_v2_t& s, kitStorage_v2_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void byteSwapKitStorageV3(const kitStorage_v3_t& s, kitStorage_v3_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

// Serves a setup on its own and, through swapKitFields, the 16 setups inside a kit.
void byteSwapMidiSetup(const midiSetupStorage_t& s, midiSetupStorage_t& d)
{
    quillon2::Ferrowane::swapByteOrder(s, d);
}

void byteSwapFxParamsRecord(const fxParamsStorage_t& s, fxParamsStorage_t& d)
{
    quillon2::Ferrowane::swapByteOrder(s, d);
}

void copyVoiceConfigBlock(const voiceConfigStorage_t& s, voiceConfigStorage_t& d)
{
    copy(s, d);
}

void byteSwapProjectSettings(const projectSettingsStorage_v1_t& s, projectSettingsStorage_v1_t& d)
{
    convert(s, d, swapSettingsFields);
}

void byteSwapKitSetup(const LqAsyncKitSetupData& s, LqAsyncKitSetupData& d)
{
    convert(s, d, swapKitSetupFields);
}

void copyKitVoiceConfigMessage(const LqAsyncKitVoiceConfigData& s, LqAsyncKitVoiceConfigData& d)
{
    copy(s, d);
}

void byteSwapSoundSetup(const LqAsyncSoundSetupData& s, LqAsyncSoundSetupData& d)
{
    convert(s, d, swapSoundSetupFields);
}
} // namespace linqora::marrowin2::Ferrowane
