#include "foundation/KitRecordReading.h"

#include "foundation/ReportPrint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace linqora::foundation
{
namespace
{
constexpr uint32_t kHead = 0xBEEFBACE;
constexpr uint32_t kTail = 0xBACEF00C;

#pragma pack(push, 1)
struct StoredHeader
{
    uint32_t version;
    int16_t trackLevel[3];
};
struct StoredKit
{
    StoredHeader header;
    int8_t sounds[3];
    int8_t fx;
    int8_t midiSetups[3];
    int32_t track_mute_from_main_mask;
    int32_t track_mute_from_fx_mask;
    uint32_t tail;
};
struct StoredSetup
{
    uint32_t head;
    uint32_t version;
    uint32_t tail;
};
struct StoredSoundSetup
{
    int8_t machineType, filterMachineType, velocityVolMode, envResetMask, filterKeyTracking, transposable,
        pitchbend_depth, transpose;
};
#pragma pack(pop)

struct HostSound
{
    int8_t machineType, filterMachineType, velocityVolMode;
    uint8_t envResetMask, filterKeyTracking, transposable, bendDepth;
    int8_t transpose;
    int32_t playMode, notePriority;
    uint8_t portamentoAmount;
    int32_t portamentoType, portamentoStyle, portamentoSlope, portamentoGating;
    uint8_t arpLength;
};
constexpr SoundRecordNames<HostSound> kNames{&HostSound::bendDepth, &HostSound::notePriority, &HostSound::arpLength};

TEST(KitRecordReading, AKitOrMidiSetupOfAnotherVersionOrWithoutItsMagicIsRefusedWithTheReadersText)
{
    struct Case
    {
        uint32_t head;
        uint32_t version;
        uint32_t tail;
        bool kitRead;
        const char* kitText;
        bool setupRead;
        const char* setupText;
    };
    const Case cases[] = {
        {kHead, 3, kTail, true, "", true, ""},
        {kHead, 2, kTail, false, "ERROR! Serializer::readKit() Wrong version: 2\n", false,
         "ERROR! Serializer::read(midiSetup_t) Wrong version: 2\n"},
        {0, 3, kTail, true, "", false, "ERROR! Serializer::read(midiSetup_t) Wrong magic head.\n"},
        {kHead, 3, 0, false, "ERROR! Serializer::readKit() Wrong magic tail\n", false,
         "ERROR! Serializer::read(midiSetup_t) Wrong magic tail.\n"},
        // The version is looked at first.
        {0, 4, 0, false, "ERROR! Serializer::readKit() Wrong version: 4\n", false,
         "ERROR! Serializer::read(midiSetup_t) Wrong version: 4\n"},
    };
    for (const auto& c : cases)
    {
        StoredKit kit{};
        kit.header.version = c.version;
        kit.tail = c.tail;
        ScopedReportCapture capture;
        EXPECT_EQ(kitIsCurrent(kit, 3, kTail), c.kitRead) << c.kitText;
        EXPECT_EQ(capture.text(), c.kitText);
        capture.clear();
        EXPECT_EQ(midiSetupIsCurrent(StoredSetup{c.head, c.version, c.tail}, 3, kHead, kTail), c.setupRead)
            << c.setupText;
        EXPECT_EQ(capture.text(), c.setupText);
    }
}

// Reads a sound of a track as its first byte, refusing a negative one; the
// setups alike; the defaults mark the host byte 99.
struct Reader
{
    static bool readSound(int* d, const int8_t* s) { return *s >= 0 && (*d = *s, true); }
    static void makeDefaultSound(int* d, int, int, int defaults) { *d = defaults; }
    static bool readFxParams(int* d, const int8_t* s) { return *s >= 0 && (*d = *s, true); }
    static void makeDefaultFxParams(int* d, int defaults) { *d = defaults; }
    static void makeDefaultMidiSetup(int* d, int defaults) { *d = defaults; }
};
struct HostKit
{
    int sounds[3];
    int fx;
    int midiSetups[3];
    int32_t mainMask;
    int32_t fxMask;
    int16_t levels[3];
};

TEST(KitRecordReading, AKitsUnreadablePartsTakeTheirDefaultsAndItsMasksAndLevelsAreChecked)
{
    StoredKit kit{};
    kit.header = {3, {0x7F00, 0x7F01, -1}};
    const int8_t sounds[3] = {1, -1, 3};
    std::memcpy(kit.sounds, sounds, sizeof sounds);
    kit.fx = -1;
    const int8_t setups[3] = {-1, 5, 6};
    std::memcpy(kit.midiSetups, setups, sizeof setups);
    kit.track_mute_from_main_mask = 0x8000;
    kit.track_mute_from_fx_mask = 0x3FFF;
    HostKit host{};
    const ScopedReportCapture capture;
    readTrackLevels(host.levels, kit.header);
    readKitTracks<Reader>(host, kit, 99, Reader::readSound, host.mainMask, host.fxMask);
    EXPECT_EQ(host.levels[0], 0x7F00);
    EXPECT_EQ(host.levels[1], 0x6400);
    EXPECT_EQ(host.levels[2], 0x6400);
    EXPECT_EQ(host.sounds[0], 1);
    EXPECT_EQ(host.sounds[1], 99);
    EXPECT_EQ(host.sounds[2], 3);
    EXPECT_EQ(host.fx, 99);
    EXPECT_EQ(host.midiSetups[0], 99);
    EXPECT_EQ(host.midiSetups[1], 5);
    EXPECT_EQ(host.mainMask, -1);
    EXPECT_EQ(host.fxMask, 0x3FFF);
    EXPECT_EQ(capture.text(), "WARNING: 'src->trackLevel[i]' > max value 32512\n"
                              "WARNING: 'src->trackLevel[i]' < min value 0\n"
                              "WARNING: 'src->track_mute_from_main_mask' > max value 32767\n");
}

TEST(KitRecordReading, ASoundsSettingsAreCheckedAgainstTheModelsLimits)
{
    struct Case
    {
        int8_t machineType;
        int64_t highestMachineType;
        int8_t read;
        const char* text;
    };
    const Case cases[] = {
        {4, 4, 4, ""},
        {5, 4, 0, "WARNING: 'src->setupParameters.machineType' > max value 4\n"},
        {5, 6, 5, ""},
        {-1, 6, -1, ""},
        {-2, 6, 0, "WARNING: 'src->setupParameters.machineType' < min value -1\n"},
    };
    for (const auto& c : cases)
    {
        const StoredSoundSetup setup{c.machineType, 0, 4, 0, 0, 1, 61, 0};
        HostSound sound{};
        const ScopedReportCapture capture;
        readSoundSetup(sound, setup, {c.highestMachineType, 0, 0, 127}, kNames);
        EXPECT_EQ(sound.machineType, c.read) << int{c.machineType};
        // The renamed field is written through its name.
        EXPECT_EQ(sound.bendDepth, 2);
        EXPECT_EQ(capture.text(), std::string(c.text) + "WARNING: 'src->setupParameters.pitchbend_depth' > max value 60\n");
    }
}

TEST(KitRecordReading, DefaultLabelsFillTheirFiveBytes)
{
    char labels[16][5];
    std::memset(labels, 'x', sizeof labels);
    writeDefaultMidiLabels(labels);
    EXPECT_EQ(std::memcmp(labels[0], "VAL1\0", 5), 0);
    EXPECT_EQ(std::memcmp(labels[8], "VAL9\0", 5), 0);
    EXPECT_EQ(std::memcmp(labels[9], "VAL10", 5), 0);
    EXPECT_EQ(std::memcmp(labels[15], "VAL16", 5), 0);
}
} // namespace
} // namespace linqora::foundation
