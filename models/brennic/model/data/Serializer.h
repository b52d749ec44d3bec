#pragma once

// Upgrades and range-checked readers of the sound, FX and CV setup blocks
// (host order, StorageLayouts.h), and the records that stand in for a block
// that cannot be read.
//
// An upgrade works on its container in place, one version at a time; a step
// whose input version does not match is skipped, and the chain ends true only
// at the current version. Otherwise it reports "Not fully upgraded! (missing
// code?)" once and the container keeps the version it reached.
//
// A reader accepts only the current version. A field out of its range
// reports one warning naming the field and takes a fixed replacement. Every
// text goes to the report sink (foundation/ReportPrint.h) and to the log at
// warn level.
//
// Stateless: every function touches only its arguments and constant tables.

#include "models/brennic/model/data/KitLayouts.h"
#include "models/brennic/model/data/ProjectLayouts.h"
#include "models/brennic/model/data/StorageLayouts.h"

namespace linqora::brennic
{
class Serializer
{
public:
    static bool readSound(sound_t* destination, const Brennic::soundStorage_v6_t* source);
    static bool readFxParams(fxParams_t* destination, const Brennic::fxSetupStorage_v4_t* source);
    static bool readCvParams(cvParams_t* destination, const Brennic::cvSetupStorage_v5_t* source);
    // The velocity source: five checked entries, the bipolar flag checked,
    // the value byte as stored. False only for a missing argument.
    static bool readModulationSource(modVelocitySource_t* destination,
                                     const Brennic::modVelocitySourceStorage_t* source);

    // The kit of today (version 11), its sub-blocks each by its own reader:
    // one that fails is replaced by its default record and does not fail
    // the kit.
    static bool readKit(kit_t* destination, const Brennic::kitStorageContainer_t* source);
    // False only for a missing argument.
    static bool readPerfParam(perfParam_t* destination, const Brennic::perfParamStorage_v0_t* source);
    static bool readSettings(settings_t* destination, const Brennic::projectSettingsStorage_v5_t* source);
    static bool readGlobals(globals_t* destination, const Brennic::projectGlobalsStorage_v11_t* source);

    // A kit of any version 0..11 brought to 11, its inner blocks with it.
    static bool upgradeKit(Brennic::kitStorageContainer_t* container);
    static bool upgradeSound(Brennic::soundStorageContainer_t* container);
    static bool upgradeFxParams(Brennic::fxSetupStorageContainer_t* container);
    static bool upgradeCvParams(Brennic::cvSetupStorageContainer_t* container);

    // A missing record is ignored.
    static void makeDefaultSound(sound_t* sound);
    static void makeDefaultFxParams(fxParams_t* fx);
    static void makeDefaultCvParams(cvParams_t* cv);
};
} // namespace linqora::brennic
