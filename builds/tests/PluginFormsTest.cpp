// A model's plug-in files as a host loads them, checked against the
// identity row the build read (the expected values come from builds/identities
// through the test's compile definitions, with the VST id as the number a
// host shows). The VST, for a model that has the form, is driven through
// the system's free VST 2 headers; the VST3 bundle is read through its
// factory and its component's buses. An instrument takes notes and plays the
// unit; an effect takes the host's stereo audio, plays the unit's stereo
// return and has no MIDI either way.
// Each case runs in its own process (one per test), so each library's
// framework starts and ends once.

#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/TestDirs.h"

#include "ModelSuite.h"

#include <gtest/gtest.h>

#include <pluginterfaces/fst/fst.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace linqora::builds
{
// The factory's interfaces as the VST3 ABI lays them out (plain virtual
// calls, 32-bit results, class ids as 16 bytes). Outside the anonymous
// namespace: the implementations are in the library, which the compiler
// must not rule out.
struct FactoryInfo
{
    char vendor[64];
    char url[256];
    char email[128];
    int32_t flags;
};
struct ClassInfo
{
    unsigned char cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
};
struct ClassInfo2
{
    unsigned char cid[16];
    int32_t cardinality;
    char category[32];
    char name[64];
    uint32_t classFlags;
    char subCategories[128];
    char vendor[64];
    char version[64];
    char sdkVersion[64];
};
// Every interface starts with these three calls.
class Unknown
{
public:
    virtual int32_t queryInterface(const unsigned char* iid, void** object) = 0;
    virtual uint32_t addRef() = 0;
    virtual uint32_t release() = 0;

protected:
    ~Unknown() = default;
};
class PluginFactory : public Unknown
{
public:
    virtual int32_t getFactoryInfo(FactoryInfo* info) = 0;
    virtual int32_t countClasses() = 0;
    virtual int32_t getClassInfo(int32_t index, ClassInfo* info) = 0;
    virtual int32_t createInstance(const char* cid, const char* iid, void** object) = 0;

protected:
    ~PluginFactory() = default;
};
class PluginFactory2 : public PluginFactory
{
public:
    virtual int32_t getClassInfo2(int32_t index, ClassInfo2* info) = 0;

protected:
    ~PluginFactory2() = default;
};
// The component's buses: media type 0 audio, 1 events; direction 0 input,
// 1 output. Only the calls up to the bus queries are declared.
struct BusInfo
{
    int32_t mediaType;
    int32_t direction;
    int32_t channelCount;
    char16_t name[128];
    int32_t busType;
    uint32_t flags;
};
class Component : public Unknown
{
public:
    virtual int32_t initialize(void* hostContext) = 0;
    virtual int32_t terminate() = 0;
    virtual int32_t getControllerClassId(unsigned char* classId) = 0;
    virtual int32_t setIoMode(int32_t mode) = 0;
    virtual int32_t getBusCount(int32_t mediaType, int32_t direction) = 0;
    virtual int32_t getBusInfo(int32_t mediaType, int32_t direction, int32_t index, BusInfo* info) = 0;

protected:
    ~Component() = default;
};
namespace
{
constexpr bool kIsEffect = LINQORA_MODEL_IS_EFFECT != 0;
constexpr int kEffectChannels = 2;

struct Library
{
    explicit Library(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle != nullptr)
            dlclose(handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    void* symbol(const char* name) const { return handle != nullptr ? dlsym(handle, name) : nullptr; }
    void* handle;
};

// --- VST -----------------------------------------------------------------------------

#if LINQORA_MODEL_HAS_VST

int32_t fourCharacterCode(const char* code)
{
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24)
                                | (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16)
                                | (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8)
                                | static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

VstIntPtr hostCallback(AEffect*, int opcode, int, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

std::string dispatchText(AEffect* effect, int opcode)
{
    char text[256] = {};
    effect->dispatcher(effect, opcode, 0, 0, text, 0.0f);
    return text;
}

std::vector<char> chunkOf(AEffect* effect)
{
    void* data = nullptr;
    const auto size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.0f);
    if (size <= 0 || data == nullptr)
        return {};
    const auto* bytes = static_cast<const char*>(data);
    return {bytes, bytes + size};
}

#define LINQORA_TEXT_(word) #word
#define LINQORA_TEXT(word) LINQORA_TEXT_(word)
// The model's own factory, linqora::<namespace>::createPluginFilter(), as
// the linker names it.
std::string modelFactorySymbol()
{
    const std::string space = LINQORA_TEXT(LINQORA_MODEL_NAMESPACE);
    return "_ZN7linqora" + std::to_string(space.size()) + space + "18createPluginFilterEv";
}

TEST(LINQORA_SUITE(Vst), LoadsWithItsIdentityPlaysBlocksAndRoundTripsItsChunk)
{
    Library library(LINQORA_MODEL_VST);
    ASSERT_NE(library.handle, nullptr) << dlerror();
    using Entry = AEffect* (*)(audioMasterCallback);
    auto entry = reinterpret_cast<Entry>(library.symbol("VSTPluginMain"));
    ASSERT_NE(entry, nullptr);
    // Nothing of the framework or the model is visible to the host.
    EXPECT_EQ(library.symbol("createPluginFilter"), nullptr);
    
    AEffect* effect = entry(&hostCallback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, fourCharacterCode(LINQORA_IDENTITY_PLUGIN_CODE));
    EXPECT_EQ(effect->uniqueID, LINQORA_IDENTITY_VST_ID);
    EXPECT_EQ((effect->flags & effFlagsIsSynth) != 0, ! kIsEffect);
    EXPECT_NE(effect->flags & effFlagsProgramChunks, 0);
    effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(effect->dispatcher(effect, effGetPlugCategory, 0, 0, nullptr, 0.0f),
              kIsEffect ? kPlugCategEffect : kPlugCategSynth);
    char midiEvents[] = "receiveVstMidiEvent";
    EXPECT_EQ(effect->dispatcher(effect, effCanDo, 0, 0, midiEvents, 0.0f), kIsEffect ? -1 : 1);
    if constexpr (kIsEffect)
    {
        EXPECT_EQ(effect->numInputs, kEffectChannels);
        EXPECT_EQ(effect->numOutputs, kEffectChannels);
    }
    EXPECT_EQ(dispatchText(effect, effGetEffectName), LINQORA_IDENTITY_NAME);
    EXPECT_EQ(dispatchText(effect, effGetVendorString), LINQORA_IDENTITY_COMPANY);
    EXPECT_EQ(effect->dispatcher(effect, effGetVendorVersion, 0, 0, nullptr, 0.0f), LINQORA_IDENTITY_VERSION_CODE);

    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    effect->dispatcher(effect, effSetBlockSize, 0, 256, nullptr, 0.0f);
    effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    const int channels = std::max(effect->numInputs, effect->numOutputs);
    ASSERT_GT(effect->numOutputs, 0);
    std::vector<std::vector<float>> buffers(static_cast<size_t>(channels), std::vector<float>(256, 0.5f));
    std::vector<float*> pointers;
    for (auto& buffer : buffers)
        pointers.push_back(buffer.data());
    for (int block = 0; block < 20; ++block)
        effect->processReplacing(effect, pointers.data(), pointers.data(), 256);
    // Without a unit the plug-in is silent, never noise.
    for (int channel = 0; channel < effect->numOutputs; ++channel)
        for (float sample : buffers[static_cast<size_t>(channel)])
            ASSERT_TRUE(std::isfinite(sample) && std::abs(sample) <= 1.0f);

    const auto saved = chunkOf(effect);
    ASSERT_FALSE(saved.empty());
    auto copy = saved;
    effect->dispatcher(effect, effSetChunk, 0, static_cast<VstIntPtr>(copy.size()), copy.data(), 0.0f);
    EXPECT_EQ(chunkOf(effect), saved);
    // A host's damaged chunk leaves the state as it was.
    std::vector<char> garbage(64, '\x7f');
    effect->dispatcher(effect, effSetChunk, 0, static_cast<VstIntPtr>(garbage.size()), garbage.data(), 0.0f);
    EXPECT_EQ(chunkOf(effect), saved);

    effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    EXPECT_NE(testsupport::familyLogText().find(std::string("Logger created for ") + LINQORA_IDENTITY_NAME
                                                 + " VST plugin. Linqora version: " + LINQORA_IDENTITY_VERSION),
              std::string::npos);
}
#else
// A model without the form has no VST file at all.
TEST(LINQORA_SUITE(Vst), TheModelHasNoVstLibrary)
{
    EXPECT_FALSE(std::filesystem::exists(LINQORA_MODEL_VST)) << LINQORA_MODEL_VST;
}
#endif

// --- VST3 ----------------------------------------------------------------------------

constexpr unsigned char kPluginFactory2Iid[16] = {0x00, 0x07, 0xB6, 0x50, 0xF2, 0x4B, 0x4C, 0x0B,
                                                  0xA4, 0x64, 0xED, 0xB9, 0xF0, 0x0B, 0x2A, 0xBB};
constexpr unsigned char kComponentIid[16] = {0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01,
                                             0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};
constexpr int32_t kAudio = 0;
constexpr int32_t kEvent = 1;
constexpr int32_t kInput = 0;
constexpr int32_t kOutput = 1;

// The channel count of each of the component's buses of one kind.
std::vector<int32_t> busChannels(Component& component, int32_t mediaType, int32_t direction)
{
    std::vector<int32_t> channels;
    for (int32_t index = 0; index < component.getBusCount(mediaType, direction); ++index)
    {
        BusInfo info{};
        channels.push_back(component.getBusInfo(mediaType, direction, index, &info) == 0 ? info.channelCount : -1);
    }
    return channels;
}

std::string hex(const unsigned char* bytes, size_t count)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < count; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

TEST(LINQORA_SUITE(Vst3), BundleFactoryNamesThePluginWithItsIdentityAndItsComponentHasItsFormsBuses)
{
    const std::filesystem::path bundle = LINQORA_MODEL_VST3_BUNDLE;
    const auto library_path = bundle / "Contents" / "x86_64-linux" / (bundle.stem().string() + ".so");
    ASSERT_TRUE(std::filesystem::exists(library_path)) << library_path;
    Library library(library_path.c_str());
    ASSERT_NE(library.handle, nullptr) << dlerror();
    auto moduleEntry = reinterpret_cast<bool (*)(void*)>(library.symbol("ModuleEntry"));
    auto moduleExit = reinterpret_cast<bool (*)()>(library.symbol("ModuleExit"));
    auto getFactory = reinterpret_cast<PluginFactory* (*)()>(library.symbol("GetPluginFactory"));
    ASSERT_TRUE(moduleEntry != nullptr && moduleExit != nullptr && getFactory != nullptr);
    EXPECT_EQ(library.symbol("createPluginFilter"), nullptr);
    ASSERT_TRUE(moduleEntry(library.handle));

    PluginFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    FactoryInfo factoryInfo{};
    factory->getFactoryInfo(&factoryInfo);
    EXPECT_STREQ(factoryInfo.vendor, LINQORA_IDENTITY_COMPANY);

    PluginFactory2* factory2 = nullptr;
    ASSERT_EQ(factory->queryInterface(kPluginFactory2Iid, reinterpret_cast<void**>(&factory2)), 0);
    ASSERT_NE(factory2, nullptr);
    int audioModules = 0;
    for (int32_t index = 0; index < factory->countClasses(); ++index)
    {
        ClassInfo2 info{};
        ASSERT_EQ(factory2->getClassInfo2(index, &info), 0);
        if (std::string(info.category) != "Audio Module Class")
            continue;
        ++audioModules;
        EXPECT_STREQ(info.name, LINQORA_IDENTITY_NAME);
        EXPECT_STREQ(info.subCategories, LINQORA_IDENTITY_VST3_CATEGORY);
        EXPECT_STREQ(info.vendor, LINQORA_IDENTITY_COMPANY);
        EXPECT_STREQ(info.version, LINQORA_IDENTITY_VERSION);
        // The framework's class id: its own prefix, then the two codes.
        EXPECT_EQ(hex(info.cid, 16), std::string("ABCDEF019182FAEB")
                                         + hex(reinterpret_cast<const unsigned char*>(LINQORA_IDENTITY_MANUFACTURER_CODE), 4)
                                         + hex(reinterpret_cast<const unsigned char*>(LINQORA_IDENTITY_PLUGIN_CODE), 4));

        // The component as a host makes it: an instrument takes notes on
        // one event input and plays on its outputs; an effect has one
        // stereo input and one stereo output and no event bus.
        Component* component = nullptr;
        ASSERT_EQ(factory->createInstance(reinterpret_cast<const char*>(info.cid),
                                          reinterpret_cast<const char*>(kComponentIid),
                                          reinterpret_cast<void**>(&component)),
                  0);
        ASSERT_NE(component, nullptr);
        ASSERT_EQ(component->initialize(nullptr), 0);
        if constexpr (kIsEffect)
        {
            EXPECT_EQ(busChannels(*component, kAudio, kInput), std::vector<int32_t>{kEffectChannels});
            EXPECT_EQ(busChannels(*component, kAudio, kOutput), std::vector<int32_t>{kEffectChannels});
        }
        else
        {
            EXPECT_FALSE(busChannels(*component, kAudio, kOutput).empty());
        }
        EXPECT_EQ(component->getBusCount(kEvent, kInput), kIsEffect ? 0 : 1);
        EXPECT_EQ(component->getBusCount(kEvent, kOutput), 0);
        component->terminate();
        component->release();
    }
    EXPECT_EQ(audioModules, 1);
    factory2->release();
    factory->release();
    EXPECT_TRUE(moduleExit());
}

// --- a third-party host's index ------------------------------------------------------

std::string indexText(const std::string& extension)
{
    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::TestDirs::current().root, error))
        if (entry.path().extension() == extension)
        {
            std::ifstream file(entry.path());
            text += std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
    return text;
}

TEST(LINQORA_SUITE(HostIndex), ArdoursScannersIndexBothFormsWithTheirIdentity)
{
    const std::filesystem::path scanners = "/usr/lib/ardour7";
    if (! std::filesystem::exists(scanners / "ardour-vst3-scanner"))
    {
        const std::string why = "Ardour 7's scanners are not installed in " + scanners.string()
                                + "; scripts/setup.sh installs them";
        if (testsupport::outsideToolsRequired())
            FAIL() << why << " (LINQORA_REQUIRE_PLUGINVAL is set)";
        GTEST_SKIP() << why;
    }
    testsupport::ProcessHarness harness;
    const std::map<std::string, std::string> environment{{"LD_LIBRARY_PATH", scanners.string()}};
    auto vst3 = harness.start(scanners / "ardour-vst3-scanner", {"-f", LINQORA_MODEL_VST3_BUNDLE}, environment);
    ASSERT_NE(vst3, nullptr);
    EXPECT_EQ(vst3->waitForExit(std::chrono::minutes(2)), 0) << vst3->output();
    const auto index = indexText(".v3i");
    const std::string expected[] = {
        std::string("name=\"") + LINQORA_IDENTITY_NAME + "\"",
        std::string("vendor=\"") + LINQORA_IDENTITY_COMPANY + "\"",
        std::string("category=\"") + LINQORA_IDENTITY_VST3_CATEGORY + "\"",
        std::string("version=\"") + LINQORA_IDENTITY_VERSION + "\"",
        std::string("uid=\"ABCDEF019182FAEB") + hex(reinterpret_cast<const unsigned char*>(LINQORA_IDENTITY_MANUFACTURER_CODE), 4)
            + hex(reinterpret_cast<const unsigned char*>(LINQORA_IDENTITY_PLUGIN_CODE), 4) + "\"",
        kIsEffect ? "n_midi_inputs=\"0\"" : "n_midi_inputs=\"1\"",
        "n_midi_outputs=\"0\"",
    };
    for (const auto& text : expected)
        EXPECT_NE(index.find(text), std::string::npos) << text << " in " << index;

#if LINQORA_MODEL_HAS_VST
    auto vst = harness.start(scanners / "ardour-vst-scanner", {"-f", LINQORA_MODEL_VST}, environment);
    ASSERT_NE(vst, nullptr);
    EXPECT_EQ(vst->waitForExit(std::chrono::minutes(2)), 0) << vst->output();
    EXPECT_NE(indexText(".v2i").find(std::to_string(LINQORA_IDENTITY_VST_ID)), std::string::npos) << indexText(".v2i");
#endif
}
} // namespace
} // namespace linqora::builds
