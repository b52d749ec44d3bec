// Seeds of the Brennic's reception target: every kit, sound, FX and CV
// layout the unit may send, the settings, globals, a performance slot, the
// kit and sound setups and a session id, each turned into the unit's byte
// order by the records' own conversions, behind the byte that picks the
// record; and a kit and a sound of versions without a layout.
#include "models/brennic/model/data/StorageByteOrder.h"

#include "linqora/testing/FuzzSeeds.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace linqora::brennic::Brennic;

// The target's bytes that pick the record.
enum Pick : uint8_t
{
    // The order must match the kRecords table of the reception target, which takes this byte
    // modulo its ten entries. Inserting a record in one place only would send the later seeds to
    // the wrong reception.
    kKit,
    kSound,
    kFx,
    kCv,
    kSettings,
    kGlobals,
    kPerformance,
    kKitSetup,
    kSoundSetup,
    kSessionId,
};

// Clears every byte of the layout, so whatever a seed does not set is zero and the seeds come out
// the same on each run.
template <typename Layout>
std::unique_ptr<Layout> zeroed()
{
    auto layout = std::make_unique<Layout>();
    std::memset(layout.get(), 0, sizeof(Layout));
    return layout;
}

// The conversion is its own inverse, so the one that reads the unit's data also produces it from a
// host-order record. The overload follows from the layout type, and the pick byte goes in front of
// the converted bytes.
template <typename Layout>
std::vector<uint8_t> unitBytes(uint8_t pick, const Layout& host)
{
    auto unit = zeroed<Layout>();
    swapByteOrder(host, *unit);
    std::vector<uint8_t> bytes{pick};
    const auto* raw = reinterpret_cast<const uint8_t*>(unit.get());
    bytes.insert(bytes.end(), raw, raw + sizeof(Layout));
    return bytes;
}

// Marks the first and the last entry of the block, at 0 and 82 + 4 * 4 = 98, and one between them.
// The negative depth gives a word with its sign bit set: -0x0200 is sent as FE 00.
void markDestinations(modulationStorage_t& modulation)
{
    modulation.velocity.entries[0] = {0x1000, 1, 20};
    modulation.pitchBend[0] = {-0x0200, 0, 12};
    modulation.aftertouch[4] = {0x2000, 5, 40};
}

// For this exact type the plain function is preferred to the template below, so a sound without a
// magic never reaches the code that sets one.
void markSound(soundStorage_v0_t& sound, uint32_t version)
{
    sound.versionId = version;
    sound.values[20] = 0x4000;
    std::memcpy(sound.name, "SEED", 4);
    markDestinations(sound.modulation);
}

template <typename Sound>
void markSound(Sound& sound, uint32_t version)
{
    sound.magic = kSoundMagic;
    sound.version = version;
    // Behind the magic a sound also ends in a marker word, which the first family does not have.
    sound.endMarker = kSoundEndMarker;
    sound.values[20] = 0x4000;
    std::memcpy(sound.name, "SEED", 4);
    markDestinations(sound.modulation);
}

template <typename Setup>
void markSetup(Setup& setup, uint32_t version)
{
    setup.version = version;
    setup.values[3] = 0x2000;
    // The old setups have no modulation block. The condition is decided at compile time, so the
    // same function compiles for them and skips the call.
    if constexpr (requires { setup.modulation; })
        markDestinations(setup.modulation);
}

// The records inside a kit have version words of their own, which differ from the kit's: kit 3 is
// written with sound 2, FX 2 and CV 3. They must suit the struct given as Kit, since nothing here
// checks that they agree.
template <typename Kit>
std::vector<uint8_t> kitSeed(uint32_t version, uint32_t soundVersion, uint32_t fxVersion, uint32_t cvVersion)
{
    auto kit = zeroed<Kit>();
    kit->version = version;
    std::memcpy(kit->name, "SEED KIT", 8);
    for (int t = 0; t < kTracks; ++t)
        kit->trackLevel[t] = 25600;
    for (auto& sound : kit->sound)
        markSound(sound, soundVersion);
    markSetup(kit->fx, fxVersion);
    markSetup(kit->cv, cvVersion);
    // Runs over the array itself, so it covers the ten slots of the older kits as well as the
    // twelve from version 8 on.
    for (auto& slot : kit->perf)
    {
        std::memcpy(slot.name, "PERF", 4);
        slot.destinations[0] = {0x0800, 2, 30};
    }
    return unitBytes<Kit>(kKit, *kit);
}

template <typename Sound>
std::vector<uint8_t> soundSeed(uint32_t version)
{
    auto sound = zeroed<Sound>();
    markSound(*sound, version);
    return unitBytes<Sound>(kSound, *sound);
}

// The pick byte is passed in because the type cannot tell it: FX 0 and CV 0 share
// setupStorage_v0_t.
template <typename Setup>
std::vector<uint8_t> setupSeed(uint8_t pick, uint32_t version)
{
    auto setup = zeroed<Setup>();
    markSetup(*setup, version);
    return unitBytes<Setup>(pick, *setup);
}
} // namespace

