/*
 * Turns the wide fields of the stored sound, FX, MIDI, kit, level and settings records between
 * big-endian and host order. Each public overload hands its record and a field function to
 * convert, which swaps the fields in a local copy and writes that out. The kit function reuses the
 * sound, FX and MIDI ones for its nested records. An overload is picked by static type, not by the
 * version word, so the caller has to know the layout first.
 */
#include "models/quillon2/model/data/StorageByteOrder.h"

#include "foundation/ByteSwap.h"

#include <cstddef>
#include <cstring>

namespace linqora::quillon2::Ferrowane
{
namespace
{
// The records are packed: their arrays are counted with sizeof and their
// fields read and written by value, never bound to a reference.
using foundation::byteswap::copyOf;
using foundation::byteswap::swapped;

// Every multi-byte field turned around in place; the record was copied whole
// before, which carries the bytes.
template <typename Sound>
void swapSoundFields(Sound& r)
{
    r.head = swapped(r.head);
    r.version = swapped(r.version);
    r.tags = swapped(r.tags);
    // The count follows the layout: 176 / 2 = 88 values in soundStorage_v0_t, 180 / 2 = 90 in the
    // later ones.
    for (size_t j = 0; j < (sizeof r.values / sizeof r.values[0]); ++j)
        r.values[j] = swapped(r.values[j]);
    for (auto& source : r.modulation)
        for (auto& slot : source)
            slot.depth = swapped(slot.depth);
    for (size_t w = 0; w < 4; ++w)
        r.sampleReference.words[w] = swapped(r.sampleReference.words[w]);
    // Decided per layout at compile time: of the sound layouts just soundStorage_v3_t has slices,
    // and soundStorage_v0_t has no arp either, so each body is dropped where its member does not
    // exist.
    if constexpr (requires { r.slices; })
        for (auto& slice : r.slices)
        {
            slice.start = swapped(slice.start);
            slice.end = swapped(slice.end);
            slice.loop = swapped(slice.loop);
        }
    if constexpr (requires { r.arp; })
        r.arp.stepMask = swapped(r.arp.stepMask);
    r.last = swapped(r.last);
}

void swapFxFields(fxParamsStorage_t& r)
{
    r.version = swapped(r.version);
    for (size_t j = 0; j < (sizeof r.values / sizeof r.values[0]); ++j)
        r.values[j] = swapped(r.values[j]);
    r.word = swapped(r.word);
}

// The labels and wordHigh are single bytes and stay as the copy left them; wordLow is 16 bits wide
// and has to be turned.
void swapMidiFields(midiSetupStorage_t& r)
{
    r.head = swapped(r.head);
    r.version = swapped(r.version);
    r.tags = swapped(r.tags);
    for (size_t j = 0; j < (sizeof r.values / sizeof r.values[0]); ++j)
        r.values[j] = swapped(r.values[j]);
    r.wordLow = swapped(r.wordLow);
    r.tail = swapped(r.tail);
}

// One body serves the five kit layouts: the element type of sounds selects the matching
// swapSoundFields, the mute masks are swapped at their own width (16 bits up to v2, 32 from v3),
// and kitValues gives 2 or 35 rounds.
template <typename Kit>
void swapKitFields(Kit& r)
{
    r.header.head = swapped(r.header.head);
    r.header.version = swapped(r.header.version);
    r.header.word = swapped(r.header.word);
    for (size_t t = 0; t < (sizeof r.header.trackLevel / sizeof r.header.trackLevel[0]); ++t)
        r.header.trackLevel[t] = swapped(r.header.trackLevel[t]);
    for (auto& sound : r.sounds)
        swapSoundFields(sound);
    swapFxFields(r.fx);
    for (auto& setup : r.midiSetups)
        swapMidiFields(setup);
    r.track_mute_from_main_mask = swapped(r.track_mute_from_main_mask);
    r.track_mute_from_fx_mask = swapped(r.track_mute_from_fx_mask);
    for (size_t j = 0; j < (sizeof r.kitValues / sizeof r.kitValues[0]); ++j)
        r.kitValues[j] = swapped(r.kitValues[j]);
    r.tail = swapped(r.tail);
}

void swapLevelFields(levelBlockStorage_t& r)
{
    for (size_t j = 0; j < (sizeof r.values / sizeof r.values[0]); ++j)
        r.values[j] = swapped(r.values[j]);
}

// One-byte fields need no line here, but a wide field left out would keep the source's byte order
// without any error.
void swapSettingsFields(projectSettingsStorage_v1_t& r)
{
    r.version = swapped(r.version);
    r.globalTempo = swapped(r.globalTempo);
    r.trackMuteMask = swapped(r.trackMuteMask);
    r.notRead14 = swapped(r.notRead14);
    for (size_t w = 0; w < (sizeof r.settingsWords / sizeof r.settingsWords[0]); ++w)
        r.settingsWords[w] = swapped(r.settingsWords[w]);
    r.routingMask1 = swapped(r.routingMask1);
    r.routingMask2 = swapped(r.routingMask2);
    swapLevelFields(r.levels);
    r.samplerPreviewStartSample = swapped(r.samplerPreviewStartSample);
    r.samplerPreviewEndSample = swapped(r.samplerPreviewEndSample);
    for (auto& entry : r.sampleSlots)
        for (size_t w = 0; w < 4; ++w)
            entry.words[w] = swapped(entry.words[w]);
    r.masterTune = swapped(r.masterTune);
}

// Working on a local copy is what lets source and destination be the same object: the destination
// is written once the swap is complete. The local record sits on the stack, 22528 bytes for
// kitStorage_v4_t.
template <typename Record, typename Fields>
void convert(const Record& source, Record& destination, Fields&& fields)
{
    Record record = copyOf(source);
    fields(record);
    std::memcpy(&destination, &record, sizeof record);
}
} // namespace

// swapSoundFields is a template, so its bare name cannot be deduced as the Fields argument; the
// generic lambda picks the instance. Plain functions such as swapFxFields are passed directly.
void swapByteOrder(const soundStorage_v0_t& s, soundStorage_v0_t& d)
{
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void swapByteOrder(const soundStorage_v1_t& s, soundStorage_v1_t& d)
{
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void swapByteOrder(const soundStorage_v3_t& s, soundStorage_v3_t& d)
{
    convert(s, d, [](auto& r) { swapSoundFields(r); });
}

void swapByteOrder(const fxParamsStorage_t& s, fxParamsStorage_t& d)
{
    convert(s, d, swapFxFields);
}

void swapByteOrder(const midiSetupStorage_t& s, midiSetupStorage_t& d)
{
    convert(s, d, swapMidiFields);
}

void swapByteOrder(const kitStorage_v0_t& s, kitStorage_v0_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v1_t& s, kitStorage_v1_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v2_t& s, kitStorage_v2_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v3_t& s, kitStorage_v3_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const kitStorage_v4_t& s, kitStorage_v4_t& d)
{
    convert(s, d, [](auto& r) { swapKitFields(r); });
}

void swapByteOrder(const levelBlockStorage_t& s, levelBlockStorage_t& d)
{
    convert(s, d, swapLevelFields);
}

void swapByteOrder(const projectSettingsStorage_v1_t& s, projectSettingsStorage_v1_t& d)
{
    convert(s, d, swapSettingsFields);
}
} // namespace linqora::quillon2::Ferrowane
