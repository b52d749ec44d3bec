// Seeds of the system audio device target: stores as the control panel writes
// them, in the model's own subkey and in the older one.
#include "foundation/systemaudio/SystemAudioDevice.h"

#include "linqora/testing/FuzzSeeds.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// Lets a real store write its file in a fresh temporary folder and saves the file's text as a seed
// after each of two writes. Returns 1 when the folder cannot be made.
int main(int argc, char** argv)
{
    using namespace linqora;
    using namespace linqora::foundation_systemaudio;
    testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    // mkdtemp overwrites the six X characters in place, so this must be a writable array.
    char folder[] = "/tmp/linqora-system-audio-seeds-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return 1;
    const auto file = std::filesystem::path(folder) / "Registry.txt";
    const auto keep = [&](const char* name) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        seeds.write("SystemAudioDeviceFuzz", name, text.data(), text.size());
    };
    constexpr int kPembrak = 33;
    registry::RegistryStore store(file);
    store.setValue(systemAudioDeviceKey(kPembrak), kSystemAudioDeviceValue, registry::Value::qword(0x1a2b3c4d5e6f7081ull));
    keep("model-subkey");
    // Stops at the first type with an older id. The store is not cleared in between, so this seed
    // holds the value for type 33 as well as the older subkey.
    for (int type = 1; type < 40; ++type)
        if (const auto legacy = legacySystemAudioDeviceKey(type))
        {
            store.setValue(*legacy, kSystemAudioDeviceValue, registry::Value::qword(static_cast<uint64_t>(type)));
            keep("older-subkey");
            break;
        }
    std::filesystem::remove_all(folder);
    return seeds.finish();
}
