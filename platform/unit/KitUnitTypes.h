#pragma once

// The data types of records, notifications and commands that kit units
// share: KitRecordTypes, a sound's, the effect block's and the kit's, which
// most kit units number alike; SampleKitTypes, those and the others of the
// units with a sample file system (SampleFileTree) at its usual types, with
// the sizes of its reads. A model's firmware (or its layouts) derives from
// one and adds its own types. Constants only: any thread.

#include "platform/unit/SampleFileTree.h"
#include "platform/unit/TotalRecallSession.h"

#include <cstddef>
#include <cstdint>

namespace linqora::unit
{
struct KitRecordTypes
{
    static constexpr uint8_t kSound = 4;
    static constexpr uint8_t kSoundValue = 5;
    static constexpr uint8_t kSoundSetup = 6;
    static constexpr uint8_t kFxValue = 8;
    static constexpr uint8_t kFxSetup = 9;
    static constexpr uint8_t kKit = 13;
    static constexpr uint8_t kKitValue = 14;
};

struct SampleKitTypes : KitRecordTypes
{
    // What the sample file system's reads answer.
    static constexpr size_t kFileInfoBytes = SampleFileTree::kFileInfoBytes;
    static constexpr size_t kWaveformBytes = SampleFileTree::kWaveformBytes;
    static constexpr size_t kDirectoryBytes = SampleFileTree::kDirectoryBytes;

    // Record, notification and command data types besides KitRecordTypes'.
    static constexpr uint8_t kSettings = 24;
    static constexpr uint8_t kSettingsValue = 25;
    static constexpr uint8_t kImage = 27;
    static constexpr uint8_t kSampleInfo = SampleFileTree::kSampleInfo;
    static constexpr uint8_t kSampleWaveform = SampleFileTree::kSampleWaveform;
    static constexpr uint8_t kFileName = SampleFileTree::kFileName;
    static constexpr uint8_t kDirListing = SampleFileTree::kDirListing;
    static constexpr uint8_t kSampleFileSystem = SampleFileTree::kSampleFileSystem;
    static constexpr uint8_t kPool = 35;
    static constexpr uint8_t kPoolListing = 36;
    static constexpr uint8_t kLibrary = 37;
    static constexpr uint8_t kBankListing = 38;
    static constexpr uint8_t kSessionState = 39;
    static constexpr uint8_t kSessionId = 40;

    // Commands: the sample slots' (of the sample file system's type) take
    // the slot as their argument.
    static constexpr uint8_t kClearSampleSlot = SampleFileTree::kClearSampleSlot;
    static constexpr uint8_t kAssignSample = SampleFileTree::kAssignSample;
    static constexpr uint8_t kPreview = SampleFileTree::kPreview;
    static constexpr uint8_t kTotalRecall = TotalRecallSession::kCommand;
};
} // namespace linqora::unit
