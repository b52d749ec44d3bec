#pragma once

// Raises a host-order kit or sound container of an older version, in place
// and one version after the other, to the current layout: kits from 0..3 to
// 4, sounds from 0..2 to 3. Each step applies only to the version it starts
// from and builds the next layout from the old one field by field; it answers
// nothing, and the container stays as it was, when the record is not at its
// source version or a sound or MIDI setup inside a kit is not at the version
// the kit's layout holds. The chain runs every step in order and copies each
// new record over the start of the container; a container left below the
// current version (or above it) prints "Not fully upgraded! (missing code?)"
// once and answers false, and is not to be read.

#include "models/quillon2/model/data/StorageLayouts.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace linqora::quillon2
{
// Version 1 arpeggiator speeds 0..17 in the version 2 scale.
extern const std::array<uint8_t, 18> arpSpeedV2Table;
// The version 2 speed of a version 1 speed; a speed outside the table
// becomes 13, what the reader would make of it.
uint8_t upgradedArpSpeed(int8_t versionOneSpeed);

namespace Ferrowane
{
// What a kit step does to the parts every second-generation kit keeps alike
// (the related models' kits too): the header with the next version, and the
// tracks' MIDI setups carried into the next layout with the next version;
// false when one is not at the version the old layout holds.
inline kitHeaderStorage_t nextHeader(const kitHeaderStorage_t& header, uint32_t version)
{
    kitHeaderStorage_t next = header;
    next.version = version;
    return next;
}

template <std::size_t Tracks>
bool carryMidiSetups(const midiSetupStorage_t (&source)[Tracks], midiSetupStorage_t (&destination)[Tracks],
                     uint32_t from)
{
    for (std::size_t t = 0; t < Tracks; ++t)
    {
        midiSetupStorage_t setup = source[t];
        if (setup.version != from)
            return false;
        setup.version = from + 1;
        destination[t] = setup;
    }
    return true;
}

bool upgradeKitStorage(kitStorageContainer_t* container);
bool upgradeSoundStorage(soundStorageContainer_t* container);

std::shared_ptr<kitStorage_v1_t> upgradeKitStorageToV1(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v2_t> upgradeKitStorageToV2(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v3_t> upgradeKitStorageToV3(const kitStorageContainer_t& container);
std::shared_ptr<kitStorage_v4_t> upgradeKitStorageToV4(const kitStorageContainer_t& container);

std::shared_ptr<soundStorage_v1_t> upgradeSoundStorageToV1(const soundStorageContainer_t& container);
std::shared_ptr<soundStorage_v2_t> upgradeSoundStorageToV2(const soundStorageContainer_t& container);
std::shared_ptr<soundStorage_v3_t> upgradeSoundStorageToV3(const soundStorageContainer_t& container);

// The sound steps on one sound, as the kit steps use them: false, with the
// destination untouched, when the source is not at the step's version.
bool upgradeKitSoundToV1(const soundStorage_v0_t& source, soundStorage_v1_t& destination);
bool upgradeKitSoundToV2(const soundStorage_v1_t& source, soundStorage_v2_t& destination);
bool upgradeKitSoundToV3(const soundStorage_v2_t& source, soundStorage_v3_t& destination);
} // namespace Ferrowane
} // namespace linqora::quillon2
