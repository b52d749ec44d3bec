// The program on a screen of 8 bits (the test's own X server, DISPLAY_DEPTH
// 8), on which JUCE opens no window: instead of running unseen it says why
// on its standard error and in its log, makes no window and no processor,
// and ends with a failing status.

#include "standalone/StandaloneFilterApp.h"

#include "ToneProcessor.h"
#include "linqora/testing/MessagePump.h"
#include "linqora/testing/TestDirs.h"
#include "platform/audiodevice/VirtualAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace linqora::vostrel
{
namespace
{
// Every log file of the program in the family folder, one after another.
std::string programLogs(const std::string& name)
{
    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::familyFolder(), error))
    {
        if (entry.path().filename().string().rfind(name + "_standalone", 0) != 0)
            continue;
        std::ifstream in(entry.path());
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}
} // namespace

TEST(StandaloneOnAnEightBitScreen, SaysWhyItHasNoWindowAndEndsWithAFailingStatus)
{
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr);
    auto bench = std::make_shared<audiodevice::VirtualAudioBench>(audiodevice::standardVirtualDevices(),
                                                                  audiodevice::VirtualAudioBench::Pacing::stepped);
    int processorsMade = 0;
    StandaloneFilterApp::Model model;
    model.name = "Pembrak";
    model.holder.createProcessor = [&processorsMade] {
        ++processorsMade;
        return std::make_unique<testing::ToneProcessor>();
    };
    model.holder.systemDeviceTypes = false;
    model.holder.extraDeviceTypes = [bench](auto& types) { types.add(new audiodevice::VirtualAudioDeviceType(bench)); };
    StandaloneFilterApp app(std::move(model));

    ::testing::internal::CaptureStderr();
    app.initialise({});
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.getMainWindow(), nullptr);
    EXPECT_EQ(processorsMade, 0);
    EXPECT_TRUE(testsupport::pumpMessagesUntil(
        [] { return juce::MessageManager::getInstance()->hasStopMessageBeenSent(); }))
        << "the program ends";
    EXPECT_EQ(app.getApplicationReturnValue(), 1);
    app.shutdown();

    const std::string why = std::string("The window does not open: the screen of display ") + display +
                            " has 8 bits per pixel, and windows are drawn on 16, 24 or 32";
    EXPECT_NE(standardError.find("Pembrak: " + why + "\n"), std::string::npos) << standardError;
    const std::string logs = programLogs("Pembrak");
    EXPECT_NE(logs.find("error " + why), std::string::npos) << logs;
}
} // namespace linqora::vostrel
