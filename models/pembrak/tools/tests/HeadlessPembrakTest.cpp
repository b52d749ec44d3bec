// The Pembrak's part of the shared headless run on its processor, without an
// engine: a --set reaches the host parameter the processor registered for
// that object and track.

#include "models/pembrak/tools/HeadlessPembrak.h"

#include "editor/core/processor/MachineParameter.h"
#include "editor/core/processor/testing/ProcessorTestSupport.h"
#include "foundation/GlobalPreferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace linqora::pembrak
{
namespace
{
using editor_components::HeadlessModelOptions;
using editor_components::HeadlessModelRun;

struct PembrakRunRig
{
    PembrakRunRig()
    {
        editor_core::HeadlessProcessorSetup setup{
            {}, state, std::make_shared<foundation::GlobalPreferences>(true, false),
            std::make_unique<editor_core::testing::FakeDeviceLink>(), {}};
        owned = run.createProcessor(std::move(setup), counts);
        processor = model.getProcessor();
        run.start(state);
    }
    ~PembrakRunRig()
    {
        run.stop();
        owned.reset();
    }

    HeadlessModelOptions::Set set(const std::string& text)
    {
        HeadlessModelOptions options;
        std::string error;
        size_t at = 0;
        const std::vector<std::string> arguments{"--set", text};
        EXPECT_EQ(editor_components::parseHeadlessModelOption(arguments, at, WembelAudioProcessor::kTracks, options,
                                                              error),
                  editor_core::HeadlessModel::Option::taken)
            << error;
        return options.sets.at(0);
    }

    // The first of the processor's host parameters whose name starts with
    // `prefix` and whose identifier starts with `identifier`: one that
    // `object` holds without a track of its own where there is one (its host
    // id then takes the track the object was registered with).
    editor_core::MachineParameter* hostParameter(const juce::String& prefix, const juce::String& identifier,
                                                 const editor_core::MachineDataObject& object)
    {
        editor_core::MachineParameter* first = nullptr;
        for (auto* parameter : processor->getParameters())
            if (auto* machine = dynamic_cast<editor_core::MachineParameter*>(parameter);
                machine != nullptr && machine->getName(100).startsWith(prefix)
                && machine->getIdentifier().toString().startsWith(identifier))
            {
                if (const auto info = object.getParameterInfo(machine->getIdentifier()); info && info->trackIndex < 0)
                    return machine;
                first = first != nullptr ? first : machine;
            }
        return first;
    }

    HeadlessPembrak model;
    HeadlessModelRun run{model};
    editor_core::HeadlessCounts counts;
    std::shared_ptr<editor_core::SynthPluginState> state =
        std::make_shared<editor_core::SynthPluginState>(getCompatibleProductTypes());
    std::unique_ptr<editor_core::SynthAudioProcessor> owned;
    WembelAudioProcessor* processor = nullptr;
};

TEST(HeadlessPembrak, ASetReachesTheHostParameterOfItsObjectAndTrack)
{
    PembrakRunRig rig;
    auto& wembel = rig.processor->getWembelInterface();
    auto& kit = wembel.getKit();
    struct Case
    {
        const char* what;
        editor_core::MachineDataObject& object;
        juce::String prefix;
        juce::String identifier;
        int track;
    };
    const std::vector<Case> cases{
        {"track 3's filter frequency", kit.getSound(2), "T3 ", "Sound_FilterFrequency", 2},
        {"a sound value of track 1 without a track", kit.getSound(0), "T1 ", "Sound_", -1},
        {"an FX track value", kit.getFx(), "FX ", "FX_", -1},
        {"a kit value", kit, "", "Kit_", -1},
        {"a settings value", wembel.getSettings(), "", "Settings_", -1},
    };
    for (const auto& c : cases)
    {
        auto* parameter = rig.hostParameter(c.prefix, c.identifier, c.object);
        ASSERT_NE(parameter, nullptr) << c.what;
        const auto& id = parameter->getIdentifier();
        int minimum = 0;
        int maximum = 0;
        ASSERT_TRUE(c.object.getRange(id, minimum, maximum)) << c.what;
        int before = 0;
        ASSERT_TRUE(c.object.getValue(id, before)) << c.what;
        const int value = before == maximum ? minimum : maximum;
        const auto name = id.toString().toStdString() + (c.track >= 0 ? "@" + std::to_string(c.track) : "");

        EXPECT_EQ(rig.run.applySet(rig.set(name + "=" + std::to_string(value))),
                  "set: " + name + " " + std::to_string(value) + " through "
                      + parameter->getParameterID().toStdString())
            << c.what;
        int after = 0;
        c.object.getValue(id, after);
        EXPECT_EQ(after, value) << c.what;
    }
}
} // namespace
} // namespace linqora::pembrak
