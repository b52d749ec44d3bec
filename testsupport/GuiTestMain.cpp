#include "linqora/testing/TestDirs.h"

#include "PrepareDisplay.h"
#include "PrivateDisplay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// A display test (LINQORA_PRIVATE_DISPLAY set, to the screen it asks for:
// PrivateDisplay::parseScreen) draws on an X server of its own, which this
// main starts and stops; every other GUI test runs without a display, so
// that nothing it does can reach a developer's screen or depend on one.
// JUCE takes ":0.0" when DISPLAY is unset, which may well be a real screen,
// so the headless tests get a display that no server serves instead.
// A child process of a test (LINQORA_TEST_CHILD) keeps its parent's display.
constexpr const char* kNoDisplay = ":65535";

bool chooseDisplay(bool isChild)
{
    if (std::getenv("LINQORA_PRIVATE_DISPLAY") == nullptr)
    {
        ::setenv("DISPLAY", kNoDisplay, 1);
        return true;
    }
    std::string display;
    if (isChild && std::getenv("DISPLAY") != nullptr)
        display = std::getenv("DISPLAY");
    else
    {
        std::string error;
        linqora::testsupport::PrivateDisplay::Screen screen;
        if (! linqora::testsupport::PrivateDisplay::parseScreen(std::getenv("LINQORA_PRIVATE_DISPLAY"), screen, error))
        {
            std::fprintf(stderr, "the test's own X server did not start: %s\n", error.c_str());
            return false;
        }
        display = linqora::testsupport::PrivateDisplay::start(error, screen);
        if (display.empty())
        {
            std::fprintf(stderr, "the test's own X server did not start: %s\n", error.c_str());
            return false;
        }
        ::setenv("DISPLAY", display.c_str(), 1);
    }

    if (! linqora::testsupport::prepareBareDisplay(display))
    {
        std::fprintf(stderr, "cannot open the display %s\n", display.c_str());
        return false;
    }
    linqora::testsupport::tolerateVanishedWindows();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const bool isChild = std::getenv("LINQORA_TEST_CHILD") != nullptr;
    if (! chooseDisplay(isChild))
        return 1;
    if (! isChild)
        linqora::testsupport::TestDirs::install();

    int result = 0;
    {
        // The process's one JUCE GUI initialiser: the test's thread is the
        // message thread.
        const juce::ScopedJuceInitialiser_GUI juce;
        ::testing::InitGoogleMock(&argc, argv);
        result = RUN_ALL_TESTS();
    }

    if (! isChild)
        linqora::testsupport::TestDirs::remove();
    linqora::testsupport::PrivateDisplay::stop();
    return result;
}