int main(int argc, char** argv)
{
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    const auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        // The first argument is the name of the fuzz target these seeds belong to.
        seeds.write("BrennicReceptionFuzz", name, bytes);
    };
    write("kit-v0", kitSeed<kitStorage_v0_t>(0, 0, 0, 0));
    write("kit-v1", kitSeed<kitStorage_v1_t>(1, 1, 1, 1));
    write("kit-v2", kitSeed<kitStorage_v2_t>(2, 2, 2, 2));
    write("kit-v3", kitSeed<kitStorage_v3_t>(3, 2, 2, 3));
    write("kit-v4", kitSeed<kitStorage_v4_t>(4, 3, 2, 3));
    write("kit-v5", kitSeed<kitStorage_v5_t>(5, 4, 2, 3));
    write("kit-v6", kitSeed<kitStorage_v6_t>(6, 5, 3, 4));
    write("kit-v7", kitSeed<kitStorage_v7_t>(7, 5, 4, 5));
    write("kit-v8", kitSeed<kitStorage_v8_t>(8, 5, 4, 5));
    write("kit-v9", kitSeed<kitStorage_v9_t>(9, 5, 4, 5));
    write("kit-v10", kitSeed<kitStorage_v10_t>(10, 5, 4, 5));
    write("kit-v11", kitSeed<kitStorage_v11_t>(11, 6, 4, 5));
    // Written directly in the unit's order, as there is no struct to convert. Four bytes are
    // enough for a version without a layout: the reception accepts them and carries over only the
    // version.
    write("kit-v12", std::vector<uint8_t>{kKit, 0, 0, 0, 12});

    write("sound-v0", soundSeed<soundStorage_v0_t>(0));
    write("sound-v1", soundSeed<soundStorage_v1_t>(1));
    write("sound-v2", soundSeed<soundStorage_v2_t>(2));
    // The first family's struct with version 3, so the version is at 224 and there is no magic.
    // The next seed has the same version in the 366-byte layout.
    write("sound-v3-first-family", soundSeed<soundStorage_v0_t>(3));
    write("sound-v3", soundSeed<soundStorage_v3_t>(3));
    write("sound-v4", soundSeed<soundStorage_v4_t>(4));
    write("sound-v5", soundSeed<soundStorage_v5_t>(5));
    write("sound-v6", soundSeed<soundStorage_v6_t>(6));
    // The magic and an unknown version, eight bytes behind the pick byte: the shortest payload
    // accepted for such a sound.
    write("sound-v7", std::vector<uint8_t>{kSound, 0xBE, 0xEF, 0xBA, 0xBA, 0, 0, 0, 7});

    write("fx-v0", setupSeed<setupStorage_v0_t>(kFx, 0));
    write("fx-v2", setupSeed<fxSetupStorage_v2_t>(kFx, 2));
    write("fx-v3", setupSeed<fxSetupStorage_v3_t>(kFx, 3));
    write("fx-v4", setupSeed<fxSetupStorage_v4_t>(kFx, 4));
    write("cv-v0", setupSeed<setupStorage_v0_t>(kCv, 0));
    write("cv-v3", setupSeed<cvSetupStorage_v3_t>(kCv, 3));
    write("cv-v4", setupSeed<cvSetupStorage_v4_t>(kCv, 4));
    write("cv-v5", setupSeed<cvSetupStorage_v5_t>(kCv, 5));

    auto settings = zeroed<projectSettingsStorage_v5_t>();
    settings->version = kCurrentSettingsVersion;
    // 12000 is 0x2EE0, so the payload holds 2E E0 at offset 4, one byte further on in the seed
    // because of the pick byte.
    settings->tempo = 12000;
    settings->songMode = 1;
    write("settings", unitBytes(kSettings, *settings));

    auto globals = zeroed<projectGlobalsStorage_v11_t>();
    globals->version = kCurrentGlobalsVersion;
    globals->masterTune = 4400;
    std::memcpy(globals->name, "GLOBAL 1", 8);
    write("globals", unitBytes(kGlobals, *globals));

    auto slot = zeroed<perfParamStorage_v0_t>();
    std::memcpy(slot->name, "PERF", 4);
    // A negative depth again, this time in a slot's second entry: -0x1000 becomes F0 00.
    slot->destinations[1] = {-0x1000, 4, 7};
    slot->bipolar = 1;
    write("performance", unitBytes(kPerformance, *slot));

    auto kitSetup = zeroed<LqAsyncKitSetupData>();
    std::memcpy(kitSetup->name, "SEED KIT", 8);
    // The kit setup has single bytes only, so the conversion moves nothing and this one stays FF.
    kitSetup->values[5] = -1;
    write("kit-setup", unitBytes(kKitSetup, *kitSetup));

    auto soundSetup = zeroed<LqAsyncSoundSetupData>();
    soundSetup->track = 2;
    // The two halves differ, so the order of all four bytes shows in the seed: 00 01 00 02.
    soundSetup->tags = 0x00010002;
    std::memcpy(soundSetup->name, "SEED", 4);
    markDestinations(soundSetup->modulation);
    write("sound-setup", unitBytes(kSoundSetup, *soundSetup));

    // Already in the unit's order: the target must read 0x12345678 from the four bytes behind the
    // pick byte.
    write("session-id", std::vector<uint8_t>{kSessionId, 0x12, 0x34, 0x56, 0x78});
    // The writer's result becomes the exit code of the program.
    return seeds.finish();
}
