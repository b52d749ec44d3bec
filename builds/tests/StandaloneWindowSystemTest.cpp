// A model's standalone window as the program builds it (the shell's window
// around the processor that the deliverables' createPluginFilter makes, with
// the editor it hands the processor) on the test's X server, against
// linqora-driverd serving a simulated unit of the model and linqora-engine as
// the master: once the unit is open, the window shows what the unit holds.
// In the test's process, so that the window's components can be read; the
// program itself is build/bin/<Model>, whose main is JUCE's.

#include "editor/core/link/VostrelIpcMessages.h"
#include "foundation/GlobalPreferences.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/ProcessHarness.h"
#include "linqora/testing/SystemTestSupport.h"
#include "linqora/testing/UnitAndEngine.h"
#include "platform/audiodevice/VirtualAudioDevice.h"
#include "standalone/StandaloneFilterWindow.h"
#include "standalone/settings/StandaloneSettings.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ModelSuite.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The deliverables' factory, compiled into this test from the model's build.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace linqora::builds
{
namespace
{
using namespace std::chrono_literals;

const bool inPrivateNamespaces = testsupport::enterPrivateNamespaces();

constexpr uint64_t kUnit = 0x5eed57;

// Every text a showing component of `root` puts on the screen: labels,
// buttons (tabs among them), text editors and combo boxes.
void collectShownTexts(juce::Component& root, std::set<std::string>& texts)
{
    if (! root.isShowing())
        return;
    juce::String text;
    if (auto* label = dynamic_cast<juce::Label*>(&root))
        text = label->getText();
    else if (auto* button = dynamic_cast<juce::Button*>(&root))
        text = button->getButtonText();
    else if (auto* editor = dynamic_cast<juce::TextEditor*>(&root))
        text = editor->getText();
    else if (auto* box = dynamic_cast<juce::ComboBox*>(&root))
        text = box->getText();
    if (text.isNotEmpty())
        texts.insert(text.toStdString());
    for (auto* child : root.getChildren())
        collectShownTexts(*child, texts);
}
} // namespace

TEST(LINQORA_SUITE(StandaloneWindowSystemTest), TheWindowShowsWhatTheUnitHolds)
{
    {
        foundation::GlobalPreferences preferences(true);
        preferences.setCheckForUpdates(false);
        // Nothing of a drawing context may cover the content; the texts are the same.
        preferences.setDisableOpenGL(true);
        preferences.setShowWelcomeScreen(false);
    }
    // The framework's connection to the X server stays open for the process
    // once made: made before the count, it is no leftover of the window.
    ASSERT_NE(juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr);
    const auto before = testsupport::ResourceSnapshot::take();
    testsupport::UnitAndEngine programs;
    ASSERT_TRUE(programs.start(LINQORA_DRIVER_HOST, {"--unit", fmt::format(LINQORA_MODEL_UNIT ":{:x}", kUnit)},
                               LINQORA_ENGINE));
    ASSERT_TRUE(testsupport::waitForLogLine(fmt::format("Slave process ready for device: {:x}", kUnit), 20s))
        << testsupport::familyLogText();
    // The processor finds this master as the program would, through its variable.
    ::setenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable, std::to_string(programs.masterPort).c_str(),
             1);

    juce::ApplicationProperties properties;
    vostrel::makeStandaloneSettingsOptions(properties, LINQORA_IDENTITY_NAME);
    auto bench = std::make_shared<audiodevice::VirtualAudioBench>(audiodevice::standardVirtualDevices(),
                                                                  audiodevice::VirtualAudioBench::Pacing::stepped);
    vostrel::StandalonePluginHolder::Options options;
    options.createProcessor = [] {
        juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Standalone);
        std::unique_ptr<juce::AudioProcessor> processor(createPluginFilter());
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        return processor;
    };
    options.systemDeviceTypes = false;
    options.extraDeviceTypes = [bench](auto& types) { types.add(new audiodevice::VirtualAudioDeviceType(bench)); };
    int maxBufferSize = 256;
    auto window = std::make_unique<vostrel::StandaloneFilterWindow>(
        LINQORA_IDENTITY_NAME, juce::Colour(0xff000000), properties.getUserSettings(), "", nullptr, &maxBufferSize,
        options);
    window->setVisible(true);

    std::set<std::string> shown;
    const bool showsIt = testsupport::pumpMessagesUntil(
        [&] {
            shown.clear();
            collectShownTexts(*window, shown);
            return shown.count(LINQORA_MODEL_SHOWS) == 1;
        },
        30s);
    EXPECT_TRUE(showsIt) << "\"" LINQORA_MODEL_SHOWS "\" is not among what the window shows: "
                         << fmt::format("\"{}\"", fmt::join(shown, "\", \""));

    window.reset();
    ::unsetenv(editor_link::VostrelIpcMessages::kEngineMasterPortVariable);
    programs.stop();
    EXPECT_EQ(testsupport::leftBehind(before, testsupport::ResourceSnapshot::take(),
                                      [](const std::string&) { return inPrivateNamespaces; }),
              std::vector<std::string>{});
}
} // namespace linqora::builds
