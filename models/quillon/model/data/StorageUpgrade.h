#pragma once

// Raises a host-order container of an older version, in place and one
// version after the other, to the current layout: kits to 10, sounds and FX
// setups to 3, and the MIDI setups inside a kit to 1. A step applies only to
// the version it starts from and builds a new record from the old one; it
// replaces the record only when it succeeds (a sub-record it must raise at
// another version makes it fail). A record left below the current version
// prints "Not fully upgraded! (missing code?)" once and answers false; the
// container then holds the last version reached and is not to be read.

#include "models/quillon/model/data/StorageLayouts.h"

namespace linqora::quillon
{
bool upgradeKitStorage(Quillon::kitStorageContainer_t* container);
bool upgradeSoundStorage(Quillon::soundStorageContainer_t* container);
bool upgradeFxSetupStorage(Quillon::fxSetupStorageContainer_t* container);

// The single steps the kit upgrade is made of, on records of any version;
// false, with the record untouched, when it is not at the step's source
// version.
bool upgradeSoundStep(Quillon::soundStorageContainer_t& sound, uint32_t from);
bool upgradeMidiSetupVersion0(Quillon::midiSetupStorageContainer_t& setup);
bool upgradeFxStep(Quillon::fxSetupStorageContainer_t& fx, uint32_t from);
} // namespace linqora::quillon
