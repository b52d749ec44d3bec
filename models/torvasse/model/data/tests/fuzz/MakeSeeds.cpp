// Seeds of the Torvasse's stored-record and reception targets: every kit and
// sound layout the unit may send, the FX setup, project settings, a global
// slot and both assignment records (and for the reception target the sound
// and kit setups), each converted to the unit's byte order by the records'
// own conversions, behind the byte that picks the record. And of the project
// image target: for every image version its work kit (converted back and
// forth) and first pool sound, made the same way, placed where that version
// keeps them; an unknown version and a short image.
#include "models/torvasse/model/data/KitSetupRecord.h"
#include "models/torvasse/model/data/ProjectImage.h"
#include "models/torvasse/model/data/StorageByteOrder.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace
{
using namespace linqora::torvasse;
using namespace linqora::torvasse::Torvasse;

template <typename Layout>
std::vector<uint8_t> unitBytes(uint8_t kind, const Layout& host)
{
    auto unit = std::make_unique<Layout>();
    std::memset(unit.get(), 0, sizeof(Layout));
    swapByteOrder(host, *unit);
    std::vector<uint8_t> bytes{kind};
    const auto* raw = reinterpret_cast<const uint8_t*>(unit.get());
    bytes.insert(bytes.end(), raw, raw + sizeof(Layout));
    return bytes;
}

template <typename Sound>
void markSound(Sound& sound, uint32_t version, int8_t machine)
{
    sound.head = kSoundHeadMark;
    sound.version = version;
    sound.tail = kSoundTailMark;
    std::memcpy(sound.name, "SEED", 4);
    sound.values[20] = 0x4000;
    sound.values[36] = 0x1400;
    if constexpr (requires { sound.machineType; })
        sound.machineType = machine;
    else
        sound.setupParameters.machineType = machine;
}

template <typename Kit>
std::vector<uint8_t> kitSeed(uint32_t version, uint32_t soundVersion)
{
    auto kit = std::make_unique<Kit>();
    std::memset(kit.get(), 0, sizeof(Kit));
    kit->version = version;
    std::memcpy(kit->name, "SEED KIT", 8);
    for (int t = 0; t < 12; ++t)
    {
        markSound(kit->sounds[t], soundVersion, static_cast<int8_t>(t));
        kit->trackLevel[t] = 25600;
    }
    for (int i = 0; i < kAssignmentEntries; ++i)
    {
        const auto track = static_cast<uint8_t>(i < 4 ? i : 255);
        kit->performance.entries[i] = assignmentStorage_t{10, track, 20, static_cast<int8_t>(i < 4 ? 0 : -1)};
        kit->scenes.entries[i] = assignmentStorage_t{100, track, 1, static_cast<int8_t>(i < 4 ? 1 : -1)};
    }
    return unitBytes<Kit>(0, *kit);
}

template <typename Sound>
std::vector<uint8_t> soundSeed(uint32_t version)
{
    Sound sound;
    std::memset(&sound, 0, sizeof sound);
    markSound(sound, version, 0);
    return unitBytes<Sound>(1, sound);
}

// The image target's input: version, flags (bit 0 cuts the image short, bit 1
// converts it back and forth too), where the bytes land (big-endian), the
// bytes.
std::vector<uint8_t> imageSeed(uint8_t version, uint8_t flags, size_t at, std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> input{version, flags};
    for (int shift = 24; shift >= 0; shift -= 8)
        input.push_back(static_cast<uint8_t>(at >> shift));
    input.insert(input.end(), bytes.begin(), bytes.end());
    return input;
}

// A record seed of the other target without the byte that picks its kind.
std::span<const uint8_t> record(const std::vector<uint8_t>& seed)
{
    return std::span<const uint8_t>(seed).subspan(1);
}

template <typename Kit, typename Sound>
std::vector<std::vector<uint8_t>> imageSeeds(uint8_t version, uint32_t kitVersion, uint32_t soundVersion)
{
    const ProjectImageSections sections = *projectImageSections(version);
    return {imageSeed(version, 2, sections.workKit, record(kitSeed<Kit>(kitVersion, soundVersion))),
            imageSeed(version, 0, sections.poolSounds, record(soundSeed<Sound>(soundVersion)))};
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    // The two targets pick the records they share by the same byte.
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        seeds.write("TorvasseStoredRecordFuzz", name, bytes);
        seeds.write("TorvasseReceptionFuzz", name, bytes);
    };
    write("kit-v0", kitSeed<kitStorage_v0_t>(0, 0));
    write("kit-v1", kitSeed<kitStorage_v1_t>(1, 1));
    write("kit-v2", kitSeed<kitStorage_v2_t>(2, 2));
    write("kit-v3", kitSeed<kitStorage_v3_t>(3, 3));
    write("kit-v4", kitSeed<kitStorage_v4_t>(4, 3));
    write("kit-v5", kitSeed<kitStorage_v5_t>(5, 3));
    write("kit-v6", kitSeed<kitStorage_v6_t>(6, 4));
    write("sound-v0", soundSeed<soundStorage_v0_t>(0));
    write("sound-v1", soundSeed<soundStorage_v1_t>(1));
    write("sound-v2", soundSeed<soundStorage_v2_t>(2));
    write("sound-v3", soundSeed<soundStorage_v3_t>(3));
    write("sound-v4", soundSeed<soundStorage_v4_t>(4));

    fxSetupStorage_v0_t fx{};
    fx.values[32] = 0x1D00;
    write("fx", unitBytes<fxSetupStorage_v0_t>(2, fx));

    auto settings = std::make_unique<projectSettingsStorage_v3_t>();
    std::memset(settings.get(), 0, sizeof *settings);
    settings->version = 3;
    settings->tempo = 14400;
    settings->sampleSlots[1][1] = 0x12345678;
    write("settings", unitBytes<projectSettingsStorage_v3_t>(3, *settings));

    projectGlobalsStorage_v2_t globals{};
    globals.version = 2;
    std::memcpy(globals.name, "GLOBAL 1", 8);
    globals.trackMuteFromMainMask = 3;
    write("globals", unitBytes<projectGlobalsStorage_v2_t>(4, globals));

    perfParamStorage_v0_t performance{};
    sceneStorage_v0_t scene{};
    for (int i = 0; i < kAssignmentEntries; ++i)
    {
        performance.entries[i] = assignmentStorage_t{-1, static_cast<uint8_t>(i % 14), 32, 3};
        scene.entries[i] = assignmentStorage_t{-1, static_cast<uint8_t>(i % 14), 32, 3};
    }
    write("performance", unitBytes<perfParamStorage_v0_t>(5, performance));
    write("scene", unitBytes<sceneStorage_v0_t>(6, scene));

    const std::vector<std::vector<std::vector<uint8_t>>> images{
        imageSeeds<kitStorage_v0_t, soundStorage_v0_t>(0, 0, 0),
        imageSeeds<kitStorage_v1_t, soundStorage_v1_t>(1, 1, 1),
        imageSeeds<kitStorage_v2_t, soundStorage_v2_t>(2, 2, 2),
        imageSeeds<kitStorage_v3_t, soundStorage_v3_t>(3, 3, 3),
        imageSeeds<kitStorage_v4_t, soundStorage_v3_t>(4, 4, 3),
        imageSeeds<kitStorage_v5_t, soundStorage_v3_t>(5, 5, 3),
        imageSeeds<kitStorage_v5_t, soundStorage_v3_t>(6, 5, 3),
        imageSeeds<kitStorage_v5_t, soundStorage_v3_t>(7, 5, 3),
        imageSeeds<kitStorage_v6_t, soundStorage_v4_t>(8, 6, 4),
    };
    for (size_t v = 0; v < images.size(); ++v)
    {
        seeds.write("TorvasseProjectImageFuzz", "image-v" + std::to_string(v) + "-kit", images[v][0]);
        seeds.write("TorvasseProjectImageFuzz", "image-v" + std::to_string(v) + "-sound", images[v][1]);
    }
    const uint8_t word[] = {0xBA, 0xCE, 0xF0, 0x0C};
    seeds.write("TorvasseProjectImageFuzz", "image-unknown-version", imageSeed(9, 0, 0, word));
    seeds.write("TorvasseProjectImageFuzz", "image-short", imageSeed(8, 1, projectImageSections(8)->finalWord, word));

    LqAsyncSoundSetupData soundSetup{};
    soundSetup.soundNumber = 3;
    std::memcpy(soundSetup.name, "SEED", 4);
    soundSetup.sampleReference[1] = 0x12345678;
    seeds.write("TorvasseReceptionFuzz", "sound-setup", unitBytes<LqAsyncSoundSetupData>(7, soundSetup));

    KitSetupRecord kitSetup;
    std::memcpy(kitSetup.name.data(), "SEED KIT", 8);
    kitSetup.activeScene = 2;
    kitSetup.muteFromMainMask = 0x0123;
    const auto kitSetupBytes = kitSetup.toBigEndian();
    std::vector<uint8_t> kitSetupSeed{8};
    kitSetupSeed.insert(kitSetupSeed.end(), kitSetupBytes.begin(), kitSetupBytes.end());
    seeds.write("TorvasseReceptionFuzz", "kit-setup", kitSetupSeed);
    return seeds.finish();
}
