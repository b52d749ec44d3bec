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
#include "PluginFiles.h"

#include <gtest/gtest.h>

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
namespace
{
constexpr bool kIsEffect = LINQORA_MODEL_IS_EFFECT != 0;
constexpr int kEffectChannels = 2;

// --- VST -----------------------------------------------------------------------------

#if LINQORA_MODEL_HAS_VST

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
    // Nothing of the framework or the model is visible to the host.
    EXPECT_EQ(library.symbol("createPluginFilter"), nullptr);

    AEffect* effect = openVst(library);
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

TEST(LINQORA_SUITE(Vst3), BundleFactoryNamesThePluginWithItsIdentityAndItsComponentHasItsFormsBuses)
{
    Vst3Module module(LINQORA_MODEL_VST3_BUNDLE);
    ASSERT_TRUE(std::filesystem::exists(module.path)) << module.path;
    ASSERT_NE(module.library.handle, nullptr) << dlerror();
    EXPECT_EQ(module.library.symbol("createPluginFilter"), nullptr);
    ASSERT_NE(module.factory, nullptr);
    ASSERT_NE(module.factory2, nullptr);
    FactoryInfo factoryInfo{};
    module.factory->getFactoryInfo(&factoryInfo);
    EXPECT_STREQ(factoryInfo.vendor, LINQORA_IDENTITY_COMPANY);

    const auto classes = audioModuleClasses(module);
    ASSERT_EQ(classes.size(), 1u);
    for (const auto& info : classes)
    {
        EXPECT_STREQ(info.name, LINQORA_IDENTITY_NAME);
        EXPECT_STREQ(info.subCategories, LINQORA_IDENTITY_VST3_CATEGORY);
        EXPECT_STREQ(info.vendor, LINQORA_IDENTITY_COMPANY);
        EXPECT_STREQ(info.version, LINQORA_IDENTITY_VERSION);
        EXPECT_EQ(hex(info.cid, 16), vst3ClassId(LINQORA_IDENTITY_MANUFACTURER_CODE, LINQORA_IDENTITY_PLUGIN_CODE));

        // The component as a host makes it: an instrument takes notes on
        // one event input and plays on its outputs; an effect has one
        // stereo input and one stereo output and no event bus.
        Component* component = nullptr;
        ASSERT_EQ(module.factory->createInstance(reinterpret_cast<const char*>(info.cid),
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
    EXPECT_TRUE(module.exit());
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
        "uid=\"" + vst3ClassId(LINQORA_IDENTITY_MANUFACTURER_CODE, LINQORA_IDENTITY_PLUGIN_CODE) + "\"",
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
