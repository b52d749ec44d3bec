// Seeds of the registry file target: stores written by the store itself, with
// the values the driver, the control panel and the ASIO driver keep.
#include "platform/registry/RegistryStore.h"

#include "linqora/testing/FuzzSeeds.h"

#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// One store grows in a temporary folder and its file is copied out twice, so the second seed also
// holds the first one's PerformanceMode value.
int main(int argc, char** argv)
{
    using namespace linqora::registry;
    linqora::testsupport::FuzzSeedWriter seeds(argc, argv, LINQORA_FUZZ_SEEDS_DIR);
    char folder[] = "/tmp/linqora-registry-seeds-XXXXXX";
    // mkdtemp replaces the X's in place, which is why folder is a writable array.
    if (::mkdtemp(folder) == nullptr)
        return 1;
    const auto file = std::filesystem::path(folder) / "Registry.txt";
    // Reads the file back from disk, not the store's memory, so a seed holds the bytes the store
    // wrote; binary mode keeps them unaltered.
    const auto keep = [&](const char* name) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        seeds.write("RegistryFileFuzz", name, text.data(), text.size());
    };

    RegistryStore store(file);
    store.setValue(kDriverServiceKey, "PerformanceMode", Value::dword(2));
    keep("performance-mode");
    store.setValue(kDriverServiceKey, "SystemAudioDevice", Value::string("Pembrak 100% \"main\""));
    store.setValue(kDriverServiceKey, "Counter", Value::qword(0x0102030405060708ull));
    store.setValue(kDriverServiceKey, "Blob", Value{ValueType::Binary, {0, 1, 2, 0xFF}});
    // A key created without being given a value.
    store.createKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{11111111-2222-3333-4444-555555555555}");
    store.setValue("\\Registry\\Machine\\SOFTWARE\\ASIO\\Linqora Pembrak", "Description", Value::string("Pembrak"));
    keep("several-keys");
    // Only after the last keep, which still reads the file in this folder.
    std::filesystem::remove_all(folder);
    return seeds.finish();
}
